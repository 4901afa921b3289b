/*
 * Collects log entries in one JSON array, stamping each with the device time as it is added.
 */
#include "player/LogManager.h"

#include <cstdint>

#include "platform/Clock.h"

LogManager* LogManager::Instance() {
    static LogManager* instance = new LogManager();
    return instance;
}

void LogManager::add(int type, const Json::Value& payload) {
    Json::Value entry(Json::objectValue);
    entry["type"] = type;
    entry["log"] = payload;
    // Wraps modulo 2^32 as the stored field did.
    entry["log_time"] = static_cast<Json::Int>(static_cast<std::uint32_t>(platform::Clock::unixSeconds()));
    m_logs.append(entry);
}

// A default Json::Value would be null, while getLogs() promises an array even when empty.
void LogManager::clear() { m_logs = Json::Value(Json::arrayValue); }
