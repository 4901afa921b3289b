#pragma once
#include <array>
#include <vector>

#include "player/REWARD_INFO.h"

// One rank-reward row of the guild boss, guild dungeon and guild war rankings: the ranks from
// firstRank to lastRank earn the first rewardCount rewards. Plain data, owned by the list that
// loaded it.
struct GuildRankReward {
    static constexpr int kMaxRewards = 6;

    int firstRank = 0;
    int lastRank = 0;
    int rewardCount = 0;
    std::array<REWARD_INFO, kMaxRewards> rewards{};

    // The qualifying pairs of a "rewardtable" group, in column order (none for an unknown group).
    void setRewardGroup(int group);
};

// Reading the game's reward groups: a group is the first "rewardtable" row whose column 0 is
// its id, with six (item, amount) pairs in columns 1 to 12. A pair qualifies when its item is at
// least 1 and its amount above 0.
namespace guildrewards {

// Every qualifying pair of the group's first row, in column order.
std::vector<REWARD_INFO> groupRewards(int group);
// Every qualifying pair of every row of the group, in table order.
std::vector<REWARD_INFO> allGroupRewards(int group);
// The group's first pair when it qualifies, else item 0 and amount 0.
REWARD_INFO firstReward(int group);

}  // namespace guildrewards
