// The application frame's own cost: a title frame with an open box run through
// GameCanvas::update (the director's main loop), beside the same screens painted straight
// through the renderer in the same run (target: the whole frame within 1.1x of the bare paint).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSupport.h"
#include "SampleAnimations.h"
#include "frame/AppDelegate.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "platform/Director.h"
#include "platform/JavaSide.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The application launched on the sample animations, on the title with a two-button box
// grown to its size. Made once for both benchmarks.
struct TitleWithBox {
    TitleWithBox() {
        host::writeSampleAnimations(folder.path());
        platform::JavaSide::getInstance()->install();
        platform::Director* director = platform::Director::getInstance();
        director->setOpenGLView(platform::GLView::create("bench", platform::Size(720, 1400)));
        app.applicationDidFinishLaunching();
        director->mainLoop(kStep);
        PopupManager::Instance()->setPopup(0, 1, "Do you want to quit the game?", 0.0f);
        for (int i = 0; i < 60; ++i) director->mainLoop(kStep);
    }
    bench::BenchFolder folder;
    AppDelegate app;
};

TitleWithBox& env() {
    static TitleWithBox* e = new TitleWithBox();  // kept for the process, as the game keeps its scene
    return *e;
}

void BM_TitleFrameWithBoxThroughGameCanvas(benchmark::State& state) {
    env();
    platform::Director* director = platform::Director::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(director->mainLoop(kStep));
}
BENCHMARK(BM_TitleFrameWithBoxThroughGameCanvas)->Unit(benchmark::kMicrosecond);

void BM_SameScreensThroughTheRenderer(benchmark::State& state) {
    env();
    RXGraphics* g = RXGraphics::Instance();
    LobbyManager* lobby = LobbyManager::Instance();
    PopupManager* popup = PopupManager::Instance();
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    for (auto _ : state) {
        g->frameTime = g->repeatFrameTime = kStep;
        g->buttonHold(true);
        g->resetButton();
        lobby->paint();
        popup->paint();
        g->getToucButtonIdx();
        g->removeUnusedSprite();
        benchmark::DoNotOptimize(scene->render().size());
    }
}
BENCHMARK(BM_SameScreensThroughTheRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
