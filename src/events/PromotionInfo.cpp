/*
 * Fills a promotion's quest list from table cells looked up by quest id and finds a quest again by
 * that id. The list owns the quests, so a returned pointer is valid until init() clears it.
 */
#include "events/PromotionInfo.h"

#include "battle/GameManager.h"

void PromotionInfo::addPromotionQuest(int questId) {
    GameManager* tables = GameManager::Instance();
    auto quest = std::make_unique<QuestInfo>();
    quest->set(QuestInfo::ID, questId);
    quest->set(QuestInfo::KIND, tables->getData(questId, 2));
    quest->set(QuestInfo::GOAL, tables->getData(questId, 3));
    quest->name = tables->getName(questId);
    quest->setReward(tables->getData(questId, 4));
    quests.push_back(std::move(quest));
}

QuestInfo* PromotionInfo::findPromotionQuestInfo(int questId) {
    for (const std::unique_ptr<QuestInfo>& quest : quests)
        if (quest->get(QuestInfo::ID) == questId) return quest.get();
    return nullptr;
}
