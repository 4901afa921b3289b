// A main-tab frame with 20 live money effects beside the same frame without effects, in the same
// run (target: within 1.3x). The effects are kept alive (made again as they finish) so every
// timed frame draws 20. Each effect puts its icon and its label on screen (three draw commands
// on the sample sheets: the token's fill and letter, and the "+amount" label), and against the
// sample main tab's 104 commands the 20 effects' 60 are what the ratio measures.
// Where an effect's time goes (callgrind, release build, instructions per effect and frame):
// about 3,450 in all, 2,490 painting and 960 in the scene. The label's text is written into its
// row's ten frames only when it differs from what the row last got (a check of about 70). Of
// the painting, about 550 is the label (its row played, the text object's font and colour, the
// pooled label given its text, measured where it last stood and placed), 1,150 the token (its
// row played; the fill's pooled sprite set, about 450; the letter as the label), 210 the flight
// (atan2 and the turn) and the rest the effect's own steps and draw state. Of the scene, a moved
// node's command has its corners placed again (about 150 a node with its transform); a node
// whose size changes (the icon shrinking in its first half second) is listed anew (about 240);
// what is left is the visit of each node. The main tab costs about 920 a command (most of its
// nodes stand still and are listed as before), so an effect costs as much as 3.7 average
// commands for its three: the ratio sits near 1.65x. 1.3x would take an effect at about 1,400
// instructions, which a drawing that walks its rows and sets its pooled nodes every frame does
// not reach; it would need a drawing that skips the walk of a frame it already drew with the
// same inputs.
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
