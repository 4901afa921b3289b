// GameApi: the guild store: guilds, members, the guild boss, dungeons and war.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "GameApi.h"

namespace gameserver {

namespace {

constexpr std::uint64_t kRejoinWaitSeconds = 6 * 3600;
constexpr std::size_t kMaxMembers = 30;
constexpr std::size_t kMaxGuildNameBytes = 48;
constexpr std::size_t kMaxNoticeBytes = 1024;
constexpr std::size_t kMaxGainIdBytes = 64;
constexpr std::size_t kListedGuilds = 10;
constexpr int kGuildDungeons = 7;
constexpr int kGrowthScale = 10000;
constexpr std::size_t kMaxSeedGuilds = 100;
// What a guild request answers when the store could not be read: a failed transfer's result.
constexpr int kGuildsUnread = 1;

// a - b for decimal texts with a >= b.
std::string subDecimal(const std::string& a, const std::string& b) {
    std::string out;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int d = (a[a.size() - 1 - i] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = d < 0;
        out.push_back(static_cast<char>('0' + (d + 10) % 10));
    }
    while (out.size() > 1 && out.back() == '0') out.pop_back();
    return std::string(out.rbegin(), out.rend());
}

std::string toDecimal(unsigned __int128 v) {
    std::string out;
    do {
        out.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v > 0);
    return std::string(out.rbegin(), out.rend());
}

std::string sumOf(const Guild& g, std::string GuildMember::*field) {
    std::string total = "0";
    for (const GuildMember& m : g.members) total = addDecimal(total, m.*field);
    return total;
}

}  // namespace

Json::Value GameApi::guildJson(const Guild& g) {
    Json::Value v;
    v["id"] = g.id;
    v["name"] = g.name;
    v["flag"] = g.flag;
    v["emblem"] = g.emblem;
    v["notice"] = g.notice;
    v["exp"] = Json::Int64(g.exp);
    Json::Value members(Json::arrayValue);
    for (const GuildMember& m : g.members) {
        const Account* a = m_state.findAccount(m.account);
        Json::Value e;
        e["account_id"] = Json::UInt64(m.account);
        e["nickname"] = a ? a->nickname : std::string();
        e["type"] = m.type;
        e["point"] = m.point;
        e["guildwar_point"] = m.warPoint;
        e["last_logintime"] = Json::UInt64(a ? a->lastLogin : 0);
        members.append(e);
    }
    v["members"] = members;
    return v;
}

GuildListing GameApi::listingOf(const Guild& g, bool withBossDamage) {
    GuildListing l;
    l.id = g.id;
    l.name = g.name;
    l.flag = g.flag;
    l.emblem = g.emblem;
    l.warPoint = g.warPoint;
    l.exp = g.exp;
    l.members = g.members.size();
    if (withBossDamage) l.bossDamage = sumOf(g, &GuildMember::bossDamage);
    return l;
}

Json::Value GameApi::guildListEntry(const GuildListing& g) const {
    Json::Value e;
    e["id"] = g.id;
    e["name"] = g.name;
    e["member_count"] = static_cast<int>(g.members);
    e["emblem"] = g.emblem;
    e["flag"] = g.flag;
    e["exp"] = Json::Int64(g.exp);
    return e;
}

std::string GameApi::dungeonHp(int index, int level) const {
    DungeonHp rule;
    if (index >= 0 && static_cast<std::size_t>(index) < m_dungeonHp.size()) rule = m_dungeonHp[index];
    const unsigned __int128 base = rule.hp;
    const unsigned __int128 step = base * static_cast<unsigned>(rule.growth) / kGrowthScale;
    return toDecimal(base + step * static_cast<unsigned>(std::max(level - 1, 0)));
}

// ---- The guilds held and the store's ----

Guild* GameApi::fetchGuild(int id) {
    if (!m_store || !m_fetching || id <= 0) return nullptr;
    // Not held but on its way to the store: erased by a change not yet committed.
    if (guildPending(id)) return nullptr;
    std::string why;
    if (!m_store->readGuild(id, &m_state, &why)) {
        log("store: guild not read: " + why);
        return nullptr;
    }
    auto it = m_state.guilds.find(id);
    return it == m_state.guilds.end() ? nullptr : &it->second;
}

bool GameApi::guildPending(int id) {
    std::lock_guard<std::mutex> queue(m_queueMutex);
    return m_guildPending.count(id) != 0;
}

Guild* GameApi::guildNamed(const std::string& name, bool* unreadable) {
    *unreadable = false;
    for (auto& [id, g] : m_state.guilds)
        if (g.name == name) return &g;
    if (!m_store) return nullptr;
    std::vector<int> ids;
    std::string why;
    if (!m_store->guildsNamed(name, &ids, &why)) {
        log("store: guilds not read: " + why);
        *unreadable = true;
        return nullptr;
    }
    // A held one kept its name (names never change); one not held is read unless erased.
    for (const int id : ids)
        if (!m_state.guilds.count(id))
            if (Guild* g = fetchGuild(id)) return g;
    return nullptr;
}

bool GameApi::listGuilds(bool withBossDamage, const std::function<bool(const GuildListing&)>& f) {
    auto held = m_state.guilds.begin();
    bool more = true;
    // The held guilds with ids below id (all of them for none), in turn.
    auto heldBefore = [&](const int* id) {
        for (; more && held != m_state.guilds.end() && (!id || held->first < *id); ++held)
            more = f(listingOf(held->second, withBossDamage));
    };
    if (m_store) {
        // Not held but on their way: erased by changes not yet committed. Taken now, as the
        // store's reader is held while the rows come.
        std::set<int> erased;
        {
            std::lock_guard<std::mutex> queue(m_queueMutex);
            for (const auto& [id, ticket] : m_guildPending)
                if (!m_state.guilds.count(id)) erased.insert(id);
        }
        std::string why;
        const bool read = m_store->eachGuild(
            withBossDamage,
            [&](const GuildListing& row) {
                heldBefore(&row.id);
                if (!more) return false;
                if (held != m_state.guilds.end() && held->first == row.id) {
                    more = f(listingOf(held->second, withBossDamage));
                    ++held;
                } else if (!erased.count(row.id)) {
                    more = f(row);
                }
                return more;
            },
            &why);
        if (!read) {
            log("store: guilds not read: " + why);
            return false;
        }
    }
    heldBefore(nullptr);
    return true;
}

bool GameApi::listEveryGuild(bool withBossDamage, std::vector<GuildListing>* out) {
    return listGuilds(withBossDamage, [&](const GuildListing& g) {
        out->push_back(g);
        return true;
    });
}

void GameApi::haveEveryShared() {
    if (!m_store) return;
    std::string why;
    if (!m_store->readEveryShared(&m_state, &why)) log("store: guilds, chat reports or receipts not read: " + why);
}

void GameApi::dropGuildsPastBudget() {
    if (!m_store || m_state.guilds.size() <= m_config.guildCacheCount) return;
    std::lock_guard<std::mutex> queue(m_queueMutex);
    for (auto it = m_state.guilds.begin(); it != m_state.guilds.end();)
        // One with changes still to be committed is the only copy.
        it = m_guildPending.count(it->first) ? std::next(it) : m_state.guilds.erase(it);
}

// The rejoin wait: refused with the time the guild was left, so a client can say until when.
int GameApi::refuseRejoin(Call& call, const Account& account) {
    call.errorData["guild_left_at"] = Json::UInt64(account.guildLeftAt);
    return result::kRejoinWait;
}

void GameApi::leaveGuild(Account& account, Guild& guild) {
    auto& members = guild.members;
    bool wasMaster = false;
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (it->account == account.id) {
            wasMaster = it->type == 1;
            members.erase(it);
            break;
        }
    }
    account.guildId = 0;
    account.guildLeftAt = m_clock.now();
    if (members.empty()) {
        m_state.guilds.erase(guild.id);
    } else if (wasMaster) {
        members.front().type = 1;  // the longest-standing member takes over
    }
}

// The guild named by "guild_id", which the caller must belong to (and lead, when asked).
Guild* GameApi::callersGuild(Call& call, bool mustBeMaster, int* result) {
    int id = call.body.int32("guild_id");
    if (call.body.bad()) {
        *result = result::kBadRequest;
        return nullptr;
    }
    Guild* g = m_state.guild(id);
    GuildMember* me = g ? g->member(call.account->id) : nullptr;
    if (!g) {
        *result = result::kNotFound;
        return nullptr;
    }
    if (!me || (mustBeMaster && me->type != 1)) {
        *result = result::kRefused;
        return nullptr;
    }
    return g;
}

int GameApi::guildCreate(Call& call) {
    std::string name = call.body.text("name");
    int flag = call.body.int32("flag");
    int emblem = call.body.int32("emblem");
    if (call.body.bad() || name.empty() || name.size() > kMaxGuildNameBytes) return result::kBadRequest;
    Account& me = *call.account;
    if (m_state.guild(me.guildId)) return result::kRefused;
    if (me.guildLeftAt && m_clock.now() < me.guildLeftAt + kRejoinWaitSeconds) return refuseRejoin(call, me);
    bool unreadable = false;
    if (guildNamed(name, &unreadable)) return result::kRefused;
    if (unreadable) return kGuildsUnread;
    Guild g;
    g.id = m_state.nextGuildId++;
    g.name = name;
    g.flag = flag;
    g.emblem = emblem;
    g.members.push_back(GuildMember{me.id, 1});
    g.dungeonHp = dungeonHp(0, 1);
    me.guildId = g.id;
    m_state.touchedGuilds.insert(g.id);
    Guild& stored = m_state.guilds[g.id] = std::move(g);
    call.changed = true;
    call.data["accessToken"] = issueToken(me);
    call.data["guild"] = guildJson(stored);
    return result::kOk;
}

int GameApi::guildInfo(Call& call) {
    int id = call.body.int32("guild_id");
    if (call.body.bad()) return result::kBadRequest;
    Guild* g = m_state.guild(id);
    if (!g) return result::kNotFound;
    call.data["guild"] = guildJson(*g);
    return result::kOk;
}

int GameApi::guildRecommend(Call& call) {
    Json::Value list(Json::arrayValue);
    const bool read = listGuilds(false, [&](const GuildListing& g) {
        if (g.members < kMaxMembers && g.id != call.account->guildId) list.append(guildListEntry(g));
        return list.size() < kListedGuilds;
    });
    if (!read) return kGuildsUnread;
    call.data["guilds"] = list;
    return result::kOk;
}

void GameApi::joinSeededGuild(Account& account) {
    if (m_config.seedGuild.empty() || account.guildId != 0) return;
    bool unreadable = false;
    Guild* g = guildNamed(m_config.seedGuild, &unreadable);
    if (!g || g->members.size() >= kMaxMembers) return;
    m_state.touchedGuilds.insert(g->id);
    g->members.push_back(GuildMember{account.id, 0});
    account.guildId = g->id;
}

int GameApi::guildJoin(Call& call) {
    int id = call.body.int32("guild_id");
    if (call.body.bad()) return result::kBadRequest;
    Account& me = *call.account;
    Guild* g = m_state.guild(id);
    if (!g) return result::kNotFound;
    if (m_state.guild(me.guildId) || g->members.size() >= kMaxMembers) return result::kRefused;
    if (me.guildLeftAt && m_clock.now() < me.guildLeftAt + kRejoinWaitSeconds) return refuseRejoin(call, me);
    g->members.push_back(GuildMember{me.id, 0});
    me.guildId = g->id;
    call.changed = true;
    call.data["accessToken"] = issueToken(me);
    Json::Value list(Json::arrayValue);
    list.append(guildListEntry(listingOf(*g, false)));
    call.data["guilds"] = list;
    return result::kOk;
}

int GameApi::guildSearch(Call& call) {
    std::string name = call.body.text("name");
    if (call.body.bad()) return result::kBadRequest;
    Json::Value list(Json::arrayValue);
    const bool read = listGuilds(false, [&](const GuildListing& g) {
        if (g.name.find(name) != std::string::npos) list.append(guildListEntry(g));
        return list.size() < kListedGuilds;
    });
    if (!read) return kGuildsUnread;
    call.data["guilds"] = list;
    return result::kOk;
}

int GameApi::guildLeave(Call& call) {
    int result = result::kOk;
    Guild* g = callersGuild(call, false, &result);
    if (!g) return result;
    leaveGuild(*call.account, *g);
    call.changed = true;
    call.data["accessToken"] = issueToken(*call.account);
    return result::kOk;
}

int GameApi::guildDelegate(Call& call) {
    int result = result::kOk;
    Guild* g = callersGuild(call, true, &result);
    std::uint64_t target = call.body.uint64("target_account_id");
    if (call.body.bad()) return result::kBadRequest;
    if (!g) return result;
    GuildMember* to = g->member(target);
    if (!to) return result::kNotFound;
    if (target == call.account->id) return result::kOk;
    to->type = 1;
    g->member(call.account->id)->type = 0;
    call.changed = true;
    return result::kOk;
}

int GameApi::guildWithdraw(Call& call) {
    int result = result::kOk;
    Guild* g = callersGuild(call, true, &result);
    std::uint64_t target = call.body.uint64("target_account_id");
    if (call.body.bad()) return result::kBadRequest;
    if (!g) return result;
    Account* them = m_state.account(target);
    if (!g->member(target) || !them) return result::kNotFound;
    if (target == call.account->id) return result::kRefused;
    leaveGuild(*them, *g);
    them->guildChanged = true;  // the next ping tells them
    call.changed = true;
    return result::kOk;
}

int GameApi::guildEdit(Call& call) {
    int result = result::kOk;
    Guild* g = callersGuild(call, true, &result);
    int flag = call.body.int32("flag");
    int emblem = call.body.int32("emblem");
    std::string notice = call.body.text("notice");
    if (call.body.bad() || notice.size() > kMaxNoticeBytes) return result::kBadRequest;
    if (!g) return result;
    g->flag = flag;
    g->emblem = emblem;
    g->notice = notice;
    call.changed = true;
    return result::kOk;
}

int GameApi::guildUpdateExp(Call& call) {
    int result = result::kOk;
    Guild* g = callersGuild(call, false, &result);
    int exp = call.body.int32("exp");
    // A donation names itself: when its reply was lost, the player's second try is the same
    // gain and is answered with what the first one made of the guild.
    const std::string gain = call.body.text("gain_id");
    if (call.body.bad() || exp < 0 || gain.size() > kMaxGainIdBytes) return result::kBadRequest;
    if (!g) return result;
    GuildMember* me = g->member(call.account->id);
    if (gain.empty() || gain != me->gainId) {
        g->exp = addClamped<std::int64_t>(g->exp, exp);
        me->point = addClamped(me->point, exp);
        if (!gain.empty()) me->gainId = gain;
        call.changed = true;
    }
    call.data["guild_exp"] = Json::Int64(g->exp);
    call.data["member_point"] = me->point;
    return result::kOk;
}

int GameApi::guildBossRankers(Call& call) {
    int result = result::kOk;
    Guild* g = callersGuild(call, false, &result);
    bool total = call.body.boolean("is_total");
    if (call.body.bad()) return result::kBadRequest;
    if (!g) return result;
    Json::Value list(Json::arrayValue);
    if (!total) {
        std::vector<const GuildMember*> members;
        for (const GuildMember& m : g->members) members.push_back(&m);
        std::stable_sort(members.begin(), members.end(), [](const GuildMember* a, const GuildMember* b) {
            return compareDecimal(a->bossDamage, b->bossDamage) > 0;
        });
        for (const GuildMember* m : members) {
            const Account* a = m_state.findAccount(m->account);
            Json::Value e;
            e["nickname"] = a ? a->nickname : std::string();
            e["account_id"] = Json::UInt64(m->account);
            e["boss_damage_amount"] = m->bossDamage;
            list.append(e);
        }
        call.data["rankers"] = list;
        return result::kOk;
    }
    std::vector<GuildListing> guilds;
    if (!listEveryGuild(true, &guilds)) return kGuildsUnread;
    std::stable_sort(guilds.begin(), guilds.end(),
                     [](const auto& a, const auto& b) { return compareDecimal(a.bossDamage, b.bossDamage) > 0; });
    int mine = -1;
    for (std::size_t i = 0; i < guilds.size(); ++i) {
        if (guilds[i].id == g->id) mine = static_cast<int>(i);
        Json::Value e;
        e["name"] = guilds[i].name;
        e["id"] = guilds[i].id;
        e["emblem"] = guilds[i].emblem;
        e["flag"] = guilds[i].flag;
        e["boss_damage_amount"] = guilds[i].bossDamage;
        list.append(e);
    }
    call.data["rankers"] = list;
    call.data["my_ranking"] = mine;
    call.data["damage_amount"] = sumOf(*g, &GuildMember::bossDamage);
    return result::kOk;
}

int GameApi::guildBossUpdateDamage(Call& call) {
    int result = result::kOk;
    Guild* g = callersGuild(call, false, &result);
    std::string damage = call.body.decimal("damage");
    if (call.body.bad()) return result::kBadRequest;
    if (!g) return result;
    GuildMember* me = g->member(call.account->id);
    me->bossDamage = addDecimal(me->bossDamage, damage);
    call.changed = true;
    return result::kOk;
}

int GameApi::guildDungeonInfo(Call& call) {
    int result = result::kOk;
    Guild* g = callersGuild(call, false, &result);
    if (!g) return result;
    call.data["index"] = g->dungeonIndex;
    call.data["level"] = g->dungeonLevel;
    call.data["hp"] = g->dungeonHp;
    return result::kOk;
}

int GameApi::guildDungeonUpdateDamage(Call& call) {
    int result = result::kOk;
    Guild* g = callersGuild(call, false, &result);
    std::string damage = call.body.decimal("damage");
    if (call.body.bad()) return result::kBadRequest;
    if (!g) return result;
    GuildMember* me = g->member(call.account->id);
    me->dungeonDamage = addDecimal(me->dungeonDamage, damage);
    if (compareDecimal(damage, g->dungeonHp) >= 0) {
        // The boss falls: the next dungeon opens one level up.
        g->dungeonIndex = (g->dungeonIndex + 1) % kGuildDungeons;
        g->dungeonLevel = addClamped(g->dungeonLevel, 1);
        g->dungeonHp = dungeonHp(g->dungeonIndex, g->dungeonLevel);
    } else {
        g->dungeonHp = subDecimal(g->dungeonHp, damage);
    }
    call.changed = true;
    return result::kOk;
}

int GameApi::guildDungeonRankers(Call& call) {
    int result = result::kOk;
    Guild* g = callersGuild(call, false, &result);
    if (!g) return result;
    std::vector<const GuildMember*> members;
    for (const GuildMember& m : g->members) members.push_back(&m);
    std::stable_sort(members.begin(), members.end(), [](const GuildMember* a, const GuildMember* b) {
        return compareDecimal(a->dungeonDamage, b->dungeonDamage) > 0;
    });
    Json::Value list(Json::arrayValue);
    for (const GuildMember* m : members) {
        const Account* a = m_state.findAccount(m->account);
        Json::Value e;
        e["nickname"] = a ? a->nickname : std::string();
        e["account_id"] = Json::UInt64(m->account);
        e["dungeon_damage_amount"] = m->dungeonDamage;
        list.append(e);
    }
    call.data["rankers"] = list;
    return result::kOk;
}

int GameApi::guildWarEnter(Call& call) {
    int result = result::kOk;
    Guild* g = callersGuild(call, false, &result);
    if (!g) return result;
    // The board in the guilds' order (so the older one ranks first on a tie), then by points.
    std::vector<GuildListing> board;
    if (!listEveryGuild(false, &board)) return kGuildsUnread;
    std::vector<const GuildListing*> ranked;
    for (const GuildListing& other : board) ranked.push_back(&other);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const GuildListing* a, const GuildListing* b) { return a->warPoint > b->warPoint; });
    Json::Value rankers(Json::arrayValue);
    int mine = -1;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        if (ranked[i]->id == g->id) mine = static_cast<int>(i);
        Json::Value e;
        e["name"] = ranked[i]->name;
        e["flag"] = ranked[i]->flag;
        e["emblem"] = ranked[i]->emblem;
        e["member_count"] = static_cast<int>(ranked[i]->members);
        e["guildwar_point"] = ranked[i]->warPoint;
        rankers.append(e);
    }
    call.data["guildwar_id"] = Json::UInt64(m_state.guildWarId);
    call.data["guildwar_point"] = g->warPoint;
    call.data["my_rank"] = mine;
    call.data["rankers"] = rankers;
    // The opponent: the rival matched in this war while it still has members, else the other
    // guild with members whose war points lie nearest (the older one on a tie); without one
    // there is no war.
    const Guild* rival = nullptr;
    if (g->warRivalWar == m_state.guildWarId) {
        const Guild* kept = m_state.findGuild(g->warRivalId);
        if (kept && kept->id != g->id && !kept->members.empty()) rival = kept;
    }
    if (!rival) {
        auto distance = [&](const GuildListing& o) {
            return std::llabs(static_cast<long long>(o.warPoint) - g->warPoint);
        };
        const GuildListing* nearest = nullptr;
        for (const GuildListing& other : board) {
            if (other.id == g->id || other.members == 0) continue;
            if (!nearest || distance(other) < distance(*nearest)) nearest = &other;
        }
        if (nearest) rival = m_state.findGuild(nearest->id);
        if (rival) {
            g->warRivalId = rival->id;
            g->warRivalWar = m_state.guildWarId;
            call.changed = true;
        }
    }
    if (rival) {
        Json::Value& match = call.data["matching_guild"];
        match["id"] = rival->id;
        match["flag"] = rival->flag;
        match["emblem"] = rival->emblem;
        match["name"] = rival->name;
        match["guildwar_point"] = rival->warPoint;
        Json::Value members(Json::arrayValue);
        for (const GuildMember& m : rival->members) {
            const Account* a = m_state.findAccount(m.account);
            Json::Value e;
            e["account_id"] = Json::UInt64(m.account);
            e["nickname"] = a ? a->nickname : std::string();
            e["point"] = m.point;
            e["guildwar_point"] = m.warPoint;
            members.append(e);
        }
        match["members"] = members;
    }
    return result::kOk;
}

int GameApi::guildWarUpdate(Call& call) {
    int result = result::kOk;
    Guild* g = callersGuild(call, false, &result);
    int points = call.body.int32("update_point");
    if (call.body.bad()) return result::kBadRequest;
    if (!g) return result;
    // A lost battle reports its points negative; neither total goes below 0.
    g->warPoint = std::max(0, addClamped(g->warPoint, points));
    GuildMember* me = g->member(call.account->id);
    me->warPoint = std::max(0, addClamped(me->warPoint, points));
    call.changed = true;
    return result::kOk;
}

// ---- The guild seed ----

namespace {

struct SeedMember {
    std::string nickname;
    int type = 0, point = 0, warPoint = 0, level = 1, job = 0;
    std::string power;
    // The member's own battle document when the seed gives one (in the seed, which outlives
    // the seeding): not copied.
    const Json::Value* playerData = nullptr;
};

// A bot's battle document, shaped as a real member's upload: level, job, no wing, vehicle or
// god weapon, and power in "BASE"; the hero's stats in "STAT" (the arena population's sample
// hero, its hit points, attack and defence growing a little with the level, then raised together
// until the game's power rule, 2 x attack + hit points / 3 + 6 x defence, gives the seeded power,
// as a real member's stats give the power its upload names), so that a war fight against it
// plays out as its power says; a few of the sample units, more for stronger members, and a
// skill; no gear, costumes or pet. The guild screens draw it as they would a player's army. A
// seed member's own "player_data" replaces the whole document.
Json::Value botPlayerData(const SeedMember& m, int index) {
    static constexpr int kUnits[3] = {1001, 1002, 1004};
    static constexpr int kUnitLevels[3] = {5, 3, 2};
    static constexpr int kSkill = 4003, kSkillLevel = 2;
    static constexpr int kGearSlots = 9, kUnitSlots = 5, kSkillSlots = 5;
    const int level = std::max(1, m.level);
    Json::Value doc(Json::objectValue);
    Json::Value base(Json::arrayValue);
    base.append(level);
    base.append(m.job);
    for (int k = 0; k < 3; ++k) base.append(-1);
    base.append(m.power.empty() ? std::string("0") : m.power);
    doc["BASE"] = base;
    // The snapshot's stat slots in order (hit points, attack, defence first), as the arena
    // population's sample hero has them.
    static constexpr int kStats[] = {20000, 1500, 800,   9000, 500, 1000,  0, 0,     0, 300,   0, 0,
                                     0,     15000, 0,    0,    10000, 0,   10000, 0, 10000, 10000, 0, 0,
                                     0,     10000, 0,    10000, 0,  10000, 0,     0, 0,     10000};
    static constexpr int kGrowth[3] = {400, 20, 10};  // a level's hit points, attack and defence
    const double grown[3] = {static_cast<double>(kStats[0] + kGrowth[0] * level),
                             static_cast<double>(kStats[1] + kGrowth[1] * level),
                             static_cast<double>(kStats[2] + kGrowth[2] * level)};
    const double rulePower = grown[0] / 3.0 + 2.0 * grown[1] + 6.0 * grown[2];
    const double seeded = std::strtod(m.power.c_str(), nullptr);
    // Never weaker than the sample hero of its level; the snapshot holds 32-bit values.
    const double raise = seeded > rulePower ? seeded / rulePower : 1.0;
    Json::Value stats(Json::arrayValue);
    for (std::size_t k = 0; k < std::size(kStats); ++k)
        stats.append(k < 3 ? static_cast<int>(std::min(grown[k] * raise, 2147483647.0)) : kStats[k]);
    doc["STAT"] = stats;
    // Stronger members field more units.
    const int fielded = std::clamp(1 + level / 20, 1, 3);
    Json::Value units(Json::arrayValue);
    for (int k = 0; k < kUnitSlots; ++k) {
        Json::Value slot(Json::arrayValue);
        slot.append(k < fielded ? kUnits[(index + k) % 3] : -1);
        slot.append(k < fielded ? kUnitLevels[k] : 0);
        units.append(slot);
    }
    doc["UNIT"] = units;
    Json::Value skills(Json::arrayValue);
    for (int k = 0; k < kSkillSlots; ++k) {
        Json::Value slot(Json::arrayValue);
        slot.append(k == 0 ? kSkill : -1);
        slot.append(k == 0 ? kSkillLevel : 0);
        skills.append(slot);
    }
    doc["SKILL"] = skills;
    Json::Value gear(Json::arrayValue);
    for (int k = 0; k < kGearSlots; ++k) {
        Json::Value piece(Json::arrayValue);
        piece.append(0);
        gear.append(piece);
    }
    doc["GEAR"] = gear;
    for (const char* key : {"COSTUME", "COSTUME1", "COSTUME2", "COSTUME3"}) doc[key] = 0;
    doc["PET"] = 0;
    return doc;
}

struct SeedGuild {
    std::string name, notice;
    int flag = 0, emblem = 0, warPoint = 0;
    std::int64_t exp = 0;
    std::vector<SeedMember> members;
};

}  // namespace

bool GameApi::seedGuilds(const Json::Value& seed, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = "guild seed: " + what;
        return false;
    };
    if (!seed.isObject()) return fail("not an object");
    Fields top(seed);
    std::vector<DungeonHp> dungeons;
    for (const Json::Value& d : top.array("dungeons")) {
        Fields f(d);
        DungeonHp rule;
        const std::string hp = f.decimal("hp");
        rule.growth = f.int32("hp_growth");
        // Up to 19 digits always fit in 64 bits; more is refused rather than wrapped.
        if (!d.isObject() || f.bad() || rule.growth < 0 || hp.size() > 19)
            return fail("a dungeon needs hp and hp_growth");
        rule.hp = 0;
        for (char c : hp) rule.hp = rule.hp * 10 + static_cast<std::uint64_t>(c - '0');
        dungeons.push_back(rule);
    }
    if (dungeons.size() > static_cast<std::size_t>(kGuildDungeons)) return fail("more than seven dungeons");
    std::vector<SeedGuild> guilds;
    const Json::Value& list = top.array("guilds");
    if (top.bad() || list.size() > kMaxSeedGuilds) return fail("\"dungeons\" and \"guilds\" must be arrays");
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const std::string at = "guilds[" + std::to_string(i) + "]";
        Fields f(list[i]);
        SeedGuild g;
        g.name = f.text("name");
        g.notice = f.text("notice");
        g.flag = f.int32("flag");
        g.emblem = f.int32("emblem");
        g.exp = f.int64("exp");
        g.warPoint = f.int32("guildwar_point");
        const Json::Value& members = f.array("members");
        if (!list[i].isObject() || f.bad() || g.name.empty() || g.name.size() > kMaxGuildNameBytes || members.empty() ||
            members.size() > kMaxMembers) {
            return fail(at + ": needs a name and 1 to 30 members");
        }
        for (Json::ArrayIndex k = 0; k < members.size(); ++k) {
            Fields mf(members[k]);
            SeedMember m;
            m.nickname = mf.text("nickname");
            m.type = mf.int32("type");
            m.point = mf.int32("point");
            m.warPoint = mf.int32("guildwar_point");
            m.level = mf.int32("level", 1);
            m.job = mf.int32("job");
            m.power = mf.decimal("power");
            if (!members[k].isObject() || mf.bad() || m.nickname.empty()) {
                return fail(at + ".members[" + std::to_string(k) + "]: needs a nickname");
            }
            const Json::Value& data = members[k]["player_data"];
            if (!data.isNull() && !data.isObject())
                return fail(at + ".members[" + std::to_string(k) + "].player_data: not an object");
            if (data.isObject()) m.playerData = &data;
            g.members.push_back(std::move(m));
        }
        guilds.push_back(std::move(g));
    }

    Turn turn(*this);
    std::unique_lock<WriterFirstMutex> lock(m_mutex);
    // Opened (and read) before the seed goes in, so that reading cannot replace it.
    openStoreOrLog();
    Fetching fetching(*this);
    if (!dungeons.empty()) m_dungeonHp = dungeons;
    for (const SeedGuild& s : guilds) {
        // A guild the store could not be asked for is not made again either.
        bool unreadable = false;
        if (guildNamed(s.name, &unreadable) || unreadable) continue;
        Guild g;
        g.id = m_state.nextGuildId++;
        g.name = s.name;
        g.flag = s.flag;
        g.emblem = s.emblem;
        g.notice = s.notice;
        g.exp = s.exp;
        g.warPoint = s.warPoint;
        g.dungeonHp = dungeonHp(0, 1);
        bool hasMaster = false;
        for (const SeedMember& m : s.members) {
            Account& bot = m_state.accounts[m_state.nextAccountId];
            bot.id = m_state.nextAccountId++;
            bot.playerId = "bot:" + std::to_string(bot.id);
            bot.nickname = m.nickname;
            bot.createdAt = bot.lastLogin = m_clock.now();
            bot.guildId = g.id;
            // The battle data the guild screens fetch and the war fields: the seed's own, or an
            // army made from its level, job and power.
            bot.saves["player_data"] =
                m.playerData ? *m.playerData : botPlayerData(m, static_cast<int>(g.members.size()));
            GuildMember member{bot.id, m.type == 1 && !hasMaster ? 1 : 0};
            hasMaster = hasMaster || member.type == 1;
            member.point = m.point;
            member.warPoint = m.warPoint;
            g.members.push_back(member);
        }
        // Every guild has its master: the first member when the seed names none.
        if (!hasMaster) g.members.front().type = 1;
        m_state.touchedGuilds.insert(g.id);
        m_state.guilds[g.id] = std::move(g);
    }
    // The seeded records in one commit of their own: the guilds and bots made now, nothing
    // that a start before made.
    std::string why;
    if (!commitNow(&why)) log("store: the seed was not committed: " + why);
    return true;
}

}  // namespace gameserver
