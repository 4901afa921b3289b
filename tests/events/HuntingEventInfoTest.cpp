/*
 * Runs the hunting event's countdown through start, stop, reading, daily refill and reload, moving
 * the clock by hand between the steps. The record keeps the seconds left and a start time; elapsed
 * time is charged when the timer stops, and a reading or a notice refresh that finds the budget
 * used up stops it as well. The queued "hunting" document is checked along the way, because a
 * reload has to continue from it.
 */
#include "events/EventsFixture.h"
#include "events/HuntingEventInfo.h"

namespace eventstest {
namespace {

// A hunting record of event 1004 with a 600 s budget, refilled on 2026-01-07 at 10:00.
class HuntingTimer : public EventsFixture {
protected:
    // The order matters: the refill stamps the current clock and copies the daily budget into the
    // seconds left, so both must be set before `checkUpgrade`.
    HuntingTimer() {
        at(2026, 1, 7, 10, 0, 0);
        hunting.id = 1004;
        hunting.initQuest();
        hunting.dailyBudget = 600;
        hunting.checkUpgrade();  // the day's refill
    }
    HuntingEventInfo hunting;
};

TEST_F(HuntingTimer, CountsDownOnlyWhileRunningAndSavesEachChange) {
    EXPECT_EQ(hunting.remainSeconds, 600);
    EXPECT_FALSE(hunting.isRemainStarting());
    hunting.remainTimeStart();
    EXPECT_TRUE(hunting.isRemainStarting());
    EXPECT_EQ(hunting.noticeFlag, 1) << "the notice shows while it runs with time left";
    EXPECT_TRUE(isPending("hunting"));
    // 100 s after the start, 600 - 100 leaves 500, and the stop then stores that figure in
    // `remainSeconds`.
    at(2026, 1, 7, 10, 1, 40);
    EXPECT_EQ(hunting.getRemainTimeHuntingEvent(), 500);
    hunting.remainTimeStop();
    EXPECT_FALSE(hunting.isRemainStarting());
    EXPECT_EQ(hunting.remainSeconds, 500);
    EXPECT_EQ(hunting.noticeFlag, 0);
    at(2026, 1, 7, 12, 0, 0);
    EXPECT_EQ(hunting.getRemainTimeHuntingEvent(), 500) << "stopped";
    EXPECT_EQ(pending("hunting")["REMAIN_TIME"].asInt64(), 500);
    // A start time of 0 in the document marks a stopped timer.
    EXPECT_EQ(pending("hunting")["REMAIN_START_TIME"].asUInt64(), 0u);
    EXPECT_EQ(pending("hunting")["QUEST"]["TIME"].asUInt64(), hunting.refillTime);
}

TEST_F(HuntingTimer, ReadingPastTheBudgetStopsItAtZero) {
    hunting.remainSeconds = 60;
    hunting.remainTimeStart();
    at(2026, 1, 7, 9, 0, 0);  // a clock set back behind the start counts nothing
    EXPECT_EQ(hunting.getRemainTimeHuntingEvent(), 60);
    // 61 s have run against 60, so the result is held at 0 and not -1. The getter itself stops the
    // timer here, so reading the time can change the record.
    at(2026, 1, 7, 10, 1, 1);
    EXPECT_EQ(hunting.getRemainTimeHuntingEvent(), 0);
    EXPECT_FALSE(hunting.isRemainStarting());
    EXPECT_EQ(hunting.noticeFlag, 0);
    EXPECT_EQ(hunting.remainSeconds, 0);
}

TEST_F(HuntingTimer, AStopChargesWholeSecondsAndTheNoticeRefreshStopsAUsedUpTimer) {
    hunting.remainTimeStart();
    at(2026, 1, 7, 10, 0, 10, 900000);
    hunting.remainTimeStop();
    EXPECT_EQ(hunting.remainSeconds, 590) << "10.9 s charge 10";

    // This run starts with 590 s, and almost an hour passes on the same day, so no refill hides
    // the used-up budget.
    hunting.remainTimeStart();
    at(2026, 1, 7, 11, 0, 0);
    hunting.checkUpgrade();
    EXPECT_FALSE(hunting.isRemainStarting()) << "the notice refresh found the budget used up";
    EXPECT_EQ(hunting.remainSeconds, 0);
    EXPECT_EQ(hunting.noticeFlag, 0);
}

TEST_F(HuntingTimer, TheNextDaysRefillStopsARunningTimerWithoutCharge) {
    at(2026, 1, 7, 23, 59, 0);
    // With 300 s left, charging the 90 s across midnight would give 210; the expected 600 shows
    // that the refill replaces the value.
    hunting.remainSeconds = 300;
    hunting.remainTimeStart();
    at(2026, 1, 8, 0, 0, 30);
    hunting.checkUpgrade();
    EXPECT_FALSE(hunting.isRemainStarting());
    EXPECT_EQ(hunting.remainSeconds, 600) << "the full budget, nothing charged";
    EXPECT_EQ(hunting.noticeFlag, 0);
    EXPECT_EQ(pending("hunting")["REMAIN_TIME"].asInt64(), 600);
}

TEST_F(HuntingTimer, AReloadOfARunningTimerStopsItAndChargesTheTimeSinceTheSave) {
    hunting.remainTimeStart();
    // Taken while the timer runs, so it holds 600 s and the 10:00 start; loading it at 10:02
    // charges 120 s.
    const Json::Value saved = pending("hunting");
    ASSERT_NE(saved["REMAIN_START_TIME"].asUInt64(), 0u);
    at(2026, 1, 7, 10, 2, 0);
    HuntingEventInfo again;
    again.id = 1004;
    again.initQuest();
    again.load(saved);
    EXPECT_FALSE(again.isRemainStarting());
    EXPECT_EQ(again.remainSeconds, 480) << "two minutes ran since the save";
    EXPECT_EQ(again.refillTime, hunting.refillTime);
    EXPECT_EQ(pending("hunting")["REMAIN_TIME"].asInt64(), 480) << "the stop is saved";
}

TEST_F(HuntingTimer, ADocumentOfAnotherEventOrWithMistypedMembersKeepsTheRecord) {
    hunting.remainTimeStop();
    Json::Value foreign = hunting.getSaveData();
    // The id is wrong but the 5 seconds are well formed, so an unchanged 77 proves that the id
    // alone turns the whole document away.
    foreign["ID"] = 999;
    foreign["REMAIN_TIME"] = Json::Int64(5);
    HuntingEventInfo other;
    other.id = 1004;
    other.initQuest();
    other.remainSeconds = 77;
    other.load(foreign);
    EXPECT_EQ(other.remainSeconds, 77);

    // Here the id matches, so each member is judged by itself: text for a number, a negative start
    // and an array in place of an object all leave their fields as they were.
    Json::Value bad = hunting.getSaveData();
    bad["REMAIN_TIME"] = "lots";
    bad["REMAIN_START_TIME"] = -5;
    bad["QUEST"] = Json::Value(Json::arrayValue);
    other.load(bad);
    EXPECT_EQ(other.remainSeconds, 77);
    EXPECT_FALSE(other.isRemainStarting());
    EXPECT_EQ(other.refillTime, 0u);
    EXPECT_EQ(other.getSaveData()["ID"].asInt(), 1004);
}

}  // namespace
}  // namespace eventstest
