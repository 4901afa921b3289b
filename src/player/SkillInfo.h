#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/RXCryptoInteger.h"
#include "graphics/RXTicker.h"
#include "player/BuffInfo.h"
#include "player/Stat.h"

// One skill the player can own: a hero active skill (kind 8, "hero_active_skill", id in
// column 1) or a job passive skill (kind 9, "job_passive_skill"). Slot 0 id (-1 = empty),
// 1 icon frame, 2 kind, 4 active, 5 grade, 7 copies the next level costs, 8 collectable
// marker, 12 damage ratio, 13 cooldown in milliseconds, 15 level x the row's stat bonus.
// Owned means level above 0. Frame thread; no lock.
class SkillInfo : public Stat {
public:
    enum SLOT : int {
        ID = 0,
        ICON = 1,
        KIND = 2,
        REACHED = 4,
        GRADE = 5,
        LEVELUP_COPIES = 7,
        COLLECTABLE = 8,
        DAMAGE_RATIO = 12,
        COOLDOWN_MS = 13,
        DURATION = 14,
        STAT_BONUS = 15,
        SLOT_COUNT = 16
    };
    enum KIND_CODE : int { KIND_ETC = 7, KIND_HERO_ACTIVE = 8, KIND_JOB_PASSIVE = 9 };
    // Table reads stop at this level; slot 15 takes the level as it is.
    static constexpr int kMaxTableLevel = 200;

    SkillInfo();

    // Slots 4, 7, 14, 15 and the two abilities from id, kind and level. An id below 1
    // only names the record "NONE". A level past the rows of "skilllvup" makes slot 7 -1:
    // no further level-up.
    void calBaseStat();
    void toString() {}
    bool canUse() { return level > 0; }
    // Copies cover the next level; never when the cost is unknown (slot 7 negative).
    bool canLevelup();
    // pay: spends slot 7 copies first and does nothing when they are short or the cost is
    // unknown; without pay the level rises whatever the copies.
    void doLevelup(unsigned char pay);
    // Takes over src's values, level and battle fields (its texts too unless src is this),
    // keeps its own copies and battle state, then recomputes.
    void paste(SkillInfo* src);
    // The same onto other.
    void copyTo(SkillInfo* other);

    RXCryptoInteger level;
    // Kept for the account's skill bonus sum, which counts a skill when this is above 0.
    RXCryptoInteger ownedCount;
    // Owned copies not yet spent.
    RXCryptoInteger copies;
    // 0 and 1 the skill's abilities; 2 and 3 not filled here.
    std::array<BuffInfo, 4> passives;
    std::string desc;
    int effectNumber = 0;
    float effectFactor = 0.0f;
    unsigned char needsTarget = 0;
    unsigned char flagByte = 0;
    float remainingCooldown = 0.0f;
    float cooldownSeconds = 0.0f;
    std::int64_t damageTotal = 0;
    std::array<RXTicker, 3> animations{};
    unsigned char levelupEffect = 0;
    // The level before the last level-up-all, for its result grid.
    unsigned char levelBefore = 0;
    // Obtained and not yet looked at: the icon painters show the notice mark.
    unsigned char isNew = 0;

private:
    void calAbilities(int kind, int id, int level);
};
