#pragma once
#include "player/CryptoStat.h"

// The enchant of one of the nine gear slots. The level is the owner's (the account profile
// saves it under "SLOT" of "player_battle"); the rest comes from "slotenchanttable", one row
// per level from 0 in ascending order (column 0 level, 1 success chance of the enchant from
// this level per 10,000, 2 bonus at this level per 10,000, 3 cost item, 4 cost amount; the
// last row's level is the maximum). The bonus raises HP, attack and defence of whatever piece
// the slot holds. A level without a row keeps the values read before. Frame thread (the save
// download sets the levels on its worker before the game is entered).
class GearSlotInfo : public CryptoStat {
public:
    enum VALUE : int {
        SLOT_ID = 0,     // set by the owner after init
        LEVEL = 1,       // from 0
        BONUS = 2,       // at this level, per 10,000
        NEXT_BONUS = 3,  // at the next level; the same as BONUS at the maximum
        COST_ITEM = 4,   // asset paid for the next enchant
        COST_AMOUNT = 5,
        CHANCE = 6,    // success chance of the next enchant, per 10,000 (rolled by the caller)
        MAX_LEVEL = 7  // level of the table's last row
    };
    static constexpr int kValues = 8;
    // Content whose record's value 7 switches the enchant on.
    static constexpr int kContentGearSlots = 40;

    GearSlotInfo() { setStat(kValues); }
    ~GearSlotInfo() override = default;

    // Level 0, values recomputed; the slot number stays.
    void init();
    // Values 2 to 7 for the level.
    void calBaseStat();
    bool isMaxLevel() { return get(LEVEL) >= get(MAX_LEVEL); }
    // The content is switched on, the level is below the maximum and the cost item is held in
    // the cost amount (exactly the cost is enough).
    bool isCanUpgrade();
    // When permitted: pays the cost (no reason tag), level + 1, values recomputed. The caller
    // rolls the chance first and saves, logs and refreshes the notices after.
    void doEnchant();

    // Red dot of the slot; the owner sets it from isCanUpgrade while the gear content is open.
    unsigned char badge = 0;
};
