// The title's boot steps one by one against the game server: the content download run, the
// channel choice, the account states, the failures and the guest's link offer.
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>

#include "TitleBootFixture.h"
#include "engine/RXDownloadManager.h"
#include "engine/RXExcel.h"
#include "engine/RXFile.h"
#include "events/AssetConsumptionEventInfo.h"
#include "events/EventManager.h"
#include "graphics/RXGraphics.h"
#include "modes/DungeonManager.h"
#include "online/HivePlugin.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "platform/AccountSdk.h"
#include "platform/Director.h"
#include "platform/TextField.h"
#include "support/LogCapture.h"
#include "support/TableFiles.h"

namespace {

using namespace titletest;

// --- Content downloads

TEST_F(TitleBoot, NoNewerContentGoesStraightToTheIntegrityCheck) {
    // Later tests show the server's configuration offering versions 16 and 17, so a stored 17
    // leaves nothing newer to fetch.
    storeResourceVersion(17);
    BootRun& r = start();
    ASSERT_TRUE(r.runToState(LobbyTitle::kTouchToStart));
    EXPECT_TRUE(requests("GET /gl/").empty());
    // No fetch alone could also mean a run that started and found nothing to do. The record of
    // passed draw states shows that the run was never entered.
    EXPECT_EQ(std::count(r.passed.begin(), r.passed.end(), LobbyTitle::kDownloadStart), 0);
    EXPECT_EQ(r.title()->versionText(), "Ver:1.0.0 Res:17");
}

TEST_F(TitleBoot, TheRunCountsFromTheFirstNewerEntryAndFetchesOnlyNewerFiles) {
    // Sizes count from the first version-17 entry to the end, an older entry after it too.
    Json::Value config = serverConfig();
    Json::Value cdn(Json::arrayValue);
    // Builds one configuration entry with a single file. Appending to the still-null FILES value
    // turns it into an array, so no empty array has to be made first.
    auto version = [](int v, const char* name, int kb) {
        Json::Value e;
        e["VER"] = v;
        Json::Value f;
        f["N"] = name;
        f["S"] = kb;
        e["FILES"].append(f);
        return e;
    };
    cdn.append(version(16, "sample_tables", 3));
    cdn.append(version(17, "sample_update", 2));
    cdn.append(version(16, "sample_tables", 5));
    config["CDN_AZ"] = cdn;
    // The configuration must be on the server before start(), because the boot asks for it on the
    // way to touch-to-start.
    server.server().api().setRemoteConfig(config);
    storeResourceVersion(16);
    BootRun& r = start();
    ASSERT_TRUE(r.runToState(LobbyTitle::kTouchToStart));
    // With 16 stored, the entry at index 1 is the first newer one, so the sum is 2 + 5 = 7, times
    // 1000 bytes. The 3 before it is left out, while the 5 counts although its file is not
    // fetched.
    EXPECT_EQ(RXDownloadManager::Instance()->expectedTotal.load(), 7000u);
    EXPECT_EQ(requests("GET /gl/"), std::vector<std::string>{"GET /gl/17/sample_update.zip"});
    // The version ends at 17 although the last entry of the list is a 16: an older entry behind
    // the newer one does not pull it back.
    EXPECT_EQ(r.user()->resourceVersion, 17);
    EXPECT_EQ(storedResourceVersion(), "17");
}

// No resource version is stored here, so both of the server's entries count as newer and the run
// begins at 16.
TEST_F(TitleBoot, AFailedFileStartsTheRunAgainAtTheFirstNewerEntry) {
    // The scripted reply answers one request only. The second request for the same path gets the
    // real file, which lets the second run finish.
    script("/gl/17/sample_update.zip", 500, "no");
    BootRun& r = start();
    ASSERT_TRUE(r.runToState(LobbyTitle::kTouchToStart));
    // The run does not resume at the failed file: version 16 was fetched well the first time and
    // is asked for again, which makes four requests in this order.
    EXPECT_EQ(requests("GET /gl/"),
              (std::vector<std::string>{"GET /gl/16/sample_tables.zip", "GET /gl/17/sample_update.zip",
                                        "GET /gl/16/sample_tables.zip", "GET /gl/17/sample_update.zip"}));
    EXPECT_EQ(r.user()->resourceVersion, 17);
    // One failure stays below LobbyTitle::kDownloadAttempts, so the title retries without asking
    // the player.
    EXPECT_FALSE(r.popup()->isOpen);
}

TEST_F(TitleBoot, AFileNameThatLeavesTheFolderFailsTheRunAndThreeFailuresAskThePlayer) {
    storeResourceVersion(17);
    BootRun& r = start();
    ASSERT_TRUE(r.runToState(LobbyTitle::kTouchToStart));
    // The configuration reader drops such names; the title refuses them on its own as well.
    RXDownloadManager* downloads = RXDownloadManager::Instance();
    // Empties the list the boot filled, so that the run meets nothing but the three names below: a
    // step to the parent folder, and a subfolder written with each kind of slash.
    downloads->clearResourceList();
    for (const char* name : {"../evil.zip", "sub/evil.zip", "sub\\evil.zip"}) {
        auto* info = new ResourceInfo();
        // Has to be above the stored 17, or the entries would be passed over as old and their
        // names never looked at.
        info->version = 18;
        info->fileName = name;
        downloads->resourceList.push_back(info);
    }
    // Setting the draw state by hand enters the title at the download check, past the
    // configuration step that would have dropped the names.
    r.title()->drawState = LobbyTitle::kCheckDownloads;
    ASSERT_TRUE(r.runToState(LobbyTitle::kDownloadFailed));
    EXPECT_EQ(r.title()->downloadFailures, LobbyTitle::kDownloadAttempts);
    EXPECT_TRUE(r.popup()->isOpen);
    EXPECT_EQ(r.popup()->twoButtons, 0);
    // The names are refused before any request is made, so the server never sees them.
    EXPECT_TRUE(requests("GET /gl/").empty());
    const std::filesystem::path folder = RXFile::Instance()->downloadFolder;
    // The folder's path ends in a slash, so the first parent_path() only strips that and the
    // second goes up: "a/b/" gives "a/b", then "a". That is where "../evil.zip" would have landed.
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path().parent_path() / "evil.zip"));
    EXPECT_FALSE(std::filesystem::exists(folder / "sub"));
    // A failed run leaves the version where it was, so the entries still count as newer for the
    // next run.
    EXPECT_EQ(r.user()->resourceVersion, 17);

    // The popup's button starts the run again.
    r.passed.clear();
    r.pressPopup();
    EXPECT_TRUE(r.runToState(LobbyTitle::kDownloadFailed));
    // The title was already at kDownloadFailed when the button was pressed, so reaching that state
    // says little by itself. kDownloading in the cleared record shows that a new run took place.
    EXPECT_NE(std::find(r.passed.begin(), r.passed.end(), LobbyTitle::kDownloading), r.passed.end());
    EXPECT_TRUE(r.popup()->isOpen);
}

// A damaged table stops the boot at the integrity warning, named in the log. A damaged
// download is removed and the stored resource version goes back at once, so the button's
// new run (or the next start) fetches it again and the boot goes on; a damaged shipped table,
// which no download replaces, stops the boot there each time.
TEST_F(TitleBoot, ADamagedDownloadedTableIsNamedAndFetchedAgainBeforeTouchToStart) {
    // The shipped table carries version 15 and the downloaded one 17, so a later read of either
    // number tells which copy it came from.
    testsupport::writeTable(paths.resourceRoot() + "res/Data/content_version.dat",
                            testsupport::cellsTable({{15, 0}}, {{"shipped"}}));
    const std::string copy = RXFile::Instance()->downloadFolder + "content_version.dat";
    const std::vector<unsigned char> whole =
        datatable::pack(testsupport::cellsTable({{17, 1}, {17, 2}, {17, 3}}, {{"a"}, {"b"}, {"c"}}));
    // Only the first half of the packed bytes is written, as an interrupted write would leave it,
    // so the content no longer agrees with its header.
    testsupport::writeFile(copy, std::string(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)));
    storeResourceVersion(17);

    testsupport::LogCapture log;
    BootRun& r = start();
    ASSERT_TRUE(r.runUntil([&] { return r.popup()->isOpen; }));
    EXPECT_EQ(r.drawState(), LobbyTitle::kIntegrityWarning);
    EXPECT_EQ(r.popup()->title, "!WARNNING!");
    EXPECT_TRUE(log.contains("data table content_version.dat in the download folder does not decode against its "
                             "header"))
        << ::testing::PrintToString(log.lines());
    EXPECT_FALSE(RXFile::Instance()->findApplicationData("content_version.dat"));
    // 15 is the version in the shipped table written above. Going back to it makes both 16 and 17
    // newer again, which is why the button's run fetches two files.
    EXPECT_EQ(storedResourceVersion(), "15") << "stored before the button, for a start that ends here";
    EXPECT_TRUE(requests("GET /gl/").empty());

    r.pressPopup();
    ASSERT_TRUE(r.runToState(LobbyTitle::kTouchToStart)) << "stuck at draw state " << r.drawState();
    EXPECT_EQ(requests("GET /gl/"),
              (std::vector<std::string>{"GET /gl/16/sample_tables.zip", "GET /gl/17/sample_update.zip"}));
    EXPECT_EQ(storedResourceVersion(), "17");
    RXExcel table;
    ASSERT_TRUE(table.load("content_version", 0)) << "the download's copy is whole again";
    // The shipped copy holds 15 in this cell, so 17 shows that the lookup found the downloaded
    // table and did not fall back.
    EXPECT_EQ(table.getInt(0, 0), 17);
    EXPECT_TRUE(r.touchToStart() && r.runUntil([&] { return r.inLobby(); }));
}

TEST_F(TitleBoot, ADamagedShippedTableStopsTheBootAtTheWarningEachTime) {
    // The intact table is packed only for its length: the garbled file is just as long, so its
    // size does not give the damage away.
    const std::vector<unsigned char> whole = datatable::pack(testsupport::cellsTable({{1, 2}, {3, 4}}, {{"a"}, {"b"}}));
    std::string garbled(whole.size(), '\0');
    // The fixed seed gives the same bytes on every run, since the standard defines the sequence of
    // mt19937. The cast below keeps the low eight bits of each number.
    std::mt19937 random(93);
    for (char& c : garbled) c = static_cast<char>(random());
    testsupport::writeFile(paths.resourceRoot() + "res/Data/money.dat", garbled);
    storeResourceVersion(17);

    testsupport::LogCapture log;
    BootRun& r = start();
    ASSERT_TRUE(r.runUntil([&] { return r.popup()->isOpen; }));
    EXPECT_EQ(r.drawState(), LobbyTitle::kIntegrityWarning);
    EXPECT_TRUE(log.contains("data table money.dat as shipped does not decode against its header"));

    // The button fetches the content again, which holds no such table: the warning comes back.
    r.pressPopup();
    // The warning was already up once before the button, so the two fetches are part of the
    // condition: it can hold only for the warning that follows the new download run.
    ASSERT_TRUE(r.runUntil([&] {
        return requests("GET /gl/").size() == 2 && r.drawState() == LobbyTitle::kIntegrityWarning && r.popup()->isOpen;
    })) << "stuck at draw state " << r.drawState();
    EXPECT_EQ(std::count(r.passed.begin(), r.passed.end(), LobbyTitle::kTouchToStart), 0);
    // A damaged download is deleted, but a shipped table is left as it is, because no fetch could
    // bring it back.
    EXPECT_EQ(testsupport::readFile(paths.resourceRoot() + "res/Data/money.dat"), garbled);
}

// --- Channels

TEST_F(TitleBoot, OneAccountLogsInOnItsChannelWithoutAList) {
    // The argument is the channel the account lives on; the returned id is compared below to show
    // that the login took this very account.
    const std::uint64_t id = addAccount(3);
    BootRun& r = start();
    ASSERT_TRUE(r.bootToLobby());
    EXPECT_EQ(r.user()->selectedChannel, 3);
    EXPECT_EQ(r.user()->accountId, id);
    EXPECT_EQ(std::count(r.passed.begin(), r.passed.end(), LobbyTitle::kChannelList), 0);
}

TEST_F(TitleBoot, TwoAccountsShowTheListAndOnlyATapOnAnEntryMovesOn) {
    addAccount(1);
    const std::uint64_t second = addAccount(2);
    BootRun& r = start();
    ASSERT_TRUE(r.touchToStart());
    ASSERT_TRUE(r.runToState(LobbyTitle::kChannelList)) << ::testing::PrintToString(r.passed);
    // A second without input shows that the list does not choose an entry by itself after a while.
    r.driver->advance(1.0f);
    EXPECT_EQ(r.drawState(), LobbyTitle::kChannelList);
    const std::vector<std::string> shown = r.driver->texts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Ch 2"), shown.end());
    ASSERT_TRUE(r.driver->tapButton(7, 1));  // the second entry
    ASSERT_TRUE(r.runUntil([&] { return r.inLobby(); }));
    EXPECT_EQ(r.user()->selectedChannel, 2);
    EXPECT_EQ(r.user()->accountId, second);
}

// --- Account states

TEST_F(TitleBoot, AnAccountToBeDeletedShowsItsTimeAndCancellingBootsAgain) {
    // The second argument is the account's state on the server: 1 leads to the deletion popup
    // here, and 10 to the blocked notice in the next test.
    addAccount(0, 1);
    BootRun& r = start();
    ASSERT_TRUE(r.touchToStart());
    ASSERT_TRUE(r.runToState(LobbyTitle::kDeletionPopup));
    ASSERT_TRUE(r.popup()->isOpen);
    // The time depends on the clock, so only its form is checked. regex_match must cover the whole
    // message, including the two spaces before the bracket.
    EXPECT_TRUE(
        std::regex_match(r.popup()->message, std::regex(R"(To be deleted  \(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}\))")))
        << r.popup()->message;
    EXPECT_EQ(r.popup()->buttonText0, "Cancel it");
    EXPECT_EQ(r.popup()->buttonText1, "Quit");
    // Clears the states of the first boot, which had passed touch-to-start already and would
    // otherwise satisfy the order checked below.
    r.passed.clear();
    r.pressPopup(0);
    ASSERT_TRUE(r.runUntil([&] { return r.popupWith("Deletion cancelled"); }));
    ASSERT_TRUE(r.runToState(LobbyTitle::kTouchToStart));
    // A subsequence allows other draw states in between, so the check fixes the order of the three
    // and not the full path.
    EXPECT_TRUE(
        isSubsequence(r.passed, {LobbyTitle::kCancelDeletionWait, LobbyTitle::kIdle1, LobbyTitle::kTouchToStart}))
        << ::testing::PrintToString(r.passed);
    EXPECT_EQ(requests("POST /api/v1/auth/cancel/delete_account").size(), 1u);
}

TEST_F(TitleBoot, ABlockedAccountShowsItsNoticeAndGoesNoFurther) {
    addAccount(0, 10);
    BootRun& r = start();
    ASSERT_TRUE(r.touchToStart());
    ASSERT_TRUE(r.runToState(LobbyTitle::kBlockedPopup));
    EXPECT_EQ(r.popup()->message, "Blocked");
    EXPECT_EQ(r.popup()->twoButtons, 1);
    // Gives the boot time to go on behind the popup, so that the missing save request below means
    // something.
    r.driver->advance(1.0f);
    EXPECT_TRUE(requests("POST /api/v1/user/get/savedata").empty());
}

// --- Failures

TEST_F(TitleBoot, AFailedConfigurationShowsErrorAndItsButtonAsksAgain) {
    // The status is 200, so the request itself succeeds and the failure comes from reading the
    // body, as the popup's message says.
    script("/api/v1/auth/remote_data", 200, "not json");
    BootRun& r = start();
    ASSERT_TRUE(r.runUntil([&] { return r.popup()->isOpen; }));
    EXPECT_EQ(r.popup()->title, "Error");
    EXPECT_EQ(r.popup()->message, "parser failed!!");
    // The title stays in its waiting state under the popup, and the button sends the request again
    // from there: one failed and one good request make the two counted below.
    EXPECT_EQ(r.drawState(), LobbyTitle::kRemoteDataWait);
    r.pressPopup();
    ASSERT_TRUE(r.runToState(LobbyTitle::kTouchToStart));
    EXPECT_EQ(requests("GET /api/v1/auth/remote_data").size(), 2u);
}

TEST_F(TitleBoot, AFailedPlayerIdCheckReturnsToTouchToStartWithoutAPopup) {
    // This body is valid JSON with a negative result, so it takes the path of a refusal by the
    // server and not that of a parse failure.
    script("/api/v1/auth/check/player_id", 200, R"({"result": -1, "data": {}})");
    BootRun& r = start();
    ASSERT_TRUE(r.touchToStart());
    // The title stands at touch-to-start before the tap as well. The request count keeps the
    // condition from holding before the check has been made.
    ASSERT_TRUE(r.runUntil([&] {
        return requests("POST /api/v1/auth/check/player_id").size() == 1 && r.drawState() == LobbyTitle::kTouchToStart;
    }));
    EXPECT_FALSE(r.popup()->isOpen);
    EXPECT_TRUE(requests("POST /api/v1/auth/login").empty());
}

TEST_F(TitleBoot, AFailedSaveDownloadShowsTheWorkersPopupAndStartsTheTitleAgain) {
    // The last argument repeats the bad reply for every attempt the worker makes; with fewer, a
    // retry would get the real save and no popup would open.
    script("/api/v1/user/get/savedata", 200, "not json", NetDataManager::kAttempts);
    BootRun& r = start();
    ASSERT_TRUE(r.touchToStart());
    ASSERT_TRUE(r.runUntil([&] { return r.popup()->isOpen; }));
    EXPECT_EQ(r.popup()->title, NetDataManager::kPopupTitle);
    r.passed.clear();
    // The restart is reached while the popup is still unanswered, so it does not depend on the
    // button.
    ASSERT_TRUE(r.runUntil([&] { return r.lobby()->reboots == 1; }));
    r.pressPopup();
    ASSERT_TRUE(r.runToState(LobbyTitle::kTouchToStart));
    EXPECT_TRUE(isSubsequence(r.passed, {LobbyTitle::kIdle1, LobbyTitle::kRemoteDataWait, LobbyTitle::kTouchToStart}))
        << ::testing::PrintToString(r.passed);
}

TEST_F(TitleBoot, NoNetworkAfterTheSaveDownloadEndsTheProgramByTheButton) {
    BootRun& r = start();
    ASSERT_TRUE(r.touchToStart());
    // Goes in after the tap, so the earlier steps still ran connected. It changes what the
    // platform side reports about the connection, while the test server keeps running.
    platform::JavaSideDefaults offline;
    offline.connected = 0;
    platform::JavaSide::getInstance()->install(offline);
    ASSERT_TRUE(r.runUntil([&] { return r.popup()->isOpen; }));
    EXPECT_EQ(r.popup()->title, "Network Error!!");
    EXPECT_EQ(r.popup()->message, "No network");
    EXPECT_EQ(r.drawState(), LobbyTitle::kSaveDownloadWait);
    r.pressPopup();
    EXPECT_TRUE(platform::Director::getInstance()->isEnded());
}

TEST_F(TitleBoot, ThePingWaitsForABusyWorkerWithoutASecondPing) {
    BootRun& r = start();
    ASSERT_TRUE(r.touchToStart());
    NetDataManager* net = NetDataManager::Instance();
    ASSERT_TRUE(r.runToState(LobbyTitle::kSaveDownloadWait));
    // The download's success is handed over; the worker is held busy, as a task in flight
    // holds it, before the ping's frame.
    ASSERT_TRUE(net->waitIdle(std::chrono::seconds(60)));
    // Set only after waitIdle, so that the flag is the test's own and not that of the download
    // task just finished.
    net->busy = true;
    const int pings = net->pingsRequested();
    r.driver->frames(5);
    ASSERT_EQ(r.drawState(), LobbyTitle::kPing);
    // The title enters kPing but asks for nothing while the worker is busy. Once the flag is
    // cleared, a single frame sends exactly one ping, counted against the number taken before.
    EXPECT_EQ(net->pingsRequested(), pings);
    net->busy = false;
    r.driver->frame();
    EXPECT_EQ(r.drawState(), LobbyTitle::kPingWait);
    EXPECT_EQ(net->pingsRequested(), pings + 1);
    EXPECT_TRUE(r.runUntil([&] { return r.inLobby(); }));
}

// A Fenrir fight's report an earlier run could not send comes back in the dungeon document of
// the save download: it goes up after the download and before the ping, and the boot goes on
// to the lobby whatever its outcome (a failure's popup answered); answered, it is owed no more.
TEST_F(TitleBoot, AnOwedWorldBossReportGoesUpBeforeThePingWhateverItsOutcome) {
    struct Case {
        const char* fault;
        bool dropped;
        std::uint64_t board;
        bool owedAfter;
    };
    // The failure first: the answered boot leaves its cleared document to the next start's upload.
    const Case cases[] = {{"every attempt dropped", true, 0, true}, {"answered", false, 777, false}};
    // Both cases share this account, so each must first put its server state back, including the
    // board entry and the recorded fight.
    const std::uint64_t id = addAccount(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        server.server().api().withState([&](gameserver::State& s) {
            s.rankings["worldboss"].erase(id);
            s.worldBossFights.erase(id);
            // The owed report has three parts: the current boss's id, the damage as text, and a
            // text that begins with the account's id. The damage comes back as the number 777 on
            // the board.
            Json::Value dungeon;
            dungeon["DAMAGE"][0] = s.worldBossId;
            dungeon["DAMAGE"][1] = "777";
            dungeon["DAMAGE"][2] = std::to_string(id) + "-00000000000000c1";
            s.accounts[id].saves["dungeon"] = dungeon;
        });
        gameserver::ScriptedReply drop;
        drop.drop = true;
        // The flag is part of the loop's condition, so the answered case scripts nothing. For the
        // dropped case there is one drop per attempt; one fewer and the last retry would get
        // through.
        for (int n = 0; c.dropped && n < HttpRequestInfo::kDamageReportAttempts; ++n)
            server.server().scripts().add("/api/v1/ranking/worldboss/update_damage", drop);
        BootRun& r = bootSendingOwedReport("/api/v1/ranking/worldboss/update_damage", c.dropped);
        // Leaves the whole test and not just this case, since the checks below read what only a
        // boot that reached the lobby has loaded.
        if (!r.inLobby()) return;
        // An account without an entry reads as 0 here, which is the board value the dropped case
        // expects.
        EXPECT_EQ(server.server().api().withState([&](gameserver::State& s) { return s.rankings["worldboss"][id]; }),
                  c.board);
        DungeonManager* dungeons = r.user()->getDungeonManager();
        // Checks the debt in memory and in the document to be saved. If the two disagreed, a later
        // start would send an answered report again or lose an unsent one.
        EXPECT_EQ(dungeons->owesWorldBossDamage(), c.owedAfter);
        EXPECT_EQ(dungeons->toJson().isMember("DAMAGE"), c.owedAfter);
    }
}

// A spending event's board score an earlier run could not send comes back in the event's
// document: the score owed (not the total since) goes up after the download and before the
// ping, whatever its outcome; answered, it is owed no more.
TEST_F(TitleBoot, AnOwedSpendingBoardScoreGoesUpBeforeThePingWhateverItsOutcome) {
    struct Case {
        const char* fault;
        bool dropped;
        std::uint64_t board;
        bool owedAfter;
    };
    const Case cases[] = {{"dropped", true, 0, true}, {"answered", false, 4200, false}};
    // The fixture events and the gold festival's tables, where the game reads its tables.
    const char* resources = std::getenv("RX_TEST_RESOURCES");
    // getenv gives null for an unset variable, and building a std::string from null is undefined,
    // so this has to stop the test before the copying.
    ASSERT_NE(resources, nullptr);
    std::filesystem::create_directories(paths.resourceRoot() + "res/Data");
    // The tables must be in place before the boot reads them. overwrite_existing is needed because
    // copy_file otherwise reports an error when the target is already there.
    for (const char* table :
         {"eventbasetable", "manastoneconsumptionevent", "manastonepackage", "consumptionrankreward"})
        std::filesystem::copy_file(std::string(resources) + "/res/Data/" + table + ".dat",
                                   paths.resourceRoot() + "res/Data/" + table + ".dat",
                                   std::filesystem::copy_options::overwrite_existing);
    const std::uint64_t id = addAccount(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The total and the owed score differ on purpose: 4200 on the board shows that the owed
        // part was sent, where 5000 would mean the total.
        server.server().api().withState([&](gameserver::State& s) {
            s.rankings["consume"].erase(id);
            Json::Value event;
            event["ID"] = 1008;  // the gold festival, kind 7
            event["TO"] = "5000";
            event["SCORE"] = "4200";
            s.accounts[id].saves["asset_consume"] = event;
        });
        gameserver::ScriptedReply drop;
        drop.drop = true;
        // One drop is enough here, unlike the fight's report above, which needs one for each of
        // its attempts.
        if (c.dropped) server.server().scripts().add("/api/v1/ranking/update", drop);
        BootRun& r = bootSendingOwedReport("/api/v1/ranking/update", c.dropped);
        if (!r.inLobby()) return;
        EXPECT_EQ(server.server().api().withState([&](gameserver::State& s) { return s.rankings["consume"][id]; }),
                  c.board);
        AssetConsumptionEventInfo* festival = nullptr;
        // The cast gives null for an event of another type, so the assertion below catches both a
        // missing event and one built as the wrong class.
        for (const std::shared_ptr<EventInfo>& e : r.user()->getEventManager()->getEvents())
            if (e->id == 1008) festival = dynamic_cast<AssetConsumptionEventInfo*>(e.get());
        ASSERT_NE(festival, nullptr);
        EXPECT_EQ(festival->owesBoardScore(), c.owedAfter);
        EXPECT_EQ(festival->getSaveData().isMember("SCORE"), c.owedAfter);
    }
}

// --- The guest's link offer

class TitleLinkOffer : public TitleBoot {
protected:
    // A guest, as the platform's account switch leaves a player without a linked provider.
    BootRun& startAsGuest() {
        BootRun& r = start();
        HivePlugin::Instance()->switchAccount();
        // The switch completes over some frames, so the guest state is waited for. This is an
        // EXPECT because googletest's ASSERT macros need a function returning void.
        EXPECT_TRUE(r.runUntil([] { return HivePlugin::Instance()->IsGuest(); }));
        return r;
    }
    // The steps are chained so that each runs only if the one before it succeeded; settle()
    // returns true just to fit into the chain.
    bool openOffer(BootRun& r) { return r.touchToStart() && r.runToState(LobbyTitle::kLinkSelect) && settle(r); }
    // The popup's opening motion.
    static bool settle(BootRun& r) {
        r.driver->advance(0.5f);
        return true;
    }
};

TEST_F(TitleLinkOffer, DecliningAsksFirstThenGoesOnToTheSavesAndTheOfferIsNotShownAgain) {
    BootRun& r = startAsGuest();
    ASSERT_TRUE(openOffer(r));
    ASSERT_TRUE(r.driver->tapButton(8, 1));  // the close button, after the provider's
    ASSERT_TRUE(r.popupWith("Play as a guest?"));
    EXPECT_EQ(r.popup()->twoButtons, 1);
    r.pressPopup(1);  // the second button only closes the question
    // The offer is still there after the question was closed, so the back key below can raise the
    // same question a second time.
    EXPECT_EQ(r.drawState(), LobbyTitle::kLinkSelect);
    ASSERT_TRUE(r.driver->backKey());  // the back key is the close button
    ASSERT_TRUE(r.popupWith("Play as a guest?"));
    r.pressPopup(0);
    ASSERT_TRUE(r.runUntil([&] { return r.inLobby(); }));
    // Declining leaves linkState0 at 1 and linkState1 at 0; the next test shows that a link sets
    // linkState1.
    EXPECT_EQ(r.user()->linkState0, 1);
    EXPECT_EQ(r.user()->linkState1, 0);
    EXPECT_EQ(std::count(r.passed.begin(), r.passed.end(), LobbyTitle::kLinkSelect), 1);
    EXPECT_TRUE(requests("POST /api/v1/auth/link_account").empty());
}

TEST_F(TitleLinkOffer, ALinkShowsItsNoticeTheServerRecordsItAndTheBootGoesOn) {
    BootRun& r = startAsGuest();
    ASSERT_TRUE(openOffer(r));
    ASSERT_TRUE(r.driver->tapButton(8, 0));  // the provider
    ASSERT_TRUE(r.runUntil([&] { return r.popupWith("Linked"); }));
    EXPECT_EQ(requests("POST /api/v1/auth/link_account").size(), 1u);
    r.pressPopup();
    ASSERT_TRUE(r.runUntil([&] { return r.inLobby(); }));
    EXPECT_EQ(r.user()->linkState1, 1);
    // One request shows that linking continues the same boot and does not start the title over.
    EXPECT_EQ(requests("POST /api/v1/user/get/savedata").size(), 1u);
}

TEST_F(TitleLinkOffer, AConflictIgnoresBackAndASwitchReturnsToTouchToStartWithoutAnAccount) {
    // The outcome is scripted before the provider is tapped, so the connect started by that tap
    // ends in the conflict.
    BootRun& r = startAsGuest();
    platform::AccountSdk::Outcome conflict;
    conflict.result.errorCode = 1;
    conflict.result.code = -1200007;
    platform::AccountSdk::getInstance()->script(platform::AccountSdk::Operation::Connect, conflict);
    ASSERT_TRUE(openOffer(r));
    ASSERT_TRUE(r.driver->tapButton(8, 0));  // the provider
    ASSERT_TRUE(r.runToState(LobbyTitle::kLinkConflict));
    settle(r);
    // False means that nothing took the key. The popup is then reset and a frame drawn, to show
    // that the conflict choice stays up without it.
    EXPECT_FALSE(r.driver->backKey());
    r.popup()->reset();
    r.driver->frame();
    EXPECT_EQ(r.drawState(), LobbyTitle::kLinkConflict);
    ASSERT_TRUE(r.driver->tapButton(14, 1));  // switch
    ASSERT_TRUE(r.runToState(LobbyTitle::kTouchToStart));
    // The switch drops the guest's account, so the title waits for a new tap and no save is loaded
    // for the old id.
    EXPECT_EQ(r.user()->accountId, 0u);
    EXPECT_TRUE(requests("POST /api/v1/user/get/savedata").empty());
}

// --- Members nothing in the boot calls

TEST_F(TitleBoot, TheNicknameFieldKeepsItsPlaceAndTheChecksNameTheirText) {
    BootRun& r = start();
    ASSERT_TRUE(r.runToState(LobbyTitle::kTouchToStart));
    LobbyTitle* title = r.title();
    platform::Node* layer = RXGraphics::Instance()->layer;
    struct Case {
        const char* typed;
        const char* shown;
    };
    // "a b!" has four characters but also a space and a mark, so it fails on its characters. The
    // last two have 3 and 13. As the field takes up to 16, the longer one gets through typing and
    // is refused by the check.
    for (const Case& c :
         {Case{"", "Empty"}, Case{"a b!", "Characters"}, Case{"abc", "Length"}, Case{"thirteenchars", "Length"}}) {
        title->doNickNameSetting();
        auto* field = dynamic_cast<platform::TextField*>(layer->getChildByName(LobbyTitle::kNicknameField));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->getParent(), layer);
        EXPECT_EQ(field->getLocalZOrder(), 9999999);
        EXPECT_EQ(field->getMaxLength(), 16);
        EXPECT_EQ(field->getPlaceHolder(), "Nickname");
        field->keyboardType(c.typed);
        // The typed text reaches nicknameInput through the frame, so the check must not be called
        // before one has run.
        r.driver->frame();
        EXPECT_EQ(r.user()->nicknameInput, c.typed);
        title->doNickNameChange();
        EXPECT_EQ(layer->getChildByName(LobbyTitle::kNicknameField), nullptr);
        EXPECT_TRUE(r.popupWith(c.shown)) << c.typed;
        // Its button opens the nickname popup again, with a fresh field.
        r.pressPopup();
        EXPECT_EQ(title->drawState, LobbyTitle::kNicknamePopup);
        ASSERT_NE(layer->getChildByName(LobbyTitle::kNicknameField), nullptr);
        // The button has just made a new field. It is removed here so that each round starts
        // without one and finds the field of its own call.
        title->hideNicknameSetting();
        EXPECT_EQ(layer->getChildByName(LobbyTitle::kNicknameField), nullptr);
    }
    // Each of the names is refused on the client, so the server is never asked to change one.
    EXPECT_TRUE(requests("POST /api/v1/user/change_nickname").empty());
}

TEST_F(TitleBoot, TheSaveFileCheckComparesTheCrcOfVersionedFilesOnly) {
    BootRun& r = start();
    ASSERT_TRUE(r.runToState(LobbyTitle::kTouchToStart));
    // Writes a save as the check expects it: "ver", a version byte and the text make 11 bytes,
    // four CRC bytes follow, and all 15 are encrypted together.
    auto write = [](const std::string& name, unsigned char version, bool damaged) {
        std::string plain = std::string("ver") + static_cast<char>(version) + "payload";
        // The CRC covers the version byte too. For a damaged file the XOR flips its lowest bit, so
        // the content stays readable and just the comparison fails.
        const unsigned int crc =
            RXFile::crc32(reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) ^
            (damaged ? 1u : 0u);
        // Stores the low byte first: 0x11223344 is written as 44 33 22 11.
        for (int i = 0; i < 4; ++i) plain += static_cast<char>((crc >> (8 * i)) & 0xff);
        std::string stored(plain.size(), '\0');
        // Encrypt takes the state by pointer, so every file begins from its own fresh copy of the
        // initial value.
        unsigned long state = CCipher::kInitialState;
        CCipher::Encrypt(reinterpret_cast<unsigned char*>(stored.data()),
                         reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()), &state);
        testsupport::writeFile(RXFile::Instance()->downloadFolder + name, stored);
    };
    write("quorvane2_fb.dat", 1, false);
    EXPECT_TRUE(r.title()->checkCRC_SaveFile());
    // The main save carries its CRC only from version 3 on.
    write(UserDataManagerBase::SAVE_FILE_NAME, 2, true);
    EXPECT_TRUE(r.title()->checkCRC_SaveFile());
    // Replaces the version 2 file under the same name. Both have a wrong CRC, so the version byte
    // alone turns the result from true to false.
    write(UserDataManagerBase::SAVE_FILE_NAME, 3, true);
    EXPECT_FALSE(r.title()->checkCRC_SaveFile());
    r.title()->saveFileRemoveAll();
    EXPECT_FALSE(RXFile::Instance()->findApplicationData("quorvane2_fb.dat"));
    // With the damaged save removed the check passes again: a save file that is not there does not
    // count as a failure, whereas missing tables do below.
    EXPECT_TRUE(r.title()->checkCRC_SaveFile());
    // The test resources hold none of the checked tables.
    EXPECT_FALSE(r.title()->checkCRC_ResFile());
}

}  // namespace
