/*
 * Does date arithmetic on 64-bit tick counts: the two halves of a _FILETIME are joined into one
 * integer, worked on and split again. Calendar fields come out through split() and go back in
 * through DateToFileTime(), both plain integer arithmetic. The current time is the device clock
 * moved into the game frame plus the offset held in RelTime, which FTSyncServerTime() replaces;
 * while that is absent the device clock counts alone. The string helpers at the end are
 * independent of the clock.
 */
#include "engine/RXTime.h"

#include <cstdarg>
#include <cstdio>

#include "platform/Clock.h"

namespace app {

RelTimeOffset RelTime;

namespace {

// 134,774 days of 86,400 seconds, in microseconds; FT_UNIX_EPOCH is the same distance in 100-ns
// ticks.
constexpr long long kEpochMicrosFrom1601 = 11644473600000000LL;

// C++ division rounds towards zero; this rounds down, so moments before 1970 fall into the right
// day: floorDiv(-1, 86400) is -1, not 0.
long long floorDiv(long long a, long long b) {
    long long q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// For a positive b the result is 0 to b - 1, also when a is negative: floorMod(-1, 7) is 6.
long long floorMod(long long a, long long b) { return a - floorDiv(a, b) * b; }

bool isLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// month must be 1 to 12, as it indexes the table.
int monthDays(long long year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the given proleptic Gregorian date.
long long daysFromCivil(long long y, int m, int d) {
    // Years run from 1 March here, so the leap day comes last and needs no case of its own;
    // January and February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years, exactly 146,097 days, after which the leap pattern repeats.
    const long long era = floorDiv(y, 400);
    const long long yoe = y - era * 400;
    // Days since 1 March. With March as month 0, (153 * month + 2) / 5 is the number of days
    // before it: 61 for May, March's 31 plus April's 30.
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719,468 days lie between 0000-03-01 and 1970-01-01. For the latter the sum is 584,388 +
    // 135,080 - 719,468 = 0.
    return era * 146097 + doe - 719468;
}

// One moment taken apart: month and day count from 1, weekday from 0 for Sunday, and micros is the
// part below the second.
struct Fields {
    long long year;
    int month, day, hour, minute, second, weekday, micros;
    int secondOfDay() const { return hour * 3600 + minute * 60 + second; }
};

// Reads the count as if it were UTC. No time-zone data enters, so game-frame counts give
// game-frame fields on every device.
Fields split(unsigned long long ticks) {
    // Divided while still unsigned, so that every count fits the signed type; the last 100-ns
    // digit is dropped.
    const long long unixMicros = static_cast<long long>(ticks / 10) - kEpochMicrosFrom1601;
    const long long secs = floorDiv(unixMicros, 1000000);
    // Floored, so the second of the day stays within 0 to 86,399: one second before 1970 is day -1
    // at 23:59:59.
    const long long days = floorDiv(secs, 86400);
    const long long sod = secs - days * 86400;

    // From here to the year this undoes daysFromCivil(), with the same March-based years and eras.
    const long long z = days + 719468;
    const long long era = floorDiv(z, 146097);
    const long long doe = z - era * 146097;
    // The corrections take out the leap days, so that 365 divides evenly. The last one matters on
    // the final day of an era: 146,096 gives 145,999 / 365 = 399, where 146,000 would start year
    // 400.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // The March-based month: day 61 gives 307 / 153 = 2, which is May, and the day below becomes
    // 61 - 61 + 1 = 1.
    const long long mp = (5 * doy + 2) / 153;

    Fields f{};
    f.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    f.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February end the March-based year, so their calendar year is one higher.
    f.year = yoe + era * 400 + (f.month <= 2 ? 1 : 0);
    f.hour = static_cast<int>(sod / 3600);
    f.minute = static_cast<int>(sod / 60 % 60);
    f.second = static_cast<int>(sod % 60);
    f.weekday = static_cast<int>(floorMod(days + 4, 7));  // 1970-01-01 was a Thursday
    f.micros = static_cast<int>(unixMicros - secs * 1000000);
    return f;
}

// A negative count wraps in the conversion, and the sum wraps back: -1 gives the tick one second
// before 1970.
unsigned long long secondsToTicks(long long unixSeconds) {
    return static_cast<unsigned long long>(unixSeconds) * FT_SECOND + FT_UNIX_EPOCH;
}

// The device's now in the game frame, without the server offset.
unsigned long long deviceFrameNow() {
    return secondsToTicks(platform::Clock::unixSeconds() + GAME_FRAME_OFFSET_SECONDS);
}

// Signed amounts are summed modulo 2^64, so they may be mixed: one day and -1 hour make 23 hours.
// A negative total is a wrapped count that subtracts once it is added to a time.
unsigned long long span(long long days, long long hours, long long minutes, long long seconds) {
    return static_cast<unsigned long long>(days) * FT_DAY + static_cast<unsigned long long>(hours) * FT_HOUR +
           static_cast<unsigned long long>(minutes) * FT_MINUTE + static_cast<unsigned long long>(seconds) * FT_SECOND;
}

}  // namespace

// One load serves both the test and the value, so a clear() in between cannot hand out the marker.
// out is left as it was when the offset is absent.
bool RelTimeOffset::get(_FILETIME& out) const {
    const unsigned long long v = m_ticks.load(std::memory_order_acquire);
    if (v == kAbsent) return false;
    out = ULL2FT(v);
    return true;
}

// A snapshot only: a worker may set or clear the offset right after. Use get() where the value is
// needed.
bool RelTimeOffset::isSet() const { return m_ticks.load(std::memory_order_acquire) != kAbsent; }

void RelTimeOffset::set(_FILETIME offset) {
    unsigned long long v = FT2ULL(offset);
    // The one offset the absent marker hides (2^63 ticks, some 29,000 years) is held one tick off.
    if (v == kAbsent) ++v;
    m_ticks.store(v, std::memory_order_release);
}

void RelTimeOffset::clear() { m_ticks.store(kAbsent, std::memory_order_release); }

unsigned long long FT2ULL(_FILETIME t) {
    return static_cast<unsigned long long>(t.dwLowDateTime) + (static_cast<unsigned long long>(t.dwHighDateTime) << 32);
}

_FILETIME ULL2FT(unsigned long long ticks) {
    _FILETIME t;
    // Where unsigned long has 64 bits, the mask keeps the high half out of this field; FT2ULL()
    // would otherwise count it twice.
    t.dwLowDateTime = static_cast<unsigned long>(ticks & 0xFFFFFFFFULL);
    t.dwHighDateTime = static_cast<unsigned long>(ticks >> 32);
    return t;
}

_FILETIME FTGetNow() {
    unsigned long long now = deviceFrameNow();
    _FILETIME offset;
    // The offset may be negative in wrapped form: for a device five seconds fast it is 2^64 -
    // 50,000,000, and the addition wraps to five seconds earlier.
    if (RelTime.get(offset)) now += FT2ULL(offset);
    return ULL2FT(now);
}

void SetRelTime(_FILETIME a, _FILETIME b) { RelTime.set(ULL2FT(FT2ULL(a) - FT2ULL(b))); }

void FTSyncServerTime(unsigned long long serverUnixSeconds) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(serverUnixSeconds);
    _FILETIME server;
    TimeValToFileTime(server, tv);
    // The same nine hours that deviceFrameNow() adds, so they cancel out: server 1,000 and device
    // 990 Unix seconds leave an offset of 10 seconds.
    server = FTAdd(server, 0, 9, 0, 0);
    // Measured against the device time without offset. FTGetNow() already contains the previous
    // offset, so a second synchronisation would store only the change since the first.
    SetRelTime(server, ULL2FT(deviceFrameNow()));
}

void TimeValToFileTime(_FILETIME& out, timeval& tv) { out = ULL2FT(secondsToTicks(tv.tv_sec)); }

void FileTimeToTimeVal(_FILETIME t, timeval& tv) {
    const long long unixMicros = static_cast<long long>(FT2ULL(t) / 10) - kEpochMicrosFrom1601;
    // Floored, so tv_usec stays within 0 to 999,999 before 1970 too.
    const long long secs = floorDiv(unixMicros, 1000000);
    tv.tv_sec = static_cast<time_t>(secs);
    tv.tv_usec = static_cast<suseconds_t>(unixMicros - secs * 1000000);
}

void FTSeperate(_FILETIME t, int& year, int& month, int& day, int& hour, int& minute, int& second) {
    const Fields f = split(FT2ULL(t));
    year = static_cast<int>(f.year);
    month = f.month;
    day = f.day;
    hour = f.hour;
    minute = f.minute;
    second = f.second;
}

void FTSeperate2(_FILETIME t, int& weekday, int& hour) {
    const Fields f = split(FT2ULL(t));
    weekday = f.weekday;
    hour = f.hour;
}

void FTSeperateHour(_FILETIME t, int& hour) { hour = split(FT2ULL(t)).hour; }
void FTSeperateDay(_FILETIME t, int& day) { day = split(FT2ULL(t)).day; }
int FTDateTimeToMonthInt(_FILETIME t) { return split(FT2ULL(t)).month; }
int GetDayOfWeek() { return split(FT2ULL(FTGetNow())).weekday; }

// Whole years from 1970 (none for 1970 and earlier), then whole months of the year (months
// past December add nothing), then the rest as signed amounts.
void DateToFileTime(int year, int month, int day, int hour, int minute, int second, _FILETIME& out) {
    long long days = year > 1970 ? daysFromCivil(year, 1, 1) : 0;
    // For March 2024 this adds 31 and 29 days.
    for (int m = 1; m < month && m <= 12; ++m) days += monthDays(year, m);
    // The day is not limited to the month: day 0 is the last day of the month before, and 32
    // January is 1 February.
    days += static_cast<long long>(day) - 1;
    out = ULL2FT(FT_UNIX_EPOCH + span(days, hour, minute, second));
}

_FILETIME FTSetTime(int year, int month, int day, int hour, int minute, int second) {
    _FILETIME out;
    DateToFileTime(year, month, day, hour, minute, second, out);
    return out;
}

_FILETIME FTDefaultDayTime(_FILETIME t) {
    const unsigned long long ticks = FT2ULL(t);
    // Two times of the same day come out equal only if their sub-second ticks match.
    return ULL2FT(ticks - static_cast<unsigned long long>(split(ticks).secondOfDay()) * FT_SECOND);
}

_FILETIME GetFileTimeNextWeekDay(int weekday) {
    // One reading of now, so that a midnight between two readings cannot shift the day.
    const unsigned long long now = FT2ULL(FTGetNow());
    const Fields f = split(now);
    // Days ahead, with weekday 0 for Sunday: from Friday (5) to Monday (1) it is floorMod(-4, 7) =
    // 3.
    long long d = floorMod(static_cast<long long>(weekday) - f.weekday, 7);
    // Today's own weekday means a full week ahead.
    if (d == 0) d = 7;
    return ULL2FT(now + span(d, 0, 0, 0) - static_cast<unsigned long long>(f.secondOfDay()) * FT_SECOND);
}

_FILETIME GetFileTimeNextMonthFirstDay() {
    const Fields f = split(FT2ULL(FTGetNow()));
    long long year = f.year;
    int month = f.month + 1;
    if (month > 12) {
        month = 1;
        ++year;
    }
    return FTSetTime(static_cast<int>(year), month, 1, 0, 0, 0);
}

_FILETIME FTAdd(_FILETIME t, int days, int hours, int minutes, int seconds) {
    return ULL2FT(FT2ULL(t) + span(days, hours, minutes, seconds));
}
_FILETIME FTAddDay(_FILETIME t, int days) { return FTAdd(t, days, 0, 0, 0); }
_FILETIME FTAddHour(_FILETIME t, int hours) { return FTAdd(t, 0, hours, 0, 0); }
_FILETIME FTAddMin(_FILETIME t, int minutes) { return FTAdd(t, 0, 0, minutes, 0); }
_FILETIME FTAddSec(_FILETIME t, int seconds) { return FTAdd(t, 0, 0, 0, seconds); }
_FILETIME FileTimeAdd(_FILETIME a, _FILETIME b) { return ULL2FT(FT2ULL(a) + FT2ULL(b)); }
_FILETIME FileTimeSubtract(_FILETIME a, _FILETIME b) { return ULL2FT(FT2ULL(a) - FT2ULL(b)); }
// When a is earlier than b this is a huge wrapped count; LocalFileTimeSubtract() gives the
// negative number.
unsigned long long FileTimeSubtract2ULL(_FILETIME a, _FILETIME b) { return FT2ULL(a) - FT2ULL(b); }
long long LocalFileTimeSubtract(_FILETIME a, _FILETIME b) { return static_cast<long long>(FT2ULL(a) - FT2ULL(b)); }
// For a moment these four count whole units since 1601, for a difference its length; the remainder
// is cut.
unsigned long long FT2DAY(_FILETIME t) { return FT2ULL(t) / FT_DAY; }
unsigned long long FT2HOUR(_FILETIME t) { return FT2ULL(t) / FT_HOUR; }
unsigned long long FT2MIN(_FILETIME t) { return FT2ULL(t) / FT_MINUTE; }
unsigned long long FT2SEC(_FILETIME t) { return FT2ULL(t) / FT_SECOND; }

// Both pointers are read without a test and must not be null.
int CompareFileTime(const _FILETIME* a, const _FILETIME* b) {
    const unsigned long long x = FT2ULL(*a);
    const unsigned long long y = FT2ULL(*b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// If start lies after end, no time fits.
bool IsPeriodTimeAvailable(_FILETIME start, _FILETIME end, _FILETIME t) {
    const unsigned long long v = FT2ULL(t);
    return FT2ULL(start) <= v && v <= FT2ULL(end);
}

bool FTCompare(_FILETIME t, int year, int month, int day, int hour, int minute, int second) {
    const Fields f = split(FT2ULL(t));
    // The first field that differs decides. Within the same date the seconds of the day are
    // compared, so a given hour of 24 lies after every time of that date.
    if (f.year != year) return f.year < year;
    if (f.month != month) return f.month < month;
    if (f.day != day) return f.day < day;
    return static_cast<long long>(f.secondOfDay()) <
           static_cast<long long>(hour) * 3600 + static_cast<long long>(minute) * 60 + second;
}

void FTSubtract(_FILETIME a, _FILETIME b, int& days, int& hours, int& minutes, int& seconds, bool clamp) {
    const unsigned long long x = FT2ULL(a);
    const unsigned long long y = FT2ULL(b);
    // Without clamp a negative difference wraps to some 21 million days, so clamp is needed
    // wherever a may be earlier than b.
    const unsigned long long d = (clamp && x <= y) ? 0 : x - y;
    days = static_cast<int>(d / FT_DAY);
    // Each unit is the remainder within the next larger one: 90,061 seconds read as 1 day, 1 hour,
    // 1 minute and 1 second.
    hours = static_cast<int>(d / FT_HOUR % 24);
    minutes = static_cast<int>(d / FT_MINUTE % 60);
    seconds = static_cast<int>(d / FT_SECOND % 60);
}

std::string FTDateTimeToStr(_FILETIME t, unsigned char withYear) {
    const Fields f = split(FT2ULL(t));
    if (withYear == 0) return Format("%02d/%02d %02d:%02d:%02d", f.month, f.day, f.hour, f.minute, f.second);
    return Format("%04d/%02d/%02d %02d:%02d:%02d", static_cast<int>(f.year), f.month, f.day, f.hour, f.minute,
                  f.second);
}

std::string FTDateTimeToStr2(_FILETIME t) {
    const Fields f = split(FT2ULL(t));
    return Format("%02d/%02d %02d:%02d", f.month, f.day, f.hour, f.minute);
}

// Seconds are cut, not rounded: 09:07:59 reads "09:07".
std::string FTDateTimeToStr3(_FILETIME t) {
    const Fields f = split(FT2ULL(t));
    return Format("%02d:%02d", f.hour, f.minute);
}

std::string FTDateTimeToMonthDayStr(_FILETIME t) {
    const Fields f = split(FT2ULL(t));
    return Format("%02d/%02d", f.month, f.day);
}

// The year is not padded here, unlike in FTDateTimeToStr(); from the year 1000 on both look alike.
std::string FTDateTimeToYearMonthDayStr(_FILETIME t) {
    const Fields f = split(FT2ULL(t));
    return Format("%d/%02d/%02d", static_cast<int>(f.year), f.month, f.day);
}

std::string FTDateTimeToLongDetail(_FILETIME t) {
    const Fields f = split(FT2ULL(t));
    return Format("%04d/%02d/%02d %02d:%02d:%02d.%03d", static_cast<int>(f.year), f.month, f.day, f.hour, f.minute,
                  f.second, f.micros / 1000);
}

_SYSTEMTIME STGet(_FILETIME t) {
    const Fields f = split(FT2ULL(t));
    _SYSTEMTIME st;
    // The largest tick count falls near the year 60,000, so 16 bits hold every year split() gives.
    st.wYear = static_cast<unsigned short>(f.year);
    st.wMonth = static_cast<unsigned short>(f.month);
    st.wDayOfWeek = static_cast<unsigned short>(f.weekday);
    st.wDay = static_cast<unsigned short>(f.day);
    st.wHour = static_cast<unsigned short>(f.hour);
    st.wMinute = static_cast<unsigned short>(f.minute);
    st.wSecond = static_cast<unsigned short>(f.second);
    st.wMilliseconds = static_cast<unsigned short>(f.micros / 1000);
    return st;
}

_SYSTEMTIME STGetNow() { return STGet(FTGetNow()); }

TimeInfo GetTimeLocal() {
    // Now is read once, so all fields belong to the same moment, even around midnight.
    const Fields f = split(FT2ULL(FTGetNow()));
    TimeInfo info;
    info.year = static_cast<int>(f.year);
    info.month = f.month;
    info.day = f.day;
    info.hour = f.hour;
    info.minute = f.minute;
    info.second = f.second;
    info.weekday = f.weekday;
    return info;
}

bool SystemTimeToFileTime(const _SYSTEMTIME* st, _FILETIME* out) {
    // The day is checked against 31 only, whatever the month; 30 February passes and rolls over
    // into March.
    if (!st || !out || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 || st->wDay > 31) return false;
    DateToFileTime(st->wYear, st->wMonth, st->wDay, st->wHour, st->wMinute, st->wSecond, *out);
    *out = ULL2FT(FT2ULL(*out) + static_cast<unsigned long long>(st->wMilliseconds) * 10000ULL);
    return true;
}

// Neither the nine hours nor the server offset enters here, unlike in FTGetNow().
int gettimeofday(timeval* tv, void* /*tz*/) {
    if (!tv) return -1;
    const long long us = platform::Clock::unixMicros();
    const long long secs = floorDiv(us, 1000000);
    tv->tv_sec = static_cast<time_t>(secs);
    tv->tv_usec = static_cast<suseconds_t>(us - secs * 1000000);
    return 0;
}

unsigned long long GetMSec() { return 0; }
unsigned long long GetTime() { return 0; }

std::string Format(const char* format, ...) {
    if (!format) return std::string();
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the length of the uncut text, which can exceed the buffer; the return
    // below therefore limits it to the 1,023 characters really written. A negative result is a
    // formatting error and gives "".
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return std::string();
    return std::string(buffer,
                       static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n) : sizeof buffer - 1);
}

// Debug output of the desktop tools; the game says nothing.
void Log(const char* format, ...) {
    if (!format) return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
}

void _CheckDebug() {}

namespace {
// Both tests take unsigned bytes, so those from 0x80 up never match and UTF-8 characters stay
// whole.
bool isTrimByte(unsigned char c) { return (c >= 0x07 && c <= 0x0D) || c == 0x20; }
// Carriage return is not in this set: TrimRightStr() turns "a\r\n" into "a\r", while TrimStr()
// gives "a".
bool isBlank(unsigned char c) { return c == '\t' || c == '\n' || c == '\v' || c == ' '; }
}  // namespace

std::string TrimStr(const std::string& text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && isTrimByte(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && isTrimByte(static_cast<unsigned char>(text[e - 1]))) --e;
    // A text of only trimmed bytes ends with b == e and gives "", unlike in the two functions
    // below.
    return text.substr(b, e - b);
}

std::string TrimLeftStr(const std::string& text) {
    std::size_t b = 0;
    while (b < text.size() && isBlank(static_cast<unsigned char>(text[b]))) ++b;
    return b == text.size() ? text : text.substr(b);
}

std::string TrimRightStr(const std::string& text) {
    std::size_t e = text.size();
    while (e > 0 && isBlank(static_cast<unsigned char>(text[e - 1]))) --e;
    return e == 0 ? text : text.substr(0, e);
}

// Not alphabetical, as the length decides first: "b" comes before "aa".
int CompareNoCase(std::string& a, std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Signed on every platform, whatever plain char is, so bytes from 0x80 up sort before
        // ASCII.
        signed char x = static_cast<signed char>(a[i]);
        signed char y = static_cast<signed char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<signed char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<signed char>(y - 'A' + 'a');
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace app
