/*
 * Exercises a set of countdown timers whose delayProc both advances one timer and answers whether
 * it is done. The tests pin down the difference between reaching zero and passing it, the enabled
 * flag, the pace and what happens with an index outside the set. Time comes from the renderer
 * singleton, so each test sets frame time and scale there first.
 */
#include <gtest/gtest.h>

#include "battle/DelayInfo.h"
#include "graphics/RXGraphics.h"
#include "support/ScopedRenderer.h"

namespace {

// Timers tick on the renderer's frame time and battle time scale.
class DelayInfoTest : public ::testing::Test {
protected:
    testsupport::ScopedRenderer renderer;
    DelayInfo timers;

    // A tick therefore takes 0.25 s off a timer unless a test calls frame with other values.
    void SetUp() override {
        timers.setDelayInfo(3);
        frame(0.25f, 1.0f);
    }
    static void frame(float seconds, float scale) {
        RXGraphics::Instance()->frameTime = seconds;
        RXGraphics::Instance()->battleTimeScale = scale;
    }
    // Ticks until the timer answers done; -1 when it has not within limit ticks.
    int ticksUntilDone(int index, int limit = 100) {
        // Counts from 1, so a timer that is done on its first tick gives 1.
        for (int n = 1; n <= limit; ++n) {
            if (timers.delayProc(index)) return n;
        }
        return -1;
    }
};

TEST_F(DelayInfoTest, ANewSetIsDisabledAndAtZero) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(timers.getDoneDelay(i));
        EXPECT_FALSE(timers.delayProc(i));
        EXPECT_EQ(timers.getDelay(i), 0.0f);
    }
}

TEST_F(DelayInfoTest, LandingExactlyOnZeroAnswersDoneOnTheNextTick) {
    timers.setDelay(0, 0.5f, 1);
    // 0.5 s goes to 0.25 and then to 0. The tick that lands on 0 still answers false, although
    // getDoneDelay already answers true.
    EXPECT_FALSE(timers.delayProc(0));
    EXPECT_FALSE(timers.delayProc(0));  // exactly 0 left
    EXPECT_EQ(timers.getDelay(0), 0.0f);
    EXPECT_TRUE(timers.getDoneDelay(0));
    EXPECT_TRUE(timers.delayProc(0));
    EXPECT_EQ(timers.getDelay(0), 0.0f);
}

TEST_F(DelayInfoTest, AnExpiredTimerStaysDoneUntilReset) {
    timers.setDelay(1, 0.2f, 1);
    // 0.2 s less 0.25 s passes zero, so this very tick answers done, and the time left is stored
    // as 0 instead of a negative rest.
    EXPECT_TRUE(timers.delayProc(1));
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(timers.delayProc(1));
    EXPECT_EQ(timers.getDelay(1), 0.0f);
    timers.resetDelay(1);
    // A reset brings back the full duration given to setDelay.
    EXPECT_FLOAT_EQ(timers.getDelay(1), 0.2f);
    EXPECT_FALSE(timers.getDoneDelay(1));
    EXPECT_TRUE(timers.delayProc(1));
}

TEST_F(DelayInfoTest, ANegativeDurationStaysDisabled) {
    // The negative duration overrides the enabled flag of 1, yet is stored as given and can be
    // read back.
    timers.setDelay(2, -1.0f, 1);
    EXPECT_FALSE(timers.getDoneDelay(2));
    EXPECT_FALSE(timers.delayProc(2));
    EXPECT_EQ(timers.getDelay(2), -1.0f);
    // A reset keeps the flag: still disabled.
    timers.resetDelay(2);
    EXPECT_FALSE(timers.delayProc(2));
}

TEST_F(DelayInfoTest, ZeroSecondsEnabledIsDoneAtOnce) {
    timers.setDelay(0, 0.0f, 1);
    EXPECT_TRUE(timers.getDoneDelay(0));
    EXPECT_TRUE(timers.delayProc(0));
    // Disabled, the same timer is never done.
    timers.setDelay(0, 0.0f, 0);
    EXPECT_FALSE(timers.getDoneDelay(0));
    EXPECT_FALSE(timers.delayProc(0));
}

TEST_F(DelayInfoTest, TheBattleTimeScaleSetsThePace) {
    // 1 s at 0.125 s a frame reaches 0 after 8 ticks at scale 1 and 4 at scale 2, and answers
    // done one tick later; scale 0 never moves.
    struct Case {
        float scale;
        int ticks;
    };
    for (Case c : {Case{1.0f, 9}, Case{2.0f, 5}, Case{0.0f, -1}}) {
        frame(0.125f, c.scale);
        timers.setDelay(0, 1.0f, 1);
        EXPECT_EQ(ticksUntilDone(0), c.ticks) << c.scale;
    }
    // The last case ran at scale 0, so after 100 ticks the whole second is still left.
    EXPECT_EQ(timers.getDelay(0), 1.0f);
}

TEST_F(DelayInfoTest, AnIndexOutsideTheSetIsRefused) {
    timers.setDelay(0, 0.0f, 1);
    for (int index : {-1, 3, 1000}) {
        timers.setDelay(index, 0.0f, 1);
        timers.resetDelay(index);
        EXPECT_FALSE(timers.getDoneDelay(index)) << index;
        EXPECT_FALSE(timers.delayProc(index)) << index;
        EXPECT_EQ(timers.getDelay(index), 0.0f) << index;
    }
    // Timer 0 was made done before the loop; it still being so shows that the refused calls did
    // not touch a valid entry.
    EXPECT_TRUE(timers.getDoneDelay(0));
}

TEST_F(DelayInfoTest, AReleasedSetHoldsNoTimersAndCanBeSizedAgain) {
    timers.setDelay(0, 0.0f, 1);
    timers.releaseDelayInfo();
    // With a count of 0 even index 0 is out of range and is refused like any other.
    EXPECT_EQ(timers.getCount(), 0);
    EXPECT_FALSE(timers.getDoneDelay(0));
    EXPECT_FALSE(timers.delayProc(0));
    timers.setDelayInfo(8);
    EXPECT_EQ(timers.getCount(), 8);
    EXPECT_FALSE(timers.getDoneDelay(0));
    timers.setDelay(7, 0.25f, 1);
    // One tick lands exactly on 0 and the next answers done.
    EXPECT_EQ(ticksUntilDone(7), 2);
}

}  // namespace
