#pragma once
#include "graphics/RXUICanvas.h"

// The runes screen, made by the lobby's loading (step 58) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyRune : public RXUICanvas {
public:
    LobbyRune() = default;
};
