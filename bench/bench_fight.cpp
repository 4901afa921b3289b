// One battle frame of a 10-second fight of 50 actors: 25 of the army (melee, a hero among
// them) against 25 enemies that walk in and shoot, with their hits, sparks, projectiles,
// effects and floating texts, drawn to the headless scene. Each 600 frames the fight starts
// again from the same seed (outside the timing). Target: below 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSupport.h"
#include "battle/BulletManager.h"
#include "battle/FXManager.h"
#include "battle/GameManager.h"
#include "battle/GameMessageManager.h"
#include "battle/MapManager.h"
#include "battle/PlayerManager.h"
#include "battle_ui/InGameUI.h"
#include "engine/RXRandomUtility.h"
#include "player/PlayerInfo.h"
#include "support/BattleAnimations.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// At kStep a frame this is 600 / 60 = 10 seconds of battle.
constexpr int kFightFrames = 600;
constexpr float kMapWidth = 3000.0f;

// Members are initialized in this order, so the stage is up before GameManager::Instance() is
// called for scene.
struct Fight {
    bench::SceneStage stage;
    GameManager* scene = GameManager::Instance();
    PlayerInfo own, hero, foe;
    int frames = 0;
    long long shots = 0;

    // The order matters: the animation files are written before anything is loaded, and restart()
    // comes last because it needs the player manager and the three filled records.
    Fight() {
        testsupport::writeBattleAnimations(stage.folder.path());
        scene->stageInfo.battleMode = 0;
        scene->mapManager = std::make_unique<MapManager>();
        scene->mapManager->setMapWidth(kMapWidth, 1);
        InGameUI::Instance()->loadRes();
        scene->playerManager = std::make_unique<PlayerManager>();
        PlayerManager::setActive(scene->playerManager.get());
        for (int step : {30, 35, 40}) scene->loadGameRes(step);
        scene->state = GameManager::kStatePlaying;
        fill(own, 1010, 2000, 300, 20, "unit_fighter");
        fill(hero, 1011, 50000, 500, 50, "unit_fighter");
        fill(foe, 10010, 1500, 250, 10, "enemy_fighter");
        restart();
    }

    // The three kinds of fighter differ only in the arguments; the other slots are equal for all.
    // HP and MAX_HP get the same value, so each starts at full health.
    static void fill(PlayerInfo& r, int id, int hp, int attack, int defence, const char* ani) {
        r.set(PlayerInfo::DATA_ID, id);
        r.set(PlayerInfo::KIND, 2);
        r.set(2, 1);
        for (int slot : {10, 12, 40, 63, 46, 49, 51, 52, 53, 67}) r.set(slot, 10000);
        r.set(21, 1000);
        r.set(22, 2000);
        r.set(15, 2000);
        r.set(29, 15000);
        r.set(41, 1500);
        r.set(30, 12000);
        r.set(Player::ATTACK, attack);
        r.set(Player::DEFENCE, defence);
        r.set(PlayerInfo::HP, hp);
        r.set(PlayerInfo::MAX_HP, hp);
        r.aniName = ani;
    }

    // Puts the fight back to its first frame, both for the constructor and for the timed loop.
    // What the last fight left is cleared first, then the random engine is seeded, and only then
    // are the actors added, so random draws from that engine during the setup or the fight start
    // from the same sequence each time.
    void restart() {
        PlayerManager* m = scene->playerManager.get();
        scene->bulletManager->removeAll();
        m->releasePlayer();
        scene->gameMessageManager->removeAll();
        scene->fxManager->removeAll();
        scene->fxManager->init();
        RXRandomUtility::m_randomEngine.seed(2024);
        const platform::Vec2 h(480.0f, 300.0f);
        // The hero is one of the army's 25 (24 more follow) and stands ahead of them at x 480. The
        // returned actor is also entered in the hero slot.
        m->slots[PlayerManager::kHeroSlot] = m->addArmy(&hero, &h, 0);
        for (int i = 0; i < 24; ++i) {
            // The army stands at x 200 to 453, in seven staggered rows from y 290 to 314.
            const platform::Vec2 a(200.0f + 11.0f * static_cast<float>(i), 290.0f + static_cast<float>(i % 7) * 4.0f);
            m->addArmy(&own, &a, 0);
        }
        for (int i = 0; i < 25; ++i) {
            // The enemies start at x 560 to 848, so the nearest is 80 units from the hero and the
            // sides meet soon after the start.
            const platform::Vec2 b(560.0f + 12.0f * static_cast<float>(i), 300.0f + static_cast<float>(i % 5) * 5.0f);
            m->addArmy(&foe, &b, 1)->setMotion(Player::WALK);
        }
        m->calDrawOrder();
        frames = 0;
    }

    // Advances the battle by a fixed step, whatever the real time taken, so the frames of a fight
    // do not depend on the machine's speed. The sprite release is part of the timed work.
    void frame() {
        RXGraphics* g = stage.g;
        g->frameTime = kStep;
        g->battleTimeScale = 1.0f;
        scene->drawGamePlaying();
        g->removeUnusedSprite();
        // Adds up the projectiles alive after each frame, not the shots fired: one that lives 30
        // frames adds 30.
        shots += scene->bulletManager->liveCount();
        ++frames;
    }
};

Fight& fight() {
    static Fight* f = new Fight();  // kept for the process, as the battle keeps its field
    return *f;
}

void BM_FightFrame50Actors(benchmark::State& state) {
    Fight& f = fight();
    // The Fight is shared by all runs of the benchmark, so the sum is cleared here. The frame
    // count is not: a new run carries on from where the last one stopped.
    f.shots = 0;
    for (auto _ : state) {
        if (f.frames >= kFightFrames) {
            state.PauseTiming();
            f.restart();
            state.ResumeTiming();
        }
        f.frame();
    }
    // This count and the next describe the last frame only, so they depend on where in the fight
    // the run ended.
    state.counters["actors_left"] = static_cast<double>(f.scene->playerManager->drawCount);
    state.counters["effects_in_use"] = static_cast<double>(f.scene->fxManager->inUseCount());
    // kAvgIterations divides the sum by the iterations, giving the mean number alive in a frame: a
    // sum of 1200 over 600 frames shows as 2.
    state.counters["projectiles_live"] =
        benchmark::Counter(static_cast<double>(f.shots), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FightFrame50Actors)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
