#include "events/EventsFixture.h"
#include "events/HuntingEventInfo.h"

namespace eventstest {
namespace {

class HuntingTimer : public EventsFixture {
protected:
    HuntingTimer() {
        at(2026, 1, 7, 10, 0, 0);
        hunting.id = 1004;
        hunting.checkUpgrade();  // the day's refill
        hunting.remainSeconds = 600;
    }
    HuntingEventInfo hunting;
};

TEST_F(HuntingTimer, CountsDownOnlyWhileRunningAndSavesEachChange) {
    EXPECT_FALSE(hunting.isRemainStarting());
    at(2026, 1, 7, 10, 0, 0);
    hunting.remainTimeStart();
    EXPECT_TRUE(hunting.isRemainStarting());
    EXPECT_EQ(hunting.noticeFlag, 1) << "the badge shows while it runs";
    EXPECT_TRUE(isPending("hunting"));
    at(2026, 1, 7, 10, 1, 40);
    EXPECT_EQ(hunting.getRemainTimeHuntingEvent(), 500);
    hunting.remainTimeStop();
    EXPECT_FALSE(hunting.isRemainStarting());
    EXPECT_EQ(hunting.remainSeconds, 500);
    at(2026, 1, 7, 12, 0, 0);
    EXPECT_EQ(hunting.getRemainTimeHuntingEvent(), 500) << "paused";
    hunting.remainTimeStop();  // not running: nothing
    EXPECT_EQ(hunting.remainSeconds, 500);
    EXPECT_EQ(pending("hunting")["REMAIN_TIME"].asInt64(), 500);
    EXPECT_EQ(pending("hunting")["REMAIN_START_TIME"].asUInt64(), 0u);
}

TEST_F(HuntingTimer, RunningOutPausesItAndAClockSetBackCountsNothing) {
    hunting.remainTimeStart();
    at(2026, 1, 7, 9, 0, 0);  // an hour before the start
    EXPECT_EQ(hunting.getRemainTimeHuntingEvent(), 600);
    at(2026, 1, 7, 10, 20, 0);
    EXPECT_EQ(hunting.getRemainTimeHuntingEvent(), 0);
    EXPECT_FALSE(hunting.isRemainStarting());
    EXPECT_EQ(hunting.noticeFlag, 0);
    EXPECT_EQ(hunting.remainSeconds, 0);
}

TEST_F(HuntingTimer, ItsDocumentComesBackAndMistypedMembersKeepTheirValues) {
    hunting.remainTimeStart();
    const Json::Value saved = hunting.getSaveData();
    HuntingEventInfo again;
    again.id = 1004;
    again.load(saved);
    EXPECT_EQ(again.remainSeconds, 600);
    EXPECT_EQ(again.remainStartTime, hunting.remainStartTime);
    EXPECT_EQ(again.refillTime, hunting.refillTime);

    Json::Value bad = saved;
    bad["REMAIN_TIME"] = "lots";
    bad["REMAIN_START_TIME"] = -5;
    bad["REFILL_TIME"] = Json::Value(Json::arrayValue);
    HuntingEventInfo kept;
    kept.id = 1004;
    kept.load(bad);
    EXPECT_EQ(kept.remainSeconds, 0);
    EXPECT_EQ(kept.remainStartTime, 0u);
    EXPECT_EQ(kept.refillTime, 0u);
    EXPECT_EQ(kept.getSaveData()["ID"].asInt(), 1004) << "the rest of the document stays";
}

}  // namespace
}  // namespace eventstest
