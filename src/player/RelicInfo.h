#pragma once
#include <cstdint>

#include "player/CryptoStat.h"
#include "player/SkillInfo.h"

// One relic of the player state's relic list: value 0 the relic id (a row of "relic"), 1 and
// 2 the row's columns 1 and 2, 3 level, 4 maximum level (column 7 of its skill's row), 5
// amount held; its passive skill (relic column 6, a row of "passive_skill") and two results.
// Owned by the player state; frame thread.
class RelicInfo : public CryptoStat {
public:
    enum VALUE : int { ID = 0, COLUMN_1 = 1, COLUMN_2 = 2, LEVEL = 3, MAX_LEVEL = 4, AMOUNT = 5 };
    static constexpr int kValues = 6;

    RelicInfo() { setStat(kValues); }

    // From the relic's row (value 0 set first): level 1, the skill set up, then calBaseStat.
    void initBaseStat();
    // relic value = c3 + (L - 1) x (c4 / 100) + (L x c5) / 100 and skill value =
    // s5 + (L - 1) x s6, in 32-bit integers dividing toward zero, L the level.
    void calBaseStat();
    // Level and the skill's owned count, then calBaseStat.
    void setLevel(int level);
    bool isMaxLevel() { return get(LEVEL) >= get(MAX_LEVEL); }
    void toString() {}

    SkillInfo skill;
    std::int32_t skillValue = 0;
    std::int32_t relicValue = 0;
};
