// LobbyVehicle: the texts written into the sheet's labels and the button actions.
#include <algorithm>
#include <cstdio>

#include "battle/GameManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyVehicle.h"
#include "growth/LobbyVehicleLayout.h"
#include "growth/VehicleActions.h"
#include "growth/VehicleManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

using namespace vehiclelayout;

namespace {
RXGraphics* lobbyVehicleActionsGfx() { return RXGraphics::Instance(); }
std::string lobbyVehicleActionsLevelText(long long level) { return RXStringTable::text(kTextLevel) + std::to_string(level); }
// The vehicle level's ability value: hundredths of a percent, shown whole.
std::string lobbyVehicleActionsBonusText(const RXInteger& bonus) { return std::to_string(bonus.getInt64() / 100) + "%"; }

// Shows a string-table text as a toast. The height is measured upward from the screen's centre,
// and the lift is multiplied by the graphics scale so that it keeps its proportion to the rest of
// the screen.
void toast(int text) {
    RXGraphics* g = lobbyVehicleActionsGfx();
    PopupManager::Instance()->addToast(RXStringTable::text(text), g->centerY - kToastLift * g->scale);
}

}  // namespace

// --- Texts

void LobbyVehicle::setDisplayNormalVehicleInfo() {
    // Rewrites the level-up tab's labels from the manager's current state. The labels hold plain
    // strings, so they go stale after a change of selection, level or item count until this runs
    // again; the browsing and level-up actions therefore call it.
    VehicleManager* m = vehicleManager;
    if (!menuAni || !m) return;
    auto set = [&](int object, const std::string& text) { growth::setSheetLabel(menuAni, kRow, kLevelupLabelIndex, object, text); };
    char count[24];
    std::snprintf(count, sizeof count, "%d", m->getLevelupItemOnHand());
    set(kLvCountObject, count);
    set(kLvNameObject, selectedVehicle ? selectedVehicle->name : std::string());
    set(kLvDescObject, selectedVehicle ? selectedVehicle->ability.desc : std::string());
    const long long level = m->get(VehicleManager::LEVEL).getInt64();
    // At the maximum there is no next level, so the "next" labels repeat the current values: level
    // 7 normally shows 7 and 8, but 7 and 7 when 7 is the maximum.
    const bool atMax = m->isMaxLevel();
    set(kLvLevelObject, lobbyVehicleActionsLevelText(level));
    set(kLvNextLevelObject, lobbyVehicleActionsLevelText(atMax ? level : level + 1));
    // The three value rows have consecutive object numbers and all show the same bonus. A stored
    // 1250 is written as "12%", the integer division dropping the rest.
    for (int i = 0; i < 3; ++i) {
        set(kLvValueObject + i, lobbyVehicleActionsBonusText(m->levelBonus));
        set(kLvNextValueObject + i, lobbyVehicleActionsBonusText(atMax ? m->levelBonus : m->nextLevelBonus));
    }
}

void LobbyVehicle::setDisplayEnchantInfo() {
    VehicleManager* m = vehicleManager;
    if (!menuAni || !m) return;
    auto set = [&](int object, const std::string& text) { growth::setSheetLabel(menuAni, kRow, kEnchantLabelIndex, object, text); };
    // Used below as an unchecked index into the manager's enchant arrays, so it has to stay within
    // 0 to kEnchants - 1; doButtonSelectEnchantMenu refuses anything else.
    const int line = selectedEnchantLine;
    const std::size_t l = static_cast<std::size_t>(line);
    // Enchants are kept per line, not per vehicle, so the name shown is that of the first normal
    // vehicle, whatever is selected; with an empty list the name is blank.
    VehicleInfo* shown = m->normalVehicles.empty() ? nullptr : m->normalVehicles[0];
    set(kEnNameObject, shown ? shown->name : std::string());
    const int level = m->get(VehicleManager::ENCHANT_FIRST + line).getInt();
    // At the maximum the next level and value repeat the current ones and the chance reads "0%".
    // Below it the rate is divided by 100 before formatting, so a rate of 250 is passed on as 2.5.
    const bool atMax = level >= m->get(VehicleManager::MAX_ENCHANT).getInt();
    set(kEnLevelObject, lobbyVehicleActionsLevelText(level));
    set(kEnNextLevelObject, lobbyVehicleActionsLevelText(atMax ? level : level + 1));
    set(kEnAbilityObject, m->enchantBuffs[l].name);
    set(kEnValueObject, m->enchantBuffs[l].valueText);
    set(kEnNextValueObject, atMax ? m->enchantBuffs[l].valueText : m->nextEnchantText[l]);
    set(kEnChanceObject, atMax ? std::string("0%")
                               : RXUtil::formatValueWith4DigitsAfterFirstNonZero(
                                     static_cast<float>(m->enchantRate[l]) / 100.0f));
}

void LobbyVehicle::setDisplaySpecialVehicleInfo() {
    if (!menuAni) return;
    auto set = [&](int object, const std::string& text) { growth::setSheetLabel(menuAni, kRow, kSpecialLabelIndex, object, text); };
    // Switches one object of the label frame on or off. A missing frame or an object number past
    // its end is skipped, so a shorter sheet does no harm here.
    auto show = [&](int object, bool visible) {
        if (RXAniFrame* f = menuAni->frameAt(kRow, kSpecialLabelIndex); f && object < static_cast<int>(f->objects.size()))
            f->objects[static_cast<std::size_t>(object)].visible = visible;
    };
    VehicleInfo* v = selectedVehicle;
    // Without a selection the nine texts are blanked, so nothing of the vehicle shown before
    // remains. The objects' visibility stays as it was.
    if (!v) {
        for (int o : {kSpNameObject, kSpDescObject, kSpLevelObject, kSpAbilityObject, kSpNextLevelObject,
                      kSpNextValueObject, kSpProgressLevelObject, kSpProgressObject, kSpOpenObject})
            set(o, "");
        return;
    }
    const int level = v->get(VehicleInfo::LEVEL).getInt();
    // Level 0 means not yet opened; the first level comes from opening.
    const bool opened = level > 0;
    const bool atMax = level >= v->get(VehicleInfo::MAX_LEVEL).getInt();
    set(kSpNameObject, v->name);
    set(kSpDescObject, v->ability.desc);
    set(kSpLevelObject, lobbyVehicleActionsLevelText(level));
    set(kSpAbilityObject, v->specialAbility.name);
    if (atMax) {
        set(kSpNextLevelObject, "MAX");
        set(kSpNextValueObject, v->specialAbility.valueText);
    } else {
        set(kSpNextLevelObject, lobbyVehicleActionsLevelText(level + 1));
        set(kSpNextValueObject, v->nextLevelValueText);
    }
    // The progress level and the open label take turns: exactly one of them is visible. A vehicle
    // at level 3 of 10 with 4 of 20 fed shows its level and "4/20"; one at level 0 with an open
    // cost of 50 shows "Open" and "0/50".
    const bool progress = opened && !atMax;
    show(kSpProgressLevelObject, progress);
    show(kSpOpenObject, !progress);
    if (progress) {
        set(kSpProgressLevelObject, lobbyVehicleActionsLevelText(level));
        set(kSpProgressObject, std::to_string(v->get(VehicleInfo::LEVEL_PROGRESS).getInt()) + "/" +
                                   std::to_string(v->get(VehicleInfo::LEVELUP_NEED).getInt()));
    } else {
        set(kSpOpenObject, "Open");
        set(kSpProgressObject, "0/" + std::to_string(v->get(VehicleInfo::OPEN_COST).getInt()));
    }
}

// --- Browsing

void LobbyVehicle::doButtonPrevVehicle() {
    if (!vehicleManager || vehicleManager->normalVehicles.empty()) return;
    // Stops at the first vehicle instead of wrapping round. Only the lower end is bounded here, so
    // the index must already belong to the normal list.
    selectedVehicleIndex = std::max(0, selectedVehicleIndex - 1);
    selectVehicle(vehicleManager->normalVehicles[static_cast<std::size_t>(selectedVehicleIndex)]);
    setDisplayNormalVehicleInfo();
}

void LobbyVehicle::doButtonNextVehicle() {
    if (!vehicleManager || vehicleManager->normalVehicles.empty()) return;
    const int last = static_cast<int>(vehicleManager->normalVehicles.size()) - 1;
    // Stops at the last vehicle: with five in the list, index 4 stays 4.
    selectedVehicleIndex = std::min(last, selectedVehicleIndex + 1);
    selectVehicle(vehicleManager->normalVehicles[static_cast<std::size_t>(selectedVehicleIndex)]);
    setDisplayNormalVehicleInfo();
}

void LobbyVehicle::doButtonPrevSpecialVehicle() { doButtonSelectSpecialVehicle(std::max(0, selectedVehicleIndex - 1)); }

// May pass an index one past the end; doButtonSelectSpecialVehicle clamps it.
void LobbyVehicle::doButtonNextSpecialVehicle() { doButtonSelectSpecialVehicle(selectedVehicleIndex + 1); }

void LobbyVehicle::doButtonSelectSpecialVehicle(int index) {
    // The empty list must be turned away first: last would be -1, and std::clamp needs its lower
    // bound not above its upper one.
    if (!vehicleManager || vehicleManager->specialVehicles.empty()) return;
    const int last = static_cast<int>(vehicleManager->specialVehicles.size()) - 1;
    selectedVehicleIndex = std::clamp(index, 0, last);
    selectVehicle(vehicleManager->specialVehicles[static_cast<std::size_t>(selectedVehicleIndex)]);
    setDisplaySpecialVehicleInfo();
}

// --- Riding

void LobbyVehicle::refreshHeroLook(VehicleInfo* ridden, bool refreshActors) {
    // Works on two things: the hero actor's animation and the animation name kept in the first
    // hero record. The name comes from the ridden vehicle or, with none, from string 0 of the
    // hero's own game data. Without a profile or actor nothing changes.
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    if (!profile || !profile->heroActor) return;
    PlayerInfo* hero = profile->getHeroList().empty() ? nullptr : profile->getHeroList()[0].get();
    RXGraphics* g = lobbyVehicleActionsGfx();
    std::string name;
    if (ridden) {
        name = ridden->aniName;
    } else if (hero) {
        name = GameManager::Instance()->getStrData(hero->getInt(PlayerInfo::DATA_ID), 0);
    }
    // No name found, as when there is neither a vehicle nor a hero record: the present look stays.
    if (name.empty()) return;
    RXAnimationInfo* ani = g->takeAnimation(name);
    if (ani) profile->heroActor->animation = ani;
    if (hero) hero->aniName = name;
    if (ridden && refreshActors)
        if (PlayerManager* battle = PlayerManager::getActive()) battle->updatePlayers();
}

void LobbyVehicle::doButtonEquipVehicle() {
    if (!vehicleManager || !selectedVehicle) return;
    // A refused equip ends here without a message or a change of look.
    const ActionResult result = equipVehicle(*vehicleManager, selectedVehicle);
    if (!result.applied) return;
    refreshHeroLook(selectedVehicle, true);
    LobbyManager::Instance()->showResult(result);
    // The power refresh re-initialises the battle's actors with their plain looks.
    refreshHeroLook(selectedVehicle, false);
}

void LobbyVehicle::doButtonUnEquipVehicle() {
    if (!vehicleManager) return;
    // A null vehicle is the request to unequip. The look is then set both before and after
    // showResult, as in doButtonEquipVehicle, here back to the hero's own.
    const ActionResult result = equipVehicle(*vehicleManager, nullptr);
    refreshHeroLook(nullptr, false);
    LobbyManager::Instance()->showResult(result);
    refreshHeroLook(nullptr, false);
}

// --- The vehicle level

void LobbyVehicle::doButtonUpgrade() { levelupBy(false); }

void LobbyVehicle::doButtonAllUpgrade() { levelupBy(true); }

void LobbyVehicle::levelupBy(bool all) {
    if (!vehicleManager) return;
    // The texts are rewritten only after the action has been applied, because they read the new
    // level and item count from the manager.
    const ActionResult result = levelupVehicle(*vehicleManager, all);
    if (!result.applied) return;
    setDisplayNormalVehicleInfo();
    LobbyManager::Instance()->showResult(result);
}

// --- Enchants

void LobbyVehicle::doButtonSelectEnchantMenu(int line) {
    // Keeps selectedEnchantLine a valid array index and skips rewriting the texts when the same
    // line is tapped again.
    if (line == selectedEnchantLine || line < 0 || line >= VehicleManager::kEnchants) return;
    selectedEnchantLine = line;
    setDisplayEnchantInfo();
}

void LobbyVehicle::doButtonEnchant() {
    VehicleManager* m = vehicleManager;
    if (!m) return;
    const ActionResult result = enchantVehicle(*m, selectedEnchantLine);
    // Unlike the other actions, a result that was not applied is answered too, with its own toast
    // and freshly written texts but no effect. Success restarts only the first effect ticker,
    // where the special vehicles restart both.
    if (result.applied) {
        levelupEffect = 1;
        levelupEffectTicker.reset(1);
        setDisplayEnchantInfo();
        LobbyManager::Instance()->showResult(result);
        toast(kTextEnchantDone);
    } else {
        setDisplayEnchantInfo();
        toast(kTextEnchantFailed);
    }
}

// --- Special vehicles

void LobbyVehicle::startSpecialEffect() {
    levelupEffect = 1;
    levelupEffectTicker.reset(1);
    levelupEffectTicker2.reset(1);
}

void LobbyVehicle::doButtonOpenSpecialVehicle(VehicleInfo* v) {
    if (!vehicleManager || !v) return;
    // Acts on the vehicle passed in, while the texts rewritten below describe selectedVehicle.
    const ActionResult result = openSpecialVehicle(*vehicleManager, *v);
    if (!result.applied) return;
    startSpecialEffect();
    setDisplaySpecialVehicleInfo();
    LobbyManager::Instance()->showResult(result);
}

void LobbyVehicle::doButtonLevelupSpecialVehicle(VehicleInfo* v) {
    if (!vehicleManager || !v) return;
    // Read before the action, which may change it. Feeding can fill the gauge without reaching the
    // next level: going from 4/20 to 9/20 updates the texts but plays no effect, while a step from
    // level 3 to 4 plays it.
    const long long level = v->get(VehicleInfo::LEVEL).getInt64();
    const ActionResult result = levelupSpecialVehicle(*vehicleManager, *v);
    if (!result.applied) return;
    if (v->get(VehicleInfo::LEVEL).getInt64() != level) startSpecialEffect();
    setDisplaySpecialVehicleInfo();
    LobbyManager::Instance()->showResult(result);
}
