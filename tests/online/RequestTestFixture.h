#pragma once
// The mail, ranking and guild requests against the project's own HTTPS server: the account
// fixture with a player logged in on the server (a real account and token), the UI texts
// these requests name, and a runner whose slots start empty.
#include <chrono>
#include <string>

#include "AccountTestFixture.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "online/NetDataManager.h"

namespace onlinetest {

class RequestFixture : public AccountFixture {
protected:
    RequestFixture() {
        runner = state->getHttpManager();
        runner->resetAction();
        PopupManager::Instance()->reset();
    }
    ~RequestFixture() override {
        PopupManager::Instance()->reset();
        LobbyManager::Instance()->rebootRequested = 0;
        NetDataManager::Instance()->reset();
    }

    // A player on the server: the login's own reply, so later requests carry its token.
    void logIn() {
        ASSERT_TRUE(run(&HttpRequestInfo::httpRequestLogin)) << client->errorText;
        NetDataManager::Instance()->reset();
    }
    gameserver::Account& serverAccount() {
        return *server.server().api().withState([&](gameserver::State& s) { return s.account(state->accountId); });
    }
    // A reply for the next request to path: {"result": 0, "data": data}.
    void scriptData(const std::string& path, const std::string& data) {
        script(path, R"({"result":0,"data":)" + data + "}");
    }
    std::size_t requestCount() { return server.server().captured().size(); }
    // A member with arguments, as the runner runs it.
    template <class F>
    bool runWith(F member) {
        HttpRequestInfo::ApplyStep apply;
        if (!member(&apply)) return false;
        if (apply) apply();
        return true;
    }
    // Starts a request through the runner and hands its outcome to the frame thread.
    void runStarted(bool started) {
        ASSERT_TRUE(started);
        ASSERT_TRUE(drainOutcome());
    }

    HttpManager* runner = nullptr;
    testsupport::ScopedStringTable texts{
        {{1544, "Jewel"}, {1546, "Time ticket"}, {7, "OK"}, {1151, "Left a guild too recently"}}};
};

}  // namespace onlinetest
