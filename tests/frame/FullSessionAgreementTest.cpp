// The full session (content/sessions/full.txt) up to its restart, played twice from the same
// seed and device clock against servers seeded alike: in this process through the screen
// driver, and by the host program as a child. The "before" checkpoint of both is the same
// state, so the in-process target stands for the host in the session tests.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "app/SessionRunFiles.h"
#include "frame/SessionDriver.h"
#include "online/NetDataManager.h"
#include "platform/JavaSide.h"
#include "platform/UserDefault.h"
#include "player/UserDataManager.h"
#include "support/ChildProcess.h"

namespace {

using sessiontest::DriverTarget;
using sessiontest::readJsonFile;
using sessiontest::sessionFile;
using testsupport::ScreenDriver;

constexpr long long kClockStart = 1767225600;  // the host's default clock start
constexpr unsigned kSeed = 66;                 // scripts/run --session full

// The full session's server as scripts/run starts it: the account's seeds beside the sample
// mails, guilds and the arena's and the tower's populations; with a control key, the control
// route too (the host holds the server's clock at the game's through it, as this process
// holds its own server's).
std::unique_ptr<testsupport::TestGameServer> fullSessionServer(const std::string& controlKey = "") {
    const std::string config = RX_SERVER_CONFIG_DIR;
    gameserver::ServerOptions options = sessiontest::sessionServerOptions("full");
    options.control = !controlKey.empty();
    options.controlKey = controlKey;
    options.api.seedGuild = "Silver Owls";
    options.api.seedMails = readJsonFile(config + "/mails.json");
    options.api.arenaPopulation = readJsonFile(config + "/arena_population.json");
    auto server = std::make_unique<testsupport::TestGameServer>(options);
    std::string error;
    if (!server->server().api().seedGuilds(readJsonFile(config + "/guilds.json"), &error) ||
        !server->server().api().seedTowerRankers(readJsonFile(config + "/population.json"), &error))
        throw std::runtime_error("full session server: " + error);
    return server;
}

class FullSessionAgreement : public sessiontest::SessionOnServer {
protected:
    FullSessionAgreement() : SessionOnServer("full", kClockStart) {}
};

// What two runs of one session cannot share: the play seconds and the transfer times
// ("player_battle" "info") count wall time, and the clock stamps follow the server's clock,
// which runs in real time from the login on; so do the seconds the hunting timer ran between
// its start and its pause ("hunting" "REMAIN_TIME"), since each ping sets the game clock to the
// server's again.
Json::Value comparable(Json::Value dump) {
    dump["saves"]["player_battle"].removeMember("info");
    dump["saves"]["hunting"].removeMember("REMAIN_TIME");
    sessionrun::maskClockStamps(dump);
    return dump;
}

TEST_F(FullSessionAgreement, TheScriptUpToItsRestartDumpsInProcessWhatTheHostDumps) {
    std::vector<host::SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::loadSessionScript(sessionFile("full.txt"), &steps, &error)) << error;
    int restartLine = 0;
    for (const host::SessionStep& s : steps)
        if (s.kind == host::SessionStep::Kind::Restart && restartLine == 0) restartLine = s.line;
    ASSERT_GT(restartLine, 0) << "the session restarts";

    // The host plays the script's lines before its restart (a prefix: the same line numbers)
    // against a server of its own, while this process plays the same steps.
    testsupport::TempDir run;
    {
        std::ifstream in(sessionFile("full.txt"));
        std::ofstream out(run.file("full.txt"));
        std::string line;
        for (int n = 1; n < restartLine && std::getline(in, line); ++n) out << line << "\n";
    }
    const std::string controlKey = testsupport::freshApiKey();
    std::unique_ptr<testsupport::TestGameServer> hostServer = fullSessionServer(controlKey);
    testsupport::writeFile(run.file("host-key"), hostServer->apiKey() + "\n");
    testsupport::writeFile(run.file("control-key"), controlKey + "\n");
    std::ostringstream command;
    command << RX_HOST_BIN << " --server " << hostServer->url("/api/") << " --ca " << testsupport::testCaFile()
            << " --api-key-file " << run.file("host-key") << " --control-key-file " << run.file("control-key")
            << " --res " << RX_BUILD_ROOT << " --writable " << run.file("data") << "/ --clock-start " << kClockStart
            << " --seed " << kSeed << " --pictures " << run.file("pictures") << " --checkpoints " << run.file("checkpoints") << " --script "
            << run.file("full.txt") << " > " << run.file("host.out") << " 2>&1";
    int status = -1;
    std::thread hostRun([&] { status = std::system(command.str().c_str()); });

    std::unique_ptr<testsupport::TestGameServer> mine = fullSessionServer();
    titletest::pointClientAt(*mine, keys);
    sessiontest::seedAsTheHost(kSeed);
    std::map<std::string, std::string> dumps;
    bool played = false;
    {
        platform::JavaSide::getInstance()->install();
        ScreenDriver driver(ScreenDriver::kApplication);
        DriverTarget target(&driver, &clock.clock(), &mine->server().api().clock());
        host::SessionPlayer player(&target);
        played = player.run(steps, &error);
        EXPECT_EQ(player.restartLine(), restartLine);
        dumps = target.checkpoints;
        EXPECT_TRUE(sessiontest::finishUploads(driver)) << "the last uploads";
    }
    hostRun.join();
    const std::string hostOut = testsupport::readFile(run.file("host.out"));
    ASSERT_TRUE(played) << error;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << hostOut.substr(hostOut.size() > 4000 ? hostOut.size() - 4000 : 0);

    ASSERT_TRUE(dumps.count("before"));
    const Json::Value inProcess = comparable(sessionrun::parse(dumps["before"]));
    const Json::Value hosted = comparable(sessionrun::parse(testsupport::readFile(run.file("checkpoints/before.json"))));
    ASSERT_TRUE(inProcess.isObject());
    ASSERT_TRUE(hosted.isObject()) << hostOut.substr(hostOut.size() > 4000 ? hostOut.size() - 4000 : 0);
    EXPECT_EQ(inProcess.getMemberNames(), hosted.getMemberNames());
    for (const std::string& key : hosted.getMemberNames()) {
        if (key == "saves") continue;
        EXPECT_EQ(inProcess[key], hosted[key]) << "\"" << key << "\"";
    }
    const Json::Value &mySaves = inProcess["saves"], &hostSaves = hosted["saves"];
    EXPECT_EQ(mySaves.getMemberNames(), hostSaves.getMemberNames());
    for (const std::string& name : hostSaves.getMemberNames())
        EXPECT_EQ(mySaves[name], hostSaves[name]) << "the document \"" << name << "\"";
    std::printf("the \"before\" dumps agree: %u documents and %u other fields\n", hostSaves.size(),
                hosted.size() - 1);
    // The session's results are in it: the arena fought, the tower climbed.
    EXPECT_GT(hosted["arena"]["log"].asInt(), 0);
    EXPECT_GT(hosted["tower"]["floor"].asInt(), 0);
}

}  // namespace
