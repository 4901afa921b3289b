#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/RXStringTable.h"
#include "platform/Clock.h"

namespace testsupport {

// Runs the device clock on a manual time for the lifetime of the object, then puts the
// previous source back.
class ScopedClock {
public:
    explicit ScopedClock(long long unixSeconds, long long stepMicros = 0);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

    platform::ManualClock& clock() { return *m_clock; }

private:
    std::shared_ptr<platform::ManualClock> m_clock;
    std::shared_ptr<platform::ClockSource> m_previous;
};

// Device microseconds of a game-clock time (the game clock runs nine hours ahead of the device).
long long deviceMicros(int y, int mo, int d, int h, int mi, int s, int micros = 0);

// Sets TZ (and tzset) for the lifetime of the object, then restores it.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& tz);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_had = false;
    std::string m_old;
};

// A UI string table of a few rows, installed for the lifetime of the object.
class ScopedStringTable : public RXStringTable {
public:
    explicit ScopedStringTable(std::map<int, std::string> rows);
    ~ScopedStringTable() override;
    std::string getStrData(int row) const override;

private:
    std::map<int, std::string> m_rows;
    const RXStringTable* m_previous;
};

}  // namespace testsupport
