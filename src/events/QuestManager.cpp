#include "events/QuestManager.h"

void QuestManager::dailyQuestIncrease(int questKind, int amount) {
    for (const std::unique_ptr<QuestInfo>& quest : dailyQuests) quest->addProgress(questKind, amount);
}
