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
#include "growth/VehicleManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

using namespace vehiclelayout;

namespace {
RXGraphics* gfx() { return RXGraphics::Instance(); }
ItemInfo* items() { return UserDataManager::Instance()->getItemInfo(); }
long long held(int item) { return items() ? items()->get(static_cast<ItemInfo::ETYPE>(item)).getInt64() : 0; }
std::string levelText(long long level) { return RXStringTable::text(kTextLevel) + std::to_string(level); }
// The vehicle level's ability value: hundredths of a percent, shown whole.
std::string bonusText(const RXInteger& bonus) { return std::to_string(bonus.getInt64() / 100) + "%"; }

void toast(int text) {
    RXGraphics* g = gfx();
    PopupManager::Instance()->addToast(RXStringTable::text(text), g->centerY - kToastLift * g->scale);
}

void logSpecial(VehicleInfo* v, int level, int item, int amount) {
    Json::Value log(Json::objectValue);
    log[std::to_string(v->get(VehicleInfo::DATA_ID).getInt())] = level;
    log["USED_ITEM_IDX"] = item;
    log["USED_ITEM_AMOUNT"] = amount;
    log["HAVE_AMOUNT"] = Json::Int64(held(item));
    LogManager::Instance()->add(VehicleManager::kLevelupLogType, log);
}
}  // namespace

// --- Texts

void LobbyVehicle::setDisplayNormalVehicleInfo() {
    VehicleManager* m = vehicleManager;
    if (!menuAni || !m) return;
    auto set = [&](int object, const std::string& text) { growth::setSheetLabel(menuAni, kRow, kLevelupLabelIndex, object, text); };
    char count[24];
    std::snprintf(count, sizeof count, "%d", m->getLevelupItemOnHand());
    set(kLvCountObject, count);
    set(kLvNameObject, selectedVehicle ? selectedVehicle->name : std::string());
    set(kLvDescObject, selectedVehicle ? selectedVehicle->ability.desc : std::string());
    const long long level = m->get(VehicleManager::LEVEL).getInt64();
    const bool atMax = m->isMaxLevel();
    set(kLvLevelObject, levelText(level));
    set(kLvNextLevelObject, levelText(atMax ? level : level + 1));
    for (int i = 0; i < 3; ++i) {
        set(kLvValueObject + i, bonusText(m->levelBonus));
        set(kLvNextValueObject + i, bonusText(atMax ? m->levelBonus : m->nextLevelBonus));
    }
}

void LobbyVehicle::setDisplayEnchantInfo() {
    VehicleManager* m = vehicleManager;
    if (!menuAni || !m) return;
    auto set = [&](int object, const std::string& text) { growth::setSheetLabel(menuAni, kRow, kEnchantLabelIndex, object, text); };
    const int line = selectedEnchantLine;
    const std::size_t l = static_cast<std::size_t>(line);
    VehicleInfo* shown = m->normalVehicles.empty() ? nullptr : m->normalVehicles[0];
    set(kEnNameObject, shown ? shown->name : std::string());
    const int level = m->get(VehicleManager::ENCHANT_FIRST + line).getInt();
    const bool atMax = level >= m->get(VehicleManager::MAX_ENCHANT).getInt();
    set(kEnLevelObject, levelText(level));
    set(kEnNextLevelObject, levelText(atMax ? level : level + 1));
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
    auto show = [&](int object, bool visible) {
        if (RXAniFrame* f = menuAni->frameAt(kRow, kSpecialLabelIndex); f && object < static_cast<int>(f->objects.size()))
            f->objects[static_cast<std::size_t>(object)].visible = visible;
    };
    VehicleInfo* v = selectedVehicle;
    if (!v) {
        for (int o : {kSpNameObject, kSpDescObject, kSpLevelObject, kSpAbilityObject, kSpNextLevelObject,
                      kSpNextValueObject, kSpProgressLevelObject, kSpProgressObject, kSpOpenObject})
            set(o, "");
        return;
    }
    const int level = v->get(VehicleInfo::LEVEL).getInt();
    const bool opened = level > 0;
    const bool atMax = level >= v->get(VehicleInfo::MAX_LEVEL).getInt();
    set(kSpNameObject, v->name);
    set(kSpDescObject, v->ability.desc);
    set(kSpLevelObject, levelText(level));
    set(kSpAbilityObject, v->specialAbility.name);
    if (atMax) {
        set(kSpNextLevelObject, "MAX");
        set(kSpNextValueObject, v->specialAbility.valueText);
    } else {
        set(kSpNextLevelObject, levelText(level + 1));
        set(kSpNextValueObject, v->nextLevelValueText);
    }
    const bool progress = opened && !atMax;
    show(kSpProgressLevelObject, progress);
    show(kSpOpenObject, !progress);
    if (progress) {
        set(kSpProgressLevelObject, levelText(level));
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
    selectedVehicleIndex = std::max(0, selectedVehicleIndex - 1);
    selectVehicle(vehicleManager->normalVehicles[static_cast<std::size_t>(selectedVehicleIndex)]);
    setDisplayNormalVehicleInfo();
}

void LobbyVehicle::doButtonNextVehicle() {
    if (!vehicleManager || vehicleManager->normalVehicles.empty()) return;
    const int last = static_cast<int>(vehicleManager->normalVehicles.size()) - 1;
    selectedVehicleIndex = std::min(last, selectedVehicleIndex + 1);
    selectVehicle(vehicleManager->normalVehicles[static_cast<std::size_t>(selectedVehicleIndex)]);
    setDisplayNormalVehicleInfo();
}

void LobbyVehicle::doButtonPrevSpecialVehicle() { doButtonSelectSpecialVehicle(std::max(0, selectedVehicleIndex - 1)); }

void LobbyVehicle::doButtonNextSpecialVehicle() { doButtonSelectSpecialVehicle(selectedVehicleIndex + 1); }

void LobbyVehicle::doButtonSelectSpecialVehicle(int index) {
    if (!vehicleManager || vehicleManager->specialVehicles.empty()) return;
    const int last = static_cast<int>(vehicleManager->specialVehicles.size()) - 1;
    selectedVehicleIndex = std::clamp(index, 0, last);
    selectVehicle(vehicleManager->specialVehicles[static_cast<std::size_t>(selectedVehicleIndex)]);
    setDisplaySpecialVehicleInfo();
}

// --- Riding

void LobbyVehicle::refreshHeroLook(VehicleInfo* ridden, bool refreshActors) {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    if (!profile || !profile->heroActor) return;
    PlayerInfo* hero = profile->getHeroList().empty() ? nullptr : profile->getHeroList()[0].get();
    RXGraphics* g = gfx();
    std::string name;
    if (ridden) {
        name = ridden->aniName;
    } else if (hero) {
        name = GameManager::Instance()->getStrData(hero->getInt(PlayerInfo::DATA_ID), 0);
    }
    if (name.empty()) return;
    RXAnimationInfo* ani = g->takeAnimation(name);
    if (ani) profile->heroActor->animation = ani;
    if (hero) hero->aniName = name;
    if (ridden && refreshActors)
        if (PlayerManager* battle = PlayerManager::getActive()) battle->updatePlayers();
}

void LobbyVehicle::doButtonEquipVehicle() {
    VehicleManager* m = vehicleManager;
    if (!m || !selectedVehicle || !selectedVehicle->canUse()) return;
    LobbyManager* lobby = LobbyManager::Instance();
    lobby->setBeforePower();
    m->doEquip(selectedVehicle);
    refreshHeroLook(selectedVehicle, true);
    m->checkUpgrade();
    lobby->doShowPowerChanged();
    // The power refresh re-initialises the battle's actors with their plain looks.
    refreshHeroLook(selectedVehicle, false);
}

void LobbyVehicle::doButtonUnEquipVehicle() {
    VehicleManager* m = vehicleManager;
    if (!m) return;
    LobbyManager* lobby = LobbyManager::Instance();
    lobby->setBeforePower();
    m->doUnEquip();
    refreshHeroLook(nullptr, false);
    m->checkUpgrade();
    lobby->doShowPowerChanged();
    refreshHeroLook(nullptr, false);
}

// --- The vehicle level

void LobbyVehicle::doButtonUpgrade() {
    if (vehicleManager && vehicleManager->getLevelupItemOnHand() > 0) levelupBy(1);
}

void LobbyVehicle::doButtonAllUpgrade() {
    VehicleManager* m = vehicleManager;
    if (!m || m->getLevelupItemOnHand() <= 0) return;
    const long long missing = m->get(VehicleManager::EXP_NEED).getInt64() - m->get(VehicleManager::EXP).getInt64();
    // The manager refuses a count below 1 (a saved exp past its need).
    levelupBy(static_cast<int>(std::min<long long>(m->getLevelupItemOnHand(), missing)));
}

void LobbyVehicle::levelupBy(int count) {
    VehicleManager* m = vehicleManager;
    LobbyManager* lobby = LobbyManager::Instance();
    lobby->setBeforePower();
    m->doLevelup(count);
    lobby->doShowPowerChanged();
    setDisplayNormalVehicleInfo();
    m->save();
    items()->save();
    UserDataManager::Instance()->checkUpgrade();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

// --- Enchants

void LobbyVehicle::doButtonSelectEnchantMenu(int line) {
    if (line == selectedEnchantLine || line < 0 || line >= VehicleManager::kEnchants) return;
    selectedEnchantLine = line;
    setDisplayEnchantInfo();
}

void LobbyVehicle::doButtonEnchant() {
    VehicleManager* m = vehicleManager;
    if (!m) return;
    LobbyManager* lobby = LobbyManager::Instance();
    lobby->setBeforePower();
    // The manager saves "vehicle" on a success, so the new level survives a restart.
    if (m->doEnchant(selectedEnchantLine)) {
        levelupEffect = 1;
        levelupEffectTicker.reset(1);
        setDisplayEnchantInfo();
        lobby->doShowPowerChanged();
        NetDataManager::Instance()->forcedUpdate(nullptr);
        toast(kTextEnchantDone);
    } else {
        setDisplayEnchantInfo();
        toast(kTextEnchantFailed);
    }
}

// --- Special vehicles

void LobbyVehicle::doButtonOpenSpecialVehicle(VehicleInfo* v) {
    VehicleManager* m = vehicleManager;
    if (!m || !v || v->get(VehicleInfo::LEVEL) > 0) return;
    const int item = v->get(VehicleInfo::OPEN_ITEM).getInt();
    const int amount = v->get(VehicleInfo::OPEN_COST).getInt();
    if (held(item) < amount) return;
    LobbyManager* lobby = LobbyManager::Instance();
    lobby->setBeforePower();
    items()->add(static_cast<ItemInfo::ETYPE>(item), -static_cast<long long>(amount));
    v->set(VehicleInfo::LEVEL, 1);
    levelupEffect = 1;
    levelupEffectTicker.reset(1);
    levelupEffectTicker2.reset(1);
    logSpecial(v, 1, item, amount);
    v->calBaseStat();
    m->save();
    items()->save();
    setDisplaySpecialVehicleInfo();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    m->checkUpgrade();
    lobby->doShowPowerChanged();
}

void LobbyVehicle::doButtonLevelupSpecialVehicle(VehicleInfo* v) {
    VehicleManager* m = vehicleManager;
    if (!m || !v || v->get(VehicleInfo::LEVEL) <= 0) return;
    if (v->get(VehicleInfo::LEVEL) >= v->get(VehicleInfo::MAX_LEVEL)) return;
    const int item = v->get(VehicleInfo::LEVELUP_ITEM).getInt();
    if (held(item) <= 0) return;
    LobbyManager* lobby = LobbyManager::Instance();
    lobby->setBeforePower();
    v->add(VehicleInfo::LEVEL_PROGRESS, 1);
    if (v->get(VehicleInfo::LEVEL_PROGRESS) >= v->get(VehicleInfo::LEVELUP_NEED)) {
        levelupEffect = 1;
        levelupEffectTicker.reset(1);
        levelupEffectTicker2.reset(1);
        v->add(VehicleInfo::LEVEL, 1);
        v->set(VehicleInfo::LEVEL_PROGRESS, 0);
        v->calBaseStat();
    }
    items()->add(static_cast<ItemInfo::ETYPE>(item), -1);
    logSpecial(v, v->get(VehicleInfo::LEVEL).getInt(), item, 1);
    m->save();
    items()->save();
    setDisplaySpecialVehicleInfo();
    m->checkUpgrade();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    lobby->doShowPowerChanged();
}
