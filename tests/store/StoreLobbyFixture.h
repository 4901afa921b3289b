#pragma once
// The whole application on the sample content and sheets, in the main lobby, logged in to the
// project's own HTTPS game server on loopback, with the store's UI texts and helpers to reach
// the store's goods tabs, press their cards and script the platform store stand-in. Only test
// programs that link gameserver_lib include this header.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameState.h"
#include "frame/FrameFixture.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "lobby/LobbyMain.h"
#include "online/HivePlugin.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "platform/AccountSdk.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"
#include "store/PackageManager.h"
#include "store/StoreManager.h"
#include "support/SampleTables.h"
#include "support/ScopedLoopbackClient.h"
#include "support/ScopedServices.h"
#include "support/TestGameServer.h"

namespace storelobbytest {

using Op = platform::AccountSdk::Operation;

class StoreLobby : public frametest::FrameTest {
protected:
    // UI texts the goods tabs and the purchase road show.
    static constexpr int kNotEnough = 836, kRestoreOffer = 863, kGuestLink = 893, kComplete = 903, kConfirm = 993,
                         kRewardTitle = 1108, kBuysLeft = 1497;

    void SetUp() override {
        testsupport::installSampleTables(paths.resourceRoot());
        start();
        std::map<int, std::string> rows{{kYes, "Yes"}, {kNo, "No"}, {kOk, "OK"}, {kSoon, "Soon"}};
        for (int row : {kNotEnough, kRestoreOffer, kGuestLink, kComplete, kConfirm, kRewardTitle, kBuysLeft})
            rows[row] = "ui" + std::to_string(row);
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(rows);
        enterLobby();
        user = UserDataManager::Instance();
        user->init();
        user->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 12);
        store = user->getStoreManager();
        items = user->getItemInfo();
        NetDataManager::Instance()->reset();
        LogManager::Instance()->clear();
        // The server's clock is the game's pinned one, so the login keeps the game's time.
        server.server().api().clock().set(1767225600);
        loopback.emplace(server);
        ASSERT_TRUE(loopback->login()) << loopback->client()->errorText;
        hive()->loginType = "GOOGLE";
        // The login's first check runs the store's daily reset (on the server's clock).
        store->checkUpgrade();
        server.server().captured().clear();
        driver->frame();
    }
    void TearDown() override {
        NetDataManager* net = NetDataManager::Instance();
        net->uploadStopped = true;
        auto idle = [net] { return !HttpRequestInfo::Instance()->busy && !net->busy; };
        if (!idle()) {
            EXPECT_TRUE(driver->runUntil(idle, std::chrono::seconds(60), true));
        }
        sdk()->reset();
        HivePlugin* h = hive();
        h->callbackReset();
        h->sdkBusy = h->purchaseRunning = false;
        h->restoreInfoList.clear();
        h->marketInfoList.clear();
        h->loginType.clear();
        h->setLastErrorText("");
        loopback.reset();
        stop();
        UserDataManager::resetInstance();
    }

    static platform::AccountSdk* sdk() { return platform::AccountSdk::getInstance(); }
    static HivePlugin* hive() { return HivePlugin::Instance(); }
    LobbyMain* main() const { return lobby()->lobbyMain; }
    LobbyStore* shop() const { return lobby()->lobbyStore; }
    PackageInfo* package(int id) {
        PackageInfo* p = PackageManager::Instance()->getPackage(id);
        EXPECT_NE(p, nullptr) << id;
        return p;
    }
    long long held(int id) const { return items->get(static_cast<ItemInfo::ETYPE>(id)).getInt64(); }

    // The store tab of the main lobby through its bar button, then a goods state as other
    // screens open it.
    void openStore(int goodsState) {
        if (main()->state != LobbyMain::kTabStore) main()->setState(LobbyMain::kTabStore);
        driver->frame();
        ASSERT_EQ(main()->state, LobbyMain::kTabStore);
        shop()->setState(goodsState);
        driver->frames(2);
    }
    // The nth button of the last frame drawn from a row and frame of an animation.
    const testsupport::ScreenDriver::Button* button(const RXAnimationInfo* ani, int row, int frame, int nth = 0) {
        return driver->findFrameButton(ani, row, frame, nth);
    }
    // Taps a button of the last frame and lets the popup layer open.
    bool tap(const testsupport::ScreenDriver::Button* b) {
        if (!b || !b->enabled) return false;
        driver->tapButton(*b);
        driver->frames(30);
        return true;
    }
    // Closes the popup layer's box without choosing.
    void closeBox() {
        popup()->reset();
        driver->frame();
    }
    // With RX_TEST_PICTURES set, the last frame as a picture in that folder.
    void capture(const std::string& name) { ASSERT_TRUE(driver->writePicture(name)); }
    // The popup layer's first or second button (they come after its other buttons).
    bool tapPopup(int which) {
        std::vector<const testsupport::ScreenDriver::Button*> found;
        for (const auto& c : driver->buttons())
            if (c.anim == popup()->popupAni && c.enabled) found.push_back(&c);
        const int buttons = popup()->twoButtons ? 2 : 1;
        if (which >= buttons || static_cast<int>(found.size()) < buttons) return false;
        driver->tapButton(*found[found.size() - static_cast<std::size_t>(buttons - which)]);
        driver->frames(30);
        return true;
    }
    std::vector<Op> operations() const {
        std::vector<Op> ops;
        for (const auto& c : sdk()->calls()) ops.push_back(c.operation);
        return ops;
    }
    int count(Op op) const {
        int n = 0;
        for (const auto& c : sdk()->calls()) n += c.operation == op;
        return n;
    }
    std::vector<std::string> finished() const {
        std::vector<std::string> out;
        for (const auto& c : sdk()->calls())
            if (c.operation == Op::TransactionFinish) out.push_back(c.marketPid);
        return out;
    }
    // Frames at the frame rate until done holds (other threads' answers arrive meanwhile).
    bool waitFor(const std::function<bool()>& done) { return driver->runUntil(done, std::chrono::seconds(60), false); }
    // The game log's entries of a type: those uploaded to the server, then those still waiting.
    std::vector<Json::Value> logs(int type) {
        std::vector<Json::Value> out;
        const Json::Value uploaded = server.server().api().withState([](gameserver::State& s) {
            for (auto& [id, a] : s.accounts)
                if (a.nickname == "tester") return a.gameLog;
            return Json::Value(Json::arrayValue);
        });
        for (const Json::Value& e : uploaded)
            if (e["type"].asInt() == type) out.push_back(e["log"]);
        for (const Json::Value& e : LogManager::Instance()->getLogs())
            if (e["type"].asInt() == type) out.push_back(e["log"]);
        return out;
    }
    // The buyer's mails on the server.
    std::vector<gameserver::Mail> serverMails() {
        return server.server().api().withState([](gameserver::State& s) {
            std::vector<gameserver::Mail> out;
            for (auto& [id, a] : s.accounts)
                if (a.nickname == "tester") out = a.mails;
            return out;
        });
    }

    testsupport::ScopedServices services;
    testsupport::TestGameServer server;
    std::optional<testsupport::ScopedLoopbackClient> loopback;
    UserDataManager* user = nullptr;
    StoreManager* store = nullptr;
    ItemInfo* items = nullptr;
};

}  // namespace storelobbytest
