// The party tab's frame at 10, 25, 99 and 10,000 units, in the same run; each budget compares
// frames that draw the same commands (within 1.2x, since the grid draws only the rows inside
// its window). The window holds five
// rows, so 25 units draw as many cells as 99: that pair shows the rows outside cost nothing
// (the same draw commands, counted per run). 10 units fill only two rows, so their frame draws
// 15 cells fewer; the frame's cost follows its draw commands, not the length of the list.
// 10,000 units draw the same commands as 99 (the same window of rows): that pair shows the
// frame does no work per unit of the list.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSupport.h"
#include "SampleAnimations.h"
#include "battle/GameManager.h"
#include "growth/LobbyParty.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The renderer on the sample animations and a player state whose unit list is rebuilt per
// benchmark. Made once for the process, as the game keeps its lobby.
struct PartyStage {
    PartyStage() { host::writeSampleAnimations(stage.folder.path()); }
    bench::SceneStage stage;
};

PartyStage& env() {
    static PartyStage* e = new PartyStage();
    return *e;
}

void BM_PartyTabFrame(benchmark::State& state) {
    PartyStage& e = env();
    RXGraphics* g = e.stage.g;
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    profile->init();
    profile->getUnitList().clear();
    for (int i = 0; i < state.range(0); ++i) {
        PlayerInfo* u = profile->addUnit(1001 + i % 4, 0);
        u->level = 1 + i % 3;
        u->expOnHand = i % 7;
    }
    static LobbyParty* party = new LobbyParty();
    party->init();
    for (auto _ : state) {
        g->frameTime = g->repeatFrameTime = kStep;
        g->resetButton();
        party->drawMain(1);
        g->removeUnusedSprite();
        benchmark::DoNotOptimize(e.stage.scene->render());
    }
    // What one frame puts on screen: the cost follows the draw commands.
    state.counters["commands"] = static_cast<double>(e.stage.scene->render().size());
}
BENCHMARK(BM_PartyTabFrame)->Arg(10)->Arg(25)->Arg(99)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
