#pragma once
#include "graphics/RXUICanvas.h"

// The hero screen, made by the lobby's loading (step 72) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyHero : public RXUICanvas {
public:
    LobbyHero() = default;

    // The tab buttons (1 = skills) and the skill tab's two bulk buttons. The equipping and
    // levelling rules come with the screen; so far the buttons are counted.
    void doButtonTap(int tab) { selectedTab = tab; }
    void doButtonAllEquipSkill() { ++allEquipPresses; }
    void doButtonAllLevelupSkill() { ++allLevelupPresses; }
    int selectedTab = 0;
    int allEquipPresses = 0;
    int allLevelupPresses = 0;
};
