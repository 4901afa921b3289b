// Scripted sessions on the finished system: the desktop host (its own process) plays a session
// script against a fresh local game server holding that session's account, with the session's
// seed, unpaced, as `scripts/run --session NAME` plays it.
//  - BM_SessionGrowthRun: content/sessions/growth-run.txt (boot, store summon, ad card, magic
//    box, rune, gem, wing, vehicle, pet, with its pictures); wall time of the whole session;
//    counters: the session's frames per second of wall time, the client's CPU time, its peak
//    resident set (budget: at most 150 MB) and its resident set last seen before it ended.
//  - BM_SessionFull: content/sessions/full.txt, through its restart (two host processes one
//    after the other); the same counters.
//  - BM_LobbyIdleFrames: the same account booted into the lobby by the same script player and
//    left there for as many frames as BM_SessionFull ran (both in one run of this program; its
//    frames count the boot's too), beside it: the frames per second of wall time a session of
//    screens, battles and requests keeps against the idle lobby's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "BenchSupport.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

const std::string kClockStart = "1767225600";
const std::string kBootTimeout = "100000";

// "idlehost: N frames" from each host process's closing line, summed (a restart step starts a
// second process); 0 when absent.
long long framesRun(const std::string& out) {
    static const std::regex closing(R"(idlehost: (\d+) frames)");
    long long frames = 0;
    for (auto m = std::sregex_iterator(out.begin(), out.end(), closing); m != std::sregex_iterator(); ++m)
        frames += std::stoll((*m)[1].str());
    return frames;
}

// The frames BM_SessionFull ran, for BM_LobbyIdleFrames after it.
long long g_fullSessionFrames = 0;

// The host against a fresh server holding the session's account, in a folder of its own; the
// host's options after those that point it at the server and its folder. False with the reason.
bool playHost(const std::string& run, const std::string& session, const std::vector<std::string>& hostOptions,
              bench::ChildRun* result, std::string* why) {
    const std::string s = std::string(testsupport::sourceDir()) + "/content/sessions/" + session;
    std::filesystem::create_directories(run);
    std::vector<std::string> args = bench::sampleServerArgs(s + "-saves.json", s + "-assets.json");
    // As scripts/run starts a session's server: the control route lets the unpaced host hold
    // the server's clock at the game's.
    args.insert(args.end(), {"--clock-start", kClockStart, "--control"});
    // As scripts/run starts the full session's server: its account is in the sample guild.
    if (session == "full") args.insert(args.end(), {"--join-guild", "Silver Owls"});
    bench::ServerChild server(run, args);
    if (!server.running()) {
        *why = "the game server did not start";
        return false;
    }
    std::vector<std::string> argv = {testsupport::hostBin()};
    const std::vector<std::string> at = server.hostArgs();
    argv.insert(argv.end(), at.begin(), at.end());
    argv.insert(argv.end(), {"--writable", run + "data/", "--clock-start", kClockStart});
    argv.insert(argv.end(), hostOptions.begin(), hostOptions.end());
    *result = bench::runChild(argv, run, "host");
    if (result->status != 0) {
        *why = "the host stopped (status " + std::to_string(result->status) + "): " +
               bench::readFile(run + "host.err").substr(0, 600);
        return false;
    }
    return true;
}

// Plays the session's script with the given seed each iteration: the account starts afresh
// each time (a new server, a new folder). The script as written, but the boot may take its
// time: unpaced, the title spins frames while its requests wait on the server, so its "until
// lobby" would count out long before a paced boot's 120 s (the boot's game time is not the
// session's).
void playSession(benchmark::State& state, const std::string& session, const std::string& seed, double* framesOut) {
    bench::BenchFolder folder;
    const std::string s = std::string(testsupport::sourceDir()) + "/content/sessions/" + session;
    double cpu = 0, peak = 0, last = 0, frames = 0, wall = 0;
    int n = 0;
    for (auto _ : state) {
        const std::string run = folder.path() + "run" + std::to_string(n) + "/";
        fs::create_directories(run);
        const std::string script = run + session + ".txt";
        {
            static const std::regex bootWait(R"(until lobby timeout=\d+)");
            std::ofstream(script) << std::regex_replace(bench::readFile(s + ".txt"), bootWait,
                                                        "until lobby timeout=" + std::string(kBootTimeout));
        }
        bench::ChildRun r;
        std::string why;
        if (!playHost(run, session, {"--script", script, "--pictures", run + "frames", "--seed", seed}, &r, &why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(r.wallSeconds);
        cpu += r.cpuSeconds;
        wall += r.wallSeconds;
        peak = std::max(peak, r.peakMegabytes);
        last = std::max(last, r.lastMegabytes);
        frames += static_cast<double>(framesRun(r.out));
        ++n;
        std::error_code ec;
        fs::remove_all(run, ec);
    }
    if (n == 0) return;
    state.counters["frames"] = frames / n;
    state.counters["frames_per_wall_s"] = wall > 0 ? frames / wall : 0;
    state.counters["client_cpu_s"] = cpu / n;
    state.counters["client_peak_MB"] = peak;
    state.counters["client_last_MB"] = last;
    if (framesOut) *framesOut = frames / n;
}

void BM_SessionGrowthRun(benchmark::State& state) { playSession(state, "growth-run", "51", nullptr); }
BENCHMARK(BM_SessionGrowthRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SessionFull(benchmark::State& state) {
    double frames = 0;
    playSession(state, "full", "66", &frames);
    g_fullSessionFrames = static_cast<long long>(frames);
}
BENCHMARK(BM_SessionFull)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LobbyIdleFrames(benchmark::State& state) {
    if (g_fullSessionFrames <= 0) {
        state.SkipWithError("BM_SessionFull ran no frames in this run (filter both in)");
        return;
    }
    bench::BenchFolder folder;
    double wall = 0, frames = 0;
    int n = 0;
    for (auto _ : state) {
        // The same unpaced script player as the session's (each frame waits for the workers in
        // flight): the boot, then the lobby left alone for the session's frames.
        const std::string run = folder.path() + "run" + std::to_string(n) + "/";
        fs::create_directories(run);
        const std::string script = run + "idle-lobby.txt";
        std::ofstream(script) << "until lobby timeout=" << kBootTimeout << "\nwait "
                              << static_cast<double>(g_fullSessionFrames) / 60.0 << "\n";
        bench::ChildRun r;
        std::string why;
        if (!playHost(run, "full", {"--script", script, "--seed", "66"}, &r, &why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(r.wallSeconds);
        wall += r.wallSeconds;
        frames += static_cast<double>(framesRun(r.out));
        ++n;
        std::error_code ec;
        fs::remove_all(run, ec);
    }
    state.counters["frames"] = frames / n;
    state.counters["frames_per_wall_s"] = wall > 0 ? frames / wall : 0;
}
BENCHMARK(BM_LobbyIdleFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
