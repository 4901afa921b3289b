#include <gtest/gtest.h>

#include "battle_ui/BuffInfo.h"
#include "player/PlayerStateScope.h"

namespace {

class BuffInfoTest : public ::testing::Test {
protected:
    testsupport::PlayerStateScope scope;

    static BuffInfo filled(int source, int id, int level, int k) {
        BuffInfo b;
        b.set(BuffInfo::SOURCE, source);
        b.set(BuffInfo::DATA_ID, id);
        b.set(BuffInfo::LEVEL, level);
        b.calBaseStat(k);
        return b;
    }
};

TEST(BuffType, NamesMapToTheirNumbersAndUnknownNamesToDamageReflection) {
    const struct {
        const char* name;
        int type;
    } cases[] = {{"", -1},        {"NONE", -1},     {"CHAN_ATT_POW", 37}, {"CHAIN_ATT_POW", 37},
                 {"cri_rate", 2}, {" CRI_RATE", 2}, {"DAMAGE", 2},        {"ATT_FLAME", 2},
                 {"HP", 21},      {"MAXHP", 0},     {"CRI_RATE", 51},     {"MAX_OFFLINE_TIME", 68},
                 {"DMG_REF", 2},  {"HP_ABS", 50}};
    for (const auto& c : cases) EXPECT_EQ(setBuffType(c.name), c.type) << '"' << c.name << '"';
}

TEST_F(BuffInfoTest, APartyEffectReadsItsRowByIdAndAbilityIndex) {
    // "unitpartyeffect" id 1: CRI_POW 300 for the record, then ATT 5.
    BuffInfo first = filled(BuffInfo::SOURCE_PARTY_EFFECT, 1, 1, 0);
    EXPECT_EQ(first.getInt(BuffInfo::TYPE), 36);
    EXPECT_EQ(first.getInt(BuffInfo::TARGET), 0);
    EXPECT_EQ(first.getInt(BuffInfo::VALUE), 300);
    EXPECT_EQ(first.getInt(BuffInfo::DISPLAY), 10000);
    EXPECT_EQ(first.getInt(BuffInfo::DURATION), -1);
    EXPECT_EQ(first.valueText, "3.00%");
    EXPECT_EQ(first.name, "Cri Pow");

    BuffInfo second = filled(BuffInfo::SOURCE_PARTY_EFFECT, 1, 1, 1);
    EXPECT_EQ(second.getInt(BuffInfo::TYPE), 22);
    EXPECT_EQ(second.valueText, "5");

    EXPECT_EQ(filled(BuffInfo::SOURCE_PARTY_EFFECT, 2, 1, 0).getInt(BuffInfo::TARGET), 1);
    EXPECT_EQ(filled(BuffInfo::SOURCE_PARTY_EFFECT, 2, 1, 1).getInt(BuffInfo::TYPE), -1);
    BuffInfo missing = filled(BuffInfo::SOURCE_PARTY_EFFECT, 99, 1, 0);
    EXPECT_EQ(missing.getInt(BuffInfo::TYPE), -1);
    EXPECT_EQ(missing.name, "");
}

TEST_F(BuffInfoTest, AGodWeaponGivesItsOwnAbilityAndItsSpecialAbilityByLevel) {
    BuffInfo own = filled(BuffInfo::SOURCE_GOD_WEAPON, 9001, 1, 0);
    EXPECT_EQ(own.getInt(BuffInfo::TYPE), 25);
    EXPECT_EQ(own.getInt(BuffInfo::VALUE), 150);
    EXPECT_EQ(own.getInt(BuffInfo::DISPLAY), 10000);

    const struct {
        int level, type, display;
        const char* next;
    } cases[] = {
        {0, 51, 0, "5.00%"},  // not owned: no value yet
        {1, 51, 500, "8.00%"},
        {2, 51, 800, "MAX"},  // the last level
        {5, -1, 0, "MAX"},    // no row
    };
    for (const auto& c : cases) {
        BuffInfo special = filled(BuffInfo::SOURCE_GOD_WEAPON, 9002, c.level, 1);
        EXPECT_EQ(special.getInt(BuffInfo::TYPE), c.type) << c.level;
        EXPECT_EQ(special.getInt(BuffInfo::DISPLAY), c.display) << c.level;
        EXPECT_EQ(special.nextValueText, c.next) << c.level;
    }
}

TEST_F(BuffInfoTest, ValueTextsFollowTheTypeAndReductionsStayNegative) {
    BuffInfo reduction;
    reduction.set(BuffInfo::TYPE, 7);
    reduction.set(BuffInfo::VALUE, 300);
    reduction.setDesc();
    EXPECT_EQ(reduction.getInt(BuffInfo::VALUE), -300);
    EXPECT_EQ(reduction.valueText, "3.00%");
    reduction.setDesc();
    EXPECT_EQ(reduction.getInt(BuffInfo::VALUE), -300);

    BuffInfo rate;
    rate.set(BuffInfo::TYPE, 54);
    rate.set(BuffInfo::DISPLAY, -200);
    rate.setDesc();
    EXPECT_EQ(rate.valueText, "-2.00%");

    BuffInfo flat;
    flat.set(BuffInfo::TYPE, 22);
    flat.set(BuffInfo::VALUE, 1234);
    flat.setDesc();
    EXPECT_EQ(flat.valueText, "1234");
    EXPECT_EQ(flat.setDesc(-7), "-7");
    EXPECT_EQ(rate.setDesc(-250), "2.50%");
}

}  // namespace

namespace {

TEST_F(BuffInfoTest, ACostumeReadsItsAbilityByIndexFromItsRow) {
    const struct {
        int id, k, type, value, display;
        const char* text;
    } cases[] = {
        {16001, 0, 26, 500, 10000, "5.00%"},
        {16001, 1, 23, 50, 10000, "50"},
        {16001, 2, -1, 0, 0, ""},
        {16002, 0, 51, 0, 1500, "15.00%"},  // a rate shows its second value
        {16002, 1, -1, 0, 0, ""},           // an empty name is no ability
        {16999, 0, -1, -1, -1, ""},         // no row: -1 cells
    };
    for (const auto& c : cases) {
        BuffInfo b = filled(BuffInfo::SOURCE_COSTUME, c.id, 1, c.k);
        EXPECT_EQ(b.getInt(BuffInfo::TYPE), c.type) << c.id << "/" << c.k;
        EXPECT_EQ(b.getInt(BuffInfo::VALUE), c.value) << c.id << "/" << c.k;
        EXPECT_EQ(b.getInt(BuffInfo::DISPLAY), c.display) << c.id << "/" << c.k;
        EXPECT_EQ(b.valueText, c.text) << c.id << "/" << c.k;
    }
}

}  // namespace
