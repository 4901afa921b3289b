/*
 * Derives a slot's bonus and next cost from its enchant level, and tests that cost against the
 * held items. The test reads the stored cost only, so calBaseStat has to run after a level change.
 */
#include "growth/GearSlotInfo.h"

#include "battle/GameManager.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kLevelColumn = 0;
constexpr int kBonusColumn = 1;
constexpr int kCostItemColumn = 2;
constexpr int kCostAmountColumn = 3;
}  // namespace

void GearSlotInfo::init(int slotId) {
    set(SLOT_ID, slotId);
    set(LEVEL, 0);
    calBaseStat();
}

void GearSlotInfo::calBaseStat() {
    const RXExcel& table = GameManager::Instance()->getTable("slotenchanttable");
    const int level = get(LEVEL).getInt();
    const int row = table.findRow(kLevelColumn, level);
    set(BONUS, row < 0 ? 0 : table.getInt(row, kBonusColumn));
    // At level 4 the bonus is read from level 4's row, the cost from level 5's.
    const int next = table.findRow(kLevelColumn, level + 1);
    set(COST_ITEM, next < 0 ? 0 : table.getInt(next, kCostItemColumn));
    set(COST_AMOUNT, next < 0 ? 0 : table.getInt(next, kCostAmountColumn));
}

bool GearSlotInfo::isCanUpgrade() {
    const int item = get(COST_ITEM).getInt();
    // Checked before the cast, so no number outside the item range becomes an ETYPE.
    if (item < ItemInfo::FIRST || item > ItemInfo::LAST) return false;
    return UserDataManager::Instance()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(item)) >=
           get(COST_AMOUNT).get();
}
