/*
 * Keeps the server's data in memory (accounts, guilds, rankings, orders, a movable clock) and
 * turns it into one JSON document and back. Request code reaches records through State's lookups:
 * the non-const ones note the id in a mark set, which clearMarks() empties, and the const ones
 * leave no trace. toJson() and fromJson() are a pair built on per-record helpers, so a field added
 * to one side needs its twin on the other. Loading fills a separate State and replaces the live
 * one only at the end. The two file helpers at the bottom move plain text to and from disk. The
 * clock works on atomics, while State takes no lock here.
 */
#include "GameState.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

#include "Json.h"

namespace gameserver {

// A held value of zero or more wins outright; a negative one means the clock runs, as system time
// plus the offset. After set(400) at system second 1000 the offset is -600, so five seconds later
// this gives 405.
std::uint64_t ServerClock::now() const {
    if (const std::int64_t held = m_held.load(); held >= 0) return static_cast<std::uint64_t>(held);
    auto sys = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return static_cast<std::uint64_t>(sys.count() + m_offset.load());
}

// Never steps back between calls, even when the system time does, until set() or hold() resets the
// mark: with 100 already seen and now() at 90 it returns 100.
std::uint64_t ServerClock::latest() const {
    const std::uint64_t t = now();
    std::uint64_t seen = m_latest.load();
    // A failed exchange reloads seen, so the loop ends either with t stored or with another
    // thread's equal or later time in seen. Returning the larger of the two is right in both
    // cases.
    while (t > seen && !m_latest.compare_exchange_weak(seen, t)) {
    }
    return std::max(t, seen);
}

void ServerClock::set(std::uint64_t secondsSince1970) {
    auto sys = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    m_offset.store(static_cast<std::int64_t>(secondsSince1970) - sys.count());
    // Released after the offset is stored: the other way round, a concurrent now() could see a
    // running clock with the old offset.
    m_held.store(-1);
    // Forgetting the highest time lets a test move the clock backwards; otherwise latest() would
    // stay at the old, later time.
    m_latest.store(0);
}

void ServerClock::hold(std::uint64_t secondsSince1970) {
    m_held.store(static_cast<std::int64_t>(secondsSince1970));
    m_latest.store(0);
}

// Moves whichever value now() reads, so a held clock stays held at its new time. The mark of
// latest() is kept here, so after a negative step latest() stands still until now() passes it
// again.
void ServerClock::advance(std::int64_t seconds) {
    if (m_held.load() >= 0)
        m_held.fetch_add(seconds);
    else
        m_offset.fetch_add(seconds);
}

// The document is kept as compact text behind a shared pointer to a const string, not as a tree:
// the text is never edited in place, and a change means a new SaveDoc.
SaveDoc::SaveDoc(const Json::Value& doc) : m_text(std::make_shared<const std::string>(writeCompact(doc))) {}

// Takes the text as it is, without parsing or compacting it, so the caller must pass valid compact
// JSON. tree() ignores a parse failure and would not report a bad one.
SaveDoc SaveDoc::fromText(std::string compact) {
    SaveDoc d;
    d.m_text = std::make_shared<const std::string>(std::move(compact));
    return d;
}

const std::string& SaveDoc::text() const {
    // A document that was never set reads as JSON null. The string is static because the function
    // returns a reference, which must outlive the call.
    static const std::string kNull = "null";
    return m_text ? *m_text : kNull;
}

// Parses anew on each call, so keep the result when reading several values from it.
Json::Value SaveDoc::tree() const {
    Json::Value out;
    if (m_text) parseJson(*m_text, &out, nullptr);
    return out;
}

// The pointer leads into the members vector: adding or removing members can invalidate it. Null
// when the account is not in this guild.
GuildMember* Guild::member(std::uint64_t account) {
    for (GuildMember& m : members) {
        if (m.account == account) return &m;
    }
    return nullptr;
}

// For callers that may change the account. The map is asked first, then the fetchAccount hook if
// one is set; a found id goes into touched, even if the caller changes nothing in the end. An
// unknown id gives null and leaves no mark.
Account* State::account(std::uint64_t id) {
    auto it = accounts.find(id);
    Account* a = it != accounts.end() ? &it->second : fetchAccount ? fetchAccount(id) : nullptr;
    if (a) touched.insert(id);
    return a;
}

// Same search as account() but without the mark, so a read does not count as a change. Code that
// means to modify the record has to go through account().
const Account* State::findAccount(std::uint64_t id) const {
    auto it = accounts.find(id);
    if (it != accounts.end()) return &it->second;
    return fetchAccount ? fetchAccount(id) : nullptr;
}

const Guild* State::findGuild(int id) const {
    auto it = guilds.find(id);
    if (it != guilds.end()) return &it->second;
    return fetchGuild ? fetchGuild(id) : nullptr;
}

// The marking counterpart of findGuild(), as account() is to findAccount().
Guild* State::guild(int id) {
    auto it = guilds.find(id);
    Guild* g = it != guilds.end() ? &it->second : fetchGuild ? fetchGuild(id) : nullptr;
    if (g) touchedGuilds.insert(id);
    return g;
}

// Renumbers accounts and mails from 1 when an id, or a next id, exceeds the largest signed 32-bit
// integer; returns false and changes nothing otherwise. One wide id renumbers them all: accounts 5
// and 3000000000 become 1 and 2, and nextAccountId becomes 3. Only accounts in the map are looked
// at, not those behind fetchAccount. Each place that refers to an account by number must be
// translated here too.
bool State::narrowIds() {
    constexpr std::uint64_t kMax = 0x7fffffff;
    bool wide = nextAccountId > kMax || nextMailId > kMax;
    for (const auto& [id, a] : accounts) {
        wide = wide || id > kMax;
        for (const Mail& m : a.mails) wide = wide || m.id > kMax;
    }
    if (!wide) return false;
    std::map<std::uint64_t, std::uint64_t> to;
    std::map<std::uint64_t, Account> renumbered;
    std::uint64_t nextMail = 1;
    for (auto& [id, a] : accounts) {
        // Taken before the insertion below, which makes the map grow. Since accounts are visited
        // in ascending order, their relative order survives.
        const std::uint64_t fresh = to.size() + 1;
        to[id] = fresh;
        a.id = fresh;
        for (Mail& m : a.mails) m.id = nextMail++;
        renumbered[a.id] = std::move(a);
    }
    accounts = std::move(renumbered);
    nextAccountId = to.size() + 1;
    nextMailId = nextMail;
    for (auto& [board, scores] : rankings) {
        std::map<std::uint64_t, std::uint64_t> kept;
        for (const auto& [id, score] : scores) {
            // Scores of accounts that no longer exist are dropped: their old number could now
            // belong to someone else. Boss fights and guild members below are treated alike.
            if (to.count(id)) kept[to[id]] = score;
        }
        scores = std::move(kept);
    }
    std::map<std::uint64_t, std::string> fights;
    for (auto& [id, fight] : worldBossFights)
        if (to.count(id)) fights[to[id]] = std::move(fight);
    worldBossFights = std::move(fights);
    for (auto& [id, g] : guilds) {
        std::vector<GuildMember> kept;
        for (GuildMember& m : g.members) {
            if (!to.count(m.account)) continue;
            m.account = to[m.account];
            kept.push_back(m);
        }
        g.members = std::move(kept);
    }
    // An order whose account is gone stays on record under 0, a number no account gets, so the
    // order id itself is not forgotten.
    for (auto& [order, account] : verifiedOrders) account = to.count(account) ? to[account] : 0;
    for (Json::Value& report : chatReports) {
        if (report.isObject() && report["from"].isUInt64() && to.count(report["from"].asUInt64()))
            report["from"] = Json::UInt64(to[report["from"].asUInt64()]);
    }
    // Tokens are dropped, not translated, so players have to log in again after a renumbering.
    tokens.clear();
    return true;
}

// Empties the change marks only; the records themselves stay. Call it once the marked changes have
// been dealt with, since the marks cannot be rebuilt from the data.
void State::clearMarks() {
    touched.clear();
    touchedGuilds.clear();
    erasedAccounts.clear();
    clearedBoards.clear();
    newOrders.clear();
    touchedTokens.clear();
    touchedScores.clear();
    tokensExpiredBefore = 0;
}

// ---- Writing the state document ----

Json::Value mailToJson(const Mail& m) {
    Json::Value v;
    v["id"] = Json::UInt64(m.id);
    v["status"] = m.status;
    v["text_type"] = m.textType;
    v["title"] = m.title;
    v["desc"] = m.desc;
    v["is_permanent"] = m.permanent;
    v["reward"] = m.reward;
    v["post_date"] = Json::UInt64(m.postDate);
    // Written only when set; mailFromJson() accepts a mail without it.
    if (!m.claimId.empty()) v["claim_id"] = m.claimId;
    return v;
}

namespace {

Json::Value accountToJson(const Account& a) {
    Json::Value v;
    v["id"] = Json::UInt64(a.id);
    v["player_id"] = a.playerId;
    v["channel"] = a.channel;
    v["nickname"] = a.nickname;
    v["login_type"] = a.loginType;
    v["type"] = a.type;
    v["delete_request_time"] = Json::UInt64(a.deleteRequestTime);
    v["created_at"] = Json::UInt64(a.createdAt);
    v["last_login"] = Json::UInt64(a.lastLogin);
    v["ad_free"] = a.adFree;
    // Created as an object so that an account without assets gives {} and not null. JSON member
    // names are strings, so index 3 is written as "3" and parsed back in accountFromJson().
    Json::Value assets(Json::objectValue);
    for (const auto& [index, value] : a.assets) assets[std::to_string(index)] = Json::Int64(value);
    v["assets"] = assets;
    Json::Value saves(Json::objectValue);
    // Stored as nested JSON, not as a quoted string, which costs one parse per save here.
    for (const auto& [name, doc] : a.saves) saves[name] = doc.tree();
    v["saves"] = saves;
    Json::Value mails(Json::arrayValue);
    for (const Mail& m : a.mails) mails.append(mailToJson(m));
    v["mails"] = mails;
    Json::Value decks(Json::objectValue);
    for (const auto& [key, text] : a.decks) decks[key] = text;
    v["decks"] = decks;
    v["game_log"] = a.gameLog;
    v["guild_id"] = a.guildId;
    v["guild_left_at"] = Json::UInt64(a.guildLeftAt);
    v["guild_changed"] = a.guildChanged;
    return v;
}

Json::Value guildToJson(const Guild& g) {
    Json::Value v;
    v["id"] = g.id;
    v["name"] = g.name;
    v["flag"] = g.flag;
    v["emblem"] = g.emblem;
    v["notice"] = g.notice;
    v["exp"] = Json::Int64(g.exp);
    Json::Value members(Json::arrayValue);
    for (const GuildMember& m : g.members) {
        Json::Value e;
        e["account_id"] = Json::UInt64(m.account);
        e["type"] = m.type;
        e["point"] = m.point;
        e["guildwar_point"] = m.warPoint;
        e["boss_damage"] = m.bossDamage;
        e["dungeon_damage"] = m.dungeonDamage;
        if (!m.gainId.empty()) e["gain_id"] = m.gainId;
        members.append(e);
    }
    v["members"] = members;
    v["dungeon_index"] = g.dungeonIndex;
    v["dungeon_level"] = g.dungeonLevel;
    v["dungeon_hp"] = g.dungeonHp;
    v["guildwar_point"] = g.warPoint;
    v["guildwar_rival"] = g.warRivalId;
    v["guildwar_rival_war"] = Json::UInt64(g.warRivalWar);
    return v;
}

// ---- Reading it back ----

}  // namespace

// Fields remembers a value of the wrong type, so one bad() at the end covers the reads above it.
// On false the mail may be half filled and should be discarded.
bool mailFromJson(const Json::Value& v, Mail* m) {
    Fields f(v);
    m->id = f.uint64("id");
    m->status = f.int32("status");
    m->textType = f.int32("text_type", 1);
    m->title = f.object("title");
    m->desc = f.object("desc");
    m->permanent = f.boolean("is_permanent");
    m->reward = f.array("reward");
    m->postDate = f.uint64("post_date");
    m->claimId = f.text("claim_id");
    return v.isObject() && !f.bad();
}

namespace {

// Appends to and fills the account as it reads, so pass a fresh one and discard it on false. Id 0
// is refused.
bool accountFromJson(const Json::Value& v, Account* a) {
    if (!v.isObject()) return false;
    Fields f(v);
    a->id = f.uint64("id");
    a->playerId = f.text("player_id");
    a->channel = f.int32("channel");
    a->nickname = f.text("nickname");
    a->loginType = f.text("login_type", "none");
    a->type = f.int32("type");
    a->deleteRequestTime = f.uint64("delete_request_time");
    a->createdAt = f.uint64("created_at");
    a->lastLogin = f.uint64("last_login");
    a->adFree = f.boolean("ad_free");
    const Json::Value& assets = f.object("assets");
    for (const std::string& key : assets.getMemberNames()) {
        std::int64_t value = 0;
        char* end = nullptr;
        long index = std::strtol(key.c_str(), &end, 10);
        // strtol must have used up the whole name: "12" passes, while "12x" stops at the x and is
        // refused. The empty name needs its own test, because there end also points at the
        // terminator.
        if (key.empty() || *end || !asInt64(assets[key], &value)) return false;
        a->assets[static_cast<int>(index)] = value;
    }
    const Json::Value& saves = f.object("saves");
    for (const std::string& name : saves.getMemberNames()) a->saves[name] = SaveDoc(saves[name]);
    for (const Json::Value& m : f.array("mails")) {
        Mail mail;
        if (!mailFromJson(m, &mail)) return false;
        a->mails.push_back(mail);
    }
    const Json::Value& decks = f.object("decks");
    for (const std::string& key : decks.getMemberNames()) {
        if (!decks[key].isString()) return false;
        a->decks[key] = decks[key].asString();
    }
    a->gameLog = f.array("game_log");
    a->guildId = f.int32("guild_id");
    a->guildLeftAt = f.uint64("guild_left_at");
    a->guildChanged = f.boolean("guild_changed");
    return !f.bad() && a->id != 0;
}

// Expects a fresh guild, as members are appended. One unreadable member refuses the whole guild,
// and so does an id below 1.
bool guildFromJson(const Json::Value& v, Guild* g) {
    if (!v.isObject()) return false;
    Fields f(v);
    g->id = f.int32("id");
    g->name = f.text("name");
    g->flag = f.int32("flag");
    g->emblem = f.int32("emblem");
    g->notice = f.text("notice");
    g->exp = f.int64("exp");
    for (const Json::Value& e : f.array("members")) {
        Fields mf(e);
        GuildMember m;
        m.account = mf.uint64("account_id");
        m.type = mf.int32("type");
        m.point = mf.int32("point");
        m.warPoint = mf.int32("guildwar_point");
        m.bossDamage = mf.decimal("boss_damage");
        m.dungeonDamage = mf.decimal("dungeon_damage");
        m.gainId = mf.text("gain_id");
        if (!e.isObject() || mf.bad()) return false;
        g->members.push_back(m);
    }
    g->dungeonIndex = f.int32("dungeon_index");
    g->dungeonLevel = f.int32("dungeon_level", 1);
    g->dungeonHp = f.decimal("dungeon_hp");
    g->warPoint = f.int32("guildwar_point");
    g->warRivalId = f.int32("guildwar_rival");
    g->warRivalWar = f.uint64("guildwar_rival_war");
    return !f.bad() && g->id > 0;
}

}  // namespace

// Tokens and change marks are left out, so the document holds no logins. Rankings become pairs: a
// board with account 7 at 1200 points is written as [[7,1200]], which keeps the ids numeric.
Json::Value State::toJson() const {
    Json::Value doc;
    doc["version"] = 1;
    doc["next_account_id"] = Json::UInt64(nextAccountId);
    doc["next_mail_id"] = Json::UInt64(nextMailId);
    doc["next_guild_id"] = nextGuildId;
    Json::Value list(Json::arrayValue);
    for (const auto& [id, a] : accounts) list.append(accountToJson(a));
    doc["accounts"] = list;
    Json::Value boards(Json::objectValue);
    for (const auto& [type, scores] : rankings) {
        Json::Value rows(Json::arrayValue);
        for (const auto& [account, score] : scores) {
            Json::Value row(Json::arrayValue);
            row.append(Json::UInt64(account));
            row.append(Json::UInt64(score));
            rows.append(row);
        }
        boards[type] = rows;
    }
    doc["rankings"] = boards;
    Json::Value guildList(Json::arrayValue);
    for (const auto& [id, g] : guilds) guildList.append(guildToJson(g));
    doc["guilds"] = guildList;
    doc["worldboss_id"] = worldBossId;
    doc["worldboss_damage"] = worldBossDamage;
    Json::Value fights(Json::objectValue);
    for (const auto& [account, fight] : worldBossFights) fights[std::to_string(account)] = fight;
    doc["worldboss_fights"] = fights;
    doc["guildwar_id"] = Json::UInt64(guildWarId);
    doc["chat_reports"] = chatReports;
    Json::Value orders(Json::objectValue);
    for (const auto& [order, account] : verifiedOrders) orders[order] = Json::UInt64(account);
    doc["verified_orders"] = orders;
    return doc;
}

// All or nothing: each failure returns before the live state is touched, with the reason in error
// if the caller gave one. When two accounts or guilds share an id, the later one wins.
bool State::fromJson(const Json::Value& doc, std::string* error) {
    State next;
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (!doc.isObject()) return fail("not an object");
    // The JSON library and std::stoull report some errors by throwing; the handler turns these
    // into an ordinary failure.
    try {
        Fields f(doc);
        if (f.int32("version") != 1) return fail("unknown version");
        next.nextAccountId = f.uint64("next_account_id", next.nextAccountId);
        next.nextMailId = f.uint64("next_mail_id", next.nextMailId);
        next.nextGuildId = f.int32("next_guild_id", 1);
        for (const Json::Value& v : f.array("accounts")) {
            Account a;
            if (!accountFromJson(v, &a)) return fail("unreadable account");
            next.accounts[a.id] = std::move(a);
        }
        const Json::Value& boards = f.object("rankings");
        for (const std::string& type : boards.getMemberNames()) {
            if (!boards[type].isArray()) return fail("unreadable ranking " + type);
            for (const Json::Value& row : boards[type]) {
                std::uint64_t account = 0, score = 0;
                if (!row.isArray() || row.size() != 2 || !asUInt64(row[0], &account) || !asUInt64(row[1], &score)) {
                    return fail("unreadable ranking " + type);
                }
                next.rankings[type][account] = score;
            }
        }
        for (const Json::Value& v : f.array("guilds")) {
            Guild g;
            if (!guildFromJson(v, &g)) return fail("unreadable guild");
            next.guilds[g.id] = std::move(g);
        }
        next.worldBossId = f.int32("worldboss_id", 1);
        next.worldBossDamage = f.decimal("worldboss_damage");
        // Optional: a document written before fights were kept names none.
        const Json::Value& fights = f.object("worldboss_fights");
        for (const std::string& key : fights.getMemberNames()) {
            // Nineteen digits at most, because the largest such number still fits in 64 unsigned
            // bits, so std::stoull cannot overflow. The digit test also keeps out signs and
            // blanks, which std::stoull would accept.
            const bool digits =
                !key.empty() && key.size() <= 19 && key.find_first_not_of("0123456789") == std::string::npos;
            if (!digits || !fights[key].isString()) return fail("unreadable world boss fight " + key);
            next.worldBossFights[std::stoull(key)] = fights[key].asString();
        }
        next.guildWarId = f.uint64("guildwar_id", 1);
        next.chatReports = f.array("chat_reports");
        const Json::Value& orders = f.object("verified_orders");
        for (const std::string& order : orders.getMemberNames()) {
            std::uint64_t account = 0;
            if (!asUInt64(orders[order], &account)) return fail("unreadable verified order " + order);
            next.verifiedOrders[order] = account;
        }
        // Checked after the last read through f, since a wrong type met earlier is only remembered
        // until now.
        if (f.bad()) return fail("a field of the wrong type");
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // Tokens stay: a reload does not log anyone out.
    next.tokens = std::move(tokens);
    *this = std::move(next);
    return true;
}

// Writes a temporary file beside the target, flushes it, then renames it over the target, so a
// reader sees the old content or the new, never a part. For "data/state.json" the temporary file
// is "data/state.json." plus six characters; being in the same folder keeps the rename within one
// file system.
bool writeFileAtomically(const std::string& path, const std::string& text, std::string* error) {
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string tmpl = path + ".XXXXXX";
    // mkstemp overwrites the six X in tmpl, which from here on holds the real name. It creates the
    // file readable and writable by the owner only, and the rename carries that mode to the
    // target.
    int fd = mkstemp(tmpl.data());
    if (fd < 0) {
        if (error) *error = std::string("cannot create a temporary file: ") + std::strerror(errno);
        return false;
    }
    const char* p = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (left > 0 && ok) {
        // write may take only part of the text, hence the loop; an interrupted call is simply
        // repeated. Empty text skips the loop and yields an empty file.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else {
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    // The data must reach the disk before the rename does, or a crash could leave the final name
    // on an incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released even after a failed
    // write.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        if (error) *error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        ::unlink(tmpl.c_str());
        return false;
    }
    // Flushing the folder makes the rename itself survive a power loss. This is best effort: the
    // new content is already in place, so a failure here is not reported.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// False only when the file cannot be opened, and then out is left alone. An empty file gives true
// and an empty string.
bool readWholeFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    *out = s.str();
    return true;
}

}  // namespace gameserver
