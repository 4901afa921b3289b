#pragma once
#include "graphics/RXUICanvas.h"

// The dungeons screen, made by the lobby's loading (step 62) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyDungeon : public RXUICanvas {
public:
    LobbyDungeon() = default;
};
