// The guild's daily missions, donations and shop goods: the draw of five, progress from every
// reporter, the daily and weekly shop resets and the notices they feed.
#include <algorithm>
#include <set>

#include "GuildTestFixture.h"
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "player/ItemInfo.h"

namespace guildtest {
namespace {

// A set merges equal ids, so its size tells whether the missions are distinct, and two sets
// compare without regard to order.
std::set<int> ids(const std::vector<std::shared_ptr<GuildDailyMission>>& missions) {
    std::set<int> out;
    for (const auto& m : missions) out.insert(m->missionId);
    return out;
}

// Keeps the order of the draw, which ids() loses; needed to see that a seed repeats a draw exactly
// or that a set was left alone.
std::vector<int> order(const std::vector<std::shared_ptr<GuildDailyMission>>& missions) {
    std::vector<int> out;
    for (const auto& m : missions) out.push_back(m->missionId);
    return out;
}

TEST_F(GuildTest, ADrawTakesFiveOfThePoolAndASmallPoolKeepsTheSet) {
    GuildInfo* g = guild();
    // Seven in the pool: five distinct ones, the same objects as the pool's.
    ASSERT_EQ(g->dailyMissions.size(), 5u);
    EXPECT_EQ(ids(g->dailyMissions).size(), 5u);
    for (const auto& m : g->dailyMissions)
        EXPECT_NE(std::find(g->missionPool.begin(), g->missionPool.end(), m), g->missionPool.end());
    // The seed decides the order: the same seed, the same set.
    const std::vector<int> first = order(g->dailyMissions);
    // A second draw in a row gives the same order, so each draw starts from the seed anew and does
    // not carry on from the last one.
    g->selectRandomMissions();
    EXPECT_EQ(order(g->dailyMissions), first);

    // Exactly five: all of them, in some order.
    g->missionPool.resize(5);
    {
        // The block ends the other seed's life right after the draw. Another seed may give another
        // order, so the result is compared through ids().
        ScopedMissionSeed other(12345);
        g->selectRandomMissions();
    }
    EXPECT_EQ(ids(g->dailyMissions), ids(g->missionPool));

    // Four: nothing is drawn, the set stays.
    const std::vector<int> kept = order(g->dailyMissions);
    // The set holds shared pointers, so missions cut from the pool here stay alive in
    // dailyMissions.
    g->missionPool.resize(4);
    g->selectRandomMissions();
    EXPECT_EQ(order(g->dailyMissions), kept);
}

TEST_F(GuildTest, ProgressReachesThePoolStopsAtTheGoalAndSkipsRewardedMissions) {
    GuildInfo* g = guild();
    // Kind 3 (kills, goal 100) out of the set: reported progress still counts in the pool.
    GuildDailyMission* kills = g->missionPool[2].get();
    // Removes nothing if the draw had left this mission out, so the test holds for either draw.
    // The raw pointer stays valid because the pool still owns the mission.
    g->dailyMissions.erase(std::remove_if(g->dailyMissions.begin(), g->dailyMissions.end(),
                                          [&](const auto& m) { return m.get() == kills; }),
                           g->dailyMissions.end());
    g->guildMissionValueIncrease(3, 40);
    EXPECT_EQ(kills->progress, 40);
    EXPECT_TRUE(pending("guild"));
    // 40 + 500 would be 540; the value is capped at the goal of 100.
    g->guildMissionValueIncrease(3, 500);
    EXPECT_EQ(kills->progress, 100) << "stops at the goal";

    GuildDailyMission* units = g->missionPool[3].get();  // kind 4, goal 10
    units->rewarded = 1;
    units->progress = 10;
    // Clears what the earlier reports left pending, so that a save seen below can come just from
    // the next calls.
    NetDataManager::Instance()->reset();
    g->guildMissionValueIncrease(4, 3);
    // The progress was at its goal already, so this check alone would pass with a mere cap; the
    // absent save shows that the mission was skipped.
    EXPECT_EQ(units->progress, 10);
    EXPECT_FALSE(pending("guild")) << "nothing matched, nothing saved";
    g->guildMissionValueIncrease(6, 1);
    EXPECT_FALSE(pending("guild"));

    // Claiming the all-missions reward replaces the set: the progress is wiped.
    g->allMissionsRewarded = 1;
    // The wipe covers the pool and not just the set: kills was taken out of the set above and
    // still returns to zero.
    g->resetMission();
    EXPECT_EQ(kills->progress, 0);
    EXPECT_EQ(units->rewarded, 0);
    EXPECT_EQ(g->allMissionsRewarded, 0);
    EXPECT_EQ(g->dailyMissions.size(), 5u);
}

// No battle is set up. The report hangs on procEnemyDie and the fallen player's KIND alone, so
// every kind of battle that ends a life there is counted.
TEST_F(GuildTest, AnEnemyFallingInAnyBattleCountsAKill) {
    GuildDailyMission* kills = guild()->missionPool[2].get();
    ASSERT_EQ(kills->missionKind, GuildDailyMission::KIND_ENEMY_KILL);
    Player enemy;
    enemy.set(Player::KIND, Player::KIND_ENEMY);
    GameManager::Instance()->procEnemyDie(&enemy);
    GameManager::Instance()->procEnemyDie(&enemy);
    EXPECT_EQ(kills->progress, 2);
    Player hero;
    GameManager::Instance()->procEnemyDie(&hero);
    EXPECT_EQ(kills->progress, 2) << "only enemies";
}

TEST_F(GuildTest, TheNextDayClearsTheShopsAndSetsTheDungeonTickets) {
    GuildInfo* g = guild();
    EXPECT_EQ(g->getShopResetRemainTime(), 0) << "init leaves the last reset a day back";
    // The result is 0 both when the call resets the shops and when it comes later the same day, so
    // the tests look at the goods to learn whether a reset took place.
    EXPECT_EQ(g->getShopResetRemainTime(), 0);
    for (const auto& s : g->shopGoods) s->bought = 1;
    for (const auto& s : g->warShopGoods) s->bought = 1;
    // More than the daily count, to tell a reset that sets the tickets to 3 from one that adds to
    // them or tops them up.
    items()->set(ItemInfo::GUILD_DUNGEON_TICKET, 7);
    advance(3600);
    g->getShopResetRemainTime();
    EXPECT_EQ(g->shopGoods[0]->bought, 1) << "the same day";

    NetDataManager::Instance()->reset();
    // With the hour above, the time is now 14:00 on the next day, hence the ten hours to midnight
    // below.
    advance(24 * 3600);
    EXPECT_EQ(g->getShopResetRemainTime(), 0);
    for (const auto& s : g->shopGoods) EXPECT_EQ(s->bought, 0);
    for (const auto& s : g->warShopGoods) EXPECT_EQ(s->bought, 0);
    EXPECT_EQ(items()->get(ItemInfo::GUILD_DUNGEON_TICKET), RXInteger(3)) << "the daily count, though more were held";
    EXPECT_TRUE(pending("guild"));
    EXPECT_EQ(g->getShopResetRemainTimeToDisPlay(), 10 * 3600) << "14:00 to midnight";
}

TEST_F(GuildTest, TheWarShopResetsOnFridayForTheNextFriday) {
    GuildInfo* g = guild();
    // Thursday 13:00: eleven hours to Friday 00:00.
    EXPECT_EQ(g->getBattleShopRemainTime(), 11 * 3600);
    g->warShopGoods[1]->bought = 1;
    // One second into Friday, just past the moment of the reset.
    setGameTime(2026, 1, 16, 0, 0, 1);
    EXPECT_EQ(g->getBattleShopRemainTime(), 0);
    EXPECT_EQ(g->warShopGoods[1]->bought, 0);
    // Midnight exactly: the next reset is counted from the calendar and not from the call, which
    // came at 00:00:01.
    EXPECT_EQ(app::FT2ULL(g->warShopResetTime), app::FT2ULL(app::FTSetTime(2026, 1, 23, 0, 0, 0)));
}

TEST_F(GuildTest, GoodsAreForSaleWhenOpenAffordableAndNotBought) {
    GuildInfo* g = guild();
    GuildShopGoods* goods = g->shopGoods[1].get();  // level 2, 300 of 300009
    g->setExp(0);
    items()->set(ItemInfo::GUILD_COIN, 300);
    EXPECT_FALSE(goods->isOpenGoods());
    // At 200 experience the guild has reached the level that opens these goods; at 0 it had not.
    g->setExp(200);
    EXPECT_TRUE(goods->isOpenGoods());
    EXPECT_TRUE(goods->isCanBuyGoods());
    items()->set(ItemInfo::GUILD_COIN, 299);
    EXPECT_FALSE(goods->isCanBuyGoods());
    // This check passes over the price: with 299 of 300 coins it still holds, and it turns false
    // once the goods are bought.
    EXPECT_TRUE(goods->isCanBuyNotExist());
    goods->bought = 1;
    EXPECT_FALSE(goods->isCanBuyNotExist());
}

TEST_F(GuildTest, NoticesFollowDonationsTicketsMissionsAndTheDungeonTickets) {
    GuildInfo* g = guild();
    // Nothing held: the day's first donation is still on, it is free.
    items()->set(ItemInfo::GUILD_BOSS_TICKET, 0);
    items()->set(ItemInfo::GOLD, 0);
    // The notices are worked out when checkUpgrade runs, so each change below needs a new call
    // before its notice is read.
    g->checkUpgrade();
    EXPECT_EQ(g->donationNotice, 1);
    EXPECT_EQ(g->bossTicketNotice, 0);
    EXPECT_EQ(g->missionNotice, 0);
    EXPECT_EQ(g->guildNotice, 1);
    EXPECT_EQ(g->dungeonNotice, 1) << "the day's reset gave 3 dungeon tickets";

    // The second donation costs 5,000 gold.
    g->set(GuildInfo::DONATIONS, 1);
    // A count goes with the time of the last donation; stamping it with the present makes it the
    // current day's count.
    g->timers[GuildInfo::kTimerDonation] = app::FTGetNow();
    g->checkUpgrade();
    EXPECT_EQ(g->donationNotice, 0);
    items()->set(ItemInfo::GOLD, 5000);
    g->checkUpgrade();
    EXPECT_EQ(g->donationNotice, 1);

    g->dailyMissions[2]->progress = g->dailyMissions[2]->goal;
    g->checkUpgrade();
    EXPECT_EQ(g->missionNotice, 1);
    // A finished mission gives a notice just until its reward is claimed.
    g->dailyMissions[2]->rewarded = 1;
    g->checkUpgrade();
    EXPECT_EQ(g->missionNotice, 0);
    g->dailyMissions.clear();
    g->checkUpgrade();
    EXPECT_EQ(g->missionNotice, 1) << "an empty set counts as all claimed";
}

}  // namespace
}  // namespace guildtest
