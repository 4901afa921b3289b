#pragma once
#include <memory>
#include <vector>

#include "events/QuestInfo.h"

// The quests of the player state; so far the daily quests' progress entry. Owned by the
// player state. Frame thread.
class QuestManager {
public:
    // Adds amount to every daily quest of that kind, each capped at its goal.
    void dailyQuestIncrease(int questKind, int amount);

    // The current repeat quest of that kind: the account level kind (0) sets the progress,
    // the others add to it, each capped at the goal.
    void updateRepeatQuest(int questKind, int amount);

    // The current repeat quest of each kind (one at a time per kind).
    std::vector<std::unique_ptr<QuestInfo>> repeatQuests;

    // In "dailyquest" row order.
    std::vector<std::unique_ptr<QuestInfo>> dailyQuests;
};
