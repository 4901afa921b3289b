// The dungeon records on the fixture dungeon tables: tickets and the Fenrir refill, levels
// and the reward list, the Thor gems, and the battle set-up a start hands to the battle.
#include "modes/DungeonFixture.h"

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "player/PlayerInfo.h"

namespace modestest {
namespace {

using D = DungeonInfo;

class DungeonRecords : public DungeonFixture {
protected:
    // Takes the seconds as long long but narrows them to int, so the distance has to fit an int.
    static _FILETIME secondsAgo(long long s) { return app::FTAddSec(app::FTGetNow(), static_cast<int>(-s)); }
    static bool sameTime(_FILETIME a, _FILETIME b) { return app::FT2ULL(a) == app::FT2ULL(b); }
};

// Fenrir and the other kinds differ in how they refill: Fenrir has a period and no ad tickets, the
// diamond mine has ad tickets and a period of 0.
TEST_F(DungeonRecords, InitReadsEachKindsColumnsAndTheLoginFillsTheTickets) {
    D* fenrir = dungeon(D::FENRIR);
    EXPECT_EQ(fenrir->ticketItem, 300020);
    EXPECT_EQ(fenrir->maxTickets, 5);
    EXPECT_EQ(fenrir->refillPeriod, 3600);
    EXPECT_EQ(fenrir->adTicketsPerReset, 0);
    // Zero means the kind has no levels, so level arguments don't select a row for it.
    EXPECT_EQ(fenrir->getMaxDungeonLevel(), 0);
    EXPECT_EQ(fenrir->myRanking.rank, 9999999);
    EXPECT_FLOAT_EQ(fenrir->fenrirRatio, 0.5f);
    D* mine = dungeon(D::DIA_MINE);
    EXPECT_EQ(mine->ticketItem, 300021);
    EXPECT_EQ(mine->adTicketsPerReset, 2);
    EXPECT_EQ(mine->adTicketsLeft, 2);
    EXPECT_EQ(mine->refillPeriod, 0);
    EXPECT_EQ(mine->getMaxDungeonLevel(), 10);
    EXPECT_EQ(dungeon(D::MANA_STONE)->timeLimitMs, 90000);  // c6, not c5
    for (auto& d : dungeons()->dungeons) EXPECT_EQ(d->getTicketCount(), d->maxTickets) << d->dungeonName;
    EXPECT_EQ(mine->getADRemainTime(), 0);
}

// A grant sets ticketTime to the present, not to the end of the last whole period. From 2 tickets
// after 9,000 seconds, 9000 / 3600 gives 2, the count becomes 4 and the remaining 1,800 seconds
// are dropped. From 4 after three periods, 7 is cut to 5.
TEST_F(DungeonRecords, FenrirRefillsWholePeriodsOnlyAndCapsAtTheMost) {
    D* fenrir = dungeon(D::FENRIR);
    struct Case {
        int count;
        long long elapsed;
        int expected;
        long long remain;
    } cases[] = {
        {2, 3600 * 5 / 2, 4, 0},  // 2.5 periods: two tickets, the half is lost
        {4, 3600 * 3, 5, 0},      // three periods but one free place
        {2, 600, 2, 3000},        // inside the first period: nothing yet
        {5, 3600 * 9, 5, 0},      // full: the timer stays at the present
    };
    for (const Case& c : cases) {
        fenrir->setTicketCount(c.count);
        fenrir->ticketTime = secondsAgo(c.elapsed);
        // Copied first, because getRemainTime may overwrite ticketTime.
        const _FILETIME before = fenrir->ticketTime;
        // This call does the refill, so it has to come before the count is read. It returns 0 when
        // it granted tickets or the count is full; inside a period it returns the rest, 3600 - 600
        // = 3000, and leaves ticketTime alone.
        EXPECT_EQ(fenrir->getRemainTime(), c.remain) << c.count << " after " << c.elapsed;
        EXPECT_EQ(fenrir->getTicketCount(), c.expected) << c.count << " after " << c.elapsed;
        EXPECT_TRUE(sameTime(fenrir->ticketTime, c.remain > 0 ? before : app::FTGetNow()));
    }
    // Other kinds have no refill of their own.
    dungeon(D::DIA_MINE)->setTicketCount(0);
    EXPECT_EQ(dungeon(D::DIA_MINE)->getRemainTime(), 0);
    EXPECT_EQ(dungeon(D::DIA_MINE)->getTicketCount(), 0);
}

TEST_F(DungeonRecords, APeriodBelowOneSecondCountsAsOneSecond) {
    D* fenrir = dungeon(D::FENRIR);
    // The period divides the elapsed time, so 0 has to be raised to 1 first. Two seconds then give
    // two tickets on top of the one held.
    fenrir->refillPeriod = 0;
    fenrir->setTicketCount(1);
    fenrir->ticketTime = secondsAgo(2);
    EXPECT_EQ(fenrir->getRemainTime(), 0);
    EXPECT_EQ(fenrir->getTicketCount(), 3);  // 1 + (1 + 1 div 1)
}

TEST_F(DungeonRecords, TheFirstSpendFromFullStartsThePeriodAndNoTicketSpendsNothing) {
    D* fenrir = dungeon(D::FENRIR);
    // While full, an old ticketTime is harmless. The first spend has to move it to the present, or
    // the day already gone would pay the ticket straight back.
    fenrir->ticketTime = secondsAgo(86400);
    fenrir->doTicketDeduction();
    EXPECT_EQ(fenrir->getTicketCount(), 4);
    EXPECT_TRUE(sameTime(fenrir->ticketTime, app::FTGetNow()));
    // Half a period later 1,800 of the 3,600 seconds remain and no ticket is due.
    later(1800);
    EXPECT_EQ(fenrir->getRemainTime(), 1800);
    EXPECT_EQ(fenrir->getTicketCount(), 4);

    D* mine = dungeon(D::DIA_MINE);
    mine->setTicketCount(0);
    // At zero the count stays at zero instead of going negative.
    mine->doTicketDeduction();
    EXPECT_EQ(mine->getTicketCount(), 0);
    EXPECT_FALSE(mine->canBattle());
}

// The trial's level lives in slot 10 plus the rotation. With rotation 1 the added level goes to
// slot 11, from 1 to 2, and the common LEVEL slot stays at 1.
TEST_F(DungeonRecords, TheTrialKeepsOneLevelPerRotation) {
    D* trial = dungeon(D::TRIAL);
    trial->set(D::TRIAL_ROTATION, 1);
    trial->addDungeonLevel(1);
    EXPECT_EQ(trial->get(10), 1);
    EXPECT_EQ(trial->get(11), 2);
    EXPECT_EQ(trial->get(12), 1);
    EXPECT_EQ(trial->getDungeonLevel(), 2);
    EXPECT_EQ(trial->get(D::LEVEL), 1);
    // The level's opponent column follows the rotation.
    trial->calBaseStat(2);
    EXPECT_EQ(trial->trialEnemyRow, 2);
    EXPECT_EQ(trial->enemyLevel, 6);
}

TEST_F(DungeonRecords, TheRewardListFollowsTheLevelClampedToTheTable) {
    D* mine = dungeon(D::DIA_MINE);
    // In the fixture table level n gives 10n + 1 of the first reward and an enemy level of 2n: 41
    // and 8 here. Level 99 is cut to 10, which gives 101 and 20.
    mine->calBaseStat(4);
    ASSERT_EQ(mine->rewards.size(), 2u);
    EXPECT_EQ(mine->rewards[0]->itemId, 300002);
    EXPECT_EQ(mine->rewards[0]->amount, 41);
    EXPECT_EQ(mine->rewards[1]->amount, 4000);
    EXPECT_EQ(mine->enemyLevel, 8);
    mine->calBaseStat(99);  // past the last level: the last one
    EXPECT_EQ(mine->rewards[0]->amount, 101);
    EXPECT_EQ(mine->enemyLevel, 20);
    // Fenrir has no levels: the main table's group.
    dungeon(D::FENRIR)->calBaseStat(3);
    ASSERT_EQ(dungeon(D::FENRIR)->rewards.size(), 2u);
    EXPECT_EQ(dungeon(D::FENRIR)->rewards[0]->amount, 50000);
}

// Column c3 stands for grade 2 and c8 for grade 7, and the item id is 800000 plus 100 times the
// grade. The amount in both entries is the level's number of rolls, not a promised number of gems;
// extra carries the weight.
TEST_F(DungeonRecords, ThorListsOneGemEntryPerWeightedGrade) {
    D* thor = dungeon(D::THOR);
    thor->calBaseStat(3);  // weights only in c3 and c8
    ASSERT_EQ(thor->rewards.size(), 2u);
    EXPECT_EQ(thor->rewards[0]->itemId, 800200);
    EXPECT_EQ(thor->rewards[0]->amount, 4);
    EXPECT_EQ(thor->rewards[0]->extra, 2500);
    EXPECT_EQ(thor->rewards[1]->itemId, 800700);
    EXPECT_EQ(thor->rewards[1]->amount, 4);
    EXPECT_EQ(thor->rewards[1]->extra, 6500);
    EXPECT_EQ(thor->thorGemCount, 4);  // row index level - 1
    thor->calBaseStat(0);              // level 0 reads row 0, not index -1
    EXPECT_EQ(thor->thorGemCount, 2);
}

// The running sums are 4000, 7000, 8000, 8500, 8800 and 9000 for grades 2 to 7, and a draw takes
// the first grade whose sum is above it. So 3999 is still grade 2, 4000 is grade 3 and 8999 is
// grade 7.
TEST_F(DungeonRecords, ThorRollsWalkTheCumulativeWeights) {
    D* thor = dungeon(D::THOR);
    // Level 4: five rolls, weights 4000, 3000, 1000, 500, 300, 200 (9,000 in all).
    const int draws[] = {0, 3999, 4000, 8999, 9000};
    int n = 0;
    const std::vector<int> grades = thor->rollThorGems(4, [&] { return draws[n++]; });
    // A roll that gives no gem still uses up its draw: five draws, four grades.
    EXPECT_EQ(n, 5);
    EXPECT_EQ(grades, (std::vector<int>{2, 2, 3, 7}));  // r = 9,000 gives no gem
    // Past the table the rolls give nothing, while calBaseStat falls back to the last level.
    EXPECT_TRUE(thor->rollThorGems(42, [] { return 0; }).empty());
}

TEST_F(DungeonRecords, AStartFillsTheStageRecordAndTheWaves) {
    D* fenrir = dungeon(D::FENRIR);
    // A start moves the last fight's damage to FENRIR_PREVIOUS and clears the current one, so the
    // new fight counts from 0.
    fenrir->set(D::FENRIR_DAMAGE, 777);
    fenrir->setBattle();
    GameManager* game = GameManager::Instance();
    EXPECT_EQ(game->stageInfo.battleMode, 17);
    EXPECT_EQ(game->stageInfo.mapTheme, 1);
    ASSERT_TRUE(fenrir->battleData);
    EXPECT_EQ(fenrir->battleData->bossId, 3);
    EXPECT_EQ(fenrir->battleData->enemyLevel, 1);
    EXPECT_EQ(fenrir->battleData->waveCount, 1);
    EXPECT_FLOAT_EQ(fenrir->battleData->timeLeft, 60.0f);
    EXPECT_EQ(fenrir->get(D::FENRIR_PREVIOUS), 777);
    EXPECT_EQ(fenrir->get(D::FENRIR_DAMAGE), 0);
    EXPECT_EQ(fenrir->get(D::FENRIR_BOSS_LEVEL), 1);
    EXPECT_EQ(game->state, GameManager::kStateLoading);

    D* witch = dungeon(D::WITCH_HOUSE);
    // Goes before setBattle, which takes the enemy level from it: 2 * 3 = 6.
    witch->calBaseStat(3);
    witch->setBattle();
    EXPECT_EQ(game->stageInfo.battleMode, 15);
    // The witch house runs five waves without a boss, where Fenrir has a single wave with one.
    EXPECT_EQ(witch->battleData->waveCount, 5);
    EXPECT_EQ(witch->battleData->bossId, 0);
    EXPECT_EQ(witch->battleData->enemyLevel, 6);
    EXPECT_FLOAT_EQ(witch->battleData->timeLeft, 90.0f);
}

TEST_F(DungeonRecords, TheTrialOpponentScalesWithItsLevel) {
    D* trial = dungeon(D::TRIAL);
    // Picks the opponent's row, which setTrialEnemyHeroStat then builds the hero from, so the
    // order matters.
    trial->calBaseStat(1);  // rotation 0: opponent row 1
    trial->setTrialEnemyHeroStat(3);
    ASSERT_TRUE(trial->trialEnemy);
    PlayerInfo* hero = trial->trialEnemy->getHeroInfo();
    EXPECT_EQ(trial->trialEnemy->level, 3);
    EXPECT_EQ(trial->trialEnemy->vehicleIndex, -1);
    // Growth 500 per 10,000 a level: x 1.1 at level 3.
    EXPECT_EQ(hero->get(70), 5500);
    // Level 3 is two steps above level 1: 1 + 2 * 500 / 10000 = 1.1, which turns 5,000 into 5,500.
    EXPECT_EQ(hero->get(71), 5500);
    EXPECT_EQ(hero->get(73), 220);
    EXPECT_EQ(hero->get(38), 440);
    EXPECT_EQ(hero->aniName, "hero1");
    EXPECT_EQ(hero->name, "Novice");
    // Other kinds build no opponent.
    dungeon(D::DIA_MINE)->setTrialEnemyHeroStat(3);
    EXPECT_FALSE(dungeon(D::DIA_MINE)->trialEnemy);
}

}  // namespace
}  // namespace modestest
