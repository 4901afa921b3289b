#pragma once

// The infinity tower's season and boards. Owned by the player state; frame thread.
class InfinityTowerManager {
public:
    void init() {}
    void checkUpgrade() {}
    // Set by the content pass (content 39).
    unsigned char open = 0;
};
