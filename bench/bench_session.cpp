// A scripted session on the finished system: the desktop host (its own process) plays
// content/sessions/growth-run.txt (boot, store summon, ad card, magic box, rune, gem, wing,
// vehicle, pet, with its pictures) against a fresh local game server holding that session's
// account, with the session's seed, unpaced, as `scripts/run --session growth-run` plays it.
//  - BM_SessionGrowthRun: wall time of the whole session; counters: the session's frames per
//    second of wall time, the client's CPU time, its peak resident set (budget: at most
//    150 MB) and its resident set last seen before it ended.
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

namespace {

namespace fs = std::filesystem;

const std::string kClockStart = "1767225600";
const std::string kSession = "growth-run";
const std::string kSeed = "51";
const std::string kBootTimeout = "100000";

// "idlehost: N frames" from the host's closing line; 0 when absent.
long long framesRun(const std::string& out) {
    std::smatch m;
    static const std::regex closing(R"(idlehost: (\d+) frames)");
    return std::regex_search(out, m, closing) ? std::stoll(m[1].str()) : 0;
}

void BM_SessionGrowthRun(benchmark::State& state) {
    bench::BenchFolder folder;
    const std::string s = std::string(RX_SOURCE_DIR) + "/content/sessions/" + kSession;
    double cpu = 0, peak = 0, last = 0, frames = 0, wall = 0;
    int n = 0;
    for (auto _ : state) {
        // The session's account starts afresh each time: a new server, a new folder.
        const std::string run = folder.path() + "run" + std::to_string(n) + "/";
        fs::create_directories(run);
        std::vector<std::string> args = bench::sampleServerArgs(s + "-saves.json", s + "-assets.json");
        args.insert(args.end(), {"--clock-start", kClockStart});
        bench::ServerChild server(run, args);
        if (!server.running()) {
            state.SkipWithError("the game server did not start");
            return;
        }
        // The session as written, but the boot may take its time: unpaced, the title spins
        // frames while its requests wait on the server, so its "until lobby" would count out
        // long before a paced boot's 120 s (the boot's game time is not the session's).
        const std::string script = run + kSession + ".txt";
        {
            static const std::regex bootWait(R"(until lobby timeout=\d+)");
            std::ofstream(script) << std::regex_replace(bench::readFile(s + ".txt"), bootWait,
                                                        "until lobby timeout=" + std::string(kBootTimeout));
        }
        std::vector<std::string> argv = {std::string(RX_BUILD_DIR) + "/app/idlehost"};
        const std::vector<std::string> at = server.hostArgs();
        argv.insert(argv.end(), at.begin(), at.end());
        argv.insert(argv.end(), {"--writable", run + "data/", "--clock-start", kClockStart, "--script", script,
                                 "--pictures", run + "frames", "--seed", kSeed});
        const bench::ChildRun r = bench::runChild(argv, run, "host");
        if (r.status != 0) {
            std::string why = "the session stopped (status " + std::to_string(r.status) + "): ";
            why += bench::readFile(run + "host.err").substr(0, 600);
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
}
BENCHMARK(BM_SessionGrowthRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
