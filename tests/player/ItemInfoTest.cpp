/*
 * Tests the item counters: how they are changed by set, add, addAmount, load and reset, and who is
 * told about it. A change can reach the queue of values for the server, the log, the events, the
 * daily quest, the hooks and the ledger, and the tests pin down which path tells which of them,
 * and with what amount. The fixture sets up the counters and empties the queue before each test.
 * Some counters form pairs, a main and a bonus one, that are read as a sum and spent together.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "events/EventManager.h"
#include "events/QuestManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "player/RecordingEvent.h"

namespace {

using testsupport::makeEvent;

class ItemInfoTest : public ::testing::Test {
protected:
    // Declared first because members are built in this order: the scope has to stand before state
    // and items take their pointers from the singletons.
    testsupport::PlayerStateScope scope;
    UserDataManager* state = UserDataManager::Instance();
    ItemInfo* items = state->getItemInfo();

    void SetUp() override {
        items->init();
        // Drops whatever init may have queued, so that a test sees its own changes alone.
        NetDataManager::Instance()->reset();
    }
    // Counters set without going through add (no quests, no events).
    void hold(std::initializer_list<std::pair<int, int>> amounts) {
        for (auto [id, v] : amounts) items->set(static_cast<ItemInfo::ETYPE>(id), v);
        // set queues a value as well, so the queue is emptied again; otherwise the start amounts
        // would look like changes made by the test.
        NetDataManager::Instance()->reset();
    }
    long long held(int id) { return items->get(static_cast<ItemInfo::ETYPE>(id)).get(); }
    // Keyed by the counter's id as text, and holding the new value of the counter rather than the
    // change.
    std::map<std::string, long long> queued() { return NetDataManager::Instance()->pendingAssets(); }
};

// A spend takes from the bonus counter first and the rest from the main one, whichever of the two
// ids is named. With 100 and 30 held, spending 50 uses up the 30 and takes 20 from the main
// counter, leaving 80 and 0. A grant goes to the counter it names.
TEST_F(ItemInfoTest, PairedSpendingTakesTheBonusCounterFirstAndLogs) {
    struct Case {
        const char* what;
        int mainId, bonusId;
        int main, bonus;
        // The id passed to the call, which may be either one of the pair.
        int id;
        int amount;
        int mainAfter, bonusAfter;
        int logType;
    };
    const std::vector<Case> cases = {
        {"bonus smaller than the cost", 300002, 300074, 100, 30, 300002, -50, 80, 0, 22},
        {"bonus covers the cost", 300002, 300074, 100, 100, 300002, -50, 100, 50, 22},
        {"bonus exactly the cost", 300002, 300074, 100, 50, 300002, -50, 100, 0, 22},
        {"no bonus: from the main counter", 300002, 300074, 100, 0, 300074, -10, 90, 0, 22},
        {"a grant to the bonus counter", 300002, 300074, 100, 0, 300074, 20, 100, 20, 22},
        {"a grant to the main counter", 300002, 300074, 5, 7, 300002, 20, 25, 7, 22},
        {"spending more than held", 300002, 300074, 10, 5, 300002, -500, 0, 0, 22},
        {"time tickets", 300008, 300075, 10, 4, 300008, -6, 8, 0, 23},
        {"time tickets from the bonus", 300008, 300075, 10, 9, 300075, -6, 10, 3, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hold({{c.mainId, c.main}, {c.bonusId, c.bonus}});
        // The rows share one log, so it is cleared for the check on a single entry to hold.
        LogManager::Instance()->clear();
        items->addAmount(c.id, c.amount, "BS");
        EXPECT_EQ(held(c.mainId), c.mainAfter);
        EXPECT_EQ(held(c.bonusId), c.bonusAfter);
        const Json::Value& logs = LogManager::Instance()->getLogs();
        // A spend that touches both counters still makes one entry.
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0]["type"].asInt(), c.logType);
        const Json::Value& entry = logs[0]["log"];
        ASSERT_EQ(entry.size(), 4u);
        EXPECT_EQ(entry[0].asString(), "BS");
        // The log keeps the amount asked for, so spending 500 with 15 held is logged as -500 while
        // both counters end at 0.
        EXPECT_EQ(entry[1].asInt(), c.amount);
        // What is left is logged bonus first, then main.
        EXPECT_EQ(entry[2].asLargestInt(), c.bonusAfter);
        EXPECT_EQ(entry[3].asLargestInt(), c.mainAfter);
    }
}

TEST_F(ItemInfoTest, OtherCountersChangeWithoutALogEntry) {
    hold({{300001, 10}, {300003, 4}});
    items->addAmount(300001, 5, "UNS");
    items->addAmount(300003, -3, "X");  // Pemberlo is not split here
    EXPECT_EQ(held(300001), 15);
    EXPECT_EQ(held(300003), 1);
    EXPECT_EQ(LogManager::Instance()->getLogs().size(), 0u);
    // addLog records without changing a counter: the entry shows the 1 that is still held, not an
    // amount lowered by 3 once more.
    items->addLog(ItemInfo::PEMBERLO, RXCryptoInteger(-3), "X");
    const Json::Value& logs = LogManager::Instance()->getLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["type"].asInt(), 21);
    EXPECT_EQ(logs[0]["log"][2].asLargestInt(), 1);  // 300003 first, then 300004
    // Gold makes no log entry even when addLog is called directly, so the size stays at one.
    items->addLog(RXCryptoInteger(300001), RXCryptoInteger(5), "Y");
    EXPECT_EQ(LogManager::Instance()->getLogs().size(), 1u);
}

// Events of kinds 7 and 12 hear a change and kind 8 does not. They get the -500 that was asked
// for, although 200 were held, while the queue gets the resulting value 0.
TEST_F(ItemInfoTest, AddFloorsAtZeroAndEventsHearTheRequestedAmount) {
    auto spending = makeEvent(7);
    auto other = makeEvent(12);
    auto unrelated = makeEvent(8);
    state->getEventManager()->getEvents() = {spending, other, unrelated};
    // Level 5 is the lowest at which events hear anything; the last part of the test goes one
    // below it.
    state->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 5);
    hold({{300001, 200}});

    EXPECT_EQ(items->add(ItemInfo::GOLD, -500LL), 0);
    EXPECT_EQ(held(300001), 0);
    EXPECT_EQ(queued().at("300001"), 0);
    const std::vector<std::pair<int, long long>> expected = {{300001, -500}};
    EXPECT_EQ(spending->heard, expected);
    EXPECT_EQ(other->heard, expected);
    EXPECT_TRUE(unrelated->heard.empty());

    // Below account level 5 nothing is heard.
    state->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 4);
    items->add(ItemInfo::GOLD, 10LL);
    EXPECT_EQ(spending->heard.size(), 1u);
    EXPECT_EQ(held(300001), 10);
}

TEST_F(ItemInfoTest, EventsHearAmountsBeyondThirtyTwoBitsWhole) {
    auto spending = makeEvent(7);
    state->getEventManager()->getEvents() = {spending};
    state->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 9);
    // The amount is picked so that a cut to 32 bits would leave just 3, both in the counter and in
    // what the event hears.
    items->add(ItemInfo::GOLD, (1LL << 32) + 3);
    EXPECT_EQ(held(300001), (1LL << 32) + 3);
    ASSERT_EQ(spending->heard.size(), 1u);
    EXPECT_EQ(spending->heard[0].second, (1LL << 32) + 3);
}

TEST_F(ItemInfoTest, SpendingJewelsCountsTowardTheDailyQuest) {
    QuestManager* quests = state->getQuestManager();
    quests->dailyQuests.push_back(std::make_unique<QuestInfo>());
    QuestInfo& q = *quests->dailyQuests.back();
    q.set(QuestInfo::KIND, 4);
    // Far above the 80 jewels spent here, so reaching the goal plays no part.
    q.set(QuestInfo::GOAL, 1000);
    hold({{300002, 100}, {300074, 0}});
    items->addAmount(300002, -50, "BS");
    EXPECT_EQ(q.get(QuestInfo::PROGRESS), 50);
    // hold uses set, which does not move the quest, so the progress is still 50 before the next
    // spend.
    hold({{300074, 100}});
    items->addAmount(300002, -30, "BS");  // all from the bonus counter
    EXPECT_EQ(q.get(QuestInfo::PROGRESS), 80);
    items->add(ItemInfo::JEWEL, 40LL);  // grants count nothing
    items->add(ItemInfo::GOLD, -5LL);
    EXPECT_EQ(q.get(QuestInfo::PROGRESS), 80);
}

// A record of its own, with no player state behind it: it tells only the hooks registered on
// it, spent jewels before the counter changes and every add after it, each list in order.
TEST_F(ItemInfoTest, HooksHearSpentJewelsBeforeTheChangeAndEveryAddAfterIt) {
    ItemInfo bare;
    bare.init();
    bare.set(ItemInfo::JEWEL, 100);
    std::vector<std::string> heard;
    // Reads the counter at the moment a hook runs, so the text each hook leaves shows whether it
    // ran before or after the change.
    const auto jewels = [&bare] { return bare.get(ItemInfo::JEWEL).str(); };
    // This hook gets the spent amount as a positive number: 150 for a change of -150.
    bare.addJewelsSpentListener(
        [&](long long spent) { heard.push_back("spent " + std::to_string(spent) + ", held " + jewels()); });
    for (const char* name : {"first", "second"}) {
        // name is captured by value because the loop variable is gone by the time the hook runs;
        // heard and jewels outlive the calls and can be captured by reference.
        bare.addChangeListener([&heard, &jewels, name](ItemInfo::ETYPE id, long long amount) {
            heard.push_back(std::string(name) + " " + std::to_string(id) + " " + std::to_string(amount) + ", held " +
                            jewels());
        });
    }

    bare.add(ItemInfo::JEWEL, -150LL);  // floored at 0; the hooks hear what was asked
    bare.add(ItemInfo::JEWEL, 20LL);    // a grant spends nothing
    bare.add(ItemInfo::NONE, 5LL);      // no counter: nothing changes, nothing is told
    const std::vector<std::string> expected = {
        "spent 150, held 100",      "first 300002 -150, held 0", "second 300002 -150, held 0",
        "first 300002 20, held 20", "second 300002 20, held 20",
    };
    EXPECT_EQ(heard, expected);
}

// These four counters take set and add like the others, 9 + 1 = 10, but their values stay out of
// the queue. Gold is the contrast at the end.
TEST_F(ItemInfoTest, TheServerKeptCountersAreNeverQueued) {
    for (int id : {300003, 300004, 300074, 300075}) {
        items->set(static_cast<ItemInfo::ETYPE>(id), 9);
        items->add(static_cast<ItemInfo::ETYPE>(id), 1LL);
        EXPECT_EQ(held(id), 10) << id;
    }
    EXPECT_TRUE(queued().empty());
    items->set(ItemInfo::GOLD, 9);
    items->set(ItemInfo::GOLD, 12);  // the latest value replaces the unsent one
    EXPECT_EQ(queued(), (std::map<std::string, long long>{{"300001", 12}}));
}

TEST_F(ItemInfoTest, GrantTagsAreCountedPerTagInTheOrderFirstGranted) {
    // Enough tags for the index to grow several times, one of them granted three times.
    constexpr int kTags = 5000;
    const RXCryptoInteger gold(300001), ten(10);
    for (int i = 0; i < kTags; ++i) items->addLog(gold, ten, "M" + std::to_string(i));
    items->addLog(gold, ten, "M7");
    items->addLog(RXCryptoInteger(999), RXCryptoInteger(1), "M7");  // any id counts
    items->addLog(gold, RXCryptoInteger(0), "M8");                  // nothing granted
    items->addLog(gold, RXCryptoInteger(5), "");                    // no tag
    const GrantTagCounts& tags = items->grantTags();
    ASSERT_EQ(tags.size(), static_cast<std::size_t>(kTags));
    // One grant from the loop, one more of gold and one with id 999 make three.
    EXPECT_EQ(tags.at("M7"), 3);
    // The later grant of 0 does not count, so M8 stays at the one from the loop.
    EXPECT_EQ(tags.at("M8"), 1);
    EXPECT_EQ(tags.count("M4999"), 1);
    EXPECT_EQ(tags.count("M5000"), 0);
    // A lookup of an unknown tag throws instead of adding an entry for it.
    EXPECT_THROW(tags.at("M5000"), std::out_of_range);
    EXPECT_EQ(tags.begin()->first, "M0");
    // Sorted by text, M999 would come last; ending on M4999 shows that the order is that of the
    // first grant.
    EXPECT_EQ((tags.end() - 1)->first, "M4999");
}

// The ledger hears every change the game makes, by the change made (a spend floored at 0 is
// what was taken) and the reason in force; a load of the server's values is not the game's
// change, and the login's start values are heard as such, by their value.
TEST_F(ItemInfoTest, TheLedgerHearsEveryChangeOfTheGameWithItsReasonButNoLoad) {
    // Done before the listener is set, so these start amounts are not heard.
    hold({{300001, 100}, {300002, 10}, {300074, 4}});
    std::vector<std::string> heard;
    ItemInfo::setLedgerListener([&](int id, long long change, const std::string& tag) {
        heard.push_back(std::to_string(id) + " " + std::to_string(change) + " " + tag);
    });
    items->add(ItemInfo::GOLD, 50LL);
    {
        // A reason holds for the block it stands in. The 500 asked for meets 150 held, so the
        // ledger hears -150 and not -500.
        const ItemInfo::Reason outer("DR0");
        items->add(ItemInfo::GOLD, -500LL);
        {
            const ItemInfo::Reason inner("KILL");
            // For set the ledger hears the difference: 210 over the 200 held gives 10, under the
            // inner reason.
            items->set(ItemInfo::MAGIC_BOX, 210);
        }
        // The tag given to the call wins over the outer reason. The 6 are split over the pair, so
        // two changes are heard: -4 from the bonus counter, then -2 from the main one.
        items->addAmount(ItemInfo::JEWEL, -6LL, "SHOP");
        // No change is made, so nothing is heard.
        items->add(ItemInfo::GOLD, 0LL);
    }
    Json::Value server(Json::arrayValue);
    Json::Value e(Json::objectValue);
    e["index"] = 300001;
    e["value"] = 999;
    server.append(e);
    items->load(server, 0);
    {
        const ItemInfo::StartValues starting;
        // Inside this scope the ledger hears the value itself, 3, under the tag "=".
        items->set(ItemInfo::GUILD_BOSS_TICKET, 3);
    }
    ItemInfo::ledger(300002, 100, "M7");
    // The listener is static and refers to the local heard, so it must be removed before the test
    // returns.
    ItemInfo::setLedgerListener(nullptr);
    items->add(ItemInfo::GOLD, 1LL);
    EXPECT_EQ(heard, (std::vector<std::string>{"300001 50 ", "300001 -150 DR0", "300007 10 KILL", "300074 -4 SHOP",
                                               "300002 -2 SHOP", "300047 3 =", "300002 100 M7"}));
}

TEST_F(ItemInfoTest, IdsWithoutACounterReadZeroAndQueueNothing) {
    for (int id : {300000, 300078, 0, -1}) {
        const auto e = static_cast<ItemInfo::ETYPE>(id);
        // Setting, adding and reading an id without a counter is allowed and has no effect; add
        // returns 0 and not the 5 it was given.
        items->set(e, 5);
        EXPECT_EQ(items->add(e, 5LL), 0) << id;
        EXPECT_EQ(items->get(e), 0) << id;
        EXPECT_EQ(items->getAmount(id), 0) << id;
        EXPECT_EQ(items->addAmount(id, 5, "X"), 0) << id;
    }
    EXPECT_TRUE(queued().empty());
}

TEST_F(ItemInfoTest, AmountsOfPairsAreSums) {
    // Naming either id of a pair gives the sum of both: 100 + 30 for the jewels, 7 + 5 for 300003
    // and 300004. Gold has no partner and reads its own 9.
    hold({{300002, 100}, {300074, 30}, {300003, 7}, {300004, 5}, {300008, 2}, {300075, 1}, {300001, 9}});
    const std::vector<std::pair<int, int>> cases = {{300002, 130}, {300074, 130}, {300003, 12}, {300004, 12},
                                                    {300008, 3},   {300075, 3},   {300001, 9}};
    for (auto [id, sum] : cases) EXPECT_EQ(items->getAmount(id), sum) << id;
    EXPECT_EQ(state->getPemberlo(), 12);
    EXPECT_EQ(state->getPemberlo().displayText, "12");
}

TEST_F(ItemInfoTest, ResetGivesTheNewAccountAmountsAndQueuesThem) {
    hold({{300001, 77}, {300020, 4}});
    items->reset();
    const std::map<int, int> start = {{300039, 30},  {300041, 5},   {300007, 200},
                                      {300006, 150}, {300005, 150}, {300047, 2}};
    // Walks the whole id range, so a counter that has no start amount must read 0, including the
    // 77 gold held before.
    for (int id = ItemInfo::FIRST; id <= ItemInfo::LAST; ++id) {
        auto it = start.find(id);
        EXPECT_EQ(held(id), it == start.end() ? 0 : it->second) << id;
    }
    // Only the counters with a start amount are queued; the ones that merely went back to 0 are
    // not.
    EXPECT_EQ(queued().size(), start.size());
    EXPECT_EQ(queued().at("300039"), 30);  // "castlebasic" row 0, column 0
}

TEST_F(ItemInfoTest, LoadSetsWhatItCanReadAndSkipsTheRest) {
    Json::Reader reader;
    Json::Value assets;
    // The first four entries are good, one of them beyond 32 bits. Each of the rest fails in its
    // own way: an index or value given as text, no value, a fraction, a number beyond the signed
    // 64-bit range, an id without a counter, and entries that are not objects.
    ASSERT_TRUE(reader.parse(R"([
        {"index": 300001, "value": 1234},
        {"index": 300003, "value": 40},
        {"index": 300004, "value": 2},
        {"index": 300019, "value": 9000000000},
        {"index": "300005", "value": 1},
        {"index": 300006, "value": "12"},
        {"index": 300007},
        {"index": 300008, "value": 1.5},
        {"index": 300009, "value": 18446744073709551615},
        {"index": 300099, "value": 3},
        [300010, 5],
        17
    ])",
                             assets));
    // Amounts other than 0, so that a skipped entry can be told from one that was read as 0.
    hold({{300005, 150}, {300006, 150}, {300007, 200}, {300008, 1}});
    // Skipped entries do not make the load fail; the result is false only for input that is not an
    // array, as the end of the test shows.
    EXPECT_TRUE(items->load(assets));
    EXPECT_EQ(held(300001), 1234);
    EXPECT_EQ(held(300019), 9000000000LL);
    for (auto [id, kept] : std::vector<std::pair<int, int>>{
             {300005, 150}, {300006, 150}, {300007, 200}, {300008, 1}, {300009, 0}, {300010, 0}}) {
        EXPECT_EQ(held(id), kept) << id;
    }
    // A loaded value is queued in the same way as one that was set, except for the counters that
    // never are.
    EXPECT_EQ(queued().at("300019"), 9000000000LL);
    EXPECT_EQ(queued().count("300003"), 0u);
    EXPECT_EQ(state->getPemberlo(), 42);

    for (const char* notArray : {R"({"index": 300001, "value": 5})", "null", "\"assets\"", "3"}) {
        Json::Value v;
        ASSERT_TRUE(reader.parse(notArray, v));
        EXPECT_FALSE(items->load(v)) << notArray;
    }
    EXPECT_EQ(held(300001), 1234);
}

}  // namespace
