#pragma once
#include "graphics/RXUICanvas.h"

// The party screen, made by the lobby's loading (step 74) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyParty : public RXUICanvas {
public:
    LobbyParty() = default;
};
