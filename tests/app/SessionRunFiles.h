#pragma once
// What the session runs' tests (the host and the server as child processes) read back: the
// session files, a server state file's player account, and documents with their clock stamps
// made comparable.
#include <json/json.h>

#include <sstream>
#include <string>

#include "Store.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace sessionrun {

inline std::string sessionFile(const std::string& name) {
    return std::string(testsupport::serverConfigDir()) + "/../sessions/" + name;
}

// The host's layout findings of a run's captures that no known fault covers (a line each).
inline std::string layoutFindings(const std::string& output) {
    std::string lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("idlehost: layout: ", 0) == 0) lines += line + "\n";
    return lines;
}

// The parsed text; null when it is not JSON.
inline Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    if (!Json::parseFromStream(builder, in, &v, &errors)) return Json::Value();
    return v;
}

// The run's one player account in a server state file (bots aside).
// The server's state (its SQLite store) in the JSON form of the state document.
inline Json::Value stateDocument(const std::string& stateFile) {
    gameserver::Store store;
    gameserver::State state;
    if (!store.open(stateFile, nullptr) || !store.loadWhole(&state, nullptr)) return Json::Value();
    return state.toJson();
}

inline Json::Value playerAccount(const std::string& stateFile) {
    const Json::Value state = stateDocument(stateFile);
    for (const Json::Value& a : state["accounts"])
        if (a["player_id"].asString().rfind("bot:", 0) != 0) return a;
    return Json::Value();
}

// Clock stamps (file-time ticks, 100 ns from 1601) in a document become one mark: the game
// clock is set to the server's at the login, and the server's runs in real time, so a stamp
// taken from it moves with how long the boot's requests took.
inline void maskClockStamps(Json::Value& v) {
    constexpr Json::UInt64 kYear2000 = 125911584000000000ULL;
    if (v.isArray() || v.isObject()) {
        for (Json::Value& child : v) maskClockStamps(child);
    } else if (v.isUInt64() && v.asUInt64() >= kYear2000) {
        v = "clock";
    }
}

}  // namespace sessionrun
