/*
 * Checks the replaceable time source behind the static clock reads: the system clock by default, a
 * fixed or stepping manual clock once installed. The installed source is global state, so each
 * test that replaces it also puts the earlier one back, by scope or by hand.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/ScopedClock.h"

namespace {

long long systemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

TEST(Clock, RunsOnTheSystemClockUntilASourceIsInstalled) {
    // The clock's read is bracketed by two system reads, so the test holds even when a second
    // ticks over in between.
    const long long before = systemSeconds();
    const long long read = platform::Clock::unixSeconds();
    const long long after = systemSeconds();
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
}

TEST(Clock, InstalledSourceReplacesTheSystemClockAndRestores) {
    {
        testsupport::ScopedClock fixed(1704067200);
        EXPECT_EQ(platform::Clock::unixSeconds(), 1704067200);
        EXPECT_EQ(platform::Clock::unixSeconds(), 1704067200);  // fixed: reading does not move it
        EXPECT_EQ(platform::Clock::unixMicros(), 1704067200LL * 1000000);
        fixed.clock().advanceSeconds(61);
        EXPECT_EQ(platform::Clock::unixSeconds(), 1704067261);
    }
    EXPECT_NEAR(static_cast<double>(platform::Clock::unixSeconds()), static_cast<double>(systemSeconds()), 2.0);

    auto manual = std::make_shared<platform::ManualClock>(10);
    // Installing hands back the source it replaces, which is kept here for the last line to
    // restore.
    auto previous = platform::Clock::install(manual);
    EXPECT_EQ(platform::Clock::installed(), manual);
    EXPECT_EQ(platform::Clock::install(nullptr), manual);  // null puts the system clock back
    EXPECT_NE(platform::Clock::installed(), manual);
    EXPECT_NE(platform::Clock::installed(), nullptr);
    platform::Clock::install(previous);
}

TEST(Clock, SteppingSourceMovesOnAfterEveryRead) {
    // A read returns the current time and then adds the step: 100 s, 101.5 s, 103 s. Whole seconds
    // drop the fraction, so the second read gives 101.
    testsupport::ScopedClock stepping(100, 1500000);  // 1.5 s per read
    EXPECT_EQ(platform::Clock::unixMicros(), 100000000);
    EXPECT_EQ(platform::Clock::unixSeconds(), 101);  // 101.5 s
    EXPECT_EQ(platform::Clock::unixSeconds(), 103);
    stepping.clock().setStepMicros(0);
    stepping.clock().setMicros(5);
    EXPECT_EQ(platform::Clock::unixMicros(), 5);
    EXPECT_EQ(platform::Clock::unixMicros(), 5);
}

TEST(Clock, WholeSecondsRoundDownBeforeTheEpoch) {
    testsupport::ScopedClock clock(0);
    // One microsecond before zero belongs to second -1; plain integer division would truncate it
    // to 0.
    clock.clock().setMicros(-1);
    EXPECT_EQ(platform::Clock::unixSeconds(), -1);
    clock.clock().setMicros(-1000000);
    EXPECT_EQ(platform::Clock::unixSeconds(), -1);
    clock.clock().setMicros(999999);
    EXPECT_EQ(platform::Clock::unixSeconds(), 0);
}
