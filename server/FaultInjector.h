#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>

// FaultInjector: the server's own faults for the fault runs. Each game API and content request
// (login included; never the control route) draws, at the configured rate, one fault:
//   drop       the connection is shut before the handler runs
//   delay      the reply waits past the client's time-out (delayMs), then the connection drops
//   status500  HTTP 500 before the handler runs
//   refused    a reply with the non-zero result kFaultResult before the handler runs
//   lost       the handler runs and applies the request, then its reply is lost (dropped)
// The draws come from one seeded engine in arrival order, so a run with the same seed and the
// same order of requests meets the same faults. Thread-safe; rate 0 (the default) draws none.
namespace gameserver {

enum class Fault { None, Drop, Delay, Status500, Refused, Lost };

const char* faultName(Fault fault);

struct FaultOptions {
    double rate = 0.0;  // 0 to 1
    std::uint32_t seed = 1;
    int delayMs = 2500;  // past the client's time-out of the fault runs
};

class FaultInjector {
public:
    // The result a refused request answers with (this server's own, not the login's -11).
    static constexpr int kFaultResult = -9;

    void configure(const FaultOptions& options);
    // A new rate from here on (0 switches the faults off); the engine and the counts go on.
    void setRate(double rate);
    FaultOptions options() const;
    // The fault for a request to path; None for paths outside "/api/" and "/gl/".
    Fault draw(const std::string& path);
    // Faults drawn so far, by kind.
    std::map<Fault, int> counts() const;
    int total() const;

private:
    mutable std::mutex m_mutex;
    FaultOptions m_options;
    std::mt19937 m_engine{1};
    std::map<Fault, int> m_counts;
};

}  // namespace gameserver
