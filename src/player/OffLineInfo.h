#pragma once
#include <vector>

#include "player/REWARD_INFO.h"

// The offline reward: the templates of "offlinedefaultreward" (row 0: cap in ms, then two
// item id / amount-per-minute pairs) and "offlineextrareward" (item id, amount per 1,000
// minutes), and the amounts UserDataManagerBase::checkOffLine() computes for the lobby's
// popup. The leave time and the seconds away live in the player state, which
// "player_battle" saves. Member of the player state; frame thread.
class OffLineInfo {
public:
    // Reloads the templates and zeroes the results; a missing row leaves a list shorter.
    void init();

    // 1 while a computed reward waits to be claimed.
    unsigned char pending = 0;
    // Whole seconds.
    unsigned int baseCapSeconds = 0;
    std::vector<REWARD_INFO> defaultTemplates;
    std::vector<REWARD_INFO> defaultResults;
    std::vector<REWARD_INFO> extraTemplates;
    std::vector<REWARD_INFO> extraResults;
};
