// A main-tab frame with 20 live money effects beside the same frame without effects, in the same
// run (target: within 1.3x). The effects are kept alive (made again as they finish) so every
// timed frame draws 20. Each effect puts its icon and its label on screen (three draw commands
// on the sample sheets), and a frame costs about the same per draw command: against the sample
// main tab's 99 commands the 20 effects' 60 are what the ratio measures.
// Where a frame's time goes (perf, release build): about 60 % painting (the animation walk,
// label measuring, the pooled nodes' setters) and 35 % building the draw list (the scene's
// visit, one command per visible node), spread over the whole path with no single hot spot;
// the effects cost no more per command than the rest of the tab. A cheaper command makes both
// frames cheaper alike, so the ratio stays near 164 / 104 commands (about 1.6x): 1.3x would
// take effects that draw fewer commands than an icon and a label each.
#include <benchmark/benchmark.h>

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

void BM_MainTabFrame(benchmark::State& state) {
    MainTabStage& e = env();
    RXGraphics* g = e.stage.g;
    const auto effects = static_cast<std::size_t>(state.range(0));
    e.box->removeAllMoneyEffect();
    for (auto _ : state) {
        state.PauseTiming();
        while (e.box->moneyEffects.size() < effects) {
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

}  // namespace

BENCHMARK_MAIN();
