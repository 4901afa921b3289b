#pragma once
// The whole application on the sample animations and the fixture tables, in the main lobby,
// logged in to the project's own HTTPS server on loopback (with the sample arena population and
// the tower's rankers): the arena, dungeon and tower tabs played from their buttons to a fought
// battle and what its result screen sends.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "Json.h"
#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXThread.h"
#include "engine/RXTime.h"
#include "frame/FrameFixture.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "lobby/LobbyMain.h"
#include "modes/DungeonInfo.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "platform/Scheduler.h"
#include "player/UserDataManager.h"
#include "support/ScopedLoopbackClient.h"
#include "support/TestGameServer.h"
#include "support/TestPaths.h"

namespace modestest {

inline Json::Value readServerJson(const std::string& file) {
    std::ifstream in(std::string(testsupport::serverConfigDir()) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    Json::Value v;
    std::string error;
    EXPECT_TRUE(gameserver::parseJson(text.str(), &v, &error)) << file << ": " << error;
    return v;
}

// The local server as the sample configuration runs it: the world boss rotating weekly between
// two bosses, the arena population, tokens that outlive a test's moves of the server clock.
inline gameserver::ServerOptions modesServerOptions() {
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.api.worldBossIds = {4, 5};
    o.api.worldBossPeriodSeconds = 7 * 86400;
    o.api.tokenLifetimeSeconds = 60 * 86400;
    o.api.arenaPopulation = readServerJson("arena_population.json");
    return o;
}

class ModesOnServer : public frametest::FrameTest {
protected:
    void SetUp() override {
        frametest::dropLeftoverApplication();
        copyFixtureTables();
        start();
        enterLobby();
        std::string error;
        ASSERT_TRUE(server.server().api().seedTowerRankers(readServerJson("population.json"), &error)) << error;
        login("10000000001", "first");
    }
    void TearDown() override {
        HttpManager* h = runner();
        EXPECT_TRUE(h->waitFinished(h->startedRuns(), std::chrono::seconds(30)));
        EXPECT_TRUE(NetDataManager::Instance()->waitIdle(std::chrono::seconds(30)));
        platform::Scheduler::getInstance()->discardPending();
        HttpRequestInfo::destroyInstance();
        app::RelTime.clear();
        stop();
        UserDataManager::resetInstance();
    }

    // A login of the device's account as the login request's worker does it. The game clock
    // stays the test's own (the login would set it to the server's, which follows the real
    // time of day and so the lobby's midnight pause).
    void login(const std::string& device, const std::string& nickname) {
        // Another device has a player id of its own, so the server makes it an account of its own.
        if (!lastDevice.empty() && device != lastDevice) state()->devicePlayerId = state()->generate_unique_id();
        lastDevice = device;
        // The synchronisation worker reads the client's token while it sends: let it finish
        // before the client goes.
        EXPECT_TRUE(RXThread::waitEveryWorker(std::chrono::seconds(30)));
        HttpRequestInfo::destroyInstance();
        HttpRequestInfo::pInstance = new HttpRequestInfo(testsupport::loopbackSettings(server, device, nickname));
        HttpRequestInfo::ApplyStep apply;
        ASSERT_TRUE(HttpRequestInfo::pInstance->httpRequestLogin(&apply)) << HttpRequestInfo::pInstance->errorText;
        if (apply) apply();
        app::RelTime.clear();
        afterLogin();
        driver->frame();
    }
    // What a test's tab needs after the records were rebuilt by a login.
    virtual void afterLogin() {}

    static UserDataManager* state() { return UserDataManager::Instance(); }
    static HttpManager* runner() { return state()->getHttpManager(); }
    LobbyMain* main() const { return lobby()->lobbyMain; }

    bool idle() const { return !HttpRequestInfo::pInstance->busy.load(); }
    bool waitRequest() {
        if (idle()) return true;
        return driver->runUntil([this] { return idle(); }, std::chrono::seconds(20), true);
    }
    bool runUntil(const std::function<bool()>& done, int seconds = 30) {
        return driver->runUntil(done, std::chrono::seconds(seconds));
    }
    // The army stands at its wave's ground at once. (On the fixture tables the army walks a few pixels a
    // minute, so a fight played frame by frame would never meet its enemies.)
    static void arriveAtOnce() {
        GameManager* scene = GameManager::Instance();
        DungeonInfo::DUNGEON_DATA* d = scene->dungeonData();
        if (scene->state != GameManager::kStatePlaying || scene->waveArrived || !d) return;
        scene->waveArrived = 1;
        for (int k = 0; k < DungeonInfo::kWaves; ++k) d->waves[static_cast<std::size_t>(k)].spawnNow = k == d->waveIndex;
    }
    // Frames until the battle plays with a living enemy on the field, the army arriving at once.
    bool untilEnemies() {
        return runUntil([] {
            arriveAtOnce();
            GameManager* scene = GameManager::Instance();
            PlayerManager* m = scene->playerManager.get();
            if (!m || scene->state != GameManager::kStatePlaying) return false;
            for (int i = 0; i < m->enemyCount; ++i)
                if (Player* e = m->getEnemy(i); e && e->motion != Player::DIE) return true;
            return false;
        });
    }
    static void killEnemies() {
        PlayerManager* m = GameManager::Instance()->playerManager.get();
        for (int i = 0; m && i < m->enemyCount; ++i)
            if (Player* e = m->getEnemy(i); e && e->motion != Player::DIE) e->set(Player::HP, 0);
    }
    // Back in the lobby after the result screen: the loading of battle mode 0 has ended.
    bool backInLobby() {
        return runUntil([] {
            GameManager* scene = GameManager::Instance();
            return scene->stageInfo.battleMode == 0 && scene->state != GameManager::kStateLoading &&
                   scene->state != GameManager::kStateWon && scene->state != GameManager::kStateLost;
        });
    }
    // The logged-in account's score on one of the server's boards (0 when it has none).
    unsigned long long boardScore(const std::string& name) {
        const unsigned long long account = state()->accountId;
        return server.server().api().withState([&](gameserver::State& s) -> unsigned long long {
            const auto& board = s.rankings[name];
            const auto it = board.find(account);
            return it == board.end() ? 0 : it->second;
        });
    }
    // The requests the server took whose path holds part, in the order they came.
    std::vector<std::string> paths(const std::string& part) {
        std::vector<std::string> out;
        for (const auto& c : server.server().captured().all())
            if (c.path.find(part) != std::string::npos) out.push_back(c.path);
        return out;
    }
    std::string lastBody(const std::string& part) {
        std::string body;
        for (const auto& c : server.server().captured().all())
            if (c.path.find(part) != std::string::npos) body = c.body;
        return body;
    }
    void capture(const std::string& name) { EXPECT_TRUE(driver->writePicture(name)); }

    testsupport::TestGameServer server{modesServerOptions()};
    std::string lastDevice;
};

}  // namespace modestest
