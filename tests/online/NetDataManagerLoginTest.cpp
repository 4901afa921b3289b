// The real login and the synchronisation worker: what a failed upload carried over survives
// the login's reset and reaches the server with that account's save download.
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "online/AccountTestFixture.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"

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

// A daily quest's claim credits its jewels and marks the quest taken; before the next upload
// a failed request's popup (the mail claim's) takes the game back to its title, which sends
// nothing first. The new boot's login keeps both for the save download, which sends them
// before it reads the server's copy back: the mark is not lost, nor is the credit.
TEST_F(SyncLoginTest, TheLoginKeepsWhatTheEndingSessionHadNotSentAndItGoesUpBeforeTheDownload) {
    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestLogin)) << client->errorText;
    const std::uint64_t account = state->accountId;
    net->doNetSendGetSaveData();
    finish();
    Json::Value taken(Json::objectValue);
    taken["DAILY"]["83003"] = Json::Value(Json::arrayValue);
    taken["DAILY"]["83003"].append(10);
    taken["DAILY"]["83003"].append(1);
    net->setSaveData("quest", taken);
    net->setSaveAsset(ItemInfo::JEWEL, 1212);

    ASSERT_TRUE(run(&HttpRequestInfo::httpRequestLogin)) << client->errorText;
    EXPECT_EQ(state->accountId, account);
    ASSERT_TRUE(net->hasCarryOver()) << "the unsent mark and credit are kept";
    net->doNetSendGetSaveData();
    finish();
    EXPECT_FALSE(PopupManager::Instance()->isOpen) << PopupManager::Instance()->message;
    EXPECT_FALSE(net->hasCarryOver());
    server.server().api().withState([&](gameserver::State& s) {
        gameserver::Account* a = s.account(account);
        EXPECT_EQ(a->saves["quest"], taken);
        EXPECT_EQ(a->assets[ItemInfo::JEWEL], 1212);
        return 0;
    });
    EXPECT_EQ(state->getItemInfo()->get(ItemInfo::JEWEL).getInt64(), 1212) << "the device holds the counter sent";
}

}  // namespace
}  // namespace onlinetest
