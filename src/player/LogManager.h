#pragma once
#include <json/json.h>

// The game log: entries {"type", "log", "log_time"} that features append when something
// worth auditing happens, uploaded and emptied by the save synchronisation. "log_time" is
// the device clock's Unix seconds (platform::Clock, never the game clock with its server
// offset), truncated to 32 bits. A singleton made on first use and never destroyed.
// Frame thread only: the synchronisation takes the entries on the frame thread too.
class LogManager {
public:
    static LogManager* Instance();

    // Appends a copy of the payload; type is 0 to 29 by convention (not checked).
    void add(int type, const Json::Value& payload);
    // Empties the entries.
    void clear();

    // The entries, a JSON array (empty at creation).
    const Json::Value& getLogs() const { return m_logs; }

private:
    LogManager() : m_logs(Json::arrayValue) {}
    ~LogManager() = delete;

    Json::Value m_logs;
};
