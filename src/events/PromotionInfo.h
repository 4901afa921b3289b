#pragma once
#include <memory>
#include <vector>

#include "events/QuestInfo.h"
#include "player/CryptoStat.h"

// One hero promotion: value 0 its id, 1 the HP bonus, 2 the defence bonus, 3 the attack
// bonus; the CryptoStat name is the promotion's name. It owns its promotion quests (three,
// in table order). Owned by the quest manager; frame thread.
class PromotionInfo : public CryptoStat {
public:
    enum VALUE : int { ID = 0, HP = 1, DEF = 2, ATT = 3, VALUES = 4 };

    PromotionInfo() { setStat(VALUES); }

    // Appends the quest of that "promotionquest" id (kind column 2, goal 3, name, rewards of
    // the group in column 4); an id without a row gives a quest of the table's -1 cells.
    void addPromotionQuest(int questId);
    // The quest with that id, or null.
    QuestInfo* findPromotionQuestInfo(int questId);
    // Deletes the quests.
    void init() { quests.clear(); }

    std::vector<std::unique_ptr<QuestInfo>> quests;
};
