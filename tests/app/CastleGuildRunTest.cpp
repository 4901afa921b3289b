// The castle-and-guild run (content/sessions/castle-guild.txt) as a player's session: the host
// plays it as a child process against the local game server, itself a child on a free loopback
// port, from a fresh server state with the sample guilds, inside a war window. The host ends
// well, writes one picture per capture, and the server then holds the player in the joined
// guild with the war fought. (The in-process run, tests/frame/CastleGuildSessionTest.cpp,
// checks the amounts, the documents and a restart.)
#include <gtest/gtest.h>

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SessionRunFiles.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Child = testsupport::ChildProcess;

// Game clock 05:20 of Friday 2026-01-16: round 1 of the war, minute 20 of its window.
constexpr long long kCastleGuildClockStart = 1768508400;
constexpr const char* kCastleGuildSeed = "58";

std::string castleGuildFile(const std::string& name) {
    return std::string(RX_SERVER_CONFIG_DIR) + "/../sessions/" + name;
}

// The captures the script asks for, in its order.
std::vector<std::string> scriptCaptures(const std::string& script) {
    std::vector<std::string> names;
    std::istringstream in(testsupport::readFile(script));
    const std::regex capture(R"(^\s*capture\s+(\S+))");
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, capture)) names.push_back(m[1]);
    return names;
}

TEST(CastleGuildRun, TheHostPlaysTheCastleAndGuildSessionAndTheServerKeepsTheJoinAndTheWar) {
    testsupport::TempDir dir;
    const std::string ca = RX_TEST_CA_DIR, config = RX_SERVER_CONFIG_DIR;
    const std::string state = dir.file("state.json");
    // The run's own API key, shared by the two children.
    testsupport::writeFile(dir.file("key"), testsupport::freshApiKey() + "\n");
    testsupport::writeFile(dir.file("control-key"), testsupport::freshApiKey() + "\n");
    Child server({RX_GAMESERVER_BIN, "--bind", "127.0.0.1", "--port", "0", "--cert", ca + "/server.pem", "--key",
                  ca + "/server.key", "--config", config + "/remote_config.json", "--mails", config + "/mails.json",
                  "--saves", castleGuildFile("castle-guild-saves.json"), "--assets",
                  castleGuildFile("castle-guild-assets.json"), "--clock-start",
                  std::to_string(kCastleGuildClockStart), "--guilds", config + "/guilds.json", "--arena",
                  config + "/arena_population.json", "--population", config + "/population.json", "--shop",
                  config + "/../Data", "--cdn", RX_SERVER_CONTENT_DIR, "--state", state, "--api-key-file",
                  dir.file("key"), "--control", "--control-key-file", dir.file("control-key")},
                 state + ".log");
    const std::string first = server.line();
    const std::string prefix = "gameserver: listening on https://127.0.0.1:";
    ASSERT_EQ(first.rfind(prefix, 0), 0u) << first << testsupport::readFile(state + ".log");
    const std::string url = "https://127.0.0.1:" + first.substr(prefix.size()) + "/api/";

    const std::string script = castleGuildFile("castle-guild.txt");
    const std::string pictures = dir.file("pictures");
    Child host({RX_IDLEHOST_BIN, "--server", url, "--ca", ca + "/ca.pem", "--api-key-file", dir.file("key"),
                "--control-key-file", dir.file("control-key"), "--res",
                RX_HOST_RESOURCES, "--writable", dir.file("host-data/"), "--clock-start",
                std::to_string(kCastleGuildClockStart), "--seed", kCastleGuildSeed, "--pictures", pictures, "--script",
                script},
               dir.file("host.err"));
    std::string output;
    const int exitCode = host.finish(&output);
    server.stop();
    ASSERT_EQ(exitCode, 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0)
                           << testsupport::readFile(dir.file("host.err"));
    EXPECT_EQ(sessionrun::layoutFindings(output), "");

    // One picture per capture, none else.
    std::set<std::string> written;
    if (fs::is_directory(pictures))
        for (const auto& f : fs::directory_iterator(pictures))
            if (f.path().extension() == ".png") written.insert(f.path().stem().string());
    const std::vector<std::string> asked = scriptCaptures(script);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(written, std::set<std::string>(asked.begin(), asked.end()));
    EXPECT_EQ(written.size(), asked.size());

    // The server: the player is a member of the joined guild, whose war was entered and fought
    // (the fight's points sent: its war points moved off the seed's 95).
    const Json::Value saved = sessionrun::stateDocument(state);
    ASSERT_TRUE(saved.isObject()) << state;
    const Json::Value* joined = nullptr;
    for (const Json::Value& g : saved["guilds"])
        if (g["name"].asString() == "Iron Wolves") joined = &g;
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ((*joined)["members"].size(), 9u) << "eight seeded members and the player";
    EXPECT_GT((*joined)["guildwar_point"].asInt(), 95) << "a won fight adds its points";
    EXPECT_NE(output.find("battle state 21 -> 11"), std::string::npos) << "the war fight ended in a win";
}

}  // namespace
