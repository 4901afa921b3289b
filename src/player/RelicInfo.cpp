/*
 * Works out a relic's two results, relicValue and skillValue, from table rows and its level.
 * initBaseStat fills the values once the id is set, and setLevel runs the same calculation for a
 * later level.
 */
#include "player/RelicInfo.h"

#include "player/TableRegistry.h"

namespace {
constexpr int kSkillColumn = 6;
constexpr int kSkillMaxLevelColumn = 7;
constexpr int kPassiveSkillKind = 6;
}  // namespace

void RelicInfo::initBaseStat() {
    TableRegistry* tables = TableRegistry::Instance();
    const int id = get(ID).getInt();
    set(COLUMN_1, tables->getData(id, 1));
    set(COLUMN_2, tables->getData(id, 2));
    set(LEVEL, 1);
    skill.set(SkillInfo::ID, tables->getData(id, kSkillColumn));
    skill.ownedCount = 1;
    skill.set(SkillInfo::KIND, kPassiveSkillKind);
    skill.calBaseStat();
    set(MAX_LEVEL, tables->getData(skill.getInt(SkillInfo::ID), kSkillMaxLevelColumn));
    calBaseStat();
    skill.toString();
}

void RelicInfo::calBaseStat() {
    TableRegistry* tables = TableRegistry::Instance();
    const int id = get(ID).getInt();
    const std::int32_t level = get(LEVEL).getInt();
    const std::int32_t c3 = tables->getData(id, 3);
    const std::int32_t c4 = tables->getData(id, 4);
    const std::int32_t c5 = tables->getData(id, 5);
    // The order of the divisions matters: c4 loses its remainder before the multiplication, c5's
    // product after it. With c3 100, c4 250, c5 30 and level 3 this is 100 + 2 x 2 + 90 / 100 =
    // 104.
    relicValue = c3 + (level - 1) * (c4 / 100) + (level * c5) / 100;
    skill.calBaseStat();
    const int skillId = skill.getInt(SkillInfo::ID);
    skillValue = tables->getData(skillId, 5) + (level - 1) * tables->getData(skillId, 6);
}

void RelicInfo::setLevel(int level) {
    set(LEVEL, level);
    skill.ownedCount = level;
    calBaseStat();
}
