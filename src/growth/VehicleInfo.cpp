#include "growth/VehicleInfo.h"

#include "engine/RXExcel.h"
#include "growth/VehicleManager.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

bool VehicleInfo::canUse() {
    if (special) return get(LEVEL) > 0;
    return owner && owner->get(VehicleManager::LEVEL) >= get(NEEDED_LEVEL);
}

void VehicleInfo::calBaseStat() {
    const RXExcel table("riderexplorationlv");
    const int row = table.findRow(0, get(EXPLORE_LEVEL).getInt());
    if (row < 0) return;
    set(EXPLORE_NEED, table.getInt(row, 1));
    explorationBonus = table.getInt(row, 3);
}

int VehicleInfo::getRemainTime() const {
    const auto left = static_cast<long long>(app::FT2ULL(expeditionEndTime) - app::FT2ULL(app::FTGetNow()));
    return left > 0 ? static_cast<int>(left / static_cast<long long>(app::FT_SECOND)) : 0;
}

void VehicleInfo::checkUpgrade() {
    if (special) {
        ItemInfo* items = UserDataManager::Instance()->getItemInfo();
        auto held = [items](int item) {
            return items ? items->get(static_cast<ItemInfo::ETYPE>(item)) : RXInteger(0);
        };
        if (get(LEVEL) <= 0)
            notice = get(OPEN_COST) > 0 && held(get(OPEN_ITEM).getInt()) >= get(OPEN_COST).get() ? 1 : 0;
        else
            notice = get(LEVEL) < get(MAX_LEVEL) && get(LEVELUP_NEED) > 0 &&
                             held(get(LEVELUP_ITEM).getInt()) >= get(LEVELUP_NEED).get()
                         ? 1
                         : 0;
    }
    if (expeditionState != EXPEDITION_RESTING) return;
    const auto left = static_cast<long long>(app::FT2ULL(expeditionEndTime) - app::FT2ULL(app::FTGetNow()));
    if (left >= static_cast<long long>(app::FT_SECOND)) return;
    expeditionState = EXPEDITION_FREE;
    expeditionEndTime = _FILETIME{};
    if (owner) owner->save();
}

void VehicleInfo::addExploreExp(int gain) {
    long long total = static_cast<long long>(get(EXPLORE_EXP).getInt()) + gain;
    while (get(EXPLORE_NEED).getInt() > 0 && total >= get(EXPLORE_NEED).getInt()) {
        total -= get(EXPLORE_NEED).getInt();
        add(EXPLORE_LEVEL, 1);
        calBaseStat();
    }
    set(EXPLORE_EXP, static_cast<int>(total));
}

