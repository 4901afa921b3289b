#pragma once
#include "graphics/RXUICanvas.h"

// The wings screen, made by the lobby's loading (step 68) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyWing : public RXUICanvas {
public:
    LobbyWing() = default;

    // The screen's tab buttons: the selected tab (0 the first).
    void doButtonTap(int tab) { selectedTab = tab; }
    int selectedTab = 0;
};
