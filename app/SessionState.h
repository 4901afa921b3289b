#pragma once
// The player's state as a session checkpoint dumps it: asset counters, account and hero
// levels, the arena (score, tickets, log), each dungeon's level and tickets, the tower's floor
// and health, every event's and quest's progress through their documents, and under "saves"
// each owner's own save output (NetDataManager::saveEveryDocument). Frame thread; the
// owners' writes go into the next upload's queue as any save does.
#include <string>

#include <json/json.h>

namespace host {

Json::Value sessionState();
// Sorted keys, two-space indent, a final newline: two dumps of one state are the same text.
std::string writeSessionState(const Json::Value& state);

}  // namespace host
