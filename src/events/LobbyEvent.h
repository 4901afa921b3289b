#pragma once
#include "graphics/RXUICanvas.h"

// The timed events screen, made by the lobby's loading (step 44) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyEvent : public RXUICanvas {
public:
    LobbyEvent() = default;
};
