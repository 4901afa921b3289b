/*
 * Works out a wing trait's bonus and tests its next level; level 3 at 5 per level gives 15.
 */
#include "growth/WingTraitInfo.h"

#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

void WingTraitInfo::calBaseStat() { set(BONUS, get(LEVEL).get() * get(BONUS_PER_LEVEL).getInt()); }

bool WingTraitInfo::canLevelup() {
    if (get(LEVEL) >= get(MAX_LEVEL)) return false;
    return UserDataManager::Instance()->getItemInfo()->get(ItemInfo::WING_TRAIT_MATERIAL) >= get(COST).get();
}
