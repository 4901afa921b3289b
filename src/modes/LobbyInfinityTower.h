#pragma once
#include "graphics/RXUICanvas.h"

// The infinity tower screen, made by the lobby's loading (step 54) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyInfinityTower : public RXUICanvas {
public:
    LobbyInfinityTower() = default;
};
