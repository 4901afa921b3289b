// The guild's player actions as rules over the guild record and the items: what each one
// changes, what it grants, that a refusal changes and saves nothing, and the steps that follow
// an applied one (the guild document queued, an upload asked for, the badge sweep). No screen
// is drawn.
#include <map>
#include <memory>
#include <string>

#include "GuildTestFixture.h"
#include "battle/ArenaPlayerInfo.h"
#include "guild/GuildActions.h"
#include "player/ItemInfo.h"
#include "support/AfterActionCount.h"

namespace guildtest {
namespace {

// Fixture that sets up records, runs one action and reads what followed it. Tests call
// startCounting() after the preparation and right before the action, so that saves, upload
// requests and sweeps counted afterwards belong to that action. After an applied action steps()
// reads them; after a refusal expectNothingFollowed() checks that they are absent.
class GuildActions : public GuildTest {
protected:
    long long have(long long item) const { return items()->get(static_cast<ItemInfo::ETYPE>(item)).getInt64(); }
    // Sets the amount held instead of adding to it: give(item, 0) empties an item, so what have()
    // returns after an action is exactly what that action granted.
    void give(long long item, long long n) const { items()->set(static_cast<ItemInfo::ETYPE>(item), n); }

    struct Steps {
        bool guildSaved, uploadAsked;
        int sweeps;
    };
    // A snapshot of the counters at the moment of the call, so it has to be taken after the
    // action. The counts run on until the next startCounting().
    Steps steps() const { return {after.saved("guild"), after.uploadAsked(), after.sweeps()}; }
    void startCounting() { after.start(); }
    // Checks both sides of a refusal: the result carries a reason and is not applied, and nothing
    // was saved, uploaded or swept. If an earlier action in the test was applied, counting must be
    // restarted first, or that action's save would fail this check.
    void expectNothingFollowed(const ActionResult& r, const std::string& what) const {
        EXPECT_FALSE(r.applied) << what;
        EXPECT_NE(r.refusal, ActionResult::Refusal::None) << what;
        EXPECT_FALSE(after.saved("guild")) << what;
        EXPECT_FALSE(after.uploadAsked()) << what;
        EXPECT_EQ(after.sweeps(), 0) << what;
    }

    testsupport::AfterActionCount after;
};

TEST_F(GuildActions, AShopGoodsIsPaidOnceOpenAndHeldAndItsRewardGrantedAtOnce) {
    // Goods 3 opens at guild level 3 and costs 500 guild coins (300009).
    struct Case {
        int level;
        long long coins;
        // Both the state before the purchase and, for a refused row, the state expected after it.
        unsigned char bought;
        ActionResult::Refusal refusal;
        int text;
    } cases[] = {
        {3, 500, 0, ActionResult::Refusal::None, 0},          // exactly the price
        {3, 499, 0, ActionResult::Refusal::NotEnough, 836},   // one short: the "cannot pay" text
        {2, 900, 0, ActionResult::Refusal::NotAllowed, 0},    // below the level it opens at
        {3, 900, 1, ActionResult::Refusal::NotAllowed, 0},    // sold out
    };
    for (const Case& c : cases) {
        const std::string what = "level " + std::to_string(c.level) + ", " + std::to_string(c.coins) + " coins" +
                                 (c.bought ? ", bought" : "");
        // The list counts from zero, so index 2 is goods 3. The reference makes the writes below
        // reach the guild's own record, and each row sets level, bought flag and coins again
        // because the rows share it.
        GuildShopGoods& goods = *guild()->shopGoods[2];
        guild()->set(GuildInfo::LEVEL, c.level);
        goods.bought = c.bought;
        give(300009, c.coins);
        const long long rewardItem = goods.reward.itemId.get().getInt64();
        give(rewardItem, 0);
        startCounting();

        // The last argument is false here, and the applied row expects no sweep; the war shop's
        // test passes true and expects one.
        const ActionResult r = buyGuildGoods(goods, 28, "GSG", false);
        EXPECT_EQ(r.refusal, c.refusal) << what;
        EXPECT_EQ(r.refusalText, c.text) << what;
        if (c.refusal != ActionResult::Refusal::None) {
            // A refused row ends here, with coins and bought flag as they were: 499 coins stay
            // 499. The checks below the continue are for the paid row, where 500 - 500 leaves 0.
            expectNothingFollowed(r, what);
            EXPECT_EQ(have(300009), c.coins) << what;
            EXPECT_EQ(goods.bought, c.bought) << what;
            continue;
        }
        EXPECT_TRUE(r.applied) << what;
        EXPECT_EQ(have(300009), 0) << what;
        EXPECT_EQ(goods.bought, 1) << what;
        EXPECT_EQ(have(rewardItem), goods.reward.amount.get().getInt64()) << what;
        const Steps s = steps();
        EXPECT_TRUE(s.guildSaved && s.uploadAsked) << what;
        EXPECT_EQ(s.sweeps, 0) << what << ": the guild shop refreshes no notices";
    }
}

TEST_F(GuildActions, TheWarShopSweepsTheBadgesBeforeItsSaves) {
    GuildShopGoods& goods = *guild()->warShopGoods[0];
    // Price item and amount come from the goods itself, so the purchase has exactly enough
    // whatever this entry costs.
    give(goods.priceItem.get().getInt64(), goods.priceAmount.get().getInt64());
    startCounting();
    const ActionResult r = buyGuildGoods(goods, 29, "GBSG", true);
    ASSERT_TRUE(r.applied);
    EXPECT_EQ(steps().sweeps, 1);
    EXPECT_TRUE(steps().guildSaved);
}

TEST_F(GuildActions, ADonationCountsTheDayUpToItsOptionsPaysItsCostAndGrantsItsRewards) {
    GuildInfo* g = guild();
    // The second option costs 5,000 of 300001 and grants two rewards.
    GuildDonation& option = *g->donations[1];
    struct Case {
        // With one donation made the count goes to 2. With three made it stays at 3, yet the
        // donation is still applied: cost, rewards, timer and saves are checked the same way for
        // both rows.
        int madeBefore, madeAfter;
    } cases[] = {{1, 2}, {3, 3}};  // the count never passes the three options
    for (const Case& c : cases) {
        g->set(GuildInfo::DONATIONS, c.madeBefore);
        // What each item should hold after: the rewards in, the cost out (it may be a reward's item).
        std::map<long long, long long> expected;
        // The rewards' items are emptied before the 5000 is given. The other way round, a reward
        // that is itself 300001 would wipe out the money for the cost.
        for (const auto& reward : option.rewards) give(reward->itemId.get().getInt64(), 0);
        give(300001, 5000);
        for (const auto& reward : option.rewards)
            expected[reward->itemId.get().getInt64()] = have(reward->itemId.get().getInt64());
        // Makes sure the cost's item has an entry even if no reward uses it, so the payment is
        // checked too.
        expected[300001] = 5000;
        // Adds instead of assigning, so two rewards of the same item sum up. If a reward were 300
        // of 300001, the expected amount would be 5000 + 300 - 5000 = 300.
        for (const auto& reward : option.rewards) expected[reward->itemId.get().getInt64()] += reward->amount.get().getInt64();
        expected[300001] -= 5000;
        startCounting();

        const ActionResult r = donateToGuild(*g, option);
        const std::string what = "made " + std::to_string(c.madeBefore);
        EXPECT_TRUE(r.applied) << what;
        EXPECT_EQ(g->getInt(GuildInfo::DONATIONS), c.madeAfter) << what;
        for (const auto& [item, amount] : expected) EXPECT_EQ(have(item), amount) << what << ", item " << item;
        // The donation stamps its timer with the present moment. The comparison is exact, so the
        // clock must not move between the action and this line.
        EXPECT_EQ(app::FT2ULL(g->timers[GuildInfo::kTimerDonation]), app::FT2ULL(app::FTGetNow())) << what;
        const Steps s = steps();
        EXPECT_TRUE(s.guildSaved && s.uploadAsked) << what;
        EXPECT_EQ(s.sweeps, 1) << what;
    }
}

TEST_F(GuildActions, AMissionPaysOnlyAtItsGoalAndTheFiveTogetherPayOnceMore) {
    GuildInfo* g = guild();
    GuildDailyMission& mission = *g->dailyMissions[0];
    const long long item = mission.reward.itemId.get().getInt64();
    give(item, 0);
    // One below the goal is the closest progress that must still be refused.
    mission.progress = mission.goal - 1;
    startCounting();
    expectNothingFollowed(claimGuildMission(*g, mission), "short of the goal");
    EXPECT_EQ(mission.rewarded, 0);
    EXPECT_EQ(have(item), 0);

    mission.progress = mission.goal;
    // Counting is not restarted after the refusal. That attempt has just been shown to leave the
    // counters untouched, so the single sweep below belongs to this claim.
    const ActionResult r = claimGuildMission(*g, mission);
    EXPECT_TRUE(r.applied);
    EXPECT_EQ(mission.rewarded, 1);
    EXPECT_EQ(have(item), mission.reward.amount.get().getInt64());
    EXPECT_TRUE(steps().guildSaved);
    EXPECT_EQ(steps().sweeps, 1);

    // All five: 500 of 300009 and a new set, none of it claimed.
    give(300009, 0);
    startCounting();
    EXPECT_TRUE(claimAllGuildMissions(*g).applied);
    EXPECT_EQ(have(300009), 500);
    // The first mission was marked rewarded above, so a zero here shows that the joint claim
    // replaced or reset the set.
    for (const auto& m : g->dailyMissions) EXPECT_EQ(m->rewarded, 0);
    EXPECT_TRUE(steps().guildSaved);
}

TEST_F(GuildActions, OwedFightRewardsArePaidOnceAndLeaveTheRecord) {
    GuildInfo* g = guild();
    GuildBossTryInfo& boss = *g->bossTry;
    startCounting();
    expectNothingFollowed(claimGuildBossReward(*g), "boss: nothing owed");

    // The items are emptied first, so the amounts held after the claim equal the amounts granted.
    for (const auto& reward : boss.fightRewards) give(reward->itemId.get().getInt64(), 0);
    boss.mustReward = 1;
    ASSERT_TRUE(claimGuildBossReward(*g).applied);
    EXPECT_EQ(boss.mustReward, 0);
    for (const auto& reward : boss.fightRewards) {
        if (reward->amount > 0) {
            EXPECT_EQ(have(reward->itemId.get().getInt64()), reward->amount.get().getInt64()) << "boss reward";
        }
    }
    EXPECT_TRUE(steps().guildSaved && steps().uploadAsked);
    // The comma operator runs startCounting() before the claim inside the same argument. Without
    // it the save of the paid claim above would be counted against this refused one.
    expectNothingFollowed((startCounting(), claimGuildBossReward(*g)), "boss: paid already");

    // A dungeon's rewards are kept owed before the fight's result and paid from that copy.
    GuildDungeonManager* d = dungeons();
    startCounting();
    expectNothingFollowed(keepGuildDungeonRewardsOwed(*d), "dungeon: none open");
    GuildDungeonInfo& cave = *d->getDungeon(0);
    // The action finds its dungeon through openDungeon; without one it was refused just above.
    d->openDungeon = &cave;
    ASSERT_FALSE(cave.rewards.empty());
    ASSERT_TRUE(keepGuildDungeonRewardsOwed(*d).applied);
    EXPECT_EQ(cave.mustReward, 1);
    EXPECT_EQ(d->pendingRewards.size(), cave.rewards.size());
    EXPECT_TRUE(steps().guildSaved);
    EXPECT_FALSE(steps().uploadAsked) << "the result screen uploads";

    // The fight's damage decides the amount; 7 stands for it here.
    d->pendingRewards[0]->amount = 7;
    // Read before the claim, because the claim empties pendingRewards and the entry is gone
    // afterwards.
    const long long item = d->pendingRewards[0]->itemId.get().getInt64();
    give(item, 0);
    startCounting();
    ASSERT_TRUE(claimGuildDungeonReward(*d, cave).applied);
    EXPECT_EQ(cave.mustReward, 0);
    EXPECT_TRUE(d->pendingRewards.empty());
    EXPECT_EQ(have(item), 7);
    EXPECT_TRUE(steps().guildSaved && steps().uploadAsked);
    expectNothingFollowed((startCounting(), claimGuildDungeonReward(*d, cave)), "dungeon: paid already");

    // The fight's end: the amounts from its damage, kept owed, one ticket spent; none open spends none.
    give(ItemInfo::GUILD_DUNGEON_TICKET, 2);
    d->openDungeon = nullptr;
    startCounting();
    expectNothingFollowed(endGuildDungeonFight(*d), "dungeon end: none open");
    EXPECT_EQ(have(ItemInfo::GUILD_DUNGEON_TICKET), 2) << "nothing spent without a fight";
    d->openDungeon = &cave;
    cave.damageDealt = RXInteger(5000);
    // The expected amount comes from the manager's own formula, so this checks that the fight's
    // end applies it to the damage, not the figure itself. It must be above zero for the
    // comparison below to mean something.
    const long long earned = d->getBattleRewardAmount(&cave, cave.damageDealt).getInt64();
    ASSERT_GT(earned, 0);
    ASSERT_TRUE(endGuildDungeonFight(*d).applied);
    EXPECT_EQ(cave.mustReward, 1);
    ASSERT_EQ(d->pendingRewards.size(), cave.rewards.size());
    for (const auto& r : d->pendingRewards)
        EXPECT_EQ(r->amount.get().getInt64(), earned) << "each reward is what the damage earns";
    // Two tickets were given; the refused call left both and the applied one took one.
    EXPECT_EQ(have(ItemInfo::GUILD_DUNGEON_TICKET), 1);
    EXPECT_TRUE(steps().guildSaved);
}

TEST_F(GuildActions, AWarFightSpendsItsTryBeforeItStartsAndNeedsATryAndAnOpponent) {
    GuildBattleEnemyGuildInfo& war = *guild()->enemyGuild;
    auto foe = std::make_shared<ArenaPlayerInfo>();
    struct Case {
        int tries;
        // The two ways to name an opponent: one already stored in the guild's war record, or one
        // passed with the call. Either is enough, and with neither the try is refused.
        bool chosenBefore, givenNow;
        ActionResult::Refusal refusal;
    } cases[] = {
        {2, false, true, ActionResult::Refusal::None},
        {2, true, false, ActionResult::Refusal::None},       // the one chosen on the card
        {0, false, true, ActionResult::Refusal::NotEnough},
        {2, false, false, ActionResult::Refusal::NoTarget},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.tries) + " tries" + (c.chosenBefore ? ", chosen" : "") +
                                 (c.givenNow ? ", given" : "");
        war.tryCount = c.tries;
        // Set again for each row, since an applied try leaves the opponent stored. Without this
        // the last row would still find the foe of an earlier one and not be refused.
        war.selectedOpponent = c.chosenBefore ? foe : nullptr;
        startCounting();
        const ActionResult r = spendGuildWarTry(*guild(), c.givenNow ? foe : nullptr);
        EXPECT_EQ(r.refusal, c.refusal) << what;
        if (c.refusal != ActionResult::Refusal::None) {
            expectNothingFollowed(r, what);
            EXPECT_EQ(war.tryCount.getInt(), c.tries) << what;
            continue;
        }
        EXPECT_EQ(war.tryCount.getInt(), c.tries - 1) << what;
        // However the opponent was named, it ends up in the war record; shared pointers compare by
        // address, so this is the same object.
        EXPECT_EQ(war.selectedOpponent, foe) << what;
        EXPECT_TRUE(steps().guildSaved && steps().uploadAsked) << what;
    }
}

}  // namespace
}  // namespace guildtest
