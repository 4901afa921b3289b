#pragma once
// The account requests and the request runner against the project's own HTTPS server,
// in-process on loopback with the test CA, over the fixture tables. The client is installed
// as the process's client (the runner and the apply steps reach it through Instance()); the
// player state, the renderer's error table, the frame-thread queue and the clock are put
// back afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "graphics/RXGraphics.h"
#include "online/HivePlugin.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "platform/Scheduler.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/ScopedClock.h"
#include "support/ScopedServices.h"
#include "support/TestGameServer.h"

namespace onlinetest {

// 2026-01-01 00:00:00 UTC.
constexpr long long kNow = 1767225600;
constexpr const char* kLoginToken = "t_abcdefghijklmnopqrstuvwxyz01234";

class AccountFixture : public ::testing::Test {
protected:
    AccountFixture() {
        savedErrors = graphics->serverErrorTable;
        graphics->serverErrorTable.load("string_server_error_en", 0);
        previousError = HivePlugin::Instance()->getLastErrorText();
        HttpRequestInfo::destroyInstance();
        HttpRequestInfo::pInstance = new HttpRequestInfo(settings());
        client = HttpRequestInfo::pInstance;
        state = UserDataManager::Instance();
    }
    ~AccountFixture() override {
        // No worker may outlive the runner, nor anything it handed over the client and the
        // player state.
        HttpManager* runner = state->getHttpManager();
        EXPECT_TRUE(runner->waitFinished(runner->startedRuns(), std::chrono::seconds(30)));
        platform::Scheduler::getInstance()->discardPending();
        HttpRequestInfo::destroyInstance();
        HivePlugin::Instance()->setLastErrorText(previousError);
        graphics->serverErrorTable = savedErrors;
    }

    ApiSettings settings() {
        ApiSettings s;
        s.baseUrl = server.url("/api/");
        s.apiKey = server.apiKey();
        s.caFile = testsupport::testCaFile();
        s.appId = "org.example.test";
        s.loginNickname = "tester";
        s.loginToken = kLoginToken;
        s.loginDeviceId = "10000000001";
        return s;
    }

    void script(const std::string& path, const std::string& body) {
        gameserver::ScriptedReply r;
        r.body = body;
        server.server().scripts().add("/api/" + path, r);
    }
    std::string lastBody() {
        const auto all = server.server().captured().all();
        return all.empty() ? std::string() : all.back().body;
    }

    // A member as the runner runs it: on this thread, then its apply step.
    template <class Member>
    bool run(Member member) {
        HttpRequestInfo::ApplyStep apply;
        if (!(client->*member)(&apply)) return false;
        if (apply) apply();
        return true;
    }

    // Waits until a worker has handed its outcome over, then drains the queue as a frame does.
    static bool drainOutcome() {
        platform::Scheduler* s = platform::Scheduler::getInstance();
        if (!s->waitForPending(1, std::chrono::seconds(20))) return false;
        s->runPending();
        return true;
    }

    testsupport::PlayerStateScope scope;
    testsupport::ScopedClock clock{kNow};
    // The renderer is the process's (other singletons keep it); only its table is put back.
    RXGraphics* graphics = RXGraphics::Instance();
    RXExcel savedErrors;
    testsupport::ScopedStringTable ui{{{1544, "Jewel"}, {1546, "Time ticket"}, {7, "OK"}}};
    testsupport::ScopedServices services;
    testsupport::TestGameServer server;
    std::string previousError;
    HttpRequestInfo* client = nullptr;
    UserDataManager* state = nullptr;
};

}  // namespace onlinetest
