#pragma once
#include "graphics/RXUICanvas.h"

// The limited-time offers screen, made by the lobby's loading (step 42) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyLimitTimeEvent : public RXUICanvas {
public:
    LobbyLimitTimeEvent() = default;
};
