// The guild record: its tables, level from exp, timers, boss tickets, members and boards, and the
// "guild" document.
#include "GuildTestFixture.h"
#include "battle/ArenaPlayerInfo.h"
#include "player/ItemInfo.h"

namespace guildtest {
namespace {

using Tickets = ItemInfo::ETYPE;
// Boss tickets are kept in the player's item record, not in the guild record, so the tests set and
// read them through items().
constexpr Tickets kBossTickets = ItemInfo::GUILD_BOSS_TICKET;

// The expected values mirror the fixture's table rows, so a changed row there has to be changed
// here as well.
TEST_F(GuildTest, InitReadsEveryGuildTable) {
    GuildInfo* g = guild();
    EXPECT_EQ(g->maxMembers, 30);
    EXPECT_EQ(g->allMissionReward.itemId, 300009);
    EXPECT_EQ(g->allMissionReward.amount, 500);
    ASSERT_EQ(g->donations.size(), 3u);
    EXPECT_EQ(g->donations[1]->cost.itemId, 300001);
    EXPECT_EQ(g->donations[1]->guildExp, 20);
    ASSERT_EQ(g->donations[1]->rewards.size(), 2u);
    EXPECT_EQ(g->donations[1]->rewards[1]->amount, 1000);
    ASSERT_EQ(g->bossTry->levelRewards.size(), 2u);
    EXPECT_EQ(g->bossTry->levelRewards[0]->extra, 500);
    EXPECT_EQ(g->bossTry->fightRewards.size(), 2u);
    EXPECT_EQ(g->bossTry->battleTime, 60);
    EXPECT_EQ(g->bossTry->ticketPeriod, 3600);
    EXPECT_EQ(g->bossTry->maxTickets, 3);
    EXPECT_FLOAT_EQ(g->bossTry->hpGrowth.get(), 1.5f);
    ASSERT_EQ(g->shopGoods.size(), 3u);
    EXPECT_EQ(g->shopGoods[2]->openLevel, 3);
    EXPECT_EQ(g->shopGoods[2]->reward.itemId, 300049);
    ASSERT_EQ(g->warShopGoods.size(), 2u);
    EXPECT_EQ(g->warShopGoods[1]->priceAmount, 120);
    ASSERT_EQ(g->missionPool.size(), 7u);
    EXPECT_EQ(g->missionPool[2]->description, "Defeat 100 enemies");
    // Five missions of the day out of a pool of seven.
    EXPECT_EQ(g->dailyMissions.size(), 5u);
    ASSERT_EQ(g->guildBossRankRewards.size(), 2u);
    EXPECT_EQ(g->guildBossRankRewards[1]->lastRank, 10);
    EXPECT_EQ(g->guildBossRankRewards[0]->rewardCount, 2);
    EXPECT_EQ(g->warGuildRankRewards[1]->rewards[0].amount, 600);
    EXPECT_EQ(g->enemyGuild->tryMax, 5);
    EXPECT_EQ(g->enemyGuild->enemyGuildId, -1);
    // 2026-01-15 is a Thursday: the war shop resets on the coming Friday.
    EXPECT_EQ(app::FT2ULL(g->warShopResetTime), app::FT2ULL(app::FTSetTime(2026, 1, 16, 0, 0, 0)));
}

TEST_F(GuildTest, TheLevelIsTheFirstRowWhoseCeilingHoldsTheExp) {
    // "guildexp": ceilings 100, 300, 600.
    const struct {
        int exp;
        // storedExp is the exp after it is held to the last ceiling, and previous is the ceiling
        // of the row below, 0 at level 1. Ceilings are inclusive: 100 is still level 1, while 101
        // is level 2 with 100 as its previous ceiling. 601 passes the last row, so it stays at
        // level 3 and is stored as 600.
        int level, storedExp, ceiling, previous;
    } cases[] = {
        {0, 1, 0, 100, 0},       {100, 1, 100, 100, 0},  {101, 2, 101, 300, 100}, {600, 3, 600, 600, 300},
        {601, 3, 600, 600, 300}, {-1, 3, 600, 600, 300},  // compared unsigned: above every ceiling
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exp);
        guild()->setExp(c.exp);
        EXPECT_EQ(guild()->getInt(GuildInfo::LEVEL), c.level);
        EXPECT_EQ(guild()->getInt(GuildInfo::EXP), c.storedExp);
        EXPECT_EQ(guild()->levelExpCeiling, c.ceiling);
        EXPECT_EQ(guild()->prevExpCeiling, c.previous);
        // For the -1 case getLevel is given 5,000,000,000 instead, a value beyond 32 bits that
        // must also end at the last level.
        EXPECT_EQ(guild()->getLevel(c.exp < 0 ? 5000000000LL : c.exp), c.level);
    }
}

TEST_F(GuildTest, TheRejoinWaitAndTheDonationDay) {
    GuildInfo* g = guild();
    g->timers[GuildInfo::kTimerLeft] = app::FTGetNow();
    // Leaving a guild starts a wait of six hours, 21,600 seconds. Once it is over the result is
    // zero or negative, so callers have to compare with <= 0.
    EXPECT_EQ(g->getRemainTime(2), 21600);
    advance(6 * 3600);
    EXPECT_LE(g->getRemainTime(2), 0);

    // A donation today: the seconds to midnight, the count kept (now 19:00).
    g->set(GuildInfo::DONATIONS, 2);
    g->timers[GuildInfo::kTimerDonation] = app::FTGetNow();
    EXPECT_EQ(g->getRemainTime(1), 5 * 3600);
    EXPECT_EQ(g->getInt(GuildInfo::DONATIONS), 2);
    // The next day the count starts again.
    advance(5 * 3600 + 1);
    // getRemainTime(1) is more than a read: when the stored donation lies on an earlier day it
    // also sets the donation count back to 0. The call therefore has to come before the count is
    // checked. The clock is now one second past midnight.
    EXPECT_LT(g->getRemainTime(1), 0);
    EXPECT_EQ(g->getInt(GuildInfo::DONATIONS), 0);
    // 6 lies past the kinds 1 to 5 used in these tests and gives 0.
    EXPECT_EQ(g->getRemainTime(6), 0);
}

TEST_F(GuildTest, TheEightHourWindowsTheHourWaitAndTheDayMark) {
    GuildInfo* g = guild();
    // 13:00 lies in the second window, which ends at 16:00: a new window gives three uses.
    EXPECT_EQ(g->getRemainTime(3), 3 * 3600);
    EXPECT_EQ(g->getInt(GuildInfo::WINDOW_USES), 3);
    EXPECT_EQ(app::FT2ULL(g->timers[GuildInfo::kTimerWindow]), app::FT2ULL(app::FTSetTime(2026, 1, 15, 16, 0, 0)));
    g->set(GuildInfo::WINDOW_USES, 1);
    // 14:00 is still inside the stored window, so the one use left is not topped up.
    advance(3600);
    EXPECT_EQ(g->getRemainTime(3), 2 * 3600);
    EXPECT_EQ(g->getInt(GuildInfo::WINDOW_USES), 1) << "the same window";
    // 17:00 lies past the stored end, so the third window opens, with seven hours left to midnight
    // and three fresh uses.
    advance(3 * 3600);
    EXPECT_EQ(g->getRemainTime(3), 7 * 3600);
    EXPECT_EQ(g->getInt(GuildInfo::WINDOW_USES), 3) << "the third window";

    g->timers[GuildInfo::kTimerHourWait] = app::FTGetNow();
    advance(600);
    // 3,600 seconds of waiting less the 600 that have passed.
    EXPECT_EQ(g->getRemainTime(4), 3000);
    // The mark is one second after today's midnight, which is enough to count as set today.
    g->timers[GuildInfo::kTimerDayMark] = app::FTSetTime(2026, 1, 15, 0, 0, 1);
    EXPECT_EQ(g->getRemainTime(5), 10000000) << "ticks after the day start";
}

TEST_F(GuildTest, BossTicketsRefillByWholePeriodsUpToTheCeiling) {
    GuildInfo* g = guild();
    GuildBossTryInfo* boss = g->bossTry.get();
    const _FILETIME start = app::FTGetNow();

    items()->set(kBossTickets, 1);
    boss->ticketTime = start;
    advance(1800);
    // Asking for the remaining time is also what refills the stock. Half a period earns no ticket,
    // so the start time stays and nothing is queued for saving.
    EXPECT_EQ(g->getTicketGenRemainTime(), 1800) << "half a period: the rest of it";
    EXPECT_EQ(items()->get(kBossTickets), RXInteger(1));
    EXPECT_EQ(app::FT2ULL(boss->ticketTime), app::FT2ULL(start));
    EXPECT_FALSE(pending("guild"));

    // With the earlier half hour this makes 12,600 seconds, three and a half periods. Three whole
    // ones would lift the stock from 1 to 4, but the ceiling holds it at 3.
    advance(3 * 3600);
    EXPECT_EQ(g->getTicketGenRemainTime(), 0);
    EXPECT_EQ(items()->get(kBossTickets), RXInteger(3)) << "three periods, held to the ceiling of 3";
    // At a full stock the start moves to now, so the spare half period is not carried over.
    EXPECT_EQ(app::FT2ULL(boss->ticketTime), app::FT2ULL(app::FTGetNow()));
    EXPECT_TRUE(g->isTicketFull());
    EXPECT_TRUE(pending("guild"));

    // Used from a full stock: the period starts at the use.
    advance(600);
    // While the stock is full no period is running, so the first ticket used has to start one;
    // otherwise the ten idle minutes would count towards the next ticket.
    ASSERT_TRUE(g->doUseTicket());
    EXPECT_EQ(items()->get(kBossTickets), RXInteger(2));
    EXPECT_EQ(app::FT2ULL(boss->ticketTime), app::FT2ULL(app::FTGetNow()));
    // A minute later two more tickets go. The start must stay where the first use put it, or each
    // use would throw away the time already waited.
    advance(60);
    ASSERT_TRUE(g->doUseTicket());
    ASSERT_TRUE(g->doUseTicket());
    EXPECT_NE(app::FT2ULL(boss->ticketTime), app::FT2ULL(app::FTGetNow())) << "not full: the period runs on";
    EXPECT_FALSE(g->isCanBattle());
    // With nothing held the use is refused, and the stock does not go below 0.
    EXPECT_FALSE(g->doUseTicket());
    EXPECT_EQ(items()->get(kBossTickets), RXInteger(0));
}

TEST_F(GuildTest, MembersKeepWholeAccountIdsAndSortByWarPoints) {
    Json::Value list;
    std::istringstream(R"([{"account_id":4294967311,"nickname":"Kit","type":0,"guildwar_point":7},
        {"account_id":4294967310,"nickname":"Me","type":1,"point":4,"guildwar_point":3000000000},
        {"account_id":15,"nickname":"Old","type":0,"guildwar_point":9,"last_logintime":1767225600}])") >>
        list;
    guild()->setMembersInfo(list);
    ASSERT_EQ(guild()->members.size(), 3u);
    // The own type comes from the entry with the player's own account id, 4294967310, which is the
    // only one of type 1.
    EXPECT_EQ(guild()->getInt(GuildInfo::MY_TYPE), 1);
    ASSERT_NE(guild()->findMember(4294967311ULL), nullptr);
    EXPECT_EQ(guild()->findMember(4294967311ULL)->nickname, "Kit");
    // Kit's low 32 bits are Old's id: read in 32 bits, the two would be one member.
    EXPECT_EQ(guild()->findMember(4294967311ULL & 0xFFFFFFFFULL)->nickname, "Old");
    // memberDecks follows the same order as members.
    EXPECT_EQ(guild()->memberDecks[0]->accountId, 4294967311ULL);
    // 00:00 UTC is 09:00 on the game clock.
    EXPECT_EQ(app::FT2ULL(guild()->members[2]->lastLogin), app::FT2ULL(app::FTSetTime(2026, 1, 1, 9, 0, 0)));

    // These are borrowed pointers; the guild's members list owns the records. They must not be
    // used after the next setMembersInfo, which replaces the list.
    std::vector<GuildMemberInfo*> from, to;
    for (const auto& m : guild()->members) from.push_back(m.get());
    GuildInfo::sortGuildMembersByBattlePoint(from, to);
    ASSERT_EQ(to.size(), 3u);
    // 3,000,000,000 is above the largest signed 32-bit value and would turn negative there,
    // putting Me last instead of first.
    EXPECT_EQ(to[0]->nickname, "Me") << "compared unsigned";
    EXPECT_EQ(to[1]->nickname, "Old");
    EXPECT_EQ(to[2]->nickname, "Kit");

    // Input that is not a list empties both lists instead of leaving the old members in place.
    guild()->setMembersInfo(Json::Value("not a list"));
    EXPECT_TRUE(guild()->members.empty());
    EXPECT_TRUE(guild()->memberDecks.empty());
}

TEST_F(GuildTest, BossBoardsRankFromOneAndTheOwnGuildLeads) {
    guild()->guildName = "Owls";
    Json::Value list;
    std::istringstream(R"([{"name":"A","id":3,"boss_damage_amount":"900"},{"name":"B","id":4}])") >> list;
    // The own guild's rank and damage come as separate arguments and make the row at index 0. The
    // listed guilds follow, ranked 1 and 2 by position, so the first row's rank 7 is not its place
    // in the list. B has no damage field and reads as 0.
    guild()->setGuildBossGuildRanks(list, 7, "12345678901234567890");
    ASSERT_EQ(guild()->guildBossGuildRanks.size(), 3u);
    EXPECT_EQ(guild()->guildBossGuildRanks[0]->rank, 7);
    EXPECT_EQ(guild()->guildBossGuildRanks[0]->name, "Owls");
    EXPECT_EQ(guild()->guildBossGuildRanks[1]->rank, 1);
    EXPECT_EQ(guild()->guildBossGuildRanks[2]->rank, 2);
    EXPECT_EQ(guild()->guildBossGuildRanks[2]->damage, RXInteger(0));
    EXPECT_EQ(guild()->myGuildBossDamage.str(), "12345678901234567890");

    // A second call replaces the board and does not append to it.
    guild()->setGuildBossGuildRanks(Json::Value(Json::arrayValue), 0, "0");
    EXPECT_EQ(guild()->guildBossGuildRanks.size(), 1u) << "the own guild's row alone";

    std::istringstream(R"([{"nickname":"Kit","account_id":4294967311,"boss_damage_amount":"5"},
        {"nickname":"Me","account_id":4294967310,"boss_damage_amount":"4"}])") >>
        list;
    guild()->setGuildBossRankers(list);
    ASSERT_EQ(guild()->guildBossRankers.size(), 2u);
    // Unlike the guild board, the own entry is not moved to the front. myGuildBossRanker points
    // into guildBossRankers, so it is only good for as long as that list stands.
    EXPECT_EQ(guild()->myGuildBossRanker, guild()->guildBossRankers[1].get());
    EXPECT_EQ(guild()->myGuildBossRanker->rank, 2);
}

// [SECTION] the document

TEST_F(GuildTest, SaveWritesNothingOutsideAGuildAndALoadNeedsItsGuildKey) {
    // A guild id of 0 means no guild: neither save() nor mission progress may queue a document.
    guild()->guildId = 0;
    guild()->save();
    EXPECT_FALSE(pending("guild"));
    guild()->guildMissionValueIncrease(0, 1);
    EXPECT_FALSE(pending("guild"));

    // STAT is readable here, but without the GUILD key the load is refused before anything is
    // applied, so the exp of 50 stays. A GUILD that is null counts as missing too.
    Json::Value doc = parse(R"({"STAT":[4,100],"TIMER":[1,2,3]})");
    guild()->set(GuildInfo::EXP, 50);
    EXPECT_FALSE(guild()->load(doc));
    EXPECT_EQ(guild()->getInt(GuildInfo::EXP), 50) << "nothing read";
    doc["GUILD"] = Json::Value();
    EXPECT_FALSE(guild()->load(doc));
}

TEST_F(GuildTest, TheDocumentRoundTrips) {
    GuildInfo* g = guild();
    g->flag = 3;
    g->emblem = 9;
    g->guildName = "Owls";
    // 250 lies between the ceilings 100 and 300, which is where the level 2 expected after the
    // load comes from.
    g->setExp(250);
    g->set(GuildInfo::DONATIONS, 2);
    g->set(GuildInfo::BEST_BOSS_DAMAGE, 777);
    // Each timer gets a different time, so two timers swapped in the document would show.
    for (int i = 0; i < GuildInfo::kTimers; ++i)
        g->timers[static_cast<std::size_t>(i)] = app::FTAdd(app::FTGetNow(), 0, 0, 0, -i);
    g->bossTry->ticketTime = app::FTAdd(app::FTGetNow(), 0, 0, -5, 0);
    g->shopGoods[1]->bought = 1;
    g->warShopGoods[0]->bought = 1;
    g->dailyMissions[0]->progress = 1;
    g->dailyMissions[0]->rewarded = 1;
    g->dailyMissions[3]->progress = 2;
    g->allMissionsRewarded = 1;
    GuildBattleEnemyGuildInfo* war = g->enemyGuild.get();
    // The war values are picked for their width: the war id does not fit a signed 32-bit integer,
    // and the enemy guild id and the player id do not fit 32 bits at all. Round 6 is the last of
    // the seven, so a list cut short would show.
    war->warId = 4000000000u;
    war->enemyGuildId = 5000000000LL;
    war->tryCount = 2;
    war->roundPlayerIds[6] = 4294967400ULL;
    war->roundResults[6] = 2;
    g->save();
    const Json::Value first = saved("guild");
    EXPECT_EQ(first["WAR"]["ENEMY"][6][0].asUInt64(), 4294967400ULL);

    // A new login: the same state back from the document.
    const std::vector<int> ids = [&] {
        std::vector<int> out;
        for (const auto& m : g->dailyMissions) out.push_back(m->missionId);
        return out;
    }();
    // With another seed, matching missions have to come from the document and not from a repeat of
    // the same draw.
    ScopedMissionSeed other(99);
    g->init();
    // save() writes nothing for guild id 0, so the id is set again after init().
    g->guildId = 8;
    Json::Value doc = first;
    ASSERT_TRUE(g->load(doc));
    ASSERT_EQ(g->dailyMissions.size(), 5u);
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(g->dailyMissions[i]->missionId, ids[i]);
    EXPECT_EQ(g->getInt(GuildInfo::LEVEL), 2);
    EXPECT_EQ(g->enemyGuild->roundPlayerIds[6], 4294967400ULL);
    EXPECT_EQ(g->enemyGuild->enemyGuildId, 5000000000LL);
    // The first save is dropped from the manager, so the text compared below can only come from
    // the second one.
    NetDataManager::Instance()->reset();
    g->save();
    EXPECT_EQ(text(saved("guild")), text(first));
}

TEST_F(GuildTest, AWrongTypeOrAShortArrayReadsTheDefault) {
    // Taken from the pool, so that the second mission triple names a mission that exists.
    const int firstId = guild()->missionPool[0]->missionId;
    Json::Value doc = parse(R"({"GUILD":"Owls","STAT":{"a":1},"TIMER":[5],"SHOP":[1],"BATTLE_SHOP":"x",
        "BOSS_TICKET_TIMER":7,"GUILD_DAILY_MSN":[4, 999,1,5, )" +
                            std::to_string(firstId) + R"(,0,"x", 3],
        "ALL_MSN_REWARDED":[], "WAR":{"ID":"x","ENEMY":[[1,2],"bad",[3],[4,1],[5,1],[6,1],[7,1],[8,1],[9,1]]}})");
    // The load still succeeds: GUILD is present, although it is a string and not the expected
    // array. Each bad part falls back to its own default without stopping the rest.
    ASSERT_TRUE(guild()->load(doc));
    EXPECT_EQ(guild()->guildName, "");
    // One timer value is given, and it is taken as raw file time ticks.
    EXPECT_EQ(app::FT2ULL(guild()->timers[0]), 5u);
    // SHOP holds a single value, so the first good takes it and the second reads 0.
    EXPECT_EQ(guild()->shopGoods[0]->bought, 1);
    EXPECT_EQ(guild()->shopGoods[1]->bought, 0);
    // The unknown id 999 is skipped with its two values; the count's fourth triple is not there.
    ASSERT_EQ(guild()->dailyMissions.size(), 1u);
    EXPECT_EQ(guild()->dailyMissions[0]->missionId, firstId);
    EXPECT_EQ(guild()->dailyMissions[0]->progress, 0);
    const GuildBattleEnemyGuildInfo* war = guild()->enemyGuild.get();
    EXPECT_EQ(war->warId, 0u);
    EXPECT_EQ(war->roundPlayerIds[0], 1u);
    // The entry "bad" gives 0 for its own round only; the pair after it is still read in its
    // place.
    EXPECT_EQ(war->roundPlayerIds[1], 0u);
    EXPECT_EQ(war->roundPlayerIds[2], 3u);
    // [3] has a player id but no result, so the result is 0.
    EXPECT_EQ(war->roundResults[2], 0);
    EXPECT_EQ(war->roundPlayerIds[6], 7u) << "pairs past the seventh are ignored";
}

}  // namespace
}  // namespace guildtest
