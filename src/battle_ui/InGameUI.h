#pragma once
#include "graphics/RXUICanvas.h"

// The battle HUD singleton, so far what the frame touches: its result step (drawState, the
// canvas's popup id; 0 = no result shown) and the battle speed bonus. The HUD and its result
// screens are not built yet. Made by the application's start-up; frame thread.
class InGameUI : public RXUICanvas {
public:
    static InGameUI* Instance();
    // Drops the singleton so the next Instance() makes a fresh one (tests).
    static void resetInstance();

    // 0 normal, 0.7 with the boost.
    float battleSpeedBonus = 0.0f;

private:
    InGameUI() = default;
};
