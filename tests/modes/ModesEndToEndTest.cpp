// The tower and the arena played end to end on the local server: from the lobby's button to a
// fought battle, its result screen, and the board and face document the server then holds.
#include <algorithm>
#include <optional>

#include "battle/ArenaPlayerInfo.h"
#include "modes/ArenaManager.h"
#include "modes/InfinityTowerManager.h"
#include "modes/LobbyArena.h"
#include "modes/LobbyInfinityTower.h"
#include "modes/ModesServerFixture.h"
#include "player/ContentsOpenInfo.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"

namespace modestest {
namespace {

// "velmarch_menu1" row 64 frame 20: the header's tower button; row 43 frame 4: its arena button.
constexpr int kHeaderPassRow = 64, kHeaderTowerFrame = 20;
constexpr int kHeaderColumnRow = 43, kHeaderArenaFrame = 4;
constexpr int kTowerContent = 39;
constexpr int kArenaTicket = 300016;

class TowerEndToEnd : public ModesOnServer {
protected:
    // The clock is set first, so the season end lies ahead of it: from 1 January 9:00 to 8 January
    // 0:00 leaves six days and fifteen hours.
    void afterLogin() override {
        at(2026, 1, 1, 9, 0, 0);  // a Thursday morning, far from the midnight pause
        tower()->init();
        tower()->open = 1;
        tower()->seasonEnd = app::FTSetTime(2026, 1, 8, 0, 0, 0);
        // The fixture's contents table gives the tower no days: the header shows its button only with some.
        if (ContentsOpenInfo* c = state()->getContentsOpenManager()->getContentsOpenInfo(kTowerContent))
            c->set(ContentsOpenInfo::DAYS, 1);
    }
    void at(int y, int mo, int d, int h, int mi, int s) {
        clock.clock().setMicros(testsupport::deviceMicros(y, mo, d, h, mi, s));
    }
    static InfinityTowerManager* tower() { return state()->getInfinityTowerManager(); }
    LobbyInfinityTower* tab() const { return lobby()->lobbyInfinityTower; }
    // The tower face the server holds for this account, copied out inside withState so nothing
    // refers to the server's state afterwards. An unknown account and a face not yet uploaded both
    // give an empty string, which lets the test poll until it is filled.
    std::string serverFace() {
        const unsigned long long account = state()->accountId;
        return server.server().api().withState([&](gameserver::State& s) -> std::string {
            const gameserver::Account* a = s.account(account);
            if (!a) return "";
            const auto it = a->decks.find("infinity_tower_deck");
            return it == a->decks.end() ? "" : it->second;
        });
    }
};

TEST_F(TowerEndToEnd, AFloorWonFromTheTabsStartReachesTheBoardWithTheFloorThenTheFace) {
    ASSERT_TRUE(waitRequest());  // the login's uploads: the header takes no taps while a request runs
    driver->frame();
    const auto* open = driver->findFrameButton(main()->menu1Ani, kHeaderPassRow, kHeaderTowerFrame);
    ASSERT_NE(open, nullptr) << "the header's tower button";
    ASSERT_TRUE(open->enabled);
    // The stage quest's panel lies over most of the button (a layout fault of the header): the tap goes where the
    // button is not covered.
    capture("tower-e2e-lobby");
    // Stays empty until a point is found, and both loops test it, so the scan ends at the first
    // hit. Points are tried two units apart, starting one unit inside the edge, and one counts
    // only if buttonAt names the tower button itself and not something drawn over it.
    std::optional<platform::Vec2> uncovered;
    for (float y = open->rect.getMinY() + 1; y < open->rect.getMaxY() && !uncovered; y += 2)
        for (float x = open->rect.getMinX() + 1; x < open->rect.getMaxX() && !uncovered; x += 2)
            if (const auto* hit = driver->buttonAt(x, y); hit && hit->row == kHeaderPassRow && hit->frame == kHeaderTowerFrame)
                uncovered = platform::Vec2(x, y);
    ASSERT_TRUE(uncovered) << "the tower button is covered whole";
    driver->tap(uncovered->x, uncovered->y);
    driver->advance(0.3f);
    ASSERT_EQ(main()->state, LobbyMain::kTabInfinityTower)
        << "popup " << popup()->isOpen << " " << popup()->message << " open " << int(tower()->open);
    capture("tower-e2e-tab");
    // The starting point for the checks after the fight: floor 0 here, floor 1 and a board score
    // of 1 once it is won.
    ASSERT_EQ(tower()->floor.getInt(), 0);

    const auto* start = driver->findFrameButton(tab()->eventAni, LobbyInfinityTower::kMainRow,
                                                LobbyInfinityTower::kStartFrame);
    ASSERT_TRUE(start && start->enabled);
    driver->tapButton(*start);
    ASSERT_EQ(GameManager::Instance()->stageInfo.battleMode, 21);
    ASSERT_TRUE(runUntil([] { return GameManager::Instance()->state == GameManager::kStatePlaying; }));
    driver->advance(0.2f);
    capture("tower-e2e-fight");
    // Every wave of the floor falls as it comes.
    ASSERT_TRUE(runUntil([] {
        // The condition also drives the fight. Both calls are repeated on each poll because a
        // later wave is not there yet when the first one falls; a single call would leave the
        // fight waiting on the next wave.
        arriveAtOnce();
        killEnemies();
        return GameManager::Instance()->state == GameManager::kStateWon;
    }));
    driver->advance(1.0f);
    capture("tower-e2e-won");
    ASSERT_TRUE(backInLobby());
    // The face is the later of the two uploads, so once the server holds it the score has arrived
    // too and the captured requests can be checked without another wait.
    ASSERT_TRUE(runUntil([this] { return !serverFace().empty(); }));

    EXPECT_EQ(tower()->floor.getInt(), 1);
    EXPECT_EQ(boardScore("infinity_tower"), 1u) << "the score is the floor reached";
    const auto ranking = paths("v1/ranking/update");
    const auto deck = paths("v1/user/update/deck");
    // Exactly one of each: a repeated upload fails here. It also means both searches below find
    // something, so neither iterator is the end of the list.
    ASSERT_EQ(ranking.size(), 1u);
    ASSERT_EQ(deck.size(), 1u);
    const auto all = server.server().captured().all();
    // Finds the first captured request whose path contains the part. The iterators can be compared
    // for order because they point into the same local copy.
    const auto at = [&](const std::string& part) {
        return std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.path.find(part) != std::string::npos; });
    };
    EXPECT_LT(at("v1/ranking/update"), at("v1/user/update/deck")) << "the score first, then the face";
    EXPECT_NE(lastBody("v1/ranking/update").find("infinity_tower"), std::string::npos);
    Json::Value face;
    ASSERT_TRUE(gameserver::parseJson(serverFace(), &face, nullptr));
    EXPECT_TRUE(face.isObject()) << serverFace();
    EXPECT_EQ(tower()->myRanking.score, 1);

    // The tab again, one floor up: the floor above the hero's is floor 2's label.
    driver->advance(0.5f);
    EXPECT_EQ(main()->state, LobbyMain::kTabInfinityTower);
    capture("tower-e2e-after");
}

// Plays one arena match through the real buttons: main view, list of enemies, versus view, fight
// and result. Each step waits for the tab's state, and for the data it needs, before the next
// button is looked up.
class ArenaEndToEnd : public ModesOnServer {
protected:
    void afterLogin() override {
        state()->rankPowerLimit = RXInteger("999999999999999999");
        arena()->open = 1;
        // Five tickets, with the next one an hour away, so the count moves only by what the fight
        // costs: 5 before it, 4 after.
        state()->getItemInfo()->set(ItemInfo::ETYPE(kArenaTicket), 5);
        arena()->nextTicketTime = app::FTAddHour(app::FTGetNow(), 1);
    }
    static ArenaManager* arena() { return state()->getArenaManager(); }
    LobbyArena* tab() const { return lobby()->lobbyArena; }
    static int tickets() {
        return static_cast<int>(state()->getItemInfo()->get(ItemInfo::ETYPE(kArenaTicket)).get());
    }
    const testsupport::ScreenDriver::Button* button(int row, int frame, int nth = 0) const {
        return driver->findFrameButton(tab()->menu1Ani, row, frame, nth);
    }
};

TEST_F(ArenaEndToEnd, TheArenaButtonAChallengeAndAWonFightGiveTheServerTheNewScore) {
    // One point below the second league's band: the win moves the player up a league.
    const unsigned long long account = state()->accountId;
    // Written straight to the server's board before the tab is opened, so the score the tab loads
    // is already 999.
    server.server().api().withState([&](gameserver::State& s) { s.rankings["herowar"][account] = 999; });
    const auto* open = driver->findFrameButton(main()->menu1Ani, kHeaderColumnRow, kHeaderArenaFrame);
    ASSERT_NE(open, nullptr) << "the header's arena button";
    driver->tapButton(*open);
    ASSERT_TRUE(runUntil([this] { return main()->state == LobbyMain::kTabArena; }));
    driver->advance(1.0f);
    capture("arena-e2e-tab");
    ASSERT_FALSE(arena()->topRankers.empty());
    // Read once the board has loaded, so the checks after the fight compare the gain with the
    // score the player really had.
    const long long before = arena()->myInfo->score.getInt64();

    const auto* battle = button(LobbyArena::kMainRow, 35);
    ASSERT_TRUE(battle && battle->enabled);
    driver->tapButton(*battle);
    // The view can change before its answer is in, so the wait is for both the state and a filled
    // list; the loop below would pass on an empty one.
    ASSERT_TRUE(runUntil([this] { return tab()->state == 3 && !arena()->enemies.empty(); }));
    driver->advance(1.0f);
    for (const auto& e : arena()->enemies) EXPECT_NE(e->accountId, state()->accountId) << "never the caller";
    const auto* challenge = button(LobbyArena::kMainRow, 33);
    ASSERT_TRUE(challenge && challenge->enabled);
    driver->tapButton(*challenge);
    ASSERT_TRUE(runUntil([this] { return tab()->state == 8; }));
    driver->advance(1.0f);
    // A shared pointer of the test's own keeps this rival alive through the fight and the return
    // to the lobby, so its result mark can still be read at the end.
    std::shared_ptr<ArenaPlayerInfo> rival = arena()->opponent;
    ASSERT_TRUE(rival && rival->isBattleDataLoaded());
    const auto* fight = button(LobbyArena::kVersusRow, 15);
    ASSERT_TRUE(fight && fight->enabled);
    driver->tapButton(*fight);
    driver->advance(1.0f);
    EXPECT_EQ(tickets(), 4) << "the ticket goes before the battle starts";
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 22);

    ASSERT_TRUE(runUntil([] { return GameManager::Instance()->state == GameManager::kStatePlaying; }));
    driver->advance(1.0f);
    capture("arena-e2e-fight");
    EXPECT_EQ(driver->bareRows(), "") << "the fight fills the screen down to its bar";
    // A team slot may be null, so each is checked. canChangeMotion is set before setMotion so that
    // a foe held in another motion still goes into DIE.
    for (Player* foe : arena()->opponentTeam)
        if (foe) {
            foe->canChangeMotion = 1;
            foe->setMotion(Player::DIE);
        }
    ASSERT_TRUE(runUntil([] { return GameManager::Instance()->state == GameManager::kStateWon; }));
    driver->advance(1.0f);
    capture("arena-e2e-won");
    ASSERT_TRUE(backInLobby());
    // The captured path shows only that the request reached the server; idle is waited for as
    // well, so that the client is done with it before the scores are compared.
    ASSERT_TRUE(runUntil([this] { return !paths("v1/ranking/update").empty() && idle(); }));

    EXPECT_EQ(arena()->myInfo->score.getInt64(), before + arena()->winPoints);
    // The local score and the server's board must agree: both are the old score plus the points
    // for a win.
    EXPECT_EQ(boardScore("herowar"), static_cast<unsigned long long>(before + arena()->winPoints));
    EXPECT_NE(lastBody("v1/ranking/update").find("herowar"), std::string::npos);
    EXPECT_EQ(rival->resultMark, 1);
    ASSERT_FALSE(arena()->battleLogs.empty());
    EXPECT_TRUE(arena()->battleLogs.back()->won);

    // Back on the arena's main view, the league-change overlay shows the way up; a tap closes it.
    ASSERT_TRUE(runUntil([this] { return main()->state == LobbyMain::kTabArena; }));
    // Back is pressed at most three times, with half a second for each view to close. The bound
    // keeps a stuck view from looping forever, and the assertion after it reports that case.
    for (int i = 0; i < 3 && tab()->state != 0; ++i) {
        driver->backKey();
        driver->advance(0.5f);
    }
    ASSERT_EQ(tab()->state, 0);
    // The change must still be pending here, since the tap below is what should clear it.
    ASSERT_TRUE(arena()->leagueChangePending);
    EXPECT_EQ(arena()->leagueChangeKind, 1);
    EXPECT_EQ(arena()->league, 1);
    driver->advance(1.0f);
    capture("arena-e2e-league-up");
    driver->tap(g->centerX, g->centerY);
    driver->advance(1.0f);
    EXPECT_FALSE(arena()->leagueChangePending);
    ASSERT_TRUE(waitRequest());
    driver->advance(0.5f);
    capture("arena-e2e-after");
}

}  // namespace
}  // namespace modestest
