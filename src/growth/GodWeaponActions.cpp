// The god weapon screen's player actions.
#include "growth/GodWeaponActions.h"

#include <algorithm>
#include <climits>
#include <string>

#include <json/json.h>

#include "battle/GameManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "growth/GodWeaponManager.h"
#include "online/ActionSteps.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;

// Game-log type of a god weapon level.
constexpr int kLogType = 3;

ItemInfo* items() { return UserDataManager::Instance()->getItemInfo(); }

int onHand(PlayerInfo& weapon) {
    const long long held = items()->get(static_cast<ItemInfo::ETYPE>(weapon.levelupItem.getInt())).get();
    return static_cast<int>(std::clamp<long long>(held, 0, INT_MAX));
}

void writeLog(const std::string& key, int level, int item, int amount, int left) {
    Json::Value log(Json::objectValue);
    log[key] = level;
    log["USED_ITEM_IDX"] = item;
    log["USED_ITEM_AMOUNT"] = amount;
    log["HAVE_AMOUNT"] = left;
    LogManager::Instance()->add(kLogType, log);
}

// A full progress becomes the next level with its stats.
void levelUp(PlayerInfo& weapon) {
    weapon.levelupProgress = 0;
    weapon.level += 1;
    weapon.calBaseStat(nullptr, 1.0f);
}

// The unit takes the weapon's look and stats; its actor leaves the battle and joins it again
// at the god weapon's place beside the hero.
ActionResult wear(GodWeaponManager& w, PlayerBattleInfo& p, int index) {
    if (index < 0) return ActionResult::refused(Refusal::NoTarget);
    ActionResult result;
    openPowerBracket(result);
    PlayerManager* battle = PlayerManager::getActive();
    if (w.get(GodWeaponManager::ACTIVE) > -1 && battle) {
        if (Player* actor = battle->findTeamPlayer(GameManager::kGodWeaponUnitId))
            battle->removeImmediatelyPlayer(actor);
    }
    w.set(GodWeaponManager::ACTIVE, index);
    if (PlayerInfo* unit = p.findUnit(GameManager::kGodWeaponUnitId, 0)) {
        unit->godWeaponLook = static_cast<std::int8_t>(index);
        unit->calBaseStat(nullptr, 1.0f);
        // The profile's hero actor, or the battle's hero slot when the profile was rebuilt since.
        Player* hero = p.heroActor ? p.heroActor
                       : battle    ? battle->slots[static_cast<std::size_t>(PlayerManager::kHeroSlot)]
                                   : nullptr;
        if (battle && hero) {
            const platform::Vec2 where(hero->mapPos.x + battle->getStagePosX(GameManager::kGodWeaponPlace),
                                       battle->getGenStagePosY(GameManager::kGodWeaponPlace));
            battle->addArmy(unit, &where, 0);
        }
    }
    result.applied = true;
    closePowerBracket(result);
    w.save();
    return result;
}

}  // namespace

ActionResult upgradeGodWeapon(GodWeaponManager& w, PlayerInfo& weapon, bool all) {
    if (weapon.isMaxLevel()) return ActionResult::refused(Refusal::AtMaximum);
    const int held = onHand(weapon);
    if (held < 1) return ActionResult::refused(Refusal::NotEnough);
    const int item = weapon.levelupItem.getInt();
    ActionResult result;
    int spent = 1;
    if (!all) {
        if (weapon.levelupProgress >= weapon.levelupItemCount) return ActionResult::refused(Refusal::NotAllowed);
        weapon.levelupProgress += 1;
        items()->add(static_cast<ItemInfo::ETYPE>(item), -1LL);
        // Only a level changes the power: the bracket is around the level alone.
        if (weapon.levelupProgress >= weapon.levelupItemCount) {
            openPowerBracket(result);
            levelUp(weapon);
            closePowerBracket(result);
        }
    } else {
        openPowerBracket(result);
        // Progress above the need (a changed table) spends nothing rather than a negative count.
        spent = std::max(0, std::min(held, weapon.levelupItemCount.getInt() - weapon.levelupProgress.getInt()));
        items()->add(static_cast<ItemInfo::ETYPE>(item), -static_cast<long long>(spent));
        weapon.levelupProgress += spent;
        if (weapon.levelupProgress >= weapon.levelupItemCount) levelUp(weapon);
    }
    result.applied = true;
    writeLog("NORMAL", weapon.level.getInt(), item, spent, onHand(weapon));
    if (all) closePowerBracket(result);
    w.save();
    items()->save();
    // A single feed shows the weapon's new stats in the running battle at once.
    if (!all)
        if (PlayerManager* battle = PlayerManager::getActive()) battle->updatePlayers();
    actionsteps::upload();
    return result;
}

ActionResult upgradeSpecialGodWeapon(GodWeaponManager& w, PlayerInfo& weapon) {
    if (weapon.isMaxLevel()) return ActionResult::refused(Refusal::AtMaximum);
    // This level's need, read before the level rises.
    const int need = weapon.levelupItemCount.getInt();
    const int item = weapon.levelupItem.getInt();
    if (onHand(weapon) < need) return ActionResult::refused(Refusal::NotEnough);
    ActionResult result;
    openPowerBracket(result);
    weapon.level += 1;
    weapon.calBaseStat(nullptr, 1.0f);
    w.save();
    items()->add(static_cast<ItemInfo::ETYPE>(item), -static_cast<long long>(need));
    items()->save();
    actionsteps::sweepBadges();
    writeLog(weapon.get(PlayerInfo::DATA_ID).str(), weapon.level.getInt(), item, need, onHand(weapon));
    result.applied = true;
    closePowerBracket(result);
    actionsteps::upload();
    return result;
}

ActionResult wearGodWeapon(GodWeaponManager& w, PlayerBattleInfo& profile) {
    ActionResult result = wear(w, profile, 0);
    if (result.applied) actionsteps::sweepBadges();
    return result;
}

ActionResult attachGodWeapon(GodWeaponManager& w, PlayerBattleInfo& profile, int index) {
    ActionResult result = wear(w, profile, index);
    if (result.applied) actionsteps::upload();
    return result;
}
