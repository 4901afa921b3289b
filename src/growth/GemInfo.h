#pragma once
#include <memory>
#include <string>
#include <vector>

#include "player/BuffInfo.h"
#include "player/CryptoStat.h"

// One gem: a kind (the set family, 0 to 2), a grade (2 to 7, which keys the gem tables), a
// slot (0 to 5), a level with its experience, one main ability that grows with the level and
// the sub abilities rolled when the gem was made. Owned by GemManager; frame thread only.
//
// The main ability's data id is a row of "gemdefaultstat", each sub ability's a row of
// "gemsubability"; a row outside its table gives an ability of type -1. A grade without a
// "gemexptable" row has exp base and step 0, and such a gem never levels.
class GemInfo : public CryptoStat {
public:
    enum VALUE : int { KIND = 0, GRADE = 2, SLOT = 3, EQUIP_SLOT = 4, LEVEL = 5, EXP = 7, EXP_BASE = 9, EXP_STEP = 10 };
    static constexpr int kValues = 11;

    GemInfo();
    ~GemInfo() override = default;

    int kind() { return get(KIND).getInt(); }
    int grade() { return get(GRADE).getInt(); }
    int slot() { return get(SLOT).getInt(); }
    int equipSlot() { return get(EQUIP_SLOT).getInt(); }
    int level() { return get(LEVEL).getInt(); }
    int exp() { return get(EXP).getInt(); }

    // Exp base and step from "gemexptable", the abilities and the next-level text.
    void calBaseStat();
    // Exp base + exp step x (level - 1): what takes that level to the next.
    int getLevelupExp(int level);
    // The gem's worth as material: every level's need up to its own, plus its experience
    // (capped at the int range).
    int getTotalExp();
    // Adds experience and levels up while it covers the need; the surplus carries over. A
    // need of 0 or less ends the levelling and the experience is kept.
    void addExp(int amount);
    // Values, flags, abilities (as new records) and the next-level text into target.
    void copyTo(GemInfo* target);

    // The main ability's value at a level (32-bit product, the rest in single precision,
    // truncated): d + (level - 1) x d x |g| / 10000.
    static int mainValue(int base, int growth, int level);

    std::unique_ptr<BuffInfo> mainBuff;
    std::vector<std::unique_ptr<BuffInfo>> subBuffs;
    // Made in this run of the program (not saved).
    bool isNew = false;
    // Never offered as level-up material.
    bool lock = false;
    // Chosen as material on the level-up screen (not saved).
    bool material = false;
    // The main ability's value text one level up.
    std::string nextLevelText;
};
