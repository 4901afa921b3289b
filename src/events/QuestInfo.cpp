/*
 * Turns progress reports into capped progress and a reward group into a packed list of rewards.
 */
#include "events/QuestInfo.h"

#include "battle/GameManager.h"
#include "engine/RXExcel.h"

bool QuestInfo::addProgress(int questKind, long long amount) {
    if (get(KIND) != questKind || get(PROGRESS) >= get(GOAL)) return false;
    add(PROGRESS, RXInteger(amount));
    // Goal 10, progress 8, amount 5: the sum 13 is cut back to 10.
    if (get(PROGRESS) > get(GOAL)) get(PROGRESS) = get(GOAL);
    return true;
}

void QuestInfo::setReward(int rewardGroup) {
    // Entries past rewardCount keep older contents, so readers must stop at the count.
    rewardCount = 0;
    const RXExcel& table = GameManager::Instance()->getTable("rewardtable");
    const int row = table.findRow(0, rewardGroup);
    if (row < 0) return;
    for (int pair = 0; pair < kMaxRewards; ++pair) {
        const int item = table.getInt(row, 1 + pair * 2);
        const int amount = table.getInt(row, 2 + pair * 2);
        if (item <= 0 || amount <= 0) continue;
        rewards[rewardCount].itemId = item;
        rewards[rewardCount].amount = amount;
        ++rewardCount;
    }
}
