#pragma once
#include <atomic>
#include <memory>

namespace platform {

// The device's wall clock. Everything that needs the device's time asks the installed source,
// so a test or the host can run the program on a fixed or stepping time.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    // Microseconds since 1970-01-01 00:00:00 UTC.
    virtual long long unixMicros() = 0;
};

// The real clock: the operating system's UTC time.
class SystemClock final : public ClockSource {
public:
    long long unixMicros() override;
};

// A clock that only moves when told to: it reads the time it was set to and then, when a
// step is set, moves on by that step after every read. Safe to set from one thread while
// others read.
class ManualClock final : public ClockSource {
public:
    explicit ManualClock(long long unixSeconds = 0, long long stepMicros = 0)
        : m_micros(unixSeconds * 1000000), m_step(stepMicros) {}

    long long unixMicros() override { return m_micros.fetch_add(m_step.load()); }

    void setSeconds(long long unixSeconds) { m_micros.store(unixSeconds * 1000000); }
    void setMicros(long long unixMicros) { m_micros.store(unixMicros); }
    void advanceSeconds(long long seconds) { m_micros.fetch_add(seconds * 1000000); }
    void advanceMicros(long long micros) { m_micros.fetch_add(micros); }
    // Moved on after every read; 0 holds the time still.
    void setStepMicros(long long step) { m_step.store(step); }

private:
    std::atomic<long long> m_micros;
    std::atomic<long long> m_step;
};

class Clock {
public:
    // Installs a source and returns the one it replaces; null puts the system clock back.
    static std::shared_ptr<ClockSource> install(std::shared_ptr<ClockSource> source);
    static std::shared_ptr<ClockSource> installed();

    static long long unixMicros();
    // Whole seconds, rounded down.
    static long long unixSeconds();
};

}  // namespace platform
