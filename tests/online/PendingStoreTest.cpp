// The pending store against the local server: what the server has not acknowledged survives
// the end of the process (a refused upload, a kill before any upload) and the next start
// sends it, documents before the save download reads them back, counters into the device too.
#include "online/SyncFixture.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace synctest {
namespace {

constexpr const char* kAssets = "v1/user/update_assets";
constexpr const char* kSaves = "v1/user/update/savedata";
constexpr const char* kDownload = "v1/user/get/savedata";

class PendingStoreTest : public SyncTest {
protected:
    PendingStoreTest() { net->setPendingStoreFolder(folder.path()); }

    // The process ends (nothing in memory survives) and the app starts again on the folder.
    void closeAndStart() {
        ASSERT_TRUE(net->waitIdle(std::chrono::seconds(30)));
        platform::Scheduler::getInstance()->discardPending();
        net->restoreStartState();
        PopupManager::Instance()->reset();
        LobbyManager::Instance()->rebootRequested = 0;
        server.server().scripts().clear();
        net->setPendingStoreFolder(folder.path());
    }

    Json::Value stored() { return parse(testsupport::readFile(folder.file(NetDataManager::kPendingStoreName))); }
    bool storeExists() { return !testsupport::readFile(folder.file(NetDataManager::kPendingStoreName)).empty(); }

    testsupport::TempDir folder;
};

// The time-away reward: gold credited and its "claimed" mark in "player_battle". The counter
// upload goes through; the document's is refused (or the app is killed before either), the app
// closes, and the next start sends the mark before the download, so the boot cannot pay again.
TEST_F(PendingStoreTest, ARewardAndItsMarkSurviveARefusedUploadOrAKillAndGoUpBeforeTheNextDownload) {
    enum class Fault { RefusedDocument, KilledBeforeUpload };
    for (Fault fault : {Fault::RefusedDocument, Fault::KilledBeforeUpload}) {
        const bool refused = fault == Fault::RefusedDocument;
        SCOPED_TRACE(refused ? "a 500 on the document upload" : "killed before the first upload");
        const std::string player = refused ? "away-refused" : "away-killed";
        const Login me = login(player);
        net->markSavesLoaded(me.account);
        // The profile's document (the claim's mark lives there); the upload saves it again.
        user->getPlayerBattleInfo()->save(1);
        net->setSaveAsset(ItemInfo::GOLD, 7200);
        if (refused) {
            script(kSaves, status(500, R"({"result":-9,"data":{}})"));
            net->doNetSendUpdateAssets();
            finish();
            ASSERT_TRUE(PopupManager::Instance()->isOpen);
            EXPECT_EQ(onAccount(me.account, [](gameserver::Account& a) { return a.assets[ItemInfo::GOLD]; }), 7200);
        }
        // The frame's end.
        net->savePendingStore();
        const Json::Value file = stored();
        EXPECT_EQ(file["account"].asString(), std::to_string(me.account));
        const Json::Value mark = file["saves"]["player_battle"];
        EXPECT_TRUE(mark.isMember("offline")) << file.toStyledString();
        // A counter the server acknowledged is not kept.
        EXPECT_EQ(file["assets"].isMember("300001"), !refused);
        EXPECT_FALSE(onAccount(me.account, [](gameserver::Account& a) { return a.saves.count("player_battle") > 0; }));

        closeAndStart();
        login(player);
        net->doNetSendGetSaveData();
        finish();
        EXPECT_FALSE(PopupManager::Instance()->isOpen);
        const std::vector<std::string> sent =
            refused ? std::vector<std::string>{kSaves, kDownload} : std::vector<std::string>{kAssets, kSaves, kDownload};
        EXPECT_EQ(paths(), sent) << "sent before the download";
        onAccount(me.account, [&](gameserver::Account& a) {
            EXPECT_EQ(a.saves["player_battle"], mark);
            EXPECT_EQ(a.assets[ItemInfo::GOLD], 7200);
            return 0;
        });
        if (!refused) {
            EXPECT_EQ(user->getItemInfo()->get(ItemInfo::GOLD).getInt64(), 7200) << "the device holds the counter sent";
        }
        // What the loaded records queue is kept until its upload is acknowledged.
        EXPECT_FALSE(net->hasCarryOver());
        net->savePendingStore();
        EXPECT_TRUE(storeExists());
        net->doNetSendUpdateAssets();
        finish();
        net->savePendingStore();
        EXPECT_FALSE(storeExists()) << "nothing left unacknowledged";
        closeAndStart();
    }
}

// A damaged store is set aside with a line in the log: nothing of it is sent, nothing crashes.
TEST_F(PendingStoreTest, ADamagedStoreIsSetAsideAndNothingOfItIsSent) {
    const std::vector<std::string> damaged{
        "", "{", "[]", R"({"version":2,"account":"1","saves":{},"assets":{},"log":[]})",
        R"({"version":1,"account":"x1","saves":{},"assets":{},"log":[]})",
        R"({"version":1,"account":"1","saves":[],"assets":{},"log":[]})",
        R"({"version":1,"account":"1","saves":{},"assets":{"300001":"many"},"log":[]})",
        R"({"version":1,"account":"1","saves":{},"assets":{"gold":1},"log":[]})"};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        closeAndStart();
        testsupport::writeFile(folder.file(NetDataManager::kPendingStoreName), text);
        testsupport::LogCapture log;
        login("damaged");
        EXPECT_FALSE(net->hasCarryOver());
        EXPECT_TRUE(log.contains("are unreadable")) << text;
        EXPECT_EQ(testsupport::readFile(folder.file(std::string(NetDataManager::kPendingStoreName) + ".damaged")), text);
    }
}

}  // namespace
}  // namespace synctest
