#include "battle_ui/SkillBattleInfo.h"

#include "battle/GameManager.h"

namespace {
constexpr int kActiveIdColumn = 1;
constexpr int kJobIdColumn = 0;

void build(std::vector<std::unique_ptr<SkillInfo>>& list, const RXExcel& table, int idColumn) {
    list.clear();
    for (int row = 0; row < table.rowCount; ++row) {
        auto skill = std::make_unique<SkillInfo>();
        skill->set(SkillInfo::ID, table.getInt(row, idColumn));
        skill->level = 1;
        skill->calBaseStat();
        list.push_back(std::move(skill));
    }
}
}  // namespace

void SkillBattleInfo::init() {
    for (auto& deck : decks) deck.fill(-1);
    currentDeck = 0;
}

void SkillBattleInfo::initSkillInfo() {
    jobActiveSkill = nullptr;
    jobPassiveSkills.clear();
    build(activeSkills, GameManager::Instance()->getTable("hero_active_skill"), kActiveIdColumn);
    build(jobSkills, GameManager::Instance()->getTable("job_passive_skill"), kJobIdColumn);
}

SkillInfo* SkillBattleInfo::findSkill(int id, bool jobSkill) {
    for (const auto& skill : jobSkill ? jobSkills : activeSkills) {
        if (skill->get(SkillInfo::ID) == id) return skill.get();
    }
    return nullptr;
}

SkillInfo* SkillBattleInfo::getSlot(int slot, int deck) {
    if (deck < 0) deck = currentDeck;
    if (slot < 0 || slot >= kSlots || deck < 0 || deck >= kDecks) return nullptr;
    const int id = decks[deck][slot];
    return id < 0 ? nullptr : findSkill(id, false);
}

int SkillBattleInfo::isInSlot(SkillInfo* skill, int deck) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (skill && getSlot(slot, deck) == skill) return slot;
    }
    return -1;
}
