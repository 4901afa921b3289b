#include "events/EventsFixture.h"
#include "events/New7DayManager.h"

namespace eventstest {
namespace {

class New7Day : public EventsFixture {
protected:
    New7DayManager* seven() { return state()->getNew7DayManager(); }
};

TEST_F(New7Day, OnlyTheCurrentUnclaimedDayCanBeClaimedOnceItsTimeHasCome) {
    New7DayManager* m = seven();
    state()->new7DaysOn = 1;
    m->currentIndex = 2;
    m->nextClaimTime = app::FTAdd(app::FTGetNow(), 0, 1, 0, 0);
    EXPECT_FALSE(m->isCanReward(2)) << "its time has not come";
    m->nextClaimTime = app::FTAdd(app::FTGetNow(), 0, -1, 0, 0);
    EXPECT_TRUE(m->isCanReward(2));
    EXPECT_FALSE(m->isCanReward(1)) << "not the current day";
    EXPECT_FALSE(m->isCanReward(9));
    m->claimed[2] = true;
    EXPECT_FALSE(m->isCanReward(2)) << "claimed";
    m->claimed[2] = false;
    state()->new7DaysOn = 0;
    EXPECT_FALSE(m->isCanReward(2)) << "the feature is off";
    state()->new7DaysOn = 1;
    m->claimed.fill(true);
    m->claimed[2] = false;
    m->claimed[6] = true;
    EXPECT_TRUE(m->isCanReward(2)) << "six of seven claimed";
    m->claimed[2] = true;
    EXPECT_FALSE(m->isCanReward(2)) << "all seven claimed";
}

}  // namespace
}  // namespace eventstest
