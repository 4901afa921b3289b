#pragma once
#include "engine/RXCryptoFloat.h"
#include "graphics/RXUICanvas.h"

class RXAnimationInfo;

// The battle HUD (a canvas); so far its speed bonus, which the battle adds to its time scale
// and the battle-speed switches set to 0 or 0.7, its result step (drawState, the canvas's
// popup id; 0 = no result shown), which the frame clears whenever the game leaves state 1,
// and the battle UI animation "game_ui" that actors, effects and texts draw their bars and
// marks from. The HUD's own screens are not built yet. A singleton made by the application's
// start-up and kept while the program runs; frame thread.
class InGameUI : public RXUICanvas {
public:
    static InGameUI* Instance();
    // Drops the singleton so the next Instance() makes a fresh one (tests; a renderer that goes
    // away takes the canvas's renderer with it).
    static void resetInstance();

    // Bonus back to 0. The player state's resets call it too, so it touches no renderer: the
    // battle's set-up loads the animations with loadRes right after it.
    using RXUICanvas::init;
    void init(int mode);
    // "game_ui" at 0.9 x the design scale (the cached one when it is loaded).
    void loadRes();
    // Frees "game_ui" and forgets it.
    void releaseRes();
    // The hero's third skill cut-in; so far only its mark.
    void setHeroSkillEffect() { heroSkillCutIn = true; }

    RXCryptoFloat speedBonus;
    RXAnimationInfo* gameUiAni = nullptr;
    bool heroSkillCutIn = false;
    int mode = 0;

private:
    InGameUI() = default;
};
