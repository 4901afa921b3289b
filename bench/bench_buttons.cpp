// One frame of input work: 150 buttons registered while painting and the frame's hit test
// over them (a press, then holding), and the per-frame step of 50 scrolling lists.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace {

struct Stage {
    bench::BenchFolder folder;
    RXGraphics* g = bench::benchRenderer();
};

Stage& stage() {
    static Stage s;
    return s;
}

void BM_RegisterAndHitTest150(benchmark::State& state) {
    RXGraphics* g = stage().g;
    int fired = 0;
    g->setTouchInfo(0, 500, 900);
    g->hitPoint = platform::Vec2(500, 900);
    g->repeatFrameTime = 1.0f / 60.0f;
    for (auto _ : state) {
        g->resetButton();
        for (int i = 0; i < RXGraphics::kButtonSlots; ++i) {
            const float x = static_cast<float>(i % 10 * 100), y = static_cast<float>(i / 10 * 120);
            RXBUTTON* b = g->drawEmptyButton(
                x, y, 90, 110, [&fired](int) { ++fired; }, true, nullptr, 0, 0);
            if (i % 7 == 0) b->repeat = true;
        }
        g->getToucButtonIdx();
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * RXGraphics::kButtonSlots);
}
BENCHMARK(BM_RegisterAndHitTest150);

void BM_ScrollStep50Lists(benchmark::State& state) {
    RXGraphics* g = stage().g;
    g->frameTime = 1.0f / 60.0f;
    g->setScrollRect(0, 0, 1080, 1920);
    SCROLL lists[50];
    for (SCROLL& s : lists) g->setScroll(&s, 100, 0, 120, 4, 96, 1200, 0, 96, false, 0, 1.0f);
    int sum = 0;
    for (auto _ : state) {
        // Keep the lists moving: a fling every so often.
        if (lists[0].backMoving == false && g->fling.y == 0.0f) g->fling.y = -30.0f;
        for (SCROLL& s : lists) sum += g->getScrollPos(&s, 1, 0);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_ScrollStep50Lists);

}  // namespace

BENCHMARK_MAIN();
