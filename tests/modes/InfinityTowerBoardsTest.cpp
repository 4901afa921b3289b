// The tower's board on the local server: the sample rankers, and a won floor's score and face document.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Json.h"
#include "modes/InfinityTowerManager.h"
#include "online/RequestTestFixture.h"
#include "support/TestPaths.h"

namespace onlinetest {
namespace {

// Checks with EXPECT because ASSERT_* can only leave a void function; after a bad parse the caller
// still gets a value, and the test is marked as failed.
Json::Value population() {
    std::ifstream in(std::string(testsupport::serverConfigDir()) + "/population.json");
    std::stringstream text;
    text << in.rdbuf();
    Json::Value v;
    EXPECT_TRUE(gameserver::parseJson(text.str(), &v, nullptr));
    return v;
}

class InfinityTowerBoards : public RequestFixture {
protected:
    InfinityTowerBoards() {
        tower()->init();
        // Far above the sample rankers' power, so that the limit doesn't get in the way of their
        // faces.
        state->rankPowerLimit = RXInteger(1000000000LL);
    }
    // The login learnt the server's clock: later tests run on the device clock alone.
    ~InfinityTowerBoards() override { app::RelTime.clear(); }
    InfinityTowerManager* tower() { return state->getInfinityTowerManager(); }
};

TEST_F(InfinityTowerBoards, TheSampleRankersAreSeededOnceWithTheirFaces) {
    std::string error;
    ASSERT_TRUE(server.server().api().seedTowerRankers(population(), &error)) << error;
    // The second seeding must succeed too and add nothing: the board still holds three entries,
    // not six.
    ASSERT_TRUE(server.server().api().seedTowerRankers(population(), &error)) << error;
    EXPECT_EQ(server.server().api().withState([](gameserver::State& s) { return s.rankings["infinity_tower"].size(); }),
              3u);
    // An entry without a nickname makes the whole call fail, with the reason in error.
    Json::Value nameless;
    ASSERT_TRUE(gameserver::parseJson(R"({"infinity_tower": [{"score": 2}]})", &nameless, nullptr));
    EXPECT_FALSE(server.server().api().seedTowerRankers(nameless, &error));
    EXPECT_NE(error.find("needs a nickname"), std::string::npos);

    logIn();
    InfinityTowerManager* t = tower();
    // The reply is written straight into the tower's own list and row, so both are read only after
    // the request has ended.
    ASSERT_TRUE(runWith([&](auto* a) {
        return client->httpRequestGetTopRankers("infinity_tower", &t->topRankers, &t->myRanking, a);
    })) << client->errorText;
    ASSERT_EQ(t->topRankers.size(), 3u);
    EXPECT_EQ(t->topRankers[0]->nickname, "Ivo");
    EXPECT_EQ(t->topRankers[0]->score, 3);
    EXPECT_EQ(t->topRankers[0]->rank, 1);
    EXPECT_EQ(t->myRanking.rank, 0);  // off the board
}

// Winning floor 1 puts 2 on the board. The two requests follow one another, so each gets its own
// drain, the score before the face.
TEST_F(InfinityTowerBoards, AWonFloorReachesTheBoardThenItsFaceDocument) {
    logIn();
    InfinityTowerManager* t = tower();
    t->floor = 1;
    t->setBattleWon(nullptr);
    ASSERT_TRUE(drainOutcome());  // the score
    ASSERT_TRUE(drainOutcome());  // then the face document
    const auto captured = server.server().captured().all();
    // Stops the test before size() - 2 could wrap around. The login's requests are captured as
    // well, hence only the last two are looked at.
    ASSERT_GE(captured.size(), 2u);
    EXPECT_NE(captured[captured.size() - 2].path.find("v1/ranking/update"), std::string::npos);
    EXPECT_NE(captured.back().path.find("v1/user/update/deck"), std::string::npos);
    // Both values are read in one withState call. A missing score would come out of the map's []
    // as 0 and fail the check for 2.
    const auto mine = server.server().api().withState([&](gameserver::State& s) {
        return std::make_pair(s.rankings["infinity_tower"][state->accountId],
                              s.account(state->accountId)->decks.count("infinity_tower_deck"));
    });
    EXPECT_EQ(mine.first, 2u);
    EXPECT_EQ(mine.second, 1u);
    // No sample rankers are seeded in this test, so the one score on the board ranks first.
    EXPECT_EQ(t->myRanking.rank, 1);
}

}  // namespace
}  // namespace onlinetest
