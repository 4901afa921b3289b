#pragma once
#include "graphics/RXUICanvas.h"

// The god weapons screen, made by the lobby's loading (step 66) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyGodWeapon : public RXUICanvas {
public:
    LobbyGodWeapon() = default;
};
