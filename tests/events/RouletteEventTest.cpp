/*
 * Checks a prize-wheel event from slot choice and stopping angle to ticket spending, the payout at
 * the spin cap, daily missions and the save document. Tests set tickets, counters and weights by
 * hand, drive the wheel through doRoulette, checkUpgrade or load, then read the outcome from its
 * fields, the ticket balance, the game log and the pending save. The log belongs to a singleton
 * that outlives a single spin, so it has to be cleared before entries are counted. Missions have
 * an ordering rule too: the first checkUpgrade resets them, so progress meant to last is set after
 * it.
 */
#include <string>

#include "events/EventsFixture.h"
#include "events/QuestInfo.h"
#include "events/RouletteEventInfo.h"
#include "frame/LobbyManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PackageInfo.h"

namespace eventstest {
namespace {

// The fixture's wheel (event 1001): eight slots (the last, weight 1,000, the special prize),
// steps at 10, 30 and 50 spins, a cap of 100, three missions and one package.
class Roulette : public EventsFixture {
protected:
    Roulette() {
        level(12);
        // The cast gives null if the first event is of another type; the first test asserts on
        // that, while the others use the pointer directly.
        wheel = dynamic_cast<RouletteEventInfo*>(events()->getEvents()[0].get());
        LogManager::Instance()->clear();
    }
    static ItemInfo* items() { return state()->getItemInfo(); }
    static long long tickets() { return items()->get(static_cast<ItemInfo::ETYPE>(RouletteEventInfo::kTicket)).getInt64(); }
    static void setTickets(int n) { items()->set(static_cast<ItemInfo::ETYPE>(RouletteEventInfo::kTicket), n); }
    // The game-log entries of type 15 holding key.
    static std::vector<Json::Value> logs(const char* key) {
        // Entries are copied out, so a caller's result stays valid when the log is cleared
        // afterwards.
        std::vector<Json::Value> out;
        for (const Json::Value& e : LogManager::Instance()->getLogs())
            if (e["type"].asInt() == RouletteEventInfo::kLogType && e["log"].isMember(key)) out.push_back(e["log"]);
        return out;
    }
    // Replaces the slots with one per weight, each paying 10 gold. The rest of the wheel, such as
    // its steps, cap and missions, stays as the tables built it.
    void weights(std::initializer_list<int> values) {
        wheel->slots.clear();
        for (int v : values) {
            auto slot = std::make_unique<RouletteOneInfo>();
            slot->value = v;
            slot->rewards.push_back(REWARD_INFO());
            slot->rewards.back().itemId = ItemInfo::GOLD;
            slot->rewards.back().amount = 10;
            wheel->slots.push_back(std::move(slot));
        }
    }
    RouletteEventInfo* wheel = nullptr;
};

TEST_F(Roulette, ItsTablesBuildTheWheelTheStepsTheMissionsAndThePackage) {
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->slots.size(), 8u);
    EXPECT_EQ(wheel->slots[0]->value, 30000);
    ASSERT_EQ(wheel->slots.back()->rewards.size(), 2u) << "the special prize";
    EXPECT_EQ(wheel->slots.back()->rewards[0].itemId.getInt(), 300075);
    ASSERT_EQ(wheel->cumulative.size(), 3u);
    EXPECT_EQ(wheel->cumulative[1]->value, 30);
    EXPECT_EQ(wheel->spinCap.getInt(), 100);
    EXPECT_EQ(wheel->specialItemId.getInt(), 300075);
    ASSERT_EQ(wheel->quests.size(), 3u);
    EXPECT_EQ(wheel->quests[0]->texts[0], "Summon heroes 5 times");
    EXPECT_EQ(wheel->quests[1]->get(QuestInfo::KIND).getInt(), 5);
    ASSERT_EQ(wheel->packages.size(), 1u);
    ASSERT_NE(wheel->packages[0]->package, nullptr);
    EXPECT_EQ(wheel->packages[0]->package->id, 500001);
}

TEST_F(Roulette, ADrawPicksTheFirstSlotWhoseRunningWeightExceedsIt) {
    // The running sums are 50,000, 99,000 and 100,000. The comparison is strict: a draw of 49,999
    // is below the first sum and takes slot 0, while 50,000 only equals it and falls to slot 1.
    weights({50000, 49000, 1000});
    const struct {
        int draw, slot;
    } cases[] = {{0, 0}, {49999, 0}, {50000, 1}, {98999, 1}, {99000, 2}, {99999, 2}};
    for (const auto& c : cases) EXPECT_EQ(wheel->slotOfDraw(c.draw), c.slot) << c.draw;

    // Weights short of 100,000: a draw past them picks nothing, and the wheel spins nothing.
    weights({50000});
    // The running weight ends at 50,000 and never exceeds 60,000, so the result is -1 rather than
    // the last slot.
    EXPECT_EQ(wheel->slotOfDraw(60000), -1);
    setTickets(5);
    wheel->doRoulette(1);
    EXPECT_EQ(tickets(), 5);
    EXPECT_EQ(wheel->spinCount.getInt(), 0);
    weights({});
    EXPECT_EQ(wheel->slotOfDraw(0), -1);
    wheel->doRoulette(1);
    EXPECT_EQ(tickets(), 5) << "no slots: nothing";
}

TEST_F(Roulette, TheWheelStopsAtItsSlotsAngleThreeTurnsOn) {
    EXPECT_FLOAT_EQ(RouletteEventInfo::slotAngle(6, 8), 270.0f);
    // Three turns are 1,080 degrees; less the slot's 270 that leaves 810, and slot 6 is set back 8
    // more, giving 802.
    EXPECT_FLOAT_EQ(RouletteEventInfo::targetAngle(6, 8), 802.0f);
    EXPECT_FLOAT_EQ(RouletteEventInfo::targetAngle(5, 8), 1080.0f - 225.0f) << "slots up to 5 are not set back";
    // Integer division turns 51.43 into 51, so seven slots cover 357 degrees and not the full
    // circle.
    EXPECT_FLOAT_EQ(RouletteEventInfo::slotAngle(1, 7), 51.0f) << "360 / 7 in whole degrees";
}

TEST_F(Roulette, SpinsSpendOneTicketEachAndLogEveryTenth) {
    const struct {
        int count, tickets, n;
        long long countAfter, ticketsAfter;
        int play;  // the logged count, 0 none
        const char* what;
    } cases[] = {
        {0, 10, 10, 10, 0, 10, "a ten-spin from 0"},
        {99, 1, 1, 100, 0, 100, "the last spin of the cycle"},
        {0, 9, 10, 0, 9, 0, "9 tickets and a ten-spin: nothing"},
        {3, 5, 1, 4, 4, 0, "no tenth passed"},
        {100, 5, 1, 100, 5, 0, "at the cap: no spin, no ticket"},
    };
    for (const auto& c : cases) {
        LogManager::Instance()->clear();
        // The reset precedes the assignments so that each case starts from its own count and
        // nothing left by the previous one.
        wheel->resetRoulette();
        wheel->spinCount = c.count;
        // With the special prize marked as won, the case that goes from 99 to 100 tests only
        // counting and logging, not the payout owed at the cap.
        wheel->specialWon = 1;
        setTickets(c.tickets);
        wheel->doRoulette(c.n);
        EXPECT_EQ(wheel->spinCount.getInt64(), c.countAfter) << c.what;
        EXPECT_EQ(tickets(), c.ticketsAfter) << c.what;
        const std::vector<Json::Value> play = logs("PLAY");
        // A zero here demands that no PLAY entry exists at all, not an entry holding zero. The
        // logged value is the tenth reached, as in 99 + 1 = 100.
        if (c.play) {
            ASSERT_EQ(play.size(), 1u) << c.what;
            EXPECT_EQ(play[0]["PLAY"].asInt(), c.play) << c.what;
            EXPECT_EQ(play[0]["ID"].asInt(), 1001);
        } else {
            EXPECT_TRUE(play.empty()) << c.what;
        }
    }
}

TEST_F(Roulette, TheBatchReachingTheCapWithoutTheSpecialPaysItAndKeepsTheSpin) {
    // Only five spins remain below the cap of 100, so a request for ten is cut to five: 95 + 5 =
    // 100 and 12 - 5 = 7 tickets. Twelve tickets also cover the full ten, which keeps the
    // too-few-tickets refusal out of this test.
    wheel->spinCount = 95;
    setTickets(12);
    NetDataManager::Instance()->reset();
    wheel->doRoulette(10);
    EXPECT_EQ(wheel->spinCount.getInt(), 100);
    EXPECT_EQ(tickets(), 7) << "five spins, five tickets";
    EXPECT_EQ(wheel->specialWon, 1);
    // Slots count from zero, so 7 is the last of the eight.
    EXPECT_EQ(wheel->lastSlot, 7) << "the wheel shows the special prize";
    EXPECT_FLOAT_EQ(wheel->target, RouletteEventInfo::targetAngle(7, 8));
    EXPECT_EQ(wheel->spinning, 1);
    ASSERT_EQ(logs("GIVE_SPECIAL").size(), 1u);
    const Json::Value special = logs("GIVE_SPECIAL")[0]["GIVE_SPECIAL"];
    ASSERT_EQ(special.size(), 2u);
    EXPECT_EQ(special[0].asInt(), 300075);
    // The five spins' rewards are queued at once, the special prize's among them.
    int specials = 0;
    for (const REWARD_INFO& r : wheel->lastRewards) specials += r.itemId.getInt() == 300075;
    EXPECT_GE(specials, 1);
    // Saved at once: the spin survives an ended process.
    const Json::Value doc = pending("roulette");
    // STATUS starts with the spin count, and SPECIAL_ITEM carries the specialWon flag.
    EXPECT_EQ(doc["STATUS"][0].asInt(), 100);
    EXPECT_EQ(doc["SPECIAL_ITEM"].asInt(), 1);
}

TEST_F(Roulette, MissionsStopAtTheirGoalAndResetEachDay) {
    QuestInfo& summon = *wheel->quests[0];  // kind 0, goal 5
    summon.set(QuestInfo::PROGRESS, 4);
    // 4 + 3 would be 7, but progress is held at the goal of 5. The call returns true because
    // something changed; the repeat below returns false because nothing can.
    EXPECT_TRUE(wheel->updateQuest(0, 3));
    EXPECT_EQ(summon.get(QuestInfo::PROGRESS).getInt(), 5);
    EXPECT_FALSE(wheel->updateQuest(0, 3));
    EXPECT_FALSE(wheel->updateQuest(9, 1)) << "no mission of that kind";

    // The mission day starts a day back: the first check resets the missions.
    wheel->checkUpgrade();
    EXPECT_EQ(summon.get(QuestInfo::PROGRESS).getInt(), 0);
    // Set after the resetting check, so the second check on the same day keeps it and raises the
    // ready and notice flags.
    summon.set(QuestInfo::PROGRESS, 5);
    wheel->checkUpgrade();
    EXPECT_EQ(wheel->questReady, 1);
    EXPECT_EQ(wheel->noticeFlag, 1);
    at(2026, 1, 2, 9, 0, 1);
    wheel->checkUpgrade();
    EXPECT_EQ(summon.get(QuestInfo::PROGRESS).getInt(), 0) << "a new game day";
    EXPECT_EQ(wheel->questReady, 0);
}

TEST_F(Roulette, TheDocumentRoundTripsAndAnotherWheelsOnlyResetsThePackages) {
    // Uses up the first check's mission reset before any progress is written.
    wheel->checkUpgrade();
    wheel->spinCount = 37;
    wheel->specialWon = 1;
    wheel->cumulative[0]->claimed = 1;
    wheel->quests[1]->set(QuestInfo::PROGRESS, 2);
    const Json::Value doc = wheel->getSaveData();
    EXPECT_EQ(doc["ID"].asInt(), 1001);
    EXPECT_TRUE(doc.isMember("PKREWARD"));

    events()->init();
    events()->calTime();
    // The event is looked up again after init, and the old pointer is not used past this point.
    auto* fresh = dynamic_cast<RouletteEventInfo*>(events()->getEvents()[0].get());
    events()->load("roulette", doc);
    EXPECT_EQ(fresh->spinCount.getInt(), 37);
    EXPECT_EQ(fresh->specialWon, 1);
    EXPECT_EQ(fresh->cumulative[0]->claimed, 1);
    EXPECT_EQ(fresh->quests[1]->get(QuestInfo::PROGRESS).getInt(), 2);
    // Comparing whole documents also catches a saved field that the checks above don't name.
    EXPECT_EQ(fresh->getSaveData(), doc);

    Json::Value other = doc;
    other["ID"] = 999;
    fresh->packages[0]->package->buyCount = 3;
    // The document holds 37, so a count still at 5 after the load shows that the foreign wheel's
    // spins were not taken over.
    fresh->spinCount = 5;
    fresh->load(other);
    EXPECT_EQ(fresh->packages[0]->package->buyCount, 0);
    EXPECT_EQ(fresh->spinCount.getInt(), 5) << "nothing else read";
}

}  // namespace
}  // namespace eventstest
