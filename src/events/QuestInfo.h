#pragma once
#include <array>

#include "player/CryptoStat.h"
#include "player/REWARD_INFO.h"

// One quest: value 0 the quest id, 1 the quest kind progress reports name, 2 the goal,
// 3 the progress, 4 reward taken (0/1), 5 to 8 for repeat quests. The name is the
// CryptoStat name.
class QuestInfo : public CryptoStat {
public:
    enum VALUE { ID = 0, KIND = 1, GOAL = 2, PROGRESS = 3, REWARD_TAKEN = 4 };
    static constexpr int kValues = 9;

    QuestInfo() { setStat(kValues); }

    // Reward not taken and the goal reached.
    bool isCanReward() { return get(REWARD_TAKEN) == 0 && get(PROGRESS) >= get(GOAL); }
    // Adds amount to the progress of a quest of that kind still short of its goal, capped at
    // the goal; true when the progress changed.
    bool addProgress(int questKind, int amount);

    unsigned char flag = 0;
    int rewardCount = 0;
    std::array<REWARD_INFO, 6> rewards;
};
