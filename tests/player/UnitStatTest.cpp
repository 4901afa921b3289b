/*
 * Checks how calBaseStat turns a record's kind, id and level into its fighting values, and how
 * calStat and applyPassiveBuff change them. The tests fill a bare record, run the calculation, and
 * compare slots with numbers worked out from the fixture's tables. Units and god weapons also read
 * the profile's hero, so a test sets the hero's slots before it calculates. The last test also
 * shares the active PlayerManager, which own records refresh when they are recalculated.
 */
#include <gtest/gtest.h>

#include "battle/PlayerManager.h"
#include "growth/GodWeaponManager.h"
#include "player/PlayerInfo.h"
#include "player/ProfileFixture.h"

namespace {

// Builds on the profile fixture, which supplies the hero and the tables; record() makes a loose
// record outside the profile, with just its kind, id and level filled in, so the other values come
// from the calculation under test.
class UnitStatTest : public testsupport::ProfileTest {
protected:
    static PlayerInfo record(int kind, int id, int level) {
        PlayerInfo r;
        r.set(PlayerInfo::KIND, kind);
        r.set(PlayerInfo::DATA_ID, id);
        r.level = level;
        return r;
    }
    PlayerInfo* hero() { return profile->getHero(); }
};

TEST_F(UnitStatTest, AUnitStartsFromFixedValuesScaledByTheFactorWithTheHerosShare) {
    // Unit 1001 takes 5,000 of the hero's attack (slot 9).
    hero()->set(PlayerInfo::ATTACK, 1000);
    PlayerInfo unit = record(PlayerInfo::KIND_UNIT, 1001, 1);
    unit.calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(unit.get(PlayerInfo::HP), 10000);
    EXPECT_EQ(unit.get(PlayerInfo::MAX_HP), 10000);
    EXPECT_EQ(unit.get(PlayerInfo::DEFENCE), 300);
    // The share is in ten-thousandths: 1,000 x 5,000 / 10,000 = 500.
    EXPECT_EQ(unit.get(PlayerInfo::ATTACK), 500);

    unit.calBaseStat(nullptr, 1.25f);
    // The factor applies to the hero's share as well as to the fixed values: 500 x 1.25 = 625.
    EXPECT_EQ(unit.get(PlayerInfo::ATTACK), 625);
    EXPECT_EQ(unit.get(PlayerInfo::DEFENCE), 375);
    EXPECT_EQ(unit.get(PlayerInfo::HP), 12500);

    // With no hero to take a share from, the attack falls back to a fixed 200.
    profile->getHeroList().clear();
    unit.calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(unit.get(PlayerInfo::ATTACK), 200);
}

TEST_F(UnitStatTest, AUnitCopiesTheHerosRatesAndFillsItsPartyEffectAndCopiesNeeded) {
    hero()->set(PlayerInfo::CRI_RATE, 1234);
    hero()->set(PlayerInfo::CRI_POW, 15000);
    hero()->set(PlayerInfo::DODGE_RATE, 800);
    PlayerInfo unit = record(PlayerInfo::KIND_UNIT, 1001, 2);
    unit.calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(unit.get(PlayerInfo::CRI_RATE), 1234);
    EXPECT_EQ(unit.get(PlayerInfo::CRI_POW), 15000);
    EXPECT_EQ(unit.get(PlayerInfo::DODGE_RATE), 800);
    EXPECT_EQ(unit.get(PlayerInfo::HERO_BONUS), 200);  // level x 100
    EXPECT_EQ(unit.abilities[0].getInt(BuffInfo::TYPE), 36);
    EXPECT_EQ(unit.abilities[1].getInt(BuffInfo::TYPE), 22);
    EXPECT_EQ(unit.partyEffectText, "Critical power up for the party");
    EXPECT_EQ(unit.expNeeded, 3);
    EXPECT_EQ(unit.name.rfind("<cabe5aa>", 0), 0u) << unit.name;  // grade 1's colour
    EXPECT_EQ(unit.aniName, "unit_1001");
    EXPECT_EQ(unit.get(72), unit.get(PlayerInfo::MAX_HP));  // base copies kept

    // A god-weapon look shows the weapon of the player's list at that index.
    unit.godWeaponLook = 1;
    unit.calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(unit.aniName, "gw_special");
    unit.godWeaponLook = 9;
    unit.calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(unit.aniName, "unit_1001");

    // "unitlvup" has no row at index 5: the need reads -1, never past the table.
    unit.level = 9;
    // A negative amount on hand is raised to 0 by the calculation.
    unit.expOnHand = -4;
    unit.calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(unit.expNeeded, -1);
    EXPECT_EQ(unit.expOnHand, 0);
}

TEST_F(UnitStatTest, AnEnemyHeroGrowsWithItsLevelAndNeverFightsBelowOneHp) {
    PlayerInfo enemy = record(PlayerInfo::KIND_ENEMY_HERO, 10001, 3);
    enemy.calBaseStat(nullptr, 2.0f);
    // 1,000 + 1,000 x 50 x 2 / 100, then twice for the factor; defence is not scaled.
    EXPECT_EQ(enemy.get(PlayerInfo::HP), 4000);
    EXPECT_EQ(enemy.get(PlayerInfo::MAX_HP), 4000);
    EXPECT_EQ(enemy.get(PlayerInfo::ATTACK), 400);
    EXPECT_EQ(enemy.get(PlayerInfo::DEFENCE), 80);
    EXPECT_EQ(enemy.get(PlayerInfo::CRI_RATE), 500);
    EXPECT_EQ(enemy.name, "ENEMY 10001");
    EXPECT_EQ(enemy.skills[0].getInt(SkillInfo::ID), -1);

    // 100 shrinking by 200 % a level.
    PlayerInfo weak = record(PlayerInfo::KIND_ENEMY_HERO, 10002, 2);
    weak.calBaseStat(nullptr, 1.0f);
    // At level 2 the growth is one step: 100 - 100 x 200 / 100 = -100, which is lifted to 1.
    EXPECT_EQ(weak.get(PlayerInfo::HP), 1);
    EXPECT_EQ(weak.get(PlayerInfo::MAX_HP), 1);
}

TEST_F(UnitStatTest, AGodWeaponCapsTheHerosRatesAndLowersALevelPastItsTable) {
    // Both rates are set 1,000 above the caps of 17,000 and 15,000, so a plain copy of the hero's
    // values would fail.
    hero()->set(PlayerInfo::CRI_RATE, 18000);
    hero()->set(PlayerInfo::DODGE_RATE, 16000);
    PlayerInfo normal = record(PlayerInfo::KIND_GOD_WEAPON, 9001, 9);
    normal.calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(normal.get(PlayerInfo::CRI_RATE), 17000);
    EXPECT_EQ(normal.get(PlayerInfo::DODGE_RATE), 15000);
    EXPECT_EQ(normal.level, 3);
    EXPECT_EQ(normal.maxLevel, 3);
    // Taken from the lowered level: 3 x 100, not 9 x 100.
    EXPECT_EQ(normal.get(PlayerInfo::HERO_BONUS), 300);
    EXPECT_EQ(normal.levelupItemCount, 5);
    EXPECT_EQ(normal.abilities[0].getInt(BuffInfo::TYPE), 25);

    PlayerInfo unowned = record(PlayerInfo::KIND_GOD_WEAPON, 9001, 0);
    unowned.calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(unowned.levelupItemCount, 1);  // the level-0 row wins over the weapon's own count

    PlayerInfo special = record(PlayerInfo::KIND_GOD_WEAPON, 9002, 7);
    special.calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(special.level, 2);
    EXPECT_EQ(special.levelupItemCount, 4);
    // The special ability is read at the level as held, before the lowering.
    EXPECT_EQ(special.abilities[1].getInt(BuffInfo::TYPE), -1);
    EXPECT_EQ(special.abilities[0].getInt(BuffInfo::TYPE), 26);
    // The first pass looked up level 7 and found no special ability, then stored level 2. This
    // second pass starts from 2 and finds it, so a record held past its table needs two passes to
    // settle.
    special.calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(special.abilities[1].getInt(BuffInfo::TYPE), 51);
    EXPECT_EQ(special.abilities[1].getInt(BuffInfo::DISPLAY), 800);
}

TEST_F(UnitStatTest, APetStartsAtLevelOneAndShowsItsBonus) {
    PlayerInfo pet = record(PlayerInfo::KIND_PET, 710001, 0);
    pet.calBaseStat(nullptr, 1.0f);
    // Level 0 is raised to 1, and further down level 9 is lowered to 3, so a pet's level is held
    // to its table at both ends.
    EXPECT_EQ(pet.level, 1);
    EXPECT_EQ(pet.get(9), 1234);
    EXPECT_EQ(pet.petBonusValue, 1234);
    // The bonus counts hundredths of a percent: 1,234 / 100 = 12.34.
    EXPECT_EQ(pet.petBonusText, "12.34%");

    pet.level = 9;
    pet.calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(pet.level, 3);
    EXPECT_EQ(pet.levelupItemCount, 3);
}

TEST_F(UnitStatTest, AnIdWithoutARowReadsMinusOneCells) {
    PlayerInfo unit = record(PlayerInfo::KIND_UNIT, 1999, 1);
    unit.calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(unit.get(PlayerInfo::GRADE), -1);
    EXPECT_EQ(unit.get(21), -1);
    EXPECT_EQ(unit.abilities[0].getInt(BuffInfo::TYPE), -1);
    // Kind 0 matches none of the kinds tested above, so no table is read; the 77 set beforehand
    // shows that the common start overwrites old values.
    PlayerInfo none = record(0, 5, 1);
    none.set(PlayerInfo::HP, 77);
    none.calBaseStat(nullptr, 1.0f);
    EXPECT_EQ(none.get(PlayerInfo::HP), 0);  // only the common start
    EXPECT_EQ(none.get(55), 10000);
}

TEST_F(UnitStatTest, PassiveAbilitiesLandInTheSlotOfTheirType) {
    const struct {
        int type;
        int slot;
        // True when the slot grows by the buff's DISPLAY value (70), false when it grows by VALUE
        // (40). The two numbers differ so that a mix-up shows.
        bool display;
    } cases[] = {{0, 88, false},  {21, 70, false}, {22, 26, false}, {23, 73, false}, {26, 88, false},
                 {27, 91, false}, {38, 55, false}, {50, 65, false}, {51, 15, true},  {54, 18, true},
                 {59, 68, true},  {62, 58, true},  {7, 49, false},  {46, 27, false}};
    for (const auto& c : cases) {
        PlayerInfo r;
        // Compared as a difference, since a slot need not start at zero in a new record.
        const RXInteger before = r.get(c.slot);
        BuffInfo b;
        b.set(BuffInfo::TYPE, c.type);
        b.set(BuffInfo::VALUE, 40);
        b.set(BuffInfo::DISPLAY, 70);
        r.applyPassiveBuff(&b, BuffInfo::TARGET_SELF);
        EXPECT_EQ(r.get(c.slot) - before, c.display ? 70 : 40) << "type " << c.type;
        // Type 22 raises slot 26; the attack slot itself must stay untouched.
        if (c.type == 22) {
            EXPECT_EQ(r.get(PlayerInfo::ATTACK), 0);
        }
    }

    // Types that change nothing, another target, no type.
    const struct { int type, target; } ignored[] = {{1, 0}, {30, 0}, {45, 0}, {58, 0}, {63, 0}, {22, 1}, {-1, 0}};
    // Type 22 is known to work from the table above, so its entry here fails to apply only because
    // of the target. Every slot is compared with a fresh record to catch a stray write anywhere.
    for (const auto& c : ignored) {
        PlayerInfo r, untouched;
        BuffInfo b;
        b.set(BuffInfo::TYPE, c.type);
        b.set(BuffInfo::TARGET, c.target);
        b.set(BuffInfo::VALUE, 40);
        b.set(BuffInfo::DISPLAY, 70);
        r.applyPassiveBuff(&b, BuffInfo::TARGET_SELF);
        for (int i = 0; i < PlayerInfo::STAT_COUNT; ++i) ASSERT_EQ(r.get(i), untouched.get(i)) << c.type << "@" << i;
    }

    PlayerInfo r;
    BuffInfo extra;
    extra.set(BuffInfo::TYPE, 44);
    extra.set(BuffInfo::VALUE, 300);
    extra.set(BuffInfo::DISPLAY, 900);
    r.set(75, 5);
    r.applyPassiveBuff(&extra, BuffInfo::TARGET_SELF);
    // Applied twice to tell adding from setting: slot 36 sums VALUE to 600, while slot 75 drops
    // its 5 and stays at 900 instead of reaching 1,805.
    r.applyPassiveBuff(&extra, BuffInfo::TARGET_SELF);
    EXPECT_EQ(r.get(36), 600);
    EXPECT_EQ(r.get(75), 900);
}

TEST_F(UnitStatTest, CalStatGrowsByLevelWithoutOverflowingLargeProducts) {
    PlayerInfo unit = record(PlayerInfo::KIND_UNIT, 1001, 2);  // column 8 = 5,000
    // The growth counts the full level, not the level less one: 1,000 + 1,000 x 2 x 5,000 / 10,000
    // = 2,000.
    EXPECT_EQ(unit.calStat(1000), 2000);
    // A 1 in slot 3 must make no difference to the result.
    unit.set(3, 1);
    EXPECT_EQ(unit.calStat(1000), 2000);
    unit.set(3, 0);
    // 65,536 x 65,536 x 5,000 is past 32 bits; taken in 64 it is 2^31 after the division.
    unit.level = 65536;
    EXPECT_EQ(unit.calStat(65536), RXInteger(65536LL + 2147483648LL));

    PlayerInfo enemy = record(PlayerInfo::KIND_ENEMY_HERO, 10001, 1);
    // Enemy heroes and pets get the value back unchanged; the pet's level 5 shows that level plays
    // no part there.
    EXPECT_EQ(enemy.calStat(1000), 1000);
    PlayerInfo pet = record(PlayerInfo::KIND_PET, 710001, 5);
    EXPECT_EQ(pet.calStat(1000), 1000);
}

TEST_F(UnitStatTest, OwnRecordsRefreshTheRunningBattleOnly) {
    PlayerInfo unit = record(PlayerInfo::KIND_UNIT, 1001, 1);
    PlayerManager battle;
    unit.calBaseStat(nullptr, 1.0f);
    // No battle is active yet, so this calculation reaches no manager.
    EXPECT_EQ(battle.refreshCount, 0);

    PlayerManager::setActive(&battle);
    unit.calBaseStat(nullptr, 1.0f);
    hero()->calBaseStat(nullptr, 1.0f);
    PlayerInfo enemy = record(PlayerInfo::KIND_ENEMY_HERO, 10001, 1);
    enemy.calBaseStat(nullptr, 1.0f);
    // The manager is a local of this test and must be unset before it goes out of scope, or the
    // active pointer would dangle into later tests.
    PlayerManager::setActive(nullptr);
    // One refresh for the unit and one for the hero; the enemy's calculation adds none.
    EXPECT_EQ(battle.refreshCount, 2);
}

}  // namespace
