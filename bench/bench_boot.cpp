// The boot into the lobby, as a player starts the game: the desktop host (idlehost, its own
// process) from a fresh writable folder against the local game server on loopback (its own
// process too): remote configuration, the content download of the sample archive, touch to
// start, login, the save download, the network check, ping, the loading frames, up to game
// state 1 under lobby state 1, unpaced (--until lobby; the host then lets the lobby run its
// 60 settling frames and exits).
//  - BM_BootFirst: a fresh writable folder each time. Budget: at most 2 s wall.
//  - BM_BootSecond: the same folder again, after a first boot: the content is there and
//    nothing is downloaded. Budget: at most 1 s wall.
// Both report the wall time (the benchmark's time), the client's CPU time (user + system),
// its peak resident set, and the content downloads the server saw per boot (its "/gl/" lines).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchProcess.h"
#include "BenchSupport.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// The clock both sides start at: 09:00 at UTC+9, far from the lobby's midnight pause.
const std::string kClockStart = "1767225600";

struct BootStage {
    bench::BenchFolder folder;
    std::unique_ptr<bench::ServerChild> server;
    int boots = 0;

    BootStage() {
        const std::string c = std::string(testsupport::sourceDir()) + "/content/server/";
        std::vector<std::string> args = bench::sampleServerArgs(c + "saves.json", c + "assets.json");
        args.insert(args.end(), {"--clock-start", kClockStart});
        server = std::make_unique<bench::ServerChild>(folder.path(), args);
    }

    // One boot into writable; false when it failed (the reason in error).
    bool boot(const std::string& writable, bench::ChildRun* run, std::string* error) {
        std::vector<std::string> argv = {testsupport::hostBin()};
        const std::vector<std::string> at = server->hostArgs();
        argv.insert(argv.end(), at.begin(), at.end());
        argv.insert(argv.end(), {"--writable", writable, "--until", "lobby", "--timeout", "60", "--clock-start",
                                 kClockStart});
        *run = bench::runChild(argv, folder.path(), "host" + std::to_string(boots++));
        if (run->status != 0 || run->out.find("on the main lobby") == std::string::npos) {
            *error = "the host did not reach the lobby (status " + std::to_string(run->status) + "; see " +
                     folder.path() + "host" + std::to_string(boots - 1) + ".err)";
            return false;
        }
        return true;
    }
};

BootStage& env() {
    // Destroyed at the exit, which stops the server and removes the folder (it holds no game
    // state: the host runs in processes of its own).
    static BootStage e;
    return e;
}

// Times boots into the folder writableFor gives for each; fresh folders are removed after
// their boot. The counters: the client's CPU time per boot, its peak resident set and the
// content downloads the server saw per boot.
void timeBoots(benchmark::State& state, BootStage& e, const std::function<std::string()>& writableFor, bool fresh) {
    double cpu = 0, peak = 0, downloads = 0;
    int n = 0;
    for (auto _ : state) {
        const std::string writable = writableFor();
        const int before = e.server->logLines("/gl/");
        bench::ChildRun run;
        std::string error;
        if (!e.boot(writable, &run, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        cpu += run.cpuSeconds;
        peak = std::max(peak, run.peakMegabytes);
        downloads += e.server->logLines("/gl/") - before;
        ++n;
        std::error_code ec;
        if (fresh) fs::remove_all(writable, ec);
    }
    if (n == 0) return;
    state.counters["client_cpu_ms"] = cpu * 1000.0 / n;
    state.counters["client_peak_MB"] = peak;
    state.counters["downloads_per_boot"] = downloads / n;
}

void BM_BootFirst(benchmark::State& state) {
    BootStage& e = env();
    if (!e.server->running()) {
        state.SkipWithError("the game server did not start");
        return;
    }
    timeBoots(state, e, [&] { return e.folder.path() + "first" + std::to_string(e.boots) + "/"; }, true);
}
BENCHMARK(BM_BootFirst)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BootSecond(benchmark::State& state) {
    BootStage& e = env();
    if (!e.server->running()) {
        state.SkipWithError("the game server did not start");
        return;
    }
    const std::string writable = e.folder.path() + "second/";
    bench::ChildRun run;
    std::string error;
    if (!e.boot(writable, &run, &error)) {  // the first boot of this folder, untimed
        state.SkipWithError(error.c_str());
        return;
    }
    timeBoots(state, e, [&] { return writable; }, false);
}
BENCHMARK(BM_BootSecond)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
