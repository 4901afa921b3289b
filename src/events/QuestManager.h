#pragma once
#include <json/json.h>

#include <memory>
#include <vector>

#include "events/QuestInfo.h"
#include "online/NetDataManager.h"
#include "player/CryptoStat.h"
#include "player/KeptDocument.h"

// The quests of the player state; so far the daily quests' progress entry and the promotion
// the hero has reached. Owned by the player state. Frame thread.
class QuestManager {
public:
    // The quest lists of a login, the daily reset and the badges join with the quest screens.
    void init() {}
    void proc() {}
    void checkUpgrade() {}

    // Values of a promotion record: what it adds to the hero.
    enum PROMOTION_VALUE : int { PROMOTION_HP = 1, PROMOTION_DEF = 2, PROMOTION_ATT = 3, PROMOTION_VALUES = 4 };

    // The record at the current promotion index; null at index 0 (none) or past the list.
    CryptoStat* getCurrentPromotion();

    // Adds amount to every daily quest of that kind, each capped at its goal.
    void dailyQuestIncrease(int questKind, int amount);

    // The current repeat quest of that kind: the account level kind (0) sets the progress,
    // the others add to it, each capped at the goal.
    void updateRepeatQuest(int questKind, int amount);

    // The current repeat quest of each kind (one at a time per kind).
    std::vector<std::unique_ptr<QuestInfo>> repeatQuests;

    // 0 = no promotion yet.
    int promotionIndex = 0;
    std::vector<std::unique_ptr<CryptoStat>> promotions;

    // In "dailyquest" row order.
    std::vector<std::unique_ptr<QuestInfo>> dailyQuests;

    // "quest" kept as the server sent it until the quest lists read it; save hands it back.
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_questInfo};
};
