// The tower's ranking button on the local server: the top rankers, their armies, and the top-three popup.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Json.h"
#include "battle/ArenaPlayerInfo.h"
#include "modes/InfinityTowerManager.h"
#include "modes/LobbyInfinityTower.h"
#include "online/RequestTestFixture.h"
#include "support/TestPaths.h"

namespace onlinetest {
namespace {

// Runs the screen's ranking button against the local server with no lobby around it. The
// constructor prepares the tower manager, the power limit and the screen before a test logs in. A
// test then presses the button and calls drainOutcome once for each answer it expects, so it can
// check the screen between two answers.
class LobbyInfinityTowerRanking : public RequestFixture {
protected:
    LobbyInfinityTowerRanking() {
        state->getInfinityTowerManager()->init();
        state->rankPowerLimit = RXInteger(1000000000LL);
        screen.init();
    }
    // RelTime is shared by the whole process and outlives the fixture, so it is emptied here to
    // keep one test's times out of the next.
    ~LobbyInfinityTowerRanking() override { app::RelTime.clear(); }

    bool asked(const std::string& path) {
        for (const auto& r : server.server().captured().all())
            if (r.path.find(path) != std::string::npos) return true;
        return false;
    }

    LobbyInfinityTower screen;
};

TEST_F(LobbyInfinityTowerRanking, AnEmptyBoardShowsThePopupAtOnceAndLeavesNothingQueued) {
    logIn();
    screen.doButtonShowRanking();
    ASSERT_TRUE(drainOutcome());
    EXPECT_EQ(screen.drawState, LobbyInfinityTower::kTop3Popup);
    EXPECT_TRUE(screen.top3.empty());
    // With no rankers there is no army to fetch: the popup came with the board's answer alone.
    EXPECT_FALSE(asked("v1/user/get/player_data"));

    // The next, unrelated request runs only its own success action.
    screen.drawState = 0;
    int own = 0;
    runner->setOkAction([&] { ++own; });
    runner->doNetSendUpdateDeck("stage", R"({"SIMPLE":[1,1,"1"]})");
    ASSERT_TRUE(drainOutcome());
    EXPECT_EQ(own, 1);
    // drawState was put back to 0 above, so a ranking action left behind would show here by
    // opening the popup again.
    EXPECT_EQ(screen.drawState, 0);
    EXPECT_FALSE(runner->hasOkAction(1));
}

TEST_F(LobbyInfinityTowerRanking, ThreeRankersShowTheirArmiesAfterThePlayerData) {
    std::ifstream in(std::string(testsupport::serverConfigDir()) + "/population.json");
    std::stringstream text;
    text << in.rdbuf();
    Json::Value seed;
    ASSERT_TRUE(gameserver::parseJson(text.str(), &seed, nullptr));
    std::string error;
    // The rankers must be on the server before the button asks for the board, or this would be the
    // empty case again.
    ASSERT_TRUE(server.server().api().seedTowerRankers(seed, &error)) << error;
    logIn();
    screen.doButtonShowRanking();
    ASSERT_TRUE(drainOutcome());  // the board
    EXPECT_NE(screen.drawState, LobbyInfinityTower::kTop3Popup);
    ASSERT_TRUE(drainOutcome());  // the armies
    EXPECT_EQ(screen.drawState, LobbyInfinityTower::kTop3Popup);
    ASSERT_EQ(screen.top3.size(), 3u);
    EXPECT_EQ(screen.top3[0]->nickname, "Ivo");
    for (const auto& record : screen.top3) EXPECT_TRUE(record->isBattleDataLoaded()) << record->nickname;
}

}  // namespace
}  // namespace onlinetest
