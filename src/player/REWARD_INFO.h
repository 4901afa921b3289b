#pragma once
#include "engine/RXCryptoInteger.h"

// One reward: what the id's range says (data-id kinds; assets 300001 to 300077) times the
// amount. Plain data, owned by whoever lists it.
struct REWARD_INFO {
    unsigned char flag = 0;
    RXCryptoInteger itemId;
    RXCryptoInteger amount;
    int extra = 0;
};
