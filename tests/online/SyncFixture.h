#pragma once
// The synchronisation worker against the project's own HTTPS server, in-process on loopback
// with the test CA: a fresh player state on the fixture tables, a request client aimed at the
// server, logins as the title makes them, and the frame thread's part (draining the hand-over
// queue) done by the test. The worker's 1 s pauses are recorded instead of slept. Everything
// is put back at the end: the worker is waited for, its state, the client, the popup, the
// lobby's return request and the renderer's error table.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "online/HivePlugin.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "platform/Scheduler.h"
#include "player/LogManager.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/ScopedRenderer.h"
#include "support/TestGameServer.h"

namespace synctest {

using Reply = gameserver::ScriptedReply;

// The rows of the test's server-error table (tests/fixtures/string_server_error_en.json).
inline const std::string kRow18 = "Network error.";
inline const std::string kRow20 = "The server is under maintenance.";

inline Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string why;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    EXPECT_TRUE(r->parse(text.data(), text.data() + text.size(), &v, &why)) << text;
    return v;
}

struct Login {
    std::uint64_t account = 0;
    std::string token;
    Json::Value tokenObject;
};

class SyncTest : public ::testing::Test {
protected:
    explicit SyncTest(gameserver::ServerOptions options = testsupport::testServerOptions())
        : server(std::move(options)) {
        app::RelTime.clear();
        g = RXGraphics::Instance();
        EXPECT_TRUE(g->serverErrorTable.load("string_server_error_en", 0));
        makeClient();
        user = UserDataManager::Instance();
        // What the player state queued while it was made is not this test's.
        net->restoreStartState();
        LogManager::Instance()->clear();
        net->setPause([this](int seconds) {
            std::lock_guard<std::mutex> lock(m_pauseMutex);
            m_pauses.push_back(seconds);
        });
        HivePlugin::Instance()->setLastErrorText("");
    }

    ~SyncTest() override {
        EXPECT_TRUE(net->waitIdle(std::chrono::seconds(30)));
        platform::Scheduler::getInstance()->discardPending();
        net->restoreStartState();
        HttpRequestInfo::destroyInstance();
        LobbyManager::Instance()->rebootRequested = 0;
        LobbyManager::Instance()->rebootMode = LobbyManager::kRebootUploadFirst;
        HivePlugin::Instance()->setLastErrorText("");
        app::RelTime.clear();  // a ping's server time moved the game clock
    }

    // A client with this transfer time-out in place of the one the worker reads its settings
    // from. By default the product's own: a wall-clock deadline that a loaded machine can miss
    // would fail a transfer that game time alone should decide, so only the tests of the
    // time-out itself ask for a short one.
    void makeClient(long timeoutMs = ApiSettings::kDefaultTimeoutMs,
                    long connectTimeoutMs = ApiSettings::kDefaultConnectTimeoutMs) {
        HttpRequestInfo::destroyInstance();
        ApiSettings settings;
        settings.baseUrl = server.url("/api/");
        settings.apiKey = server.apiKey();
        settings.caFile = testsupport::testCaFile();
        settings.appId = "org.example.test";
        settings.timeoutMs = timeoutMs;
        settings.connectTimeoutMs = connectTimeoutMs;
        HttpRequestInfo::pInstance = new HttpRequestInfo(settings);
    }
    HttpRequestInfo* client() { return HttpRequestInfo::pInstance; }

    // A login as the title makes it: the worker's login reset, the account and the token.
    // The captured requests start empty after it.
    Login login(const std::string& playerId) {
        Login out;
        Json::Value body(Json::objectValue);
        body["player_id"] = playerId;
        HttpRequestInfo::ApplyStep apply;
        const bool ok = client()->request(
            "v1/auth/login", HttpRequestInfo::makeBody(body),
            [&out](const Json::Value& data) -> HttpRequestInfo::ApplyStep {
                out.account = data["user"]["account_id"].asUInt64();
                out.tokenObject = data["accessToken"];
                out.token = out.tokenObject["accessToken"].asString();
                return nullptr;
            },
            &apply);
        EXPECT_TRUE(ok) << client()->errorText;
        // The player state rebuilt as after a login, without the start values it queues.
        user->init();
        net->resetForLogin();
        LogManager::Instance()->clear();
        client()->setAccessToken(out.token);
        user->accountId = out.account;
        user->updateUserToket(out.tokenObject);
        // The tests read what the worker sent.
        server.server().captured().clear();
        return out;
    }

    // The worker's task to its end, then the frame's drain of what it handed over.
    void finish() {
        ASSERT_TRUE(net->waitIdle(std::chrono::seconds(30)));
        platform::Scheduler::getInstance()->runPending();
    }

    void script(const std::string& path, Reply reply, int times = 1) {
        for (int i = 0; i < times; ++i) server.server().scripts().add("/api/" + path, reply);
    }
    static Reply status(int code, const std::string& body, const std::string& type = "application/json") {
        Reply r;
        r.status = code;
        r.body = body;
        r.contentType = type;
        return r;
    }
    static Reply dropped() {
        Reply r;
        r.drop = true;
        return r;
    }
    static Reply delayed(int ms) {
        Reply r;
        r.delayMs = ms;
        r.body = R"({"result":0,"data":{}})";
        return r;
    }

    // Bodies the server received on a path, in arrival order.
    std::vector<std::string> bodiesTo(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& r : server.server().captured().all()) {
            if (r.path == "/api/" + path) out.push_back(r.body);
        }
        return out;
    }
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const auto& r : server.server().captured().all()) out.push_back(r.path.substr(5));
        return out;
    }

    // Reads the server's record of an account.
    template <class F>
    auto onAccount(std::uint64_t id, F f) {
        return server.server().api().withState([&](gameserver::State& s) { return f(*s.account(id)); });
    }

    std::vector<int> pauses() {
        std::lock_guard<std::mutex> lock(m_pauseMutex);
        return m_pauses;
    }

    static Json::Value doc(const std::string& key, const Json::Value& value) {
        Json::Value d(Json::objectValue);
        d[key] = value;
        return d;
    }

    testsupport::PlayerStateScope scope;
    testsupport::ScopedRenderer renderer;
    RXGraphics* g = nullptr;
    testsupport::TestGameServer server;
    NetDataManager* net = NetDataManager::Instance();
    UserDataManager* user = nullptr;

private:
    std::mutex m_pauseMutex;
    std::vector<int> m_pauses;
};

}  // namespace synctest
