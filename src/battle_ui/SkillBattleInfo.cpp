/*
 * Builds the skill lists from their tables and runs the casting state: decks, cooldowns and the
 * gap between casts. Decks hold ids, which getSlot looks up in activeSkills on each call, while
 * the job skill is held as a pointer. doSkill starts the times that update then counts down.
 * initSkillInfo has to run before slots can be resolved.
 */
#include "battle_ui/SkillBattleInfo.h"

#include "battle/GameManager.h"
#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"
#include "player/UserDataManager.h"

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
    // Dropped before the lists are rebuilt, because build destroys the old records that such
    // pointers refer to.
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

void SkillBattleInfo::doSkill(SkillInfo* skill) {
    if (!skill) return;
    // The cooldown and the gap start even when the lobby is absent or the skill is not on its bar;
    // the returns below skip just the effect.
    skill->remainingCooldown = skill->cooldownSeconds;
    castGap = 1.0f;
    // The one reach up into the lobby: its bar shows the cast.
    LobbyMain* lobby = LobbyManager::Instance()->lobbyMain;
    if (!lobby || lobby->state != LobbyMain::kTabMain) return;
    int index = -1;
    if (skill == jobActiveSkill) {
        index = 0;
    } else if (const int slot = isInSlot(skill, -1); slot >= 0) {
        index = 1 + slot;
    }
    if (index < 0) return;
    lobby->skillCastEffect[index] = true;
    lobby->skillCastTickers[index].reset(1);
}

void SkillBattleInfo::doSkillAutoOnOff() {
    autoCast = !autoCast;
    UserDataManager::Instance()->setBoolForKey("SKILL_AUTO", autoCast ? 1 : 0);
}

void SkillBattleInfo::update(float dt) {
    castGap = castGap > dt ? castGap - dt : 0.0f;
    auto run = [dt](SkillInfo* skill) {
        if (skill) skill->remainingCooldown = skill->remainingCooldown > dt ? skill->remainingCooldown - dt : 0.0f;
    };
    // Skills that are in other decks alone keep their remaining cooldown until their deck becomes
    // the current one.
    for (int slot = 0; slot < kSlots; ++slot) run(getSlot(slot, -1));
    run(jobActiveSkill);
}
