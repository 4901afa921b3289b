#pragma once
#include "graphics/RXUICanvas.h"

// The party screen, made by the lobby's loading (step 74) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyParty : public RXUICanvas {
public:
    LobbyParty() = default;

    // The two bulk buttons: every unit into the slots, every unit a level up. Their rules come
    // with the screen; so far the buttons are counted.
    void doButtonAllEqipSlot() { ++allEquipPresses; }
    void doButtonAllLevelupPlayer() { ++allLevelupPresses; }
    int allEquipPresses = 0;
    int allLevelupPresses = 0;
};
