// The desktop host as a child process against the local game server, itself a child process
// on a free loopback port: from the title into the game, the normal stage under the main
// lobby, and the battle's trace, which the same seed and options reproduce byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

// Game time each run may take (the boot's waits included), and the battle frames it traces
// from the game's entry (350 s): the loading, the banners, the army's fights through the waves,
// the boss and its victory of the first two stages, and the third stage's start.
constexpr const char* kRunSeconds = "1200";
constexpr const char* kTraceFrames = "10500";
constexpr const char* kStep = "0.033333";

using Child = testsupport::ChildProcess;

// One run: a fresh server state (the content's seeded saves at the first login), a fresh
// writable folder, the host for kRunSeconds at the fixed step with the seed; what it printed
// and the trace it wrote.
struct HostRun {
    int exitCode = -1;
    std::string output;
    std::string trace;
    std::string errors;
};

HostRun runHost(unsigned int seed) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("key"), testsupport::freshApiKey() + "\n");
    const std::string ca = RX_TEST_CA_DIR, config = RX_SERVER_CONFIG_DIR;
    Child server({RX_GAMESERVER_BIN, "--bind", "127.0.0.1", "--port", "0", "--cert", ca + "/server.pem", "--key",
                  ca + "/server.key", "--config", config + "/remote_config.json", "--mails", config + "/mails.json",
                  "--saves", config + "/saves.json", "--guilds", config + "/guilds.json", "--arena",
                  config + "/arena_population.json", "--population", config + "/population.json", "--cdn",
                  RX_SERVER_CONTENT_DIR, "--state", dir.file("state.json"), "--api-key-file", dir.file("key")},
                 dir.file("server.log"));
    HostRun run;
    if (!server.started()) return run;
    const std::string first = server.line();
    const std::string prefix = "gameserver: listening on https://127.0.0.1:";
    if (first.rfind(prefix, 0) != 0) {
        run.errors = "server: " + first + testsupport::readFile(dir.file("server.log"));
        return run;
    }
    const std::string url = "https://127.0.0.1:" + first.substr(prefix.size()) + "/api/";
    Child host({RX_IDLEHOST_BIN, "--server", url, "--ca", ca + "/ca.pem", "--api-key-file", dir.file("key"), "--res",
                RX_HOST_RESOURCES, "--writable", dir.file("host-data/"), "--seconds", kRunSeconds, "--step", kStep,
                "--seed", std::to_string(seed), "--trace", dir.file("trace.txt"), "--trace-frames", kTraceFrames},
               dir.file("host.err"));
    run.exitCode = host.finish(&run.output);
    server.stop();
    run.trace = testsupport::readFile(dir.file("trace.txt"));
    run.errors = testsupport::readFile(dir.file("host.err"));
    return run;
}

constexpr int GameStateLoading = 4;
constexpr int GameStateWon = 11;
constexpr int GameStateBossEntrance = 13;
constexpr int GameStatePlaying = 21;

// How often a trace line begins a state the line before was not in.
int entries(const std::string& trace, int state) {
    std::istringstream in(trace);
    std::string line;
    const std::string head = "state " + std::to_string(state) + " ";
    int count = 0;
    bool inside = false;
    while (std::getline(in, line)) {
        const bool now = line.rfind(head, 0) == 0;
        if (now && !inside) ++count;
        inside = now;
    }
    return count;
}

// The first line where two traces part, with its number, for the failure message.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string l, r;
    for (int n = 1;; ++n) {
        const bool moreA = static_cast<bool>(std::getline(x, l)), moreB = static_cast<bool>(std::getline(y, r));
        if (!moreA && !moreB) return "none";
        if (!moreA || !moreB || l != r) return "line " + std::to_string(n) + ":\n  " + l + "\n  " + r;
    }
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(HostProcess, FromTheTitleTheStageBattlePlaysAndTheSameSeedRepeatsItsTraceByteForByte) {
    const HostRun first = runHost(7);
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;
    // The entry from the title: the game state, then the battle on the player's stage.
    EXPECT_TRUE(has(first.output, "game state 0 -> 1")) << first.output;
    EXPECT_TRUE(has(first.output, "-> 21, wave 0, stage 0-1-1")) << first.output;
    ASSERT_FALSE(first.trace.empty());
    EXPECT_EQ(entries(first.trace, GameStateLoading), 1) << "one loading, from the title's entry";
    EXPECT_GE(entries(first.trace, GameStatePlaying), 1);
    EXPECT_TRUE(has(first.trace, " 10001 ")) << "the first wave's enemies entered";
    // The army's own blows: the first wave cleared, the boss entered and two stages won.
    EXPECT_TRUE(has(first.trace, "\nstate 21 wave 1 ")) << "the first wave was cleared";
    EXPECT_GE(entries(first.trace, GameStateBossEntrance), 2);
    EXPECT_GE(entries(first.trace, GameStateWon), 2);
    EXPECT_TRUE(has(first.output, "-> 21, wave 0, stage 0-1-3")) << first.output;
    EXPECT_TRUE(has(first.output, "the trace holds 10500 frames")) << first.output;

    const HostRun again = runHost(7);
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    EXPECT_TRUE(first.trace == again.trace) << "the same seed took another path at "
                                            << firstDifference(first.trace, again.trace);

    const HostRun other = runHost(8);
    ASSERT_EQ(other.exitCode, 0) << other.output << other.errors;
    EXPECT_FALSE(first.trace == other.trace) << "another seed, the same battle";
}

}  // namespace
