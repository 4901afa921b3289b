/*
 * Checks the reward for time spent away from the game. Each test sets the moment of leaving, runs
 * checkOffLine(), and reads the counted seconds, the pending flag and the amounts in offLineInfo.
 * The clock stands still, so an absence is exact to the second. Castle research can raise the cap
 * or the bonus, and the fixture starts it from blank lines.
 */
#include <gtest/gtest.h>

#include "castle/CastleManager.h"
#include "engine/RXTime.h"
#include "online/NetDataManager.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/ScopedClock.h"

namespace {

constexpr long long kNow = 1709251200;  // 2024-03-01 00:00 UTC

// The fixture tables: 60 and 30 per minute by default, 500 per 1,000 minutes extra, a cap
// of 28,800 s.
class OffLineReward : public ::testing::Test {
protected:
    // Members are built before this body runs, so the clock is set and the scope open by the time
    // the player state is fetched.
    OffLineReward() : m_clock(kNow) {
        user = UserDataManager::Instance();
        user->offLineInfo.init();
        CastleLabInfo* lab = user->getCastleManager()->getLabInfo();
        lab->lines.clear();
        // Eighteen blank lines make the indexes 0 to 17 valid; lab() does not check its index, and
        // the tests use 6 and 17.
        for (int i = 0; i < 18; ++i) lab->lines.push_back(std::make_unique<CastleOneLabInfo>());
    }

    // Left seconds ago, then back.
    void awayFor(long long seconds) {
        user->offlineLeaveTime = app::FT2ULL(app::FTGetNow()) - seconds * app::FT_SECOND;
        user->checkOffLine();
    }
    int defaultAmount(int i) { return user->offLineInfo.defaultResults.at(i).amount.getInt(); }
    int extraAmount() { return user->offLineInfo.extraResults.at(0).amount.getInt(); }
    CastleOneLabInfo& lab(int i) { return *user->getCastleManager()->getLabInfo()->lines[i]; }

    testsupport::ScopedClock m_clock;
    testsupport::PlayerStateScope m_scope;
    UserDataManager* user = nullptr;
};

TEST_F(OffLineReward, TheTablesGiveTheTemplatesAndZeroResults) {
    const OffLineInfo& info = user->offLineInfo;
    EXPECT_EQ(info.baseCapSeconds, 28800u);
    ASSERT_EQ(info.defaultTemplates.size(), 2u);
    EXPECT_EQ(info.defaultTemplates[1].itemId.getInt(), 300002);
    EXPECT_EQ(info.defaultTemplates[1].amount.getInt(), 30);
    ASSERT_EQ(info.extraResults.size(), 1u);
    EXPECT_EQ(extraAmount(), 0);
}

TEST_F(OffLineReward, UnderFiveMinutesPaysNothingAndRestartsTheCount) {
    awayFor(299);
    EXPECT_EQ(user->offLineInfo.pending, 0);
    EXPECT_EQ(user->offlineSeconds, 0u);
    EXPECT_EQ(defaultAmount(0), 0);
    EXPECT_EQ(user->offlineLeaveTime, app::FT2ULL(app::FTGetNow())) << "the stamped save restarts the count";
}

TEST_F(OffLineReward, FiveMinutesPayPerMinuteWithTheSecondRewardInTenths) {
    // Five minutes give 60 x 5 = 300 of the first reward. The second makes 30 x 5 = 150 tenths, so
    // 15, and the extra one drops the half of 2.5.
    awayFor(300);
    EXPECT_EQ(user->offLineInfo.pending, 1);
    EXPECT_EQ(user->offlineSeconds, 300u);
    EXPECT_EQ(defaultAmount(0), 300);
    EXPECT_EQ(defaultAmount(1), 15);
    EXPECT_EQ(extraAmount(), 2);  // 500 x 5 / 1,000
}

TEST_F(OffLineReward, TenHoursAreCappedAtEightHours) {
    awayFor(10 * 3600);
    EXPECT_EQ(user->offlineSeconds, 28800u);
    EXPECT_EQ(defaultAmount(0), 60 * 480);
    EXPECT_EQ(extraAmount(), 240);
}

TEST_F(OffLineReward, TheCapResearchRaisesTheCap) {
    // The cap becomes 28,800 + 3,600 = 32,400 s. Ten hours are 36,000 s, so the absence is still
    // cut.
    lab(17).get(CastleOneLabInfo::VALUE) = 3600000;  // one more hour, in ms
    awayFor(10 * 3600);
    EXPECT_EQ(user->offlineSeconds, 32400u);
}

TEST_F(OffLineReward, TheBonusResearchCountsFromLevelOne) {
    const struct {
        int level;
        int second;
    } cases[] = {{0, 15}, {2, 16}};
    for (const auto& c : cases) {
        // A reward still pending would make the second case keep the first one's amounts.
        user->offLineInfo.pending = 0;
        user->offlineSeconds = 0;
        lab(6).get(CastleOneLabInfo::LEVEL) = c.level;
        lab(6).get(CastleOneLabInfo::VALUE) = 1000;  // 10 percent
        awayFor(300);
        EXPECT_EQ(defaultAmount(1), c.second) << c.level;
    }
}

TEST_F(OffLineReward, APendingRewardIsNeverRecomputed) {
    awayFor(300);
    awayFor(3600);
    EXPECT_EQ(user->offlineSeconds, 300u);
    EXPECT_EQ(defaultAmount(0), 300);
}

TEST_F(OffLineReward, NothingHappensWhileATransferRuns) {
    NetDataManager::Instance()->transferRunning = true;
    awayFor(3600);
    NetDataManager::Instance()->transferRunning = false;
    EXPECT_EQ(user->offLineInfo.pending, 0);
    EXPECT_EQ(user->offlineSeconds, 0u);
}

TEST_F(OffLineReward, AClockSetBackChangesNothing) {
    // The moment of leaving lies a minute ahead. In unsigned ticks a plain subtraction would wrap
    // round to a huge absence instead of a negative one.
    const unsigned long long leave = app::FT2ULL(app::FTGetNow()) + 60 * app::FT_SECOND;
    user->offlineLeaveTime = leave;
    user->offlineSeconds = 120;
    user->checkOffLine();
    EXPECT_EQ(user->offlineLeaveTime, leave);
    EXPECT_EQ(user->offlineSeconds, 120u);
    EXPECT_EQ(user->offLineInfo.pending, 0);
}

}  // namespace
