// The synchronisation worker's transfers against the local server: what a failure keeps,
// the bodies on the wire, the retries, and entries queued while an upload runs.
#include <thread>

#include "online/SyncFixture.h"

namespace synctest {
namespace {

// Paths as script, bodiesTo and paths use them. A held reply needs the full path, so "/api/" is
// put in front there.
constexpr const char* kAssets = "v1/user/update_assets";
constexpr const char* kSaves = "v1/user/update/savedata";
constexpr const char* kLog = "v1/user/update/gamelog";

// Looks for an entry whose "log" object has the marker under "L". A missing "L" reads as 0 in
// JsonCpp, so a marker must not be 0; the callers count from 1.
bool logHolds(const Json::Value& log, int marker) {
    for (const Json::Value& e : log) {
        if (e["log"]["L"].asInt() == marker) return true;
    }
    return false;
}

TEST_F(SyncTest, AFailedStepShowsItsTextReturnsToTheTitleAndTheNextLoginUploadsEverything) {
    enum Fault { Drop, TimeOut, Html500, Oops, Maintenance };
    struct Case {
        const char* step;
        Fault fault;
        std::string text;
    };
    std::vector<Case> cases;
    // Three steps with five faults make fifteen cases. A connection without an answer, an answer
    // that is not the expected JSON, and the maintenance result each have their own text.
    for (const char* step : {kAssets, kSaves, kLog}) {
        cases.push_back({step, Drop, kRow18});
        cases.push_back({step, TimeOut, kRow18});
        cases.push_back({step, Html500, HttpRequestInfo::kParserFailedText});
        cases.push_back({step, Oops, HttpRequestInfo::kParserFailedText});
        cases.push_back({step, Maintenance, kRow20});
    }
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        SCOPED_TRACE(std::string(c.step) + " fault " + std::to_string(c.fault));
        // Each case has its own player and its own numbers, so data left on the server by an
        // earlier case cannot pass for this one's.
        const std::string player = "player-" + std::to_string(n);
        const Login first = login(player);
        net->setSaveData("quest", doc("Q", n));
        net->setSaveAsset(300001, 100 + n);
        LogManager::Instance()->add(3, doc("L", n));
        switch (c.fault) {
            case Drop:
                // Each attempt has to fail, since a single one that got through would end the step
                // with success.
                script(c.step, dropped(), NetDataManager::kAttempts);
                break;
            case TimeOut:
                // The reply's delay is ten times the limits given to this client, so the attempts
                // run out of time. The new client gets the token of the login made before it,
                // because the upload still belongs to that session.
                makeClient(300, 300);
                client()->setAccessToken(first.token);
                script(c.step, delayed(3000), NetDataManager::kAttempts);
                break;
            case Html500:
                // One scripted reply is enough for this fault and the two below: an answer, even
                // an unreadable one, ends the step without a retry.
                script(c.step, status(500, "<html><body>Internal Server Error</body></html>", "text/html"));
                break;
            case Oops:
                script(c.step, status(200, "oops"));
                break;
            case Maintenance:
                script(c.step, status(200, R"({"result":-15,"data":{}})"));
                break;
        }
        net->doNetSendUpdateAssets();
        finish();
        PopupManager* popup = PopupManager::Instance();
        EXPECT_TRUE(popup->isOpen);
        EXPECT_EQ(popup->message, c.text);
        EXPECT_EQ(popup->title, NetDataManager::kPopupTitle);
        EXPECT_EQ(static_cast<bool>(popup->action0), c.fault == Maintenance) << "only -15 ends the program";
        EXPECT_EQ(LobbyManager::Instance()->rebootRequested, 1);
        EXPECT_EQ(LobbyManager::Instance()->rebootMode, LobbyManager::kRebootNow);
        EXPECT_TRUE(net->hasCarryOver());
        // What is kept is tied to the account that queued it, which decides at the next login
        // whether it may be sent.
        EXPECT_EQ(net->carryOverAccount(), first.account);

        popup->reset();
        LobbyManager::Instance()->rebootRequested = 0;
        // Replies not used up by the failure would otherwise answer the requests of the recovery;
        // the short time limits are taken back for the same reason.
        server.server().scripts().clear();
        if (c.fault == TimeOut) makeClient();

        // The title logs the same account in again and downloads its saves.
        login(player);
        // Asking for the saves first sends what was carried over, so the server's older copy
        // cannot replace it on the device.
        net->doNetSendGetSaveData();
        finish();
        EXPECT_FALSE(popup->isOpen);
        EXPECT_FALSE(net->hasCarryOver());
        // The document, the counter and the log entry must all be there, whichever of the three
        // steps failed.
        onAccount(first.account, [&](gameserver::Account& a) {
            EXPECT_EQ(a.saves["quest"], doc("Q", n));
            EXPECT_EQ(a.assets[300001], 100 + n);
            EXPECT_TRUE(logHolds(a.gameLog, n)) << a.gameLog.toStyledString();
            return 0;
        });
        // Drops what is still queued, so that the next player does not upload it.
        net->reset();
    }
}

TEST_F(SyncTest, AnotherAccountsLoginDropsWhatTheFailureKept) {
    const Login first = login("first");
    net->setSaveData("quest", doc("Q", 1));
    script(kSaves, status(200, "oops"));
    net->doNetSendUpdateAssets();
    finish();
    ASSERT_TRUE(net->hasCarryOver());

    const Login other = login("second");
    net->doNetSendGetSaveData();
    finish();
    EXPECT_FALSE(net->hasCarryOver());
    // The download is the only request: nothing of the first player's data was sent under the
    // second one's login.
    EXPECT_EQ(paths(), std::vector<std::string>{"v1/user/get/savedata"});
    EXPECT_TRUE(onAccount(other.account, [](gameserver::Account& a) { return a.saves.empty(); }));
    // The document is not on the first account either, because the server's answer was scripted
    // and nothing was stored.
    EXPECT_FALSE(onAccount(first.account, [](gameserver::Account& a) { return a.saves.count("quest") > 0; }));
}

TEST_F(SyncTest, AFailedSaveDownloadKeepsTheCarryOverAheadOfTheLoginsStartValues) {
    const Login me = login("download-fails");
    net->setSaveData("quest", doc("progress", 1));
    net->setSaveAsset(300001, 77);
    script(kSaves, status(200, "oops"));
    net->doNetSendUpdateAssets();
    finish();
    ASSERT_TRUE(net->hasCarryOver());
    PopupManager::Instance()->reset();

    // The login's start values are queued; the first try of the carry-over fails.
    login("download-fails");
    // These stand for the values a fresh login queues. They are newer than the carry-over by time
    // but hold no progress, so they must not replace it.
    net->setSaveData("quest", doc("start", 0));
    net->setSaveAsset(300001, 0);
    script(kSaves, status(500, "<html></html>", "text/html"));
    net->doNetSendGetSaveData();
    finish();
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    // The failed attempt must keep the real progress, not the start document queued under the same
    // name.
    EXPECT_EQ(net->carryOverSaveData().at("quest"), doc("progress", 1));
    EXPECT_TRUE(net->carryOverAssets().empty()) << "the asset step had gone through before";
    PopupManager::Instance()->reset();

    // Its documents arrive; the download itself fails: what arrived is not sent again.
    login("download-fails");
    // This time the upload is left to the server and only the download after it fails, which
    // separates sending the carry-over from reading the saves.
    script("v1/user/get/savedata", status(200, "oops"));
    net->doNetSendGetSaveData();
    finish();
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    EXPECT_FALSE(net->hasCarryOver());
    // Both the document and the counter 77 have survived two failures; the start values 0 did not
    // reach the server over them.
    EXPECT_EQ(onAccount(me.account, [](gameserver::Account& a) { return a.saves["quest"]; }), doc("progress", 1));
    EXPECT_EQ(onAccount(me.account, [](gameserver::Account& a) { return a.assets[300001]; }), 77);
}

TEST_F(SyncTest, TwoDroppedAttemptsThenSuccessMakeOneUploadWithTwoPausesAndNoPopup) {
    const Login me = login("retry");
    bool ran = false;
    net->setOkAction([&] { ran = true; });
    net->setSaveData("quest", doc("Q", 7));
    // Two drops leave a third attempt, which the server answers itself.
    script(kSaves, dropped(), 2);
    net->doNetSendUpdateAssets();
    finish();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(PopupManager::Instance()->isOpen);
    // A pause comes between two attempts and not after the last one, so three attempts make two
    // pauses.
    EXPECT_EQ(pauses(), (std::vector<int>{1, 1}));
    EXPECT_EQ(bodiesTo(kSaves).size(), 3u) << "two dropped attempts and the one that arrived";
    EXPECT_EQ(onAccount(me.account, [](gameserver::Account& a) { return a.saves["quest"]; }), doc("Q", 7));
    EXPECT_GT(net->getTransferSamples(), 0);
    EXPECT_GT(net->getLastTransferTime(), 0.0);
    EXPECT_GT(net->getHighestAverageTransferTime(), 0.0);
}

TEST_F(SyncTest, BodiesAreTheWritersCompactOutputInTheirOrder) {
    const Login me = login("bodies");
    Json::Value first = doc("A", 1);
    net->setSaveData("quest", first);
    // A second document under the same name replaces the first as a whole: the body holds B alone,
    // not A and B together.
    net->setSaveData("quest", doc("B", 2));
    Json::Value nick(Json::objectValue);
    // Quotes and braces inside a string would break a body put together by hand or cut at the
    // braces; they must arrive as plain text.
    nick["nickname"] = "say \"hi\" {\"x\":1}";
    net->setSaveData("contents_open", nick);
    net->setSaveAsset(300003, 5);  // the server keeps it
    net->setSaveAsset(300010, 1);
    net->setSaveAsset(300002, 2);
    net->setSaveAsset(300001, 5);
    LogManager::Instance()->add(2, doc("L", 1));
    net->doNetSendUpdateAssets();
    finish();
    ASSERT_FALSE(PopupManager::Instance()->isOpen) << PopupManager::Instance()->message;

    // The counters were queued as 300003, 300010, 300002, 300001 and go out in rising order,
    // without 300003.
    EXPECT_EQ(bodiesTo(kAssets),
              std::vector<std::string>{R"({"assets":[{"index":300001,"value":5},{"index":300002,"value":2},)"
                                       R"({"index":300010,"value":1}]})"});
    const std::vector<std::string> saves = bodiesTo(kSaves);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_NE(saves[0].find(R"({"data":{"B":2},"type":"quest"})"), std::string::npos) << saves[0];
    EXPECT_NE(saves[0].find(R"({"data":{"nickname":"say \"hi\" {\"x\":1}"},"type":"contents_open"})"),
              std::string::npos)
        << saves[0];
    const Json::Value body = parse(saves[0]);
    std::vector<std::string> names;
    for (const Json::Value& e : body["savedata"]) names.push_back(e["type"].asString());
    // The test queued two documents; player_battle is added by the upload itself. The names are in
    // sorted order.
    EXPECT_EQ(names, (std::vector<std::string>{"contents_open", "player_battle", "quest"}));
    const Json::Value log = parse(bodiesTo(kLog).at(0));
    ASSERT_TRUE(log.isArray());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["type"].asInt(), 2);

    onAccount(me.account, [&](gameserver::Account& a) {
        EXPECT_EQ(a.saves["contents_open"]["nickname"].asString(), nick["nickname"].asString());
        EXPECT_EQ(a.saves["quest"], doc("B", 2));
        EXPECT_FALSE(a.assets.count(300003));
        return 0;
    });
}

TEST_F(SyncTest, AStepWithNothingToSendSendsNothing) {
    login("quiet");
    // Neither of these two counters is sent up, so the asset step finds nothing and makes no
    // request, rather than one with an empty list.
    net->setSaveAsset(300003, 5);
    net->setSaveAsset(300074, 5);
    net->doNetSendUpdateAssets();
    finish();
    // The profile's own document is always saved first; nothing else goes out.
    EXPECT_EQ(paths(), std::vector<std::string>{kSaves});
}

TEST_F(SyncTest, EntriesQueuedWhileAnUploadRunsAreNeitherLostNorOverwrittenByOlderOnes) {
    struct Case {
        bool fails;
    };
    int n = 0;
    // The same run once with an accepted and once with a refused document upload, since the
    // entries queued meanwhile end up in different places.
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.fails);
        const std::string player = "busy-" + std::to_string(++n);
        const Login me = login(player);
        net->setSaveData("quest", doc("old", n));
        net->setSaveAsset(300005, 1);
        script(kSaves, status(c.fails ? 500 : 200, c.fails ? "oops" : R"({"result":0,"data":{}})"));
        testsupport::HeldReply held(server.server(), "/api/" + std::string(kSaves));
        net->doNetSendUpdateAssets();
        // The asset step is done and the document step is on the wire: the frame keeps queueing.
        ASSERT_TRUE(held.arrived()) << "no document upload reached the server";
        // The last round has i = 199, which gives the document "new" 199 and the counter 2 + 199 =
        // 201. The remainder by 3 spreads the other documents over unit0, unit1 and unit2.
        for (int i = 0; i < 200; ++i) {
            net->setSaveData("quest", doc("new", i));
            net->setSaveAsset(300005, 2 + i);
            net->setSaveData("unit" + std::to_string(i % 3), doc("u", i));
        }
        held.open();
        finish();
        // After a success the new entries are still pending; after a failure they are in the
        // carry-over, merged with the old ones, where the newer value must win.
        const auto pending = c.fails ? net->carryOverSaveData() : net->pendingSaveData();
        const auto assets = c.fails ? net->carryOverAssets() : net->pendingAssets();
        EXPECT_EQ(pending.at("quest"), doc("new", 199));
        EXPECT_EQ(pending.count("unit2"), 1u);
        EXPECT_EQ(assets.at("300005"), 201);
        if (!c.fails) {
            net->reset();
            continue;
        }
        PopupManager::Instance()->reset();
        // The failed case goes on to the next login, to show that the merged values are also the
        // ones the server receives.
        login(player);
        net->doNetSendGetSaveData();
        finish();
        onAccount(me.account, [](gameserver::Account& a) {
            EXPECT_EQ(a.saves["quest"], doc("new", 199));
            EXPECT_EQ(a.assets[300005], 201);
            return 0;
        });
        EXPECT_FALSE(PopupManager::Instance()->isOpen);
    }
}

TEST_F(SyncTest, AForcedUploadWithNothingPendingSucceedsWithoutATransfer) {
    login("forced");
    bool ran = false;
    // A forced update is accepted only while its slot is free, and the result tells the caller so;
    // the refused action is not kept.
    EXPECT_TRUE(net->forcedUpdate([&] { ran = true; }));
    EXPECT_FALSE(net->forcedUpdate([] {})) << "slot 2 is taken";
    g->frameTime = 1.0f / 30.0f;
    net->proc();
    finish();
    EXPECT_TRUE(ran);
    // The action ran although no request was made, so a caller waiting for it is not left hanging
    // when there is nothing to send.
    EXPECT_TRUE(paths().empty());
    EXPECT_FALSE(net->busy);
}

}  // namespace
}  // namespace synctest

namespace synctest {
namespace {

using Attempt = NetDataManager::AttemptResult;

TEST_F(SyncTest, NoTransferHandleMeansNoFurtherAttemptAndNoPause) {
    login("no-handle");
    int attempts = 0;
    // Takes the place of the real transfer, so the attempts can be counted and the outcome chosen
    // without a server.
    net->setAttempt([&](const NetDataManager::AttemptRequest&, std::string*, double*, std::string*) {
        ++attempts;
        return Attempt::NoHandle;
    });
    net->setSaveData("quest", doc("Q", 1));
    net->doNetSendUpdateAssets();
    finish();
    // A dropped connection is tried again, but a missing handle is not, so neither a second
    // attempt nor a pause may follow.
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(pauses().empty());
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(PopupManager::Instance()->message, kRow18);
    // The popup has the text of a lost connection, and the document is kept for the next login
    // just as after one.
    EXPECT_EQ(net->carryOverSaveData().at("quest"), doc("Q", 1));
}

TEST_F(SyncTest, TransferTimesKeepTheLastTheFirstFiftySamplesAndTheHighestRunningAverage) {
    double next = 0.0;
    // Reports success with a time chosen by the test, so the averages can be worked out exactly.
    net->setAttempt([&](const NetDataManager::AttemptRequest&, std::string* reply, double* seconds, std::string*) {
        *reply = R"({"result":0})";
        *seconds = next;
        return Attempt::Ok;
    });
    std::string reply;
    // Averages 1, 2, 2, then falling: the highest stays 2.
    for (double s : {1.0, 3.0, 2.0, 0.5}) {
        next = s;
        ASSERT_TRUE(net->sendCurl(nullptr, "https://unused/", "{}", reply));
    }
    // The last time is the newest sample, 0.5. The average has fallen to 6.5 / 4 = 1.625, but the
    // highest one is kept at 2.
    EXPECT_DOUBLE_EQ(net->getLastTransferTime(), 0.5);
    EXPECT_DOUBLE_EQ(net->getHighestAverageTransferTime(), 2.0);
    // Four samples exist already, so 46 of these fill the fifty and the other 14 change only the
    // last time.
    for (int i = 0; i < 60; ++i) {
        next = 100.0;  // only the samples before the fiftieth count
        ASSERT_TRUE(net->sendCurl(nullptr, "https://unused/", "{}", reply));
    }
    EXPECT_EQ(net->getTransferSamples(), NetDataManager::kTimeSamples);
    EXPECT_DOUBLE_EQ(net->getLastTransferTime(), 100.0);
    // The sum is 6.5 + 4600, and divided by 50 it gives 92.13. Were all 64 samples counted, the
    // average would be higher, about 93.85.
    EXPECT_DOUBLE_EQ(net->getHighestAverageTransferTime(), (1.0 + 3.0 + 2.0 + 0.5 + 46 * 100.0) / 50.0);
}

}  // namespace
}  // namespace synctest
