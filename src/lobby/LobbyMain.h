#pragma once

// The main lobby screen, so far the one state other parts read: the open popup.
// Frame thread.
class LobbyMain {
public:
    // The open popup's id, 0 when none is open.
    int drawState = 0;

    bool isPopupOpen() const;
};
