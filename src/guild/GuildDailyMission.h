#pragma once
#include <string>

// One guild daily mission of the pool: what counts (missionKind), how much is needed (goal)
// and what has been counted (progress, never above goal). Its table row, description and
// reward come with the guild's missions. Shared between the pool and the day's set of five.
struct GuildDailyMission {
    int missionId = 0;
    int missionKind = 0;
    int iconFrame = 0;
    int goal = 0;
    int progress = 0;
    unsigned char rewarded = 0;
    std::string description;
};
