/*
 * Derives a rune's grade and bonus from its table row and answers whether it can be levelled up.
 */
#include "growth/RuneInfo.h"

#include "battle/GameManager.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kGradeColumn = 1;
constexpr int kBonusColumn = 2;
}  // namespace

void RuneInfo::calBaseStat() {
    const RXExcel& table = GameManager::Instance()->getTable("runetable");
    const int row = table.findRow(0, get(ID).getInt());
    set(GRADE, row < 0 ? 0 : table.getInt(row, kGradeColumn));
    // A level of 4 at 25 a level gives 100; level 0 gives 0.
    RXInteger bonus = get(LEVEL).get() * (row < 0 ? 0 : table.getInt(row, kBonusColumn));
    set(BONUS, bonus);
}

bool RuneInfo::canLevelup() {
    return canUse() && UserDataManager::Instance()->getItemInfo()->get(ItemInfo::RUNE_COIN) > 0;
}
