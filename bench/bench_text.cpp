// One frame of screen text and shapes over the headless scene: 100 mark-up texts of three
// segments each, 100 plain texts, 50 filled rectangles and 40 sectors, then the sweep.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"

namespace {

void BM_TextAndShapesFrame(benchmark::State& state) {
    bench::SceneStage stage;
    RXGraphics* g = stage.g;
    const std::string markup = "<cff2727>1,234</c>/5,000 gold";
    const std::string plain = "Stage 12 - 7";
    for (auto _ : state) {
        g->fntSetOutLine(true, 0);
        for (int i = 0; i < 100; ++i) g->drawString(540, static_cast<float>(10 * i), markup, 0x11);
        g->fntSetOutLine(false, 0);
        for (int i = 0; i < 100; ++i) g->drawString(100, static_cast<float>(10 * i), plain, 0);
        for (int i = 0; i < 50; ++i) g->fillRect(0, static_cast<float>(20 * i), 300, 18);
        for (int i = 0; i < 40; ++i) g->fillArc(500, 500, 0, 9 * i, 40, 40);
        g->removeUnusedSprite();
        benchmark::DoNotOptimize(stage.scene->render().size());
    }
}
BENCHMARK(BM_TextAndShapesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
