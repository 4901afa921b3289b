#pragma once
#include <string>

#include "player/REWARD_INFO.h"

// One guild daily mission of the pool ("guildmissiontable"): what counts (missionKind), how
// much is needed (goal) and what has been counted (progress, never above goal). Shared between
// the pool and the set of five, so progress written through either is one value.
struct GuildDailyMission {
    // What a mission counts, as the reporters pass it to GuildInfo::guildMissionValueIncrease.
    enum KIND : int {
        KIND_DONATION = 0,
        KIND_GEAR_MADE = 1,
        KIND_GUILD_BOSS = 2,
        KIND_ENEMY_KILL = 3,
        KIND_UNIT_SUMMON = 4,
        KIND_SKILL_SUMMON = 5,
        KIND_NONE = 6,
        KIND_BLOCK_MOVE = 7,
        KIND_DIA_MINE = 8,
        KIND_WITCH_HOUSE = 9,
        KIND_RESEARCH = 10,
        KIND_FENRIR = 11,
        KIND_ARENA = 12,
        KIND_MANA_STONE = 13
    };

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
