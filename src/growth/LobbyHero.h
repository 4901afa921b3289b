#pragma once
#include "graphics/RXUICanvas.h"

// The hero screen, made by the lobby's loading (step 72) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyHero : public RXUICanvas {
public:
    LobbyHero() = default;
};
