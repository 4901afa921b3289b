/*
 * Checks the seven-day attendance reward, where one day after another is claimed, at most one on
 * each calendar day. A day is claimable when the feature is on, it is the current index, it is
 * unclaimed and its claim time has come. A claim moves the index on and the claim time to the next
 * day, until the index equals kDays and all is done. The switch is kept in the player state, not
 * in the manager, so the tests set both.
 */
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
    // Leaves only the current day open, so the full count of seven, not a high count, is what ends
    // claiming.
    m->claimed.fill(true);
    m->claimed[2] = false;
    m->claimed[6] = true;
    EXPECT_TRUE(m->isCanReward(2)) << "six of seven claimed";
    m->claimed[2] = true;
    EXPECT_FALSE(m->isCanReward(2)) << "all seven claimed";
}

TEST_F(New7Day, AfterTheSeventhClaimNothingIsClaimableAndTheNoticeIsOff) {
    clock.clock().setStepMicros(0);
    state()->new7DaysOn = 1;
    New7DayManager* m = seven();
    m->init();
    for (int d = 0; d < New7DayManager::kDays; ++d) {
        // Each round is set to 10:00 on the following date, which lets one claim through. After
        // the last round d + 1 is 7, outside the table, and is refused as well.
        at(2026, 1, 1 + d, 10, 0, 0);
        ASSERT_TRUE(m->isCanReward(d)) << d;
        m->nextSetAttendanceAndReward();
        EXPECT_FALSE(m->isCanReward(d + 1)) << "the second claim waits for the next day: " << d;
    }
    EXPECT_EQ(m->currentIndex, New7DayManager::kDays);
    EXPECT_TRUE(m->isAllDone());
    // Weeks after the last claim, waiting time can no longer be the reason for a refusal. The loop
    // also tries -1 and 7, just outside the valid days 0 to 6.
    at(2026, 2, 1, 10, 0, 0);
    for (int i = -1; i <= New7DayManager::kDays; ++i) EXPECT_FALSE(m->isCanReward(i)) << i;
    m->checkUpgrade();
    EXPECT_EQ(m->notice, 0);
    m->nextSetAttendanceAndReward();
    EXPECT_EQ(m->currentIndex, New7DayManager::kDays) << "no eighth claim";
}

TEST_F(New7Day, SwitchedOffItShowsNoNoticeClaimsNothingAndResetsNothing) {
    New7DayManager* m = seven();
    state()->new7DaysOn = 1;
    m->init();
    m->claimed[0] = true;
    m->currentIndex = 1;
    // The claim time lies in the past, so the switch alone is what blocks the claim.
    m->nextClaimTime = app::FTAdd(app::FTGetNow(), -1, 0, 0, 0);
    state()->new7DaysOn = 0;
    m->checkUpgrade();
    EXPECT_EQ(m->notice, 0);
    EXPECT_FALSE(m->isCanReward(1));
    EXPECT_FALSE(m->isAllDone());
    // Empties the save queue, so a pending "day7" afterwards could only come from the claim call
    // below.
    NetDataManager::Instance()->reset();
    m->nextSetAttendanceAndReward();
    EXPECT_EQ(m->currentIndex, 1);
    EXPECT_FALSE(isPending("day7")) << "nothing claimed, nothing saved";
    m->reset();
    EXPECT_TRUE(m->claimed[0]) << "reset does nothing while off";
}

TEST_F(New7Day, TheShowcaseOfAnotherKindLeavesItsNameEmpty) {
    New7DayManager* m = seven();
    m->init();
    EXPECT_EQ(m->finalRewardId, 300002) << "row 6 column 2 of the fixture";
    m->setFinalRewardAniInfo();
    // Ready means that the lookup has run, not that an animation was found: the name can still be
    // empty.
    EXPECT_TRUE(m->finalRewardReady);
    EXPECT_TRUE(m->finalRewardAni.empty());
    EXPECT_EQ(m->finalRewardRow, 0);
}

}  // namespace
}  // namespace eventstest
