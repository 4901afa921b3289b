// UserDataManagerBase: the notice badges that span several records, the level pass and the
// small lookups that go with them.
#include "battle/GameManager.h"
#include "castle/CastleManager.h"
#include "engine/RXExcel.h"
#include "events/ChallengeManager.h"
#include "events/EventManager.h"
#include "events/QuestManager.h"
#include "growth/RuneInfo.h"
#include "online/HivePlugin.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManagerBase.h"

namespace {
constexpr int kUnitKind = 2;
constexpr int kStatKind = 1;
constexpr int kStatOpened = 83;
constexpr int kStatObtained = 84;
constexpr int kStatObtainedSeen = 85;
// Event kinds and quest kinds of the progress pushed on every pass.
constexpr int kSevenDayGrowth = 1;
constexpr int kLevelUpEvent = 4;
}  // namespace

void UserDataManagerBase::checkUpgrade() {
    ++upgradeChecks;
    if (HttpRequestInfo::Instance()->busy || NetDataManager::Instance()->isPingInFlight()) return;
    m_contentsOpenManager->checkUpgrade();
    checkTamselPass();

    PlayerBattleInfo* profile = m_playerBattleInfo.get();
    const int accountLevel = static_cast<int>(profile->getAccountLevel().get());
    // Pushed on every pass, whatever changed: the event counts it as progress each time.
    m_eventManager->updateQuest(kSevenDayGrowth, 0, 1);
    m_eventManager->updateQuest(kSevenDayGrowth, 1, accountLevel);
    m_eventManager->updateQuest(kLevelUpEvent, 0, accountLevel);

    armyBadge = heroUpgradeBadge = unitUpgradeBadge = 0;
    for (const auto& hero : profile->getHeroList()) {
        hero->checkCanUpgrade(this);
        if (hero->badges[PlayerInfo::BADGE_ANY]) armyBadge = heroUpgradeBadge = 1;
    }
    newUnitBadge = 0;
    for (const auto& unit : profile->getUnitList()) {
        unit->checkCanUpgrade(this);
        if (!unit->isHave()) continue;
        if (unit->get(kStatKind) == kUnitKind && unit->badges[PlayerInfo::BADGE_ANY]) armyBadge = unitUpgradeBadge = 1;
        if (unit->get(kStatObtained) == 1 && unit->get(kStatObtainedSeen) == 0) newUnitBadge = 1;
    }
    mailBadge = unreadMailCount > 0 ? 1 : 0;

    runeBadge = m_itemInfo->get(ItemInfo::RUNE_COIN) >= getRuneSummonNeedCoin() ? 1 : 0;
    for (const auto& rune : profile->getRuneList()) {
        if (runeBadge) break;
        if (rune->canUse() && rune->canLevelup()) runeBadge = 1;
    }

    m_castleManager->checkUpgrade();
    profile->checkUpgrade();
    m_challengeManager->checkUpgrade();
    m_eventManager->checkUpgrade();
    guestBadge = HivePlugin::Instance()->IsGuest() ? 1 : 0;
}

void UserDataManagerBase::checkTamselPass() {
    const RXExcel& table = GameManager::Instance()->getTable("reward_account_level");
    const int level = static_cast<int>(m_playerBattleInfo->getAccountLevel().get());
    int previous = 0;
    for (int row = 0; row < table.rowCount; ++row) {
        const int above = table.getInt(row, 0);
        if (above > level) {
            passSpan = above - previous;
            passProgress = level - previous;
            return;
        }
        previous = above;
    }
}

void UserDataManagerBase::checkNewObject() {
    newUnitNotice = 0;
    for (const auto& unit : m_playerBattleInfo->getUnitList()) {
        if (unit->isNew && unit->get(kStatOpened) != 0 && unit->get(kStatKind) == kUnitKind) {
            newUnitNotice = 1;
            return;
        }
    }
}

int UserDataManagerBase::getRuneSummonNeedCoin() {
    const int level = static_cast<int>(m_playerBattleInfo->get(PlayerBattleInfo::RUNE_SUMMON_LEVEL).get());
    return GameManager::Instance()->getTable("runesummon").getInt(level, 1);
}

void UserDataManagerBase::resetUnitLevelupEffect() {
    for (const auto& unit : m_playerBattleInfo->getUnitList()) unit->levelupEffect = 0;
}

_FILETIME UserDataManagerBase::getDefaultDayTime() const { return app::FTDefaultDayTime(app::FTGetNow()); }
