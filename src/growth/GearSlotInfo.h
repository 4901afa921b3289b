#pragma once
#include "player/CryptoStat.h"

// One of the nine gear slots' enchantment: value 0 the slot id, 1 the enchant level, 2 the
// bonus it gives the slot's gear (hundredths of a percent), 3 and 4 the next level's cost
// item and amount, all from "slotenchanttable" (column 0 level, 1 bonus, 2 cost item,
// 3 cost amount). Owned by the account profile; frame thread.
class GearSlotInfo : public CryptoStat {
public:
    enum VALUE : int { SLOT_ID = 0, LEVEL = 1, BONUS = 2, COST_ITEM = 3, COST_AMOUNT = 4 };
    static constexpr int kValues = 5;

    GearSlotInfo() { setStat(kValues); }

    // Slot id, enchant level 0, values recomputed.
    void init(int slotId);
    // Values for the enchant level; a level without a row gives bonus 0 and no next cost.
    void calBaseStat();
    // A next level exists and its cost is held.
    bool isCanUpgrade();

    unsigned char badge = 0;
};
