#include "player/UserDataManagerBase.h"

#include "events/EventManager.h"
#include "events/QuestManager.h"
#include "online/NetDataManager.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"

UserDataManagerBase::UserDataManagerBase() {
    setStat(1);
    m_playerBattleInfo = std::make_unique<PlayerBattleInfo>();
    m_itemInfo = std::make_unique<ItemInfo>();
    m_questManager = std::make_unique<QuestManager>();
    m_contentsOpenManager = std::make_unique<ContentsOpenManager>();
    m_eventManager = std::make_unique<EventManager>();
}

UserDataManagerBase::~UserDataManagerBase() = default;

void UserDataManagerBase::updateTotalPemberlo() {
    m_pemberloTotal = m_itemInfo->get(ItemInfo::PEMBERLO) + m_itemInfo->get(ItemInfo::PEMBERLO_FREE);
    m_pemberloTotal.setString();
}

RXInteger UserDataManagerBase::getPemberlo() {
    updateTotalPemberlo();
    RXInteger copy(m_pemberloTotal);
    copy.setString();  // a copy starts without the display text
    return copy;
}

// --- The frame's side of the player state

void UserDataManagerBase::proc() {
    NetDataManager* net = NetDataManager::Instance();
    net->proc();
    if (net->isPingInFlight()) return;
    ++procCount;
}

void UserDataManagerBase::checkUpgrade() { ++upgradeChecks; }

void UserDataManagerBase::releaseFriendList() { friendList.clear(); }
