#include "support/ScopedClock.h"

#include <cstdlib>
#include <ctime>

namespace testsupport {

ScopedClock::ScopedClock(long long unixSeconds, long long stepMicros)
    : m_clock(std::make_shared<platform::ManualClock>(unixSeconds, stepMicros)),
      m_previous(platform::Clock::install(m_clock)) {}

ScopedClock::~ScopedClock() { platform::Clock::install(m_previous); }

ScopedTimeZone::ScopedTimeZone(const std::string& tz) {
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

}  // namespace testsupport
