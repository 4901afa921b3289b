#pragma once
#include "battle_ui/BuffInfo.h"
#include "player/CryptoStat.h"

// One rune, a row of "runetable" (column 0 id, 1 grade, 2 bonus per level, 3 and 4 name
// and description rows): value 0 the rune id, 1 its grade, 2 its icon frame, 3 its level
// (0 = not owned), 4 its bonus. Owned by the account profile; frame thread.
class RuneInfo : public CryptoStat {
public:
    enum VALUE : int { ID = 0, GRADE = 1, ICON = 2, LEVEL = 3, BONUS = 4 };
    static constexpr int kValues = 5;

    RuneInfo() { setStat(kValues); }

    // Grade and bonus (level x bonus per level) from the rune's row; no row gives 0.
    void calBaseStat();
    bool canUse() { return get(LEVEL) > 0; }
    // Owned and rune coins held; the cost ladder comes with the rune screen.
    bool canLevelup();

    // What the rune in a deck place adds to the hero; filled with the rune screen.
    BuffInfo ability;
};
