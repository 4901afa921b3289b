#pragma once
#include <memory>
#include <vector>

#include "battle_ui/BuffInfo.h"
#include "engine/RXInteger.h"
#include "player/CryptoStat.h"

// The castle: so far what the hero's stats read of it. The laboratory (one research per
// "labtable" row; value 2 its level, 5 its effect; a research counts once its level is
// above 0), the shrine (an active flag and entries whose values 0 and 2 say whether they
// count, each with one ability; its stat bonus) and the farm's stat bonus. The buildings'
// screens, timers and costs come with the castle. Owned by the player state; frame thread.
class CastleManager {
public:
    enum LAB_VALUE : int { LAB_ID = 0, LAB_LEVEL = 2, LAB_EFFECT = 5, LAB_VALUES = 6 };
    enum SHRINE_VALUE : int { SHRINE_ON = 0, SHRINE_VALUE = 2, SHRINE_VALUES = 4 };

    struct Research : CryptoStat {
        Research() { setStat(LAB_VALUES); }
        BuffInfo ability;
    };
    struct ShrineEntry : CryptoStat {
        ShrineEntry() { setStat(SHRINE_VALUES); }
        BuffInfo ability;
    };

    void init();
    // One research record per "labtable" row, at level 0 (its id from column 0).
    void initLabs();
    void proc() {}
    void checkUpgrade() {}

    std::vector<std::unique_ptr<Research>> labs;
    bool shrineActive = false;
    std::vector<std::unique_ptr<ShrineEntry>> shrineEntries;
    RXInteger shrineStatBonus;
    RXInteger farmStatBonus;
    unsigned char open = 0;
};
