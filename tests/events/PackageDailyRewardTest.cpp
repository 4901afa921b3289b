/*
 * Checks the daily reward that an event pays from its package sets. Each set is filled from a
 * reward group when the event is built, and a claim pays the items, queues the lobby's reward
 * display and records the claim time in the event's save document. Whether a set can be claimed is
 * decided by comparing that time with today's midnight. Drawing relies on a stored flag instead,
 * so checkUpgrade has to run before a button appears.
 */
#include "EventsFixture.h"
#include "SampleAnimations.h"
#include "events/KeptEventInfo.h"
#include "frame/LobbyManager.h"
#include "player/ItemInfo.h"
#include "player/RewardPayout.h"
#include "support/LogCapture.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"

namespace eventstest {
namespace {

class PackageDailyReward : public EventsFixture {
protected:
    EventInfo* wheel() { return events()->getEvents()[0].get(); }      // set 1: group 279015
    EventInfo* spending() { return events()->getEvents()[10].get(); }  // sets 1 to 3, kind 10
};

TEST_F(PackageDailyReward, SetsFillFromTheirGroupsAndAreClaimableRightAfterTheBuild) {
    const EventInfo::PackageDailyReward& set = wheel()->packageDailyRewards[0];
    ASSERT_EQ(set.rewardCount, 1);
    EXPECT_EQ(set.rewards[0].itemId, 300002);
    EXPECT_EQ(set.rewards[0].amount, 10);
    EXPECT_TRUE(wheel()->isCanPackageDailyReward());
    EXPECT_EQ(wheel()->packageDailyRewards[1].rewardCount, 0);  // the wheel has no second set

    // Group 279360: an item with amount 0 first, then a valid pair: one reward, the second.
    const EventInfo::PackageDailyReward& second = spending()->packageDailyRewards[1];
    // The pair with amount 0 is skipped and not counted, and the valid pair moves to the front, so
    // entries below rewardCount can be paid without a further check.
    ASSERT_EQ(second.rewardCount, 1);
    EXPECT_EQ(second.rewards[0].itemId, 300001);
    EXPECT_EQ(second.rewards[0].amount, 3000);
    EXPECT_EQ(spending()->packageDailyRewards[0].rewards[0].amount, 10);    // column 6: 279380
    EXPECT_EQ(spending()->packageDailyRewards[2].rewards[0].amount, 2000);  // column 7: 279351
    // A group without a row: an empty set.
    wheel()->setPackageDailyReward_2(1);
    EXPECT_EQ(wheel()->packageDailyRewards[2].rewardCount, 0);
}

TEST_F(PackageDailyReward, AClaimCountsForItsGameDay) {
    // Starting one second before midnight lets the next step cross into a new game day after a
    // single second.
    at(2026, 1, 1, 23, 59, 59);
    testsupport::LogCapture log;
    const RXInteger before = state()->getItemInfo()->get(ItemInfo::JEWEL);
    wheel()->claimPackageDailyReward(0);
    EXPECT_EQ(state()->getItemInfo()->get(ItemInfo::JEWEL), before + RXInteger(10));
    EXPECT_TRUE(log.contains("reward EPDR 300002 x10"));
    ASSERT_EQ(LobbyManager::Instance()->buyRewards.rewards.size(), 1u);
    EXPECT_TRUE(LobbyManager::Instance()->buyRewards.pending);
    EXPECT_EQ(pending("roulette")["PKREWARD"].asUInt64(), app::FT2ULL(app::FTGetNow()));
    // A countdown at or below zero means the upload is due at once instead of after the usual
    // wait.
    EXPECT_TRUE(NetDataManager::Instance()->getUploadCountdown() <= 0.0f);
    EXPECT_FALSE(wheel()->isCanPackageDailyReward());
    at(2026, 1, 2, 0, 0, 0);
    EXPECT_TRUE(wheel()->isCanPackageDailyReward());

    // The test itself: at least one second before today's midnight is an earlier day.
    const unsigned long long midnight = app::FT2ULL(app::FTGetNow());
    struct Case {
        long long before;
        bool claimable;
    };
    // The numbers are ticks, ten million to the second. A claim 9,999,999 ticks before midnight
    // still counts as today's and blocks the set; one tick more makes it yesterday's.
    for (const Case c : {Case{10000000, true}, Case{9999999, false}, Case{1, false}, Case{0, false}}) {
        wheel()->packageDailyRewards[0].lastClaimTime =
            app::ULL2FT(midnight - static_cast<unsigned long long>(c.before));
        EXPECT_EQ(wheel()->isCanPackageDailyReward(), c.claimable) << c.before;
    }
    // The other sets pay under their own tags.
    spending()->claimPackageDailyReward(1);
    spending()->claimPackageDailyReward(2);
    EXPECT_TRUE(log.contains("reward EPDR1 300001 x3000"));
    EXPECT_TRUE(log.contains("reward EPDR2 300001 x2000"));
    EXPECT_TRUE(isPending("asset_consume3"));  // kind 10 saves through its group's document
}

TEST_F(PackageDailyReward, OnlyAClaimableSetDrawsItsButton) {
    testsupport::ScopedPlatformPaths paths;
    // The sample files have to be in the resource folder before the animation is loaded from it
    // below.
    host::writeSampleAnimations(paths.resourceRoot());
    testsupport::ScreenDriver driver;
    RXGraphics* g = driver.graphics();
    ASSERT_NE(g->loadAniData("velmarch_menu1", g->scale, true, false, true), nullptr);
    EventInfo* e = wheel();
    driver.setPainter([e] { e->drawPacakgeDailyReward(platform::Vec2(360, 700), 0.8f, 1); });

    // The date test would allow a claim here, yet no button may appear: drawing reads only this
    // flag.
    e->packageDailyRewards[0].claimable = 0;  // not yet refreshed
    driver.frame();
    EXPECT_TRUE(driver.buttons().empty());

    e->checkUpgrade();  // the notice refresh sets the flag
    EXPECT_TRUE(e->noticeFlag);
    driver.frame();
    ASSERT_EQ(driver.buttons().size(), 1u);
    bool amountShown = false;
    for (const std::string& t : driver.texts()) amountShown |= t == "x10";
    EXPECT_TRUE(amountShown);
    // The tap runs the whole claim, including the notice refresh that clears the flag, so the next
    // frame has no button left to tap twice.
    ASSERT_TRUE(driver.tapButton(driver.buttons()[0]));
    EXPECT_FALSE(e->isCanPackageDailyReward());
    EXPECT_FALSE(e->packageDailyRewards[0].claimable);  // the claim refreshed the notices
    driver.frame();
    EXPECT_TRUE(driver.buttons().empty());
}

}  // namespace
}  // namespace eventstest
