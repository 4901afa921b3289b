#pragma once
#include <array>

#include "player/BuffInfo.h"
#include "player/REWARD_INFO.h"

// The battle set-up of one dungeon or tower fight: built by the dungeon record (or the tower)
// at each start and owned by it; the battle core's dungeon frames spawn its waves and run its
// clock. Frame thread. Enemy ids of 0 are empty places.
struct DungeonBattleData {
    static constexpr int kWaves = 6;
    static constexpr int kGroup = 5;
    struct Wave {
        std::array<int, kGroup> first{};
        std::array<int, kGroup> second{};
        unsigned char spawnNow = 0;
    };
    int unused0 = 0;
    int enemyLevel = 0;
    int unused1 = 0;
    int bossId = 0;
    std::array<REWARD_INFO, 6> rewards;
    std::array<BuffInfo, 3> abilities;
    int waveCount = 0;
    int waveIndex = 0;
    float timeLeft = 0.0f;
    int unused2 = 0;
    // The sixth record is the boss wave.
    std::array<Wave, kWaves> waves{};
    long long unused3 = 0;
    int unused4 = 0;
};
