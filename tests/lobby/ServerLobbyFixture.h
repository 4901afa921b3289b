#pragma once
#include <optional>

#include "lobby/LobbyFixture.h"
#include "online/HttpRequestInfo.h"
#include "support/ScopedLoopbackClient.h"
#include "support/ScopedServices.h"
#include "support/TestGameServer.h"

namespace lobbytest {

// The main lobby logged in to the project's own HTTPS game server on loopback. Its tear-down
// lets the request and the synchronisation workers finish before the client goes.
class ServerLobbyTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        loopback.emplace(server);
        ASSERT_TRUE(loopback->login()) << loopback->client()->errorText;
    }
    void TearDown() override {
        NetDataManager* net = NetDataManager::Instance();
        net->uploadStopped = true;
        auto idle = [net] { return !HttpRequestInfo::Instance()->busy && !net->busy; };
        if (!idle()) {
            EXPECT_TRUE(driver->runUntil(idle, std::chrono::seconds(10), true));
        }
        loopback.reset();
        LobbyTest::TearDown();
    }

    testsupport::ScopedServices services;
    testsupport::TestGameServer server;
    std::optional<testsupport::ScopedLoopbackClient> loopback;
};

}  // namespace lobbytest
