// GuildInfo: init and the tables, level, timers, members and lists, the guild boss boards.
#include "guild/GuildInfo.h"

#include <algorithm>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "engine/RXUtil.h"
#include "player/JsonRead.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kLevelColumn = 0;
constexpr int kCeilingColumn = 2;
// File times count in units of 100 nanoseconds, so ten million make a second.
constexpr long long kGuildInfoTicksPerSecond = 10000000LL;
constexpr long long kDaySeconds = 86400;
constexpr long long kHourWaitSeconds = 3600;
// The eight-hour windows of timer kind 3, as tick offsets into the day.
constexpr long long kWindowSeconds = 28800;
// The last tick inside the first window: 28800 s x 10,000,000 - 1. The bounds are inclusive, so
// tick 288,000,000,000 already belongs to the second window.
constexpr long long kFirstWindowLastTick = 287999999999LL;
constexpr long long kSecondWindowLastTick = 575999999999LL;
constexpr long long kDayTicks = 864000000000LL;
constexpr int kWindowUses = 3;
// One tick less than a second. Differences down to this far below zero still count as "not
// before", so only a lag of a full second or more triggers a reset.
constexpr long long kNearlyASecond = 9999999;
constexpr int kNextFriday = 5;

// Read anew at each use: only the guild replies and the save document need it.
RXExcel guildExpTable() {
    RXExcel table;
    table.load("guildexp", 0);
    return table;
}

// Unix seconds become a file time moved nine hours ahead, which puts server times on the game
// clock. An input of 0 gives 09:00 on 1 January 1970.
_FILETIME unixToGameClock(unsigned long long seconds) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(seconds);
    _FILETIME t;
    app::TimeValToFileTime(t, tv);
    return app::FTAdd(t, 0, 9, 0, 0);
}

// The player state's day start; read directly, as the record is made inside the player state.
_FILETIME guildInfoDayStart() { return app::FTDefaultDayTime(app::FTGetNow()); }

// Signed a - b: positive when a is the later time.
long long ticksBetween(_FILETIME a, _FILETIME b) { return app::LocalFileTimeSubtract(a, b); }

// The rank-reward rows of a boss or war table: first rank, last rank, reward group.
void loadRankRewards(const char* name, std::vector<std::unique_ptr<GuildRankReward>>& out) {
    // Emptied first, so loading the tables again replaces the rows instead of doubling them.
    out.clear();
    RXExcel table(name);
    for (int row = 0; row < table.rowCount; ++row) {
        auto r = std::make_unique<GuildRankReward>();
        r->firstRank = table.getInt(row, 0);
        r->lastRank = table.getInt(row, 1);
        r->setRewardGroup(table.getInt(row, 2));
        out.push_back(std::move(r));
    }
}

}  // namespace

// bossTry stays null until init() loads the tables; the ticket methods and guildBossFight test for
// that.
GuildInfo::GuildInfo()
    : myLobbyDeck(std::make_shared<ArenaPlayerInfo>()), enemyGuild(std::make_unique<GuildBattleEnemyGuildInfo>()) {
    setStat(STATS);
}

// guildRankers holds raw owning pointers, so its rows need this explicit delete; the other lists
// free their own elements.
GuildInfo::~GuildInfo() { releaseGuildRankers(); }

void GuildInfo::init() {
    guildId = 0;
    flag = emblem = 0;
    guildName.clear();
    myGuildBossDamage = RXInteger(0);

    baseTable.release();
    baseTable.load("guildbasedata", 0);
    // Taken as the table has them, without the reward-pair check.
    const RXExcel& rewards = GameManager::Instance()->getTable("rewardtable");
    const int rewardRow = rewards.findRow(0, baseTable.getInt(0, 2));
    // Reset before the lookup, so a reward group with no row leaves the default reward and not the
    // one from an earlier init.
    allMissionReward = REWARD_INFO();
    if (rewardRow >= 0) {
        allMissionReward.itemId = rewards.getInt(rewardRow, 1);
        allMissionReward.amount = rewards.getInt(rewardRow, 2);
    }

    guildList.clear();
    maxMembers = kMaxMembers;

    const _FILETIME now = app::FTGetNow();
    const _FILETIME dayBack = app::FTAdd(now, -1, 0, 0, 0);
    // Yesterday's day start makes the first getShopResetRemainTime() call run the daily reset,
    // which also hands out the dungeon tickets.
    shopResetDay = app::FTAdd(guildInfoDayStart(), -1, 0, 0, 0);
    // A day back means each wait has run out: 86400 s is past both the six-hour rejoin wait and
    // the one-hour wait, and the donation and window rules see an old stamp and renew their
    // counts. Slot 0 is not touched.
    for (int kind : {kTimerDayMark, kTimerWindow, kTimerHourWait, kTimerDonation, kTimerLeft})
        timers[static_cast<std::size_t>(kind)] = dayBack;
    warShopResetTime = app::GetFileTimeNextWeekDay(kNextFriday);

    // Must come before the draw below, which picks from the missionPool filled here.
    loadTables();

    for (const auto& m : missionPool) {
        m->progress = 0;
        m->rewarded = 0;
    }
    allMissionsRewarded = 0;
    selectRandomMissions();

    infoRefreshTime = dayBack;
    enemyGuild = std::make_unique<GuildBattleEnemyGuildInfo>();
    enemyGuild->init();
}

void GuildInfo::loadTables() {
    donations.clear();
    RXExcel donation("guilddonation");
    for (int row = 0; row < donation.rowCount; ++row) {
        auto d = std::make_unique<GuildDonation>();
        d->cost.itemId = donation.getInt(row, 2);
        d->cost.amount = donation.getInt(row, 3);
        d->guildExp = static_cast<std::int16_t>(donation.getInt(row, 4));
        // One donation option can carry several rewards; each row of its reward group gets an
        // entry of its own.
        for (const REWARD_INFO& r : guildrewards::groupRewards(donation.getInt(row, 1)))
            d->rewards.push_back(std::make_unique<REWARD_INFO>(r));
        donations.push_back(std::move(d));
    }

    loadRankRewards("guildbossrankreward", guildBossRankRewards);

    // A new try replaces the old one, so pointers taken from bossTry earlier, such as those in
    // guildBossFight's callbacks, are no longer valid after this.
    bossTry = std::make_unique<GuildBossTryInfo>();
    RXExcel levels("guildbosslvreward");
    for (int row = 0; row < levels.rowCount; ++row) {
        auto r = std::make_unique<REWARD_INFO>();
        r->itemId = levels.getInt(row, 0);
        r->amount = levels.getInt(row, 1);
        r->extra = levels.getInt(row, 2);
        // The two lists own separate copies, so changing a reward in one leaves the other as it
        // was.
        bossTry->fightRewards.push_back(std::make_unique<REWARD_INFO>(*r));
        bossTry->levelRewards.push_back(std::move(r));
    }
    RXExcel boss("guildboss");
    bossTry->bossId = boss.getInt(0, 5);
    bossTry->battleTime = boss.getInt(0, 4) / 1000;
    // Kept in whole seconds, the unit getTicketGenRemainTime() compares with. The integer division
    // drops a remainder: 1500 becomes 1.
    bossTry->ticketPeriod = boss.getInt(0, 3) / 1000;
    bossTry->maxTickets = boss.getInt(0, 2);
    // The table holds ten-thousandths: 1500 becomes 0.15. The divisor is a double because an
    // integer division would turn every value below 10000 into 0.
    bossTry->hpGrowth = static_cast<float>(boss.getInt(0, 6) / 10000.0);
    bossTry->bossLevel = 1;

    shopGoods.clear();
    RXExcel shop("guildshop");
    for (int row = 0; row < shop.rowCount; ++row) {
        auto g = std::make_shared<GuildShopGoods>();
        g->openLevel = shop.getInt(row, 0);
        g->goodsId = shop.getInt(row, 1);
        g->reward = guildrewards::firstReward(shop.getInt(row, 2));
        g->priceItem = shop.getInt(row, 3);
        g->priceAmount = shop.getInt(row, 4);
        shopGoods.push_back(g);
    }

    missionPool.clear();
    // The drawn set shares its objects with the pool, so it goes too. If the new pool has fewer
    // than five missions, selectRandomMissions() returns early and the set stays empty.
    dailyMissions.clear();
    RXExcel texts("string_guildmissiondesc_" + GameManager::languageCode());
    RXExcel missions("guildmissiontable");
    for (int row = 0; row < missions.rowCount; ++row) {
        auto m = std::make_shared<GuildDailyMission>();
        m->missionId = missions.getInt(row, 0);
        m->missionKind = missions.getInt(row, 2);
        m->goal = missions.getInt(row, 3);
        m->iconFrame = missions.getInt(row, 1);
        // The text is built once, with the goal put in place of #VALUE#, so a later change of the
        // goal would not show in it.
        m->description =
            RXUtil::replaceString(texts.getString(missions.getInt(row, 4)), "#VALUE#", std::to_string(m->goal));
        m->reward = guildrewards::firstReward(missions.getInt(row, 5));
        missionPool.push_back(m);
    }

    warShopGoods.clear();
    RXExcel warShop("guildwarshop");
    for (int row = 0; row < warShop.rowCount; ++row) {
        auto g = std::make_shared<GuildShopGoods>();
        // The war shop table has no level column; its goods carry level 0.
        g->openLevel = 0;
        g->goodsId = warShop.getInt(row, 0);
        g->reward = guildrewards::firstReward(warShop.getInt(row, 1));
        g->priceItem = warShop.getInt(row, 2);
        g->priceAmount = warShop.getInt(row, 3);
        warShopGoods.push_back(g);
    }

    loadRankRewards("guildwarrankreward", warRankRewards);
    loadRankRewards("guildwarguildrankreward", warGuildRankRewards);
}

// [SECTION] level and timers

void GuildInfo::setExp(int exp) {
    set(EXP, exp);
    set(LEVEL, 0);
    // Walks the rows in table order and keeps the ceiling before the current one. With ceilings
    // 100 and 300, exp 150 stops at the second row with levelExpCeiling 300 and prevExpCeiling
    // 100; exp 100 still belongs to the first row, as the ceiling is inclusive. The rows must
    // therefore be sorted by rising ceiling.
    const RXExcel table = guildExpTable();
    levelExpCeiling = prevExpCeiling = 0;
    for (int row = 0; row < table.rowCount; ++row) {
        prevExpCeiling = levelExpCeiling;
        levelExpCeiling = table.getInt(row, kCeilingColumn);
        if (static_cast<unsigned int>(levelExpCeiling) >= static_cast<unsigned int>(exp)) {
            set(LEVEL, table.getInt(row, kLevelColumn));
            return;
        }
        // Reached on the last row only when exp is above its ceiling: with a last ceiling of 300,
        // exp 450 is stored as 300.
        if (row == table.rowCount - 1) {
            set(LEVEL, table.getInt(row, kLevelColumn));
            set(EXP, levelExpCeiling);
        }
    }
}

// Same row rule as setExp(), but it takes a 64-bit exp and leaves the record alone, so it also
// serves other guilds in the list. Past the last ceiling it gives the last row's level, and 0 for
// an empty table.
int GuildInfo::getLevel(long long exp) const {
    const RXExcel table = guildExpTable();
    for (int row = 0; row < table.rowCount; ++row) {
        if (static_cast<long long>(static_cast<unsigned int>(table.getInt(row, kCeilingColumn))) >= exp) {
            return table.getInt(row, kLevelColumn);
        }
    }
    return table.rowCount > 0 ? table.getInt(table.rowCount - 1, kLevelColumn) : 0;
}

// Not a plain query: the donation rule can clear the day's count and the window rule can refill
// its uses, and neither saves the record.
long long GuildInfo::getRemainTime(int kind) {
    const _FILETIME now = app::FTGetNow();
    const _FILETIME start = guildInfoDayStart();
    switch (kind) {
        case kTimerDonation: {
            // Negative when the last donation was before today. The stamp is not moved here, so
            // the count is cleared again on each call until a donation sets a new stamp; the
            // result is then a negative number of seconds.
            const long long d = ticksBetween(timers[kTimerDonation], start);
            if (d < -kNearlyASecond) {
                set(DONATIONS, 0);
                return d / kGuildInfoTicksPerSecond;
            }
            return kDaySeconds - ticksBetween(now, start) / kGuildInfoTicksPerSecond;
        }
        case kTimerLeft:
            // One hour after leaving, 21600 - 3600 gives 18000 s still to wait.
            return kRejoinWaitSeconds - ticksBetween(now, timers[kTimerLeft]) / kGuildInfoTicksPerSecond;
        case kTimerWindow: {
            // The day is cut at 8, 16 and 24 hours. At 10:00, 36000 s have passed, so the window
            // ends at 57600 and 21600 s remain.
            const long long s = ticksBetween(now, start);
            long long end = 0;
            if (s <= kFirstWindowLastTick)
                end = kWindowSeconds;
            else if (s <= kSecondWindowLastTick)
                end = 2 * kWindowSeconds;
            else if (s < kDayTicks)
                end = kDaySeconds;
            // The stored stamp is the end of the window last refilled. Once it equals the current
            // end the test fails, so the three uses are given once per window.
            if (ticksBetween(timers[kTimerWindow], start) / kGuildInfoTicksPerSecond < end) {
                timers[kTimerWindow] = app::FTAdd(start, 0, 0, 0, static_cast<int>(end));
                set(WINDOW_USES, kWindowUses);
            }
            return end - s / kGuildInfoTicksPerSecond;
        }
        case kTimerHourWait:
            return kHourWaitSeconds - ticksBetween(now, timers[kTimerHourWait]) / kGuildInfoTicksPerSecond;
        case kTimerDayMark:
            return ticksBetween(timers[kTimerDayMark], start);
        default:
            return 0;
    }
}

// [SECTION] members and lists

void GuildInfo::releaseMemberList() {
    // The three lists go together, and pointers from findMember() are invalid afterwards.
    members.clear();
    memberDecks.clear();
    lobbyDecks.clear();
}

void GuildInfo::setMembersInfo(const Json::Value& list) {
    releaseMemberList();
    if (!list.isArray()) return;
    const unsigned long long me = UserDataManager::Instance()->accountId;
    for (const Json::Value& e : list) {
        auto m = std::make_unique<GuildMemberInfo>();
        // Account ids pass 2^32 on the server: all 64 bits are kept, or the wrong member would
        // be promoted or expelled.
        m->accountId = jsonread::toUInt64(jsonread::member(e, "account_id"), 0);
        m->nickname = jsonread::toText(jsonread::member(e, "nickname"), "");
        m->type = static_cast<std::uint8_t>(jsonread::toInt(jsonread::member(e, "type"), 0));
        // Only the player's own entry writes this slot; if the array does not hold it, the earlier
        // type stays.
        if (m->accountId == me) set(MY_TYPE, static_cast<int>(m->type));
        m->point = jsonread::toInt(jsonread::member(e, "point"), 0);
        m->guildWarPoint = jsonread::toUInt(jsonread::member(e, "guildwar_point"), 0);
        m->lastLogin = unixToGameClock(jsonread::toUInt64(jsonread::member(e, "last_logintime"), 0));
        // The deck record is shared by the member and memberDecks, so battle data filled in
        // through one is seen through the other.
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
        // Worked out through getLevel(), as setExp() would overwrite the player's own guild level.
        // It reads the exp table again for each guild.
        g->level = getLevel(static_cast<long long>(g->exp));
        guildList.push_back(std::move(g));
    }
}

// The list keeps ownership: the pointer holds only until the members are replaced or released.
GuildMemberInfo* GuildInfo::findMember(unsigned long long accountId) {
    for (const auto& m : members) {
        if (m->accountId == accountId) return m.get();
    }
    return nullptr;
}

void GuildInfo::sortGuildMembersByBattlePoint(std::vector<GuildMemberInfo*>& from, std::vector<GuildMemberInfo*>& to) {
    // `from` keeps its order and the stable sort keeps ties as they came: points 5, 9, 5 become 9,
    // 5, 5 with the two fives in their first order.
    to = from;
    std::stable_sort(to.begin(), to.end(), [](const GuildMemberInfo* a, const GuildMemberInfo* b) {
        return a->guildWarPoint > b->guildWarPoint;
    });
}

// [SECTION] boards

void GuildInfo::releaseGuildRankers() {
    // The vector owns these rows through raw pointers, so they are deleted before it is cleared.
    for (BattleRankingInfo* row : guildRankers) delete row;
    guildRankers.clear();
}

void GuildInfo::releaseGuildBossRankers() {
    guildBossRankers.clear();
    // This points into the rows just freed and must be dropped with them.
    myGuildBossRanker = nullptr;
}

void GuildInfo::setGuildBossRankers(const Json::Value& list) {
    releaseGuildBossRankers();
    if (!list.isArray()) return;
    const unsigned long long me = UserDataManager::Instance()->accountId;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& e = list[i];
        auto row = std::make_unique<BattleRankingInfo>();
        row->rank = static_cast<int>(i) + 1;
        row->nickname = jsonread::toText(jsonread::member(e, "nickname"), "");
        row->accountId = jsonread::toUInt64(jsonread::member(e, "account_id"), 0);
        row->setScore(jsonread::toDecimalText(jsonread::member(e, "boss_damage_amount"), "0"));
        // Taken before the move, which leaves `row` null; the heap object itself stays where it
        // is, so the pointer remains good while the board lives.
        if (row->accountId == me) myGuildBossRanker = row.get();
        guildBossRankers.push_back(std::move(row));
    }
}

void GuildInfo::setGuildBossGuildRanks(const Json::Value& list, int myRanking, const std::string& damage) {
    guildBossGuildRanks.clear();
    // Serves only to turn the damage text into the number in scoreDisplay.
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
    // Added before the array check, so the own guild stands at index 0 even when the reply has no
    // board. List element 0 then lands at index 1 with rank 1.
    guildBossGuildRanks.push_back(std::move(own));
    if (!list.isArray()) return;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& e = list[i];
        auto row = std::make_unique<GuildRankingInfo>();
        // 1-based like every other board: the zero-based position would show the top guild 0th.
        row->rank = static_cast<int>(i) + 1;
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
