// The store and growth run (content/sessions/growth-run.txt) as a player's session: the host
// plays it as a child process against the local game server, itself a child on a free loopback
// port, from a fresh server state holding the run's account. Two runs with the same seed write
// the same pictures and leave the same account; the server then holds every changed document
// and the spent counters; a host restarted on the same folder and server comes back to the
// same player.
#include <gtest/gtest.h>

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SessionRunFiles.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace growthruntest {
namespace {

namespace fs = std::filesystem;
using Child = testsupport::ChildProcess;
using sessionrun::maskClockStamps;
using sessionrun::parse;
using sessionrun::playerAccount;
using sessionrun::sessionFile;

constexpr long long kClockStart = 1767225600;
constexpr const char* kSeed = "51";

// The session's server on a state file of its own: the run's account seeded at its first login
// (saves and assets), its clock from the host's clock start.
class SessionServer {
public:
    SessionServer(const testsupport::TempDir& dir, const std::string& state) {
        const std::string ca = testsupport::testCaDir(), config = testsupport::serverConfigDir();
        m_child = std::make_unique<Child>(
            std::vector<std::string>{testsupport::gameServerBin(), "--bind", "127.0.0.1", "--port", "0", "--cert",
                                     ca + "/server.pem", "--key", ca + "/server.key", "--config",
                                     config + "/remote_config.json", "--mails", config + "/mails.json", "--saves",
                                     sessionFile("growth-run-saves.json"), "--assets",
                                     sessionFile("growth-run-assets.json"), "--clock-start",
                                     std::to_string(kClockStart), "--guilds", config + "/guilds.json", "--arena",
                                     config + "/arena_population.json", "--population", config + "/population.json",
                                     "--shop", config + "/../Data", "--cdn", testsupport::serverContentDir(), "--state", state,
                                     "--api-key-file", dir.file("key")},
            state + ".log");
        const std::string first = m_child->line();
        const std::string prefix = "gameserver: listening on https://127.0.0.1:";
        if (first.rfind(prefix, 0) == 0) url = "https://127.0.0.1:" + first.substr(prefix.size()) + "/api/";
        else error = "server: " + first + testsupport::readFile(state + ".log");
    }
    void stop() { m_child->stop(); }

    std::string url;
    std::string error;

private:
    std::unique_ptr<Child> m_child;
};

struct HostRun {
    int exitCode = -1;
    std::string output;
    std::string errors;
    // Picture name -> its bytes.
    std::map<std::string, std::string> pictures;
};

HostRun runHost(const testsupport::TempDir& dir, const std::string& url, const std::string& script,
                const std::string& pictures, long long clockStart, const std::vector<std::string>& more = {}) {
    const std::string ca = testsupport::testCaDir();
    std::vector<std::string> args({testsupport::hostBin(), "--server", url, "--ca", ca + "/ca.pem", "--api-key-file",
                                   dir.file("key"), "--res", testsupport::buildRoot(), "--writable", dir.file("host-data/"),
                                   "--clock-start", std::to_string(clockStart), "--seed", kSeed, "--pictures", pictures,
                                   "--script", script});
    args.insert(args.end(), more.begin(), more.end());
    Child host(args, dir.file("host.err"));
    HostRun run;
    run.exitCode = host.finish(&run.output);
    run.errors = testsupport::readFile(dir.file("host.err"));
    if (fs::is_directory(pictures))
        for (const auto& f : fs::directory_iterator(pictures))
            if (f.path().extension() == ".png")
                run.pictures[f.path().stem().string()] = testsupport::readFile(f.path().string());
    return run;
}

// What the player owns on the server: the save documents and the asset counters, their clock
// stamps masked and without "player_battle"'s "info" (play seconds and transfer times, which
// measure the machine, not the player).
std::string playerState(const Json::Value& account) {
    Json::Value state;
    state["saves"] = account["saves"];
    state["assets"] = account["assets"];
    state["saves"]["player_battle"].removeMember("info");
    maskClockStamps(state["saves"]);
    return Json::writeString(Json::StreamWriterBuilder(), state);
}

// The game seconds a script run took, from the host's closing line.
double gameSeconds(const std::string& output) {
    std::smatch m;
    if (!std::regex_search(output, m, std::regex("idlehost: \\d+ frames, ([0-9.]+) s of game time"))) return 0;
    return std::stod(m[1]);
}

long long asset(const Json::Value& account, int id) { return account["assets"][std::to_string(id)].asInt64(); }

Json::Value seededAssets() { return parse(testsupport::readFile(sessionFile("growth-run-assets.json"))); }

// One whole run in a fresh folder: a fresh state file, the seeded account, the script.
struct FullRun {
    HostRun host;
    Json::Value account;
};

FullRun playOnce(testsupport::TempDir& dir, const std::vector<std::string>& more = {}) {
    testsupport::writeFile(dir.file("key"), testsupport::freshApiKey() + "\n");
    SessionServer server(dir, dir.file("state.json"));
    FullRun run;
    if (!server.error.empty()) {
        run.host.errors = server.error;
        return run;
    }
    run.host = runHost(dir, server.url, sessionFile("growth-run.txt"), dir.file("pictures"), kClockStart, more);
    server.stop();
    run.account = playerAccount(dir.file("state.json"));
    return run;
}

TEST(GrowthRun, PlaysOnATallOrASmallPhoneWithEveryCaptureInPlace) {
    // A phone taller than the default view, and a smaller one on which the design scales down
    // (to 0.91): every screen of the run lays out right at that size.
    for (const char* size : {"720x1600", "720x1280"}) {
        SCOPED_TRACE(size);
        testsupport::TempDir dir;
        const FullRun run = playOnce(dir, {"--size", size});
        ASSERT_EQ(run.host.exitCode, 0) << run.host.output << run.host.errors;
        EXPECT_EQ(sessionrun::layoutFindings(run.host.output), "");
        EXPECT_EQ(run.host.pictures.size(), 23u);
    }
}

TEST(GrowthRun, TheSameSeedPlaysTheSameRunTwiceAndARestartComesBackToTheSamePlayer) {
    testsupport::TempDir firstDir, againDir;
    const FullRun first = playOnce(firstDir);
    ASSERT_EQ(first.host.exitCode, 0) << first.host.output << first.host.errors;
    EXPECT_EQ(sessionrun::layoutFindings(first.host.output), "");
    ASSERT_TRUE(first.account.isObject()) << first.host.errors;
    // A picture for every capture, each printed with its path.
    EXPECT_EQ(first.host.pictures.size(), 23u);
    EXPECT_NE(first.host.output.find("picture " + firstDir.file("pictures") + "/pet-fed.png"), std::string::npos);

    const FullRun again = playOnce(againDir);
    ASSERT_EQ(again.host.exitCode, 0) << again.host.output << again.host.errors;
    ASSERT_EQ(first.host.pictures.size(), again.host.pictures.size());
    for (const auto& [name, bytes] : first.host.pictures) {
        ASSERT_TRUE(again.host.pictures.count(name)) << name;
        EXPECT_TRUE(bytes == again.host.pictures.at(name)) << "the picture " << name << " differs";
    }
    EXPECT_EQ(playerState(first.account), playerState(again.account));

    // What the run changed, as the server holds it.
    const Json::Value& a = first.account;
    const Json::Value& saves = a["saves"];
    for (const char* name : {"unit", "store", "gear", "rune", "gem", "wing", "player_battle", "vehicle"})
        EXPECT_TRUE(saves.isMember(name)) << name;
    const Json::Value seeded = seededAssets();
    auto spent = [&](int id) { return seeded[std::to_string(id)].asInt64() - asset(a, id); };
    EXPECT_EQ(spent(300006), 30) << "the unit summon's tickets";
    EXPECT_EQ(spent(300007), 1) << "one box key";
    EXPECT_EQ(spent(300019), 250) << "the rune's level 2 to 3";
    EXPECT_EQ(spent(300017), 3) << "the wing's level 1 to 2";
    EXPECT_EQ(spent(300014), 10) << "the vehicle's level 1 to 2";
    EXPECT_EQ(spent(300073), 2) << "the pet's level 1 to 2";
    EXPECT_EQ(spent(300002), -20) << "the ad card's jewels, and no summon paid in jewels";
    EXPECT_EQ(saves["store"]["SUMMON_TAMSEL"].asInt64(), 35) << "35 units summoned";
    EXPECT_EQ(saves["store"]["500401"][0].asInt(), 1) << "the ad card bought once";
    int units = 0;
    for (const std::string& id : saves["unit"].getMemberNames()) units += saves["unit"][id][0].asInt() > 0;
    EXPECT_GE(units, 1);
    EXPECT_EQ(saves["rune"]["RUNE"]["7001"].asInt(), 3);
    // The worn gem of slot 1 from level 2 to 4 with two of the eight gems as its material.
    EXPECT_EQ(saves["gem"].size(), 6u);
    EXPECT_EQ(saves["gem"][0][4].asInt(), 4);
    EXPECT_EQ(saves["vehicle"]["stats"][0].asInt(), 2);
    EXPECT_EQ(saves["player_battle"]["DRAGON"]["5100000001"][1].asInt(), 2);

    // The host again on the first run's folder and server, a minute later: its restart
    // script finds the raised records, and the server keeps the player as it was.
    const long long later = kClockStart + static_cast<long long>(gameSeconds(first.host.output)) + 60;
    ASSERT_GT(later, kClockStart + 60);
    SessionServer server(firstDir, firstDir.file("state.json"));
    ASSERT_TRUE(server.error.empty()) << server.error;
    const HostRun restart =
        runHost(firstDir, server.url, sessionFile("growth-run-restart.txt"), firstDir.file("restart-pictures"), later);
    server.stop();
    ASSERT_EQ(restart.exitCode, 0) << restart.output << restart.errors;
    EXPECT_EQ(restart.pictures.size(), 5u);
    // The battle under the restarted lobby may drop goods of its own; the seeded ones, which
    // the run spent, stay as the run left them.
    const Json::Value after = playerAccount(firstDir.file("state.json"));
    Json::Value keptSaves = after["saves"], runSaves = first.account["saves"];
    for (Json::Value* saves : {&keptSaves, &runSaves}) {
        (*saves)["player_battle"].removeMember("info");
        maskClockStamps(*saves);
    }
    EXPECT_EQ(keptSaves, runSaves);
    for (const std::string& id : seeded.getMemberNames())
        EXPECT_EQ(after["assets"][id].asInt64(), first.account["assets"][id].asInt64()) << id;
}

}  // namespace
}  // namespace growthruntest
