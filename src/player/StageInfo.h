#pragma once
#include <array>

#include "player/REWARD_INFO.h"
#include "player/Stat.h"

// The battle's current stage: slot 0 the stage index, 8 the enemy level, 9 the boss time in
// milliseconds; the name is the Stat name. The battle core fills it when a stage loads.
class StageInfo : public Stat {
public:
    static constexpr int kSlots = 10;
    static constexpr int kWaves = 10;
    static constexpr int kGroupSize = 5;

    struct Wave {
        unsigned char present = 0;
        std::array<int, kGroupSize> groupA{};
        std::array<int, kGroupSize> groupB{};
        // The group that enters next (0, 1; 2 once both entered).
        int cursor = 0;
    };

    StageInfo();

    // Clears the per-battle part before a stage loads: map theme, the five further bytes, the
    // value beside the scale and the waves to 0, the scale to 1. Slots, name, battle mode,
    // stage kind and rewards stay.
    void reset();

    unsigned char battleMode = 0;
    unsigned char stageKind = 0;
    unsigned char mapTheme = 0;
    float scale = 1.0f;
    int scaleValue = 0;
    std::array<unsigned char, 5> extraBytes{};
    std::array<Wave, kWaves> waves{};
    std::array<REWARD_INFO, 4> rewards;
    // Map width in screen pixels; reset leaves it.
    float mapWidth = 0.0f;
};
