// One frame of screen text and shapes over the headless scene: 100 mark-up texts of three
// segments each, 100 plain texts, 50 filled rectangles and 40 sectors, then the sweep.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "graphics/RXGraphics.h"
#include "platform/FileUtils.h"
#include "platform/Node.h"

namespace {

struct Stage {
    RXGraphics* g = nullptr;
    std::shared_ptr<platform::Scene> scene;
    std::shared_ptr<platform::Layer> layer;
    std::string dir;

    Stage() {
        dir = (std::filesystem::temp_directory_path() / "rxbench-XXXXXX").string();
        if (!mkdtemp(dir.data())) dir.clear();
        if (!dir.empty()) {
            platform::FileUtils::getInstance()->setWritablePath(dir);
            platform::FileUtils::getInstance()->setResourceRoot(dir);
        }
        g = RXGraphics::Instance(1080, 1920, 0, 720);
        scene = platform::Scene::create(platform::Size(1080, 1920));
        layer = platform::Layer::create();
        scene->addChild(layer);
        g->setupArrays(layer.get());
    }
    ~Stage() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

void BM_TextAndShapesFrame(benchmark::State& state) {
    Stage stage;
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
