#include "events/QuestManager.h"

void QuestManager::dailyQuestIncrease(int questKind, int amount) {
    for (const std::unique_ptr<QuestInfo>& quest : dailyQuests) quest->addProgress(questKind, amount);
}

void QuestManager::updateRepeatQuest(int questKind, int amount) {
    constexpr int kSetKind = 0;
    for (const std::unique_ptr<QuestInfo>& quest : repeatQuests) {
        if (quest->get(QuestInfo::KIND) != questKind) continue;
        if (questKind == kSetKind) {
            RXCryptoInteger progress(amount);
            quest->set(QuestInfo::PROGRESS,
                       progress > quest->get(QuestInfo::GOAL) ? quest->get(QuestInfo::GOAL).get() : progress.get());
        } else {
            quest->addProgress(questKind, amount);
        }
        return;
    }
}

CryptoStat* QuestManager::getCurrentPromotion() {
    if (promotionIndex < 1 || promotionIndex >= static_cast<int>(promotions.size())) return nullptr;
    return promotions[promotionIndex].get();
}
