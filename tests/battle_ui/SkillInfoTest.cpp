/*
 * Drives a skill record through its life: an id, a kind and a level go in, calBaseStat() derives
 * the stats and the passive abilities from them, and doLevelup() and copyTo() change or pass on
 * the result. Inputs are written straight into the record, so a test has to call calBaseStat()
 * before it reads anything derived. The fixture holds a player state scope for as long as each
 * test runs.
 */
#include <gtest/gtest.h>

#include "player/SkillInfo.h"
#include "player/PlayerStateScope.h"

namespace {

class SkillInfoTest : public ::testing::Test {
protected:
    testsupport::PlayerStateScope scope;

    // Hero active skill 4003: 10 stat points per level, ATT_BONUS 500 and CRI_RATE 2500.
    static void active(SkillInfo& s, int level) {
        // The id, the kind and the level go in first because calBaseStat() works from them; a
        // field set after it would leave the derived stats at their old values.
        s.set(SkillInfo::ID, 4003);
        s.set(SkillInfo::KIND, SkillInfo::KIND_HERO_ACTIVE);
        s.level = level;
        s.calBaseStat();
    }
};

TEST_F(SkillInfoTest, AnEmptySkillIsOnlyNamed) {
    // Both 0 and -1 count as no skill. The bonus of 9 is a marker: it survives beside level 3,
    // which shows that calBaseStat() derives no stats here and only sets the name.
    for (int id : {0, -1}) {
        SkillInfo s;
        s.set(SkillInfo::ID, id);
        s.set(SkillInfo::KIND, SkillInfo::KIND_HERO_ACTIVE);
        s.set(SkillInfo::STAT_BONUS, 9);
        s.level = 3;
        s.calBaseStat();
        EXPECT_EQ(s.name, "NONE");
        EXPECT_EQ(s.getInt(SkillInfo::STAT_BONUS), 9);
        EXPECT_EQ(s.passives[0].getInt(BuffInfo::TYPE), -1);
    }
}

TEST_F(SkillInfoTest, AHeroActiveSkillFollowsItsLevel) {
    // "skilllvup" holds levels 0 to 2 only.
    const struct {
        int level, active, bonus, copies, abilityLevel;
    } cases[] = {
        {0, 0, 0, 1, 0}, {2, 1, 20, 8, 2}, {3, 1, 30, -1, 3}, {250, 1, 2500, -1, 200}, {-4, 0, -40, 1, 0},
    };
    for (const auto& c : cases) {
        SkillInfo s;
        active(s, c.level);
        EXPECT_EQ(s.getInt(SkillInfo::REACHED), c.active) << c.level;
        EXPECT_EQ(s.getInt(SkillInfo::STAT_BONUS), c.bonus) << c.level;
        EXPECT_EQ(s.getInt(SkillInfo::LEVELUP_COPIES), c.copies) << c.level;
        EXPECT_EQ(s.passives[0].getInt(BuffInfo::LEVEL), c.abilityLevel) << c.level;
        EXPECT_EQ(s.canUse(), c.level > 0) << c.level;
    }
    SkillInfo s;
    active(s, 1);
    EXPECT_EQ(s.passives[0].getInt(BuffInfo::TYPE), 25);
    EXPECT_EQ(s.passives[0].getInt(BuffInfo::VALUE), 500);
    EXPECT_EQ(s.passives[1].getInt(BuffInfo::TYPE), 51);
    // The rate is kept in hundredths of a percent: 2500 is shown as 25.00%.
    EXPECT_EQ(s.passives[1].valueText, "25.00%");
    EXPECT_EQ(s.passives[2].getInt(BuffInfo::TYPE), -1);
}

TEST_F(SkillInfoTest, AJobPassiveSkillIsActiveWithItsTwoAbilities) {
    SkillInfo s;
    s.set(SkillInfo::ID, 5005);
    s.set(SkillInfo::KIND, SkillInfo::KIND_JOB_PASSIVE);
    s.calBaseStat();
    EXPECT_EQ(s.getInt(SkillInfo::REACHED), 1);
    EXPECT_EQ(s.passives[0].getInt(BuffInfo::VALUE), -250);
    EXPECT_EQ(s.passives[1].getInt(BuffInfo::DISPLAY), 1200);
}

TEST_F(SkillInfoTest, ALevelUpSpendsTheCopiesItNeeds) {
    // With pay at 1, a level is bought only if the copies cover the cost: 4 stay 4, and 7 leave 2.
    // With pay at 0 the level rises even from no copies.
    const struct {
        int copies;
        unsigned char pay;
        int levelAfter, copiesAfter;
    } cases[] = {{4, 1, 1, 4}, {5, 1, 2, 0}, {7, 1, 2, 2}, {0, 0, 2, 0}};
    for (const auto& c : cases) {
        SkillInfo s;
        active(s, 1);  // the next level costs 5
        s.copies = c.copies;
        EXPECT_EQ(s.canLevelup(), c.copies >= 5) << c.copies;
        s.doLevelup(c.pay);
        EXPECT_EQ(s.level.getInt(), c.levelAfter) << c.copies;
        EXPECT_EQ(s.copies.getInt(), c.copiesAfter) << c.copies;
        // No calBaseStat() call comes between, so doLevelup() has to refresh the bonus itself.
        EXPECT_EQ(s.getInt(SkillInfo::STAT_BONUS), 10 * c.levelAfter) << c.copies;
    }
}

TEST_F(SkillInfoTest, APaidLevelUpStopsWhereTheCostTableEnds) {
    SkillInfo s;
    active(s, 3);
    // Plenty of copies are given so that only the missing cost, not a shortage, can explain the
    // refusal.
    s.copies = 100;
    EXPECT_FALSE(s.canLevelup());
    s.doLevelup(1);
    EXPECT_EQ(s.level.getInt(), 3);
    EXPECT_EQ(s.copies.getInt(), 100);
}

TEST_F(SkillInfoTest, PasteTakesTheSkillButKeepsTheOwnState) {
    SkillInfo src;
    active(src, 2);
    src.name = "Blast";
    src.desc = "Hits";
    src.effectNumber = 12;
    src.cooldownSeconds = 4.0f;
    src.copies = 9;
    src.damageTotal = 77;

    SkillInfo copy;
    // These two values differ from the source's, so an overwrite would show. Copies, the running
    // cooldown and the damage total belong to the receiving record and stay as they were.
    copy.copies = 1;
    copy.remainingCooldown = 1.5f;
    src.copyTo(&copy);
    EXPECT_EQ(copy.getInt(SkillInfo::ID), 4003);
    EXPECT_EQ(copy.level.getInt(), 2);
    EXPECT_EQ(copy.getInt(SkillInfo::STAT_BONUS), 20);
    EXPECT_EQ(copy.passives[0].getInt(BuffInfo::LEVEL), 2);
    EXPECT_EQ(copy.name, "Blast");
    EXPECT_EQ(copy.desc, "Hits");
    EXPECT_EQ(copy.effectNumber, 12);
    EXPECT_FLOAT_EQ(copy.cooldownSeconds, 4.0f);
    EXPECT_EQ(copy.copies.getInt(), 1);
    EXPECT_FLOAT_EQ(copy.remainingCooldown, 1.5f);
    EXPECT_EQ(copy.damageTotal, 0);

    // Pasting a record onto itself must not clear the fields it is about to read.
    copy.paste(&copy);
    EXPECT_EQ(copy.level.getInt(), 2);
    EXPECT_EQ(copy.name, "Blast");
}

}  // namespace
