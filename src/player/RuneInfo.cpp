/*
 * Derives a rune's shown values, level-up cost and set ability from its table row, and raises its
 * level. doLevelup checks and charges through canLevelup and getLevelupCost, then raises LEVEL and
 * runs calBaseStat so that the derived values follow it.
 */
#include "player/RuneInfo.h"

#include "player/ItemInfo.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kSlotKindColumn = 1;
constexpr int kIconColumn = 2;
constexpr int kCollectionColumn = 5;
constexpr int kCostBaseColumn = 8;
constexpr int kCostStepColumn = 9;
// Timed events: rune coins spent.
constexpr int kQuestKind = 8;
constexpr int kQuestRuneCoins = 13;
}  // namespace

void RuneInfo::calBaseStat() {
    TableRegistry* tables = TableRegistry::Instance();
    const int id = get(ID).getInt();
    name = tables->getName(id);
    set(SLOT_KIND, tables->getData(id, kSlotKindColumn));
    set(ICON, tables->getData(id, kIconColumn));
    desc = tables->getDesc(id);
    // An unowned rune shows the value of its first level; only owned runes are summed.
    const int level = get(LEVEL).getInt() != 0 ? get(LEVEL).getInt() : 1;
    set(BONUS, RXInteger(static_cast<long long>(level) * tables->getData(id, kCollectionColumn)));
    set(COST_BASE, tables->getData(id, kCostBaseColumn));
    set(COST_STEP, tables->getData(id, kCostStepColumn));

    ability.set(BuffInfo::SOURCE, BuffInfo::SOURCE_RUNE);
    ability.set(BuffInfo::DATA_ID, id);
    // Takes the adjusted level, so an unowned rune's ability is worked out at level 1 while LEVEL
    // itself stays 0.
    ability.set(BuffInfo::LEVEL, level);
    ability.calBaseStat(0);
}

// Base 100 and step 50 at level 3 cost 100 + 50 x 4 = 300; holding exactly 300 coins does not
// satisfy canLevelup.
int RuneInfo::getLevelupCost() { return get(COST_BASE).getInt() + get(COST_STEP).getInt() * (get(LEVEL).getInt() + 1); }

bool RuneInfo::canLevelup() {
    if (!canUse()) return false;
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    return items && items->get(ItemInfo::RUNE_COIN) > RXInteger(static_cast<long long>(getLevelupCost()));
}

void RuneInfo::doLevelup(unsigned char pay) {
    if (pay) {
        if (!canLevelup()) return;
        // Read before LEVEL goes up, as the cost depends on the level; the same amount is charged
        // and reported.
        const int cost = getLevelupCost();
        UserDataManager::Instance()->getItemInfo()->add(ItemInfo::RUNE_COIN, -static_cast<long long>(cost));
        UserDataManager::Instance()->getProgressHooks().eventQuest(kQuestKind, kQuestRuneCoins, cost);
    }
    add(LEVEL, 1);
    calBaseStat();
}

void RuneInfo::copyFrom(RuneInfo* other) {
    if (!other || other == this) return;
    for (int i = 0; i < kValues; ++i) set(i, other->get(i).get());
    name = other->name;
    desc = other->desc;
}
