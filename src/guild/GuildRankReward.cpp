/*
 * Turns groups of the reward table into item and amount pairs. The two list readers choose rows by
 * column 0 and leave the filtering to appendPairs(), while firstReward() tests its single pair
 * itself. setRewardGroup() copies the pairs of a group's first row into the fixed array of a
 * ranking row.
 */
#include "guild/GuildRankReward.h"

#include "battle/GameManager.h"
#include "engine/RXExcel.h"

namespace guildrewards {

namespace {

constexpr int kPairs = 6;

// Adds to out without clearing it, so allGroupRewards() can gather several rows. Pair k sits in
// columns 1 + 2 * k and 2 + 2 * k: 1 and 2 for k = 0, 11 and 12 for k = 5.
void appendPairs(const RXExcel& table, int row, std::vector<REWARD_INFO>& out) {
    for (int k = 0; k < kPairs; ++k) {
        const int item = table.getInt(row, 1 + 2 * k);
        const int amount = table.getInt(row, 2 + 2 * k);
        if (item < 1 || amount <= 0) continue;
        REWARD_INFO r;
        r.itemId = item;
        r.amount = amount;
        out.push_back(r);
    }
}

const RXExcel& rewardTable() { return GameManager::Instance()->getTable("rewardtable"); }

}  // namespace

std::vector<REWARD_INFO> groupRewards(int group) {
    std::vector<REWARD_INFO> out;
    const RXExcel& table = rewardTable();
    const int row = table.findRow(0, group);
    if (row >= 0) appendPairs(table, row, out);
    return out;
}

std::vector<REWARD_INFO> allGroupRewards(int group) {
    std::vector<REWARD_INFO> out;
    const RXExcel& table = rewardTable();
    for (int row = 0; row < table.rowCount; ++row) {
        if (table.getInt(row, 0) == group) appendPairs(table, row, out);
    }
    return out;
}

REWARD_INFO firstReward(int group) {
    REWARD_INFO r;
    const RXExcel& table = rewardTable();
    const int row = table.findRow(0, group);
    if (row < 0) return r;
    const int item = table.getInt(row, 1);
    const int amount = table.getInt(row, 2);
    if (item >= 1 && amount > 0) {
        r.itemId = item;
        r.amount = amount;
    }
    return r;
}

}  // namespace guildrewards

void GuildRankReward::setRewardGroup(int group) {
    rewardCount = 0;
    // Clears the slots beyond the new count too, so nothing of a former group remains.
    rewards = {};
    for (const REWARD_INFO& r : guildrewards::groupRewards(group)) {
        if (rewardCount == kMaxRewards) break;
        rewards[static_cast<std::size_t>(rewardCount++)] = r;
    }
}
