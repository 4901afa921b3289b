// Memory after the boot: the application booted in this process through the title against the
// local game server (a child process) into the main lobby over the normal stage, as the host
// boots, then left to run 10 s of the battle. Reported: the resident set (budget: at most
// 100 MB after the boot) and the heap this program's allocator counts as live, then the heap
// held by each big owner, counted as what letting go of it frees, in this order:
//   renderer pools     the pooled sprites, labels and polygon nodes (and their programs)
//   animation cache    the 150 animation slots with their frames and linked animations
//   sheet cache        the 250 image-sheet slots
//   textures           the decoded pictures of the texture cache (sheets' pixels)
//   tables             the battle registry's data and string tables
//   player state       the account: profile, heroes, units, gear, saves
// The caches are bounded by their slots (150 animations, 250 sheets, 80 particle kinds); the
// pools grow to the most a frame has drawn and keep that; the texture cache holds one entry
// per sheet file loaded and lets it go with the sheet. The boot and session figures of the
// host as its own process are in bench_boot and bench_session (peak resident set).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "BenchHost.h"
#include "graphics/RXGraphics.h"
#include "platform/Texture.h"

// --- The counting allocator: live bytes of every operator new of the program.
namespace {
std::atomic<long long> g_liveBytes{0};

void* counted(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    g_liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}
void uncounted(void* p) {
    if (!p) return;
    g_liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }

namespace {

bench::InProcessHost* g_host = nullptr;

double megabytes(long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

double residentMegabytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// What letting go of an owner frees from the live heap, in MB.
template <typename F>
double freed(F&& release) {
    const long long before = g_liveBytes.load();
    release();
    return megabytes(before - g_liveBytes.load());
}

void BM_MemoryAfterBoot(benchmark::State& state) {
    // Kept past the end: the owners are taken apart below, so nothing of the game is
    // destroyed again; main ends the process without destructors.
    g_host = new bench::InProcessHost();
    bench::InProcessHost& host = *g_host;
    if (!host.serverRunning() || !host.bootToLobby()) {
        state.SkipWithError("the lobby did not come up against the local server");
        return;
    }
    host.settle(600, 1200);
    host.waitWorkers();
    for (auto _ : state) benchmark::DoNotOptimize(residentMegabytes());
    state.counters["resident_MB"] = residentMegabytes();
    state.counters["heap_live_MB"] = megabytes(g_liveBytes.load());

    RXGraphics* g = RXGraphics::Instance();
    state.counters["pool_sprites"] = static_cast<double>(g->sprites.size());
    state.counters["pool_labels"] = static_cast<double>(g->outlinedLabels.size() + g->plainLabels.size());
    int anis = 0, sheets = 0;
    for (const auto& a : g->anis) anis += a.loaded;
    for (const auto& s : g->gids) sheets += s.loaded;
    state.counters["anis_loaded"] = anis;
    state.counters["sheets_loaded"] = sheets;
    state.counters["textures"] = static_cast<double>(platform::TextureCache::getInstance()->count());

    state.counters["owner_pools_MB"] = freed([&] {
        g->releaseLayer();
        decltype(g->sprites)().swap(g->sprites);
        decltype(g->outlinedLabels)().swap(g->outlinedLabels);
        decltype(g->plainLabels)().swap(g->plainLabels);
        decltype(g->polygonNodes)().swap(g->polygonNodes);
        g->spritesUsed = g->spritesUsedLast = g->outlinedUsed = g->outlinedUsedLast = 0;
        g->plainUsed = g->plainUsedLast = g->polygonsUsed = g->polygonsUsedLast = 0;
    });
    state.counters["owner_anis_MB"] = freed([&] {
        for (auto& a : g->anis)
            if (a.loaded) {
                g->lockAni(&a, false);
                g->freeAniData(&a, false);
            }
    });
    state.counters["owner_sheets_MB"] = freed([&] { g->freeLockGIDAll(); });
    state.counters["owner_textures_MB"] = freed([&] { platform::TextureCache::getInstance()->removeAllTextures(); });
    state.counters["owner_tables_MB"] = freed([&] { GameManager::Instance()->freeExcelData(); });
    state.counters["owner_player_MB"] = freed([&] { UserDataManager::resetInstance(); });
    state.counters["heap_left_MB"] = megabytes(g_liveBytes.load());
}
BENCHMARK(BM_MemoryAfterBoot)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    if (g_host) {
        g_host->stopServer();
        std::error_code ec;
        std::filesystem::remove_all(g_host->folder(), ec);
    }
    std::_Exit(0);
}
