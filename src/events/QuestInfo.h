#pragma once
#include <array>
#include <string>

#include "engine/RXInteger.h"
#include "player/CryptoStat.h"
#include "player/REWARD_INFO.h"

// One quest, the record of the daily, repeat and promotion quests and of the events'
// missions: value 0 the quest id, 1 the quest kind progress reports name, 2 the goal, 3 the
// progress, 4 reward taken (0/1); repeat quests use 5 to 8 (mode, final goal, maximum
// repetitions, repetition). The name is the CryptoStat name. Frame thread.
class QuestInfo : public CryptoStat {
public:
    enum VALUE {
        ID = 0,
        KIND = 1,
        GOAL = 2,
        PROGRESS = 3,
        REWARD_TAKEN = 4,
        MODE = 5,
        FINAL_GOAL = 6,
        MAX_REPEAT = 7,
        REPEAT = 8
    };
    static constexpr int kValues = 9;
    static constexpr int kMaxRewards = 6;

    QuestInfo() { setStat(kValues); }
    virtual void init() {}
    virtual void calBaseStat() {}

    // Reward not taken and the goal reached.
    bool isCanReward() { return get(REWARD_TAKEN) == 0 && get(PROGRESS) >= get(GOAL); }
    // Adds the whole amount to the progress of a quest of that kind still short of its goal,
    // capped at the goal; true when the progress changed.
    bool addProgress(int questKind, long long amount);
    // The rewards of the first "rewardtable" row of the group: the pairs (1, 2) to (11, 12)
    // whose item id and amount are both above 0, in column order; none without a row.
    void setReward(int rewardGroup);

    RXInteger values[3];
    std::string texts[3];
    unsigned char flag = 0;
    int rewardCount = 0;
    std::array<REWARD_INFO, kMaxRewards> rewards;
};
