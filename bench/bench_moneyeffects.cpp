// A main-tab frame with 20 live money effects beside the same frame without effects, in the same
// run (target: within 1.3x). The effects are kept alive (made again as they finish) so every
// timed frame draws 20. Each effect puts its icon and its label on screen (three draw commands
// on the sample sheets: the token's fill and letter, and the "+amount" label), and against the
// sample main tab's 104 commands the 20 effects' 60 are what the ratio measures.
// Where an effect's time goes (callgrind, release build, instructions per effect and frame):
// about 4,050 in all, 3,150 painting and 900 in the scene. Of the painting, about 600 is the
// label text checked in the ten frames of its row, 1,300 the token (its row walked, the fill's
// pooled sprite set, the letter measured and placed on a label), 700 the label drawn again
// where it stood, 160 the flight. Of the scene, a moved node's command has only its corners
// placed again; what is left is the visit of each node and its transform. The main tab costs
// about 930 a command (most of its nodes stand still and are listed as before), so an effect
// costs as much as 4.4 average commands for its three: the ratio sits near 1.8x. 1.3x would take
// an effect at about 1,450 instructions, which a drawing that walks its rows and sets its
// pooled nodes every frame does not reach; it would need a drawing that skips the walk of a
// frame it already drew with the same inputs.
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
