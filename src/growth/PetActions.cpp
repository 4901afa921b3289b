// The pet screen's player actions.
#include "growth/PetActions.h"

#include <algorithm>

#include <json/json.h>

#include "battle/GameManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "growth/PetManager.h"
#include "online/ActionSteps.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {

using Refusal = ActionResult::Refusal;

ItemInfo* petActionsItems() { return UserDataManager::Instance()->getItemInfo(); }

void logLevel(PlayerInfo& pet) {
    Json::Value payload(Json::objectValue);
    payload["LV"] = pet.level.getInt();
    LogManager::Instance()->add(PetManager::kLogType, payload);
}

// A full progress becomes the next level.
void petActionsLevelUp(PlayerInfo& pet) {
    pet.levelupProgress = 0;
    pet.level += 1;
}
void rebuild(PlayerInfo& pet) { pet.calBaseStat(nullptr, 1.0f); }

// The worn pet's actor leaves the running battle at once.
void removeFromBattle(PlayerInfo* pet) {
    PlayerManager* battle = PlayerManager::getActive();
    if (!battle || !pet) return;
    if (Player* actor = battle->findTeamPlayer(pet->getInt(PlayerInfo::DATA_ID)))
        battle->removeImmediatelyPlayer(actor);
}

// The profile keeps the pets; the badges follow the pet worn.
void saveWorn(PlayerBattleInfo& profile) {
    profile.save(1);
    actionsteps::sweepBadges();
}

void spend(PlayerInfo& pet, long long n) { petActionsItems()->add(static_cast<ItemInfo::ETYPE>(pet.levelupItem.getInt()), -n); }

}  // namespace

ActionResult feedPet(PlayerInfo& pet, bool all) {
    if (pet.isMaxLevel()) return ActionResult::refused(Refusal::AtMaximum);
    ActionResult result;
    if (!all) {
        if (pet.getLevelupItemOnHand() < 1) return ActionResult::refused(Refusal::NotEnough);
        if (pet.levelupProgress >= pet.levelupItemCount) return ActionResult::refused(Refusal::NotAllowed);
        pet.levelupProgress += 1;
        spend(pet, 1);
        // Only a level changes the power: the bracket is around the level alone.
        if (pet.levelupProgress >= pet.levelupItemCount) {
            openPowerBracket(result);
            petActionsLevelUp(pet);
            rebuild(pet);
            logLevel(pet);
            closePowerBracket(result);
        }
    } else {
        openPowerBracket(result);
        // What the next level still needs, at most what is held, never below 0: a loaded exp
        // past its count spends nothing.
        const long long missing = pet.levelupItemCount.getInt64() - pet.levelupProgress.getInt64();
        const long long n = std::max<long long>(0, std::min<long long>(pet.getLevelupItemOnHand(), missing));
        if (n > 0) {
            spend(pet, n);
            pet.levelupProgress += static_cast<int>(n);
        }
        if (pet.levelupProgress >= pet.levelupItemCount) {
            petActionsLevelUp(pet);
            logLevel(pet);
            rebuild(pet);
        }
        closePowerBracket(result);
    }
    result.applied = true;
    UserDataManager::Instance()->getPlayerBattleInfo()->save(1);
    petActionsItems()->save();
    // A single feed shows the pet's new stats in the running battle at once.
    if (!all)
        if (PlayerManager* battle = PlayerManager::getActive()) battle->updatePlayers();
    actionsteps::upload();
    return result;
}

ActionResult equipPet(PetManager& pets, PlayerBattleInfo& profile, PlayerInfo& pet) {
    ActionResult result;
    openPowerBracket(result);
    if (PlayerInfo* worn = pets.getEquipPet()) {
        if (worn == &pet) return ActionResult::refused(Refusal::NotAllowed);
        removeFromBattle(worn);
    }
    if (pets.getPetIndex(&pet) >= 0) pets.equippedPetId = pet.uniqueId;
    if (PlayerInfo* worn = pets.getEquipPet()) {
        rebuild(*worn);
        PlayerManager* battle = PlayerManager::getActive();
        if (battle && profile.heroActor) {
            const platform::Vec2 at(profile.heroActor->mapPos.x + battle->getStagePosX(GameManager::kPetPlace),
                                    battle->getGenStagePosY(GameManager::kPetPlace));
            battle->addArmy(worn, &at, 0);
        }
    }
    result.applied = true;
    closePowerBracket(result);
    saveWorn(profile);
    return result;
}

ActionResult unequipPet(PetManager& pets, PlayerBattleInfo& profile) {
    ActionResult result;
    openPowerBracket(result);
    if (PlayerInfo* worn = pets.getEquipPet()) removeFromBattle(worn);
    pets.equippedPetId = 0;
    result.applied = true;
    closePowerBracket(result);
    saveWorn(profile);
    return result;
}
