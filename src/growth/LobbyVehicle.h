#pragma once
#include "graphics/RXUICanvas.h"

// The vehicles screen, made by the lobby's loading (step 70) and deleted by its release. Its screen is not
// built yet: its body is a plain frame with the bottom bar. Frame thread.
class LobbyVehicle : public RXUICanvas {
public:
    LobbyVehicle() = default;
    // The screen's body for the main lobby's tab, with the caller's input flag; until the
    // screen is built, a plain frame with the bottom bar.
    void drawMain(unsigned char enabled);

    // The screen's tab buttons: the selected tab (0 the first).
    void doButtonTap(int tab) { selectedTab = tab; }
    int selectedTab = 0;

    // The level-up effect the vehicle manager starts on a level-up: the flag and its two
    // animations, each restarted to play once.
    unsigned char levelupEffect = 0;
    RXTicker levelupEffectTicker;
    RXTicker levelupEffectTicker2;
};
