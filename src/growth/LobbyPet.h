#pragma once
#include "graphics/RXUICanvas.h"

// The pets screen, made by the lobby's loading (step 56) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyPet : public RXUICanvas {
public:
    LobbyPet() = default;
};
