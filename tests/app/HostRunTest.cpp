// The desktop host as a child process against the local game server, itself a child process
// on a free loopback port: from the title into the game, the normal stage under the main
// lobby, and the battle's trace, which the same seed and options reproduce byte for byte.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ServerChild.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace hostruntest {
namespace {

// Game time each run may take (the boot's waits included), and the battle frames it traces
// from the game's entry (350 s): the loading, the banners, the army's fights through the waves,
// the boss and its victory of the first two stages, and the third stage's start.
constexpr const char* kRunSeconds = "1200";
constexpr const char* kTraceFrames = "10500";
constexpr const char* kStep = "0.033333";

using Child = testsupport::ChildProcess;

// One run: a fresh server state (the content's seeded saves at the first login; the control
// route lets the unpaced host hold the server's clock at the game's), a fresh writable folder,
// the host with the seed and the arguments given; what it printed, the trace it wrote and its
// frame pictures by name.
struct HostRun {
    int exitCode = -1;
    std::string output;
    std::string trace;
    std::string errors;
    std::map<std::string, std::string> pictures;
};

// The battle frames: for kRunSeconds at the fixed step, the trace stopped at kTraceFrames.
const std::vector<std::string> kTracedBattle = {"--seconds", kRunSeconds, "--step", kStep, "--trace-frames",
                                                kTraceFrames};

HostRun runHost(unsigned int seed, const std::vector<std::string>& hostArgs = kTracedBattle) {
    testsupport::TempDir dir;
    hosttest::ServerChild server(dir);
    HostRun run;
    if (server.url().empty()) {
        run.errors = server.failure();
        return run;
    }
    const std::string ca = testsupport::testCaDir(), url = server.url();
    std::vector<std::string> args = {testsupport::hostBin(), "--server",   url, "--ca", ca + "/ca.pem", "--api-key-file",
                                     dir.file("key"), "--control-key-file", server.controlKeyFile(), "--res", testsupport::buildRoot(), "--writable", dir.file("host-data/"),
                                     "--seed", std::to_string(seed), "--trace", dir.file("trace.txt"), "--pictures",
                                     dir.file("pictures")};
    args.insert(args.end(), hostArgs.begin(), hostArgs.end());
    Child host(args, dir.file("host.err"));
    run.exitCode = host.finish(&run.output);
    server.stop();
    run.trace = testsupport::readFile(dir.file("trace.txt"));
    run.errors = testsupport::readFile(dir.file("host.err"));
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(dir.file("pictures"), ec))
        run.pictures[f.path().filename().string()] = testsupport::readFile(f.path().string());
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

// Busy work beside a run while it lives: niced busy children and a busy thread of this
// process, so that the host's requests and frames take other wall times than in a quiet run.
class BusyLoad {
public:
    explicit BusyLoad(int children) {
        for (int i = 0; i < children; ++i)
            m_children.push_back(
                std::make_unique<Child>(std::vector<std::string>{"/usr/bin/nice", "-n", "19", "/bin/sh", "-c", "while :; do :; done"}));
        m_thread = std::thread([this] {
            unsigned long spins = 0;
            while (!m_stop.load(std::memory_order_relaxed)) ++spins;
            m_spins = spins;
        });
    }
    ~BusyLoad() {
        m_stop = true;
        m_thread.join();
    }
    BusyLoad(const BusyLoad&) = delete;
    BusyLoad& operator=(const BusyLoad&) = delete;

private:
    std::vector<std::unique_ptr<Child>> m_children;  // killed with the object
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    unsigned long m_spins = 0;
};

// The frame log: each line the host printed for a frame (the frame, the game time, the change)
// and its closing count; the lines naming ports and folders are left out.
std::string frameLog(const std::string& output) {
    std::istringstream in(output);
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("frame ", 0) == 0 || line.find(" s of game time") != std::string::npos) out += line + "\n";
    return out;
}

// The frame of the first log line holding the text; -1 when none does.
int frameOf(const std::string& log, const std::string& text) {
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
        if (line.find(text) != std::string::npos && line.rfind("frame ", 0) == 0) return std::stoi(line.substr(6));
    return -1;
}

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

TEST(HostProcess, AnUnpacedRunPlaysTheSameFramesTraceAndPicturesQuietAndUnderLoad) {
    // The boot into the lobby, a picture at every change, and half a minute of the stage.
    const std::vector<std::string> args = {"--until", "lobby", "--battle-seconds", "30", "--picture-changes",
                                           "--timeout", "600"};
    const HostRun quiet = runHost(7, args);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output << quiet.errors;
    HostRun loaded;
    {
        const BusyLoad load(4);
        loaded = runHost(7, args);
    }
    ASSERT_EQ(loaded.exitCode, 0) << loaded.output << loaded.errors;

    const std::string log = frameLog(quiet.output);
    // A transfer takes no game time: the boot takes the frames a paced run takes.
    const int entry = frameOf(log, "game state 0 -> 1");
    EXPECT_GT(entry, 30) << log;
    EXPECT_LT(entry, 250) << log;
    EXPECT_EQ(log, frameLog(loaded.output));
    EXPECT_TRUE(quiet.trace == loaded.trace) << "the traces part at " << firstDifference(quiet.trace, loaded.trace);
    ASSERT_GT(quiet.pictures.size(), 5u);
    ASSERT_EQ(quiet.pictures.size(), loaded.pictures.size());
    for (const auto& [name, bytes] : quiet.pictures) {
        const auto other = loaded.pictures.find(name);
        ASSERT_NE(other, loaded.pictures.end()) << name << " only in the quiet run";
        EXPECT_TRUE(bytes == other->second) << name << " differs";
    }
}

}  // namespace
}  // namespace hostruntest
