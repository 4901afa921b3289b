#pragma once
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"

// The dungeons screen, made by the lobby's loading (step 62) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyDungeon : public RXUICanvas {
public:
    LobbyDungeon() = default;

    static constexpr int kPopupDetail = 1;
    // Opens the detail popup of dungeon entry n (drawState, with the entry in popupArg).
    void doButtonShowDetailDungeonInfo(int n) {
        drawState = kPopupDetail;
        popupArg = n;
    }
    // The dungeon list.
    SCROLL scroll;
};
