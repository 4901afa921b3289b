// The arena tab's best players open the main lobby's profile of another player: the whole
// application on the sample animations, the tab opened from the lobby.
#include <gtest/gtest.h>

#include <memory>

#include "battle/ArenaPlayerInfo.h"
#include "frame/FrameFixture.h"
#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "modes/LobbyArena.h"
#include "player/UserDataManager.h"

namespace {

class ArenaProfile : public frametest::FrameTest {
protected:
    void SetUp() override {
        frametest::dropLeftoverApplication();
        copyFixtureTables();
        start();
        enterLobby();
        clock.clock().setMicros(testsupport::deviceMicros(2026, 1, 2, 10, 0, 0));  // far from the midnight pause
    }
    void TearDown() override {
        stop();
        UserDataManager::resetInstance();
    }
    LobbyMain* main() const { return lobby()->lobbyMain; }
};

TEST_F(ArenaProfile, ABestPlayersFigureOpensTheLobbysProfileOfThatPlayer) {
    ArenaManager* arena = UserDataManager::Instance()->getArenaManager();
    arena->open = 1;
    auto best = std::make_shared<ArenaPlayerInfo>();
    best->accountId = 7;
    best->nickname = "Top";
    best->rank = 1;
    best->setBattleDataLoaded(true);  // its army is here: no request 44
    arena->topRankers = {best};
    arena->topRankersTime = app::FTGetNow();  // fresh: the tab opens without fetching them again
    main()->doButtonArena();
    ASSERT_TRUE(driver->runUntil([this] { return main()->state == LobbyMain::kTabArena; }, std::chrono::seconds(60)));
    driver->advance(0.5f);

    const auto* face = driver->findFrameButton(lobby()->lobbyArena->menu1Ani, LobbyArena::kMainRow, 47);
    ASSERT_NE(face, nullptr);
    driver->tapButton(*face);
    driver->frame();
    EXPECT_TRUE(main()->profileOpen);
    EXPECT_EQ(main()->profilePlayer, best);
}

}  // namespace
