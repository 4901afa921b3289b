// The castle's player actions as rules over the farm and shrine records: what each one changes,
// that a refusal changes and saves nothing, and the steps that follow an applied one (the farm
// document queued, an upload asked for). No screen is drawn.
#include <gtest/gtest.h>

#include <string>

#include "castle/CastleActions.h"
#include "castle/CastleFixture.h"
#include "castle/CastleShrineInfo.h"
#include "support/AfterActionCount.h"

namespace {

using Building = CastleFarmBuildingInfo;
using Plot = CastleOneFarmInfo;

// The fixture's farm: the storehouse holds 1,000 at level 1; seed 0 grows 600 s for 100, seed 2
// 3,600 s; a can cuts 1,800 s; three ads a day of 1,800 s; level 2 needs 100 experience.
class CastleActions : public castletest::CastleTest {
protected:
    // Returns the farm's own record by reference, so a test's writes are what the action sees. The
    // index has to be a valid one: a negative number would turn into a huge one in the cast.
    Plot& plot(int i) { return *farm()->plots[static_cast<std::size_t>(i)]; }
    Building& building(int i) { return *farm()->buildings[static_cast<std::size_t>(i)]; }
    // Gives whole seconds from the first time to the second, positive when the second is later.
    // The division drops any part of a second.
    long long seconds(_FILETIME from, _FILETIME to) {
        return app::LocalFileTimeSubtract(to, from) / static_cast<long long>(app::FT_SECOND);
    }
    // The seed items follow one another from FARM_SEEDS, so a kind is simply an offset. A kind of
    // -1 would name the item before the seeds.
    ItemInfo::ETYPE seed(int kind) { return static_cast<ItemInfo::ETYPE>(ItemInfo::FARM_SEEDS + kind); }

    // Call this right before the action under test, or a request made by an earlier action may
    // still be counted.
    void startCounting() { after.start(); }
    bool uploadAsked() const { return after.uploadAsked(); }
    // A refusal has to carry a reason and leave neither a queued farm document nor an upload
    // request. Whether the records themselves are unchanged is left to the caller, which knows
    // what they held.
    void expectNothingFollowed(const ActionResult& r, const std::string& what) {
        EXPECT_FALSE(r.applied) << what;
        EXPECT_NE(r.refusal, ActionResult::Refusal::None) << what;
        EXPECT_FALSE(saved("castle_farm")) << what;
        EXPECT_FALSE(uploadAsked()) << what;
    }

    testsupport::AfterActionCount after;
};

TEST_F(CastleActions, ASeedIsSownOnlyWhenHeldAndGrowsForItsTime) {
    // Seed 3 is given a stock of 5 so that its refusal can only come from the kind. Seed 2 with
    // none held is a real target, so it fails on the amount instead.
    struct Case {
        int kind;
        long long held;
        ActionResult::Refusal refusal;
    } cases[] = {
        {2, 1, ActionResult::Refusal::None},
        {2, 0, ActionResult::Refusal::NotEnough},
        {3, 5, ActionResult::Refusal::NoTarget},   // no such seed
        {-1, 5, ActionResult::Refusal::NoTarget},
    };
    for (const Case& c : cases) {
        const std::string what = "seed " + std::to_string(c.kind) + ", " + std::to_string(c.held) + " held";
        // The first case leaves the plot growing, so each pass empties it again; otherwise the
        // later refusals could come from the plot.
        plot(0).state = Plot::STATE_EMPTY;
        // A negative kind is not stocked, because its offset would write to an item that is no
        // seed.
        if (c.kind >= 0) items()->set(seed(c.kind), c.held);
        startCounting();
        const ActionResult r = plantFarmSeed(*farm(), plot(0), c.kind);
        EXPECT_EQ(r.refusal, c.refusal) << what;
        if (c.refusal != ActionResult::Refusal::None) {
            expectNothingFollowed(r, what);
            EXPECT_EQ(plot(0).state, Plot::STATE_EMPTY) << what;
            continue;
        }
        EXPECT_EQ(plot(0).state, Plot::STATE_GROWING) << what;
        EXPECT_EQ(plot(0).seedIndex, c.kind) << what;
        // The exact comparison needs now() to return the same instant that the action used for its
        // end time.
        EXPECT_EQ(seconds(now(), plot(0).endTime), 3600) << what;
        EXPECT_EQ(held(seed(c.kind)), c.held - 1) << what;
        EXPECT_TRUE(saved("castle_farm")) << what;
    }
}

TEST_F(CastleActions, CansTakeTheirTimeOffTheGrowthAndLeaveTheItems) {
    // Two cans take 2 x 1,800 = 3,600 s off the 7,200 s left, and one of the three stays held.
    plot(0).state = Plot::STATE_GROWING;
    plot(0).endTime = inSeconds(7200);
    items()->set(ItemInfo::FARM_CANS, 3);
    startCounting();
    EXPECT_TRUE(waterFarmPlot(*farm(), plot(0), 2).applied);
    EXPECT_EQ(seconds(now(), plot(0).endTime), 3600);
    EXPECT_EQ(held(ItemInfo::FARM_CANS), 1);
    EXPECT_TRUE(saved("castle_farm"));
    EXPECT_TRUE(uploadAsked());
}

TEST_F(CastleActions, AHarvestPaysWhatTheStorehouseStillTakesAndEmptiesThePlot) {
    // The yield is 100 and the storehouse limit 1,000: from 950 the sum would be 1,050, so only 50
    // are paid. The full storehouse still gives an applied action, an empty plot and the
    // experience.
    struct Case {
        long long heldBefore, heldAfter;
    } cases[] = {
        {0, 100},      // the whole yield
        {950, 1000},   // only the room left
        {1000, 1000},  // a full storehouse takes nothing, the experience still counts
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.heldBefore) + " held";
        // Each harvest raises the farm to level 2, so level and experience are put back first, and
        // calBaseStat() then derives the stats of level 1 again.
        farm()->set(CastleFarmInfo::LEVEL, 1);
        farm()->set(CastleFarmInfo::EXP, 0);
        farm()->calBaseStat();
        plot(0).state = Plot::STATE_RIPE;
        plot(0).seedIndex = 0;
        items()->set(ItemInfo::FARM_HARVEST, c.heldBefore);
        startCounting();
        const ActionResult r = harvestFarmPlot(*farm(), plot(0));
        EXPECT_TRUE(r.applied) << what;
        EXPECT_EQ(held(ItemInfo::FARM_HARVEST), c.heldAfter) << what;
        EXPECT_EQ(plot(0).state, Plot::STATE_EMPTY) << what;
        EXPECT_EQ(farm()->get(CastleFarmInfo::LEVEL), 2) << what << ": 100 experience is a level";
        EXPECT_TRUE(saved("castle_farm") && uploadAsked()) << what;
    }
    startCounting();
    plot(0).state = Plot::STATE_GROWING;
    expectNothingFollowed(harvestFarmPlot(*farm(), plot(0)), "a growing plot");
    EXPECT_EQ(plot(0).state, Plot::STATE_GROWING);
}

TEST_F(CastleActions, ABuildingLevelsUpIdlePaidAndFinishedInTurn) {
    Building& store = building(0);
    // The price is read before anything is bought and used as the exact limit: one less is
    // refused, and the full price leaves 0.
    const long long cost = store.get(Building::COST).getInt64();
    ASSERT_GT(cost, 0);
    items()->set(ItemInfo::FARM_LEVEL_MATERIAL, cost - 1);
    startCounting();
    expectNothingFollowed(levelupFarmBuilding(*farm(), store), "one material short");
    // Finishing is refused from the idle state too, so a building can't gain a level without the
    // paid wait.
    expectNothingFollowed(finishFarmBuildingLevelup(*farm(), store), "finishing an idle building");

    items()->set(ItemInfo::FARM_LEVEL_MATERIAL, cost);
    ASSERT_TRUE(levelupFarmBuilding(*farm(), store).applied);
    EXPECT_EQ(store.state, Building::STATE_LEVELLING);
    EXPECT_EQ(held(ItemInfo::FARM_LEVEL_MATERIAL), 0);
    EXPECT_EQ(seconds(now(), store.endTime), store.get(Building::DURATION).getInt64());
    EXPECT_TRUE(saved("castle_farm"));
    startCounting();
    // The price is held once more, so the building's state is the only thing left that can refuse.
    items()->set(ItemInfo::FARM_LEVEL_MATERIAL, cost);
    expectNothingFollowed(levelupFarmBuilding(*farm(), store), "levelling already");

    // The ads and the tickets take their time off; the last one finishes it.
    const long long left = seconds(now(), store.endTime);
    ASSERT_TRUE(reduceFarmBuildingTimeByAd(*farm(), store).applied);
    EXPECT_EQ(farm()->adCount, 2);
    EXPECT_EQ(seconds(now(), store.endTime), left - 1800);
    EXPECT_TRUE(uploadAsked());
    farm()->adCount = 0;
    startCounting();
    expectNothingFollowed(reduceFarmBuildingTimeByAd(*farm(), store), "no ad left");
    // The amount is the wait from before the ad, which is more than the seconds still left.
    // Overshooting ends in the finished state.
    ASSERT_TRUE(reduceFarmBuildingTime(*farm(), store, static_cast<int>(left)).applied);
    EXPECT_EQ(store.state, Building::STATE_FINISHED);

    // The finished state still needs this call, which returns the building to idle and takes the
    // new level's stats.
    ASSERT_TRUE(finishFarmBuildingLevelup(*farm(), store).applied);
    EXPECT_EQ(store.state, Building::STATE_IDLE);
    EXPECT_EQ(store.get(Building::LEVEL), 2);
    EXPECT_GT(store.get(Building::POWER), 1000) << "the level's stats are taken";
}

TEST_F(CastleActions, TheShrineMeasuresThePowerAndUploadsWhetherOrNotTheOfferingIsHeld) {
    CastleShrineInfo& shrine = *castle()->getShrineInfo();
    // The refused case comes first, while the shrine is still inactive. At 399 gold it stays so,
    // yet the power is measured and an upload asked for just as at 400; the rule that nothing
    // follows a refusal does not hold here.
    struct Case {
        long long gold;
        bool applied;
    } cases[] = {{399, false}, {400, true}};  // a start costs 400 gold
    for (const Case& c : cases) {
        items()->set(ItemInfo::GOLD, c.gold);
        startCounting();
        const ActionResult r = startShrineBuffs(shrine);
        EXPECT_EQ(r.applied, c.applied) << c.gold;
        EXPECT_EQ(shrine.shrineActive, c.applied) << c.gold;
        EXPECT_TRUE(r.powerMeasured) << c.gold;
        EXPECT_TRUE(uploadAsked()) << c.gold;
    }
    // This relies on the last case having left the shrine active.
    const ActionResult stopped = stopShrineBuffs(shrine);
    EXPECT_TRUE(stopped.applied);
    EXPECT_FALSE(shrine.shrineActive);
}

}  // namespace
