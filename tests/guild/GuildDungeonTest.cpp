// The guild dungeons: the seven records from their table, boss HP and the fight reward in
// floor arithmetic, tickets and the damage board.
#include "GuildTestFixture.h"
#include "player/ItemInfo.h"

namespace guildtest {
namespace {

TEST_F(GuildTest, SevenDungeonsFromTheirRows) {
    GuildDungeonManager* d = dungeons();
    ASSERT_EQ(d->dungeons.size(), 7u);
    EXPECT_EQ(d->battleTime, 180);
    EXPECT_EQ(d->dailyTickets, 3);
    ASSERT_EQ(d->killRankRewards.size(), 2u);
    EXPECT_EQ(d->killRankRewards[1]->firstRank, 2);
    EXPECT_EQ(d->killRankRewards[1]->lastRank, 2);
    // Kinds run from 0 to 6, so 6 is the last record, and getDungeon answers 7 and -1 with null
    // instead of indexing past the list.
    GuildDungeonInfo* last = d->getDungeon(6);
    EXPECT_EQ(last->getInt(GuildDungeonInfo::KIND), 6);
    EXPECT_EQ(last->getDungeonLevel(), 1);
    EXPECT_EQ(last->bossId, 10007);
    EXPECT_EQ(last->battleTime, 180);
    EXPECT_EQ(last->baseHp, RXInteger(7000000));
    EXPECT_EQ(last->bossMaxHp, RXInteger(7000000)) << "level 1: the base HP";
    EXPECT_EQ(last->myRanking.rank, 9999999);
    ASSERT_EQ(last->rewards.size(), 1u);
    EXPECT_EQ(last->rewards[0]->itemId, 300009);
    EXPECT_EQ(d->getDungeon(7), nullptr);
    EXPECT_EQ(d->getDungeon(-1), nullptr);
}

TEST_F(GuildTest, BossHpAndTheRewardFollowTheLevelInFloorArithmetic) {
    GuildDungeonManager* d = dungeons();
    GuildDungeonInfo* cave = d->getDungeon(0);  // 1,000,000 HP, +2,500 per 10,000 a level
    cave->set(GuildDungeonInfo::LEVEL, 3);
    // calBaseStat derives bossMaxHp from the stored level, so the level is set first. Level 3 is
    // two steps above level 1, and the growth is linear: 1,000,000 + 2 x 250,000 = 1,500,000,
    // where compounding would give 1,562,500.
    cave->calBaseStat(0);
    EXPECT_EQ(cave->bossMaxHp, RXInteger(1500000));

    // Base 100, +1,500 per 1,000 a level, 1,000 damage a unit, cap 500 + 200 per 1,000 a level.
    const struct {
        int level;
        // Text, because one case has twenty digits and does not fit a 64-bit integer.
        const char* damage;
        int divisor;
        long long reward;
    } cases[] = {
        {3, "12345", 1000, 115},     // 100 + 3 + 12, under the cap of 700
        {3, "10000000", 1000, 700},  // 10,103 capped
        {1, "10000000", 1000, 500},  // level 1: the cap itself
        {3, "99999999999999999999", 1000, 700},
        {3, "12345", 0, 103},  // a divisor of 0 drops the damage share
        {3, "12345", -5, 103},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.damage + " / " + std::to_string(c.divisor));
        // Only the level and the divisor change between cases. The reward is worked out from them
        // at the call, with no calBaseStat in between.
        cave->set(GuildDungeonInfo::LEVEL, c.level);
        cave->damageDivisor = c.divisor;
        EXPECT_EQ(d->getBattleRewardAmount(cave, RXInteger(std::string(c.damage))), RXInteger(c.reward));
    }
    EXPECT_EQ(d->getBattleRewardAmount(nullptr, RXInteger(5)), RXInteger(0));
}

TEST_F(GuildTest, DungeonTicketsAndTheFallenBoss) {
    GuildDungeonManager* d = dungeons();
    items()->set(ItemInfo::GUILD_DUNGEON_TICKET, 1);
    d->doTicketDeduction();
    EXPECT_EQ(d->getTicketCount(), 0);
    EXPECT_FALSE(d->canBattle());
    d->doTicketDeduction();
    EXPECT_EQ(d->getTicketCount(), 0) << "none held: nothing taken";
    d->resetTicket();
    EXPECT_EQ(d->getTicketCount(), 3);
    d->setTicketCount(9);
    d->resetTicket();
    // resetTicket fills up to the 3 daily tickets but takes none away, so a stock of 9 stays 9.
    EXPECT_EQ(d->getTicketCount(), 9) << "raised only when below";

    // isBossDead takes no argument and looks at openDungeon, so a dungeon has to be open before it
    // is asked. The boss is alive down to its last hit point.
    d->openDungeon = d->getDungeon(2);
    d->openDungeon->bossHpLeft = RXInteger(1);
    EXPECT_FALSE(d->isBossDead());
    d->openDungeon->bossHpLeft = RXInteger(0);
    EXPECT_TRUE(d->isBossDead());
    // The fixture's clock stands at 13:00, which leaves eleven hours to midnight.
    EXPECT_EQ(d->getRemainTimeToDisPlay(), 11 * 3600);
}

TEST_F(GuildTest, TheDungeonBoardKeepsWholeAccountIds) {
    // The second id is 2^32 + 14 and its damage has 21 digits, so neither survives a 32-bit id or
    // a 64-bit damage value.
    Json::Value list = parse(R"([{"nickname":"Kit","account_id":15,"dungeon_damage_amount":"50"},
        {"nickname":"Me","account_id":4294967310,"dungeon_damage_amount":"123456789012345678901"}])");
    dungeons()->setGuildDungeonRankers(list);
    ASSERT_EQ(dungeons()->rankers.size(), 2u);
    // myRanker points at the board's own entry, not at a copy.
    ASSERT_EQ(dungeons()->myRanker, dungeons()->rankers[1]);
    // The rank is the position in the list: Me has far more damage than Kit but stays second, so
    // the caller's order is kept.
    EXPECT_EQ(dungeons()->myRanker->rank, 2);
    EXPECT_EQ(dungeons()->myRanker->score.str(), "123456789012345678901");
}

}  // namespace
}  // namespace guildtest
