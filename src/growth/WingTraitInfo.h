#pragma once
#include "battle_ui/BuffInfo.h"
#include "player/CryptoStat.h"

// One wing trait, a row of "wingtrait" (column 0 id, 1 maximum level, 2 bonus per level,
// 3 cost per level in trait material 300018): value 0 the id, 1 its level, 2 its bonus,
// 10 to 12 the row's columns 1 to 3. Owned by the account profile; frame thread.
class WingTraitInfo : public CryptoStat {
public:
    enum VALUE : int { ID = 0, LEVEL = 1, BONUS = 2, MAX_LEVEL = 10, BONUS_PER_LEVEL = 11, COST = 12 };
    static constexpr int kValues = 13;

    WingTraitInfo() { setStat(kValues); }

    // Bonus = level x bonus per level.
    void calBaseStat();
    // Below the maximum and the cost held.
    bool canLevelup();

    // What the trait adds to the hero once levelled; filled with the wing screen.
    BuffInfo ability;
};
