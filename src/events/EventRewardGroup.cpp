#include "events/EventRewardGroup.h"

#include "battle/GameManager.h"
#include "engine/RXExcel.h"

namespace RX {

REWARD_INFO firstRewardOfGroup(int group, bool positiveOnly) {
    REWARD_INFO reward;
    const RXExcel& table = GameManager::Instance()->getTable("rewardtable");
    const int row = table.findRow(0, group);
    if (row < 0) return reward;
    const int item = table.getInt(row, 1);
    const int amount = table.getInt(row, 2);
    // Checked before the reward is filled, so a refused pair leaves it wholly empty. Item 5 with
    // amount 0 is refused here, but returned as it stands without positiveOnly.
    if (positiveOnly && (item <= 0 || amount <= 0)) return reward;
    reward.itemId = item;
    reward.amount = amount;
    return reward;
}

}  // namespace RX
