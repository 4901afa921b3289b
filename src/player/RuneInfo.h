#pragma once
#include <string>

#include "player/BuffInfo.h"
#include "player/CryptoStat.h"

// One rune, a row of "runetable": column 0 the id (7000 to 7599), 1 the slot kind (0 to 5),
// 2 the icon, 3 and 4 the name and description rows, 5 the collection value per level (per
// 10,000), 6 and 7 the set ability's display value and value, 8 and 9 the level-up cost's
// base and step, text column 0 the ability type. The account profile keeps one record per
// row, owned or not; a rune is owned once its level is above 0. Levels have no cap. Costs
// and values are 32-bit table cells. Frame thread (the save download loads levels on its
// worker before the lobby runs).
class RuneInfo : public CryptoStat {
public:
    enum VALUE : int {
        ID = 0,
        SLOT_KIND = 1,
        ICON = 2,
        LEVEL = 3,  // 0 = not owned
        BONUS = 4,  // collection value: level x column 5 (column 5 itself at level 0)
        COST_BASE = 5,
        COST_STEP = 6
    };
    static constexpr int kValues = 7;

    RuneInfo() { setStat(kValues); }

    void init() {}
    void toString() {}
    // Texts, values 1, 2, 4 to 6 and the set ability from the row of the id; no row gives 0s.
    void calBaseStat();
    bool canUse() { return get(LEVEL) > 0; }
    // Rune coins for the next level: base + step x (level + 1).
    int getLevelupCost();
    // Owned and holding strictly more rune coins than the cost.
    bool canLevelup();
    // One level up. With pay: refused (nothing changes) unless canLevelup(), then the cost is
    // paid and reported to the timed events. Without: the summon's free first level.
    void doLevelup(unsigned char pay);
    bool isMaxLevel() { return false; }
    // The seven values and the texts of other.
    void copyFrom(RuneInfo* other);

    std::string desc;
    // The set ability (source kind 10); its level follows the rune's, its value does not.
    BuffInfo ability;
};
