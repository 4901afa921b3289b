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

    // In "dailyquest" row order.
    std::vector<std::unique_ptr<QuestInfo>> dailyQuests;
};
