#pragma once
#include <array>
#include <string>

#include "engine/RXCryptoInteger.h"
#include "engine/RXInteger.h"

// One row of a ranking list as the ranking replies fill it. Unset ids are -1.
struct BattleRankingInfo {
    RXCryptoInteger score;
    // 1-based once filled; 0 when built.
    int rank = 0;
    int country = 0;
    std::string nickname;
    unsigned long long accountId = 0;
    // The score again, with its display text.
    RXInteger scoreDisplay;
    RXInteger value2;
    int value3 = 0;
    std::array<int, 2> ids{-1, -1};
    RXInteger value4;
    std::string text;
    std::array<int, 5> moreIds{-1, -1, -1, -1, -1};
};
