#pragma once
// The title's boot as the player meets it: the application on the sample animations, the
// project's own HTTPS game server in-process on loopback, a fresh writable folder. The
// server's captured requests tell what the boot asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SampleAnimations.h"
#include "battle/GameManager.h"
#include "engine/CCipher.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/LobbyTitle.h"
#include "frame/PopupManager.h"
#include "online/HivePlugin.h"
#include "online/HttpManager.h"
#include "platform/AccountSdk.h"
#include "platform/JavaSide.h"
#include "platform/UserDefault.h"
#include "player/UserDataManager.h"
#include "support/ScopedClock.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"
#include "support/TestPaths.h"

namespace titletest {

using testsupport::ScreenDriver;

using testsupport::ScreenDriver;

// The platform's player id, which the player-id check sends, and the device's, which the
// login sends: the same here, so both find the test's accounts.
inline constexpr std::int64_t kPlatformPlayer = 4242;
inline constexpr const char* kPlayerId = "4242";
inline constexpr long long kGold = 98765;

inline Json::Value serverConfig() {
    std::string text;
    gameserver::readWholeFile(std::string(testsupport::serverConfigDir()) + "/remote_config.json", &text);
    Json::Value config;
    gameserver::parseJson(text, &config, nullptr);
    return config;
}

inline gameserver::ServerOptions bootServerOptions() {
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.api.remoteConfig = serverConfig();
    return o;
}

// The stored resource version, as the title keeps it.
inline std::string storedResourceVersion() {
    const platform::Data stored = platform::UserDefault::getInstance()->getDataForKey("RVersion");
    return stored.isNull() ? std::string() : CCipher::DecryptString(&stored, nullptr);
}

inline void storeResourceVersion(int version) {
    platform::Data data;
    CCipher::EncryptString(&data, std::to_string(version), nullptr);
    platform::UserDefault::getInstance()->setDataForKey("RVersion", data);
}

// The boot on one writable folder and resource root: the settings that aim the game at the
// server go into the settings store there, so a second process on the same folders boots the
// same way.
// Points the client at the in-process server as a player's settings would: its API address,
// the test CA and the server's key in a file of the given folder; the platform's player anew.
inline void pointClientAt(testsupport::TestGameServer& server, const testsupport::TempDir& keys) {
    testsupport::writeFile(keys.file("api-key"), server.apiKey() + "\n");
    platform::UserDefault* settings = platform::UserDefault::getInstance();
    settings->setStringForKey("BASE_URL", server.url("/api/"));
    settings->setStringForKey("CA_FILE", testsupport::testCaFile());
    settings->setStringForKey("API_KEY_FILE", keys.file("api-key"));
    platform::AccountSdk::getInstance()->reset();
}

// The platform's player, the wrapper's login and the game clock's offset as a run of the whole
// program found them.
inline void resetPlatformLogin(bool hadOffset, const _FILETIME& previousOffset) {
    platform::AccountSdk::getInstance()->reset();
    HivePlugin* hive = HivePlugin::Instance();
    hive->playerId = 0;
    hive->loginType.clear();
    hive->guestLogin = false;
    hive->sdkBusy = false;
    if (hadOffset)
        app::RelTime.set(previousOffset);
    else
        app::RelTime.clear();
}

class BootRun {
public:
    BootRun() {
        platform::JavaSide::getInstance()->install(java);
        driver = std::make_unique<ScreenDriver>(ScreenDriver::kApplication);
        // After the driver: the wrapper keeps the renderer it finds when it is made.
        HivePlugin::Instance()->playerId = kPlatformPlayer;
        texts =
            std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{{7, "OK"},
                                                                                        {71, "No network"},
                                                                                        {894, "Linked"},
                                                                                        {942, "Play as a guest?"},
                                                                                        {1901, "To be deleted"},
                                                                                        {1902, "Cancel it"},
                                                                                        {1903, "Blocked"},
                                                                                        {1904, "Quit"},
                                                                                        {1905, "Deletion cancelled"},
                                                                                        {1566, "Empty"},
                                                                                        {1569, "Length"},
                                                                                        {1570, "Characters"}});
    }
    ~BootRun() {
        texts.reset();
        driver.reset();
        platform::JavaSide::getInstance()->install();
    }

    LobbyManager* lobby() const { return LobbyManager::Instance(); }
    LobbyTitle* title() const { return LobbyManager::Instance()->title; }
    PopupManager* popup() const { return PopupManager::Instance(); }
    UserDataManager* user() const { return UserDataManager::Instance(); }
    int drawState() const { return title() ? title()->drawState : -1; }

    // Frames until done, noting each title draw state the frames passed.
    bool runUntil(const std::function<bool()>& done, int seconds = 30) {
        return driver->runUntil(
            [&] {
                const int s = drawState();
                if (lobby()->state == LobbyManager::kStateTitle && (passed.empty() || passed.back() != s))
                    passed.push_back(s);
                return done();
            },
            std::chrono::seconds(seconds));
    }
    bool runToState(int s, int seconds = 30) {
        return runUntil([&] { return drawState() == s; }, seconds);
    }
    bool inLobby() const {
        return lobby()->state == LobbyManager::kStateMain && GameCanvas::Instance()->gameState == 1 &&
               GameManager::Instance()->state != GameManager::kStateLoading;
    }
    bool popupWith(const std::string& message) const { return popup()->isOpen && popup()->message == message; }
    // The popup's first (or second) button, and the frames of its close.
    void pressPopup(int button = 0) {
        if (button == 0)
            popup()->doButton0();
        else
            popup()->doButton1();
        const double until = driver->clock() + 0.4;
        runUntil([&] { return driver->clock() >= until; });
    }
    // Touch to start, once the prompt is up.
    bool touchToStart() {
        if (!runToState(LobbyTitle::kTouchToStart)) return false;
        driver->tap(360, 700);
        return true;
    }
    bool bootToLobby() {
        return touchToStart() && runUntil([&] { return inLobby(); });
    }

    platform::JavaSideDefaults java;
    std::unique_ptr<ScreenDriver> driver;
    std::unique_ptr<testsupport::ScopedStringTable> texts;
    std::vector<int> passed;
};

class TitleBoot : public ::testing::Test {
protected:
    void SetUp() override {
        hadOffset = app::RelTime.get(previousOffset);
        host::writeSampleAnimations(paths.resourceRoot());
        pointClientAt(server, keys);
        platform::UserDefault::getInstance()->setStringForKey("TEST_PLAYER_ID", kPlayerId);
        hive::PlayerInfo player;
        player.playerId = kPlatformPlayer;
        platform::AccountSdk::getInstance()->setCurrentPlayer(player);
    }
    void TearDown() override {
        run.reset();
        resetPlatformLogin(hadOffset, previousOffset);
    }

    BootRun& start() {
        run = std::make_unique<BootRun>();
        return *run;
    }

    // "METHOD /path" of every request the server saw, those starting with prefix.
    std::vector<std::string> requests(const std::string& prefix = "") {
        std::vector<std::string> out;
        for (const gameserver::CapturedRequest& r : server.server().captured().all()) {
            const std::string line = r.method + " " + r.path;
            if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
        }
        return out;
    }
    // A boot into the lobby that sends a report an earlier run owed (its path): a dropped
    // report's error popup at the save download is answered, and the report must have gone up
    // after the save download and before the ping.
    BootRun& bootSendingOwedReport(const std::string& path, bool dropped) {
        server.server().captured().clear();
        run.reset();
        BootRun& r = start();
        EXPECT_TRUE(r.touchToStart());
        EXPECT_TRUE(r.runUntil([&] { return r.inLobby() || r.popup()->isOpen; }));
        if (dropped) {
            EXPECT_EQ(r.popup()->title, HttpManager::kErrorTitle);
            EXPECT_EQ(r.drawState(), LobbyTitle::kSaveDownloadWait);
            r.pressPopup();
        }
        EXPECT_TRUE(r.runUntil([&] { return r.inLobby(); }));
        const std::vector<std::string> seen = requests("POST /api/v1/");
        const auto at = [&](const std::string& line) {
            return std::find(seen.begin(), seen.end(), line) - seen.begin();
        };
        const std::string report = "POST " + path;
        EXPECT_LT(at("POST /api/v1/user/get/savedata"), at(report));
        EXPECT_LT(at(report), at("POST /api/v1/user/ping")) << ::testing::PrintToString(seen);
        return r;
    }
    std::uint64_t addAccount(int channel, int type = 0) {
        return server.server().api().withState([&](gameserver::State& s) {
            gameserver::Account a;
            a.id = s.nextAccountId++;
            a.playerId = kPlayerId;
            a.channel = channel;
            a.type = type;
            a.deleteRequestTime = server.server().api().clock().now();
            s.accounts[a.id] = a;
            return a.id;
        });
    }
    void script(const std::string& path, int status, const std::string& body, int times = 1) {
        for (int i = 0; i < times; ++i) {
            gameserver::ScriptedReply reply;
            reply.status = status;
            reply.body = body;
            server.server().scripts().add(path, reply);
        }
    }
    static bool isSubsequence(const std::vector<int>& seen, const std::vector<int>& expected) {
        auto it = seen.begin();
        for (int e : expected) {
            it = std::find(it, seen.end(), e);
            if (it == seen.end()) return false;
            ++it;
        }
        return true;
    }

    testsupport::ScopedClock clock{1767225600, 1000};
    testsupport::ScopedPlatformPaths paths;
    testsupport::TempDir keys;
    testsupport::TestGameServer server{bootServerOptions()};
    std::unique_ptr<BootRun> run;
    _FILETIME previousOffset;
    bool hadOffset = false;
};

}  // namespace titletest
