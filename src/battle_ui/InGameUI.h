#pragma once
#include "engine/RXCryptoFloat.h"
#include "graphics/RXUICanvas.h"

// The battle HUD (a canvas); so far its speed bonus, which the battle adds to its time scale
// and the battle-speed switches set to 0 or 0.7, and its result step (drawState, the canvas's
// popup id; 0 = no result shown), which the frame clears whenever the game leaves state 1.
// The HUD and its result screens are not built yet. A singleton made by the application's
// start-up and kept while the program runs; frame thread.
class InGameUI : public RXUICanvas {
public:
    static InGameUI* Instance();
    // Drops the singleton so the next Instance() makes a fresh one (tests; a renderer that goes
    // away takes the canvas's renderer with it).
    static void resetInstance();

    // Bonus back to 0.
    using RXUICanvas::init;
    void init(int);

    RXCryptoFloat speedBonus;

private:
    InGameUI() = default;
};
