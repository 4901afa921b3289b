#pragma once
#include "graphics/RXUICanvas.h"

// The limited-time offers screen, made by the lobby's loading (step 42) and deleted by its release. Its screen is not
// built yet: its body is a plain frame with the bottom bar. Frame thread.
class LobbyLimitTimeEvent : public RXUICanvas {
public:
    LobbyLimitTimeEvent() = default;
    // The screen's body for the main lobby's tab, with the caller's input flag; until the
    // screen is built, a plain frame with the bottom bar.
    void drawMain(unsigned char enabled);
};
