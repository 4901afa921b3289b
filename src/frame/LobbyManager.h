#pragma once
#include <string>

class LobbyMain;

// The lobby's top canvas, so far its screen registry entry for the main lobby, through
// which other parts reach it. A singleton made on first use and never destroyed; frame
// thread.
class LobbyManager {
public:
    static LobbyManager* Instance();

    // The main lobby screen; null until the lobby's loading makes it.
    LobbyMain* lobbyMain = nullptr;

    // --- power and level-up (LobbyManagerLevelup.cpp)
    // Rebuilds the first hero's stats and remembers that a power change is pending; the
    // total power it compares comes with the badge pass.
    void setBeforePower();
    // Starts the account level-up popup: shown for levelupTimer seconds.
    void doShowLevelup();
    bool beforePowerTaken = false;
    bool levelupVisible = false;
    float levelupTimer = 0.0f;

    // --- grade colours (LobbyManagerGrade.cpp)
    // Six hexadecimal digits for "<c" ... ">" mark-up; an unknown grade gets the first.
    std::string getGradeColorString(int grade);

private:
    LobbyManager() = default;
    ~LobbyManager() = delete;
};
