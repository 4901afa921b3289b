// UserDataManagerBase: the notice badges that span several records, the level pass and the
// small lookups that go with them.
#include <algorithm>

#include "battle/GameManager.h"
#include "castle/CastleManager.h"
#include "engine/RXExcel.h"
#include "events/ChallengeManager.h"
#include "events/Day7AttendanceManager.h"
#include "events/EventManager.h"
#include "events/New7DayManager.h"
#include "events/QuestManager.h"
#include "growth/HeroBattleInfo.h"
#include "guild/GuildInfo.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonManager.h"
#include "modes/InfinityTowerManager.h"
#include "online/HivePlugin.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/RuneInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManagerBase.h"
#include "store/MagicBoxManager.h"
#include "store/StoreManager.h"

namespace {
constexpr int kUnitKind = 2;
constexpr int kStatKind = 1;
constexpr int kStatOpened = 83;
constexpr int kStatObtained = 84;
constexpr int kStatObtainedSeen = 85;
// Event kinds and quest kinds of the progress pushed on every pass.
constexpr int kSevenDayGrowth = 1;
constexpr int kLevelUpEvent = 4;
constexpr int kTreasureBoxEvent = 5;
constexpr int kQuestMagicBoxLevel = 6;
constexpr int kQuestAccountLevel = 1;

// The battle contents with an open level and flag, in member order.
constexpr int kBattleContentIds[UserDataManagerBase::kBattleContents] = {100000, 110000, 125000, 126000,
                                                                         130000, 140000, 190000, 195000};
// The position is shared by battleContentOpenLevels and battleContentsOpen, so the id list must
// keep their order: 125000 is index 2 in both. An unlisted id gives -1.
int battleContentIndex(int id) {
    for (int i = 0; i < UserDataManagerBase::kBattleContents; ++i)
        if (kBattleContentIds[i] == id) return i;
    return -1;
}

// Closed for the badge while every drawn opponent has been beaten and no new draw is due.
bool heroBattleExhausted(const HeroBattleInfo& record) {
    // A record that is not loaded counts as not exhausted, which leaves the badge to canBattle().
    // A loaded record with no opponents and no draw due passes the loop and counts as exhausted.
    if (!record.loaded || record.canResetToReloadBattleInfo()) return false;
    for (const EnemyInfo& o : record.opponents)
        if (!o.beaten) return false;
    return true;
}
}  // namespace

// Works out the badges afresh: they are cleared, then raised by whatever qualifies. The pass
// counter goes up even when the pass is skipped.
void UserDataManagerBase::checkUpgrade() {
    ++upgradeChecks;
    // While a request, a ping or a save is pending the pass ends here, and the badges keep their
    // values from the last full pass.
    if (HttpRequestInfo::Instance()->busy || NetDataManager::Instance()->isPingInFlight()) return;
    if (awaitingSaves) return;
    m_contentsOpenManager->checkUpgrade();
    checkTamselPass();
    if (m_guildInfo->guildId != 0) m_guildInfo->checkUpgrade();

    PlayerBattleInfo* profile = m_playerBattleInfo.get();
    const int accountLevel = static_cast<int>(profile->getAccountLevel().get());
    const int boxLevel = m_magicBoxManager->get(MagicBoxManager::LEVEL).getInt();
    // Pushed on every pass, whatever changed: the seven-day event counts (1, 0, 1) as new
    // progress each time. Kept as the event's players have always had it.
    m_eventManager->updateQuest(kSevenDayGrowth, 0, 1);
    m_eventManager->updateQuest(kSevenDayGrowth, kQuestMagicBoxLevel, boxLevel);
    m_eventManager->updateQuest(kSevenDayGrowth, kQuestAccountLevel, accountLevel);
    m_eventManager->updateQuest(kLevelUpEvent, 0, accountLevel);
    m_eventManager->updateQuest(kTreasureBoxEvent, 0, boxLevel);

    heroBattleBadge = heroBattleExhausted(*m_heroBattleInfo) ? 0 : (m_heroBattleInfo->canBattle() ? 1 : 0);

    // armyBadge is the union of the hero and unit badges, so it is cleared here once and raised in
    // both loops below.
    armyBadge = heroUpgradeBadge = unitUpgradeBadge = undeployedUnitBadge = 0;
    for (const auto& hero : profile->getHeroList()) {
        hero->checkCanUpgrade(this);
        if (hero->badges[PlayerInfo::BADGE_ANY]) armyBadge = heroUpgradeBadge = 1;
    }
    newUnitBadge = 0;
    for (const auto& unit : profile->getUnitList()) {
        unit->checkCanUpgrade(this);
        // Units the player does not have still get their own check above, but raise no badge here.
        if (!unit->isHave()) continue;
        if (unit->get(kStatKind) == kUnitKind && unit->badges[PlayerInfo::BADGE_ANY]) armyBadge = unitUpgradeBadge = 1;
        // Not limited to kUnitKind, unlike the upgrade badge on the line above.
        if (unit->get(kStatObtained) == 1 && unit->get(kStatObtainedSeen) == 0) newUnitBadge = 1;
    }

    if (NormalBattleInfo* decks = profile->getNormalBattleInfo()) {
        // Looks for an open, empty slot and a levelled unit that stands in no slot. With slot 0
        // filled, slot 1 closed and slot 2 empty, one spare unit of level 3 raises the badge at
        // slot 2 and ends both loops.
        for (int m = 0; m < NormalBattleInfo::kSlots && !undeployedUnitBadge; ++m) {
            if (!decks->slotOpen[m] || decks->getSlot(m)) continue;
            for (const auto& unit : profile->getUnitList()) {
                if (unit->level > 0 && decks->isInSlot(unit.get()) == -1) {
                    undeployedUnitBadge = 1;
                    break;
                }
            }
        }
    }

    unusedBadge = skillLevelupBadge = 0;
    mailBadge = unreadMailCount > 0 ? 1 : 0;
    skillSlotBadge = 0;
    if (SkillBattleInfo* skills = profile->getSkillBattleInfo()) {
        for (const auto& skill : skills->activeSkills) {
            if (skill->canLevelup()) {
                skillLevelupBadge = 1;
                break;
            }
        }
        for (int slot = 0; slot < SkillBattleInfo::kSlots; ++slot) {
            if (!skills->slotOpen[slot] || skills->getSlot(slot, -1)) continue;
            for (const auto& skill : skills->activeSkills) {
                if (skill->ownedCount > 0 && skills->isInSlot(skill.get(), -1) == -1) {
                    skillSlotBadge = 1;
                    break;
                }
            }
            // One open, empty slot is enough: whether an owned skill is in no slot does not depend
            // on which slot is empty, so searching for further slots would give the same answer.
            break;
        }
    }

    // Enough coins for a summon raise the badge on their own; the runes are searched only when the
    // coins fall short.
    runeBadge = m_itemInfo->get(ItemInfo::RUNE_COIN) >= getRuneSummonNeedCoin() ? 1 : 0;
    for (const auto& rune : profile->getRuneList()) {
        if (runeBadge) break;
        if (rune->canUse() && rune->canLevelup()) runeBadge = 1;
    }

    m_magicBoxManager->checkCanUpgrade();
    m_dungeonManager->checkUpgrade();
    m_castleManager->checkUpgrade();
    profile->checkUpgrade();
    m_storeManager->checkUpgrade();
    m_new7DayManager->checkUpgrade();
    m_day7AttendanceManager->checkUpgrade();
    m_challengeManager->checkUpgrade();
    m_arenaManager->checkUpgrade();
    m_eventManager->checkUpgrade();
    m_questManager->checkUpgrade();
    m_infinityTowerManager->checkUpgrade();
    guestBadge = HivePlugin::Instance()->IsGuest() ? 1 : 0;
}

// Finds the first reward level above the account level and measures progress from the row before
// it, so column 0 must be ascending. With rows 5, 10 and 20 and level 12, the span is 10 and the
// progress 2; at level 10 the progress is 0. Once the level reaches the last row, both fields keep
// their earlier values.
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

// Separate from newUnitBadge in checkUpgrade: this notice depends on the unit's isNew flag and its
// opened stat, not on the obtained stats. One match settles it.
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
    const long long level = m_playerBattleInfo->get(PlayerBattleInfo::RUNE_SUMMON_LEVEL).get();
    const RXExcel& table = GameManager::Instance()->getTable("runesummon");
    // Has to come before the clamp, whose upper bound would be -1 for an empty table, below its
    // lower bound of 0; std::clamp is undefined for that.
    if (table.rowCount == 0) return 0;
    // A summon level past the table costs the last row's price: never a free summon.
    const long long row = std::clamp<long long>(level, 0, table.rowCount - 1);
    // With 10 rows, level 12 reads row 9, and a negative level reads row 0.
    return table.getInt(static_cast<int>(row), 1);
}

void UserDataManagerBase::resetUnitLevelupEffect() {
    for (const auto& unit : m_playerBattleInfo->getUnitList()) unit->levelupEffect = 0;
}

_FILETIME UserDataManagerBase::getDefaultDayTime() const { return app::FTDefaultDayTime(app::FTGetNow()); }

// An unknown id answers 0, the same as a content whose open level is 0.
int UserDataManagerBase::getBattleContentsOpenLevel(int id) const {
    const int i = battleContentIndex(id);
    return i < 0 ? 0 : battleContentOpenLevels[i];
}

// Unknown ids are ignored, so callers get no sign that nothing was stored.
void UserDataManagerBase::setBattleContentOpenLevel(int id, int level) {
    const int i = battleContentIndex(id);
    if (i >= 0) battleContentOpenLevels[i] = level;
}

// Any non-zero flag counts as open; an unknown id counts as closed.
bool UserDataManagerBase::getBattleContentsOpen(int id) const {
    const int i = battleContentIndex(id);
    return i >= 0 && battleContentsOpen[i];
}

void UserDataManagerBase::setBattleContentsOpen(int id, unsigned char open) {
    const int i = battleContentIndex(id);
    if (i >= 0) battleContentsOpen[i] = open;
}
