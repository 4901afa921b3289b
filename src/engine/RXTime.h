#pragma once
#include <sys/time.h>

#include <atomic>
#include <string>

// A 64-bit count of 100-ns ticks since 1601-01-01 00:00, kept as two 32-bit halves.
// Game times are counts in the game frame: UTC shifted by nine hours.
struct _FILETIME {
    unsigned long dwLowDateTime = 0;
    unsigned long dwHighDateTime = 0;
};

struct _SYSTEMTIME {
    unsigned short wYear = 0;
    unsigned short wMonth = 0;
    unsigned short wDayOfWeek = 0;
    unsigned short wDay = 0;
    unsigned short wHour = 0;
    unsigned short wMinute = 0;
    unsigned short wSecond = 0;
    unsigned short wMilliseconds = 0;
};

namespace app {

constexpr unsigned long long FT_SECOND = 10000000ULL;
constexpr unsigned long long FT_MINUTE = 60 * FT_SECOND;
constexpr unsigned long long FT_HOUR = 60 * FT_MINUTE;
constexpr unsigned long long FT_DAY = 24 * FT_HOUR;
// Tick of 1970-01-01 00:00:00.
constexpr unsigned long long FT_UNIX_EPOCH = 116444736000000000ULL;
// The game frame runs nine hours ahead of UTC, without daylight saving.
constexpr long long GAME_FRAME_OFFSET_SECONDS = 9 * 3600;
constexpr unsigned long long FT_GAME_FRAME_OFFSET = GAME_FRAME_OFFSET_SECONDS * FT_SECOND;

struct TimeInfo {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;
};

// The offset learnt from the game server (server frame time minus device frame time), absent
// until the first synchronisation. It is written by request workers and read everywhere, so
// offset and absent state live in one atomic word: a reader sees the old or the new offset.
class RelTimeOffset {
public:
    constexpr RelTimeOffset() = default;
    // False while absent.
    bool get(_FILETIME& out) const;
    bool isSet() const;
    void set(_FILETIME offset);
    void clear();

private:
    static constexpr unsigned long long kAbsent = 0x8000000000000000ULL;
    std::atomic<unsigned long long> m_ticks{kAbsent};
};

extern RelTimeOffset RelTime;

// Conversions between the two halves and the 64-bit count.
unsigned long long FT2ULL(_FILETIME t);
_FILETIME ULL2FT(unsigned long long ticks);

// Device UTC + 9 h, plus the server offset once one is known. Whole seconds.
_FILETIME FTGetNow();
// Replaces the server offset with a - b.
void SetRelTime(_FILETIME a, _FILETIME b);
// The whole synchronisation with a server time in Unix seconds, as one store of the offset:
// server seconds into the game frame, minus the device's game-frame now without offset.
void FTSyncServerTime(unsigned long long serverUnixSeconds);
// tv_sec in ticks; no nine-hour shift, the microseconds are dropped.
void TimeValToFileTime(_FILETIME& out, timeval& tv);
void FileTimeToTimeVal(_FILETIME t, timeval& tv);

// Game-frame fields of a tick count.
void FTSeperate(_FILETIME t, int& year, int& month, int& day, int& hour, int& minute, int& second);
// weekday 0 = Sunday.
void FTSeperate2(_FILETIME t, int& weekday, int& hour);
void FTSeperateHour(_FILETIME t, int& hour);
void FTSeperateDay(_FILETIME t, int& day);
int FTDateTimeToMonthInt(_FILETIME t);
int GetDayOfWeek();

// The tick count whose game-frame fields are the given ones (the fields may run over:
// 25 hours is a day and an hour).
void DateToFileTime(int year, int month, int day, int hour, int minute, int second, _FILETIME& out);
_FILETIME FTSetTime(int year, int month, int day, int hour, int minute, int second);

// 00:00:00 of t's game-frame day; the sub-second ticks of t are kept.
_FILETIME FTDefaultDayTime(_FILETIME t);
// 00:00:00 of the next given weekday, strictly after today.
_FILETIME GetFileTimeNextWeekDay(int weekday);
_FILETIME GetFileTimeNextMonthFirstDay();

// Arithmetic wraps modulo 2^64; negative amounts subtract.
_FILETIME FTAdd(_FILETIME t, int days, int hours, int minutes, int seconds);
_FILETIME FTAddDay(_FILETIME t, int days);
_FILETIME FTAddHour(_FILETIME t, int hours);
_FILETIME FTAddMin(_FILETIME t, int minutes);
_FILETIME FTAddSec(_FILETIME t, int seconds);
_FILETIME FileTimeAdd(_FILETIME a, _FILETIME b);
_FILETIME FileTimeSubtract(_FILETIME a, _FILETIME b);
unsigned long long FileTimeSubtract2ULL(_FILETIME a, _FILETIME b);
// a - b in ticks, signed.
long long LocalFileTimeSubtract(_FILETIME a, _FILETIME b);
unsigned long long FT2DAY(_FILETIME t);
unsigned long long FT2HOUR(_FILETIME t);
unsigned long long FT2MIN(_FILETIME t);
unsigned long long FT2SEC(_FILETIME t);

int CompareFileTime(const _FILETIME* a, const _FILETIME* b);
// start <= t <= end.
bool IsPeriodTimeAvailable(_FILETIME start, _FILETIME end, _FILETIME t);
// True when t's game-frame fields lie strictly before the given ones.
bool FTCompare(_FILETIME t, int year, int month, int day, int hour, int minute, int second);
// a - b split into days and the hours, minutes and seconds within them; with clamp, a time
// difference that is not positive reads as 0.
void FTSubtract(_FILETIME a, _FILETIME b, int& days, int& hours, int& minutes, int& seconds, bool clamp);

// Date texts of the game-frame fields.
std::string FTDateTimeToStr(_FILETIME t, unsigned char withYear);
std::string FTDateTimeToStr2(_FILETIME t);
std::string FTDateTimeToStr3(_FILETIME t);
std::string FTDateTimeToMonthDayStr(_FILETIME t);
std::string FTDateTimeToYearMonthDayStr(_FILETIME t);
// "yyyy/mm/dd hh:mm:ss.mmm".
std::string FTDateTimeToLongDetail(_FILETIME t);

// Fields in the game frame, as _SYSTEMTIME and TimeInfo.
_SYSTEMTIME STGet(_FILETIME t);
_SYSTEMTIME STGetNow();
TimeInfo GetTimeLocal();
// Fields (the weekday is ignored) back to ticks; false for a month or day of 0.
bool SystemTimeToFileTime(const _SYSTEMTIME* st, _FILETIME* out);

// Device time through the platform clock; tz is ignored.
int gettimeofday(timeval* tv, void* tz);
unsigned long long GetMSec();
unsigned long long GetTime();

// printf-style text of at most 1,023 characters (longer results are cut).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void _CheckDebug();

// Without leading and trailing bytes 0x07 to 0x0D and blanks.
std::string TrimStr(const std::string& text);
// Without leading (trailing) tab, line feed, vertical tab and blank; a text of only those
// comes back as it is.
std::string TrimLeftStr(const std::string& text);
std::string TrimRightStr(const std::string& text);
// The shorter text is smaller; equal lengths compare with A-Z folded to a-z.
int CompareNoCase(std::string& a, std::string& b);

}  // namespace app
