// The request runner: one request on a worker, one outcome on the frame thread (the reply's
// effects and one success action, or the error popup), the action slots and the gate it
// shares with the synchronisation worker.
#include "online/HttpManager.h"

#include <string>
#include <vector>

#include "AccountTestFixture.h"
#include "engine/RXFile.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "online/TransferGate.h"
#include "platform/Director.h"
#include "support/LogCapture.h"

namespace onlinetest {
namespace {

class Runner : public AccountFixture {
protected:
    Runner() {
        runner = state->getHttpManager();
        runner->resetAction();
        PopupManager::Instance()->reset();
    }
    ~Runner() override {
        PopupManager::Instance()->reset();
        LobbyManager::Instance()->rebootRequested = 0;
        platform::Director::getInstance()->reset();
    }

    // A request whose reply is a server result code.
    void failNextLogin(int code) { script("v1/auth/login", R"({"result":)" + std::to_string(code) + "}"); }
    // Starts a request and hands its outcome to the frame thread.
    void runCode(int code) {
        ASSERT_TRUE(runner->startRequest(code));
        ASSERT_TRUE(drainOutcome());
    }
    std::function<void()> record(const std::string& name) {
        return [this, name] { ran.push_back(name); };
    }

    HttpManager* runner = nullptr;
    PopupManager* popup = PopupManager::Instance();
    std::vector<std::string> ran;
};

TEST_F(Runner, OneSuccessRunsOneActionAndAFailureDropsTheRest) {
    runner->setOkAction(record("A"));
    runner->setOkAction(record("B"));
    runner->setErrorAction(record("E"));
    runCode(HttpManager::kFriendList);
    EXPECT_EQ(ran, std::vector<std::string>{"A"});
    runCode(HttpManager::kFriendList);
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));

    runner->setOkAction(record("C"));
    runner->setOkAction(record("D"));
    runner->setErrorAction(record("E"));
    failNextLogin(-20);
    runCode(HttpManager::kLogin);
    EXPECT_TRUE(popup->isOpen);
    EXPECT_EQ(popup->title, "Network Message !!");
    EXPECT_EQ(popup->message, client->getErrorMessage(-20));
    for (int slot = 1; slot <= 4; ++slot) EXPECT_FALSE(runner->hasOkAction(slot)) << slot;
    EXPECT_TRUE(runner->hasErrorAction());
    ASSERT_TRUE(popup->action0);
    popup->action0();  // the button runs a copy of the error action
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "E"}));
}

TEST_F(Runner, FiveSuccessActionsKeepTheFirstThreeAndTheLast) {
    for (const char* name : {"1", "2", "3", "4", "5"}) runner->setOkAction(record(name));
    for (int i = 0; i < 5; ++i) runCode(HttpManager::kFriendList);
    EXPECT_EQ(ran, (std::vector<std::string>{"1", "2", "3", "5"}));
    EXPECT_TRUE(state->friendListFlag);
}

TEST_F(Runner, TheErrorCodeChoosesThePopupsButton) {
    struct Case {
        const char* what;
        int code;
        bool errorActionFirst;  // set before the success action, which empties it
        bool withErrorAction;
        bool buttonAction;
        bool reboot;
        bool ends;  // pressing the button ends the program
    };
    const std::vector<Case> cases = {
        {"an error action emptied by setOkAction", -20, true, true, false, false, false},
        {"a lost login returns to the title at once", -11, false, true, false, true, false},
        {"a logout code without an error action", -113, false, false, true, false, true},
        {"the other logout code over an error action", -133, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ran.clear();
        runner->resetAction();
        popup->reset();
        LobbyManager::Instance()->rebootRequested = 0;
        platform::Director::getInstance()->reset();
        if (c.errorActionFirst) runner->setErrorAction(record("E"));
        runner->setOkAction(record("A"));
        if (c.withErrorAction && !c.errorActionFirst) runner->setErrorAction(record("E"));
        failNextLogin(c.code);
        runCode(HttpManager::kLogin);
        EXPECT_TRUE(popup->isOpen);
        EXPECT_EQ(static_cast<bool>(popup->action0), c.buttonAction);
        EXPECT_EQ(LobbyManager::Instance()->rebootRequested, c.reboot ? 1 : 0);
        if (popup->action0) popup->action0();
        EXPECT_EQ(platform::Director::getInstance()->isEnded(), c.ends);
        EXPECT_TRUE(ran.empty());
    }
}

TEST_F(Runner, TheBootRequestsHandTheirFailureToTheErrorAction) {
    runner->setOkAction(record("A"));
    runner->setErrorAction(record("E"));
    server.server().stop();
    runCode(HttpManager::kRemoteData);
    EXPECT_EQ(ran, std::vector<std::string>{"E"});
    EXPECT_FALSE(popup->isOpen);
    EXPECT_TRUE(runner->hasOkAction(1));
    runCode(HttpManager::kCheckPlayerId);
    EXPECT_EQ(ran, (std::vector<std::string>{"E", "E"}));
    EXPECT_TRUE(runner->hasOkAction(1));
}

TEST_F(Runner, EmptySlotsAndTheNoRequestCodeStillClearTheFlags) {
    for (int code : {static_cast<int>(HttpManager::kNone), 47, static_cast<int>(HttpManager::kFriendList)}) {
        SCOPED_TRACE(code);
        runCode(code);
        EXPECT_FALSE(client->busy);
        EXPECT_FALSE(runner->running);
        EXPECT_FALSE(popup->isOpen);
    }
    runner->setOkAction(record("A"));
    runCode(HttpManager::kNone);
    EXPECT_TRUE(ran.empty()) << "no request, no success";
}

TEST_F(Runner, BusyIsSetWhenTheStarterReturnsAndASecondStarterStartsNothing) {
    testsupport::LogCapture log;
    std::unique_lock<std::mutex> gate = TransferGate::Instance().acquire();
    runner->doNetSendLogin();
    EXPECT_TRUE(client->busy);
    runner->doNetSendCheckPlayerID();
    EXPECT_EQ(runner->getRequestCode(), HttpManager::kLogin);
    EXPECT_EQ(runner->startedRuns(), 1);
    bool logged = false;
    for (const std::string& line : log.lines()) logged |= line.find("request 18 not started") != std::string::npos;
    EXPECT_TRUE(logged);

    // The gate is held as the synchronisation worker holds it for a task: nothing transfers.
    EXPECT_FALSE(server.server().captured().waitFor(1, std::chrono::milliseconds(300)));
    gate.unlock();
    EXPECT_TRUE(server.server().captured().waitFor(1, std::chrono::seconds(20)));
    ASSERT_TRUE(drainOutcome());
    EXPECT_FALSE(client->busy);
    EXPECT_EQ(server.server().captured().size(), 1u);
}

TEST_F(Runner, ThePlayerStateChangesAtTheDrainBeforeTheSuccessAction) {
    script("v1/auth/login", R"({"result":0,"data":{"time":1767225600,"user":{"account_id":42}}})");
    unsigned long long seenByAction = 0;
    runner->setOkAction([&] { seenByAction = state->accountId; });
    runner->doNetSendLogin();
    ASSERT_TRUE(platform::Scheduler::getInstance()->waitForPending(1, std::chrono::seconds(20)));
    EXPECT_EQ(state->accountId, 0u) << "the worker leaves the player state alone";
    EXPECT_TRUE(client->busy);
    platform::Scheduler::getInstance()->runPending();
    EXPECT_EQ(state->accountId, 42u);
    EXPECT_EQ(seenByAction, 42u);
}

TEST_F(Runner, TheOtherAccountCodesReachTheServer) {
    runCode(HttpManager::kLogin);
    for (int code : {HttpManager::kRefreshToken, HttpManager::kLinkAccount, HttpManager::kDeleteAccount,
                     HttpManager::kCancelDeleteAccount, HttpManager::kRemoteData, HttpManager::kCheckPlayerId}) {
        SCOPED_TRACE(code);
        runner->setOkAction(record(std::to_string(code)));
        runCode(code);
        EXPECT_FALSE(popup->isOpen) << client->errorText;
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"1", "15", "48", "49", "17", "18"}));
    const auto captured = server.server().captured().all();
    ASSERT_EQ(captured.size(), 7u);
    EXPECT_EQ(captured[1].path, "/api/v1/auth/refresh_token");
    EXPECT_EQ(captured[6].path, "/api/v1/auth/check/player_id");
}

TEST_F(Runner, TheFriendMailCodeWritesTheFriendFileThenSucceeds) {
    state->friendIdList = {"a"};
    runner->setOkAction(record("A"));
    runCode(HttpManager::kPostMailToFriend);
    EXPECT_EQ(ran, std::vector<std::string>{"A"});
    EXPECT_TRUE(state->friendIdList.empty());
    EXPECT_EQ(
        testsupport::readFile(RXFile::Instance()->downloadFolder + UserDataManagerBase::SAVE_FILE_FRIEND_INFO_NAME)
            .size(),
        10u);
    EXPECT_TRUE(server.server().captured().all().empty()) << "no request";
}

TEST_F(Runner, UploadingSaveDataDirectlyDoesNothing) {
    runner->doNetSendUploadSaveData();
    EXPECT_FALSE(client->busy);
    EXPECT_EQ(runner->startedRuns(), 0);
}

}  // namespace
}  // namespace onlinetest
