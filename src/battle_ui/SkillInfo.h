#pragma once
#include <array>

#include "battle_ui/BuffInfo.h"
#include "engine/RXCryptoInteger.h"
#include "player/Stat.h"

// One skill: slot 0 id (-1 = empty), 2 kind, 4 (job passives) reached by the account level,
// 13 cooldown in milliseconds, 15 the stat bonus it grants; its level, owned count and
// copies follow. So far what the player-state records read; the skill tables come with the
// skill screens. Frame thread; no lock.
class SkillInfo : public Stat {
public:
    enum SLOT : int { ID = 0, KIND = 2, REACHED = 4, COOLDOWN_MS = 13, STAT_BONUS = 15, SLOT_COUNT = 16 };

    SkillInfo();

    // Recomputes values from the skill tables (not read yet: nothing changes).
    void calBaseStat() {}
    void toString() {}
    bool canLevelup() const { return false; }

    RXCryptoInteger level;
    RXCryptoInteger ownedCount;
    RXCryptoInteger copies;
    float cooldownSeconds = 0.0f;
    std::array<BuffInfo, 2> passives;
};
