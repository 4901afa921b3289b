// The modes' player actions as rules over the dungeon and tower records: what a sweep, an ad
// ticket, kept fight rewards, a Fenrir milestone and a tower slot change, that a refusal
// changes and saves nothing, and the saves and upload that follow an applied one. No screen is
// drawn.
#include <memory>
#include <string>
#include <vector>

#include "DungeonFixture.h"
#include "events/QuestInfo.h"
#include "events/QuestManager.h"
#include "modes/DungeonInfo.h"
#include "modes/InfinityTowerManager.h"
#include "modes/ModeActions.h"
#include "online/HttpRequestInfo.h"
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
    startCounting();
    ASSERT_TRUE(keepDungeonRewardsOwed(*dungeons(), mine, 3, noRoll).applied);
    ASSERT_EQ(mine.owedRewards.size(), mine.rewards.size());
    EXPECT_EQ(mine.owedRewards[0]->amount, 31);
    EXPECT_EQ(asset(300002), before + 31);
    EXPECT_EQ(mine.rewardPending, 1);
    EXPECT_TRUE(saved("dungeon") && uploadAsked());

    EXPECT_TRUE(finishOwedDungeonRewards(mine).applied);
    EXPECT_EQ(mine.rewardPending, 0);
    EXPECT_TRUE(mine.owedRewards.empty());
    EXPECT_EQ(asset(300002), before + 31) << "showing pays nothing more";
    EXPECT_FALSE(finishOwedDungeonRewards(mine).applied);
}

// The settling of a fight's end, whatever screen shows by then: the ticket, the rewards kept
// owed (granted once), the level the win opens, the dungeons saved and uploaded, and the
// repeat quest that follows the opened level.
TEST_F(ModeActions, AWonFightPaysItsChosenLevelAndOpensTheNextOnlyFromTheHighest) {
    // The diamond mine pays 10 x level + 1 jewels (300002); its top level is 10.
    struct Case {
        int chosen, current, levelAfter;
    } cases[] = {
        {3, 3, 4},     // the highest open level: the next opens
        {2, 3, 3},     // a lower one opens nothing
        {10, 10, 10},  // the top one has no next
    };
    QuestManager& quests = *state()->getQuestManager();
    quests.repeatQuests.clear();
    quests.repeatQuests.push_back(std::make_unique<QuestInfo>());
    quests.repeatIndex = 0;
    QuestInfo& repeat = *quests.repeatQuests[0];
    repeat.set(QuestInfo::KIND, 3);  // the diamond mine's level
    for (const Case& c : cases) {
        const std::string what = "level " + std::to_string(c.chosen) + " of " + std::to_string(c.current);
        D& mine = *dungeon(D::DIA_MINE);
        mine.set(D::LEVEL, c.current);
        mine.setTicketCount(2);
        mine.calBaseStat(c.chosen);
        const long long before = asset(300002);
        startCounting();

        ASSERT_TRUE(winDungeonFight(*dungeons(), mine, c.chosen, noRoll, nullptr).applied) << what;
        EXPECT_EQ(mine.getTicketCount(), 1) << what;
        EXPECT_EQ(asset(300002), before + c.chosen * 10 + 1) << what << ": the chosen level's rewards";
        ASSERT_FALSE(mine.owedRewards.empty()) << what;
        EXPECT_EQ(mine.owedRewards[0]->amount, c.chosen * 10 + 1) << what;
        EXPECT_EQ(mine.getDungeonLevel(), c.levelAfter) << what;
        // The stats move on to the level a win opens, and stay on the fought one otherwise.
        const int statsLevel = c.levelAfter != c.current ? c.levelAfter : c.chosen;
        EXPECT_EQ(mine.rewards[0]->amount, statsLevel * 10 + 1) << what;
        EXPECT_EQ(pending("dungeon")["DUNGEON"]["1"][0].asInt(), c.levelAfter) << what << ": saved as it ends";
        EXPECT_TRUE(uploadAsked()) << what;
        EXPECT_EQ(repeat.get(QuestInfo::PROGRESS), c.levelAfter - 1) << what;
        finishOwedDungeonRewards(mine);
    }
}

TEST_F(ModeActions, ALostFightPaysAndOwesOnlyForFenrirAndSavesEveryKind) {
    struct Case {
        int kind;
        bool paid;
    } cases[] = {{D::DIA_MINE, false}, {D::YGGDRASIL, false}, {D::FENRIR, true}};
    // A request in flight: Fenrir's asset upload starts no worker here, and the damage stays owed.
    HttpRequestInfo::Instance()->busy = true;
    for (const Case& c : cases) {
        const std::string what = "dungeon " + std::to_string(c.kind);
        D& d = *dungeon(c.kind);
        d.calBaseStat(d.getDungeonLevel());
        const int tickets = d.getTicketCount(), level = d.getDungeonLevel();
        startCounting();

        ASSERT_TRUE(loseDungeonFight(*dungeons(), d, level, noRoll, [] {}, [] {}).applied) << what;
        EXPECT_EQ(d.rewardPending, c.paid ? 1 : 0) << what;
        EXPECT_EQ(d.owedRewards.size(), c.paid ? d.rewards.size() : 0u) << what;
        EXPECT_EQ(d.getTicketCount(), tickets - (c.paid ? 1 : 0)) << what;
        EXPECT_EQ(d.getDungeonLevel(), level) << what << ": a loss opens no level";
        EXPECT_EQ(dungeons()->owesWorldBossDamage(), c.paid) << what;
        EXPECT_TRUE(saved("dungeon")) << what;
    }
    HttpRequestInfo::Instance()->busy = false;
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
