#pragma once
#include "graphics/RXUICanvas.h"

// The hero screen, made by the lobby's loading (step 72) and deleted by its release. Its screen is not
// built yet: its body is a plain frame with the bottom bar. Frame thread.
class LobbyHero : public RXUICanvas {
public:
    LobbyHero() = default;
    // The screen's body for the main lobby's tab, with the caller's input flag; until the
    // screen is built, a plain frame with the bottom bar.
    void drawMain(unsigned char enabled);

    // The tab buttons (1 = skills) and the skill tab's two bulk buttons. The equipping and
    // levelling rules come with the screen; so far the buttons are counted.
    void doButtonTap(int tab) { selectedTab = tab; }
    // Closes the screen's open popup with result -1.
    void doButtonHidePopup() {
        hidePopup(-1, 1, 0);
        drawState = 0;
    }
    void doButtonAllEquipSkill() { ++allEquipPresses; }
    void doButtonAllLevelupSkill() { ++allLevelupPresses; }
    int selectedTab = 0;
    int allEquipPresses = 0;
    int allLevelupPresses = 0;
};
