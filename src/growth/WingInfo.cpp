/*
 * Fills a wing's kind and required wing level from its table row, then answers from them whether
 * it can be used and levelled up.
 */
#include "growth/WingInfo.h"

#include "battle/GameManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

// KIND and NEEDED_WING_LEVEL serve as both value index and column number, so renumbering one
// changes the column read.
void WingInfo::calBaseStat() {
    const RXExcel& table = GameManager::Instance()->getTable("wingdata");
    const int row = table.findRow(0, get(ID).getInt());
    set(KIND, row < 0 ? 0 : table.getInt(row, KIND));
    set(NEEDED_WING_LEVEL, row < 0 ? 0 : table.getInt(row, NEEDED_WING_LEVEL));
}

bool WingInfo::canUse() {
    if (get(KIND) == 1) return get(LEVEL) > 0;
    return UserDataManager::Instance()->getPlayerBattleInfo()->get(PlayerBattleInfo::WING_LEVEL) >=
           get(NEEDED_WING_LEVEL).get();
}

bool WingInfo::canLevelup() {
    return canUse() && UserDataManager::Instance()->getItemInfo()->get(ItemInfo::WING_MATERIAL) > 0;
}
