#pragma once
#include "online/NetDataManager.h"
#include "player/ActionResult.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

// The after-action steps the player actions of the subsystems above take, by name: the items
// saved, an upload asked for at once, the badge sweep; and the result of an action that
// applied without a power bracket. Frame thread.
namespace actionsteps {

inline void saveItems() { UserDataManager::Instance()->getItemInfo()->save(); }
inline void upload() { NetDataManager::Instance()->forcedUpdate(nullptr); }
inline void sweepBadges() { UserDataManager::Instance()->checkUpgrade(); }

inline ActionResult applied() {
    ActionResult r;
    r.applied = true;
    return r;
}

}  // namespace actionsteps
