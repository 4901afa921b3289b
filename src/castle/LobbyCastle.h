#pragma once
#include "graphics/RXUICanvas.h"

// The castle hub, made by the lobby's loading (step 60) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyCastle : public RXUICanvas {
public:
    LobbyCastle() = default;

    // The block game's screen sets this when blocks merge; its lesson clears it and waits for it.
    bool blockMerged = false;
};
