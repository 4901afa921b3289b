#pragma once
#include "graphics/RXUICanvas.h"

// The title canvas, made by the lobby manager in state 0; so far the least of it: the title
// screen with its touch to start, which enters the game (game state 1, the battle and the
// lobby loading), and the account-conflict notice (state 1, draw state 10004), whose tap
// starts the title again. The boot's requests (remote configuration, downloads, login, the
// save download) come with the boot sequence; without them the game is entered on the
// defaults. Frame thread.
class LobbyTitle : public RXUICanvas {
public:
    static constexpr int kConflictDrawState = 10004;

    LobbyTitle() = default;

    void init() override;
    void paint() override;
    // Touch to start: enters the game.
    void doTouchStart();
    // Leaves the title for the game: game state 1, the battle loading, the lobby loading.
    void enterGame();

    int entered = 0;
};
