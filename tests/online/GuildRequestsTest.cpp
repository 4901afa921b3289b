// The guild requests: create, join and leave against the local server with the rejoin wait,
// the guild's information, member management, the guild boss and dungeon boards and the
// guild war, and what each reply leaves in the guild records once applied.
#include <string>
#include <vector>

#include "RequestTestFixture.h"
#include "battle/ArenaPlayerInfo.h"
#include "engine/RXTime.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"

namespace onlinetest {
namespace {

class GuildRequests : public RequestFixture {
protected:
    GuildInfo* guild() { return state->getGuildInfo(); }
    bool create(const std::string& name) {
        guild()->guildName = name;
        guild()->flag = 2;
        guild()->emblem = 5;
        return run(&HttpRequestInfo::httpRequestGuildCreate);
    }
};

TEST_F(GuildRequests, CreateInfoLeaveAndTheRejoinWait) {
    logIn();
    ASSERT_TRUE(create("Owls")) << client->errorText;
    EXPECT_EQ(lastBody(), "{\n\t\"emblem\" : 5,\n\t\"flag\" : 2,\n\t\"name\" : \"Owls\"\n}\n");
    EXPECT_NE(guild()->guildId, 0u);
    EXPECT_EQ(guild()->notice, "   ");
    ASSERT_EQ(guild()->members.size(), 1u);
    EXPECT_EQ(guild()->members[0]->accountId, state->accountId) << "account ids keep all 64 bits";
    EXPECT_EQ(guild()->getInt(GuildInfo::MY_TYPE), 1);
    EXPECT_EQ(guild()->getInt(GuildInfo::LEVEL), 1);

    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGuildInfo)) << client->errorText;
    EXPECT_EQ(guild()->notice, "    ");
    EXPECT_EQ(guild()->guildName, "Owls");

    const std::string tokenBefore = client->getAccessToken();
    NetDataManager::Instance()->reset();
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGuildLeave)) << client->errorText;
    const _FILETIME leftAt = app::FTGetNow();
    EXPECT_EQ(guild()->guildId, 0u);
    EXPECT_NE(client->getAccessToken(), tokenBefore);
    // Saved while still in the guild: the document carries the leave time.
    const auto pending = NetDataManager::Instance()->pendingSaveData();
    ASSERT_EQ(pending.count("guild"), 1u);
    EXPECT_EQ(pending.at("guild")["TIMER"][GuildInfo::kTimerLeft].asUInt64(), app::FT2ULL(leftAt));
    EXPECT_EQ(pending.at("guild")["GUILD"][2].asString(), "Owls");

    // The server refuses another guild for six hours; a minute later the text names the time.
    clock.clock().advanceSeconds(60);
    EXPECT_FALSE(create("Larks"));
    EXPECT_EQ(client->errorCode, -201);
    EXPECT_EQ(client->errorText, "Left a guild too recently(" + app::FTDateTimeToStr(leftAt, 0) + ")");
    EXPECT_EQ(HivePlugin::Instance()->getLastErrorText(), client->errorText);

    clock.clock().advanceSeconds(6 * 3600);
    script("v1/guild/join", R"({"result":-201})");
    client->guildJoinId = 3;
    EXPECT_FALSE(run(&HttpRequestInfo::httpRequestGuildJoin));
    EXPECT_EQ(client->errorText, "Left a guild too recently");
}

TEST_F(GuildRequests, JoinListsAndMembers) {
    logIn();
    state->accountId = 4294967310ULL;
    scriptData("v1/guild/join", R"({"accessToken":{"accessToken":"tok-j","accessTokenExpiredAt":1767300000},
        "guilds":[{"id":8,"name":"Owls","member_count":3,"emblem":1,"flag":2,"exp":350}]})");
    client->guildJoinId = 8;
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGuildJoin)) << client->errorText;
    EXPECT_EQ(guild()->guildId, 8u);
    EXPECT_EQ(client->getAccessToken(), "tok-j");
    ASSERT_EQ(guild()->guildList.size(), 1u);
    EXPECT_EQ(guild()->guildList[0]->level, 3);

    scriptData("v1/guild/info", R"({"guild":{"id":8,"name":"Owls","notice":"Be kind","exp":900,"members":[
        {"account_id":4294967310,"nickname":"Me","type":1,"point":4},
        {"account_id":4294967311,"nickname":"Kit","type":0,"point":2,"guildwar_point":7}]}})");
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGuildInfo)) << client->errorText;
    EXPECT_EQ(guild()->notice, "Be kind");
    // Past the last ceiling: the last level, the exp lowered to that ceiling.
    EXPECT_EQ(guild()->getInt(GuildInfo::LEVEL), 3);
    EXPECT_EQ(guild()->getInt(GuildInfo::EXP), 600);
    ASSERT_EQ(guild()->memberDecks.size(), 2u);
    EXPECT_EQ(guild()->memberDecks[1]->nickname, "Kit");
    EXPECT_EQ(guild()->findMember(4294967311ULL)->guildWarPoint, 7u);

    // Handing over to an account that is not listed still gives up the own type.
    scriptData("v1/guild/delegate", "{}");
    client->targetAccountId = 99;
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGuildDelegate));
    EXPECT_EQ(guild()->getInt(GuildInfo::MY_TYPE), 0);
    EXPECT_EQ(guild()->findMember(4294967310ULL)->type, 0);
    scriptData("v1/guild/delegate", "{}");
    client->targetAccountId = 4294967311LL;
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGuildDelegate));
    EXPECT_NE(lastBody().find("4294967311"), std::string::npos);
    EXPECT_EQ(guild()->findMember(4294967311ULL)->type, 1);

    scriptData("v1/guild/update_exp", R"({"guild_exp":120,"member_point":9})");
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGuildUpdateExp));
    EXPECT_EQ(guild()->getInt(GuildInfo::LEVEL), 2);
    EXPECT_EQ(guild()->findMember(4294967310ULL)->point, 9);
}

TEST_F(GuildRequests, BossAndDungeonBoards) {
    logIn();
    guild()->guildId = 8;
    guild()->guildName = "Owls";
    scriptData("v1/guild/boss/rankers",
               R"({"rankers":[{"nickname":"A","account_id":1,"boss_damage_amount":"99999999999999999999"}]})");
    client->guildBossTotal = false;
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGuildGetGuildBossRankers));
    ASSERT_EQ(guild()->guildBossRankers.size(), 1u);
    EXPECT_EQ(guild()->guildBossRankers[0]->rank, 1);
    EXPECT_EQ(guild()->guildBossRankers[0]->score.get().str(), "99999999999999999999");

    scriptData("v1/guild/boss/rankers", R"({"my_ranking":4,"damage_amount":"1234","rankers":[{"name":"G","id":3}]})");
    client->guildBossTotal = true;
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGuildGetGuildBossRankers));
    EXPECT_NE(lastBody().find("\"is_total\" : true"), std::string::npos);
    ASSERT_EQ(guild()->guildBossGuildRanks.size(), 2u);
    EXPECT_EQ(guild()->guildBossGuildRanks[0]->rank, 4);
    EXPECT_EQ(guild()->guildBossGuildRanks[0]->name, "Owls");
    EXPECT_EQ(guild()->guildBossGuildRanks[1]->rank, 1) << "ranked from 1 after the own guild";
    EXPECT_EQ(guild()->myGuildBossDamage, RXInteger(1234));

    state->setBlockList(R"({"BLOCK":[")" + state->playerId + R"("]})");
    client->guildBossDamage = "500";
    script("v1/guild/boss/update_damage", R"({"result":0})");
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGuildUpdateGuildBossDamage));
    EXPECT_NE(lastBody().find("\"damage\" : \"0\""), std::string::npos) << lastBody();
    script("v1/guild/dungeon/update_damage", R"({"result":0})");
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequesUpdateGuildDungeonDamage("500", a); }));
    EXPECT_NE(lastBody().find("\"damage\" : \"0\""), std::string::npos) << lastBody();

    GuildDungeonManager* dungeons = state->getGuildDungeonManager();
    scriptData("v1/guild/dungeon/info", R"({"index":3,"level":4,"hp":"777"})");
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequesGetGuildDungeonInfo));
    EXPECT_EQ(dungeons->activeDungeon, 3);
    EXPECT_EQ(dungeons->getDungeon(3)->getInt(GuildDungeonInfo::LEVEL), 4);
    EXPECT_EQ(dungeons->getDungeon(3)->bossHpLeft, RXInteger(777));
    // Seven dungeons: an eighth cannot be applied and changes nothing.
    scriptData("v1/guild/dungeon/info", R"({"index":7,"level":9,"hp":"1"})");
    EXPECT_FALSE(run(&HttpRequestInfo::httpRequesGetGuildDungeonInfo));
    EXPECT_EQ(client->errorText, HttpRequestInfo::kParserFailedText);
    EXPECT_EQ(dungeons->activeDungeon, 3);
    EXPECT_EQ(dungeons->getDungeon(3)->getInt(GuildDungeonInfo::LEVEL), 4);

    scriptData("v1/guild/dungeon/rankers",
               R"({"rankers":[{"nickname":"B","account_id":2,"dungeon_damage_amount":"50"},
                  {"nickname":"Me","account_id":)" +
                   std::to_string(state->accountId) + R"(,"dungeon_damage_amount":"40"}]})");
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequesGetGuildDungeonRankers));
    ASSERT_EQ(dungeons->rankers.size(), 2u);
    EXPECT_EQ(dungeons->myRanker, dungeons->rankers[1]);
    EXPECT_EQ(dungeons->rankers[1]->rank, 2);
}

TEST_F(GuildRequests, TheWarKeepsItsRoundOpponentsUntilTheWarOrTheOpponentChanges) {
    logIn();
    guild()->guildId = 8;
    guild()->flag = 1;
    auto war = [](int warId, unsigned long long opponent) {
        return R"({"guildwar_id":)" + std::to_string(warId) + R"(,"guildwar_point":30,"my_rank":2,
            "matching_guild":{"id":)" +
               std::to_string(opponent) + R"(,"name":"Foes","guildwar_point":11,
              "members":[{"account_id":4294967320,"nickname":"F1","point":3,"guildwar_point":4}]},
            "rankers":[{"name":"Top","flag":1,"emblem":2,"member_count":9,"guildwar_point":90}]})";
    };
    GuildBattleEnemyGuildInfo* record = guild()->enemyGuild.get();
    struct Case {
        int warId;
        unsigned long long opponent;
        bool reset;
    };
    const std::vector<Case> cases = {{5, 70, true}, {5, 70, false}, {6, 70, true}, {6, 71, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.warId) + "/" + std::to_string(c.opponent));
        record->roundPlayerIds[0] = 123;
        record->tryCount = 0;
        scriptData("v1/guild/war/enter", war(c.warId, c.opponent));
        ASSERT_TRUE(run(&HttpRequestInfo::httpRequestGuildWarEnter)) << client->errorText;
        EXPECT_EQ(record->roundPlayerIds[0], c.reset ? 0u : 123u);
        EXPECT_EQ(record->tryCount, c.reset ? record->tryMax : RXCryptoInteger(0));
    }
    EXPECT_EQ(record->enemyGuildName, "Foes");
    EXPECT_EQ(record->myGuildWarPoint, 30);
    ASSERT_EQ(record->enemyMembers.size(), 1u);
    EXPECT_EQ(record->enemyMembers[0]->accountId, 4294967320ULL);
    EXPECT_FALSE(record->enemyPlayers[0]->isBattleDataLoaded());
    EXPECT_EQ(guild()->myGuildRanking.rank, 2) << "the war's rank as sent";
    EXPECT_EQ(guild()->myGuildRanking.score, 30);
    EXPECT_EQ(guild()->myGuildRanking.flag, 1);
    ASSERT_EQ(record->guildWarRanking.size(), 1u);
    EXPECT_EQ(record->guildWarRanking[0]->score, 90);
    EXPECT_EQ(record->guildWarRanking[0]->rank, 0);

    scriptData("v1/guild/war/enter", R"({"guildwar_id":9,"rankers":[]})");
    EXPECT_FALSE(run(&HttpRequestInfo::httpRequestGuildWarEnter));
    EXPECT_EQ(client->errorCode, -99998);
    EXPECT_EQ(record->warId, 6u);

    // A refused connection on a guild request gives the connection text.
    server.server().stop();
    EXPECT_FALSE(run(&HttpRequestInfo::httpRequestGuildWarUpdatePoint));
    EXPECT_EQ(client->errorCode, HttpRequestInfo::kConnectionErrorCode);
    EXPECT_EQ(client->errorText, HttpRequestInfo::kConnectionErrorText);
}

}  // namespace
}  // namespace onlinetest
