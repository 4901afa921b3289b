/*
 * Derives a slot's enchant figures from its level and pays for one step up. The other values are a
 * cache of the level's table row, so whoever sets LEVEL must run calBaseStat() before isMaxLevel()
 * or isCanUpgrade() is asked.
 */
#include "player/GearSlotInfo.h"

#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kLevelColumn = 0;
constexpr int kChanceColumn = 1;
constexpr int kBonusColumn = 2;
constexpr int kCostItemColumn = 3;
constexpr int kCostAmountColumn = 4;
constexpr int kSwitchValue = 7;
}  // namespace

void GearSlotInfo::init() {
    set(LEVEL, 0);
    calBaseStat();
}

void GearSlotInfo::calBaseStat() {
    const RXExcel& table = TableRegistry::Instance()->getTable("slotenchanttable");
    const int row = table.findRow(kLevelColumn, get(LEVEL).getInt());
    if (row < 0) return;
    set(CHANCE, table.getInt(row, kChanceColumn));
    set(BONUS, table.getInt(row, kBonusColumn));
    set(COST_ITEM, table.getInt(row, kCostItemColumn));
    set(COST_AMOUNT, table.getInt(row, kCostAmountColumn));
    set(MAX_LEVEL, table.getInt(table.rowCount - 1, kLevelColumn));
    // Reads the MAX_LEVEL written just above. If the last row is level 10, level 9 shows row 10's
    // bonus and level 10 repeats its own.
    if (isMaxLevel() || row + 1 >= table.rowCount)
        set(NEXT_BONUS, get(BONUS).get());
    else
        set(NEXT_BONUS, table.getInt(row + 1, kBonusColumn));
}

bool GearSlotInfo::isCanUpgrade() {
    UserDataManager* user = UserDataManager::Instance();
    ContentsOpenInfo* content = user->getContentsOpenManager()->getContentsOpenInfo(kContentGearSlots);
    if (!content || content->get(kSwitchValue) <= 0) return false;
    if (isMaxLevel()) return false;
    // The whole holding: cut to 32 bits, a large one read as negative and refused a paid enchant.
    const int item = get(COST_ITEM).getInt();
    // Compares the single counter, not a pair's sum, because doEnchant() takes the cost from that
    // counter alone.
    return user->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(item)) >= get(COST_AMOUNT).get();
}

void GearSlotInfo::doEnchant() {
    if (!isCanUpgrade()) return;
    const int item = get(COST_ITEM).getInt();
    // Paid before calBaseStat(), which replaces the cost with the new level's. The check above
    // matters because add() stops at 0 instead of refusing.
    UserDataManager::Instance()->getItemInfo()->add(static_cast<ItemInfo::ETYPE>(item),
                                                    RXInteger(0) - get(COST_AMOUNT).get());
    add(LEVEL, 1);
    calBaseStat();
}
