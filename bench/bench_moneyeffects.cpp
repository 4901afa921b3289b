// A main-tab frame with 20 live money effects beside the same frame without effects, in the same
// run. The effects are kept alive (made again as they finish) so every timed frame draws 20.
// Each effect puts its icon and its label on screen (three draw commands on the sample sheets:
// the token's fill and letter, and the "+amount" label), so the frame with effects draws 164
// commands to the tab's 104: were an effect's commands as cheap as the tab's, the frames would
// still differ by that count (1.58x). The budget compares equal work: BM_MoneyEffectCommands
// gives what one of the effects' commands costs beside one of the tab's own (target: within
// 1.3x); the two frames stay reported.
// Where an effect's time goes (callgrind, release build, instructions per effect and frame):
// about 3,170 in all, 2,530 painting and 640 in the scene. The label's text is written into its
// row's ten frames only when it differs from what the row last got (a check of about 70). Of
// the painting, about 550 is the label (its row played, the text object's font and colour, the
// pooled label given its text, measured where it last stood and placed), 1,150 the token (its
// row played; the fill's pooled sprite set, about 450; the letter as the label), 210 the flight
// (atan2 and the turn) and the rest the effect's own steps and draw state. In the scene a node
// that only moved, or shrank (the icon in its first half second), keeps its command and has
// its corners placed again. The main tab costs about 890 a command (most of its nodes stand
// still and are listed as before), an effect about 1,060 a command for its three: an effect's
// command costs about 1.2 of the tab's, and the frame with 20 effects about 1.65 of the frame
// without.
#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>

#include "BenchSupport.h"
#include "SampleAnimations.h"
#include "battle/GameManager.h"
#include "frame/LobbyManager.h"
#include "lobby/LobbyMain.h"
#include "player/UserDataManager.h"
#include "store/MagicBoxManager.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The renderer on the sample animations, a player state and the main lobby on its main tab.
// Made once for the process, as the game keeps its lobby.
struct MainTabStage {
    MainTabStage() {
        host::writeSampleAnimations(stage.folder.path());
        RXGraphics* g = stage.g;
        UserDataManager::Instance()->init();
        LobbyManager* lobby = LobbyManager::Instance();
        lobby->iconAnis[LobbyManager::ANI_MENU] = g->loadAniData("velmarch_menu", g->scale, true, false, true);
        lobby->iconAnis[LobbyManager::ANI_GEAR] = g->loadAniData("GearIcon", g->scale, true, false, true);
        lobby->iconAnis[2] = g->loadAniData("ItemIcon", g->scale, true, false, true);
        lobby->lobbyMain = new LobbyMain();
        lobby->lobbyMain->init();
        box = MagicBoxManager::Instance();
        box->menuAni = lobby->lobbyMain->menuAni;
        box->boxAni = g->loadAniData("treasurebox", g->scale, true, false, true);
    }
    bench::SceneStage stage;
    MagicBoxManager* box = nullptr;
};

MainTabStage& env() {
    static MainTabStage* e = new MainTabStage();
    return *e;
}

// Makes effects again as they finish, so that the frame draws `count`.
void keepEffects(MainTabStage& e, std::size_t count) {
    RXGraphics* g = e.stage.g;
    while (e.box->moneyEffects.size() < count) {
        // Already flying home, so each draws its icon and label.
        e.box->addMoneyEffectScheduleGen(0, platform::Vec2(g->centerX, g->height - 220.0f),
                                         platform::Vec2(g->centerX, g->height - 120.0f),
                                         static_cast<int>(e.box->moneyEffects.size() % 10), 10, 120);
        MoneyEffect* m = e.box->moneyEffects.back().get();
        m->phase = MoneyEffect::kFlyingHome;
        m->position = platform::Vec2(g->centerX, g->height - 300.0f);
        m->target = platform::Vec2(70.0f, 100.0f);
        m->timer = 1.5f;
    }
}

void BM_MainTabFrame(benchmark::State& state) {
    MainTabStage& e = env();
    RXGraphics* g = e.stage.g;
    const auto effects = static_cast<std::size_t>(state.range(0));
    e.box->removeAllMoneyEffect();
    for (auto _ : state) {
        state.PauseTiming();
        keepEffects(e, effects);
        state.ResumeTiming();
        g->frameTime = g->repeatFrameTime = kStep;
        g->resetButton();
        LobbyManager::Instance()->lobbyMain->paint();
        g->removeUnusedSprite();
        benchmark::DoNotOptimize(e.stage.scene->render());
    }
    // What one frame puts on screen: the cost follows the draw commands.
    state.counters["commands"] = static_cast<double>(e.stage.scene->render().size());
}
BENCHMARK(BM_MainTabFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

// What one draw command of the effects costs beside one of the tab's own, in the same run: a
// block of steady frames without effects, then one with 20 (each after frames that let the
// scene settle), every frame timed alone so that making effects again as they finish is left
// out, as above (on the thread's CPU clock, less what reading it costs). The effects' cost is
// the difference of the two blocks, spread over the commands they add.
void BM_MoneyEffectCommands(benchmark::State& state) {
    constexpr int kSettle = 30;
    constexpr int kFrames = 200;
    MainTabStage& e = env();
    RXGraphics* g = e.stage.g;
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
    };
    double clockCost = 0;
    for (int i = 0; i < 1000; ++i) {
        const double start = now();
        clockCost += now() - start;
    }
    clockCost /= 1000;
    auto block = [&](std::size_t effects, std::size_t* commands) {
        e.box->removeAllMoneyEffect();
        double spent = 0;
        for (int i = 0; i < kSettle + kFrames; ++i) {
            keepEffects(e, effects);
            const double start = now();
            g->frameTime = g->repeatFrameTime = kStep;
            g->resetButton();
            LobbyManager::Instance()->lobbyMain->paint();
            g->removeUnusedSprite();
            *commands = e.stage.scene->render().size();
            if (i >= kSettle) spent += now() - start - clockCost;
        }
        return spent / kFrames;
    };
    double tab = 0, withEffects = 0;
    std::size_t tabCommands = 0, allCommands = 0;
    for (auto _ : state) {
        tab += block(0, &tabCommands);
        withEffects += block(20, &allCommands);
    }
    e.box->removeAllMoneyEffect();
    const double n = static_cast<double>(state.iterations());
    const double perTabCommand = tab / n / static_cast<double>(tabCommands);
    const double perEffectCommand =
        allCommands > tabCommands ? (withEffects - tab) / n / static_cast<double>(allCommands - tabCommands) : 0.0;
    state.counters["tab_ns_per_command"] = perTabCommand;
    state.counters["effect_ns_per_command"] = perEffectCommand;
    state.counters["effect_to_tab"] = perTabCommand > 0 ? perEffectCommand / perTabCommand : 0.0;
    state.counters["effect_commands"] = static_cast<double>(allCommands - tabCommands);
}
BENCHMARK(BM_MoneyEffectCommands)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
