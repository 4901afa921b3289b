#pragma once
#include "graphics/RXUICanvas.h"

// The vehicles screen, made by the lobby's loading (step 70) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyVehicle : public RXUICanvas {
public:
    LobbyVehicle() = default;
};
