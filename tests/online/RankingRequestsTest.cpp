// The ranking boards, opponents, profile uploads, other players' data and the world boss:
// the bodies the server receives and the rows and records each reply leaves once applied.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RequestTestFixture.h"
#include "battle/ArenaPlayerInfo.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonManager.h"
#include "online/NetDataManager.h"
#include "player/BattleRankingInfo.h"

namespace onlinetest {
namespace rankingrequeststest {
namespace {

// A board the test owns: the requests fill it with rows it deletes.
struct Board {
    // The pointers are raw and the destructor deletes each of them, so a Board must not be copied:
    // the copy would delete the same rows a second time.
    std::vector<BattleRankingInfo*> rows;
    ~Board() {
        for (BattleRankingInfo* r : rows) delete r;
    }
};

// Builds one ranker entry. An empty deckKey leaves the deck field out, a deckKey with an empty
// profile writes null, and otherwise the deck is an array of one string. The profile goes between
// quotes as it is, so its own quotes must be escaped already, as simple() does.
std::string ranker(int rank, int score, const std::string& name, unsigned long long id, const std::string& deckKey,
                   const std::string& profile) {
    std::string e = R"({"rank":)" + std::to_string(rank) + R"(,"score":)" + std::to_string(score) + R"(,"nickname":")" +
                    name + R"(","account_id":)" + std::to_string(id);
    if (!deckKey.empty()) e += ",\"" + deckKey + "\":" + (profile.empty() ? "null" : "[\"" + profile + "\"]");
    return e + "}";
}

// A parse failure is not reported here. It shows up later, when the value the test looks for is
// missing.
Json::Value parseJson(const std::string& text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

// A short profile as text, and as it reads inside a reply's JSON.
std::string simpleText(int power) { return R"({"SIMPLE":[3,2,")" + std::to_string(power) + R"("]})"; }
// The profile is a JSON text carried inside a JSON string, hence the backslashes: simple(20) gives
// {\"SIMPLE\":[3,2,\"20\"]}, which reads as level 3, job 2 and power 20.
std::string simple(int power) { return R"({\"SIMPLE\":[3,2,\")" + std::to_string(power) + R"(\"]})"; }

class RankingRequests : public RequestFixture {
protected:
    // The scripted replies are built around these values: rows with a power above 1000 are
    // dropped, account 42 marks the player's own row on the hero war board, and "Me" is the name
    // the own entry takes.
    RankingRequests() {
        state->rankPowerLimit = RXInteger(1000);
        state->nickname = "Me";
        state->accountId = 42;
    }
    // Returns after the apply step has run, so the rows can be checked at once. A null board or
    // own entry is passed on as null, which the hero war board accepts because its rows go to the
    // ArenaManager.
    bool topRankers(const std::string& type, Board* board, BattleRankingInfo* own) {
        return runWith(
            [&](auto* a) { return client->httpRequestGetTopRankers(type, board ? &board->rows : nullptr, own, a); });
    }
};

TEST_F(RankingRequests, TheHeroWarBoardFillsOnlyTheArena) {
    // Ranks in a reply count from zero, so Hi's 4 means place 5. Hi's power of 2000 is over the
    // limit, Ann's 1000 equals it and stays, and NoDeck's null deck keeps it out in spite of the
    // highest score. The two rows left do not keep the reply's order: Ann comes before account 42.
    scriptData("v1/ranking/get/toprankers", R"({"my_rank":-1,"my_score":77,"my_league":2,"top_rankers":[)" +
                                                ranker(4, 50, "Hi", 9, "herowar_deck", simple(2000)) + "," +
                                                ranker(5, 70, "Me again", 42, "herowar_deck", simple(10)) + "," +
                                                ranker(6, 90, "Ann", 7, "herowar_deck", simple(1000)) + "," +
                                                ranker(7, 99, "NoDeck", 8, "herowar_deck", "") + "]}");
    ASSERT_TRUE(topRankers("herowar", nullptr, nullptr)) << client->errorText;
    ArenaManager* arena = state->getArenaManager();
    ASSERT_EQ(arena->topRankers.size(), 2u);
    // Numbered from the first ranker with a profile (5), which the limit removed.
    EXPECT_EQ(arena->topRankers[0]->nickname, "Ann");
    // Ann's own rank of 6 in the reply would read as 7. The place in the finished board counts
    // instead: 5 for the first row, 6 for the second.
    EXPECT_EQ(arena->topRankers[0]->rank, 5u);
    EXPECT_EQ(arena->topRankers[1]->rank, 6u);
    EXPECT_EQ(arena->topRankers[1]->power, RXInteger(10));
    // The player's own ranker gives the own entry its rank, score and name.
    EXPECT_EQ(arena->myInfo->rank, 6u);
    // The row of account 42 wins over the reply's my_score of 77 and my_rank of -1.
    EXPECT_EQ(arena->myInfo->score, 70);
    EXPECT_EQ(arena->league, 2);
    // The saved arena follows a score the board changed (a fresh start of the app reads it there).
    auto savedScore = [] {
        // Looks in the save data waiting for upload. Without a pending arena save the result is a
        // null value, so a missing save fails the comparison below instead of throwing.
        const auto saves = NetDataManager::Instance()->pendingSaveData();
        const auto it = saves.find(NetDataManager::SAVE_FILE_NAME_arena);
        return it == saves.end() ? Json::Value() : it->second["OWN"];
    };
    // Json::Value equality compares the number's type as well as its value, so the expected score
    // is built as an unsigned 64-bit number. A plain int 70 would not match.
    EXPECT_EQ(savedScore(), Json::Value(Json::UInt64(70)));

    // With no rows in the reply, the own entry falls back to my_rank and my_score: -3 + 1 = -2,
    // which is raised to 0.
    scriptData("v1/ranking/get/toprankers", R"({"my_rank":-3,"my_score":1,"top_rankers":[]})");
    ASSERT_TRUE(topRankers("herowar", nullptr, nullptr));
    EXPECT_EQ(arena->myInfo->rank, 0u) << "a negative rank reads as no rank";
    EXPECT_EQ(savedScore(), Json::Value(Json::UInt64(1)));
    // Without a nickname in the player state, the own entry gets the fixed name checked below.
    state->nickname.clear();
    scriptData("v1/ranking/get/toprankers", R"({"my_rank":0,"top_rankers":[]})");
    ASSERT_TRUE(topRankers("herowar", nullptr, nullptr));
    EXPECT_EQ(arena->myInfo->nickname, "MyPlayer");

    scriptData("v1/ranking/update", R"({"my_rank":-3,"my_league":1})");
    // The hero war upload needs no BattleRankingInfo either: the reply's rank and league land in
    // the arena's own fields.
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestUpdateMyRankingScore("herowar", nullptr, a); }));
    // The same -3 that the board reply turned into 0 stays -3 + 1 = -2 here. The cast makes the
    // comparison a signed one.
    EXPECT_EQ(static_cast<int>(arena->myInfo->rank), -2) << "an upload's rank is not clamped";
    EXPECT_EQ(arena->league, 1);
}

TEST_F(RankingRequests, BoardsOfPlayersFilterByPowerAndKeepTheFirstRank) {
    struct Case {
        std::string type;
        std::vector<std::string> names;
        std::vector<int> ranks;
    };
    // Big's power of 1001 is one over the limit, so it is missing from both boards, yet its rank
    // still sets the start: 2 + 1 = 3 for Eve, then 4 for Bo. Cy has no profile; the stage board
    // drops such a row and the consume board keeps it.
    const std::vector<Case> cases = {
        {"stage", {"Eve", "Bo"}, {3, 4}},
        {"consume", {"Eve", "Bo", "Cy"}, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string key = c.type + "_deck";
        // my_score has 21 digits, more than 64 bits can hold, so it travels as a string and the
        // own score must keep it digit for digit. Bo carries the long profile form, BASE and UNIT,
        // where the others use SIMPLE.
        scriptData("v1/ranking/get/toprankers",
                   R"({"my_rank":4,"my_score":"123456789012345678901","top_rankers":[)" +
                       ranker(2, 90, "Big", 1, key, simple(1001)) + "," + ranker(3, 80, "Eve", 2, key, simple(1000)) +
                       "," + ranker(4, 70, "Bo", 3, key, R"({\"BASE\":[5,1,7,8,9,\"12\"],\"UNIT\":[[1001],[1002]]})") +
                       "," + ranker(5, 60, "Cy", 4, key, "") + "]}");
        Board board;
        board.rows.push_back(new BattleRankingInfo());  // an old row, replaced
        BattleRankingInfo own;
        ASSERT_TRUE(topRankers(c.type, &board, &own)) << client->errorText;
        std::vector<std::string> names;
        std::vector<int> ranks;
        for (BattleRankingInfo* r : board.rows) {
            names.push_back(r->nickname);
            ranks.push_back(r->rank);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(ranks, c.ranks);
        // Row 1 is Bo. BASE starts with the level and ends with the power, here as the string
        // "12". Each UNIT entry starts with a unit id, so slot 1 holds 1002, and slot 2, which has
        // no entry, reads 0.
        EXPECT_EQ(board.rows[1]->level, 5);
        EXPECT_EQ(board.rows[1]->power, RXInteger(12));
        EXPECT_EQ(board.rows[1]->unitIds[1], 1002);
        EXPECT_EQ(board.rows[1]->unitIds[2], 0);
        // Row 2 is Cy, which exists on this board alone. Its missing profile counts as power 0,
        // well under the limit.
        if (c.type == "consume") {
            EXPECT_EQ(board.rows[2]->power, RXInteger(0));
        }
        // Account 42 is not among these rankers, so the own entry comes from the reply's head:
        // my_rank 4 + 1 = 5, with the name taken from the player state.
        EXPECT_EQ(own.rank, 5);
        EXPECT_EQ(own.score.get().str(), "123456789012345678901");
        EXPECT_EQ(own.nickname, "Me");
    }
}

TEST_F(RankingRequests, TheCountryBoardReadsItsOwnFieldNames) {
    // This endpoint spells the fields myrank and myscore. The my_rank of 9 is there to catch a
    // mix-up: it would give 10 instead of 3. The account id is 2^32 + 1, which a 32-bit field
    // would cut to 1. The row has no deck and is kept all the same.
    scriptData(
        "v1/ranking/get/toprankers/country",
        R"({"myrank":2,"myscore":30,"my_rank":9,"top_rankers":[{"rank":0,"score":5,"nickname":"A","account_id":4294967297,"country":7}]})");
    Board board;
    BattleRankingInfo own;
    ASSERT_TRUE(
        runWith([&](auto* a) { return client->httpRequestGetCountryTopRankers("stage", &board.rows, &own, a); }));
    EXPECT_EQ(own.rank, 3);
    EXPECT_EQ(own.score, 30);
    ASSERT_EQ(board.rows.size(), 1u);
    EXPECT_EQ(board.rows[0]->country, 7);
    EXPECT_EQ(board.rows[0]->accountId, 4294967297ULL);
}

TEST_F(RankingRequests, ABlockedPlayerUploadsZeroAndUnknownBoardsUseTheBattlePowerDeck) {
    logIn();
    // The player's own id goes on the block list, which is what turns the uploads below into
    // zeros.
    state->setBlockList(R"({"BLOCK":[")" + state->playerId + R"("]})");
    BattleRankingInfo own;
    // A score other than zero, so that the 0 in the body can only come from the block.
    own.score.set(500);
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestUpdateMyRankingScore("stage", &own, a); }));
    EXPECT_NE(lastBody().find("\"score\" : 0"), std::string::npos) << lastBody();
    // A blocked player's damage report still goes out and its reply is still applied: 6 + 1 = 7.
    // The damage of 999 is sent as the string "0", whereas the score above was a plain number.
    scriptData("v1/ranking/worldboss/update_damage", R"({"my_rank":6})");
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestWorldBossUpdateDamage("999", &own, a); }));
    EXPECT_EQ(own.rank, 7);
    EXPECT_NE(lastBody().find("\"damage\" : \"0\""), std::string::npos) << lastBody();

    // The profile is passed as plain text here, since writing the body escapes it. An unknown
    // board name does not fail: the deck is sent under battlepower_deck.
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestUpdateDeck("mystery", simpleText(5), a); }));
    EXPECT_EQ(lastBody(), "{\n\t\"battlepower_deck\" : \n\t[\n\t\t\"{\\\"SIMPLE\\\":[3,2,\\\"5\\\"]}\"\n\t]\n}\n");
    // The opponents' decks are read from battlepower_deck even though the board asked for is
    // "stage". Gone has only a stage_deck and so yields no opponent.
    scriptData("v1/ranking/get/enemy", R"({"enemies":[)" + ranker(1, 5, "Foe", 3, "battlepower_deck", simple(9)) + "," +
                                           ranker(2, 5, "Gone", 4, "stage_deck", simple(9)) + "]}");
    std::vector<std::shared_ptr<ArenaPlayerInfo>> foes;
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestGetEnemies("stage", &foes, a); }));
    ASSERT_EQ(foes.size(), 1u);
    EXPECT_EQ(foes[0]->nickname, "Foe");
    EXPECT_EQ(foes[0]->rank, 2u);
    EXPECT_EQ(foes[0]->level, 3);
}

TEST_F(RankingRequests, PlayerDataFillsTheFirstRecordOfAnAccount) {
    // An empty id list counts as success without a transfer, so the number of captured requests
    // must not move.
    const std::size_t before = requestCount();
    std::vector<std::shared_ptr<ArenaPlayerInfo>> none;
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestGetPlayerData({}, &none, a); }));
    EXPECT_EQ(requestCount(), before) << "no ids, no request";

    auto first = std::make_shared<ArenaPlayerInfo>();
    auto second = std::make_shared<ArenaPlayerInfo>();
    auto other = std::make_shared<ArenaPlayerInfo>();
    // The shared id is 2^32 + 4, so an id cut to 32 bits would read 4 and match nothing. Two
    // records carry it to show that the search stops at the first.
    first->accountId = second->accountId = 4294967300ULL;
    other->accountId = 5;
    std::vector<std::shared_ptr<ArenaPlayerInfo>> players{first, second, other};
    // The player data is a nested object here, not a text inside a string as in the rankings. The
    // fourth number of BASE is the vehicle index. Account 5 is asked for but not answered, and the
    // request succeeds without it.
    scriptData("v1/user/get/player_data", R"([{"account_id":4294967300,"player_data":{"BASE":[1,0,0,2]}}])");
    // The steps are compared as a difference, so whatever was counted before this request does not
    // matter.
    const int step = client->loadingStep;
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestGetPlayerData({4294967300ULL, 5}, &players, a); }));
    EXPECT_EQ(lastBody(), "{\n\t\"account_id_arr\" : \n\t[\n\t\t4294967300,\n\t\t5\n\t]\n}\n");
    EXPECT_TRUE(first->isBattleDataLoaded());
    EXPECT_EQ(first->vehicleIndex, 2);
    EXPECT_FALSE(second->isBattleDataLoaded());
    EXPECT_FALSE(other->isBattleDataLoaded());
    // One before the transfer, two for the transfer, one after it succeeded.
    EXPECT_EQ(client->loadingStep - step, 4);

    // The reply names account 6 although 5 was asked for. The request still succeeds, but the
    // record stays unloaded.
    scriptData("v1/user/get/player_data", R"([{"account_id":6,"player_data":{}}])");
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestGetOnePlayerData(5, other, a); }));
    EXPECT_FALSE(other->isBattleDataLoaded()) << "another account's data is not taken";
}

TEST_F(RankingRequests, TheWorldBossBoard) {
    // The total damage comes as a string and is beyond 32 bits. Plain has no deck field at all and
    // still gets a row, with its rank of 0 read as 1.
    scriptData("v1/ranking/worldboss/enter",
               R"({"worldboss_id":3,"worldboss_damage":"9000000000","my_rank":1,"my_score":10,"rankers":[)" +
                   ranker(0, 50, "Plain", 11, "", "") + "," +
                   ranker(1, 40, "Decked", 12, "worldboss_deck", simple(20)) + "]}");
    Board board;
    BattleRankingInfo own;
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestWorldBossEnter(&board.rows, &own, a); }));
    DungeonManager* dungeons = state->getDungeonManager();
    EXPECT_EQ(dungeons->worldBossId, 3);
    EXPECT_EQ(dungeons->worldBossTotalDamage, 9000000000LL);
    EXPECT_EQ(own.rank, 2);
    ASSERT_EQ(board.rows.size(), 2u);
    EXPECT_EQ(board.rows[0]->nickname, "Plain");
    EXPECT_EQ(board.rows[0]->rank, 1);
    EXPECT_EQ(board.rows[0]->level, 0);
    // A row without a profile has -1 in its unit and skill slots. That differs from a profile that
    // lacks some entries, whose empty unit slots read 0.
    for (int id : board.rows[0]->unitIds) EXPECT_EQ(id, -1);
    for (int id : board.rows[0]->skillIds) EXPECT_EQ(id, -1);
    EXPECT_EQ(board.rows[1]->power, RXInteger(20));

    // The reply is scripted in full because scriptData() always writes result 0. The error that
    // reaches the client is -99999 rather than the server's -8. The member returns false, so no
    // apply step runs and the two earlier rows stay.
    script("v1/ranking/worldboss/enter", R"({"result":-8})");
    EXPECT_FALSE(runWith([&](auto* a) { return client->httpRequestWorldBossEnter(&board.rows, &own, a); }));
    EXPECT_EQ(client->errorCode, -99999);
    EXPECT_EQ(client->errorText, client->getErrorMessage(-99999));
    EXPECT_EQ(board.rows.size(), 2u);
}

// The server adds the damage a report carries. A report whose reply was lost is tried again
// under the same fight id and answered without adding it twice; the next fight's report adds
// its own; a peer that names no fight has each report counted. Every attempt lost: a failure.
TEST_F(RankingRequests, ADamageReportWhoseReplyWasLostCountsOnceOnTheBoard) {
    logIn();
    state->getDungeonManager()->worldBossId = 1;
    // Reads both places a report changes on the server: the boss's total damage, kept as text, and
    // the player's own entry on the worldboss board.
    auto board = [this] {
        return server.server().api().withState([&](gameserver::State& s) {
            return std::make_pair(s.worldBossDamage, s.rankings["worldboss"][state->accountId]);
        });
    };
    // True when the request succeeded and the reply put the player first. Each call has its own
    // entry, so a rank left by an earlier report cannot pass for a new one.
    auto report = [this](const std::string& damage) {
        BattleRankingInfo own;
        return runWith([&](auto* a) { return client->httpRequestWorldBossUpdateDamage(damage, &own, a); }) &&
               own.rank == 1;
    };
    gameserver::ScriptedReply lose;
    lose.lose = true;
    server.server().scripts().add("/api/v1/ranking/worldboss/update_damage", lose);
    // Empties the list of captured requests after the login, so that the count below covers the
    // report's attempts alone.
    server.server().captured().clear();
    ASSERT_TRUE(report("500")) << client->errorText;
    // Counting both attempts would give 1000.
    EXPECT_EQ(board(), std::make_pair(std::string("500"), std::uint64_t{500}));
    std::set<std::string> fights;
    // The set folds equal ids together: two requests with one id between them mean the second
    // attempt repeated the first.
    for (const auto& r : server.server().captured().all()) fights.insert(parseJson(r.body)["fight_id"].asString());
    EXPECT_EQ(server.server().captured().size(), 2u);
    EXPECT_EQ(fights.size(), 1u) << "the retry is the same report";

    ASSERT_TRUE(report("70")) << client->errorText;
    EXPECT_EQ(board(), std::make_pair(std::string("570"), std::uint64_t{570})) << "the next fight";

    // Sent past the report member, so that the body has no fight_id. Both are added: 570 + 30 + 30
    // = 630.
    for (int n = 0; n < 2; ++n) {
        std::string reply;
        ASSERT_TRUE(client->sendCurl(client->baseUrl + "v1/ranking/worldboss/update_damage",
                                     R"({"worldboss_id":1,"damage":"30"})", reply, 0));
        EXPECT_EQ(parseJson(reply)["result"].asInt(), 0) << reply;
    }
    EXPECT_EQ(board().second, 630u);

    gameserver::ScriptedReply drop;
    drop.drop = true;
    // One dropped attempt is scripted for each try the client makes. With fewer, a later try would
    // get through and the 9 would be counted.
    for (int n = 0; n < HttpRequestInfo::kDamageReportAttempts; ++n)
        server.server().scripts().add("/api/v1/ranking/worldboss/update_damage", drop);
    EXPECT_FALSE(report("9"));
    EXPECT_EQ(board().second, 630u);
}

TEST_F(RankingRequests, ABoardAScreenReadsChangesOnlyAtTheFramesDrain) {
    logIn();
    state->rankPowerLimit = RXInteger(1000000);
    // Nothing is scripted in this test: the deck and score uploaded here are what the server's own
    // board reply is later made of.
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestUpdateDeck("stage", simpleText(5), a); }));
    BattleRankingInfo own;
    own.score.set(321);
    ASSERT_TRUE(runWith([&](auto* a) { return client->httpRequestUpdateMyRankingScore("stage", &own, a); }));
    EXPECT_EQ(own.rank, 1);

    Board board;
    board.rows.push_back(new BattleRankingInfo());
    board.rows[0]->nickname = "old";
    bool ran = false;
    // The success action must already see the new rows, which holds because the apply step runs
    // before it in the same drain.
    runner->setOkAction([&] {
        ran = true;
        ASSERT_EQ(board.rows.size(), 1u);
        EXPECT_EQ(board.rows[0]->nickname, "tester");
    });
    // The runner keeps pointers to the board and the own entry, so both must live until the drain
    // below has applied the reply.
    ASSERT_TRUE(runner->startRequest(HttpManager::kTopRankers, [&] {
        runner->boardType = "stage";
        runner->rankingList = &board.rows;
        runner->myRanking = &own;
    }));
    platform::Scheduler* frame = platform::Scheduler::getInstance();
    // Waits until the outcome is queued without running it, which leaves a moment to look at the
    // board with the reply already received.
    ASSERT_TRUE(frame->waitForPending(1, std::chrono::seconds(20)));
    // The reply is in, but the board is the one the screen drew until the frame takes it.
    EXPECT_EQ(board.rows[0]->nickname, "old");
    frame->runPending();
    EXPECT_TRUE(ran);
    // Score 321 and level 3 are the two uploads from the start of the test, back through the
    // server.
    EXPECT_EQ(board.rows[0]->score, 321);
    EXPECT_EQ(board.rows[0]->level, 3);
}

}  // namespace
}  // namespace rankingrequeststest
}  // namespace onlinetest
