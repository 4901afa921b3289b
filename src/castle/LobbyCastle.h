#pragma once
#include "graphics/RXUICanvas.h"

// The castle hub, made by the lobby's loading (step 60) and deleted by its release. Its screen is not
// built yet: its body is a plain frame with the bottom bar. Frame thread.
class LobbyCastle : public RXUICanvas {
public:
    LobbyCastle() = default;
    // The screen's body for the main lobby's tab, with the caller's input flag; until the
    // screen is built, a plain frame with the bottom bar.
    void drawMain(unsigned char enabled);

    // States: 0 the hub, 1 the block game, 3 the ruins, 4 the farm, 7 a building.
    static constexpr int kStateHub = 0;
    static constexpr int kStateBlockGame = 1;
    static constexpr int kStateRuins = 3;
    static constexpr int kStateFarm = 4;
    static constexpr int kStateBuilding = 7;
    // The dragon nest is the building the pet screen leads to.
    static constexpr int kStateDragonNest = kStateBuilding;
    // Entering the castle tab: the hub.
    void init() override { state = kStateHub; }
    // Opens castle sub-screen n (1 block game, 3 ruins, 4 farm, 7 the dragon nest) when its
    // content is open, else its unlock hint.
    void doButtonMenu(int n);
    // The ruins' and the farm's open popup (0 none); their screens come with the castle.
    int ruinsPopup = 0;
    int farmPopup = 0;
    // Closes the open popup of the ruins or the farm screen shown now; false when none is open.
    bool hideSubScreenPopup();

    // The block game's screen sets this when blocks merge; its lesson clears it and waits for it.
    bool blockMerged = false;
};
