/*
 * Checks the castle farm's rules against the fixture's small tables: levelling, yield,
 * watering-can refills, ripening, notices, and saving and loading. Each test gets a fresh fixture
 * with a pinned clock, puts the shared farm record and the item counts into a known state, runs
 * one farm call and reads both back. Time is moved by shifting due and end times around that fixed
 * now, so exact comparisons hold. Saves are observed as documents pending in NetDataManager, which
 * the load tests then feed to a separate record.
 */
#include <gtest/gtest.h>

#include "castle/CastleFixture.h"
#include "support/ScopedClock.h"

namespace {

using castletest::CastleTest;
using Building = CastleFarmBuildingInfo;
using Plot = CastleOneFarmInfo;

// The fixture's "farmtable": maximum level 5, b = 100, plots open at 1, 1, 2, 3, 4, 5, the
// storehouse at 1 and the windmill at 2, 5 cans every 600 s, a can cuts 1,800 s, 10 stat a
// level. Seeds grow 600, 1,200 and 3,600 s for 100, 200 and 500; the windmill's level 1 has
// power 1,550.
class FarmTest : public CastleTest {
protected:
    FarmTest() { items()->set(ItemInfo::FARM_LEVEL_MATERIAL, 0); }
    // Writes level and experience directly, bypassing addExp; calBaseStat must follow, since the
    // experience need, the bonus stat and what is open are derived from the level.
    void setLevel(int level, int exp) {
        farm()->set(CastleFarmInfo::LEVEL, level);
        farm()->set(CastleFarmInfo::EXP, exp);
        farm()->calBaseStat();
    }
    // Borrowed pointers, looked up on each call, so they stay right after a test runs init()
    // again.
    Plot* plot(int i) { return farm()->plots[i].get(); }
    Building* building(int i) { return farm()->buildings[i].get(); }
    void setCans(int n) { items()->set(ItemInfo::FARM_CANS, n); }
};

TEST_F(FarmTest, InitReadsTheTablesAtLevelOne) {
    EXPECT_EQ(farm()->get(CastleFarmInfo::LEVEL), 1);
    EXPECT_EQ(farm()->get(CastleFarmInfo::EXP_NEED), 100);
    EXPECT_EQ(farm()->get(CastleFarmInfo::MAX_LEVEL), 5);
    EXPECT_EQ(farm()->maxWateringCan, 5);
    EXPECT_EQ(farm()->wateringCanChargeSec, 600);
    EXPECT_EQ(farm()->wateringCanCutSec, 1800);
    EXPECT_EQ(farm()->adCount, 3);
    EXPECT_FLOAT_EQ(farm()->adCutSec, 1800.0f);
    ASSERT_EQ(farm()->plots.size(), 6u);
    ASSERT_EQ(farm()->seeds.size(), 3u);
    EXPECT_EQ(farm()->seeds[2]->growSec, 3600);
    // Plots count from 0: index 1 opens at level 1, index 2 at level 2.
    EXPECT_EQ(plot(1)->get(Plot::OPEN), 1);
    EXPECT_EQ(plot(2)->get(Plot::OPEN), 0);
    EXPECT_EQ(building(0)->get(Building::LEVEL), 1) << "the storehouse opens at level 1";
    EXPECT_EQ(building(0)->get(Building::POWER), 1000);
    EXPECT_EQ(building(0)->get(Building::MAX_LEVEL), 3);
    EXPECT_EQ(building(1)->get(Building::LEVEL), 0);
    EXPECT_EQ(farm()->bonusStat, 10);
    EXPECT_EQ(farm()->isOpen, 0);

    // Names are picked up during init(), so the strings have to be in place before it runs again.
    testsupport::ScopedStringTable ui({{1270, "Storehouse"}, {1273, "Speeds the harvest"}});
    farm()->init();
    EXPECT_EQ(building(0)->name, "Storehouse");
    EXPECT_EQ(building(1)->subName, "Speeds the harvest");
}

TEST_F(FarmTest, ExperienceRaisesLevelsGrantsMaterialAndStopsAtTheMaximum) {
    // The need grows by 50 a level: 100, 150, 200, 250. Each level gained grants one material, and
    // what is left carries over: from level 4, 10000 - 250 leaves 9750. At level 5 a gain is
    // dropped.
    const struct {
        const char* what;
        int level, exp, gain;
        int levelAfter, expAfter, materials;
        bool rose;
    } cases[] = {
        {"short of the need", 1, 0, 99, 1, 99, 0, false},
        {"exactly the need", 1, 0, 100, 2, 0, 1, true},
        {"two levels at once", 1, 50, 250, 3, 50, 2, true},  // 300 - 100 - 150
        {"at the maximum", 5, 0, 1000, 5, 0, 0, false},
        {"reaching the maximum keeps the carry", 4, 0, 10000, 5, 9750, 1, true},
    };
    for (const auto& c : cases) {
        setLevel(c.level, c.exp);
        // Cleared for each row, so the count below holds only what this addExp granted.
        items()->set(ItemInfo::FARM_LEVEL_MATERIAL, 0);
        EXPECT_EQ(farm()->addExp(c.gain), c.rose) << c.what;
        EXPECT_EQ(farm()->get(CastleFarmInfo::LEVEL), c.levelAfter) << c.what;
        EXPECT_EQ(farm()->get(CastleFarmInfo::EXP), c.expAfter) << c.what;
        EXPECT_EQ(held(ItemInfo::FARM_LEVEL_MATERIAL), c.materials) << c.what;
    }
    setLevel(2, 0);
    EXPECT_EQ(farm()->get(CastleFarmInfo::EXP_NEED), 150);
    EXPECT_EQ(farm()->bonusStat, 20);
    EXPECT_EQ(plot(2)->get(Plot::OPEN), 1);
    EXPECT_EQ(building(1)->get(Building::LEVEL), 1) << "the windmill opens at level 2";
}

TEST_F(FarmTest, TheWindmillRaisesTheYieldOnceItIsOpen) {
    EXPECT_EQ(farm()->getYield(0), 100) << "closed windmill: the base yield";
    setLevel(2, 0);
    EXPECT_EQ(farm()->getYield(0), 115);  // 100 x 1,550 / 10,000 + 100
    EXPECT_EQ(farm()->getYield(2), 577);  // 500 x 0.155 + 500, truncated
    EXPECT_EQ(farm()->getYield(3), 0) << "no such seed";
    // The arguments are the building's index and a level; a level beyond the building's table,
    // such as 9 for the storehouse with its maximum of 3, gives 0.
    EXPECT_EQ(Building::getPower(1, 2), 2000);
    EXPECT_EQ(Building::getPower(0, 9), 0);
}

TEST_F(FarmTest, WateringCansRefillFromTheirDueTime) {
    const struct {
        int cans;
        long long overdue;  // seconds; negative: still to come
        int after;
        bool saves;
    } cases[] = {
        {0, 1300, 3, true},                      // 1 + 1300 / 600
        {4, 1300, 5, true},                      // 4 + 3 is set to 5
        {2, 0, 3, true},     {2, -5, 2, false},  // 5 s still to wait
        {5, 1300, 5, false},                     // full: only the due time slides
    };
    for (const auto& c : cases) {
        // Drops the documents pending from the previous row, so saved() reports only this row's
        // proc().
        NetDataManager::Instance()->reset();
        setCans(c.cans);
        // The sign flips here: 1300 s overdue becomes a due time 1300 s in the past.
        farm()->wateringCanTime = inSeconds(-c.overdue);
        farm()->proc();
        EXPECT_EQ(held(ItemInfo::FARM_CANS), c.after) << c.cans << " " << c.overdue;
        EXPECT_EQ(saved("castle_farm"), c.saves) << c.cans << " " << c.overdue;
        // The next can is due a full 600 s from now, not from the old due time: of 1300 s overdue,
        // the 100 s beyond two whole intervals are not carried over. A due time still to come is
        // left out of this check.
        if (c.overdue >= 0) {
            EXPECT_EQ(app::FT2ULL(farm()->wateringCanTime), app::FT2ULL(inSeconds(600))) << c.cans << " " << c.overdue;
        }
    }
}

TEST_F(FarmTest, PlotsRipenUnderOneSecondAndNoticesNeedTheFarmOpen) {
    // Held seeds light a notice too, as shown further down, so the stock is emptied to leave the
    // ripe plot as the cause.
    items()->set(ItemInfo::FARM_SEEDS, 0);
    setCans(0);
    plot(0)->state = Plot::STATE_GROWING;
    // Ticks are 100 ns, 10,000,000 to the second. Remaining time counts whole seconds, so 0.9 s
    // reads as 0 and the plot ripens slightly before its end time.
    plot(0)->endTime = app::ULL2FT(app::FT2ULL(now()) + 9000000);  // 0.9 s
    farm()->checkUpgrade();
    EXPECT_EQ(farm()->isNotice, 0) << "closed: nothing is computed";
    EXPECT_EQ(plot(0)->state, Plot::STATE_GROWING);

    farm()->isOpen = 1;
    farm()->checkUpgrade();
    EXPECT_EQ(plot(0)->state, Plot::STATE_RIPE);
    EXPECT_EQ(plot(0)->getRemainTime(), 0);
    EXPECT_EQ(farm()->isNotice, 1);

    plot(0)->state = Plot::STATE_EMPTY;
    farm()->checkUpgrade();
    EXPECT_EQ(farm()->isNotice, 0);
    // Seed items have consecutive ids from FARM_SEEDS, so + 2 is the third kind; the sum is an int
    // and needs the cast back.
    items()->set(static_cast<ItemInfo::ETYPE>(ItemInfo::FARM_SEEDS + 2), 1);
    farm()->checkUpgrade();
    EXPECT_EQ(plot(5)->isNotice, 1) << "a closed empty plot lights with seeds held";

    // The same checkUpgrade() pass also moves a building whose end time has passed from levelling
    // to finished.
    building(0)->state = Building::STATE_LEVELLING;
    building(0)->endTime = inSeconds(-1);
    farm()->checkUpgrade();
    EXPECT_EQ(building(0)->state, Building::STATE_FINISHED);
}

TEST_F(FarmTest, TheDocumentRoundTripsIntoAFreshRecord) {
    setLevel(3, 40);
    farm()->wateringCanTime = inSeconds(321);
    farm()->adCount = 1;
    plot(2)->state = Plot::STATE_GROWING;
    plot(2)->seedIndex = 1;
    plot(2)->endTime = inSeconds(900);
    building(1)->set(Building::LEVEL, 2);
    building(1)->state = Building::STATE_LEVELLING;
    building(1)->endTime = inSeconds(60);
    farm()->save();
    // A copy, so the second save at the end can be compared with it.
    Json::Value doc = document("castle_farm");

    CastleFarmInfo fresh;
    fresh.init();
    ASSERT_TRUE(fresh.load(doc));
    EXPECT_EQ(fresh.get(CastleFarmInfo::LEVEL), 3);
    EXPECT_EQ(fresh.get(CastleFarmInfo::EXP), 40);
    // The need of 200, the bonus of 30 and the open plot 3 all follow from level 3, and power 2000
    // from the windmill's level 2.
    EXPECT_EQ(fresh.get(CastleFarmInfo::EXP_NEED), 200);
    EXPECT_EQ(fresh.bonusStat, 30);
    EXPECT_EQ(app::FT2ULL(fresh.wateringCanTime), app::FT2ULL(inSeconds(321)));
    EXPECT_EQ(fresh.adCount, 1);
    EXPECT_EQ(fresh.plots[2]->state, Plot::STATE_GROWING);
    EXPECT_EQ(fresh.plots[2]->seedIndex, 1);
    EXPECT_EQ(fresh.plots[3]->get(Plot::OPEN), 1);
    EXPECT_EQ(fresh.buildings[1]->get(Building::POWER), 2000);
    EXPECT_EQ(fresh.buildings[1]->state, Building::STATE_LEVELLING);
    // Saving the loaded record must give the same document, which also catches a stored field that
    // load loses or alters and no check above reads.
    fresh.save();
    EXPECT_EQ(document("castle_farm"), doc);
}

TEST_F(FarmTest, DamagedDocumentsReadDefaultsAndAForeignSeedEmptiesItsPlot) {
    const char* documents[] = {
        "null",
        "\"farm\"",
        R"({"STATS": {"a": 1}, "FARM": [1, 2], "BUILD": "x"})",
        R"({"STATS": ["x", null], "FARM": {"9": [1, 0, 0], "a": [1], "0": "y"}, "BUILD": {"5": [3, 1, 0], "1": {}}})",
    };
    // Wrong types, short arrays and keys outside the six plots and two buildings are skipped: load
    // still returns true, the level stays 1 and no plot or building is added.
    for (const char* text : documents) {
        CastleFarmInfo fresh;
        fresh.init();
        Json::Value doc;
        ASSERT_TRUE(Json::Reader().parse(text, doc)) << text;
        EXPECT_TRUE(fresh.load(doc)) << text;
        EXPECT_EQ(fresh.get(CastleFarmInfo::LEVEL), 1) << text;
        EXPECT_EQ(fresh.plots.size(), 6u) << text;
        EXPECT_EQ(fresh.buildings.size(), 2u) << text;
    }
    CastleFarmInfo fresh;
    fresh.init();
    Json::Value doc;
    // A plot's entry begins with its state and seed index. Three seeds make 0 to 2 valid, so plot
    // 2 keeps index 2, while 7 resets plot 1 to empty with index 0.
    Json::Reader().parse(R"({"FARM": {"1": [1, 7, 5000], "2": [2, 2, 0]}})", doc);
    fresh.load(doc);
    EXPECT_EQ(fresh.plots[1]->state, Plot::STATE_EMPTY) << "seed kind 7 is no row of the seed table";
    EXPECT_EQ(fresh.plots[1]->seedIndex, 0);
    EXPECT_EQ(fresh.plots[2]->state, Plot::STATE_RIPE);
    EXPECT_EQ(fresh.plots[2]->seedIndex, 2);
}

}  // namespace
