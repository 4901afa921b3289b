/*
 * Applies the rules of a single record: whether it is owned, whether it may level up, which badges
 * it shows and how its power is summed. Most rules branch on kind(), since units, pets, god
 * weapons and heroes have different caps and costs. A level-up passes through isMaxLevel and
 * canLevelup, then pays, raises the level and recomputes the stats. Account level and item counts
 * come from the UserDataManager singleton, so that state must be ready before those checks run.
 */
#include "player/PlayerInfo.h"

#include "engine/RXSound.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kCopiesColumn = 1;
}  // namespace

PlayerInfo::PlayerInfo() {
    setStat(STAT_COUNT);
    set(DATA_ID, -1);
    effectTicker2.reset(1);
}

PlayerInfo::SkillSlots::SkillSlots(const SkillSlots& other) {
    // A deep copy, so two records never share skills; a source whose skills were never made leaves
    // the copy without them too.
    if (other.m_skills) m_skills = std::make_unique<std::array<SkillInfo, kCount>>(*other.m_skills);
}

PlayerInfo::SkillSlots& PlayerInfo::SkillSlots::operator=(const SkillSlots& other) {
    if (this == &other) return *this;
    if (!other.m_skills) {
        // Skills never made are the default ones.
        if (m_skills) *m_skills = std::array<SkillInfo, kCount>{};
    } else if (m_skills) {
        *m_skills = *other.m_skills;
    } else {
        m_skills = std::make_unique<std::array<SkillInfo, kCount>>(*other.m_skills);
    }
    return *this;
}

std::array<SkillInfo, PlayerInfo::SkillSlots::kCount>& PlayerInfo::SkillSlots::made() const {
    // Skills are allocated on first use, even through a const record, so records that never use
    // them do not carry the array.
    if (!m_skills) m_skills = std::make_unique<std::array<SkillInfo, kCount>>();
    return *m_skills;
}

bool PlayerInfo::isHave() const { return m_nftId != 0 || level > 0; }

bool PlayerInfo::isMaxLevel() {
    switch (kind()) {
        case KIND_UNIT: {
            const RXExcel& table = TableRegistry::Instance()->getTable("unitlvup");
            // An empty table has no last row to read, so the unit counts as below its cap.
            if (table.rowCount == 0) return false;
            return level >= RXCryptoInteger(table.getInt(table.rowCount - 1, kCopiesColumn));
        }
        case KIND_GOD_WEAPON:
        case KIND_PET:
            return level >= static_cast<int>(maxLevel);
        default:
            return false;
    }
}

bool PlayerInfo::canLevelup() {
    if (isMaxLevel()) return false;
    // God weapons are paid for with an item from the account's stock; the other kinds use the
    // amount held on the record.
    if (kind() == KIND_GOD_WEAPON) return levelupItemCount <= getLevelupItemOnHand();
    return expOnHand >= expNeeded;
}

bool PlayerInfo::doLevelup() {
    if (!canLevelup()) return false;
    // Paid before the recompute, while expNeeded still belongs to the old level. With 25 on hand
    // and 20 needed, 5 remain, and a further level takes another call.
    expOnHand -= expNeeded;
    level += 1;
    calBaseStat(nullptr, 1.0f);
    return true;
}

int PlayerInfo::getLevelupItemOnHand() {
    // The range test must come before the cast below, which would otherwise turn any number into
    // an item type.
    if (levelupItem < ItemInfo::FIRST || levelupItem > ItemInfo::LAST) return 0;
    RXCryptoInteger held;
    held = UserDataManager::Instance()->getItemInfo()->get(static_cast<ItemInfo::ETYPE>(levelupItem.getInt()));
    return held.getInt();
}

void PlayerInfo::setUpgradeItemInfo() {
    if (kind() == KIND_HERO && get(OPENED) == 1) levelupItemCount = 0;
}

void PlayerInfo::checkCanUpgrade(UserDataManagerBase* state) {
    if (!state) state = UserDataManager::Instance();
    if (kind() == KIND_GOD_WEAPON) {
        badges[BADGE_LEVELUP] = canLevelup() ? 1 : 0;
        return;
    }
    if (level <= 0) {
        for (int i = 1; i <= BADGE_ANY; ++i) badges[i] = 0;
        return;
    }
    badges.fill(0);
    byte1 = 0;
    if (kind() == KIND_UNIT) badges[BADGE_LEVELUP] = canLevelup() ? 1 : 0;
    if (kind() == KIND_HERO) badges[BADGE_LEVELUP] = level < state->getPlayerBattleInfo()->getAccountLevel() ? 1 : 0;
    // The summary badge is derived last, from the badges below its index, so a new badge must be
    // set before this loop.
    for (int i = 0; i < BADGE_ANY; ++i) {
        if (badges[i]) badges[BADGE_ANY] = 1;
    }
}

RXInteger PlayerInfo::getPower() {
    // HP counts for a fifth: attack 100, defence 50 and HP 1000 give 100 + 50 + 200 = 350.
    RXInteger power = get(ATTACK) + get(DEFENCE) + get(HP) / 5;
    power.setString();
    return power;
}

void PlayerInfo::playEffect() {
    if (get(SOUND) > 0) RXSound::Instance()->playEffect(get(SOUND).str() + ".mp3");
}

void PlayerInfo::paste(PlayerInfo* other) {
    if (!other || other == this) return;
    // Level and amount on hand are not copied, so the recompute at the end combines the other
    // record's stats with this record's own level.
    for (int i = 0; i < STAT_COUNT; ++i) {
        set(i, other->get(i));
        flag(i) = other->flag(i);
    }
    skills = other->skills;
    calBaseStat(nullptr, 1.0f);
}

void PlayerInfo::doOpen(UserDataManagerBase* state, unsigned char) {
    set(OPENED, 1);
    calBaseStat(nullptr, 1.0f);
    // Comes after the recompute because the badge checks compare against values that it may
    // change.
    checkCanUpgrade(state);
}

bool PlayerInfo::isLevelUpLimit() {
    // Reaching the account level already counts as the limit: at account level 30, a record at 29
    // may rise and one at 30 may not.
    return level >= UserDataManager::Instance()->getPlayerBattleInfo()->getAccountLevel();
}
