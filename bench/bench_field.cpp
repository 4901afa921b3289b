// One battle frame of a full field: 50 actors (25 of the army idling, 25 enemies walking) on
// the battle animations, painted through the actor manager's three passes and the gauge pass,
// then the end-of-frame release (target: below 0.15 ms). The same frame with the draw order
// sorted by the full bubble sort runs beside it as the baseline.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSupport.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/PlayerManager.h"
#include "battle_ui/InGameUI.h"
#include "player/PlayerInfo.h"
#include "support/BattleAnimations.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kMapWidth = 3000.0f;

struct Field {
    bench::SceneStage stage;
    PlayerManager* actors = nullptr;
    PlayerInfo own;
    PlayerInfo foe;

    Field() {
        testsupport::writeBattleAnimations(stage.folder.path());
        GameManager* scene = GameManager::Instance();
        scene->stageInfo.battleMode = 0;
        scene->mapManager = std::make_unique<MapManager>();
        scene->mapManager->setMapWidth(kMapWidth, 1);
        InGameUI::Instance()->loadRes();
        scene->playerManager = std::make_unique<PlayerManager>();
        actors = scene->playerManager.get();
        scene->state = GameManager::kStatePlaying;
        fill(own, 2, 1010, "unit_knight");
        fill(foe, 3, 10010, "enemy_slime");
        for (int i = 0; i < 25; ++i) {
            const platform::Vec2 a(200.0f + 20.0f * static_cast<float>(i), 300.0f + static_cast<float>(i % 7) * 9.0f);
            actors->addArmy(&own, &a, 0);
            const platform::Vec2 b(1500.0f + 40.0f * static_cast<float>(i), 300.0f + static_cast<float>(i % 5) * 11.0f);
            actors->addArmy(&foe, &b, 1)->setMotion(Player::WALK);
        }
    }

    static void fill(PlayerInfo& r, int kind, int id, const char* ani) {
        r.set(PlayerInfo::DATA_ID, id);
        r.set(PlayerInfo::KIND, kind);
        r.set(2, 1);
        for (int slot : {10, 12, 40, 63}) r.set(slot, 10000);
        r.set(21, 1000);
        r.set(22, 2000);
        r.set(PlayerInfo::HP, 1000);
        r.set(PlayerInfo::MAX_HP, 1000);
        r.aniName = ani;
    }

    void frame() {
        RXGraphics* g = stage.g;
        g->frameTime = kStep;
        g->battleTimeScale = 1.0f;
        // Walkers that reached the army start over at the right, so the field stays full.
        for (int i = 0; i < PlayerManager::kFieldSlots; ++i) {
            Player* a = actors->slots[static_cast<std::size_t>(i)];
            if (a && a->side == 1 && a->mapPos.x < 800.0f) a->mapPos.x = kMapWidth - 100.0f;
        }
        actors->prePaint();
        actors->paint();
        actors->postPaint();
        actors->drawPlayerHP();
        g->removeUnusedSprite();
    }
};

Field& field() {
    static Field* f = new Field();  // kept for the process, as the battle keeps its field
    return *f;
}

void run(benchmark::State& state, bool bubble) {
    Field& f = field();
    f.actors->bubbleSortDrawList = bubble;
    for (auto _ : state) f.frame();
    state.counters["actors"] = static_cast<double>(f.actors->drawCount);
    state.counters["sprites"] = static_cast<double>(f.stage.g->spritesUsedLast);
}

void BM_FieldFrame50Actors(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_FieldFrame50Actors)->Unit(benchmark::kMicrosecond);

void BM_FieldFrame50ActorsBubbleSortBaseline(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_FieldFrame50ActorsBubbleSortBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
