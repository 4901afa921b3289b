#pragma once
#include "graphics/RXUICanvas.h"

// The challenges popup, made by the lobby's loading (step 50) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyPopupChallenge : public RXUICanvas {
public:
    LobbyPopupChallenge() = default;
};
