// What moving between the lobby's tabs does to the player state.
#include "lobby/TabActions.h"

#include "castle/CastleBlockGameInfo.h"
#include "castle/CastleManager.h"
#include "modes/InfinityTowerManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

void refreshBadges() { UserDataManager::Instance()->checkUpgrade(); }

// Effects are reset first, then the badge sweep runs on the state that leaves.
void resetEffectsAndBadges() {
    UserDataManager::Instance()->resetUnitLevelupEffect();
    refreshBadges();
}

void uploadOnTabChange() { NetDataManager::Instance()->forcedUpdate(nullptr); }

// The items are saved first and in any case; the board is saved only when both the castle manager
// and its block game exist.
void leaveBlockGame() {
    UserDataManager* user = UserDataManager::Instance();
    user->getItemInfo()->save();
    if (CastleManager* castles = user->getCastleManager())
        if (CastleBlockGameInfo* blocks = castles->getBlockGameInfo()) blocks->save();
}

void enterInfinityTower(InfinityTowerManager& tower) { tower.checkUpgrade(); }
