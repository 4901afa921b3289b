// The modes' player actions as rules over the dungeon and tower records: what a sweep, an ad
// ticket, kept fight rewards, a Fenrir milestone and a tower slot change, that a refusal
// changes and saves nothing, and the saves and upload that follow an applied one. No screen is
// drawn.
#include <memory>
#include <string>
#include <vector>

#include "DungeonFixture.h"
#include "modes/DungeonInfo.h"
#include "modes/InfinityTowerManager.h"
#include "modes/ModeActions.h"
#include "support/AfterActionCount.h"

namespace modestest {
namespace {

using D = DungeonInfo;

class ModeActions : public DungeonFixture {
protected:
    // The day's reset made, as the lobby's first sweep makes it, so no refill lands mid-test.
    ModeActions() { state()->checkUpgrade(); }

    void startCounting() { after.start(); }
    bool saved(const char* name) const { return after.saved(name); }
    bool uploadAsked() const { return after.uploadAsked(); }
    void expectNothingFollowed(const ActionResult& r, const std::string& what) {
        EXPECT_FALSE(r.applied) << what;
        EXPECT_NE(r.refusal, ActionResult::Refusal::None) << what;
        EXPECT_FALSE(saved("dungeon")) << what;
        EXPECT_FALSE(uploadAsked()) << what;
    }
    static int noRoll() { return 0; }

    testsupport::AfterActionCount after;
};

TEST_F(ModeActions, ASweepPaysTheLastClearedLevelForATicketAndNeedsBoth) {
    // The diamond mine pays 10 x level + 1 jewels (300002); its top level is 10.
    struct Case {
        int level, tickets;
        ActionResult::Refusal refusal;
        long long jewels;
    } cases[] = {
        {5, 2, ActionResult::Refusal::None, 41},         // the level below the current one
        {10, 1, ActionResult::Refusal::None, 101},       // the top level, cleared already
        {1, 2, ActionResult::Refusal::NotAllowed, 0},    // nothing cleared yet
        {5, 0, ActionResult::Refusal::NotEnough, 0},     // no ticket
    };
    for (const Case& c : cases) {
        const std::string what = "level " + std::to_string(c.level) + ", " + std::to_string(c.tickets) + " tickets";
        D& mine = *dungeon(D::DIA_MINE);
        mine.set(D::LEVEL, c.level);
        mine.setTicketCount(c.tickets);
        mine.calBaseStat(c.level);
        const long long before = asset(300002);
        startCounting();

        const ActionResult r = sweepDungeon(*dungeons(), mine, noRoll);
        EXPECT_EQ(r.refusal, c.refusal) << what;
        EXPECT_EQ(asset(300002), before + c.jewels) << what;
        if (c.refusal != ActionResult::Refusal::None) {
            expectNothingFollowed(r, what);
            EXPECT_EQ(mine.getTicketCount(), c.tickets) << what;
            continue;
        }
        EXPECT_EQ(mine.getTicketCount(), c.tickets - 1) << what;
        EXPECT_EQ(mine.rewards[0]->amount, c.level * 10 + 1) << what << ": the current level's rewards again";
        EXPECT_TRUE(saved("dungeon") && uploadAsked()) << what;
    }
}

TEST_F(ModeActions, AdTicketsAndMilestonesAreSpentOnce) {
    D& mine = *dungeon(D::DIA_MINE);
    mine.adTicketsLeft = 1;
    mine.setTicketCount(0);
    startCounting();
    ASSERT_TRUE(addDungeonAdTicket(*dungeons(), mine).applied);
    EXPECT_EQ(mine.getTicketCount(), 1);
    EXPECT_EQ(mine.adTicketsLeft, 0);
    EXPECT_TRUE(saved("dungeon") && uploadAsked());
    startCounting();
    expectNothingFollowed(addDungeonAdTicket(*dungeons(), mine), "no ad ticket left");
    EXPECT_EQ(mine.getTicketCount(), 1);

    ASSERT_FALSE(dungeons()->fenrirRewards.empty());
    DungeonManager::FENRIR_REWARD_INFO& milestone = *dungeons()->fenrirRewards[0];
    const REWARD_INFO& first = milestone.rewards[0];
    ASSERT_GT(first.amount, 0);
    const long long before = asset(first.itemId.get().getInt64());
    startCounting();
    ASSERT_TRUE(claimFenrirDamageReward(*dungeons(), milestone).applied);
    EXPECT_EQ(milestone.taken, 1);
    EXPECT_EQ(asset(first.itemId.get().getInt64()), before + first.amount.get().getInt64());
    EXPECT_TRUE(saved("dungeon"));
    startCounting();
    expectNothingFollowed(claimFenrirDamageReward(*dungeons(), milestone), "taken already");
    EXPECT_EQ(asset(first.itemId.get().getInt64()), before + first.amount.get().getInt64());
}

TEST_F(ModeActions, AWonFightsRewardsArePaidWhenKeptAndOnlyShownLater) {
    D& mine = *dungeon(D::DIA_MINE);
    mine.calBaseStat(3);
    const long long before = asset(300002);
    std::vector<std::unique_ptr<REWARD_INFO>> kept;
    startCounting();
    ASSERT_TRUE(keepDungeonRewardsOwed(*dungeons(), mine, 3, noRoll, kept).applied);
    ASSERT_EQ(kept.size(), mine.rewards.size());
    EXPECT_EQ(asset(300002), before + 31);
    EXPECT_EQ(mine.rewardPending, 1);
    EXPECT_TRUE(saved("dungeon") && uploadAsked());

    EXPECT_TRUE(finishOwedDungeonRewards(mine).applied);
    EXPECT_EQ(mine.rewardPending, 0);
    EXPECT_EQ(asset(300002), before + 31) << "showing pays nothing more";
    EXPECT_FALSE(finishOwedDungeonRewards(mine).applied);
}

TEST_F(ModeActions, ATowerUnitTakesTheFirstFreeSlotOrLeavesItsOwn) {
    InfinityTowerManager& tower = *state()->getInfinityTowerManager();
    struct Case {
        std::uint16_t first, second, unit;
        bool applied;
        std::uint16_t firstAfter, secondAfter;
    } cases[] = {
        {0, 0, 7, true, 7, 0},   // the first free slot
        {5, 0, 7, true, 5, 7},   // the second when the first is taken
        {7, 5, 7, true, 0, 5},   // out again from its own slot
        {5, 7, 7, true, 5, 0},
        {5, 6, 7, false, 5, 6},  // both taken by others
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.first) + "/" + std::to_string(c.second) + " + " +
                                 std::to_string(c.unit);
        tower.towerUnits = {c.first, c.second};
        startCounting();
        const ActionResult r = toggleTowerUnit(tower, c.unit);
        EXPECT_EQ(r.applied, c.applied) << what;
        EXPECT_EQ(tower.towerUnits[0], c.firstAfter) << what;
        EXPECT_EQ(tower.towerUnits[1], c.secondAfter) << what;
        EXPECT_EQ(saved("dungeon"), c.applied) << what << ": the tower keeps its slots in the dungeons' document";
        EXPECT_EQ(uploadAsked(), c.applied) << what;
    }
}

}  // namespace
}  // namespace modestest
