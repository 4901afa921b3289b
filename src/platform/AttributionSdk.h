#pragma once
// The attribution SDK as the game's wrapper calls it, and its headless stand-in. Real: a
// configuration made from an app token, an environment and a log-level flag, its log level,
// starting with it, events made from an event token with callback parameters (key and
// value, in the order added) or a revenue amount and currency, and tracking them. The
// stand-in records each start and each tracked event for tests to read; nothing leaves the
// machine and no attribution is done. Any thread; each call takes the recorder's lock.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct AttributionConfig {
    AttributionConfig(std::string appToken, std::string environment, bool allowSuppressLogLevel)
        : appToken(std::move(appToken)),
          environment(std::move(environment)),
          allowSuppressLogLevel(allowSuppressLogLevel) {}
    void setLogLevel(const std::string& level) { logLevel = level; }

    std::string appToken;
    std::string environment;
    bool allowSuppressLogLevel = false;
    std::string logLevel = "INFO";
};

struct AttributionEvent {
    explicit AttributionEvent(std::string token) : eventToken(std::move(token)) {}
    void addCallbackParameter(const std::string& key, const std::string& value) {
        callbackParameters.emplace_back(key, value);
    }
    void setRevenue(double amount, const std::string& code) {
        hasRevenue = true;
        revenue = amount;
        currency = code;
    }

    std::string eventToken;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    bool hasRevenue = false;
    double revenue = 0.0;
    std::string currency;
};

class AttributionSdk {
public:
    static AttributionSdk* getInstance();

    void start(const AttributionConfig& config);
    void trackEvent(const AttributionEvent& event);

    // What the game did so far.
    std::vector<AttributionConfig> starts() const;
    std::vector<AttributionEvent> events() const;
    // Forgets the tracked events (the starts stay: a start happens once per process).
    void clearEvents();

private:
    AttributionSdk() = default;
    mutable std::mutex m_mutex;
    std::vector<AttributionConfig> m_starts;
    std::vector<AttributionEvent> m_events;
};

}  // namespace platform
