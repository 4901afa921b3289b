// The battle under the lobby. The application launched on the sample content (tables and
// animations as the build writes them) with the local server's sample save loaded, entered
// from the title into the main lobby over the normal stage, seeded.
//  - BM_StageBattle60s: 60 s of the normal stage at the host's fixed step (1/60 s), the
//    battle's own frame as the application runs it (waves, the boss, the victory screen and
//    the next stage's start), drawn as under the main tab, the sample army fighting the
//    waves with its own blows. The sample army needs about 100 s for the first four waves:
//    those run untimed, and the timed minute holds the last wave, the boss, the victory and
//    the next stage's start. Target: at most 60 ms.
//  - BM_StageBattle60sCovered: the same run under a covering tab (drawing off).
//  - BM_LobbyFrame / BM_LobbyFrameOverBattle: one application frame of the main lobby alone
//    (game state 0) and over the running battle with a wave on the field. Target: at most
//    0.25 ms; the second reports its ratio to the first.
// Every operator new and every GMP allocation of this program is counted, so the frames also
// report their heap allocations: allocs_per_frame over all of them, allocs_per_steady_frame
// for the steady idle frame (target 0). RX_BENCH_ALLOC_TRACE=1 prints the stacks of the first
// ones counted; RX_BENCH_ALLOC_TRACE=N skips the first N (the pools' growth in the first frames).
#include <benchmark/benchmark.h>

#include <json/json.h>

#include <execinfo.h>
#include <gmp.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <vector>

#include "BenchSupport.h"
#include "SampleAnimations.h"
#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXMath.h"
#include "engine/RXRandomUtility.h"
#include "frame/AppDelegate.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/LobbyTitle.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/JavaSide.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/TestPaths.h"

// --- The counting allocator

namespace {
std::atomic<long long> g_allocations{0};
// Set while frames are counted; a debugger breaks in allocatedInAFrame to see who allocates.
std::atomic<bool> g_inCountedFrame{false};

// With RX_BENCH_ALLOC_TRACE set, the first allocations in counted frames print their stacks
// (bench_battle(+offset) lines for addr2line).
std::atomic<int> g_traced{0};
const char* const g_traceSetting = std::getenv("RX_BENCH_ALLOC_TRACE");
const bool g_trace = g_traceSetting != nullptr;
const int g_traceSkip = g_trace ? std::atoi(g_traceSetting) : 0;
thread_local bool t_tracing = false;

[[gnu::noinline]] void allocatedInAFrame() {
    asm volatile("");
    if (!g_trace || t_tracing) return;
    const int seen = g_traced.fetch_add(1);
    if (seen < g_traceSkip || seen >= g_traceSkip + 400) return;
    t_tracing = true;
    void* stack[14];
    const int n = backtrace(stack, 14);
    backtrace_symbols_fd(stack, n, 2);
    (void)!write(2, "--\n", 3);
    t_tracing = false;
}

void counted() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_inCountedFrame.load(std::memory_order_relaxed)) allocatedInAFrame();
}

void* countedMalloc(std::size_t n) {
    counted();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* gmpAlloc(std::size_t n) { return countedMalloc(n); }
void* gmpRealloc(void* p, std::size_t, std::size_t n) {
    counted();
    return std::realloc(p, n);
}
void gmpFree(void* p, std::size_t) { std::free(p); }

// The per-frame counts as counters: the mean over every frame, and the steady frame's (the
// median: a frame in which the battle spawns a wave, a counter changes its text or a pool
// grows to a new high mark allocates, the idle frame between them must not).
void allocationCounters(benchmark::State& state, std::vector<long long>& perFrame) {
    long long sum = 0;
    for (long long n : perFrame) sum += n;
    const double frames = static_cast<double>(perFrame.empty() ? 1 : perFrame.size());
    state.counters["allocs_per_frame"] = static_cast<double>(sum) / frames;
    long long steady = 0;
    if (!perFrame.empty()) {
        auto mid = perFrame.begin() + static_cast<std::ptrdiff_t>(perFrame.size() / 2);
        std::nth_element(perFrame.begin(), mid, perFrame.end());
        steady = *mid;
    }
    state.counters["allocs_per_steady_frame"] = static_cast<double>(steady);
}

// Allocations made by `body`. Kept out of line, so that a profiler can collect the counted
// frames alone (callgrind --toggle-collect='*allocationsOf*BM_LobbyFrameOverBattle*').
template <class F>
[[gnu::noinline]] long long allocationsOf(F&& body) {
    const long long before = g_allocations.load(std::memory_order_relaxed);
    g_inCountedFrame = true;
    body();
    g_inCountedFrame = false;
    return g_allocations.load(std::memory_order_relaxed) - before;
}
}  // namespace

void* operator new(std::size_t n) { return countedMalloc(n); }
void* operator new[](std::size_t n) { return countedMalloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kBattleFrames = 3600;  // 60 s
constexpr int kLeadFrames = 6300;    // 105 s, untimed
constexpr unsigned int kSeed = 7;

struct LobbyOverBattle {
    bench::BenchFolder folder{"writable/"};
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(1767225600);
    AppDelegate app;
    platform::Director* director = platform::Director::getInstance();
    // Counted over the timed part of the stage runs.
    long long won = 0, bossEntrances = 0, runs = 0;
    bool counting = false;

    LobbyOverBattle() {
        mp_set_memory_functions(gmpAlloc, gmpRealloc, gmpFree);
        host::writeSampleAnimations(folder.path());
        fs::create_directories(folder.path() + "res/Data");
        for (const auto& f : fs::directory_iterator(testsupport::contentDataDir()))
            fs::copy_file(f.path(), folder.path() + "res/Data/" + f.path().filename().string(),
                          fs::copy_options::overwrite_existing);
        platform::Clock::install(clock);
        platform::JavaSide::getInstance()->install();
        director->setOpenGLView(platform::GLView::create("bench", platform::Size(720, 1400)));
        RXMath::Instance();
        RXRandomUtility::changeRandomSeed(kSeed);
        app.applicationDidFinishLaunching();
        frame();
        // No server: the player state as the save download leaves it, then the title's entry.
        UserDataManager* user = UserDataManager::Instance();
        user->init();
        Json::Value saves;
        std::ifstream in(std::string(testsupport::serverConfigDir()) + "/saves.json");
        Json::CharReaderBuilder reader;
        if (Json::parseFromStream(reader, in, &saves, nullptr)) NetDataManager::applySaveSet(user, saves);
        LobbyTitle* title = LobbyManager::Instance()->title;
        title->state = 1;
        title->drawState = LobbyTitle::kLoginWait;
        title->enterGame();
        for (int i = 0; i < 2000 && !inLobby(); ++i) frame();
    }

    void frame() {
        director->mainLoop(kStep);
        clock->advanceMicros(16667);
    }
    static bool inLobby() {
        return LobbyManager::Instance()->state == LobbyManager::kStateMain &&
               GameManager::Instance()->state != GameManager::kStateLoading;
    }
    static bool waveOnField() {
        GameManager* b = GameManager::Instance();
        PlayerManager* m = b->playerManager.get();
        return b->state == GameManager::kStatePlaying && m && m->enemyCount > 0 && !m->isEnemayAllDead();
    }

    // The player's stage again from its start, in place (the loaded battle stays), seeded.
    void restartStage() {
        GameManager* b = GameManager::Instance();
        PlayerBattleInfo* p = UserDataManager::Instance()->getPlayerBattleInfo();
        p->set(PlayerBattleInfo::STAGE, 0);
        p->set(PlayerBattleInfo::STAGE_REPEAT, 0);
        RXRandomUtility::changeRandomSeed(kSeed);
        b->loadCurrentStageData();
        b->initNewStage();
    }

    // One battle frame as the application frame runs it in game state 1, without the lobby.
    void battleFrame() {
        RXGraphics* g = RXGraphics::Instance();
        GameManager* b = GameManager::Instance();
        g->frameTime = g->repeatFrameTime = kStep;
        g->screenClock += kStep;
        const int before = b->state;
        if (b->state == GameManager::kStateLoading)
            b->drawGameLoading();
        else
            b->paint();
        g->removeUnusedSprite();
        if (counting && b->state != before) {
            won += b->state == GameManager::kStateWon;
            bossEntrances += b->state == GameManager::kStateBossEntrance;
        }
    }
};

LobbyOverBattle& env() {
    static LobbyOverBattle* e = new LobbyOverBattle();  // kept for the process, as the game keeps its scene
    return *e;
}

void stageBattle(benchmark::State& state, int tab) {
    LobbyOverBattle& e = env();
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    const int oldTab = main ? main->state : 0;
    if (main) main->state = tab;
    e.won = e.bossEntrances = e.runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.restartStage();
        ++e.runs;
        for (int i = 0; i < kLeadFrames; ++i) e.battleFrame();
        e.counting = true;
        state.ResumeTiming();
        for (int i = 0; i < kBattleFrames; ++i) e.battleFrame();
        e.counting = false;
    }
    if (main) main->state = oldTab;
    state.counters["won_per_run"] = static_cast<double>(e.won) / static_cast<double>(e.runs ? e.runs : 1);
    state.counters["bosses_per_run"] = static_cast<double>(e.bossEntrances) / static_cast<double>(e.runs ? e.runs : 1);
    state.counters["x_realtime"] = benchmark::Counter(60.0 * static_cast<double>(e.runs), benchmark::Counter::kIsRate);
}

void BM_StageBattle60s(benchmark::State& state) { stageBattle(state, LobbyMain::kTabMain); }
BENCHMARK(BM_StageBattle60s)->Unit(benchmark::kMillisecond);

void BM_StageBattle60sCovered(benchmark::State& state) { stageBattle(state, LobbyMain::kTabStore); }
BENCHMARK(BM_StageBattle60sCovered)->Unit(benchmark::kMillisecond);

double g_lobbyAloneSeconds = 0.0;

void BM_LobbyFrame(benchmark::State& state) {
    LobbyOverBattle& e = env();
    GameCanvas* canvas = GameCanvas::Instance();
    canvas->gameState = 0;
    const auto start = std::chrono::steady_clock::now();
    long long n = 0;
    std::vector<long long> allocations;
    allocations.reserve(1 << 16);
    for (auto _ : state) {
        allocations.push_back(allocationsOf([&] { e.frame(); }));
        ++n;
    }
    g_lobbyAloneSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / n;
    allocationCounters(state, allocations);
    canvas->gameState = 1;
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond);

void BM_LobbyFrameOverBattle(benchmark::State& state) {
    LobbyOverBattle& e = env();
    e.restartStage();
    double timed = 0.0;
    long long n = 0;
    std::vector<long long> allocations;
    allocations.reserve(1 << 16);
    for (auto _ : state) {
        if (!LobbyOverBattle::waveOnField()) {
            state.PauseTiming();
            for (int i = 0; i < 4000 && !LobbyOverBattle::waveOnField(); ++i) e.frame();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        allocations.push_back(allocationsOf([&] { e.frame(); }));
        timed += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++n;
    }
    allocationCounters(state, allocations);
    state.counters["enemies"] = static_cast<double>(GameManager::Instance()->playerManager->enemyCount);
    if (g_lobbyAloneSeconds > 0.0 && n > 0) state.counters["x_lobby_alone"] = timed / n / g_lobbyAloneSeconds;
}
BENCHMARK(BM_LobbyFrameOverBattle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
