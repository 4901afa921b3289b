/*
 * Checks the game clock's tick arithmetic, calendar conversion, server synchronisation and date
 * texts, and a few text helpers. Ticks are 100 ns units counted from 1601, and the game frame is
 * UTC plus nine hours. The GameClock tests run once per zone in kZones, pin the device clock with
 * ScopedClock where the current time matters, and compare against frameTicks or against Fields
 * read back through fieldsOf. RelTime is shared by the whole process and shifts what FTGetNow
 * returns, so the fixture clears it around each test.
 */
#include "engine/RXTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/ScopedClock.h"

namespace rxtimetest {
using namespace app;

namespace {

constexpr long long kNewYear2024 = 1704067200;  // 2024-01-01 00:00:00 UTC, a Monday

// Game-frame ticks of a Unix second.
unsigned long long frameTicks(long long unixSeconds) {
    // 116445060000000000 is the distance from 1601 to 1970 plus nine hours: 116444736000000000 +
    // 324000000000. It is written out instead of built from the FT_ constants, so a wrong constant
    // cannot cancel itself out in an expectation.
    return static_cast<unsigned long long>(unixSeconds) * 10000000ULL + 116445060000000000ULL;
}

// Holds the calendar fields as one value, so a single EXPECT_EQ compares all six through the
// defaulted memberwise ==.
struct Fields {
    int year, month, day, hour, minute, second;
    bool operator==(const Fields&) const = default;
};

Fields fieldsOf(_FILETIME t) {
    Fields f{};
    FTSeperate(t, f.year, f.month, f.day, f.hour, f.minute, f.second);
    return f;
}

// GoogleTest finds this through argument-dependent lookup, to print a failed comparison and to let
// SCOPED_TRACE take a Fields.
std::ostream& operator<<(std::ostream& os, const Fields& f) {
    return os << Format("%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
}

// Zones with and without daylight saving, behind, on and far ahead of UTC. POSIX rules, so no
// zone files are needed.
const char* const kZones[] = {"UTC0", "PST8PDT,M3.2.0,M11.1.0", "<+1345>-13:45<+1245>,M4.1.0/3,M9.5.0/2"};

// The test parameter is the zone string. The member zone is built before SetUp and destroyed after
// TearDown, so the whole test body runs under that zone.
class GameClock : public ::testing::TestWithParam<const char*> {
protected:
    // An offset left behind by an earlier test would shift what FTGetNow returns.
    void SetUp() override { RelTime.clear(); }
    void TearDown() override { RelTime.clear(); }
    testsupport::ScopedTimeZone zone{GetParam()};
};

}  // namespace

TEST_P(GameClock, TickConstantsAndHalves) {
    EXPECT_EQ(FT_SECOND, 10000000ULL);
    EXPECT_EQ(FT_MINUTE, 600000000ULL);
    EXPECT_EQ(FT_HOUR, 36000000000ULL);
    EXPECT_EQ(FT_DAY, 864000000000ULL);
    EXPECT_EQ(FT_UNIX_EPOCH, 116444736000000000ULL);
    EXPECT_EQ(FT_GAME_FRAME_OFFSET, 324000000000ULL);

    // The two halves differ, so a swap would show: the upper 32 bits go to dwHighDateTime, the
    // lower 32 to dwLowDateTime, and FT2ULL joins them again.
    const _FILETIME t = ULL2FT(0x0123456789ABCDEFULL);
    EXPECT_EQ(t.dwLowDateTime, 0x89ABCDEFUL);
    EXPECT_EQ(t.dwHighDateTime, 0x01234567UL);
    EXPECT_EQ(FT2ULL(t), 0x0123456789ABCDEFULL);
}

TEST_P(GameClock, NowIsDeviceUtcPlusNineHours) {
    testsupport::ScopedClock device(kNewYear2024);
    const _FILETIME now = FTGetNow();
    EXPECT_EQ(FT2ULL(now), frameTicks(kNewYear2024));
    EXPECT_EQ(fieldsOf(now), (Fields{2024, 1, 1, 9, 0, 0}));
    // Weekdays count from Sunday as 0, so this Monday is 1.
    EXPECT_EQ(GetDayOfWeek(), 1);

    device.clock().setMicros(kNewYear2024 * 1000000 + 999999);  // whole seconds only
    EXPECT_EQ(FT2ULL(FTGetNow()), frameTicks(kNewYear2024));
}

// 1709218799 is 14:59:59 UTC on 29 February 2024 and reads 23:59:59. One second later the date is
// already 1 March, although UTC is still on the 29th. 951782400 adds the leap day of 2000, a
// century year divisible by 400.
TEST_P(GameClock, FieldsOfKnownSeconds) {
    struct Case {
        long long unix;
        Fields fields;
        int weekday;
    };
    const Case cases[] = {
        {0, {1970, 1, 1, 9, 0, 0}, 4},          {kNewYear2024, {2024, 1, 1, 9, 0, 0}, 1},
        {951782400, {2000, 2, 29, 9, 0, 0}, 2}, {1709218799, {2024, 2, 29, 23, 59, 59}, 4},
        {1709218800, {2024, 3, 1, 0, 0, 0}, 5}, {1735657199, {2024, 12, 31, 23, 59, 59}, 2},
        {1735657200, {2025, 1, 1, 0, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unix);
        const _FILETIME t = ULL2FT(frameTicks(c.unix));
        EXPECT_EQ(fieldsOf(t), c.fields);
        // Starts at -1, which no weekday, hour or day can be, so an output that is never written
        // shows up.
        int weekday = -1, hour = -1, day = -1;
        FTSeperate2(t, weekday, hour);
        EXPECT_EQ(weekday, c.weekday);
        EXPECT_EQ(hour, c.fields.hour);
        FTSeperateHour(t, hour);
        EXPECT_EQ(hour, c.fields.hour);
        FTSeperateDay(t, day);
        EXPECT_EQ(day, c.fields.day);
        EXPECT_EQ(FTDateTimeToMonthInt(t), c.fields.month);
    }
    // Tick 0 itself: 1601-01-01, a Monday.
    EXPECT_EQ(fieldsOf(ULL2FT(0)), (Fields{1601, 1, 1, 0, 0, 0}));
    int weekday = -1, hour = -1;
    FTSeperate2(ULL2FT(0), weekday, hour);
    EXPECT_EQ(weekday, 1);
}

TEST_P(GameClock, CalendarFieldsBecomeGameFrameTicks) {
    _FILETIME a;
    DateToFileTime(2024, 2, 29, 23, 59, 59, a);
    // This equals frameTicks(1709218799). Calendar fields are already game-frame time, so no nine
    // hours are added on the way in.
    EXPECT_EQ(FT2ULL(a), 133537247990000000ULL);
    EXPECT_EQ(FT2ULL(FTSetTime(2024, 2, 29, 23, 59, 59)), FT2ULL(a));
    EXPECT_EQ(fieldsOf(a), (Fields{2024, 2, 29, 23, 59, 59}));

    // The fields run over into the next unit, signed.
    EXPECT_EQ(fieldsOf(FTSetTime(2024, 1, 1, 25, 0, 0)), (Fields{2024, 1, 2, 1, 0, 0}));
    // One second before 1 March lands on the last day of February, which exposes the leap rule:
    // the 29th in 2024 and 2000, the 28th in 2023 and 2100.
    EXPECT_EQ(fieldsOf(FTSetTime(2024, 3, 1, 0, 0, -1)), (Fields{2024, 2, 29, 23, 59, 59}));
    EXPECT_EQ(fieldsOf(FTSetTime(2023, 3, 1, 0, 0, -1)), (Fields{2023, 2, 28, 23, 59, 59}));
    EXPECT_EQ(fieldsOf(FTSetTime(2100, 3, 1, 0, 0, -1)), (Fields{2100, 2, 28, 23, 59, 59}));
    EXPECT_EQ(fieldsOf(FTSetTime(2000, 3, 1, 0, 0, -1)), (Fields{2000, 2, 29, 23, 59, 59}));
    // Months past December add nothing further; years up to 1970 count none.
    EXPECT_EQ(FT2ULL(FTSetTime(2023, 13, 1, 0, 0, 0)), FT2ULL(FTSetTime(2024, 1, 1, 0, 0, 0)));
    // Month 40 is worth no more than month 13: both count the twelve months of 2023 and stop at 1
    // January 2024.
    EXPECT_EQ(FT2ULL(FTSetTime(2023, 40, 1, 0, 0, 0)), FT2ULL(FTSetTime(2024, 1, 1, 0, 0, 0)));
    EXPECT_EQ(FT2ULL(FTSetTime(1965, 3, 1, 0, 0, 0)), FT2ULL(FTSetTime(1970, 3, 1, 0, 0, 0)));

    // The yyyymmdd form the tables use.
    const int date = 20240305;
    // 20240305 / 10000 is 2024, 305 / 100 is 3 and 20240305 % 100 is 5. With 23:59:59 the result
    // is the last second of that day.
    EXPECT_EQ(fieldsOf(FTSetTime(date / 10000, date % 10000 / 100, date % 100, 23, 59, 59)),
              (Fields{2024, 3, 5, 23, 59, 59}));
}

TEST_P(GameClock, MidnightKeepsSubSecondTicks) {
    // Only hours, minutes and seconds are cleared. Two times of the same day give equal midnights
    // only if their sub-second ticks are equal too, here 1234 ticks or 123.4 microseconds.
    const unsigned long long t = FT2ULL(FTSetTime(2024, 3, 5, 7, 8, 9)) + 1234;
    EXPECT_EQ(FT2ULL(FTDefaultDayTime(ULL2FT(t))), FT2ULL(FTSetTime(2024, 3, 5, 0, 0, 0)) + 1234);
    const _FILETIME midnight = FTSetTime(2024, 3, 5, 0, 0, 0);
    EXPECT_EQ(FT2ULL(FTDefaultDayTime(midnight)), FT2ULL(midnight));
}

// The result is midnight, one to seven days ahead, with today taken from the game frame. At
// kNewYear2024 plus 14:59:59 it is still Monday there, so Tuesday is one day off. A second later
// it is Tuesday, and the same question gives 9 January.
TEST_P(GameClock, NextWeekdayIsStrictlyAfterToday) {
    struct Case {
        long long deviceUnix;
        int weekday;
        Fields expected;
    };
    const Case cases[] = {
        {kNewYear2024, 1, {2024, 1, 8, 0, 0, 0}},  // today's weekday: a week on
        {kNewYear2024, 2, {2024, 1, 2, 0, 0, 0}},  // tomorrow
        {kNewYear2024, 0, {2024, 1, 7, 0, 0, 0}},
        {kNewYear2024, 6, {2024, 1, 6, 0, 0, 0}},
        {kNewYear2024 + 14 * 3600 + 3599, 2, {2024, 1, 2, 0, 0, 0}},  // Monday 23:59:59
        {kNewYear2024 + 15 * 3600, 2, {2024, 1, 9, 0, 0, 0}},         // Tuesday 00:00:00
        {1709218799, 5, {2024, 3, 1, 0, 0, 0}},                       // across a leap day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceUnix);
        SCOPED_TRACE(c.weekday);
        testsupport::ScopedClock device(c.deviceUnix);
        EXPECT_EQ(fieldsOf(GetFileTimeNextWeekDay(c.weekday)), c.expected);
    }
    testsupport::ScopedClock device(kNewYear2024);
    // The device clock stands still, so the separate reads of the current time on both sides
    // agree.
    EXPECT_EQ(FT2ULL(GetFileTimeNextWeekDay(GetDayOfWeek())), FT2ULL(FTDefaultDayTime(FTGetNow())) + 7 * FT_DAY);
}

// The month is read after the nine hours are added, so two neighbouring seconds, 1735657199 and
// 1735657200, give 1 January and 1 February 2025.
TEST_P(GameClock, NextMonthFirstDayRollsOverTheYear) {
    struct Case {
        long long deviceUnix;
        Fields expected;
    };
    const Case cases[] = {
        {1734220800, {2025, 1, 1, 0, 0, 0}},  // 2024-12-15
        {1735657199, {2025, 1, 1, 0, 0, 0}},  // game frame 2024-12-31 23:59:59
        {1735657200, {2025, 2, 1, 0, 0, 0}},  // game frame 2025-01-01 while UTC is still in December
        {1706659200, {2024, 2, 1, 0, 0, 0}},  // 2024-01-31
        {1709218799, {2024, 3, 1, 0, 0, 0}},  // 2024-02-29 23:59:59
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceUnix);
        testsupport::ScopedClock device(c.deviceUnix);
        EXPECT_EQ(fieldsOf(GetFileTimeNextMonthFirstDay()), c.expected);
    }
}

TEST_P(GameClock, ArithmeticIsUnsignedAndWraps) {
    const _FILETIME t = FTSetTime(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(fieldsOf(FTAdd(t, 1, 2, 3, 4)), (Fields{2024, 3, 6, 9, 11, 13}));
    // Counts may be negative and are carried through the calendar: five days back from 5 March is
    // 29 February, and ten seconds back from 07:08:09 is 07:07:59.
    EXPECT_EQ(fieldsOf(FTAdd(t, -5, 0, 0, -10)), (Fields{2024, 2, 29, 7, 7, 59}));
    EXPECT_EQ(fieldsOf(FTAddDay(t, 30)), (Fields{2024, 4, 4, 7, 8, 9}));
    EXPECT_EQ(fieldsOf(FTAddHour(t, -8)), (Fields{2024, 3, 4, 23, 8, 9}));
    EXPECT_EQ(fieldsOf(FTAddMin(t, 52)), (Fields{2024, 3, 5, 8, 0, 9}));
    // 31536000 seconds are 365 days. The leap day of 2024 lies before t, so the same date comes up
    // one year later.
    EXPECT_EQ(fieldsOf(FTAddSec(t, 3600 * 24 * 365)), (Fields{2025, 3, 5, 7, 8, 9}));

    // Nothing stops at tick 0: one second earlier wraps to 2^64 - 10000000. A caller that may meet
    // an earlier time has to check for it or use FTSubtract with its clamp.
    EXPECT_EQ(FT2ULL(FTAddSec(ULL2FT(0), -1)), 0ULL - FT_SECOND);
    EXPECT_EQ(FT2ULL(FileTimeSubtract(ULL2FT(5), ULL2FT(7))), 0ULL - 2);
    EXPECT_EQ(FileTimeSubtract2ULL(ULL2FT(7 * FT_DAY), ULL2FT(FT_DAY)), 6 * FT_DAY);
    EXPECT_EQ(FT2ULL(FileTimeAdd(ULL2FT(3), ULL2FT(4))), 7ULL);

    // Each reader gives the whole span in its own unit, not a remainder: 2 days 3 hours are 51
    // hours, 51 * 60 + 4 = 3064 minutes and 3064 * 60 + 5 = 183845 seconds. The last 9999999
    // ticks, one short of a second, are cut.
    const _FILETIME span = ULL2FT(2 * FT_DAY + 3 * FT_HOUR + 4 * FT_MINUTE + 5 * FT_SECOND + 9999999);
    EXPECT_EQ(FT2DAY(span), 2ULL);
    EXPECT_EQ(FT2HOUR(span), 51ULL);
    EXPECT_EQ(FT2MIN(span), 51ULL * 60 + 4);
    EXPECT_EQ(FT2SEC(span), (51ULL * 60 + 4) * 60 + 5);
}

TEST_P(GameClock, ComparisonsAndPeriodsIncludeBothEnds) {
    // The high half decides before the low half.
    const _FILETIME big = ULL2FT(1ULL << 32);
    // big has halves 1 and 0, small has 0 and 0xFFFFFFFF, so a comparison led by the low half
    // would give the opposite sign.
    const _FILETIME small = ULL2FT(0xFFFFFFFFULL);
    EXPECT_EQ(CompareFileTime(&big, &small), 1);
    EXPECT_EQ(CompareFileTime(&small, &big), -1);
    EXPECT_EQ(CompareFileTime(&big, &big), 0);

    const _FILETIME s = FTSetTime(2024, 3, 1, 0, 0, 0);
    const _FILETIME e = FTSetTime(2024, 3, 31, 23, 59, 59);
    EXPECT_TRUE(IsPeriodTimeAvailable(s, e, s));
    EXPECT_TRUE(IsPeriodTimeAvailable(s, e, e));
    EXPECT_TRUE(IsPeriodTimeAvailable(s, e, FTSetTime(2024, 3, 15, 12, 0, 0)));
    EXPECT_FALSE(IsPeriodTimeAvailable(s, e, ULL2FT(FT2ULL(s) - 1)));
    EXPECT_FALSE(IsPeriodTimeAvailable(s, e, ULL2FT(FT2ULL(e) + 1)));
    // With the ends swapped, s lies before the start e and is refused.
    EXPECT_FALSE(IsPeriodTimeAvailable(e, s, s));

    const _FILETIME t = FTSetTime(2024, 3, 5, 7, 8, 9);
    // before is true when the given fields lie strictly after t; the same second gives false.
    struct Case {
        Fields given;
        bool before;
    };
    // Larger units overrule smaller ones: 08:00:00 is later than 07:08:09 in spite of its smaller
    // minutes and seconds, and 29 February 23:59:59 is earlier than 5 March in spite of its larger
    // day and hour.
    const Case cases[] = {
        {{2024, 3, 5, 7, 8, 10}, true},    {{2024, 3, 5, 7, 8, 9}, false},      {{2024, 3, 5, 7, 8, 8}, false},
        {{2024, 3, 5, 8, 0, 0}, true},     {{2024, 3, 5, 6, 59, 59}, false},    {{2024, 3, 6, 0, 0, 0}, true},
        {{2024, 3, 4, 23, 59, 59}, false}, {{2024, 4, 1, 0, 0, 0}, true},       {{2024, 2, 29, 23, 59, 59}, false},
        {{2025, 1, 1, 0, 0, 0}, true},     {{2023, 12, 31, 23, 59, 59}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const Fields& g = c.given;
        EXPECT_EQ(FTCompare(t, g.year, g.month, g.day, g.hour, g.minute, g.second), c.before);
    }
}

TEST_P(GameClock, SubtractSplitsWithAndWithoutClamp) {
    const _FILETIME b = FTSetTime(2024, 3, 5, 7, 8, 9);
    // The extra half second has to vanish from the split, since 4.5 seconds are cut to 4.
    const _FILETIME a = ULL2FT(FT2ULL(FTAdd(b, 1, 2, 3, 4)) + FT_SECOND / 2);
    for (bool clamp : {false, true}) {
        int d = -1, h = -1, m = -1, s = -1;
        FTSubtract(a, b, d, h, m, s, clamp);
        EXPECT_EQ((std::vector<int>{d, h, m, s}), (std::vector<int>{1, 2, 3, 4}));
    }
    int d = -1, h = -1, m = -1, s = -1;
    FTSubtract(b, b, d, h, m, s, true);
    EXPECT_EQ((std::vector<int>{d, h, m, s}), (std::vector<int>{0, 0, 0, 0}));
    // With the clamp an earlier first time gives the same zeros as two equal times, so the caller
    // cannot tell them apart from the parts.
    FTSubtract(b, a, d, h, m, s, true);
    EXPECT_EQ((std::vector<int>{d, h, m, s}), (std::vector<int>{0, 0, 0, 0}));
    // Unclamped, an earlier a wraps around 2^64 ticks as the unsigned difference does.
    FTSubtract(b, FTAddSec(b, 1), d, h, m, s, false);
    // 2^64 ticks less one second are 1844674407369 whole seconds. 21350398 days leave 20169
    // seconds, which are 5 hours, 36 minutes and 9 seconds.
    EXPECT_EQ((std::vector<int>{d, h, m, s}), (std::vector<int>{21350398, 5, 36, 9}));
}

TEST_P(GameClock, DateTexts) {
    const _FILETIME t = FTSetTime(2024, 3, 5, 7, 8, 9);
    // The second argument decides whether the year is shown.
    EXPECT_EQ(FTDateTimeToStr(t, 1), "2024/03/05 07:08:09");
    EXPECT_EQ(FTDateTimeToStr(t, 0), "03/05 07:08:09");
    EXPECT_EQ(FTDateTimeToStr2(t), "03/05 07:08");
    EXPECT_EQ(FTDateTimeToStr3(t), "07:08");
    EXPECT_EQ(FTDateTimeToMonthDayStr(t), "03/05");
    EXPECT_EQ(FTDateTimeToYearMonthDayStr(t), "2024/03/05");
    // 4560000 ticks of 100 ns are 456 milliseconds.
    EXPECT_EQ(FTDateTimeToLongDetail(ULL2FT(FT2ULL(t) + 4560000)), "2024/03/05 07:08:09.456");
}

TEST_P(GameClock, ServerOffsetMakesNowReadTheServersFrame) {
    testsupport::ScopedClock device(kNewYear2024);
    EXPECT_FALSE(RelTime.isSet());

    // A server an hour and five seconds ahead, then one a day behind.
    for (long long server : {kNewYear2024 + 3605, kNewYear2024 - 86400}) {
        SCOPED_TRACE(server);
        // The second round synchronises while an offset is already set; the new offset has to
        // replace the old one, not add to it.
        FTSyncServerTime(static_cast<unsigned long long>(server));
        EXPECT_TRUE(RelTime.isSet());
        EXPECT_EQ(FT2ULL(FTGetNow()), frameTicks(server));
        // What is kept is a difference, not a fixed time, so ten seconds on the device move the
        // server's time by ten.
        device.clock().advanceSeconds(10);
        EXPECT_EQ(FT2ULL(FTGetNow()), frameTicks(server + 10));
        // Undoes the advance, because the reading after RelTime.clear() below expects the device
        // at exactly kNewYear2024.
        device.clock().setSeconds(kNewYear2024);
    }

    // The same steps one by one, as the online services take them.
    const long long server = kNewYear2024 + 7 * 86400 + 1;
    timeval tv{};
    tv.tv_sec = server;
    _FILETIME serverTicks;
    TimeValToFileTime(serverTicks, tv);
    EXPECT_EQ(FT2ULL(serverTicks), static_cast<unsigned long long>(server) * FT_SECOND + FT_UNIX_EPOCH);
    // TimeValToFileTime gives plain UTC ticks. They need the nine hours before they can be set
    // against FTGetNow, which is in the game frame.
    serverTicks = FTAdd(serverTicks, 0, 9, 0, 0);
    // FTGetNow includes a stored offset. Cleared first, it gives SetRelTime the plain device time
    // to measure from.
    RelTime.clear();
    EXPECT_EQ(FT2ULL(FTGetNow()), frameTicks(kNewYear2024));
    SetRelTime(serverTicks, FTGetNow());
    EXPECT_EQ(FT2ULL(FTGetNow()), frameTicks(server));
    int y, mo, d, h, mi, s;
    FTSeperate(FTGetNow(), y, mo, d, h, mi, s);
    EXPECT_EQ((Fields{y, mo, d, h, mi, s}), (Fields{2024, 1, 8, 9, 0, 1}));
}

TEST_P(GameClock, OffsetReadersNeverSeeAHalfDoneSynchronisation) {
    testsupport::ScopedClock device(kNewYear2024);
    const long long servers[2] = {kNewYear2024 + 12345, kNewYear2024 - 98765};
    // The first offset is set before the worker starts, so one of the two server times is due from
    // the first read on.
    FTSyncServerTime(static_cast<unsigned long long>(servers[0]));

    std::mutex mutex;
    std::condition_variable cv;
    // Guarded by mutex, and set by the worker only after its last synchronisation.
    bool done = false;
    std::thread worker([&] {
        for (int i = 0; i < 20000; ++i) FTSyncServerTime(static_cast<unsigned long long>(servers[i & 1]));
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        cv.notify_all();
    });
    long long unexpected = 0;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (done) break;
        }
        const unsigned long long now = FT2ULL(FTGetNow());
        // With the device clock standing still, exactly two readings are right. A mix of both
        // offsets counts as unexpected, and so does a moment without one, which would read
        // frameTicks(kNewYear2024).
        if (now != frameTicks(servers[0]) && now != frameTicks(servers[1])) ++unexpected;
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The loop above ends only when done is true, so the predicate holds at once and the wait
        // does not sleep.
        EXPECT_TRUE(cv.wait_for(lock, std::chrono::seconds(30), [&] { return done; }));
    }
    worker.join();
    EXPECT_EQ(unexpected, 0);
}

TEST_P(GameClock, TimeValuesThroughTheClockSource) {
    testsupport::ScopedClock device(0);
    device.clock().setMicros(kNewYear2024 * 1000000 + 123456);
    timeval tv{};
    // The qualifier keeps the call apart from the system function of the same name.
    EXPECT_EQ(app::gettimeofday(&tv, nullptr), 0);
    EXPECT_EQ(tv.tv_sec, kNewYear2024);
    EXPECT_EQ(tv.tv_usec, 123456);

    _FILETIME t;
    TimeValToFileTime(t, tv);  // microseconds dropped
    timeval back{};
    // This pair of conversions stays in plain UTC, so the seconds come back without the nine
    // hours.
    FileTimeToTimeVal(t, back);
    EXPECT_EQ(back.tv_sec, kNewYear2024);
    EXPECT_EQ(back.tv_usec, 0);

    const _SYSTEMTIME st = STGetNow();
    EXPECT_EQ((std::vector<int>{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wDayOfWeek}),
              (std::vector<int>{2024, 1, 1, 9, 0, 0, 1}));
    _FILETIME fromSt;
    // fromSt has no value until this call succeeds, so the test stops here on failure.
    ASSERT_TRUE(SystemTimeToFileTime(&st, &fromSt));
    EXPECT_EQ(FT2ULL(fromSt), FT2ULL(FTGetNow()));
    _SYSTEMTIME bad = st;
    // Month 0 is refused here, not carried over as FTSetTime does with hours and seconds out of
    // range.
    bad.wMonth = 0;
    EXPECT_FALSE(SystemTimeToFileTime(&bad, &fromSt));

    // Despite its name the result is game-frame time: 9 o'clock under each zone of kZones.
    const TimeInfo info = GetTimeLocal();
    EXPECT_EQ((std::vector<int>{info.year, info.month, info.day, info.hour, info.minute, info.second, info.weekday}),
              (std::vector<int>{2024, 1, 1, 9, 0, 0, 1}));
}

// GoogleTest allows only letters, digits and underscores in these names, so the index stands in
// for the zone string.
INSTANTIATE_TEST_SUITE_P(TimeZones, GameClock, ::testing::ValuesIn(kZones),
                         [](const auto& info) { return "Zone" + std::to_string(info.index); });

// The same questions asked in one process under every zone give the same answers.
TEST(GameClockZones, ResultsDoNotDependOnTheDeviceZone) {
    // The clock is pinned inside the lambda, so each call starts from the same second, Tuesday
    // 2024-12-31 23:59:59 in the game frame.
    auto answers = [] {
        std::string out;
        testsupport::ScopedClock device(1735657199);
        out += FTDateTimeToStr(FTGetNow(), 1) + "|" + std::to_string(GetDayOfWeek()) + "|";
        out += FTDateTimeToStr(GetFileTimeNextMonthFirstDay(), 1) + "|";
        out += FTDateTimeToStr(GetFileTimeNextWeekDay(5), 1) + "|";
        out += std::to_string(FT2ULL(FTSetTime(2024, 2, 29, 23, 59, 59))) + "|";
        out += FTDateTimeToStr(FTDefaultDayTime(FTGetNow()), 1);
        return out;
    };
    std::vector<std::string> results;
    for (const char* tz : kZones) {
        testsupport::ScopedTimeZone zone(tz);
        results.push_back(answers());
    }
    {
        // POSIX offsets are positive to the west, so JST-9 lies nine hours ahead of UTC, the same
        // as the game frame.
        testsupport::ScopedTimeZone zone("JST-9");
        results.push_back(answers());
    }
    // Comparing the first result with a literal keeps a mistake common to all zones from passing
    // the loop below.
    ASSERT_EQ(results.front(),
              "2024/12/31 23:59:59|2|2025/01/01 00:00:00|2025/01/03 00:00:00|133537247990000000|2024/12/31 00:00:00");
    for (const std::string& r : results) EXPECT_EQ(r, results.front());
}

TEST(GameClockText, FormatCutsAt1023Characters) {
    EXPECT_EQ(Format("%d-%s", 7, "x"), "7-x");
    // Longer results are cut without any error, so callers cannot rely on Format for long texts.
    const std::string longText(3000, 'a');
    EXPECT_EQ(Format("%s", longText.c_str()), std::string(1023, 'a'));
}

TEST(GameClockText, Trimming) {
    struct Case {
        std::string in, trim, left, right;
    };
    // TrimStr also removes line breaks and \x07, where the one-sided trims stop. In the first case
    // the left trim drops the blank and the tab but keeps \r\n, and the right trim drops nothing
    // because the text ends in \x07.
    const Case cases[] = {
        {" \t\r\nabc \x07", "abc", "\r\nabc \x07", " \t\r\nabc \x07"},
        {"\x80 x \xA0", "\x80 x \xA0", "\x80 x \xA0", "\x80 x \xA0"},  // bytes above 0x80 stay
        {" \xC2\xA0 ", "\xC2\xA0", "\xC2\xA0 ", " \xC2\xA0"},
        {"\x0E a\x06", "\x0E a\x06", "\x0E a\x06", "\x0E a\x06"},
        {"", "", "", ""},
        {" \n\t\v", "", " \n\t\v", " \n\t\v"},  // only blanks: the one-sided trims keep them
        {"  ab  ", "ab", "ab  ", "  ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TrimStr(c.in), c.trim);
        EXPECT_EQ(TrimLeftStr(c.in), c.left);
        EXPECT_EQ(TrimRightStr(c.in), c.right);
    }
}

TEST(GameClockText, CompareNoCase) {
    struct Case {
        std::string a, b;
        int result;
    };
    // '[' is 0x5B, below 'a' (0x61) but above 'A' (0x41), so its -1 shows that letters are folded
    // to lower case. The -1 for \x80 shows that bytes compare as signed values, which puts those
    // from 0x80 up before ASCII.
    const Case cases[] = {
        {"Hello", "hELLO", 0}, {"abc", "ABD", -1}, {"abd", "ABC", 1}, {"ab", "abc", -1},
        {"zz", "a", 1},        {"\x80", "a", -1},  {"", "", 0},       {"[", "a", -1},  // '[' is not folded
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(CompareNoCase(c.a, c.b), c.result);
    }
}
}  // namespace rxtimetest
