/*
 * Keeps two append-only lists, one of configurations and one of events, behind a single mutex.
 * Callers add copies and read back snapshots, so changing a configuration or event after passing
 * it in does not alter what was recorded. Of the two lists, only the events can be emptied.
 */
#include "platform/AttributionSdk.h"

namespace platform {

AttributionSdk* AttributionSdk::getInstance() {
    static AttributionSdk* instance = new AttributionSdk();  // never destroyed: callers may come late
    return instance;
}

void AttributionSdk::start(const AttributionConfig& config) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_starts.push_back(config);
}

void AttributionSdk::trackEvent(const AttributionEvent& event) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(event);
}

std::vector<AttributionConfig> AttributionSdk::starts() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_starts;
}

std::vector<AttributionEvent> AttributionSdk::events() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

void AttributionSdk::clearEvents() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.clear();
}

}  // namespace platform
