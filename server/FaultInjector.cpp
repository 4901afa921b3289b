/*
 * Picks a fault for a request path from a seeded random engine and tallies what it picked; acting
 * on the fault is left to the caller. One mutex guards the options, engine and counts, so draws
 * from several threads form a single sequence.
 */
#include "FaultInjector.h"

namespace gameserver {

const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "none";
        case Fault::Drop:
            return "dropped";
        case Fault::Delay:
            return "delayed";
        case Fault::Status500:
            return "500";
        case Fault::Refused:
            return "refused";
        case Fault::Lost:
            return "reply lost";
    }
    return "?";
}

void FaultInjector::configure(const FaultOptions& options) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_options = options;
    if (m_options.rate < 0) m_options.rate = 0;
    if (m_options.rate > 1) m_options.rate = 1;
    // Reseeding makes a run repeatable: the same seed, rate and order of calls give the same
    // faults.
    m_engine.seed(options.seed);
    m_counts.clear();
}

// Leaves the engine and the counts as they are, so the sequence goes on from where it stood.
void FaultInjector::setRate(double rate) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_options.rate = rate < 0 ? 0 : rate > 1 ? 1 : rate;
}

FaultOptions FaultInjector::options() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_options;
}

Fault FaultInjector::draw(const std::string& path) {
    // Other paths return before the engine is touched and so use up no draws.
    if (path.compare(0, 5, "/api/") != 0 && path.compare(0, 4, "/gl/") != 0) return Fault::None;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_options.rate <= 0) return Fault::None;
    // Two draws a request whatever comes out, so one fault never shifts the next ones.
    const double chance = std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
    const int kind = std::uniform_int_distribution<int>(0, 4)(m_engine);
    // chance lies in [0, 1), so a rate of 1 faults every request that gets here, and at 0.25 a
    // chance of 0.25 passes.
    if (chance >= m_options.rate) return Fault::None;
    static constexpr Fault kinds[] = {Fault::Drop, Fault::Delay, Fault::Status500, Fault::Refused, Fault::Lost};
    const Fault fault = kinds[kind];
    ++m_counts[fault];
    return fault;
}

std::map<Fault, int> FaultInjector::counts() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_counts;
}

int FaultInjector::total() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const auto& [kind, count] : m_counts) n += count;
    return n;
}

}  // namespace gameserver
