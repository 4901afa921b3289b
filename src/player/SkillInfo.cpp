/*
 * Derives a skill's slots and abilities from its id, kind and level. calBaseStat does the whole
 * derivation and branches on the kind; doLevelup and paste change the inputs and end by calling
 * it. Code that writes the level directly must call it too, or the slots keep describing the
 * former level.
 */
#include "player/SkillInfo.h"

#include <algorithm>

#include "player/TableRegistry.h"

namespace {
const char* const kActiveSkillTable = "hero_active_skill";
const char* const kLevelupTable = "skilllvup";
constexpr int kActiveIdColumn = 1;
constexpr int kStatBonusColumn = 6;
constexpr int kLevelupCopiesColumn = 1;
constexpr int kEtcDurationBase = 2;
constexpr int kEtcDurationStep = 3;
}  // namespace

SkillInfo::SkillInfo() {
    setStat(SLOT_COUNT);
    set(ID, -1);
}

void SkillInfo::calAbilities(int kind, int id, int abilityLevel) {
    for (int k = 0; k < 2; ++k) {
        BuffInfo& ability = passives[k];
        ability.set(BuffInfo::SOURCE, kind);
        ability.set(BuffInfo::DATA_ID, id);
        ability.set(BuffInfo::LEVEL, abilityLevel);
        ability.calBaseStat(k);
    }
}

void SkillInfo::calBaseStat() {
    const int id = getInt(ID);
    // A new record has id -1 and ends here; slots and abilities keep what they held.
    if (id < 1) {
        name = "NONE";
        return;
    }
    // Compared before the reduction to int, so a level beyond the int range becomes 200 and not
    // its low 32 bits. Level 250 reads the tables as 200, a negative one as 0.
    const int m = level < 0 ? 0 : level > kMaxTableLevel ? kMaxTableLevel : level.getInt();
    TableRegistry* tables = TableRegistry::Instance();
    switch (getInt(KIND)) {
        case KIND_HERO_ACTIVE: {
            const RXExcel& skills = tables->getTable(kActiveSkillTable);
            const int row = skills.findRow(kActiveIdColumn, id);
            if (row >= 0) set(STAT_BONUS, level.get() * skills.getInt(row, kStatBonusColumn));
            // A table shorter than the level has no cost for it: -1 stops further level-ups.
            const RXExcel& costs = tables->getTable(kLevelupTable);
            set(LEVELUP_COPIES, m < costs.rowCount ? costs.getInt(m, kLevelupCopiesColumn) : -1);
            calAbilities(KIND_HERO_ACTIVE, id, m);
            set(REACHED, level > 0 ? 1 : 0);
            break;
        }
        // Stat bonus and copy cost are left as they are for this kind.
        case KIND_JOB_PASSIVE:
            calAbilities(KIND_JOB_PASSIVE, id, m);
            set(REACHED, 1);
            break;
        case KIND_ETC: {
            set(DURATION, tables->getData(id, kEtcDurationBase) + m * tables->getData(id, kEtcDurationStep));
            for (int k = 0; k < 2; ++k) {
                BuffInfo& ability = passives[k];
                ability.set(BuffInfo::SOURCE, KIND_ETC);
                ability.set(BuffInfo::DATA_ID, id);
                // The duration uses m, the ability level m + 1: with base 10, step 2 and level 3
                // the duration is 16 and the ability level 4.
                ability.set(BuffInfo::LEVEL, m + 1);
                ability.set(BuffInfo::DURATION, get(DURATION));
            }
            break;
        }
        default:
            // A relic's skill keeps what it holds.
            break;
    }
}

bool SkillInfo::canLevelup() {
    // A cost of 0 passes even without copies.
    const int cost = getInt(LEVELUP_COPIES);
    return cost >= 0 && copies >= cost;
}

void SkillInfo::doLevelup(unsigned char pay) {
    if (pay) {
        if (!canLevelup()) return;
        // Spent before calBaseStat puts the next level's cost into slot 7: 5 copies at cost 3
        // leave 2.
        copies -= getInt(LEVELUP_COPIES);
    }
    level += 1;
    calBaseStat();
}

void SkillInfo::paste(SkillInfo* src) {
    if (!src) return;
    if (src != this) {
        const int count = std::min(getCount(), src->getCount());
        for (int i = 0; i < count; ++i) {
            set(i, src->get(i));
            flag(i) = src->flag(i);
        }
        level = src->level;
        effectNumber = src->effectNumber;
        effectFactor = src->effectFactor;
        needsTarget = src->needsTarget;
        flagByte = src->flagByte;
        cooldownSeconds = src->cooldownSeconds;
        name = src->name;
        desc = src->desc;
    }
    // The abilities are not copied above; for kinds 7 to 9 this rebuilds the first two. Pasting a
    // record onto itself is a plain recompute.
    calBaseStat();
}

void SkillInfo::copyTo(SkillInfo* other) {
    if (other) other->paste(this);
}
