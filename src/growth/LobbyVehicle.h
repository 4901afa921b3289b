#pragma once
#include "graphics/RXUICanvas.h"

// The vehicles screen, made by the lobby's loading (step 70) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyVehicle : public RXUICanvas {
public:
    LobbyVehicle() = default;

    // The screen's tab buttons: the selected tab (0 the first).
    void doButtonTap(int tab) { selectedTab = tab; }
    int selectedTab = 0;
};
