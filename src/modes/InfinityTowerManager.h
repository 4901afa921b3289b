#pragma once
#include <cstdint>

// The infinity tower's season and boards. Owned by the player state; frame thread.
// So far the flags the lobby reads and the tower team's two unit ids; the season, boards and
// shop come with the tower's screens.
class InfinityTowerManager {
public:
    void init() {}
    // Recomputes the tower's notices (none until its screens exist); counted for the lobby.
    void checkUpgrade() { ++upgradeChecks; }
    // Set by the content pass (content 39).
    unsigned char open = 0;
    unsigned char notice = 0;
    std::uint16_t teamUnits[2] = {0, 0};
    int upgradeChecks = 0;
};
