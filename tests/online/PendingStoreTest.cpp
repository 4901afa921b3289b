// The pending store against the local server: what the server has not acknowledged survives
// the end of the process (a refused upload, a kill before any upload) and the next start
// sends it, documents before the save download reads them back, counters into the device too.
#include <filesystem>
#include <memory>

#include "online/SyncFixture.h"
#include "player/BattleRankingInfo.h"
#include "player/ItemInfo.h"
#include "player/MailInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace synctest {
namespace pendingstoretest {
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

// A reward's counters uploaded directly (the dungeon's results) leave the queue only when the
// server applied them: a refused, failed or cut-off upload keeps them in the store, and the next
// start sends them before the download reads the server's copy back. A copy that arrived with
// its reply lost is only written again (the values are absolute).
TEST_F(PendingStoreTest, ADirectCounterUploadThatIsNotAppliedKeepsItsCountersForTheNextStart) {
    struct Case {
        const char* what;
        Reply reply;
        long long serverGoldAfterIt;
    };
    Reply lost;
    lost.lose = true;
    const Case cases[] = {{"refused", status(200, R"({"result":-9,"data":{}})"), 1000},
                          {"a 500", status(500, R"({"result":-9,"data":{}})"), 1000},
                          {"dropped", dropped(), 1000},
                          {"its reply lost", lost, 51000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string player = std::string("direct-") + c.what;
        const Login me = login(player);
        net->markSavesLoaded(me.account);
        onAccount(me.account, [](gameserver::Account& a) { return a.assets[ItemInfo::GOLD] = 1000; });
        user->getItemInfo()->set(ItemInfo::GOLD, 51000LL);
        script(kAssets, c.reply);
        HttpRequestInfo::ApplyStep apply;
        EXPECT_FALSE(client()->httpRequestUpdateAsset(&apply));
        EXPECT_EQ(onAccount(me.account, [](gameserver::Account& a) { return a.assets[ItemInfo::GOLD]; }),
                  c.serverGoldAfterIt);
        EXPECT_EQ(net->pendingAssets().count("300001"), 1u) << "still pending";
        net->savePendingStore();
        EXPECT_EQ(stored()["assets"]["300001"].asInt64(), 51000) << stored().toStyledString();

        closeAndStart();
        login(player);
        net->doNetSendGetSaveData();
        finish();
        EXPECT_FALSE(PopupManager::Instance()->isOpen);
        EXPECT_EQ(paths(), (std::vector<std::string>{kAssets, kDownload})) << "sent before the download";
        EXPECT_EQ(onAccount(me.account, [](gameserver::Account& a) { return a.assets[ItemInfo::GOLD]; }), 51000);
        EXPECT_EQ(user->getItemInfo()->get(ItemInfo::GOLD).getInt64(), 51000);
        closeAndStart();
    }
}

// A board's score waits like a document until the server applied it: a refused or failed
// update stays owed (the latest score of the board), in the store across a start, and the next
// save download sends it after it; an answered one is owed no more.
TEST_F(PendingStoreTest, ABoardScoreTheServerDidNotApplyIsSentAgainAtTheNextStart) {
    constexpr const char* kBoard = "infinity_tower";
    const Login me = login("board-owed");
    net->markSavesLoaded(me.account);
    auto onBoard = [&] {
        return server.server().api().withState([&](gameserver::State& s) { return s.rankings[kBoard][me.account]; });
    };
    BattleRankingInfo mine;
    HttpRequestInfo::ApplyStep apply;
    for (auto [score, reply] : {std::pair{7, status(500, R"({"result":-9,"data":{}})")},
                                {9, status(200, R"({"result":-9,"data":{}})")}}) {
        mine.score = score;
        script(NetDataManager::kPathRankingUpdate, reply);
        EXPECT_FALSE(client()->httpRequestUpdateMyRankingScore(kBoard, &mine, &apply));
    }
    EXPECT_EQ(onBoard(), 0u);
    EXPECT_EQ(net->owedBoardScores(), (std::map<std::string, unsigned long long>{{kBoard, 9}})) << "the last one";
    net->savePendingStore();
    EXPECT_EQ(stored()["boards"][kBoard].asUInt64(), 9u) << stored().toStyledString();

    closeAndStart();
    login("board-owed");
    net->doNetSendGetSaveData();
    finish();
    EXPECT_FALSE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(paths(), (std::vector<std::string>{kDownload, NetDataManager::kPathRankingUpdate}));
    EXPECT_EQ(onBoard(), 9u);
    EXPECT_TRUE(net->owedBoardScores().empty());

    mine.score = 12;
    EXPECT_TRUE(client()->httpRequestUpdateMyRankingScore(kBoard, &mine, &apply)) << client()->errorText;
    EXPECT_EQ(onBoard(), 12u);
    EXPECT_TRUE(net->owedBoardScores().empty());
    net->savePendingStore();
    EXPECT_TRUE(!storeExists() || !stored().isMember("boards"));
    closeAndStart();
}

// A mail claim whose every attempt went unanswered, though the server carried out the first:
// while it is open no counter upload goes (the device's absolute values lack its credit), it
// waits in the store with the saves, and the next start sends it before the carried counters.
// The server answers with what it paid: the device takes it once, and both end equal.
TEST_F(PendingStoreTest, AnUnansweredMailClaimHoldsTheCountersBackAndIsAnsweredFirstAtTheNextStart) {
    const Login me = login("claim-open");
    net->markSavesLoaded(me.account);
    std::int64_t mailId = 0;
    server.server().api().withState([&](gameserver::State& s) {
        gameserver::Account* a = s.account(me.account);
        a->assets[ItemInfo::GOLD] = 1000;
        a->assets[ItemInfo::JEWEL] = 40;
        gameserver::Mail m;
        m.id = s.nextMailId++;
        mailId = static_cast<std::int64_t>(m.id);
        m.title["en"] = "Supply";
        m.desc["en"] = "";
        m.reward = parse(R"([{"index":300001,"value":2000},{"index":300002,"value":100}])");
        a->mails = {m};
        return 0;
    });
    auto mail = std::make_unique<MailInfo>();
    mail->mailId = mailId;
    user->mailList.push_back(std::move(mail));
    ItemInfo* items = user->getItemInfo();
    items->set(ItemInfo::JEWEL, 40LL);
    items->set(ItemInfo::GOLD, 1050LL);  // 50 gained since the last upload
    Reply lose;
    lose.lose = true;
    script("v1/mails/get_reward", lose);
    script("v1/mails/get_reward", dropped(), HttpRequestInfo::kClaimAttempts - 1);
    HttpRequestInfo::ApplyStep apply;
    EXPECT_FALSE(client()->httpRequestAllMailsReward(&apply));
    const std::string claim = client()->openMailClaim();
    ASSERT_FALSE(claim.empty());
    auto gold = [&] { return onAccount(me.account, [](gameserver::Account& a) { return a.assets[ItemInfo::GOLD]; }); };
    auto jewels = [&] { return onAccount(me.account, [](gameserver::Account& a) { return a.assets[ItemInfo::JEWEL]; }); };
    EXPECT_EQ(gold(), 3000) << "carried out";

    // The mailbox's counter upload would send 1,050 over the credit.
    server.server().captured().clear();
    EXPECT_TRUE(client()->httpRequestUpdateAsset(&apply));
    EXPECT_TRUE(paths().empty()) << "held back";
    net->savePendingStore();
    const Json::Value file = stored();
    EXPECT_EQ(file["claim"]["id"].asString(), claim) << file.toStyledString();
    EXPECT_EQ(file["claim"]["mails"][0].asInt64(), mailId);
    EXPECT_EQ(file["assets"]["300001"].asInt64(), 1050);

    closeAndStart();
    login("claim-open");
    net->doNetSendGetSaveData();
    finish();
    EXPECT_FALSE(PopupManager::Instance()->isOpen);
    const std::vector<std::string> sent{"v1/mails/get_reward", kAssets, kDownload};
    EXPECT_EQ(paths(), sent) << "the claim before the counters";
    EXPECT_EQ(gold(), 3050) << "credited once, and the gain kept";
    EXPECT_EQ(jewels(), 140);
    EXPECT_EQ(user->getItemInfo()->get(ItemInfo::GOLD).getInt64(), 3050);
    EXPECT_EQ(user->getItemInfo()->get(ItemInfo::JEWEL).getInt64(), 140);
    EXPECT_EQ(user->getItemInfo()->grantTags().at("M" + std::to_string(mailId)), 2) << "one grant per reward";
    EXPECT_TRUE(client()->openMailClaim().empty());
    net->savePendingStore();
    EXPECT_FALSE(stored().isMember("claim"));
    closeAndStart();
}

// A damaged store is set aside with a line in the log: nothing of it is sent, nothing crashes.
// The same claim answered by the next upload of this process, while the mailbox still lists
// its mail as unread: its counters come from the server, what else it pays (a unit) is granted
// here, and the mail is claimed from then on, so the receive-all sends nothing more (its claim
// id would be this one's, answered with the same payment) and each reward counts once.
TEST_F(PendingStoreTest, AClaimTheUploadAnswersLeavesItsMailClaimedInTheBox) {
    const Login me = login("claim-box");
    net->markSavesLoaded(me.account);
    std::int64_t mailId = 0;
    server.server().api().withState([&](gameserver::State& s) {
        gameserver::Account* a = s.account(me.account);
        gameserver::Mail m;
        m.id = s.nextMailId++;
        mailId = static_cast<std::int64_t>(m.id);
        m.title["en"] = "Supply";
        m.reward = parse(R"([{"index":300001,"value":2000},{"index":1004,"value":1}])");
        a->mails = {m};
        return 0;
    });
    PlayerInfo* unit = user->getPlayerBattleInfo()->findUnit(1004, 0);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->level, 0);
    auto mail = std::make_unique<MailInfo>();
    mail->mailId = mailId;
    mail->rewardCount = 2;
    user->mailList.push_back(std::move(mail));
    Reply lose;
    lose.lose = true;
    script("v1/mails/get_reward", lose);
    script("v1/mails/get_reward", dropped(), HttpRequestInfo::kClaimAttempts - 1);
    HttpRequestInfo::ApplyStep apply;
    EXPECT_FALSE(client()->httpRequestAllMailsReward(&apply));
    ASSERT_FALSE(client()->openMailClaim().empty());

    user->getItemInfo()->set(ItemInfo::JEWEL, 7LL);
    net->doNetSendUpdateAssets();
    finish();
    EXPECT_TRUE(client()->openMailClaim().empty());
    EXPECT_EQ(user->mailList.front()->status, 2);
    EXPECT_TRUE(HttpRequestInfo::bulkRewardIds(user).empty());
    EXPECT_EQ(user->getItemInfo()->grantTags().at("M" + std::to_string(mailId)), 2);
    EXPECT_EQ(user->getItemInfo()->get(ItemInfo::GOLD).getInt64(), 2000) << "the server's counter";
    EXPECT_EQ(unit->level, 1) << "the unit the mailbox would have granted";
}

TEST_F(PendingStoreTest, ADamagedStoreIsSetAsideAndNothingOfItIsSent) {
    const std::vector<std::string> damaged{
        "", "{", "[]", R"({"version":2,"account":"1","saves":{},"assets":{},"log":[]})",
        R"({"version":1,"account":"x1","saves":{},"assets":{},"log":[]})",
        R"({"version":1,"account":"1","saves":[],"assets":{},"log":[]})",
        R"({"version":1,"account":"1","saves":{},"assets":{"300001":"many"},"log":[]})",
        R"({"version":1,"account":"1","saves":{},"assets":{"gold":1},"log":[]})",
        R"({"version":1,"account":"1","saves":{},"assets":{},"log":[],"claim":{"id":"","mails":[5]}})",
        R"({"version":1,"account":"1","saves":{},"assets":{},"log":[],"claim":{"id":"1-5-1-7","mails":["5"]}})",
        R"({"version":1,"account":"1","saves":{},"assets":{},"log":[],"boards":{"herowar":-3}})"};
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

// A kill in the middle of a write leaves the writer's temporary file: the next start removes it
// (one a live writer has just made stays).
TEST_F(PendingStoreTest, TheNextStartRemovesTheTemporaryFileAKillLeft) {
    namespace fs = std::filesystem;
    const std::string stale = folder.file(std::string(NetDataManager::kPendingStoreName) + ".tmp-Ab12Cd");
    const std::string live = folder.file(std::string(NetDataManager::kPendingStoreName) + ".tmp-Ef34Gh");
    testsupport::writeFile(stale, "{\"version\":1,");
    testsupport::writeFile(live, "{\"version\":1,");
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    closeAndStart();
    testsupport::LogCapture log;
    login("killed-mid-write");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(log.contains("removed 1 temporary files of")) << testsupport::readFile(stale);
}

}  // namespace
}  // namespace pendingstoretest
}  // namespace synctest
