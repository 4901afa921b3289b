#pragma once
#include <string>

#include "player/REWARD_INFO.h"

// One guild daily mission of the pool ("guildmissiontable"): what counts (missionKind), how
// much is needed (goal) and what has been counted (progress, never above goal). Shared between
// the pool and the set of five, so progress written through either is one value.
struct GuildDailyMission {
    int missionId = 0;
    int missionKind = 0;
    int iconFrame = 0;
    int goal = 0;
    int progress = 0;
    unsigned char rewarded = 0;
    // The localised text with "#VALUE#" replaced by the goal.
    std::string description;
    // Granted with the tag "GMR".
    REWARD_INFO reward;
};
