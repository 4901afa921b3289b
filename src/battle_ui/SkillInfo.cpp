/*
 * Sizes the stat slots first, then marks the skill empty.
 */
#include "battle_ui/SkillInfo.h"

SkillInfo::SkillInfo() {
    setStat(SLOT_COUNT);
    set(ID, -1);
}
