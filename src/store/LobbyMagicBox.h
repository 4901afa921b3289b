#pragma once
#include "graphics/RXUICanvas.h"

// The magic box screen, made by the lobby's loading (step 76) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyMagicBox : public RXUICanvas {
public:
    LobbyMagicBox() = default;

    // The level-up screen's buttons: split up, start, the speed-up popup and completion. Their
    // rules come with the screen; so far each press is counted.
    void doButtonMagicBoxSplitUp() { ++splitUpPresses; }
    void doButtonMagicBoxLevelUpStart() { ++levelUpStarts; }
    void doButtonShowMagicBoxLevelUpAcceleratePopup() { ++acceleratePopups; }
    void doButtonMagicBoxLevelUpComplete() { ++levelUpCompletions; }
    int splitUpPresses = 0;
    int levelUpStarts = 0;
    int acceleratePopups = 0;
    int levelUpCompletions = 0;
};
