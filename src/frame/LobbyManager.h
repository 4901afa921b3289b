#pragma once

class LobbyMain;

// The lobby's top canvas, so far its screen registry entry for the main lobby, through
// which other parts reach it. A singleton made on first use and never destroyed; frame
// thread.
class LobbyManager {
public:
    static LobbyManager* Instance();

    // The main lobby screen; null until the lobby's loading makes it.
    LobbyMain* lobbyMain = nullptr;

private:
    LobbyManager() = default;
    ~LobbyManager() = delete;
};
