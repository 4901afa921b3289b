#include "guild/GuildInfo.h"

#include "engine/RXExcel.h"
#include "modes/ArenaPlayerInfo.h"
#include "player/JsonRead.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kLevelColumn = 0;
constexpr int kCeilingColumn = 2;
constexpr long long kTicksPerSecond = 10000000LL;

Json::Value timeJson(_FILETIME t) { return Json::UInt64(app::FT2ULL(t)); }

// Read anew at each use: only the guild replies and the save document need it.
RXExcel guildExpTable() {
    RXExcel table;
    table.load("guildexp", 0);
    return table;
}

_FILETIME unixToGameClock(unsigned long long seconds) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(seconds);
    _FILETIME t;
    app::TimeValToFileTime(t, tv);
    return app::FTAdd(t, 0, 9, 0, 0);
}

}  // namespace

GuildInfo::GuildInfo() : enemyGuild(std::make_unique<GuildBattleEnemyGuildInfo>()) { setStat(STATS); }

GuildInfo::~GuildInfo() { releaseGuildRankers(); }

void GuildInfo::init() {
    guildId = 0;
    flag = emblem = 0;
    guildName.clear();
    myGuildBossDamage = RXInteger(0);
    guildList.clear();
    maxMembers = 30;
    const _FILETIME dayBack = app::FTAdd(app::FTGetNow(), -1, 0, 0, 0);
    for (int i = 1; i < kTimers; ++i) timers[static_cast<std::size_t>(i)] = dayBack;
    infoRefreshTime = dayBack;
    enemyGuild = std::make_unique<GuildBattleEnemyGuildInfo>();
}

// [SECTION] the save document

bool GuildInfo::load(Json::Value& document) {
    const Json::Value& guild = jsonread::member(document, "GUILD");
    if (guild.isNull()) return false;
    m_document.load(document);
    flag = static_cast<std::uint8_t>(jsonread::toInt(jsonread::element(guild, 0), 0));
    emblem = static_cast<std::uint8_t>(jsonread::toInt(jsonread::element(guild, 1), 0));
    guildName = jsonread::toText(jsonread::element(guild, 2), "");
    const Json::Value& stats = jsonread::member(document, "STAT");
    for (int i = 0; i < STATS; ++i) {
        const Json::Value& v = jsonread::element(stats, i);
        if (!v.isNull()) set(i, jsonread::toInt(v, 0));
    }
    const Json::Value& times = jsonread::member(document, "TIMER");
    for (int i = 0; i < kTimers; ++i) {
        const Json::Value& v = jsonread::element(times, i);
        if (!v.isNull()) timers[static_cast<std::size_t>(i)] = app::ULL2FT(jsonread::toUInt64(v, 0));
    }
    setExp(getInt(EXP));
    return true;
}

void GuildInfo::save() const {
    if (guildId == 0) return;
    Json::Value doc = m_document.document().isObject() ? m_document.document() : Json::Value(Json::objectValue);
    Json::Value guild(Json::arrayValue);
    guild.append(flag);
    guild.append(emblem);
    guild.append(guildName);
    doc["GUILD"] = guild;
    Json::Value stats(Json::arrayValue);
    auto* self = const_cast<GuildInfo*>(this);  // Stat's reads hand out references
    for (int i = 0; i < STATS; ++i) stats.append(self->getInt(i));
    doc["STAT"] = stats;
    Json::Value times(Json::arrayValue);
    for (const _FILETIME& t : timers) times.append(timeJson(t));
    doc["TIMER"] = times;
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_guild, doc);
}

void GuildInfo::guildMissionValueIncrease(int kind, int amount) {
    if (guildId == 0) return;
    bool matched = false;
    for (const auto& mission : missionPool) {
        if (mission->rewarded == 1 || mission->missionKind != kind) continue;
        const long long next = static_cast<long long>(mission->progress) + amount;
        mission->progress = static_cast<int>(next < mission->goal ? next : mission->goal);
        matched = true;
    }
    if (matched) save();
}

// [SECTION] level and timers

void GuildInfo::setExp(int exp) {
    set(EXP, exp);
    set(LEVEL, 0);
    const RXExcel table = guildExpTable();
    levelExpCeiling = prevExpCeiling = 0;
    for (int row = 0; row < table.rowCount; ++row) {
        prevExpCeiling = levelExpCeiling;
        levelExpCeiling = table.getInt(row, kCeilingColumn);
        if (static_cast<unsigned int>(levelExpCeiling) >= static_cast<unsigned int>(exp)) {
            set(LEVEL, table.getInt(row, kLevelColumn));
            return;
        }
        if (row == table.rowCount - 1) {
            set(LEVEL, table.getInt(row, kLevelColumn));
            set(EXP, levelExpCeiling);
        }
    }
}

int GuildInfo::getLevel(long long exp) const {
    const RXExcel table = guildExpTable();
    for (int row = 0; row < table.rowCount; ++row) {
        if (static_cast<long long>(static_cast<unsigned int>(table.getInt(row, kCeilingColumn))) >= exp) {
            return table.getInt(row, kLevelColumn);
        }
    }
    return table.rowCount > 0 ? table.getInt(table.rowCount - 1, kLevelColumn) : 0;
}

long long GuildInfo::getRemainTime(int kind) const {
    if (kind != kTimerLeft) return 0;
    const long long since = app::LocalFileTimeSubtract(app::FTGetNow(), timers[kTimerLeft]) / kTicksPerSecond;
    return kRejoinWaitSeconds - since;
}

// [SECTION] members and lists

void GuildInfo::releaseMemberList() {
    members.clear();
    memberDecks.clear();
}

void GuildInfo::setMembersInfo(const Json::Value& list) {
    releaseMemberList();
    if (!list.isArray()) return;
    const unsigned long long me = UserDataManager::Instance()->accountId;
    for (const Json::Value& e : list) {
        auto m = std::make_unique<GuildMemberInfo>();
        // Account ids pass 2^32 on the server: all 64 bits are kept.
        m->accountId = jsonread::toUInt64(jsonread::member(e, "account_id"), 0);
        m->nickname = jsonread::toText(jsonread::member(e, "nickname"), "");
        m->type = static_cast<std::uint8_t>(jsonread::toInt(jsonread::member(e, "type"), 0));
        if (m->accountId == me) set(MY_TYPE, static_cast<int>(m->type));
        m->point = jsonread::toInt(jsonread::member(e, "point"), 0);
        m->guildWarPoint = jsonread::toUInt(jsonread::member(e, "guildwar_point"), 0);
        m->lastLogin = unixToGameClock(jsonread::toUInt64(jsonread::member(e, "last_logintime"), 0));
        m->deck = std::make_shared<ArenaPlayerInfo>();
        m->deck->accountId = m->accountId;
        m->deck->nickname = m->nickname;
        memberDecks.push_back(m->deck);
        members.push_back(std::move(m));
    }
}

void GuildInfo::setGuildListInfo(const Json::Value& list) {
    guildList.clear();
    if (!list.isArray()) return;
    for (const Json::Value& e : list) {
        auto g = std::make_unique<GuildListInfo>();
        g->guildId = jsonread::toInt(jsonread::member(e, "id"), 0);
        g->name = jsonread::toText(jsonread::member(e, "name"), "");
        g->memberCount = jsonread::toInt(jsonread::member(e, "member_count"), 0);
        g->emblem = static_cast<std::uint8_t>(jsonread::toInt(jsonread::member(e, "emblem"), 0));
        g->flag = static_cast<std::uint8_t>(jsonread::toInt(jsonread::member(e, "flag"), 0));
        g->exp = jsonread::toUInt64(jsonread::member(e, "exp"), 0);
        g->level = getLevel(static_cast<long long>(g->exp));
        guildList.push_back(std::move(g));
    }
}

GuildMemberInfo* GuildInfo::findMember(unsigned long long accountId) {
    for (const auto& m : members) {
        if (m->accountId == accountId) return m.get();
    }
    return nullptr;
}

// [SECTION] boards

void GuildInfo::releaseGuildRankers() {
    for (BattleRankingInfo* row : guildRankers) delete row;
    guildRankers.clear();
}

void GuildInfo::setGuildBossRankers(const Json::Value& list) {
    guildBossRankers.clear();
    myGuildBossRanker = nullptr;
    if (!list.isArray()) return;
    const unsigned long long me = UserDataManager::Instance()->accountId;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& e = list[i];
        auto row = std::make_unique<BattleRankingInfo>();
        row->rank = static_cast<int>(i) + 1;
        row->nickname = jsonread::toText(jsonread::member(e, "nickname"), "");
        row->accountId = jsonread::toUInt64(jsonread::member(e, "account_id"), 0);
        row->setScore(jsonread::toDecimalText(jsonread::member(e, "boss_damage_amount"), "0"));
        if (row->accountId == me) myGuildBossRanker = row.get();
        guildBossRankers.push_back(std::move(row));
    }
}

void GuildInfo::setGuildBossGuildRanks(const Json::Value& list, int myRanking, const std::string& damage) {
    guildBossGuildRanks.clear();
    BattleRankingInfo parsed;
    parsed.setScore(damage);
    auto own = std::make_unique<GuildRankingInfo>();
    own->rank = myRanking;
    own->guildId = static_cast<int>(guildId);
    own->name = guildName;
    own->flag = flag;
    own->emblem = emblem;
    own->damage = parsed.scoreDisplay;
    myGuildBossDamage = parsed.scoreDisplay;
    guildBossGuildRanks.push_back(std::move(own));
    if (!list.isArray()) return;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& e = list[i];
        auto row = std::make_unique<GuildRankingInfo>();
        row->rank = static_cast<int>(i);
        row->name = jsonread::toText(jsonread::member(e, "name"), "");
        row->guildId = jsonread::toInt(jsonread::member(e, "id"), 0);
        row->emblem = jsonread::toInt(jsonread::member(e, "emblem"), 0);
        row->flag = jsonread::toInt(jsonread::member(e, "flag"), 0);
        BattleRankingInfo d;
        d.setScore(jsonread::toDecimalText(jsonread::member(e, "boss_damage_amount"), "0"));
        row->damage = d.scoreDisplay;
        guildBossGuildRanks.push_back(std::move(row));
    }
}
