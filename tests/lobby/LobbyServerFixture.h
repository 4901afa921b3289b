#pragma once
// The main lobby logged in to the project's own HTTPS game server on loopback, with the UI
// texts the account and mail popups show, and helpers to find their buttons and script the
// account SDK stand-in. Only test programs that link gameserver_lib include this header.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameState.h"
#include "engine/RXStringTable.h"
#include "lobby/LobbyFixture.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "platform/AccountSdk.h"
#include "player/ItemInfo.h"
#include "support/ScopedLoopbackClient.h"
#include "support/ScopedServices.h"
#include "support/TestGameServer.h"

namespace lobbytest {

using Op = platform::AccountSdk::Operation;

// The main lobby logged in to the project's own HTTPS game server on loopback.
class ServerLobbyTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        std::map<int, std::string> rows{{kYes, "Yes"}, {kNo, "No"}, {kOk, "OK"}, {kSoon, "Soon"}};
        for (int row : {422, 423, 425, 595, 894, 895, 898, 987, 994, 1566, 1569, 1570, 1605, 1609, 1778, 1917, 1919})
            rows[row] = "ui" + std::to_string(row);
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(rows);
        loopback.emplace(server);
        ASSERT_TRUE(loopback->login()) << loopback->client()->errorText;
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
        platform::AccountSdk::getInstance()->reset();
        g->languageCode = "en";
        loopback.reset();
        LobbyTest::TearDown();
    }

    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const auto& r : server.server().captured().all()) out.push_back(r.path);
        return out;
    }
    std::string lastBody(const std::string& path) {
        std::string body;
        for (const auto& r : server.server().captured().all())
            if (r.path == "/api/" + path) body = r.body;
        return body;
    }
    // A deadline that leaves room for a loaded machine; a condition met returns at once.
    bool waitFor(const std::function<bool()>& done) { return driver->runUntil(done, std::chrono::seconds(60)); }
    // Opens a popup through its opener and lets the open motion end.
    void settle() { driver->frames(30); }
    using Button = testsupport::ScreenDriver::Button;
    const Button* menu1(int row, int frame) const {
        for (const Button& b : driver->buttons())
            if (b.anim == main()->menu1Ani && b.row == row && b.frame == frame) return &b;
        return nullptr;
    }
    const Button* popupButton(int row, int frame) const {
        for (const Button& b : driver->buttons())
            if (b.anim == popup()->popupAni && b.row == row && b.frame == frame) return &b;
        return nullptr;
    }
    static void scriptSdk(Op op, int code, bool withPlayer = false) {
        platform::AccountSdk::Outcome o;
        o.result.errorCode = code == 0 ? 0 : 1;
        o.result.code = code;
        if (withPlayer) o.player = std::make_shared<hive::PlayerInfo>();
        platform::AccountSdk::getInstance()->script(op, o);
    }
    static std::string ui(int row) { return RXStringTable::text(row); }
    static PlayerBattleInfo* accountProfile() { return player()->getPlayerBattleInfo(); }
    long long jewels() const { return player()->getItemInfo()->getAmount(ItemInfo::ETYPE(300002)).get(); }

    testsupport::ScopedServices services;
    testsupport::TestGameServer server;
    std::optional<testsupport::ScopedLoopbackClient> loopback;
};

}  // namespace lobbytest
