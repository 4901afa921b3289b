/*
 * Each scope here swaps one process-wide source (the device clock, TZ, the string table) in its
 * constructor and puts the remembered one back in its destructor, so nested scopes must end in
 * reverse order.
 */
#include "support/ScopedClock.h"

#include <cstdlib>
#include <ctime>

#include "engine/RXTime.h"

namespace testsupport {

ScopedClock::ScopedClock(long long unixSeconds, long long stepMicros)
    : m_clock(std::make_shared<platform::ManualClock>(unixSeconds, stepMicros)),
      m_previous(platform::Clock::install(m_clock)) {}

ScopedClock::~ScopedClock() { platform::Clock::install(m_previous); }

ScopedTimeZone::ScopedTimeZone(const std::string& tz) {
    // The old value is copied because setenv can invalidate getenv's pointer; m_had tells an unset
    // TZ from an empty one.
    if (const char* old = std::getenv("TZ")) {
        m_had = true;
        m_old = old;
    }
    setenv("TZ", tz.c_str(), 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    if (m_had)
        setenv("TZ", m_old.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

ScopedStringTable::ScopedStringTable(std::map<int, std::string> rows)
    : m_rows(std::move(rows)), m_previous(RXStringTable::install(this)) {}

ScopedStringTable::~ScopedStringTable() { RXStringTable::install(m_previous); }

std::string ScopedStringTable::getStrData(int row) const {
    auto it = m_rows.find(row);
    return it == m_rows.end() ? std::string() : it->second;
}

long long deviceMicros(int y, int mo, int d, int h, int mi, int s, int micros) {
    _FILETIME at;
    app::DateToFileTime(y, mo, d, h, mi, s, at);
    const long long unixSeconds = static_cast<long long>((app::FT2ULL(at) - app::FT_UNIX_EPOCH) / app::FT_SECOND);
    // The offset comes off the game time: at nine hours, 09:00 game time gives 00:00 device time.
    return (unixSeconds - app::GAME_FRAME_OFFSET_SECONDS) * 1000000 + micros;
}

}  // namespace testsupport
