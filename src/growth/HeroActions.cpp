// The hero screen's player actions.
#include "growth/HeroActions.h"

#include <algorithm>

#include "battle/PlayerManager.h"
#include "online/ActionSteps.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/SkillInfo.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;

constexpr int kTextResetShort = 836;
constexpr int kTextNoCopies = 1586;
constexpr int kTextDeckFull = 1587;
constexpr int kTextNoSkill = 1556;
// The game log's reason of the reset's jewels.
constexpr const char* kResetTag = "JC";

// The skills' slots in "skill_slot", the badges swept.
void saveSlots(SkillBattleInfo& skills) {
    skills.saveSkillSlotInfo();
    actionsteps::sweepBadges();
}

}  // namespace

// Each part is skipped when it is missing: without a profile or hero there are no stats to make
// anew, and without a running battle no actors to refresh.
void refreshHeroStats() {
    PlayerBattleInfo* p = UserDataManager::Instance()->getPlayerBattleInfo();
    if (PlayerInfo* hero = p ? p->getHero() : nullptr) hero->calBaseStat(nullptr, 1.0f);
    if (PlayerManager* battle = PlayerManager::getActive()) battle->updatePlayers();
}

// The -1 given to the slot calls stands for the current deck. Both refusals come before the stats
// and the saves, so nothing is written for them.
ActionResult equipSkill(SkillBattleInfo& skills, SkillInfo& skill) {
    if (skill.level <= 0) return ActionResult::refused(Refusal::NotAllowed);
    if (!skills.addSlot(&skill, -1)) return ActionResult::refused(Refusal::NotAllowed, kTextDeckFull);
    refreshHeroStats();
    saveSlots(skills);
    return actionsteps::applied();
}

// Has no refusal: a skill that sits in no slot goes through the same save and refresh and still
// reports applied.
ActionResult unequipSkill(SkillBattleInfo& skills, SkillInfo& skill) {
    skills.removeSlot(&skill, -1);
    saveSlots(skills);
    refreshHeroStats();
    return actionsteps::applied();
}

// A refusal here does not mean that nothing changed. With three skills in the deck and an empty
// ranked list, the slots are emptied, saved and uploaded, and the result is still the refusal with
// text 1556.
ActionResult equipBestSkills(SkillBattleInfo& skills, PlayerBattleInfo& p, const std::vector<SkillInfo*>& ranked) {
    bool emptied = false;
    for (int slot = 0; slot < SkillBattleInfo::kSlots; ++slot)
        if (SkillInfo* skill = skills.getSlot(slot, -1)) {
            skills.removeSlot(skill, -1);
            emptied = true;
        }
    // The result of addSlot is left unread: once the open slots are taken, the lower ranked skills
    // simply find no place.
    for (SkillInfo* skill : ranked) skills.addSlot(skill, -1);
    // An empty deck with nothing to put in has not changed, so it costs no save and no upload.
    if (!ranked.empty() || emptied) {
        saveSlots(skills);
        p.saveDeck();
        actionsteps::upload();
        refreshHeroStats();
    }
    if (ranked.empty()) return ActionResult::refused(Refusal::NotEnough, kTextNoSkill);
    return actionsteps::applied();
}

ActionResult chooseSkillDeck(SkillBattleInfo& skills, int deck) {
    PlayerBattleInfo* p = UserDataManager::Instance()->getPlayerBattleInfo();
    if (!p || deck < 0 || deck >= SkillBattleInfo::kDecks) return ActionResult::refused(Refusal::NoTarget);
    skills.currentDeck = deck;
    skills.saveSkillSlotInfo();
    p->saveDeck();
    actionsteps::upload();
    return actionsteps::applied();
}

// The checks run before the bracket opens, so a refusal leaves job and jewels alone. The price is
// checked first: 3999 jewels and no job give text 836, not the silent refusal.
ActionResult resetJob() {
    UserDataManager* u = UserDataManager::Instance();
    ItemInfo* items = u->getItemInfo();
    PlayerBattleInfo* p = u->getPlayerBattleInfo();
    if (!items || !p) return ActionResult::refused(Refusal::NoTarget);
    if (items->getAmount(kResetJobItem).get() < kResetJobCost)
        return ActionResult::refused(Refusal::NotEnough, kTextResetShort);
    if (p->get(PlayerBattleInfo::JOB_ID).get() <= 0) return ActionResult::refused(Refusal::NotAllowed);
    ActionResult result;
    // Opened while the job still counts and closed after the stats are made anew, so the bracket
    // spans the whole change.
    openPowerBracket(result);
    p->set(PlayerBattleInfo::JOB_ID, 0);
    p->initJob();
    p->calBaseStat();
    items->addAmount(kResetJobItem, -kResetJobCost, kResetTag);
    items->save();
    p->save(1);
    actionsteps::sweepBadges();
    actionsteps::upload();
    result.applied = true;
    closePowerBracket(result);
    return result;
}

// Saves the skills and sweeps the badges but asks no upload, unlike levelupAllSkills.
ActionResult levelupSkill(SkillBattleInfo& skills, SkillInfo& skill) {
    if (!skill.canLevelup()) return ActionResult::refused(Refusal::NotEnough, kTextNoCopies);
    ActionResult result;
    openPowerBracket(result);
    skill.doLevelup(1);
    skills.saveSkillInfo();
    actionsteps::sweepBadges();
    result.applied = true;
    closePowerBracket(result);
    return result;
}

ActionResult levelupAllSkills(SkillBattleInfo* skills, const std::vector<SkillInfo*>& list,
                              std::vector<SkillInfo*>& levelled) {
    levelled.clear();
    // An empty list is refused too, since none_of holds for it; levelled is already cleared by
    // then.
    if (std::none_of(list.begin(), list.end(), [](SkillInfo* s) { return s->canLevelup(); }))
        return ActionResult::refused(Refusal::NotEnough);
    ActionResult result;
    openPowerBracket(result);
    for (SkillInfo* skill : list) {
        if (!skill->canLevelup()) continue;
        // levelBefore is a single byte, so the level is clamped rather than wrapped: 300 is kept
        // as 255. It must be read before the loop below raises the level.
        skill->levelBefore = static_cast<unsigned char>(std::clamp(skill->level.getInt(), 0, 255));
        levelled.push_back(skill);
        // Asks canLevelup again after each single level. Comparing the level before and after ends
        // the loop when doLevelup raises nothing; otherwise a skill that still passes canLevelup
        // would hold the loop forever.
        while (skill->canLevelup()) {
            const int before = skill->level.getInt();
            skill->doLevelup(1);
            if (skill->level.getInt() == before) break;  // a cost that pays for nothing
        }
    }
    result.applied = true;
    closePowerBracket(result);
    UserDataManager* u = UserDataManager::Instance();
    // Without a SkillBattleInfo only this save is skipped; the badges, the deck and the upload
    // still follow.
    if (skills) skills->saveSkillInfo();
    actionsteps::sweepBadges();
    if (PlayerBattleInfo* p = u->getPlayerBattleInfo()) p->saveDeck();
    actionsteps::upload();
    return result;
}
