/*
 * Checks the timed passes and the daily blessing budget against a clock that the tests move by
 * hand. Pass 1 is the blessing pass: starting it fills a budget of 3600 seconds, which drains only
 * between a blessing start and stop. The remaining seconds and the start time are also written to
 * the store document, so a run can be settled when that document is loaded later. The day check in
 * checkUpgrade stops a used-up blessing and refills the budget on a new day.
 */
#include <json/json.h>

#include "lobby/LobbyMain.h"
#include "store/StoreFixture.h"

namespace timepasstest {
namespace {

using storetest::gameTime;
using storetest::StoreFixture;

using TimePass = StoreFixture;

constexpr long long kDay = 86400;

TEST_F(TimePass, ATimedItemStartsAnEndedPassAndExtendsARunningOne) {
    EXPECT_FALSE(store->getTimePassActivation(0));
    store->timePassAddTime(0, 7);
    EXPECT_TRUE(store->getTimePassActivation(0));
    EXPECT_EQ(store->getTimePassRemainTime(0), 7 * kDay);
    const unsigned long long firstEnd = app::FT2ULL(store->timePasses[0]->endTime);
    // One day of the first seven is used, so six remain. The second item adds its seven days to
    // the old end rather than to the current time, which leaves 6 + 7 = 13 days.
    clock.clock().advanceSeconds(kDay);
    store->timePassAddTime(0, 7);
    EXPECT_EQ(app::FT2ULL(store->timePasses[0]->endTime), firstEnd + 7 * kDay * app::FT_SECOND);
    EXPECT_EQ(store->getTimePassRemainTime(0), 13 * kDay);
    EXPECT_NE(store->getTimePassRemainTimeToString(0), " ");
    // Saved at once.
    EXPECT_EQ(pendingStore()["TIME_PASS"]["0"][0].asUInt64(), app::FT2ULL(store->timePasses[0]->endTime));

    // A blessing item on an ended blessing pass also refills the day's seconds.
    store->blessRemainSeconds = 100;
    // The refill sets the budget instead of adding to it: 100 becomes 3600, not 3700.
    store->timePassAddTime(1, 7);
    EXPECT_EQ(store->blessRemainSeconds, 3600);
}

TEST_F(TimePass, APermanentPassHasNoTimeAndCannotBeBought) {
    // Owning this item makes pass 0 permanent and leaves passes 1 and 2 as they were. A permanent
    // pass is active although its remaining time is 0, so a remaining time of 0 alone doesn't mean
    // that a pass has ended.
    items->set(ItemInfo::AD_PASS_1, 1);
    EXPECT_TRUE(store->isPermanentTimePass(0));
    EXPECT_FALSE(store->isPermanentTimePass(1));
    EXPECT_FALSE(store->isPermanentTimePass(2));
    EXPECT_EQ(store->getTimePassRemainTime(0), 0);
    EXPECT_EQ(store->getTimePassRemainTimeToString(0), " ");
    EXPECT_TRUE(store->getTimePassActivation(0));
    EXPECT_FALSE(store->isCanPurchaseTimePass(0));
    // Setting the flag must not override the permanent state.
    store->setIsCanPurchaseTimePass(0, true);
    EXPECT_FALSE(store->isCanPurchaseTimePass(0));
    EXPECT_TRUE(store->isCanPurchaseTimePass(1));
}

TEST_F(TimePass, HalfASecondLeftCountsAsEnded) {
    // Remaining time is counted in whole seconds, so half a second gives 0, and activation has to
    // agree with the displayed time. Exactly one second, set below, is the smallest time that
    // still counts as active.
    store->timePasses[1]->endTime = app::ULL2FT(app::FT2ULL(app::FTGetNow()) + app::FT_SECOND / 2);
    EXPECT_FALSE(store->getTimePassActivation(1));
    EXPECT_EQ(store->getTimePassRemainTime(1), 0);
    EXPECT_EQ(store->getTimePassRemainTimeToString(1), " ");
    store->timePasses[1]->endTime = app::ULL2FT(app::FT2ULL(app::FTGetNow()) + app::FT_SECOND);
    EXPECT_TRUE(store->getTimePassActivation(1));
    EXPECT_EQ(store->getTimePassRemainTime(1), 1);
}

TEST_F(TimePass, TheBlessingIsChargedOnlyWhileItRunsAndRefilledEachDay) {
    LobbyMain lobby;
    store->timePassAddTime(1, 7);  // 10:00: the pass starts and the day's budget is granted
    ASSERT_EQ(store->blessRemainSeconds, 3600);
    lobby.doBlessingStart(true);
    EXPECT_TRUE(store->isBlessRemainStarting());
    EXPECT_TRUE(store->blessActive);
    // While the blessing runs, the remaining time is worked out from its start: 3600 - 1200 =
    // 2400. Stopping it then stores that value in blessRemainSeconds and in the saved document.
    clock.clock().advanceSeconds(20 * 60);
    EXPECT_EQ(store->getRemainTimeBlessing(), 2400);
    lobby.doBlessingStop(true);
    EXPECT_FALSE(store->isBlessRemainStarting());
    EXPECT_EQ(store->blessRemainSeconds, 2400);
    EXPECT_EQ(pendingStore()["BLESS_REMAIN_TIME"].asInt64(), 2400);
    clock.clock().advanceSeconds(3600);
    EXPECT_EQ(store->getRemainTimeBlessing(), 2400);  // stopped: nothing is charged

    // Used up on the same day: the next check stops it at 0.
    lobby.doBlessingStart(true);
    // Exactly the remaining 2400 seconds pass, so the budget reaches 0 with nothing over. The
    // expiry takes effect in the checkUpgrade call that follows.
    clock.clock().advanceSeconds(2400);
    store->checkUpgrade();
    EXPECT_FALSE(store->isBlessRemainStarting());
    EXPECT_FALSE(store->blessActive);
    EXPECT_EQ(store->blessRemainSeconds, 0);

    // A new day's check grants the budget again, stopped.
    lobby.doBlessingStart(true);
    // One second past midnight is enough for a new day; a full 24 hours need not have passed.
    setTime(gameTime(2024, 3, storetest::kThursday, 0, 0, 1));
    store->checkUpgrade();
    EXPECT_EQ(store->blessRemainSeconds, 3600);
    EXPECT_FALSE(store->isBlessRemainStarting());
}

// Pass 1 is never started here. A new day must then neither raise the 100 seconds to 3600 nor
// record a refill time, which stays zero.
TEST_F(TimePass, WithoutTheBlessingPassTheDayCheckLeavesTheBlessingAlone) {
    store->blessRemainSeconds = 100;
    setTime(gameTime(2024, 3, storetest::kThursday, 10));
    store->checkUpgrade();
    EXPECT_EQ(store->blessRemainSeconds, 100);
    EXPECT_FALSE(store->blessActive);
    EXPECT_EQ(app::FT2ULL(store->blessRefillTime), 0u);
}

// Away time is charged in full but never below zero: 3600 - 1800 leaves 1800, while 3600 - 7200 is
// held at 0. Both absences start at 10:00 and end on the same day, so no daily refill mixes into
// the result.
TEST_F(TimePass, ABlessingRunningAcrossARestartIsChargedTheWholeAbsence) {
    const struct {
        long long away;
        long long left;
    } cases[] = {{30 * 60, 1800}, {2 * 3600, 0}};
    for (const auto& c : cases) {
        setTime(gameTime(2024, 3, storetest::kWednesday, 10));
        login();
        store->timePassAddTime(1, 7);
        store->blessRemainTimeStart();
        // Copied while the blessing is running and before the second login, so the load below sees
        // the document as it stood when the player left. Its nonzero start time is what marks the
        // blessing as running.
        const Json::Value saved = pendingStore();
        ASSERT_NE(saved["BLESS_REMAIN_START_TIME"].asUInt64(), 0u);

        clock.clock().advanceSeconds(c.away);
        login();
        Json::Value doc = saved;
        ASSERT_TRUE(store->load(doc));
        EXPECT_EQ(store->blessRemainSeconds, c.left) << c.away;
        EXPECT_FALSE(store->isBlessRemainStarting()) << c.away;
        // The charge is saved with the whole document.
        const Json::Value after = pendingStore();
        EXPECT_EQ(after["BLESS_REMAIN_START_TIME"].asUInt64(), 0u) << c.away;
        EXPECT_EQ(after["BLESS_REMAIN_TIME"].asInt64(), c.left) << c.away;
        EXPECT_TRUE(after.isMember("SUMMON_TAMSEL")) << c.away;
    }

    // A start ahead of the clock (the clock was set back) adds nothing.
    Json::Value ahead;
    // The start lies 600 seconds in the future, so the elapsed time is negative. Subtracting it
    // unchecked would raise the budget from 100 to 700.
    ahead["BLESS_REMAIN_START_TIME"] = static_cast<Json::UInt64>(app::FT2ULL(app::FTAddSec(app::FTGetNow(), 600)));
    ahead["BLESS_REMAIN_TIME"] = 100;
    ASSERT_TRUE(store->load(ahead));
    EXPECT_EQ(store->blessRemainSeconds, 100);
}

}  // namespace
}  // namespace timepasstest
