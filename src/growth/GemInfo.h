#pragma once
#include "player/CryptoStat.h"

// One gem: value 0 its mark (0 to 2), 2 its grade, 3 its type (0 to 5), 5 its level. So far
// what the icon painters read; the gem tables come with hero growth. Frame thread.
class GemInfo : public CryptoStat {
public:
    enum VALUE : int { MARK = 0, GRADE = 2, TYPE = 3, LEVEL = 5 };
    static constexpr int kValues = 6;

    GemInfo() { setStat(kValues); }
};
