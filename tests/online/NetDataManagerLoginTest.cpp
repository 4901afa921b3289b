// The real login and the synchronisation worker: what a failed upload carried over survives
// the login's reset and reaches the server with that account's save download.
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "online/AccountTestFixture.h"
#include "online/NetDataManager.h"

namespace onlinetest {
namespace {

class SyncLoginTest : public AccountFixture {
protected:
    SyncLoginTest() {
        net->restoreStartState();
        net->setPause([](int) {});
    }
    ~SyncLoginTest() override {
        EXPECT_TRUE(net->waitIdle(std::chrono::seconds(30)));
        platform::Scheduler::getInstance()->discardPending();
        net->restoreStartState();
        LobbyManager::Instance()->rebootRequested = 0;
        LobbyManager::Instance()->rebootMode = LobbyManager::kRebootUploadFirst;
    }
    void finish() {
        ASSERT_TRUE(net->waitIdle(std::chrono::seconds(30)));
        platform::Scheduler::getInstance()->runPending();
    }
    NetDataManager* net = NetDataManager::Instance();
};

TEST_F(SyncLoginTest, TheLoginKeepsWhatAFailedUploadCarriedOverForThatAccountsSaveDownload) {
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestLogin)) << client->errorText;
    const std::uint64_t account = state->accountId;
    Json::Value progress(Json::objectValue);
    progress["stage"] = 42;
    net->setSaveData("quest", progress);
    script("v1/user/update/savedata", "oops");
    net->doNetSendUpdateAssets();
    finish();
    ASSERT_TRUE(PopupManager::Instance()->isOpen);
    PopupManager::Instance()->reset();

    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestLogin)) << client->errorText;
    EXPECT_EQ(state->accountId, account);
    ASSERT_TRUE(net->hasCarryOver());
    net->doNetSendGetSaveData();
    finish();
    EXPECT_FALSE(PopupManager::Instance()->isOpen) << PopupManager::Instance()->message;
    EXPECT_FALSE(net->hasCarryOver());
    const Json::Value stored =
        server.server().api().withState([&](gameserver::State& s) { return s.account(account)->saves["quest"]; });
    EXPECT_EQ(stored, progress);
}

}  // namespace
}  // namespace onlinetest
