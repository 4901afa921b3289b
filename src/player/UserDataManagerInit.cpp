// UserDataManagerBase: the rebuild after a login.
#include "battle/InfinityBattleInfo.h"
#include "castle/CastleManager.h"
#include "engine/RXTime.h"
#include "events/ChallengeManager.h"
#include "events/Day7AttendanceManager.h"
#include "events/EventManager.h"
#include "events/New7DayManager.h"
#include "events/QuestManager.h"
#include "growth/GemManager.h"
#include "growth/HeroBattleInfo.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonManager.h"
#include "modes/InfinityTowerManager.h"
#include "modes/WorldBossBattleInfo.h"
#include "platform/UserDefault.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/RelicInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManagerBase.h"
#include "store/LimitTimeEventManager.h"
#include "store/MagicBoxManager.h"
#include "store/PackageManager.h"
#include "store/StoreManager.h"

namespace {
// A login keeps the tutorials 32 to 63 and forgets the others.
constexpr std::uint64_t kKeptTutorialBits = 0xFFFFFFFF00000000ULL;
}  // namespace

// Brings the base state to a clean start for init(): first the managers' own init(), then the
// lists, the level data and the battle resets. A field cleared here can be filled again by the
// later steps of init(), so a value that must survive a login can't be set before this runs.
void UserDataManagerBase::initBaseData() {
    m_itemInfo->init();
    m_guildInfo->init();
    m_guildDungeonManager->init();
    m_magicBoxManager->init();
    m_dungeonManager->init();
    m_castleManager->init();
    set(0, 0);
    mailList.clear();
    battleTips.clear();
    initPlatformAchievesName();
    m_infinityBattleInfo->loadLevelData();
    m_heroBattleInfo->reset();
    m_worldBossBattleInfo->reset();
    m_playerBattleInfo->reset();
    m_itemInfo->reset();
    m_relics.clear();
    // Both are cleared together: checkMainternenceTime() returns at once while maintenanceRaised
    // is set and passes over windows already marked, so leaving either behind would hold back
    // warnings after the next login.
    maintenanceWarned.fill(0);
    maintenanceRaised = 0;
}

void UserDataManagerBase::init() {
    // What the login sets here is where a counter starts, not a grant: the ledger is told so.
    const ItemInfo::StartValues starting;
    awaitingSaves = false;
    mailList.clear();
    owedMailDeletes.clear();
    // Runs ahead of the steps below because it resets the item and battle data that they fill.
    initBaseData();
    set(0, 0);
    m_playerBattleInfo->set(PlayerBattleInfo::CHAPTER, 0);

    PackageManager::Instance()->init();
    m_storeManager->init();
    m_itemInfo->reset();
    m_playerBattleInfo->init();

    m_castleManager->getLabInfo()->initLabs();
    m_castleManager->getHouseInfo()->initHouses();
    m_castleManager->getShrineInfo()->initShrine();

    m_contentsOpenManager->init();
    m_questManager->init();
    m_new7DayManager->init();
    m_day7AttendanceManager->init();
    m_challengeManager->init();
    // The three offline fields go together. checkOffLine() adds to offlineSeconds and takes a
    // nonzero offlineLeaveTime as an absence still to be measured, so a leftover would be counted
    // for the new login.
    offLineInfo.init();
    offlineSeconds = 0;
    offlineLeaveTime = 0;
    m_arenaManager->init();
    m_limitTimeEventManager->init();
    m_infinityTowerManager->init();

    RXShell::get().resetBroadcasts();
    // Example: 0x0000000500000003 becomes 0x0000000500000000; bits 0 and 1 go, bits 32 and 34
    // stay.
    tutorialMask &= kKeptTutorialBits;
    battleContentsOpen.fill(0);

    if (NormalBattleInfo* decks = m_playerBattleInfo->getNormalBattleInfo()) decks->resetAllDeckSlotIdx();
    m_worldBossBattleInfo->resetAllDeckSlotIdx();
    m_heroBattleInfo->resetAllDeckSlotIdx();
    ticker.reset(-1);
    RXShell::get().setSpeedBonus(0.0f);
    newUnitBadge = 0;
    levelupPopupShown = powerPopupShown = 0;

    setSeasonPassInfo();
    loadLimitSupplyRewards();
    loadLinkingReward();

    if (SkillBattleInfo* skills = m_playerBattleInfo->getSkillBattleInfo()) skills->initSkillInfo();
    m_playerBattleInfo->initJob();
    m_playerBattleInfo->initHeroUnit();
    m_playerBattleInfo->initGodWeapon();
    m_playerBattleInfo->initRune();
    m_playerBattleInfo->initWingTrait();
    m_playerBattleInfo->initWing();
    if (GemManager* gems = m_playerBattleInfo->getGemManager()) gems->initSetBuffs();

    // The login's asset list overwrites the tickets right after.
    for (const auto& dungeon : m_dungeonManager->dungeons) {
        // The dungeon is recomputed at its current level before its maxTickets is read for the
        // item count.
        dungeon->calBaseStat(dungeon->getDungeonLevel());
        // A ticketItem of 0 means there is no ticket to fill. The count is set, not added, so a
        // repeated login doesn't pile tickets up.
        if (dungeon->ticketItem != 0)
            m_itemInfo->set(static_cast<ItemInfo::ETYPE>(dungeon->ticketItem), dungeon->maxTickets);
    }

    m_eventManager->init();

    const int weekday = app::GetDayOfWeek();
    noticePopup = 1;
    // The default is weekday - 1, which can't equal weekday, so a device without the key still
    // gets the notice: on weekday 3 the read gives 2. A stored 3 on weekday 3 turns it off, and so
    // does noticeOn being 0.
    if (platform::UserDefault::getInstance()->getIntegerForKey("NOTICE_POPUP", weekday - 1) == weekday || !noticeOn)
        noticePopup = 0;
    // The main lobby's start notice opens from this flag once a start.
    noticeFlag = noticePopup != 0;
}
