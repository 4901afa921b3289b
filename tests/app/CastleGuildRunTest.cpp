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
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using Child = testsupport::ChildProcess;

// Game clock 05:20 of Friday 2026-01-16: round 1 of the war, minute 20 of its window.
constexpr long long kCastleGuildClockStart = 1768508400;
constexpr const char* kCastleGuildSeed = "58";

std::string castleGuildFile(const std::string& name) {
    return std::string(testsupport::serverConfigDir()) + "/../sessions/" + name;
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

// One play of the session on a fresh server state; hostExtras go to the host (--size WxH).
struct CastleGuildPlay {
    int exitCode = -1;
    std::string output, errors;
    std::set<std::string> written;  // the pictures, by capture name
    int pictures = 0;
    Json::Value saved;  // the server's state document afterwards
};

CastleGuildPlay playCastleGuild(const testsupport::TempDir& dir, const std::vector<std::string>& hostExtras = {}) {
    CastleGuildPlay play;
    const std::string ca = testsupport::testCaDir(), config = testsupport::serverConfigDir();
    const std::string state = dir.file("state.json");
    // The run's own API key, shared by the two children.
    testsupport::writeFile(dir.file("key"), testsupport::freshApiKey() + "\n");
    testsupport::writeFile(dir.file("control-key"), testsupport::freshApiKey() + "\n");
    Child server({testsupport::gameServerBin(), "--bind", "127.0.0.1", "--port", "0", "--cert", ca + "/server.pem", "--key",
                  ca + "/server.key", "--config", config + "/remote_config.json", "--mails", config + "/mails.json",
                  "--saves", castleGuildFile("castle-guild-saves.json"), "--assets",
                  castleGuildFile("castle-guild-assets.json"), "--clock-start",
                  std::to_string(kCastleGuildClockStart), "--guilds", config + "/guilds.json", "--arena",
                  config + "/arena_population.json", "--population", config + "/population.json", "--shop",
                  config + "/../Data", "--cdn", testsupport::serverContentDir(), "--state", state, "--api-key-file",
                  dir.file("key"), "--control", "--control-key-file", dir.file("control-key")},
                 state + ".log");
    const std::string first = server.line();
    const std::string prefix = "gameserver: listening on https://127.0.0.1:";
    if (first.rfind(prefix, 0) != 0) {
        play.errors = first + testsupport::readFile(state + ".log");
        return play;
    }
    const std::string url = "https://127.0.0.1:" + first.substr(prefix.size()) + "/api/";

    const std::string pictures = dir.file("pictures");
    std::vector<std::string> args{testsupport::hostBin(),
                                  "--server",
                                  url,
                                  "--ca",
                                  ca + "/ca.pem",
                                  "--api-key-file",
                                  dir.file("key"),
                                  "--control-key-file",
                                  dir.file("control-key"),
                                  "--res",
                                  testsupport::buildRoot(),
                                  "--writable",
                                  dir.file("host-data/"),
                                  "--clock-start",
                                  std::to_string(kCastleGuildClockStart),
                                  "--seed",
                                  kCastleGuildSeed,
                                  "--pictures",
                                  pictures,
                                  "--script",
                                  castleGuildFile("castle-guild.txt")};
    args.insert(args.end(), hostExtras.begin(), hostExtras.end());
    Child host(args, dir.file("host.err"));
    play.exitCode = host.finish(&play.output);
    server.stop();
    play.errors = testsupport::readFile(dir.file("host.err"));
    if (fs::is_directory(pictures))
        for (const auto& f : fs::directory_iterator(pictures))
            if (f.path().extension() == ".png") {
                play.written.insert(f.path().stem().string());
                ++play.pictures;
            }
    play.saved = sessionrun::stateDocument(state);
    return play;
}

std::string lastOf(const std::string& output) { return output.substr(output.size() > 4000 ? output.size() - 4000 : 0); }

// The taller phone and the smaller one whose design scales down (to 0.91), each a test of its
// own: every tap finds its button where that screen lays it out, no capture has anything out of
// place, and the server keeps the join and the war. (The default size is the in-process run's,
// which plays the same script under the same seed.)
class CastleGuildRun : public ::testing::TestWithParam<const char*> {};

TEST_P(CastleGuildRun, TheHostPlaysToItsEndAndTheServerKeepsTheJoinAndTheWar) {
    const std::vector<std::string> asked = scriptCaptures(castleGuildFile("castle-guild.txt"));
    ASSERT_FALSE(asked.empty());
    testsupport::TempDir dir;
    const CastleGuildPlay play = playCastleGuild(dir, {"--size", GetParam()});
    const std::string& output = play.output;
    ASSERT_EQ(play.exitCode, 0) << lastOf(output) << play.errors;
    EXPECT_EQ(sessionrun::layoutFindings(output), "");
    // One picture per capture, none else.
    EXPECT_EQ(play.written, std::set<std::string>(asked.begin(), asked.end()));
    EXPECT_EQ(play.pictures, static_cast<int>(asked.size()));

    // The server: the player is a member of the joined guild, whose war was entered and fought
    // (the fight's points sent: its war points moved off the seed's 95). The rival, level 42 of
    // 1.85M power, fights with the stats its power reads, so the level-12 player loses.
    const Json::Value& saved = play.saved;
    ASSERT_TRUE(saved.isObject());
    const Json::Value* joined = nullptr;
    for (const Json::Value& g : saved["guilds"])
        if (g["name"].asString() == "Iron Wolves") joined = &g;
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ((*joined)["members"].size(), 9u) << "eight seeded members and the player";
    EXPECT_LT((*joined)["guildwar_point"].asInt(), 95) << "a lost fight takes its points";
    EXPECT_EQ(output.find("battle state 21 -> 11"), std::string::npos) << "the war fight is not won";
}

// The probe of what a player sees (--probe-controls) over the whole run: at each capture every
// control is tapped in a copy of the game and each close tap is held against the back key (the
// donation's, the mission's, the houses' and the boss's reward popups over their screens), and
// every grant must show. No finding but the known faults. Its copies are forked processes, a
// few per capture: the sanitizer build's are too slow for the suite.
TEST(CastleGuildProbe, NoCloseTapReachesBeneathItsPopupAndEveryGrantIsShown) {
#ifndef RX_PROBE_RUNS
    GTEST_SKIP() << "the probe runs in the Release build";
#else
    testsupport::TempDir dir;
    const CastleGuildPlay play = playCastleGuild(dir, {"--probe-controls"});
    ASSERT_EQ(play.exitCode, 0) << lastOf(play.output) << play.errors;
    EXPECT_EQ(sessionrun::layoutFindings(play.output), "");
    // The probe did run: a copy answered at each probed capture, for most of their controls.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(play.output, m, std::regex(R"(idlehost: probe: (\d+) taps at (\d+) captures)")))
        << lastOf(play.output);
    EXPECT_GT(std::stoi(m[2]), 20) << m[0];
    EXPECT_GT(std::stoi(m[1]), 100) << m[0];
#endif
}

INSTANTIATE_TEST_SUITE_P(Phones, CastleGuildRun, ::testing::Values("720x1600", "720x1280"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("Tall") : std::string("Small");
                         });

}  // namespace
