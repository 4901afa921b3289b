#pragma once
#include "graphics/RXUICanvas.h"

// The wings screen, made by the lobby's loading (step 68) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyWing : public RXUICanvas {
public:
    LobbyWing() = default;
};
