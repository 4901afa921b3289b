/*
 * Checks how a buff record fills itself: calBaseStat takes the source, data id and level already
 * set on it, reads the matching table row and leaves the type, numbers and texts. For some sources
 * the owner sets the type and value itself, and the call only adds to them. setBuffType turns an
 * ability name into its number, and that number decides how setDesc writes the value. Percentages
 * are kept in hundredths, so 300 reads "3.00%", while flat types show the plain number.
 */
#include <gtest/gtest.h>

#include "player/BuffInfo.h"
#include "engine/RXRandomUtility.h"
#include "graphics/RXGraphics.h"
#include "player/PlayerStateScope.h"

namespace {

class BuffInfoTest : public ::testing::Test {
protected:
    // Lives as long as the test's fixture object, so each test has its own scope around its body.
    testsupport::PlayerStateScope scope;

    // Sets the three inputs first, because calBaseStat works from them. k picks which ability of
    // the row is read; for a dragon skill, 1 rolls a new value and 0 keeps the one already set.
    static BuffInfo filled(int source, int id, int level, int k) {
        BuffInfo b;
        b.set(BuffInfo::SOURCE, source);
        b.set(BuffInfo::DATA_ID, id);
        b.set(BuffInfo::LEVEL, level);
        b.calBaseStat(k);
        return b;
    }
};

// Names match exactly: "cri_rate" and " CRI_RATE" both miss and give 2, though "CRI_RATE" is 51.
// Since 2 is also the number of DMG_REF, a result of 2 does not tell a known name from an unknown
// one. Only an empty name or NONE gives -1, and both spellings of the chain attack power give 37.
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
    // The shown name is the table's CRI_POW in word form.
    EXPECT_EQ(first.name, "Cri Pow");

    BuffInfo second = filled(BuffInfo::SOURCE_PARTY_EFFECT, 1, 1, 1);
    EXPECT_EQ(second.getInt(BuffInfo::TYPE), 22);
    // Type 22 is flat, so 5 stays "5" and does not become "0.05%".
    EXPECT_EQ(second.valueText, "5");

    EXPECT_EQ(filled(BuffInfo::SOURCE_PARTY_EFFECT, 2, 1, 0).getInt(BuffInfo::TARGET), 1);
    // Id 2 has no second ability. That gives type -1, the same mark as the row that does not exist
    // for id 99.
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

    // The next text is the display value of the level above: level 0 announces the 500 of level 1
    // as "5.00%", level 1 the 800 of level 2 as "8.00%". Past the last level there is no type, but
    // the text still says MAX.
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
    // setDesc also corrects the stored value of a reduction type: 300 becomes -300, while the text
    // drops the sign. The second call must leave -300 alone, so the sign is set and not flipped.
    EXPECT_EQ(reduction.getInt(BuffInfo::VALUE), -300);
    EXPECT_EQ(reduction.valueText, "3.00%");
    reduction.setDesc();
    EXPECT_EQ(reduction.getInt(BuffInfo::VALUE), -300);

    BuffInfo rate;
    rate.set(BuffInfo::TYPE, 54);
    // Type 54 is a rate, which takes its text from DISPLAY and not from VALUE. Here the minus sign
    // stays in the text.
    rate.set(BuffInfo::DISPLAY, -200);
    rate.setDesc();
    EXPECT_EQ(rate.valueText, "-2.00%");

    BuffInfo flat;
    flat.set(BuffInfo::TYPE, 22);
    flat.set(BuffInfo::VALUE, 1234);
    flat.setDesc();
    EXPECT_EQ(flat.valueText, "1234");
    // The overload with an argument returns the text for that number. A flat type keeps the minus,
    // but a rate drops it, unlike the call without an argument above.
    EXPECT_EQ(flat.setDesc(-7), "-7");
    EXPECT_EQ(rate.setDesc(-250), "2.50%");
}

}  // namespace

namespace {

TEST_F(BuffInfoTest, ACostumeReadsItsAbilityByIndexFromItsRow) {
    // A value ability has its number in VALUE and 10000 in DISPLAY; a rate has 0 in VALUE and its
    // number in DISPLAY, so 1500 there reads "15.00%".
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

namespace {

// The first four numbers go into filled(); the rest are what the record must hold afterwards.
struct KindCase {
    const char* what;
    int source, id, level, k;
    int type, target, duration, value, display;
    const char* text;
};

// One case per source kind read from a table.
TEST_F(BuffInfoTest, EverySourceKindFillsItsSlotsFromItsTable) {
    // Only the type tells whether there is an ability: the gem case past the rows still gets
    // display 10000 and duration -1. The wing special by value differs from the other value
    // abilities in having 0 in DISPLAY, and its text still comes from VALUE.
    const KindCase cases[] = {
        {"hero active skill, first", 8, 4003, 1, 0, 25, 0, 3000, 500, 10000, "5.00%"},
        {"hero active skill, second", 8, 4003, 1, 1, 51, 2, -1, 0, 2500, "25.00%"},
        {"job passive, reduction", 9, 5005, 1, 0, 7, 0, -1, -250, 10000, "2.50%"},
        {"job passive, rate", 9, 5005, 1, 1, 55, 0, -1, 0, 1200, "12.00%"},
        {"rune", 10, 7003, 1, 0, 22, 0, -1, 40, 10000, "40"},
        {"wing", 11, 8002, 1, 1, 36, 0, -1, 250, 10000, "2.50%"},
        {"wing without a row", 11, 8999, 1, 1, -1, 0, 0, 0, 0, ""},
        {"wing special, value", 11, 8001, 0, 2, 25, 0, 1000, 300, 0, "3.00%"},
        {"wing special, rate", 11, 8002, 1, 2, 54, 0, 1000, 0, 700, "7.00%"},
        {"research", 21, 81001, 3, 0, 25, 0, -1, 300, 10000, ""},
        {"research, offline time", 21, 81002, 3, 0, 68, 0, 3, 0, 10000, ""},
        {"gem sub ability", 15, 0, 1, 1, 23, 0, -1, 0, 10000, "0"},
        {"gem sub ability past the rows", 15, 0, 1, 5, -1, 0, -1, 0, 10000, ""},
        {"gem main stat", 14, 0, 1, 0, 21, 0, -1, 0, 10000, "0"},
    };
    for (const auto& c : cases) {
        BuffInfo b = filled(c.source, c.id, c.level, c.k);
        EXPECT_EQ(b.getInt(BuffInfo::TYPE), c.type) << c.what;
        EXPECT_EQ(b.getInt(BuffInfo::TARGET), c.target) << c.what;
        EXPECT_EQ(b.getInt(BuffInfo::DURATION), c.duration) << c.what;
        EXPECT_EQ(b.getInt(BuffInfo::VALUE), c.value) << c.what;
        EXPECT_EQ(b.getInt(BuffInfo::DISPLAY), c.display) << c.what;
        EXPECT_EQ(b.valueText, c.text) << c.what;
    }
}

TEST_F(BuffInfoTest, AResearchIsNamedByItsRawTypeAndGetsNoValueText) {
    BuffInfo b;
    // Set beforehand so that a text left alone can be told from one that was cleared.
    b.valueText = "kept";
    b.set(BuffInfo::SOURCE, BuffInfo::SOURCE_RESEARCH);
    b.set(BuffInfo::DATA_ID, 81002);
    b.set(BuffInfo::LEVEL, 3);
    b.calBaseStat(0);
    EXPECT_EQ(b.getInt(BuffInfo::DURATION), 3);  // 1500 / 1000 x 3
    EXPECT_EQ(b.valueText, "kept");
    EXPECT_EQ(b.name, "MAX_OFFLINE_TIME");
}

TEST_F(BuffInfoTest, AWingTraitGrowsByItsStepPerLevel) {
    // Level 1 gives the base numbers and each further level adds the step of 50 to both: at level
    // 3 the value is 100 + 2 x 50 = 200 and the display 20 + 2 x 50 = 120. Level 0 gives nothing.
    // The step belongs to the owner and must be set before calBaseStat.
    const struct {
        int level, value, display;
        const char* text;
    } cases[] = {{0, 0, 0, "0.00%"}, {1, 100, 20, "1.00%"}, {3, 200, 120, "2.00%"}};
    for (const auto& c : cases) {
        BuffInfo b;
        b.set(BuffInfo::SOURCE, BuffInfo::SOURCE_WING_TRAIT);
        b.set(BuffInfo::DATA_ID, 82002);
        b.set(BuffInfo::LEVEL, c.level);
        b.set(BuffInfo::STEP, 50);
        b.calBaseStat(0);
        EXPECT_EQ(b.getInt(BuffInfo::TYPE), 26) << c.level;
        EXPECT_EQ(b.getInt(BuffInfo::VALUE), c.value) << c.level;
        EXPECT_EQ(b.getInt(BuffInfo::DISPLAY), c.display) << c.level;
        EXPECT_EQ(b.valueText, c.text) << c.level;
    }
}

TEST_F(BuffInfoTest, WingSpecialAbilitiesShowTheNextLevelOrRepeatTheLast) {
    EXPECT_EQ(filled(BuffInfo::SOURCE_WING, 8001, 1, 2).nextValueText, "4.50%");
    // At the last level a wing repeats its own value, where a god weapon says MAX.
    EXPECT_EQ(filled(BuffInfo::SOURCE_WING, 8001, 2, 2).nextValueText, "4.50%");  // last level
    BuffInfo missing = filled(BuffInfo::SOURCE_WING, 8001, 7, 2);
    EXPECT_EQ(missing.getInt(BuffInfo::VALUE), 0);
    EXPECT_EQ(missing.getInt(BuffInfo::TYPE), -1);
}

TEST_F(BuffInfoTest, TheAccountWingLevelReadsItsRowCappedAtTheLastLevel) {
    // Data id 0 names no wing, so the row is chosen by the account's wing level.
    BuffInfo b = filled(BuffInfo::SOURCE_WING, 0, 0, 0);
    // No account: level 0 counts as 1.
    EXPECT_EQ(b.getInt(BuffInfo::TYPE), 25);
    EXPECT_EQ(b.getInt(BuffInfo::VALUE), 50);
    EXPECT_EQ(b.descRow, 4);
}

// No data id is set here: the type and value come from the owner, and calBaseStat adds the name,
// display and text around them. A shrine gets display 10000, a vehicle keeps 0.
TEST_F(BuffInfoTest, OwnerSetKindsKeepTheirValues) {
    BuffInfo shrine;
    shrine.set(BuffInfo::SOURCE, BuffInfo::SOURCE_SHRINE);
    shrine.set(BuffInfo::TYPE, 22);
    shrine.set(BuffInfo::VALUE, 75);
    shrine.calBaseStat(0);
    EXPECT_EQ(shrine.name, "Att");
    EXPECT_EQ(shrine.getInt(BuffInfo::DISPLAY), 10000);
    EXPECT_EQ(shrine.valueText, "75");

    BuffInfo vehicle;
    vehicle.set(BuffInfo::SOURCE, BuffInfo::SOURCE_VEHICLE);
    vehicle.set(BuffInfo::TYPE, 0);
    vehicle.set(BuffInfo::VALUE, 120);
    vehicle.calBaseStat(0);
    EXPECT_EQ(vehicle.getInt(BuffInfo::DISPLAY), 0);
    EXPECT_EQ(vehicle.valueText, "1.20%");
}

TEST_F(BuffInfoTest, ADragonSkillRollsWithinItsRangeAndFillsItsDescriptionAsPlainText) {
    // A fixed seed makes the roll repeatable, though the check accepts either step of the range,
    // 100 or 125.
    RXRandomUtility::m_randomEngine.seed(7);
    BuffInfo pow = filled(BuffInfo::SOURCE_DRAGON_SKILL, 720010, 1, 1);
    EXPECT_EQ(pow.getInt(BuffInfo::EXTRA), 7);
    EXPECT_EQ(pow.getInt(BuffInfo::DISPLAY), 0);
    const int v = pow.getInt(BuffInfo::VALUE);
    EXPECT_TRUE(v == 100 || v == 125) << v;
    const std::string shown = v == 100 ? "1.00" : "1.25";
    // Format directives in the data stay as they are.
    EXPECT_EQ(pow.desc, "Attack " + shown + "% up, " + shown + "% %s%n");

    BuffInfo rate = filled(BuffInfo::SOURCE_DRAGON_SKILL, 720011, 1, 1);
    EXPECT_EQ(rate.getInt(BuffInfo::DISPLAY), 100);
    // A rate fills its own placeholder from DISPLAY, 100 as "1.00", and leaves [POW] as written.
    EXPECT_EQ(rate.desc, "Stun 1.00% [POW]");

    // A loaded skill keeps the values its owner set.
    BuffInfo loaded;
    loaded.set(BuffInfo::SOURCE, BuffInfo::SOURCE_DRAGON_SKILL);
    loaded.set(BuffInfo::DATA_ID, 720010);
    // 130 is neither of the two values a roll gives above, so a new roll would show.
    loaded.set(BuffInfo::VALUE, 130);
    loaded.calBaseStat(0);
    EXPECT_EQ(loaded.getInt(BuffInfo::VALUE), 130);

    EXPECT_EQ(filled(BuffInfo::SOURCE_DRAGON_SKILL, 0, 1, 1).getInt(BuffInfo::TYPE), -1);
    // The graphics instance and the random engine are shared by the whole test program, so both
    // are put back for the tests that follow. The checks above are all EXPECTs, which carry on
    // after a failure, so these lines are still reached.
    RXGraphics::destroyInstance();
    RXRandomUtility::m_randomEngine.seed(std::mt19937::default_seed);
}

TEST_F(BuffInfoTest, CopyToCopiesValuesAndTextsButNotOntoItself) {
    BuffInfo src = filled(BuffInfo::SOURCE_COSTUME, 16001, 1, 0);
    src.desc = "d";
    src.nextValueText = "n";
    BuffInfo dst;
    src.copyTo(&dst);
    EXPECT_EQ(dst.getInt(BuffInfo::TYPE), 26);
    EXPECT_EQ(dst.getInt(BuffInfo::VALUE), 500);
    EXPECT_EQ(dst.name, src.name);
    EXPECT_EQ(dst.desc, "d");
    EXPECT_EQ(dst.valueText, "5.00%");
    // The next-level text is left behind: the source holds "n", but the copy stays empty.
    EXPECT_EQ(dst.nextValueText, "");
    // Copying onto itself must leave the numbers and texts as they were.
    src.copyTo(&src);
    EXPECT_EQ(src.getInt(BuffInfo::VALUE), 500);
    EXPECT_EQ(src.desc, "d");
}

TEST(BuffType, TheNameConstantsAreTheVocabulary) {
    EXPECT_EQ(setBuffType(BuffInfo::BUFF_HP_ABSORB), 50);
    EXPECT_EQ(setBuffType(BuffInfo::BUFF_CHAN_ATT_POW), 37);
    EXPECT_EQ(setBuffType(BuffInfo::BUFF_NONE), -1);
    EXPECT_EQ(setBuffType(BuffInfo::BUFF_ATT_STUN), 2);
    // Each number from 0 to TYPE_LAST must have a name that leads back to it, so no two types can
    // share one. A new type needs its entry in both typeName and setBuffType.
    for (int type = 0; type <= BuffInfo::TYPE_LAST; ++type) EXPECT_EQ(setBuffType(BuffInfo::typeName(type)), type);
}

}  // namespace
