#pragma once
#include "graphics/RXUICanvas.h"

// The wings screen, made by the lobby's loading (step 68) and deleted by its release. Its screen is not
// built yet: its body is a plain frame with the bottom bar. Frame thread.
class LobbyWing : public RXUICanvas {
public:
    LobbyWing() = default;
    // The screen's body for the main lobby's tab, with the caller's input flag; until the
    // screen is built, a plain frame with the bottom bar.
    void drawMain(unsigned char enabled);

    // The screen's tab buttons: the selected tab (0 the first).
    void doButtonTap(int tab) { selectedTab = tab; }
    int selectedTab = 0;
    // A level or grade was raised: the level-up effect starts again.
    void startLevelupEffect() { effectOn = true; }
    bool effectOn = false;
};
