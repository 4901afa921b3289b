/*
 * Works out what a vehicle's levels mean: whether it can be used, what its exploration level and
 * special ability give, and when its rest is over. The levels are the source values, and
 * calBaseStat copies the needs and bonuses that belong to them out of the tables. It therefore has
 * to run again after a level changes, as addExploreExp does inside its loop. checkUpgrade relies
 * on those copies for the notice, and saves through the owner when it ends a rest.
 */
#include "growth/VehicleInfo.h"

#include "engine/RXExcel.h"
#include "growth/VehicleManager.h"
#include "player/ItemInfo.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"

bool VehicleInfo::canUse() {
    if (special) return get(LEVEL) > 0;
    // The level compared is the account's, held by the manager, so a normal vehicle without an
    // owner is not usable.
    return owner && owner->get(VehicleManager::LEVEL) >= get(NEEDED_LEVEL);
}

void VehicleInfo::calBaseStat() {
    const RXExcel table("riderexplorationlv");
    if (const int row = table.findRow(0, get(EXPLORE_LEVEL).getInt()); row >= 0) {
        set(EXPLORE_NEED, table.getInt(row, 1));
        explorationBonus = table.getInt(row, 3);
    }
    if (special) calSpecialLevel();
}

// One pass finds the row of the current level and the vehicle's last row. The maximum is the last
// row's level, not the highest seen, and the next level is searched only below the current row, so
// a vehicle's rows must stand in ascending level order. With rows for levels 1 to 3 and level 2
// reached, the ability comes from row 2, the next text from row 3, and the maximum is 3.
void VehicleInfo::calSpecialLevel() {
    const RXExcel table("specialvehiclelvability");
    const int id = get(DATA_ID).getInt();
    const int level = get(LEVEL).getInt();
    int current = -1, last = -1;
    for (int row = 0; row < table.rowCount; ++row) {
        if (table.getInt(row, 0) != id) continue;
        last = row;
        if (current < 0 && table.getInt(row, 1) == level) current = row;
    }
    if (current >= 0) {
        BuffInfo& a = specialAbility;
        a.set(BuffInfo::SOURCE, BuffInfo::SOURCE_VEHICLE);
        a.set(BuffInfo::DATA_ID, id);
        a.set(BuffInfo::TYPE, setBuffType(table.getString(current, 0)));
        a.name = a.getInt(BuffInfo::TYPE) == BuffInfo::TYPE_NONE ? std::string()
                                                                 : RXShell::get().buffName(a.getInt(BuffInfo::TYPE));
        a.set(BuffInfo::TARGET, 0);
        a.set(BuffInfo::DISPLAY, table.getInt(current, 2));
        a.set(BuffInfo::VALUE, table.getInt(current, 3));
        a.calBaseStat(0);
        set(LEVELUP_ITEM, table.getInt(current, 4));
        set(LEVELUP_NEED, table.getInt(current, 5));
        // Cleared first so that the text stays empty when the search finds no next level.
        nextLevelValueText.clear();
        for (int row = current + 1; row < table.rowCount; ++row) {
            if (table.getInt(row, 0) != id || table.getInt(row, 1) != level + 1) continue;
            const int rate = table.getInt(row, 2);
            nextLevelValueText = a.setDesc(rate != 0 ? rate : table.getInt(row, 3));
            break;
        }
    }
    set(MAX_LEVEL, last >= 0 ? table.getInt(last, 1) : -1);
}

int VehicleInfo::getRemainTime() const {
    // The unsigned difference is read as signed, so an end time already past, or cleared to zero,
    // comes out negative and gives 0. With 90.7 seconds left the result is 90.
    const auto left = static_cast<long long>(app::FT2ULL(expeditionEndTime) - app::FT2ULL(app::FTGetNow()));
    return left > 0 ? static_cast<int>(left / static_cast<long long>(app::FT_SECOND)) : 0;
}

void VehicleInfo::checkUpgrade() {
    notice = 0;
    if (special) {
        ItemInfo* items = UserDataManager::Instance()->getItemInfo();
        auto held = [items](int item) {
            return items ? items->get(static_cast<ItemInfo::ETYPE>(item)) : RXInteger(0);
        };
        if (get(LEVEL) <= 0)
            notice = held(get(OPEN_ITEM).getInt()) >= RXInteger(1) ? 1 : 0;
        else
            notice = get(LEVEL) < get(MAX_LEVEL) && get(LEVELUP_NEED) > 0 &&
                             held(get(LEVELUP_ITEM).getInt()) >= get(LEVELUP_NEED).get()
                         ? 1
                         : 0;
    }
    if (expeditionState != EXPEDITION_RESTING) return;
    const auto left = static_cast<long long>(app::FT2ULL(expeditionEndTime) - app::FT2ULL(app::FTGetNow()));
    // The same limit as getRemainTime: with 0.9 seconds left the timer already reads 0, and the
    // rest ends.
    if (left >= static_cast<long long>(app::FT_SECOND)) return;
    expeditionState = EXPEDITION_FREE;
    expeditionEndTime = _FILETIME{};
    // Comes after both fields are reset, because the owner writes the state and the end time into
    // the document.
    if (owner) owner->save();
}

void VehicleInfo::addExploreExp(int gain) {
    // Summed in 64 bits so that a large gain cannot overflow an int.
    long long total = static_cast<long long>(get(EXPLORE_EXP).getInt()) + gain;
    while (get(EXPLORE_NEED).getInt() > 0 && total >= get(EXPLORE_NEED).getInt()) {
        total -= get(EXPLORE_NEED).getInt();
        add(EXPLORE_LEVEL, 1);
        // Loads the next need before the loop tests it. With needs of 100 and then 150, 80
        // experience plus a gain of 200 makes 280: 100 is taken, then 150, which leaves 30 two
        // levels higher.
        calBaseStat();
    }
    set(EXPLORE_EXP, static_cast<int>(total));
}

