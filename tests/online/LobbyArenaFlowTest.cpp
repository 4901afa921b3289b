// The arena's challenge flow as a player goes through it on the arena tab, against the local
// server holding the sample arena population: the enemy list with earlier outcomes, the
// ticket rules, the midnight guard, the versus popup and the start of the battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "FramePicture.h"
#include "SampleAnimations.h"
#include "battle/GameManager.h"
#include "events/QuestInfo.h"
#include "events/QuestManager.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "modes/LobbyArena.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "platform/Scheduler.h"
#include "player/ItemInfo.h"
#include "player/PlayerStateScope.h"
#include "support/ScopedClock.h"
#include "support/ScopedLoopbackClient.h"
#include "support/ScopedServices.h"
#include "support/ScreenDriver.h"
#include "support/TestGameServer.h"
#include "support/TestPaths.h"

namespace {

// Friday 2027-01-01 10:00 on the game clock.
constexpr long long kFriday10 = 1798765200;
constexpr int kTicket = 300016;

gameserver::ServerOptions withPopulation() {
    gameserver::ServerOptions o = testsupport::testServerOptions();
    std::string text, error;
    gameserver::readWholeFile(std::string(testsupport::serverConfigDir()) + "/arena_population.json", &text);
    gameserver::parseJson(text, &o.api.arenaPopulation, &error);
    return o;
}

class LobbyArenaFlow : public ::testing::Test {
protected:
    LobbyArenaFlow() {
        loopback.emplace(server);
        EXPECT_TRUE(loopback->login()) << loopback->client()->errorText;
        // The login set the game clock to the server's; this test keeps the device's.
        app::RelTime.clear();

        state()->rankPowerLimit = RXInteger("999999999999999999");
        arena()->open = 1;
        setTickets(5);
        arena()->nextTicketTime = app::FTAddHour(app::FTGetNow(), 1);
        lobbyMain.state = 15;
        LobbyManager::Instance()->lobbyMain = &lobbyMain;

        // The standings the lobby's arena button fetches before the tab opens.
        runner()->doNetSendGetTopRankers("herowar", nullptr, nullptr);
        EXPECT_TRUE(drain());

        sheets = std::make_unique<testsupport::ScopedPlatformPaths>();
        host::writeSampleAnimations(sheets->resourceRoot());
        texts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{{1631, "Lv."}, {7, "OK"}});
        screen = std::make_unique<LobbyArena>();
        screen->init();
        driver->setPainter([this] { screen->drawMain(1); });
    }
    ~LobbyArenaFlow() override {
        EXPECT_TRUE(runner()->waitFinished(runner()->startedRuns(), std::chrono::seconds(30)));
        platform::Scheduler::getInstance()->discardPending();
        LobbyManager::Instance()->lobbyMain = nullptr;
        screen.reset();
        texts.reset();
        sheets.reset();
        loopback.reset();
    }
    static UserDataManager* state() { return UserDataManager::Instance(); }
    static ArenaManager* arena() { return state()->getArenaManager(); }
    static HttpManager* runner() { return state()->getHttpManager(); }
    static void setTickets(int n) { state()->getItemInfo()->set(ItemInfo::ETYPE(kTicket), n); }
    static int tickets() { return static_cast<int>(state()->getItemInfo()->get(ItemInfo::ETYPE(kTicket)).get()); }
    static bool drain() {
        platform::Scheduler* s = platform::Scheduler::getInstance();
        if (!s->waitForPending(1, std::chrono::seconds(20))) return false;
        s->runPending();
        return true;
    }
    std::vector<testsupport::ScreenDriver::Button> buttonsOf(int row, int frame) const {
        std::vector<testsupport::ScreenDriver::Button> out;
        for (const auto& b : driver->buttons())
            if (b.anim == screen->menu1Ani && b.row == row && b.frame == frame) out.push_back(b);
        return out;
    }
    bool shows(const std::string& text) const {
        const auto all = driver->texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // With RX_TEST_PICTURES set, the last frame as a PNG in that folder, for looking at.
    void picture(const std::string& name) const {
        driver->writePicture(name);
    }
    bool runUntil(const std::function<bool()>& done) { return driver->runUntil(done, std::chrono::seconds(20), true); }

    testsupport::ScopedPlatformPaths tablePaths{testsupport::testResourceRoot()};
    std::unique_ptr<testsupport::ScreenDriver> driver = std::make_unique<testsupport::ScreenDriver>();
    testsupport::PlayerStateScope scope;
    testsupport::ScopedClock clock{kFriday10};
    testsupport::ScopedServices services;
    testsupport::TestGameServer server{withPopulation()};
    std::optional<testsupport::ScopedLoopbackClient> loopback;
    LobbyMain lobbyMain;
    std::unique_ptr<testsupport::ScopedPlatformPaths> sheets;
    std::unique_ptr<testsupport::ScopedStringTable> texts;
    std::unique_ptr<LobbyArena> screen;
};

TEST_F(LobbyArenaFlow, FromTheBattleButtonToTheArenaBattle) {
    ASSERT_FALSE(arena()->topRankers.empty());
    for (const auto& p : arena()->topRankers) EXPECT_NE(p->nickname, "Titan") << "above the power limit";
    driver->frame();
    picture("arena-main");
    ASSERT_EQ(buttonsOf(LobbyArena::kMainRow, 35).size(), 1u);

    // The battle button asks for rivals; the list opens with the own row first.
    ASSERT_TRUE(driver->tapButton(buttonsOf(LobbyArena::kMainRow, 35)[0]));
    ASSERT_TRUE(runUntil([this] { return screen->state == 3; }));
    driver->advance(1.0f);
    ASSERT_EQ(arena()->enemies.size(), 5u);
    // Two fights against the first rival: the older one, won, gives the mark.
    auto first = arena()->enemies[0];
    arena()->battleLogs.clear();
    for (bool won : {true, false}) {
        auto row = std::make_unique<ArenaBattleLog>();
        row->accountId = first->accountId;
        row->won = won;
        arena()->battleLogs.push_back(std::move(row));
    }
    screen->doShowArenaEnemiesPopup();
    driver->frame();
    EXPECT_EQ(first->resultMark, 1);
    EXPECT_TRUE(shows("WIN"));
    picture("arena-enemies");
    EXPECT_EQ(buttonsOf(LobbyArena::kMainRow, 33).size(), 4u) << "the fought rival cannot be challenged";
    EXPECT_EQ(buttonsOf(LobbyArena::kMainRow, 34).size(), 1u);

    // Without tickets every challenge is the disabled frame and refresh is greyed.
    setTickets(0);
    driver->frame();
    EXPECT_TRUE(buttonsOf(LobbyArena::kMainRow, 33).empty());
    EXPECT_TRUE(buttonsOf(LobbyArena::kMainRow, 34).empty());
    EXPECT_TRUE(shows("FIGHT"));
    setTickets(5);

    // At 23:55 a challenge shows the midnight popup and leaves for the main tab.
    clock.clock().advanceSeconds(13 * 3600 + 55 * 60);
    driver->frame();
    ASSERT_TRUE(driver->tapButton(buttonsOf(LobbyArena::kMainRow, 33)[0]));
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(lobbyMain.state, LobbyMain::kTabMain);
    EXPECT_EQ(tickets(), 5);
    PopupManager::Instance()->reset();

    // Past 00:10 the challenge fetches the rival's army and opens the versus popup.
    clock.clock().advanceSeconds(20 * 60);
    driver->frame();
    std::shared_ptr<ArenaPlayerInfo> rival = arena()->enemies[1];
    ASSERT_FALSE(rival->isBattleDataLoaded());
    ASSERT_TRUE(driver->tapButton(buttonsOf(LobbyArena::kMainRow, 33)[0]));
    ASSERT_TRUE(runUntil([this] { return screen->state == 8; }));
    EXPECT_TRUE(rival->isBattleDataLoaded());
    EXPECT_EQ(arena()->opponent, rival);
    driver->advance(1.0f);
    picture("arena-versus");
    EXPECT_TRUE(shows(rival->nickname));
    EXPECT_TRUE(shows("+" + std::to_string(arena()->winPoints)));

    // The fight spends a ticket and starts the arena battle; the tab then shows the bar only.
    ASSERT_EQ(buttonsOf(LobbyArena::kVersusRow, 15).size(), 1u);
    ASSERT_TRUE(driver->tapButton(buttonsOf(LobbyArena::kVersusRow, 15)[0]));
    driver->advance(1.0f);
    EXPECT_EQ(tickets(), 4);
    EXPECT_EQ(screen->state, 3);
    GameManager* battle = GameManager::Instance();
    EXPECT_EQ(battle->stageInfo.battleMode, 22);
    EXPECT_EQ(battle->state, GameManager::kStateLoading);
    driver->frame();
    EXPECT_TRUE(buttonsOf(LobbyArena::kMainRow, 35).empty());
    picture("arena-battle-bar");
    EXPECT_TRUE(shows(rival->nickname)) << "the battle bar names the opponent";
    battle->stageInfo.battleMode = 0;
}

// A fight cut off before its result (the game went back to the title): the boot restores the
// arena document with the fight still owed, and the next fight against that rival resumes it
// without a second ticket or a second count of its start. Another rival's fight is a new one.
TEST_F(LobbyArenaFlow, AFightCutOffBeforeItsResultIsResumedWithoutASecondTicketOrCount) {
    QuestManager* quests = state()->getQuestManager();
    auto arenaQuest = [quests]() -> long long {
        for (const auto& daily : quests->dailyQuests)
            if (daily->get(QuestInfo::KIND) == 7) return daily->get(QuestInfo::PROGRESS).getInt64();
        return -1;
    };
    ASSERT_EQ(arenaQuest(), 0) << "the sample daily quests count arena fights";
    driver->frame();
    ASSERT_TRUE(driver->tapButton(buttonsOf(LobbyArena::kMainRow, 35)[0]));
    ASSERT_TRUE(runUntil([this] { return screen->state == 3; }));
    driver->advance(1.0f);
    ASSERT_GE(arena()->enemies.size(), 2u);
    auto fight = [this](std::size_t rival) {
        screen->doShowArenaEnemiesPopup();
        driver->advance(1.0f);
        const auto challenges = buttonsOf(LobbyArena::kMainRow, 33);
        ASSERT_GT(challenges.size(), rival);
        ASSERT_TRUE(driver->tapButton(challenges[rival]));
        // A rival fought before has its army at hand: no request to wait for.
        driver->frame();
        if (screen->state != 8) {
            ASSERT_TRUE(runUntil([this] { return screen->state == 8; }));
        }
        driver->advance(1.0f);
        ASSERT_EQ(buttonsOf(LobbyArena::kVersusRow, 15).size(), 1u);
        ASSERT_TRUE(driver->tapButton(buttonsOf(LobbyArena::kVersusRow, 15)[0]));
        driver->advance(1.0f);
        EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 22);
        GameManager::Instance()->stageInfo.battleMode = 0;
    };
    fight(0);
    const std::shared_ptr<ArenaPlayerInfo> rival = arena()->enemies[0];
    EXPECT_EQ(tickets(), 4);
    EXPECT_EQ(arenaQuest(), 1);
    Json::Value saved = arena()->saveDocument();
    EXPECT_EQ(saved["FIGHT"].asUInt64(), rival->accountId);

    // The boot after the cut: the document as saved (the login's start values first); the
    // rival fought again.
    arena()->endFight();
    ASSERT_TRUE(arena()->load(saved));
    fight(0);
    EXPECT_EQ(arena()->opponent, rival);
    EXPECT_EQ(tickets(), 4) << "resumed, not paid again";
    EXPECT_EQ(arenaQuest(), 1) << "its start counted once";

    fight(1);
    EXPECT_EQ(tickets(), 3);
    EXPECT_EQ(arenaQuest(), 2);
    EXPECT_EQ(arena()->startedFight, arena()->opponent->accountId);
    arena()->endFight();
    EXPECT_FALSE(arena()->saveDocument().isMember("FIGHT")) << "a fight's result ends it";
}

TEST_F(LobbyArenaFlow, AFailedFetchLeavesTheListEmptyAndBackCancelsTheVersusPopup) {
    driver->frame();
    gameserver::ScriptedReply refused;
    refused.body = R"({"result":-11,"data":{}})";
    server.server().scripts().add("/api/v1/ranking/get/enemy", refused);
    ASSERT_TRUE(driver->tapButton(buttonsOf(LobbyArena::kMainRow, 35)[0]));
    ASSERT_TRUE(runUntil([] { return PopupManager::Instance()->isOpen; }));
    EXPECT_EQ(screen->popupArg, 1) << "the list still waits for its rows";
    EXPECT_EQ(screen->state, 0);
    PopupManager::Instance()->reset();

    // Open the list anyway: no rows, no refresh button, until the battle button asks again.
    screen->setState(3);
    screen->popupArg = 1;
    driver->advance(1.0f);
    EXPECT_TRUE(buttonsOf(LobbyArena::kMainRow, 34).empty());
    EXPECT_TRUE(buttonsOf(LobbyArena::kMainRow, 33).empty());
    screen->doButtonGetArenaEnemies();
    ASSERT_TRUE(runUntil([this] { return screen->popupArg == 0 && !arena()->enemies.empty(); }));
    driver->advance(1.0f);
    EXPECT_FALSE(buttonsOf(LobbyArena::kMainRow, 33).empty());

    // A loaded rival opens the versus popup at once; the back key cancels it even while a
    // request runs, and the list opens again.
    std::shared_ptr<ArenaPlayerInfo> rival = arena()->enemies[0];
    Json::Value doc(Json::objectValue);
    doc["BASE"] = Json::Value(Json::arrayValue);
    for (int v : {3, 1, -1, -1, -1}) doc["BASE"].append(v);
    doc["BASE"].append("70");
    rival->setPlayerBattleInfoJsonData(doc);
    screen->doButtonShowEnemyInfo(rival);
    EXPECT_EQ(screen->state, 8);
    driver->advance(1.0f);
    HttpRequestInfo::Instance()->busy = true;
    driver->frame();
    EXPECT_TRUE(driver->backKey());
    driver->advance(1.0f);
    HttpRequestInfo::Instance()->busy = false;
    EXPECT_EQ(screen->state, 3);
    EXPECT_EQ(tickets(), 5) << "a cancel spends nothing";
}

}  // namespace
