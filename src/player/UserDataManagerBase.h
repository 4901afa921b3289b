#pragma once
#include <memory>
#include <vector>

#include "engine/RXInteger.h"
#include "player/Stat.h"

class PlayerBattleInfo;
class ItemInfo;
class QuestManager;
class ContentsOpenManager;
class EventManager;

// The player state: the signed-in player's records and the game managers it creates and
// owns. So far: the account profile, the asset counters, the daily quests, the content
// unlocks and the timed events, with the content-order list and the Pemberlo total.
// Reached through UserDataManager::Instance(); frame thread, no lock.
class UserDataManagerBase : public Stat {
public:
    UserDataManagerBase();
    ~UserDataManagerBase() override;
    UserDataManagerBase(const UserDataManagerBase&) = delete;
    UserDataManagerBase& operator=(const UserDataManagerBase&) = delete;

    PlayerBattleInfo* getPlayerBattleInfo() const { return m_playerBattleInfo.get(); }
    ItemInfo* getItemInfo() const { return m_itemInfo.get(); }
    QuestManager* getQuestManager() const { return m_questManager.get(); }
    ContentsOpenManager* getContentsOpenManager() const { return m_contentsOpenManager.get(); }
    EventManager* getEventManager() const { return m_eventManager.get(); }

    // Pemberlo total = 300003 + 300004, with its display text.
    void updateTotalPemberlo();
    // Updates the total and returns a copy.
    RXInteger getPemberlo();

    // Content indices in the order the content-unlock list shows them
    // (ContentsOpenManager::getClearList builds it).
    std::vector<int> contentsOrder;

private:
    // Created in this order; destroyed in reverse.
    std::unique_ptr<PlayerBattleInfo> m_playerBattleInfo;
    std::unique_ptr<ItemInfo> m_itemInfo;
    std::unique_ptr<QuestManager> m_questManager;
    std::unique_ptr<ContentsOpenManager> m_contentsOpenManager;
    std::unique_ptr<EventManager> m_eventManager;
    RXInteger m_pemberloTotal;
};
