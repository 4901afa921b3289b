#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameState.h"
#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "lobby/LobbyServerFixture.h"
#include "modes/ArenaManager.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "support/ScopedLoopbackClient.h"
#include "support/ScopedServices.h"
#include "support/TestGameServer.h"

namespace lobbytest {
namespace {

// The main lobby logged in to the project's own HTTPS game server on loopback, with arena
// opponents on its board.
class Arena : public ServerLobbyTest {
protected:
    void SetUp() override {
        ServerLobbyTest::SetUp();
        if (HasFatalFailure()) return;
        opponents = server.server().api().withState(
            [](gameserver::State& state) { return gameserver::addArenaOpponents(state, 4); });
        arena()->open = 1;
        // Rankers above the remote configuration's power limit are left out.
        player()->rankPowerLimit = RXInteger(1000000000LL);
        server.server().captured().clear();
        driver->frame();
    }
    static ArenaManager* arena() { return UserDataManager::Instance()->getArenaManager(); }
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const auto& r : server.server().captured().all()) out.push_back(r.path);
        return out;
    }
    bool requested(const std::string& path) {
        const std::vector<std::string> p = paths();
        return std::find(p.begin(), p.end(), "/api/" + path) != p.end();
    }
    bool enterArena() {
        return driver->runUntil([this] { return main()->state == LobbyMain::kTabArena; }, std::chrono::seconds(20));
    }
    void fetchedSecondsAgo(long long seconds) {
        arena()->topRankers.assign(1, std::make_shared<ArenaPlayerInfo>());
        arena()->topRankersTime = app::FTAdd(app::FTGetNow(), 0, 0, 0, -static_cast<int>(seconds));
    }

    std::vector<std::uint64_t> opponents;
};

TEST_F(Arena, AFetchUpTo300SecondsOldIsUsedAgain) {
    clock.clock().setStepMicros(0);
    fetchedSecondsAgo(300);
    main()->doButtonArena();
    EXPECT_EQ(main()->state, LobbyMain::kTabArenaHandOver);
    driver->frame();
    EXPECT_EQ(main()->state, LobbyMain::kTabArena);
    // The lobby's own uploads may reach the server meanwhile; the rankers are not fetched again.
    for (const std::string& path : paths()) EXPECT_EQ(path.find("toprankers"), std::string::npos) << path;
}

TEST_F(Arena, TheChainFetchesUploadsTheDeckAndLoadsTheFirstThreeOpponents) {
    clock.clock().setStepMicros(0);
    fetchedSecondsAgo(301);
    // The header's arena button (frame 4 of its column row).
    const testsupport::ScreenDriver::Button* button = nullptr;
    for (const auto& b : driver->buttons())
        if (b.anim == main()->menu1Ani && b.row == 43 && b.frame == 4) button = &b;
    ASSERT_NE(button, nullptr);
    driver->tapButton(*button);
    EXPECT_EQ(main()->state, LobbyMain::kTabArenaLoading);
    driver->frames(2);
    capture("lobby-arena-loading");
    ASSERT_TRUE(enterArena()) << main()->state << " " << popup()->message << " " << paths().size();
    EXPECT_TRUE(requested("v1/ranking/get/toprankers"));
    EXPECT_TRUE(requested("v1/user/update/deck"));
    EXPECT_TRUE(requested("v1/user/get/player_data"));
    ASSERT_GE(arena()->topRankers.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(arena()->topRankers[i]->isBattleDataLoaded()) << i;
    EXPECT_FALSE(arena()->topRankers[3]->isBattleDataLoaded());
    EXPECT_EQ(GameManager::Instance()->loadingAni, nullptr) << "the hand-over frees the loading sheet";
}

TEST_F(Arena, WithTheFirstThreeLoadedTheChainEndsAfterTheDeckUpload) {
    main()->doButtonArena();
    ASSERT_TRUE(driver->runUntil([] { return !arena()->topRankers.empty(); }, std::chrono::seconds(20)));
    // The fetch's follow-up has started the upload; the next step has not run yet.
    for (int i = 0; i < 3; ++i) arena()->topRankers[i]->setBattleDataLoaded(true);
    ASSERT_TRUE(enterArena());
    EXPECT_TRUE(requested("v1/user/update/deck"));
    EXPECT_FALSE(requested("v1/user/get/player_data"));
}

TEST_F(Arena, AFailedFetchShowsTheNetworkMessageAndItsButtonReturnsToTheMainTab) {
    gameserver::ScriptedReply down;
    down.status = 503;
    down.body = "down";
    server.server().scripts().add("/api/v1/ranking/get/toprankers", down);
    main()->doButtonArena();
    ASSERT_TRUE(driver->runUntil([this] { return popup()->isOpen; }, std::chrono::seconds(20)));
    EXPECT_EQ(popup()->title, HttpManager::kErrorTitle);
    EXPECT_EQ(main()->state, LobbyMain::kTabArenaLoading);
    popup()->doButton0();
    ASSERT_TRUE(driver->runUntil([this] { return main()->state == LobbyMain::kTabMain; }, std::chrono::seconds(60)));
    EXPECT_FALSE(requested("v1/user/update/deck"));
}

TEST_F(Arena, ADelayedReplyTakesThePopupsInputAndShowsTheLoading) {
    main()->drawState = 7;  // help: not built yet, it takes its close
    main()->showPopup(0, 0);
    driver->frames(30);
    auto closeEnabled = [this] {
        for (const auto& b : driver->buttons())
            if (b.rect.size.width >= 719.0f && b.rect.size.height >= 1399.0f) return b.enabled;
        return false;
    };
    ASSERT_TRUE(closeEnabled());
    gameserver::ScriptedReply answer;
    answer.body = R"({"result":0,"data":{"unread_count":0}})";
    server.server().scripts().add("/api/v1/mails/check_unread", answer);
    testsupport::HeldReply held(server.server(), "/api/v1/mails/check_unread");
    player()->getHttpManager()->doNetCheckUnreadMail();
    ASSERT_TRUE(held.arrived()) << "no unread-mail check reached the server";
    const float spins = lobby()->loadingTicker.seconds;
    driver->frames(3);
    EXPECT_FALSE(closeEnabled()) << "no input while the reply is awaited";
    EXPECT_NE(lobby()->loadingTicker.seconds, spins) << "the loading overlay";
    held.open();
    ASSERT_TRUE(waitFor([] { return !HttpRequestInfo::Instance()->busy; })) << "the unread-mail reply";
    driver->frame();
    EXPECT_TRUE(closeEnabled());
}

// A result's score the board was not told of (its upload failed, or its reply was lost after
// the server took it) is saved with the arena, as a restarted game loads it here. Each entry
// sends it before the board is read; one that fails keeps it owed, and the board ends with
// the score once, whichever way the upload failed.
TEST_F(Arena, AnOwedScoreGoesUpBeforeTheBoardIsReadUntilOneUploadIsAnswered) {
    struct Case {
        const char* fault;
        gameserver::ScriptedReply reply;
        unsigned long long boardAfterTheFailure;  // the score of the setup
    };
    gameserver::ScriptedReply refused, lost;
    refused.status = 500;
    refused.body = R"({"result":-9})";
    lost.lose = true;
    const unsigned long long account = UserDataManager::Instance()->accountId;
    const std::vector<Case> cases = {{"refused before the handler", refused, 5}, {"reply lost", lost, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        server.server().api().withState([&](gameserver::State& s) { s.rankings["herowar"][account] = 5; });
        Json::Value doc = arena()->saveDocument();
        doc["SCORE"] = 30;
        ASSERT_TRUE(arena()->load(doc));
        ASSERT_TRUE(arena()->owesScore());
        // A board read moments ago is read again all the same.
        fetchedSecondsAgo(10);
        server.server().captured().clear();
        server.server().scripts().add("/api/v1/ranking/update", c.reply);
        main()->doButtonArena();
        ASSERT_TRUE(driver->runUntil([this] { return popup()->isOpen; }, std::chrono::seconds(20)));
        popup()->doButton0();
        ASSERT_TRUE(driver->runUntil([this] { return main()->state == LobbyMain::kTabMain; }, std::chrono::seconds(60)));
        EXPECT_TRUE(arena()->owesScore());
        EXPECT_EQ(arena()->saveDocument()["SCORE"].asUInt64(), 30u);
        EXPECT_FALSE(requested("v1/ranking/get/toprankers"));
        EXPECT_EQ(server.server().api().withState([&](gameserver::State& s) { return s.rankings["herowar"][account]; }),
                  c.boardAfterTheFailure);

        server.server().captured().clear();
        main()->doButtonArena();
        ASSERT_TRUE(enterArena()) << main()->state << " " << popup()->message;
        const std::vector<std::string> p = paths();
        const auto update = std::find(p.begin(), p.end(), "/api/v1/ranking/update");
        ASSERT_NE(update, p.end());
        EXPECT_LT(update - p.begin(), std::find(p.begin(), p.end(), "/api/v1/ranking/get/toprankers") - p.begin());
        EXPECT_EQ(server.server().api().withState([&](gameserver::State& s) { return s.rankings["herowar"][account]; }),
                  30u);
        EXPECT_EQ(arena()->myInfo->score.getInt64(), 30);
        EXPECT_FALSE(arena()->owesScore());
        EXPECT_FALSE(arena()->saveDocument().isMember("SCORE"));
    }
}

}  // namespace
}  // namespace lobbytest
