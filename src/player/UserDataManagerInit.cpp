// UserDataManagerBase: the rebuild after a login.
#include "battle_ui/InGameUI.h"
#include "castle/CastleManager.h"
#include "engine/RXTime.h"
#include "events/ChallengeManager.h"
#include "frame/LobbyManager.h"
#include "platform/UserDefault.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/RelicInfo.h"
#include "player/UserDataManagerBase.h"

namespace {
// A login keeps the tutorials 32 to 63 and forgets the others.
constexpr std::uint64_t kKeptTutorialBits = 0xFFFFFFFF00000000ULL;
}  // namespace

void UserDataManagerBase::initBaseData() {
    m_itemInfo->init();
    m_castleManager->init();
    set(0, 0);
    battleTips.clear();
    initPlatformAchievesName();
    m_playerBattleInfo->reset();
    m_itemInfo->reset();
    m_relics.clear();
    maintenanceWarned.fill(0);
    maintenanceRaised = 0;
}

void UserDataManagerBase::init() {
    initBaseData();
    set(0, 0);
    m_playerBattleInfo->set(PlayerBattleInfo::CHAPTER, 0);
    m_itemInfo->reset();
    m_playerBattleInfo->init();
    m_castleManager->initLabs();
    m_castleManager->getHouseInfo()->initHouses();
    m_castleManager->getShrineInfo()->initShrine();
    m_contentsOpenManager->init();
    m_challengeManager->init();
    offLineInfo.init();
    offlineSeconds = 0;
    offlineLeaveTime = 0;
    LobbyManager::Instance()->resetBroadCastMessage();
    tutorialMask &= kKeptTutorialBits;
    InGameUI::Instance()->speedBonus = 0.0f;
    newUnitBadge = 0;
    setSeasonPassInfo();
    loadLimitSupplyRewards();
    loadLinkingReward();
    m_playerBattleInfo->initJob();
    m_playerBattleInfo->initHeroUnit();
    m_playerBattleInfo->initGodWeapon();
    m_playerBattleInfo->initRune();
    m_playerBattleInfo->initWingTrait();
    m_playerBattleInfo->initWing();

    const int weekday = app::GetDayOfWeek();
    noticePopup = 1;
    if (platform::UserDefault::getInstance()->getIntegerForKey("NOTICE_POPUP", weekday - 1) == weekday || !noticeOn)
        noticePopup = 0;
}
