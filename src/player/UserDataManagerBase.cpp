#include "player/UserDataManagerBase.h"

#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "castle/CastleManager.h"
#include "events/ChallengeManager.h"
#include "events/EventManager.h"
#include "events/QuestManager.h"
#include "online/NetDataManager.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/RelicInfo.h"

UserDataManagerBase::UserDataManagerBase() {
    setStat(1);
    m_playerBattleInfo = std::make_unique<PlayerBattleInfo>();
    m_itemInfo = std::make_unique<ItemInfo>();
    m_questManager = std::make_unique<QuestManager>();
    m_contentsOpenManager = std::make_unique<ContentsOpenManager>();
    m_eventManager = std::make_unique<EventManager>();
    m_castleManager = std::make_unique<CastleManager>();
    m_challengeManager = std::make_unique<ChallengeManager>();
}

UserDataManagerBase::~UserDataManagerBase() = default;

namespace {
constexpr int kRelicKind = 35;
constexpr float kDoubleSpeedBonus = 0.7f;
}  // namespace

RelicInfo* UserDataManagerBase::addRelicInfo(int id, int amount) {
    if (GameManager::getDataKind(id) != kRelicKind) return nullptr;
    if (RelicInfo* held = findRelicInfo(id)) {
        held->add(RelicInfo::AMOUNT, amount);
        return held;
    }
    auto relic = std::make_unique<RelicInfo>();
    relic->set(RelicInfo::ID, id);
    relic->initBaseStat();
    relic->set(RelicInfo::AMOUNT, amount);
    m_relics.push_back(std::move(relic));
    return m_relics.back().get();
}

RelicInfo* UserDataManagerBase::findRelicInfo(int id) {
    for (const auto& relic : m_relics) {
        if (relic->get(RelicInfo::ID) == id) return relic.get();
    }
    return nullptr;
}

void UserDataManagerBase::doSetNormalBatttleSpeed(bool on) {
    doubleSpeedActive = on ? 1 : 0;
    doubleSpeedOn = on ? 1 : 0;
}

void UserDataManagerBase::doRestoreNormalBattleSpeed() {
    InGameUI::Instance()->speedBonus = doubleSpeedActive && doubleSpeedOn > 0 ? kDoubleSpeedBonus : 0.0f;
}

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
