// The arena's rules: the ticket refill, points, clocks, leagues, the battle log and its save
// document, the battle start's reports and the shop.
#include <gtest/gtest.h>

#include <sstream>
#include <tuple>
#include <vector>

#include "battle/GameManager.h"
#include "events/EventManager.h"
#include "events/ListeningEvent.h"
#include "events/QuestManager.h"
#include "frame/PopupManager.h"
#include "guild/GuildDailyMission.h"
#include "guild/GuildInfo.h"
#include "modes/ArenaManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "support/ScopedClock.h"

namespace {

// Friday 2027-01-01 10:00 on the game clock (device time plus nine hours).
constexpr long long kFriday10 = 1798765200;
// A _FILETIME counts steps of 100 nanoseconds, so one second is ten million of them.
constexpr long long kTicks = 10000000LL;
constexpr int kTicket = 300016;
constexpr long long kPeriod = 3600;  // the fixture's refill period in seconds

// Each test starts from a freshly initialised player state with the arena open and a clock that
// tests move by hand, which is why remaining times can be compared to the exact second.
class ArenaManagerTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so init() already works with the clock set to
    // Friday 10:00.
    ArenaManagerTest() : clock(kFriday10) {
        state()->init();
        arena()->open = 1;
    }
    static UserDataManager* state() { return UserDataManager::Instance(); }
    static ArenaManager* arena() { return state()->getArenaManager(); }
    static int tickets() { return static_cast<int>(state()->getItemInfo()->get(ItemInfo::ETYPE(kTicket)).get()); }
    static void setTickets(int n) { state()->getItemInfo()->set(ItemInfo::ETYPE(kTicket), n); }
    // Whole seconds from now until t; the division drops any part of a second.
    static long long until(_FILETIME t) { return app::LocalFileTimeSubtract(t, app::FTGetNow()) / kTicks; }
    // A negative argument gives a moment in the past: fromNow(-10) is a deadline missed by ten
    // seconds.
    static _FILETIME fromNow(long long seconds) {
        return app::ULL2FT(static_cast<unsigned long long>(app::FT2ULL(app::FTGetNow()) + seconds * kTicks));
    }
    void advance(long long seconds) { clock.clock().advanceSeconds(seconds); }
    // Adds a log row with just an account id and a result, for tests that only need the log to
    // hold something.
    static void addLog(unsigned long long id, bool won) {
        auto p = std::make_shared<ArenaPlayerInfo>();
        p->accountId = id;
        arena()->addBattleLog(p, won ? 1 : 0);
    }

    testsupport::PlayerStateScope scope;
    testsupport::ScopedClock clock;
};

TEST_F(ArenaManagerTest, TheRefillCatchesUpWholePeriodsUpToTheMaximum) {
    struct Case {
        int held, max;
        // How long ago the deadline passed, in refill periods. The deadline itself brings one
        // ticket and each whole period after it one more.
        double periodsOverdue;
        int expectTickets;
        long long expectNext;
    };
    const std::vector<Case> cases = {
        {1, 5, 3.5, 5, kPeriod},       // 1 + 1 + 3 reaches the maximum: a full period
        {1, 10, 3.5, 5, kPeriod / 2},  // 1 + 1 + 3: the half period left over counts
        {4, 5, 2.0, 5, kPeriod},       // never above the maximum
        {2, 5, 0.25, 3, kPeriod * 3 / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        arena()->maxTickets = c.max;
        setTickets(c.held);
        arena()->nextTicketTime = fromNow(-static_cast<long long>(c.periodsOverdue * kPeriod));
        // Without a row put in first, the check for an empty log below would pass even if nothing
        // had cleared it.
        addLog(7, true);
        // This call does the refill as well as reading the time, so it has to come before the
        // checks on tickets and log.
        EXPECT_EQ(arena()->getTicketGenRemainTime(), c.expectNext);
        EXPECT_EQ(tickets(), c.expectTickets);
        EXPECT_TRUE(arena()->battleLogs.empty()) << "a reached deadline empties the log";
    }
    // Full tickets: the deadline still empties the log and starts a new period.
    setTickets(5);
    arena()->maxTickets = 5;
    arena()->nextTicketTime = fromNow(-10);
    addLog(7, true);
    // Nothing was missing when the call came, so it reports 0 although the deadline moves a full
    // period on. In the first case above the call itself filled the last ticket, and it returned a
    // full period.
    EXPECT_EQ(arena()->getTicketGenRemainTime(), 0);
    EXPECT_EQ(tickets(), 5);
    EXPECT_TRUE(arena()->battleLogs.empty());
    EXPECT_EQ(until(arena()->nextTicketTime), kPeriod);
}

// The clock matters only while tickets are missing. Going from 5 to 4 sets a new deadline; going
// from 4 to 3 must leave the running one alone, or every fight would push the next ticket further
// away.
TEST_F(ArenaManagerTest, SpendingAtTheMaximumStartsTheRefillClock) {
    arena()->maxTickets = 5;
    setTickets(5);
    // A stale deadline from the time when tickets were full. If spending kept it, the next refill
    // check would hand the ticket straight back.
    arena()->nextTicketTime = fromNow(-100);
    ASSERT_TRUE(arena()->doUseTicket());
    EXPECT_EQ(tickets(), 4);
    EXPECT_EQ(until(arena()->nextTicketTime), kPeriod);
    const _FILETIME before = fromNow(1234);
    arena()->nextTicketTime = before;
    ASSERT_TRUE(arena()->doUseTicket());
    // Compared in raw ticks, so even a shift of less than a second would show.
    EXPECT_EQ(app::FT2ULL(arena()->nextTicketTime), app::FT2ULL(before));
    setTickets(0);
    // With no ticket held the call reports failure and the count does not drop to -1.
    EXPECT_FALSE(arena()->doUseTicket());
    EXPECT_EQ(tickets(), 0);
}

TEST_F(ArenaManagerTest, ARefillPeriodBelowOneSecondCountsAsOne) {
    arena()->refillPeriodMs = 0;
    arena()->maxTickets = 5;
    setTickets(1);
    arena()->nextTicketTime = fromNow(-2);
    // With the period raised to one second, a deadline two seconds ago gives 1 + 1 + 2 = 4 tickets
    // and a full second to the next. A period of 0 would leave nothing to count whole periods by.
    EXPECT_EQ(arena()->getTicketGenRemainTime(), 1);
    EXPECT_EQ(tickets(), 4);
}

TEST_F(ArenaManagerTest, PointsComeFromTheBandOfTheRankDifference) {
    // Bands of the fixture: 0-5 (20/10, above 15/12), 6-20 (30/8, above 10/20), 21-100 (40/5, above 5/30).
    struct Case {
        // A smaller rank number is the better place, so 10 against 3 is a player below the
        // opponent.
        int mine, theirs;
        bool withOpponent;
        // The loss is kept as a negative number, while the bands list it as a positive one.
        int win, loss;
    };
    const std::vector<Case> cases = {
        {10, 3, true, 30, -8},                           // below the opponent: columns 2 and 3
        {3, 10, true, 10, -20},                          // above: columns 4 and 5
        {1, 500, true, 40, -5},                          // no band holds the difference: the last row's 2 and 3
        {500, 1, true, 40, -5}, {3, 10, false, 40, -5},  // no opponent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mine << " vs " << c.theirs);
        arena()->myInfo->rank = c.mine;
        // Cleared first, so the case without an opponent does not inherit the one from the case
        // before.
        arena()->opponent = nullptr;
        if (c.withOpponent) {
            arena()->opponent = std::make_shared<ArenaPlayerInfo>();
            arena()->opponent->rank = c.theirs;
        }
        arena()->setBattlePoint();
        EXPECT_EQ(arena()->winPoints, c.win);
        EXPECT_EQ(arena()->lossPoints, c.loss);
    }
}

TEST_F(ArenaManagerTest, TheSeasonEndsAtTheNextFridayMidnight) {
    // From Friday 10:00 it is 14 hours to midnight and six more days to the next Friday, 568800
    // seconds in all. The daily ranking ends at the first of those midnights.
    EXPECT_EQ(arena()->getSeasonEndRemainTime(), (6 * 24 + 14) * 3600LL);
    EXPECT_EQ(arena()->getDailyRankingRemainTime(), 14 * 3600LL);
    advance((6 * 24 + 14) * 3600LL);
    // Reading the time is not free of effects: the call that finds the season over returns 0 and
    // moves the end on a week, so the same question asked again gives 604800.
    EXPECT_EQ(arena()->getSeasonEndRemainTime(), 0);
    EXPECT_EQ(arena()->getSeasonEndRemainTime(), 7 * 24 * 3600LL) << "rolled on to the Friday after";
}

TEST_F(ArenaManagerTest, OnlyALeagueChangeAfterTheFirstRaisesTheEvent) {
    arena()->initLeagueInfo(2);
    ASSERT_TRUE(arena()->currentLeague);
    // The first league set after init() has nothing to be compared with, so no change is
    // announced.
    EXPECT_FALSE(arena()->leagueChangePending);
    EXPECT_EQ(arena()->currentLeagueRow, 2);
    EXPECT_EQ(arena()->currentLeague->name, "Gold");
    // Row 2: every daily column filled, in rank-range order, the last group of five rewards.
    ASSERT_EQ(arena()->currentLeague->dailyRankRewards.size(), 8u);
    EXPECT_EQ(arena()->currentLeague->dailyRankRewards[3]->firstRank, 4);
    EXPECT_EQ(arena()->currentLeague->dailyRankRewards[3]->lastRank, 5);
    EXPECT_EQ(arena()->currentLeague->dailyRankRewards[7]->lastRank, 9999);
    EXPECT_EQ(arena()->currentLeague->dailyRankRewards[7]->rewardCount, 6);
    EXPECT_EQ(arena()->currentLeague->seasonRewardCount, 3);

    arena()->initLeagueInfo(1);
    EXPECT_TRUE(arena()->leagueChangePending);
    // The kind gives the direction: 2 for a move from row 2 to row 1, and 1 for the way back.
    EXPECT_EQ(arena()->leagueChangeKind, 2);
    // The reward list is built anew for each league. Rewards added to the old list would make 13
    // here instead of 5.
    EXPECT_EQ(arena()->currentLeague->dailyRankRewards.size(), 5u);
    arena()->leagueChangePending = false;
    arena()->initLeagueInfo(2);
    EXPECT_EQ(arena()->leagueChangeKind, 1);
    // A league this table lacks keeps the current one.
    arena()->initLeagueInfo(77);
    EXPECT_EQ(arena()->currentLeagueRow, 2);
    ASSERT_TRUE(arena()->currentLeague);
}

TEST_F(ArenaManagerTest, LeagueGroupsFillTheirRowsAndExtraGroupsAreIgnored) {
    // Below the 900 in each deck row, so the limit has to take effect.
    state()->rankPowerLimit = RXInteger(500);
    Json::Value groups(Json::arrayValue);
    // Five groups for a table of three leagues: groups 3 and 4 have no row to go to and must be
    // passed over.
    for (int g = 0; g < 5; ++g) {
        Json::Value rows(Json::arrayValue);
        Json::Value row(Json::objectValue);
        // Sent as text because 24 digits do not fit a 64-bit number; the check below wants every
        // digit back.
        row["score"] = "123456789012345678901234";
        row["rank"] = g;
        row["nickname"] = "P" + std::to_string(g);
        row["account_id"] = Json::UInt64(9000000000000000000ULL + g);
        row["herowar_deck"].append(R"({"SIMPLE":[4,1,"900"]})");
        rows.append(row);
        groups.append(rows);
    }
    arena()->setTopRankersPerLeague(groups);
    ASSERT_EQ(arena()->leagues.size(), 3u);
    // The list runs from the last table row; group 0 belongs to row 0, at the list's end.
    const auto& row0 = arena()->leagues[2]->topRankers;
    ASSERT_EQ(row0.size(), 1u);
    EXPECT_EQ(row0[0]->nickname, "P0");
    // The reply counts ranks from 0 and the list from 1.
    EXPECT_EQ(row0[0]->rank, 1u);
    EXPECT_EQ(row0[0]->accountId, 9000000000000000000ULL);
    EXPECT_EQ(row0[0]->score.get().str(), "123456789012345678901234");
    EXPECT_EQ(row0[0]->power, RXInteger(500)) << "lowered to the limit";
    // The reversed order again: group 2 belongs to row 2, which stands first.
    EXPECT_EQ(arena()->leagues[0]->topRankers[0]->nickname, "P2");
}

TEST_F(ArenaManagerTest, ABoardTakesTheScoreAsAnUnsigned64BitValue) {
    struct Case {
        const char* score;
        unsigned long long board;
    };
    const Case cases[] = {
        {"-5", 0},
        {"0", 0},
        {"900", 900},
        {"18446744073709551615", 18446744073709551615ULL},  // the largest that fits
        {"18446744073709551616", ~0ULL},                    // one past it
        {"123456789012345678901234", ~0ULL},
    };
    arena()->myInfo = std::make_shared<ArenaPlayerInfo>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(ArenaManager::toBoardScore(RXInteger(std::string(c.score))), c.board);
        arena()->myInfo->score.set(RXInteger(std::string(c.score)));
        EXPECT_EQ(arena()->boardScore(), c.board) << "the own record goes the same way";
    }
    arena()->myInfo.reset();
    // A missing own record reads as 0, so callers need no check of their own.
    EXPECT_EQ(arena()->boardScore(), 0u) << "no record yet";
}

// The own score comes from the board's reads and the results; a fresh start of the app reads
// it from the saved arena before the board is read again. A score still owed wins over the
// saved one; a document without either (or with a damaged one) leaves the score alone.
TEST_F(ArenaManagerTest, TheOwnScoreComesBackWithTheSavedArena) {
    struct Case {
        const char* what;
        // Kept as JSON text so that a case can also hold a value of the wrong type, such as a
        // quoted 30.
        const char* own;    // "OWN" in the loaded document, as JSON; nullptr: absent
        const char* owed;   // "SCORE"
        // The cases that must leave the score alone start from 25, so a load that overwrote it
        // with 0 or 30 would be noticed.
        long long held;     // the score before the load
        long long expect;
    };
    const Case cases[] = {
        {"a fresh start", "30", nullptr, 0, 30},
        {"an owed score is newer", "30", "40", 0, 40},
        {"owed alone", nullptr, "40", 0, 40},
        {"neither", nullptr, nullptr, 25, 25},
        {"not a number", "\"30\"", nullptr, 25, 25},
        {"below zero", "-3", nullptr, 25, 25},
    };
    arena()->myInfo->score = 30;
    const Json::Value saved = arena()->saveDocument();
    EXPECT_EQ(saved["OWN"], Json::Value(Json::UInt64(30)));
    arena()->myInfo->score = 0;
    // Zero is left out of the document, so loading it later cannot replace a score already known.
    EXPECT_FALSE(arena()->saveDocument().isMember("OWN")) << "no score, nothing saved";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json::Value doc = saved;
        // Each case starts from the same valid document and puts in only the keys it names; a
        // nullptr leaves the key absent.
        doc.removeMember("OWN");
        Json::CharReaderBuilder builder;
        std::string error;
        for (const auto& [key, text] : {std::pair{"OWN", c.own}, std::pair{"SCORE", c.owed}}) {
            if (!text) continue;
            std::istringstream in(text);
            ASSERT_TRUE(Json::parseFromStream(builder, in, &doc[key], &error)) << text;
        }
        arena()->myInfo->score = c.held;
        // A damaged own score does not refuse the whole document: the load succeeds and only that
        // value is skipped.
        ASSERT_TRUE(arena()->load(doc));
        EXPECT_EQ(arena()->myInfo->score.getInt64(), c.expect);
    }
}

TEST_F(ArenaManagerTest, TheSaveDocumentRoundTrips) {
    arena()->nextTicketTime = fromNow(77);
    arena()->shopGoods[1]->bought = true;
    auto p = std::make_shared<ArenaPlayerInfo>();
    // The largest unsigned 64-bit value, which would come back changed if the id passed through a
    // signed or floating-point number. The power below is too large for 64 bits altogether.
    p->accountId = 18446744073709551615ULL;
    p->level = 12;
    p->job = 2;
    p->nickname = "Far";
    p->power = RXInteger("98765432109876543210");
    p->rank = 4;
    arena()->addBattleLog(p, 1);
    addLog(5, false);
    Json::Value doc = arena()->saveDocument();
    // A won value other than 1 reads as lost.
    doc["LOG"][1][5] = 2;

    // Wipes the arena, so whatever is found after the load came from the document.
    arena()->init();
    ASSERT_TRUE(arena()->load(doc));
    EXPECT_EQ(until(arena()->nextTicketTime), 77);
    EXPECT_TRUE(arena()->shopGoods[1]->bought);
    EXPECT_FALSE(arena()->shopGoods[0]->bought);
    ASSERT_EQ(arena()->battleLogs.size(), 2u);
    const ArenaBattleLog& row = *arena()->battleLogs[0];
    EXPECT_EQ(row.accountId, 18446744073709551615ULL);
    EXPECT_EQ(row.level, 12);
    EXPECT_EQ(row.job, 2);
    EXPECT_EQ(row.nickname, "Far");
    EXPECT_EQ(row.power.str(), "98765432109876543210");
    EXPECT_EQ(row.rank, 4);
    EXPECT_TRUE(row.won);
    EXPECT_FALSE(arena()->battleLogs[1]->won);
    // Saving the loaded row again has to give the same JSON, which also covers the fields not
    // compared one by one.
    EXPECT_EQ(arena()->saveDocument()["LOG"][0], doc["LOG"][0]);

    Json::Value damaged(Json::objectValue);
    damaged["LOG"] = "x";
    // TIMER is required, and its absence is noticed before anything is changed, so the two rows
    // from the load above survive.
    EXPECT_FALSE(arena()->load(damaged)) << "no TIMER";
    EXPECT_EQ(arena()->battleLogs.size(), 2u) << "a refused document changes nothing";
    damaged["TIMER"] = Json::Value(Json::arrayValue);
    damaged["SHOP"] = "no";
    // With a TIMER present, even an empty one, the document is accepted. A LOG that is not a list
    // then counts as an empty log, which replaces the two rows.
    EXPECT_TRUE(arena()->load(damaged));
    EXPECT_TRUE(arena()->battleLogs.empty());
}

using eventstest::Heard;
using eventstest::ListeningEvent;

// One call to setBattle() has to reach the events, the repeat quest, the guild mission, the daily
// quests and the battle manager. The test sets up a listener or counter for each of them first and
// then checks them all after the single call.
TEST_F(ArenaManagerTest, TheBattleStartReportsAndLoadsTheArena) {
    std::vector<Heard> heard;
    auto& list = state()->getEventManager()->getEvents();
    list.clear();
    // One listener for each event kind, all writing to the same vector, so an extra report to some
    // other kind would show up as well.
    for (int k = 0; k < EventManager::kKinds; ++k) list.push_back(std::make_shared<ListeningEvent>(k, &heard));
    state()->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 20);
    QuestManager* quests = state()->getQuestManager();
    quests->init();
    // Only the current repeat quest can advance, so the index is moved to the one of kind 8; the
    // assertion after the loop catches a table without it.
    for (int i = 0; i < static_cast<int>(quests->repeatQuests.size()); ++i)
        if (quests->repeatQuests[i]->get(QuestInfo::KIND) == 8) quests->repeatIndex = i;
    ASSERT_EQ(quests->getCurrRepeatQuest()->get(QuestInfo::KIND), 8);
    GuildInfo* guild = state()->getGuildInfo();
    guild->guildId = 3;
    auto mission = std::make_shared<GuildDailyMission>();
    mission->missionKind = 12;
    // A goal above 1 keeps the mission unfinished, so its progress can be read as a plain count of
    // one fight.
    mission->goal = 5;
    // The pool is replaced, leaving this mission as the only one that the fight can move.
    guild->missionPool = {mission};

    arena()->opponent = std::make_shared<ArenaPlayerInfo>();
    arena()->setBattle();
    const std::vector<Heard> expected = {{0, 2, 1}, {6, 2, 1}, {1, 8, 1}, {8, 2, 1}};
    // Comparing whole vectors fixes the order of the four reports as well as their content.
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(quests->getCurrRepeatQuest()->get(QuestInfo::PROGRESS), 1);
    EXPECT_EQ(mission->progress, 1);
    // The daily arena quest (kind 7) counts the fight; the others do not move.
    for (const auto& daily : quests->dailyQuests)
        EXPECT_EQ(daily->get(QuestInfo::PROGRESS), daily->get(QuestInfo::KIND) == 7 ? 1 : 0)
            << "daily quest of kind " << daily->get(QuestInfo::KIND).str();
    // No frame is run after setBattle(), so the battle is still loading; the mode, the map and the
    // time limit are already in place by then.
    GameManager* battle = GameManager::Instance();
    EXPECT_EQ(battle->stageInfo.battleMode, 22);
    EXPECT_EQ(battle->stageInfo.mapTheme, 11);
    EXPECT_EQ(battle->state, GameManager::kStateLoading);
    EXPECT_EQ(battle->altLoadingScreen, 1);
    EXPECT_FLOAT_EQ(arena()->battleTimeLeft, 120.0f);
}

// [SECTION] the shop

TEST_F(ArenaManagerTest, DailyGoodsReturnAtMidnightAndWeeklyOnesAtTheSeasonEnd) {
    arena()->checkUpgrade();  // the first check resets both kinds and sets the clocks
    ASSERT_EQ(arena()->shopGoods.size(), 17u);
    ArenaShopGoods* daily = arena()->shopGoods[0].get();
    ArenaShopGoods* weekly = arena()->shopGoods[12].get();
    ASSERT_EQ(weekly->resetKind, ArenaShopGoods::kWeekly);
    advance(13 * 3600 + 59 * 60);  // Friday 23:59
    // Both are marked as bought, so each later check shows which of the two kinds was given back.
    daily->bought = weekly->bought = true;
    // Two minutes on from 23:59 crosses midnight but not the season's end: only the daily goods
    // may return.
    advance(120);  // Saturday 00:01
    arena()->checkUpgrade();
    EXPECT_FALSE(daily->bought);
    EXPECT_TRUE(weekly->bought);
    advance(6 * 24 * 3600);  // the next Friday 00:01
    // This read finds the season over and moves its end on, as the season test shows. It stands
    // before checkUpgrade(), which then gives the weekly goods back.
    arena()->getSeasonEndRemainTime();
    arena()->checkUpgrade();
    EXPECT_FALSE(weekly->bought);
}

TEST_F(ArenaManagerTest, APurchasePaysLogsGrantsAndSaves) {
    ArenaShopGoods* goods = arena()->shopGoods[3].get();  // 40 of 300001 for 20 of 300011
    ItemInfo* items = state()->getItemInfo();
    // Exactly the price, so a check that asked for more than 20 coins would refuse the purchase.
    items->set(ItemInfo::ARENA_COIN, 20);
    items->set(ItemInfo::GOLD, 0);
    ASSERT_TRUE(goods->isCanBuyGoods());
    goods->doBuyGoods();
    EXPECT_EQ(items->get(ItemInfo::ARENA_COIN), 0) << "exactly the price leaves 0";
    EXPECT_EQ(items->get(ItemInfo::GOLD), 40);
    EXPECT_TRUE(goods->bought);
    Json::Value shopLog;
    // The log holds entries of other types too; the last one of type 10 is kept for the
    // comparison.
    for (const Json::Value& e : LogManager::Instance()->getLogs())
        if (e["type"].asInt() == 10) shopLog = e["log"];
    // The entry names each item by its id, with the price paid and the amount received both
    // positive. JSON objects compare by key, so the order in which the fields are set does not
    // matter.
    Json::Value payload(Json::objectValue);
    payload["type"] = 0;
    payload["300011"] = 20;
    payload["300001"] = 40;
    EXPECT_EQ(shopLog, payload);
    // The bought mark is part of the arena's save document, so a purchase has to queue that
    // section for saving or the mark would be lost with the next load.
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count("arena"), 1u);
    // Bought once per period, whatever is held.
    items->set(ItemInfo::ARENA_COIN, 100);
    // Called without asking isCanBuyGoods() first: doBuyGoods() has to refuse by itself, and the
    // 100 coins stay untouched.
    goods->doBuyGoods();
    EXPECT_EQ(items->get(ItemInfo::ARENA_COIN), 100);
}

}  // namespace
