// One frame of the renderer over the headless scene: 1,000 image draws and 200 labels, the
// scene's visit into the draw list, and the end-of-frame release.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

struct Stage : bench::SceneStage {
    RXGid sheet;
    std::vector<RXAniObjInfo> objects;

    Stage() {
        // A packed sheet of 16 images sharing one texture.
        sheet.packMode = 1;
        sheet.loaded = true;
        auto texture = std::make_shared<platform::Texture2D>();
        for (int i = 0; i < 16; ++i) {
            auto image = std::make_unique<RXImage>();
            image->width = 32;
            image->height = 32;
            image->anchorX = 0.5f;
            image->anchorY = 0.5f;
            image->additive = i % 5 == 0;
            sheet.images.push_back(std::move(image));
            sheet.rectangles.push_back({static_cast<float>(i % 4 * 32), static_cast<float>(i / 4 * 32), 32, 32});
        }
        sheet.images[0]->texture = texture;
        sheet.count = 16;
        objects.resize(1000);
        for (int i = 0; i < 1000; ++i) {
            RXAniObjInfo& o = objects[static_cast<std::size_t>(i)];
            o.image = static_cast<short>(i % 16);
            o.x = static_cast<float>(i % 40);
            o.y = static_cast<float>(i % 25);
            o.rotation = static_cast<short>(i % 90);
            o.alpha = 0.9f;
        }
    }

    void paint(int sprites, int labels) {
        g->setClip(0, 100, 1080, 1600, 1);
        for (int i = 0; i < sprites; ++i)
            g->addVertices(&sheet, &objects[static_cast<std::size_t>(i % 1000)], static_cast<float>(i % 1000),
                           static_cast<float>(i / 2 % 1900), false);
        g->fntSetSize(0.8f);
        g->fntSetOutLine(true, 0x000000);
        for (int i = 0; i < labels; ++i) g->drawTFTString(540, static_cast<float>(i * 9), "Lv. 120  12,345");
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

void Frame_1000Sprites_200Labels(benchmark::State& state) {
    Stage& s = stage();
    for (auto _ : state) {
        s.paint(1000, 200);
        const auto& list = s.scene->render();
        benchmark::DoNotOptimize(list.data());
        s.g->removeUnusedSprite();
    }
    state.counters["drawn"] = static_cast<double>(s.scene->lastDrawList().size());
}
BENCHMARK(Frame_1000Sprites_200Labels)->Unit(benchmark::kMicrosecond);

// The release after a frame that used n sprites fewer than the frame before: it touches the
// n surplus sprites, whatever the size of the pool.
void Release_AfterDroppingSprites(benchmark::State& state) {
    Stage& s = stage();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        s.paint(n, 0);
        s.g->removeUnusedSprite();
        auto start = std::chrono::steady_clock::now();
        s.g->removeUnusedSprite();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetComplexityN(n);
}
BENCHMARK(Release_AfterDroppingSprites)
    ->RangeMultiplier(4)
    ->Range(64, 4096)
    ->UseManualTime()
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// The release after a frame as busy as the last: nothing to hide.
void Release_SteadyFrame(benchmark::State& state) {
    Stage& s = stage();
    const int n = static_cast<int>(state.range(0));
    s.paint(n, 0);
    s.g->removeUnusedSprite();
    for (auto _ : state) {
        state.PauseTiming();
        s.paint(n, 0);
        state.ResumeTiming();
        s.g->removeUnusedSprite();
    }
}
BENCHMARK(Release_SteadyFrame)->Arg(64)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
