// Fenrir's shared damage board and the kept fight rewards against the project's own HTTPS
// server on loopback: the whole application on the sample animations, logged in through the
// game API client, the dungeon tab played through the frame.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "lobby/LobbyMain.h"
#include "modes/DungeonManager.h"
#include "modes/LobbyDungeon.h"
#include "modes/ModeActions.h"
#include "modes/ModesServerFixture.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "platform/Scheduler.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"
#include "support/ScopedLoopbackClient.h"
#include "support/TestGameServer.h"

namespace modestest {
namespace {

using D = DungeonInfo;

class FenrirBoard : public ModesOnServer {
protected:
    // The login rebuilt the records: the tab forgets the old ones, as a fresh lobby would.
    void afterLogin() override {
        if (LobbyDungeon* t = lobby()->lobbyDungeon) {
            t->currentDungeon = nullptr;
            t->drawState = LobbyDungeon::kList;
        }
        for (auto& d : dungeons()->dungeons) d->open = 1;
        // The test server's configuration sets no power limit: rankers with a face would all be above 0.
        state()->rankPowerLimit = RXInteger("999999999999999999");
    }

    static DungeonManager* dungeons() { return state()->getDungeonManager(); }
    static D* fenrir() { return dungeons()->getDungeon(D::FENRIR); }
    LobbyDungeon* tab() const { return lobby()->lobbyDungeon; }

    void openTab() {
        const float w = g->width / LobbyMain::kBottomButtons;
        driver->tap(w * 2.5f, g->height - 70.0f * g->scale);
        driver->frame();
        ASSERT_EQ(main()->state, LobbyMain::kTabDungeon);
    }
    const testsupport::ScreenDriver::Button* button(int row, int frame) const {
        for (const auto& b : driver->buttons())
            if (b.anim == tab()->menuAni && b.row == row && b.frame == frame) return &b;
        return nullptr;
    }
    bool tap(int row, int frame) {
        const auto* b = button(row, frame);
        if (!b || !b->enabled) return false;
        driver->tapButton(*b);
        driver->frame();
        return true;
    }
    std::string serverTotal() {
        return server.server().api().withState([](gameserver::State& s) { return s.worldBossDamage; });
    }
    int serverBoss() {
        return server.server().api().withState([](gameserver::State& s) { return s.worldBossId; });
    }
};

TEST_F(FenrirBoard, TheDetailTheRankingAndAFightsDamageReachTheSharedTotal) {
    openTab();
    const auto* entry = button(LobbyDungeon::kRowList, 2);
    ASSERT_NE(entry, nullptr);
    driver->tapButton(*entry);  // Fenrir leads the list
    EXPECT_LE(NetDataManager::Instance()->getPingCountdown(), 0.0f) << "a ping as soon as the request ends";
    ASSERT_TRUE(waitRequest());
    driver->advance(0.5f);
    ASSERT_EQ(tab()->drawState, LobbyDungeon::kPopupDetail);
    EXPECT_EQ(tab()->currentDungeon, fenrir());
    const int boss = serverBoss();
    EXPECT_TRUE(boss == 4 || boss == 5) << boss;
    EXPECT_EQ(dungeons()->worldBossId, boss);
    EXPECT_EQ(dungeons()->worldBossTotalDamage, 0) << "a new boss: no damage yet";

    ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 32));
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupRanking);
    EXPECT_EQ(main()->rankingKind, 4);
    EXPECT_EQ(main()->rankingOwn, &fenrir()->myRanking);
    main()->doCloseRanking();
    driver->frame();

    ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 18));  // fight
    EXPECT_EQ(GameManager::Instance()->stageInfo.battleMode, 17);
    ASSERT_TRUE(fenrir()->battleData);
    EXPECT_EQ(fenrir()->battleData->bossId, 3);

    // What the victory screen sends: the fight's damage as text, with the own row.
    const std::string damage = "18446744073709551617";  // 2^64 + 1: past any 64-bit counter
    fenrir()->set(D::FENRIR_DAMAGE, damage);
    runner()->doNetSendWorldBossUpdateDamage(fenrir()->get(D::FENRIR_DAMAGE).str(), &fenrir()->myRanking);
    ASSERT_TRUE(waitRequest());
    EXPECT_EQ(serverTotal(), damage);
    EXPECT_EQ(fenrir()->myRanking.rank, 1);

    // Another account's world-boss entry sees the same total, and adds to it.
    GameManager::Instance()->stageInfo.battleMode = 0;
    login("10000000002", "second");
    runner()->doNetSendWorldBossEnter(&fenrir()->rankers, &fenrir()->myRanking);
    ASSERT_TRUE(waitRequest());
    EXPECT_EQ(dungeons()->worldBossId, boss);
    ASSERT_EQ(fenrir()->rankers.size(), 1u);
    EXPECT_EQ(fenrir()->rankers[0]->nickname, "first");
    runner()->doNetSendWorldBossUpdateDamage("100", &fenrir()->myRanking);
    ASSERT_TRUE(waitRequest());
    EXPECT_EQ(serverTotal(), "18446744073709551717");

    // A period later the next boss of the rotation takes over with a fresh board.
    server.server().api().clock().advance(7 * 86400);
    runner()->doNetSendWorldBossEnter(&fenrir()->rankers, &fenrir()->myRanking);
    ASSERT_TRUE(waitRequest());
    EXPECT_EQ(dungeons()->worldBossId, boss == 4 ? 5 : 4);
    EXPECT_EQ(dungeons()->worldBossTotalDamage, 0);
    EXPECT_TRUE(fenrir()->rankers.empty());
}

// The detail, the world ranking and a fight, as a player goes: the result screen sends the
// fight's damage; the shared total grows by exactly that, and the next account's detail shows it.
TEST_F(FenrirBoard, AFightThroughTheScreensSendsItsDamageFromTheResultScreen) {
    auto fightThroughTheScreens = [&](long long totalShown, long long damage, const std::string& picture) {
        // The bottom bar's dungeon button reads "BACK" while the tab is open.
        if (main()->state != LobbyMain::kTabDungeon) openTab();
        const auto* entry = button(LobbyDungeon::kRowList, 2);
        ASSERT_NE(entry, nullptr);
        driver->tapButton(*entry);
        ASSERT_TRUE(waitRequest());
        driver->advance(0.5f);
        ASSERT_EQ(tab()->drawState, LobbyDungeon::kPopupDetail);
        EXPECT_EQ(dungeons()->worldBossTotalDamage, totalShown);
        capture(picture + "-detail");
        // The forced synchronisation after the detail's request: the buttons wait for it.
        ASSERT_TRUE(NetDataManager::Instance()->waitIdle(std::chrono::seconds(20)));
        ASSERT_TRUE(waitRequest());
        driver->frame();
        ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 32));
        EXPECT_EQ(main()->drawState, LobbyMain::kPopupRanking)
            << popup()->isOpen << " " << popup()->message << " " << tab()->drawState << " " << main()->state;
        EXPECT_EQ(main()->rankingKind, 4);
        driver->advance(0.5f);
        capture(picture + "-ranking");
        main()->doCloseRanking();
        driver->advance(0.5f);
        ASSERT_TRUE(tap(LobbyDungeon::kRowDetail, 18));
        ASSERT_EQ(GameManager::Instance()->stageInfo.battleMode, 17);
        // The army is at Fenrir; the clock runs from there.
        ASSERT_TRUE(runUntil([] { return GameManager::Instance()->state == GameManager::kStatePlaying; }));
        arriveAtOnce();
        driver->advance(0.5f);
        capture(picture + "-fight");
        // The fight dealt this much when its time runs out.
        D* d = fenrir();
        d->fenrirDamage = damage;
        d->battleData->timeLeft = 0.05f;
        ASSERT_TRUE(runUntil([] { return GameManager::Instance()->state == GameManager::kStateLost; }));
        ASSERT_TRUE(runUntil([this] { return !paths("worldboss/update_damage").empty(); }));
        driver->advance(0.5f);
        capture(picture + "-result");
        ASSERT_TRUE(backInLobby());
        ASSERT_TRUE(runUntil([this] { return idle(); }));
        // The fight's rewards show on the list: a tap closes their popup, as the player would.
        driver->advance(1.5f);
        capture(picture + "-paid");
        for (int i = 0; i < 6 && (lobby()->buyRewards.pending || lobby()->battleRewards.pending); ++i) {
            driver->tap(g->centerX, g->centerY);
            driver->advance(0.8f);
        }
        EXPECT_FALSE(lobby()->buyRewards.pending || lobby()->battleRewards.pending);
    };

    const std::string before = serverTotal();
    ASSERT_EQ(before, "0");
    fightThroughTheScreens(0, 12345, "fenrir-e2e-first");
    ASSERT_EQ(paths("worldboss/update_damage").size(), 1u);
    EXPECT_NE(lastBody("worldboss/update_damage").find("12345"), std::string::npos);
    EXPECT_EQ(serverTotal(), "12345");
    EXPECT_EQ(fenrir()->myRanking.score, 12345);
    EXPECT_FALSE(dungeons()->owesWorldBossDamage()) << "the answered report carried the fight";

    // A second account's detail shows the first one's damage in the total and on the board.
    GameManager::Instance()->stageInfo.battleMode = 0;
    login("10000000002", "second");
    fightThroughTheScreens(12345, 655, "fenrir-e2e-second");
    EXPECT_EQ(serverTotal(), "13000") << "grown by exactly the second fight's damage";
    ASSERT_EQ(paths("worldboss/enter").size(), 2u);
    runner()->doNetSendWorldBossEnter(&fenrir()->rankers, &fenrir()->myRanking);
    ASSERT_TRUE(waitRequest());
    EXPECT_EQ(dungeons()->worldBossTotalDamage, 13000);
    ASSERT_EQ(fenrir()->rankers.size(), 2u);
    EXPECT_EQ(fenrir()->rankers[0]->nickname, "first");
    EXPECT_EQ(fenrir()->rankers[1]->nickname, "second");
    EXPECT_EQ(fenrir()->myRanking.rank, 2);
}

// A fight's report the board was not told of (every attempt failed, or the server took it
// and the replies were lost) is saved with the dungeons, as a restarted game loads it here.
// Each Fenrir entry reads the boss, sends the report, then reads the board again; one that
// fails keeps it owed, and the board ends with the damage once, whichever way it failed. A
// report of a past boss is dropped unsent: its board was cleared.
TEST_F(FenrirBoard, AnOwedReportGoesUpAtTheNextEntryUntilOneIsAnswered) {
    struct Case {
        const char* fault;
        gameserver::ScriptedReply reply;
        std::uint64_t boardAfterTheFailure;
    };
    gameserver::ScriptedReply dropped, lost;
    dropped.drop = true;
    lost.lose = true;
    const std::vector<Case> cases = {{"every attempt dropped", dropped, 0}, {"every reply lost", lost, 321}};
    const std::uint64_t me = state()->accountId;
    auto board = [&] {
        return server.server().api().withState([&](gameserver::State& s) { return s.rankings["worldboss"][me]; });
    };
    openTab();
    runner()->doNetSendWorldBossEnter(&fenrir()->rankers, &fenrir()->myRanking);
    ASSERT_TRUE(waitRequest());
    const int boss = dungeons()->worldBossId;
    auto owe = [&](int bossId, const std::string& fight) {
        Json::Value doc = dungeons()->toJson();
        doc["DAMAGE"][0] = bossId;
        doc["DAMAGE"][1] = "321";
        doc["DAMAGE"][2] = fight;
        ASSERT_TRUE(dungeons()->load(doc));
        ASSERT_TRUE(dungeons()->owesWorldBossDamage());
    };
    auto enter = [&] {
        server.server().captured().clear();
        tab()->doButtonShowDetailDungeonInfo(D::FENRIR);
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.fault);
        server.server().api().withState([&](gameserver::State& s) {
            s.rankings["worldboss"].erase(me);
            s.worldBossDamage = "0";
        });
        owe(boss, std::to_string(me) + "-00000000000000a" + std::to_string(i));
        for (int n = 0; n < HttpRequestInfo::kDamageReportAttempts; ++n)
            server.server().scripts().add("/api/v1/ranking/worldboss/update_damage", c.reply);
        enter();
        ASSERT_TRUE(runUntil([this] { return popup()->isOpen; }, 20));
        driver->advance(2.0f);
        capture(std::string("fenrir-owed-report-") + (i == 0 ? "dropped" : "lost"));
        popup()->doButton0();
        ASSERT_TRUE(waitRequest());
        EXPECT_NE(tab()->drawState, LobbyDungeon::kPopupDetail);
        EXPECT_TRUE(dungeons()->owesWorldBossDamage());
        EXPECT_EQ(dungeons()->toJson()["DAMAGE"][1].asString(), "321");
        EXPECT_EQ(board(), c.boardAfterTheFailure);

        enter();
        ASSERT_TRUE(runUntil([this] { return tab()->drawState == LobbyDungeon::kPopupDetail; }, 20))
            << popup()->message;
        EXPECT_EQ(paths("worldboss/"), (std::vector<std::string>{"/api/v1/ranking/worldboss/enter",
                                                                 "/api/v1/ranking/worldboss/update_damage",
                                                                 "/api/v1/ranking/worldboss/enter"}));
        EXPECT_EQ(board(), 321u);
        EXPECT_EQ(serverTotal(), "321");
        EXPECT_EQ(dungeons()->worldBossTotalDamage, 321) << "the board read after the report";
        EXPECT_EQ(fenrir()->myRanking.score, 321);
        EXPECT_FALSE(dungeons()->owesWorldBossDamage());
        EXPECT_FALSE(dungeons()->toJson().isMember("DAMAGE"));
        ASSERT_TRUE(NetDataManager::Instance()->waitIdle(std::chrono::seconds(20)));
        tab()->drawState = LobbyDungeon::kList;
    }

    owe(boss == 4 ? 5 : 4, std::to_string(me) + "-00000000000000b0");
    enter();
    ASSERT_TRUE(runUntil([this] { return tab()->drawState == LobbyDungeon::kPopupDetail; }, 20));
    EXPECT_TRUE(paths("worldboss/update_damage").empty());
    EXPECT_FALSE(dungeons()->owesWorldBossDamage());
    EXPECT_EQ(board(), 321u);
}

TEST_F(FenrirBoard, AWonFightsRewardsAndTicketAreOnTheServerBeforeTheListShowsThem) {
    openTab();
    D* mine = dungeons()->getDungeon(D::DIA_MINE);
    const long long jewels = state()->getItemInfo()->get(ItemInfo::JEWEL).get();
    // The victory screen's settling, then the process ends before any list frame.
    mine->calBaseStat(1);
    ASSERT_TRUE(winDungeonFight(*dungeons(), *mine, 1, rollThorGem, nullptr).applied);
    const unsigned long long account = state()->accountId;
    auto serverAsset = [&](int id) {
        return server.server().api().withState([&](gameserver::State& s) -> long long {
            const gameserver::Account* a = s.account(account);
            if (!a) return -1;
            const auto it = a->assets.find(id);
            return it == a->assets.end() ? -1 : it->second;
        });
    };
    // The forced upload goes at the next frame.
    ASSERT_TRUE(
        driver->runUntil([&] { return serverAsset(ItemInfo::JEWEL) == jewels + 11; }, std::chrono::seconds(20)));
    EXPECT_EQ(serverAsset(300021), 1) << "the spent ticket";
    EXPECT_TRUE(server.server().api().withState(
        [&](gameserver::State& s) { return s.account(account)->saves.count("dungeon") == 1; }));

    // The process ends here; the next one logs the same account in before any list frame.
    login("10000000001", "first");
    EXPECT_EQ(state()->accountId, account);
    for (auto& d : dungeons()->dungeons) EXPECT_EQ(d->rewardPending, 0) << "nothing is kept in memory to pay";
    driver->frames(3);
    NetDataManager::Instance()->forcedUpdate({});
    driver->frames(2);
    ASSERT_TRUE(NetDataManager::Instance()->waitIdle(std::chrono::seconds(20)));
    EXPECT_EQ(serverAsset(ItemInfo::JEWEL), jewels + 11) << "nothing paid again";
}

}  // namespace
}  // namespace modestest
