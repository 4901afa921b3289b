// The title's boot, run whole as the player starts the game: the application on the sample
// animations, the project's own HTTPS game server in-process on loopback, a fresh writable
// folder. The server's captured requests tell what the boot asked for.
#include "TitleBootFixture.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <tuple>

#include "SampleAnimations.h"
#include "engine/CCipher.h"
#include "engine/RXDownloadManager.h"
#include "engine/RXFile.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/LobbyTitle.h"
#include "frame/PopupManager.h"
#include "online/HivePlugin.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonInfo.h"
#include "modes/DungeonManager.h"
#include "online/NetDataManager.h"
#include "platform/AccountSdk.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/JavaSide.h"
#include "platform/UserDefault.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/ScopedClock.h"
#include "support/SampleTables.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"

// POSIX leaves this for the program to declare. The second-boot test walks it to hand its own
// environment on to the child process.
extern char** environ;

namespace {

using namespace titletest;

// --- The whole boot

TEST_F(TitleBoot, AFreshDeviceBootsIntoTheLobbyThroughEveryStepInOrder) {
    BootRun& r = start();
    // bootToLobby gives up when the touch prompt or the lobby takes longer than 30 seconds each,
    // so a stuck boot fails here with its last draw state (-1 when no title exists).
    ASSERT_TRUE(r.bootToLobby()) << "stuck at draw state " << r.drawState() << "\n" << server.log();

    const std::vector<std::string> seen = requests();
    const std::vector<std::string> order = {"GET /api/v1/auth/remote_data", "GET /gl/16/sample_tables.zip",
                                            "GET /gl/17/sample_update.zip", "POST /api/v1/auth/check/player_id",
                                            "POST /api/v1/auth/login",      "POST /api/v1/user/get/savedata",
                                            "POST /api/v1/user/ping"};
    // Counts how much of the order was met. It moves on only at the next expected line, so other
    // requests may come in between, but a missing one stops it: without the login it stays at 4
    // even if the save download and ping follow, and the message names the login.
    std::size_t at = 0;
    for (const std::string& s : seen)
        if (at < order.size() && s == order[at]) ++at;
    EXPECT_EQ(at, order.size()) << "first missing: " << (at < order.size() ? order[at] : "");
    // Holds for every save download sent. The order check above is what shows there was one, since
    // this loop passes when it finds none.
    for (const gameserver::CapturedRequest& c : server.server().captured().all()) {
        if (c.path != "/api/v1/user/get/savedata") continue;
        Json::Value body;
        ASSERT_TRUE(gameserver::parseJson(c.body, &body, nullptr));
        EXPECT_EQ(body["savedata"].size(), 42u);
    }

    // Seen at the ends of frames: a row that starts its request in the frame it is entered
    // shows as its waiting row (540000 as 540001, 9981 as 9982, 1 as 510001).
    EXPECT_TRUE(isSubsequence(r.passed, {9999999, 9997, 10004, 10003, 13, 14, 55557, 55556, 10000, 9983, 540001, 9982,
                                         500000, 500001, 510001}))
        << ::testing::PrintToString(r.passed);
    EXPECT_EQ(GameCanvas::Instance()->gameState, 1);
    EXPECT_EQ(r.lobby()->state, LobbyManager::kStateMain);
    // The second archive's version, held as a number in memory and as encrypted text in the
    // settings store. The stored copy is what a later process can start from.
    EXPECT_EQ(r.user()->resourceVersion, 17);
    EXPECT_EQ(storedResourceVersion(), "17");
    EXPECT_TRUE(RXFile::Instance()->findApplicationData("content_version.dat"));

    // The first game-log entry, written by the ping's success: still queued, or uploaded.
    std::optional<Json::Value> first;
    for (const Json::Value& e : LogManager::Instance()->getLogs())
        if (!first && e["type"].asInt() == 0) first = e;
    // The upload may already have emptied the local queue, so the accounts on the server are
    // searched too. An entry found locally is kept, because first is filled only while it is
    // empty.
    server.server().api().withState([&](gameserver::State& s) {
        for (auto& [id, a] : s.accounts)
            for (const Json::Value& e : a.gameLog)
                if (!first && e["type"].asInt() == 0) first = e;
        // The value goes unused; the result leaves through the captured first.
        return 0;
    });
    // Has to stop the test when nothing was found, as reading an empty optional below is
    // undefined.
    ASSERT_TRUE(first.has_value());
    const Json::Value& log = (*first)["log"];
    for (const char* key : {"LV", "EXP", "CH", "ST"}) EXPECT_TRUE(log[key].isIntegral()) << key;
    EXPECT_EQ(log["P"].asString(), "AOS");
    const std::vector<std::string> events = platform::AccountSdk::getInstance()->events();
    // Exactly one of each, so a repeated event fails as well as a missing one. The child process
    // below expects none of the first two on its boot.
    EXPECT_EQ(std::count(events.begin(), events.end(), "FirstAppOpen"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "ResourceDowloadEnd"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "GameStart"), 1);
}

// The second boot's half: a new process on the same folders and server.
TEST(TitleBootChild, BootsAgainAndFindsWhatTheFirstLeft) {
    const char* writable = std::getenv("RX_CHILD_WRITABLE");
    const char* resources = std::getenv("RX_CHILD_RESOURCES");
    // A skipped test still exits with 0, so the parent cannot tell a skip from a pass by the exit
    // status. Its check for a login request does that.
    if (!writable || !resources) GTEST_SKIP() << "started by TitleBoot.ASecondBootInANewProcessRestoresTheState";
    // Both paths are set before BootRun creates the application, so it boots on the first
    // process's files.
    platform::FileUtils::getInstance()->setWritablePath(writable);
    platform::FileUtils::getInstance()->setResourceRoot(resources);
    testsupport::ScopedClock clock{1767225600 + 3600, 1000};
    {
        BootRun r;
        ASSERT_TRUE(r.bootToLobby()) << "stuck at draw state " << r.drawState();
        EXPECT_EQ(r.user()->resourceVersion, 17);
        EXPECT_EQ(r.user()->getItemInfo()->get(ItemInfo::ETYPE(300001)).getInt64(), kGold);
        EXPECT_EQ(r.user()->getPlayerBattleInfo()->get(PlayerBattleInfo::STAGE).get(), 4);
        const std::vector<std::string> events = platform::AccountSdk::getInstance()->events();
        EXPECT_EQ(std::count(events.begin(), events.end(), "FirstAppOpen"), 0);
        EXPECT_EQ(std::count(events.begin(), events.end(), "ResourceDowloadEnd"), 0);
    }
}

TEST_F(TitleBoot, ASecondBootInANewProcessRestoresTheState) {
    {
        BootRun& r = start();
        ASSERT_TRUE(r.bootToLobby()) << "stuck at draw state " << r.drawState();
        UserDataManager* user = r.user();
        user->getItemInfo()->set(ItemInfo::ETYPE(300001), RXInteger(kGold));
        user->getPlayerBattleInfo()->set(PlayerBattleInfo::STAGE, 4);
        user->getPlayerBattleInfo()->save(0);
        bool uploaded = false;
        // The upload finishes through its callback while frames run, so the test must keep running
        // frames until the flag is set, or the child could boot before the server has the new
        // values.
        ASSERT_TRUE(NetDataManager::Instance()->forcedUpdate([&uploaded] { uploaded = true; }));
        ASSERT_TRUE(r.runUntil([&] { return uploaded; }));
        // Ends the first application before another process opens the same folders. The server and
        // folders belong to the fixture and stay; r and user are invalid from here, hence the
        // block.
        run.reset();
    }
    // What is captured from here on comes from the child alone.
    server.server().captured().clear();

    std::vector<std::string> env = {"RX_CHILD_WRITABLE=" + paths.writablePath(),
                                    "RX_CHILD_RESOURCES=" + paths.resourceRoot(), "ASAN_OPTIONS=detect_leaks=0"};
    // The rest of the environment is passed on, except the parent's own ASAN_OPTIONS, so the child
    // sees only the value set above.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0) env.push_back(*e);
    // The child is this same test binary, limited to the child suite. These are named strings
    // because argv needs writable char pointers that stay valid until the spawn.
    std::string exe = "/proc/self/exe", filter = "--gtest_filter=TitleBootChild.*";
    std::vector<char*> argv = {exe.data(), filter.data(), nullptr};
    std::vector<char*> envp;
    // The pointers refer into env's strings, so env must not change after this loop. The list ends
    // with a null pointer, as posix_spawn requires.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    // Blocks this thread until the child ends, so the in-process server has to answer the child
    // from other threads.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::vector<std::string> seen = requests();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "POST /api/v1/auth/login"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "POST /api/v1/user/get/savedata"), seen.end());
    // The stored version 17 is current, so no archive is fetched again.
    EXPECT_TRUE(requests("GET /gl/").empty());
}

// A login inside the 6-hour window of the last reset refills nothing: the login's badge check
// runs before the save download, on init's start values, and must judge nothing by them.
TEST_F(TitleBoot, ALoginInsideTheResetWindowRefillsNoTicket) {
    // Kept outside the blocks because the dungeon and arena objects go with the first run, while
    // the second boot and the server checks still need their ids and limits.
    int dungeonKind = 0, dungeonItem = 0, arenaItem = 0, arenaMost = 0;
    std::uint64_t account = 0;
    // The sample content's dungeons and arena, with their tickets.
    ASSERT_GT(testsupport::installSampleTables(paths.resourceRoot()), 0);
    {
        BootRun& r = start();
        ASSERT_TRUE(r.bootToLobby()) << "stuck at draw state " << r.drawState();
        UserDataManager* user = r.user();
        // The first dungeon of the 6-hour reset that has tickets in the sample tables.
        DungeonInfo* dungeon = nullptr;
        for (int kind = DungeonInfo::DIA_MINE; kind < DungeonInfo::TYPES && !dungeon; ++kind) {
            DungeonInfo* d = user->getDungeonManager()->getDungeon(kind);
            if (d->ticketItem > 0 && d->maxTickets > 0) {
                dungeon = d;
                dungeonKind = kind;
            }
        }
        ArenaManager* arena = user->getArenaManager();
        ASSERT_NE(dungeon, nullptr);
        dungeonItem = dungeon->ticketItem;
        arenaItem = arena->ticketItem;
        arenaMost = arena->maxTickets;
        ASSERT_GT(dungeonItem, 0);
        ASSERT_GT(arenaItem, 0);
        // Both start full, so after the spending below any refill would show as a higher count.
        ASSERT_EQ(dungeon->getTicketCount(), dungeon->maxTickets) << "the first boot's reset filled them";
        ASSERT_EQ(arena->getTickets(), arenaMost);
        // Spent: every ticket of that dungeon, one arena ticket (which starts the arena's refill
        // clock).
        dungeon->setTicketCount(0);
        // The tickets are checked later among the account's assets and the reset mark in its
        // dungeon document, so both are saved before the upload.
        user->getItemInfo()->save();
        user->getDungeonManager()->save();
        ASSERT_TRUE(arena->doUseTicket());
        bool uploaded = false;
        NetDataManager::Instance()->forcedUpdate([&uploaded] { uploaded = true; });
        ASSERT_TRUE(r.runUntil([&] { return uploaded; }));
        account = user->accountId;
        run.reset();
    }
    auto serverSide = [&] {
        return server.server().api().withState([&](gameserver::State& s) {
            const gameserver::Account& a = s.accounts.at(account);
            // -1 marks an asset the account lacks, so a missing one is not taken for 0 tickets
            // left.
            auto asset = [&a](int id) { return a.assets.count(id) ? a.assets.at(id) : std::int64_t{-1}; };
            // The tuple holds copies, so the first snapshot stays as it was while the second run
            // changes the server.
            return std::make_tuple(asset(dungeonItem), asset(arenaItem), a.saves.at("dungeon"), a.saves.at("arena"));
        });
    };
    const auto before = serverSide();
    // Shows that the spent counts reached the server; otherwise the comparison after the second
    // boot would prove nothing.
    ASSERT_EQ(std::get<0>(before), 0);
    ASSERT_EQ(std::get<1>(before), arenaMost - 1);

    // A minute later, still inside the window (09:01 on the game clock).
    clock.clock().advanceMicros(60LL * 1000000);
    {
        BootRun& r = start();
        ASSERT_TRUE(r.bootToLobby()) << "stuck at draw state " << r.drawState();
        UserDataManager* user = r.user();
        EXPECT_EQ(user->getDungeonManager()->getDungeon(dungeonKind)->getTicketCount(), 0);
        EXPECT_EQ(user->getArenaManager()->getTickets(), arenaMost - 1);
        bool uploaded = false;
        NetDataManager::Instance()->forcedUpdate([&uploaded] { uploaded = true; });
        ASSERT_TRUE(r.runUntil([&] { return uploaded; }));
        // Checked again after the upload, since a refill could also come in the frames after the
        // lobby is reached.
        EXPECT_EQ(user->getDungeonManager()->getDungeon(dungeonKind)->getTicketCount(), 0);
        EXPECT_EQ(user->getArenaManager()->getTickets(), arenaMost - 1);
        run.reset();
    }
    const auto after = serverSide();
    EXPECT_EQ(std::get<0>(after), 0) << "the dungeon's tickets on the server";
    EXPECT_EQ(std::get<1>(after), arenaMost - 1) << "arena tickets on the server";
    // Equal counts alone would miss a reset mark that moved, which would shift the next refill, so
    // the marks are compared too.
    EXPECT_EQ(std::get<2>(after)["TIMER"], std::get<2>(before)["TIMER"]) << "the dungeons' reset mark";
    EXPECT_EQ(std::get<2>(after)["DUNGEON"], std::get<2>(before)["DUNGEON"]);
    EXPECT_EQ(std::get<2>(after)["TRIAL"], std::get<2>(before)["TRIAL"]) << "the trial rotation";
    EXPECT_EQ(std::get<3>(after)["TIMER"], std::get<3>(before)["TIMER"]) << "the arena's refill clock";
}

}  // namespace
