/*
 * Holds the process-wide time source behind a mutex and falls back to one shared system clock
 * while none is installed. A read copies the shared pointer under the lock and asks for the time
 * after releasing it, so a source replaced meanwhile lives until that read ends.
 */
#include "platform/Clock.h"

#include <chrono>
#include <mutex>

namespace platform {
namespace {

std::shared_ptr<ClockSource> systemClock() {
    static const std::shared_ptr<ClockSource> clock = std::make_shared<SystemClock>();
    return clock;
}

// The source is swapped rarely (start-up, tests) and read often from several threads.
std::mutex g_sourceMutex;
std::shared_ptr<ClockSource> g_source;

}  // namespace

long long SystemClock::unixMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::shared_ptr<ClockSource> Clock::install(std::shared_ptr<ClockSource> source) {
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    std::shared_ptr<ClockSource> previous = g_source ? g_source : systemClock();
    g_source = std::move(source);
    return previous;
}

std::shared_ptr<ClockSource> Clock::installed() {
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    return g_source ? g_source : systemClock();
}

long long Clock::unixMicros() { return installed()->unixMicros(); }

long long Clock::unixSeconds() {
    // Division truncates toward zero, so a negative remainder needs one step down: -1 microsecond
    // gives quotient 0, remainder -1 and second -1.
    long long us = unixMicros();
    long long s = us / 1000000;
    return (us % 1000000 < 0) ? s - 1 : s;
}

}  // namespace platform
