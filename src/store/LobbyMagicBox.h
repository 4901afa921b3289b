#pragma once
#include "graphics/RXUICanvas.h"

// The magic box screen, made by the lobby's loading (step 76) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyMagicBox : public RXUICanvas {
public:
    LobbyMagicBox() = default;
};
