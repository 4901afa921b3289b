/*
 * Exercises one player record at a time: a test builds a PlayerInfo, writes its numbered slots
 * through set() and its plain fields directly, calls a method and compares what comes back. The
 * records are local, but some methods consult shared state: item amounts come from ItemInfo and a
 * hero's badge depends on the account level, both reached through UserDataManager. Such values
 * have to be written before the call that reads them. The fixture's scope renews that state around
 * each test, so no amount or level carries over.
 */
#include <gtest/gtest.h>

#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStateScope.h"

namespace {

class PlayerInfoTest : public ::testing::Test {
protected:
    testsupport::PlayerStateScope scope;

    // Level 0 gives a unit that is not owned, since no NFT id is set here. The two amounts are the
    // copies held and the copies the next level costs.
    static PlayerInfo unit(int level, int onHand, int needed) {
        PlayerInfo u;
        u.set(PlayerInfo::KIND, PlayerInfo::KIND_UNIT);
        u.level = level;
        u.expOnHand = onHand;
        u.expNeeded = needed;
        return u;
    }
};

TEST_F(PlayerInfoTest, ANewRecordIsOwnedOnlyOnceItHasALevelOrAnNftId) {
    PlayerInfo record;
    EXPECT_EQ(record.get(PlayerInfo::DATA_ID), -1);
    EXPECT_FALSE(record.isHave());
    record.setNFT_ID(77);
    EXPECT_TRUE(record.isHave());
    // Zero takes the NFT id away again, so the level alone has to make the last check true.
    record.setNFT_ID(0);
    record.level = 1;
    EXPECT_TRUE(record.isHave());
}

TEST_F(PlayerInfoTest, SkillsReadAsEmptyUntilSetAndCopyWithTheRecord) {
    PlayerInfo record;
    for (SkillInfo& skill : record.skills) EXPECT_EQ(skill.getInt(SkillInfo::ID), -1);
    record.skills[1].set(SkillInfo::ID, 4001);
    record.skills[1].level = 3;

    PlayerInfo copy(record);
    EXPECT_EQ(copy.skills[1].getInt(SkillInfo::ID), 4001);
    EXPECT_EQ(copy.skills[1].level, 3);
    copy.skills[1].level = 4;  // its own skills, not the original's
    EXPECT_EQ(record.skills[1].level, 3);

    // Taking over a record whose skills were never used empties them again.
    PlayerInfo fresh;
    copy = fresh;
    EXPECT_EQ(copy.skills[1].getInt(SkillInfo::ID), -1);
    EXPECT_EQ(copy.skills[1].level, 0);
    fresh = record;
    EXPECT_EQ(fresh.skills[1].getInt(SkillInfo::ID), 4001);
}

// A level-up raises the level by one and takes the cost from the copies held: 5 held and 2 needed
// leave 3. A refused call returns false and changes neither field.
TEST_F(PlayerInfoTest, AUnitLevelsUpOnItsCopiesUntilTheLastTableLevel) {
    // "unitlvup" ends at level 5.
    struct Case {
        int level, onHand, needed;
        bool levels;
        int levelAfter, onHandAfter;
    } cases[] = {
        {1, 5, 2, true, 2, 3},      // the surplus stays on hand
        {1, 2, 2, true, 2, 0},      // exactly enough
        {1, 1, 2, false, 1, 1},     // short
        {4, 9, 5, true, 5, 4},      // into the last level
        {5, 100, 1, false, 5, 100}  // the last level, whatever is held
    };
    for (const Case& c : cases) {
        PlayerInfo u = unit(c.level, c.onHand, c.needed);
        EXPECT_EQ(u.doLevelup(), c.levels) << c.level << "/" << c.onHand;
        EXPECT_EQ(u.level, c.levelAfter) << c.level;
        EXPECT_EQ(u.expOnHand, c.onHandAfter) << c.level;
    }
}

TEST_F(PlayerInfoTest, AGodWeaponLevelsUpOnItsItemAndShowsNoneForAnIdThatIsNoAsset) {
    PlayerInfo weapon;
    weapon.set(PlayerInfo::KIND, PlayerInfo::KIND_GOD_WEAPON);
    weapon.maxLevel = 10;
    weapon.level = 1;
    weapon.levelupItem = 12345;
    EXPECT_EQ(weapon.getLevelupItemOnHand(), 0);

    UserDataManager::Instance()->getItemInfo()->init();
    UserDataManager::Instance()->getItemInfo()->set(ItemInfo::PET_MATERIAL, 7);
    weapon.levelupItem = static_cast<int>(ItemInfo::PET_MATERIAL);
    EXPECT_EQ(weapon.getLevelupItemOnHand(), 7);
    weapon.levelupItemCount = 7;
    EXPECT_TRUE(weapon.canLevelup());
    weapon.levelupItemCount = 8;
    EXPECT_FALSE(weapon.canLevelup());
    // With 7 items held and a cost of 0 the item cannot be the reason for a refusal, so the level
    // having reached maxLevel is.
    weapon.levelupItemCount = 0;
    weapon.level = 10;
    EXPECT_FALSE(weapon.canLevelup());
}

// A fifth of 1004 is 200.8 and counts as 200, so the sum is 100 + 50 + 200 = 350.
TEST_F(PlayerInfoTest, PowerIsAttackPlusDefencePlusAFifthOfHpRoundedDown) {
    PlayerInfo record;
    record.set(PlayerInfo::ATTACK, 100);
    record.set(PlayerInfo::DEFENCE, 50);
    record.set(PlayerInfo::HP, 1004);
    RXInteger power = record.getPower();
    EXPECT_EQ(power, 350);
    EXPECT_EQ(power.str(), "350");
}

TEST_F(PlayerInfoTest, EveryComputationStartsFromClearedSlotsAndTheMultiplierBases) {
    PlayerInfo record;
    record.set(PlayerInfo::KIND, PlayerInfo::KIND_UNIT);
    // The filler 5 is neither 0 nor 10000, so a slot that the computation failed to clear or to
    // set to its base would show.
    for (int i = 0; i < PlayerInfo::STAT_COUNT; ++i) record.set(i, 5);
    record.equippedVehicle = 3;
    record.calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(record.equippedVehicle, -1);
    EXPECT_EQ(record.get(62), 5);
    for (int i : {63, 70, 83, 84, 88, 98}) EXPECT_EQ(record.get(i), 0) << i;
    for (int i : {12, 36, 55, 59, 67}) EXPECT_EQ(record.get(i), 10000) << i;
    EXPECT_EQ(record.get(75), 0);
}

TEST_F(PlayerInfoTest, UpgradeBadgesFollowOwnershipAndKind) {
    UserDataManager::Instance()->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 3);
    PlayerInfo hero;
    hero.set(PlayerInfo::KIND, PlayerInfo::KIND_HERO);
    hero.level = 1;
    hero.checkCanUpgrade(nullptr);
    EXPECT_EQ(hero.badges[PlayerInfo::BADGE_LEVELUP], 1);
    EXPECT_EQ(hero.badges[PlayerInfo::BADGE_ANY], 1);
    // The hero's level has now caught up with the account level of 3, so both badges have no
    // ground left.
    hero.level = 3;
    hero.checkCanUpgrade(nullptr);
    EXPECT_EQ(hero.badges[PlayerInfo::BADGE_ANY], 0);

    // Holds 9 copies against a need of 1, so only the missing ownership keeps the overall badge
    // off. Filling the badges with 1 shows which of them the call writes.
    PlayerInfo notOwned = unit(0, 9, 1);
    notOwned.badges.fill(1);
    notOwned.checkCanUpgrade(nullptr);
    EXPECT_EQ(notOwned.badges[PlayerInfo::BADGE_LEVELUP], 1);  // left to its owner
    EXPECT_EQ(notOwned.badges[PlayerInfo::BADGE_ANY], 0);
}

// The item count stays at 4 until the OPENED slot is set; from then on setUpgradeItemInfo() writes
// 0 over it.
TEST_F(PlayerInfoTest, AnOpenedHeroNeedsNoLevelupItem) {
    PlayerInfo hero;
    hero.set(PlayerInfo::KIND, PlayerInfo::KIND_HERO);
    hero.levelupItemCount = 4;
    hero.setUpgradeItemInfo();
    EXPECT_EQ(hero.levelupItemCount, 4);
    hero.set(PlayerInfo::OPENED, 1);
    hero.setUpgradeItemInfo();
    EXPECT_EQ(hero.levelupItemCount, 0);
}

}  // namespace
