#pragma once
#include <array>
#include <string>

#include "engine/RXTime.h"
#include "player/REWARD_INFO.h"
#include "player/Stat.h"

// One lockable feature: a row of "contentopentable". The name is the Stat name.
class ContentsOpenInfo : public Stat {
public:
    enum SLOT : int {
        INDEX = 0,            // row number
        CONDITION = 1,        // column 0: 0 stage progress, 1 always, 2 timed, 3 flagged
        ACCOUNT_LEVEL = 2,    // column 3: the level the unlock texts show
        VALUE_3 = 3,          // column 4
        VALUE_4 = 4,          // column 5
        VALUE_5 = 5,          // column 6
        REWARD_RECEIVED = 6,  // 0 not yet, 1 received
        DAYS = 7,             // column 2: days after the base day of a timed content
        SLOT_COUNT = 8
    };
    static constexpr int kMaxRewards = 6;

    ContentsOpenInfo() { setStat(SLOT_COUNT); }

    // Time stamp minus now on the game clock, whole seconds toward zero; negative once passed.
    long long getRemainTime() const;

    std::string code;
    std::string description;
    unsigned char flag = 0;
    unsigned char secondFlag = 0;
    int rewardCount = 0;
    std::array<REWARD_INFO, kMaxRewards> rewards;
    _FILETIME timeStamp;
};
