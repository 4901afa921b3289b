/*
 * Loads the offline-reward tables into template lists and gives each template a result with the
 * same item id and amount 0, so index i in a template list and in its result list always means the
 * same item. Calling it again starts from empty lists.
 */
#include "player/OffLineInfo.h"

#include "engine/RXExcel.h"
#include "player/TableRegistry.h"

namespace {
constexpr int kDefaultRewards = 2;

REWARD_INFO reward(int itemId, int amount) {
    REWARD_INFO r;
    r.itemId = itemId;
    r.amount = amount;
    return r;
}
}  // namespace

void OffLineInfo::init() {
    defaultTemplates.clear();
    defaultResults.clear();
    extraTemplates.clear();
    extraResults.clear();
    pending = 0;
    const RXExcel& base = TableRegistry::Instance()->getTable("offlinedefaultreward");
    baseCapSeconds = 0;
    if (base.rowCount > 0) {
        baseCapSeconds = static_cast<unsigned int>(base.getInt(0, 0) / 1000);
        for (int k = 0; k < kDefaultRewards; ++k) {
            // Pairs follow the cap in column 0: k = 0 reads columns 1 and 2, k = 1 reads 3 and 4.
            const int itemId = base.getInt(0, 2 * k + 1);
            defaultTemplates.push_back(reward(itemId, base.getInt(0, 2 * k + 2)));
            defaultResults.push_back(reward(itemId, 0));
        }
    }
    const RXExcel& extra = TableRegistry::Instance()->getTable("offlineextrareward");
    for (int row = 0; row < extra.rowCount; ++row) {
        const int itemId = extra.getInt(row, 0);
        extraTemplates.push_back(reward(itemId, extra.getInt(row, 1)));
        extraResults.push_back(reward(itemId, 0));
    }
}
