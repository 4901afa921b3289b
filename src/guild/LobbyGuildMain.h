#pragma once
#include "graphics/RXUICanvas.h"

// The guild screen, made by the lobby's loading (step 52) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyGuildMain : public RXUICanvas {
public:
    LobbyGuildMain() = default;
};
