#pragma once
#include "graphics/RXUICanvas.h"

// The arena screen, made by the lobby's loading (step 78) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyArena : public RXUICanvas {
public:
    LobbyArena() = default;
};
