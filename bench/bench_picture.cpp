// Frame pictures of the desktop host: painting a busy frame's draw list in software, writing
// a phone-sized picture as PNG, and both as the host makes a frame picture (target: a
// 720 x 1400 picture painted and written in under 20 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchPicture.h"
#include "BenchSupport.h"
#include "FramePicture.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Texture.h"

namespace {

constexpr int kW = 720, kH = 1400;

// A 64 x 64 texture with a gradient and an alpha edge, like a packed UI image (made through
// a PNG file, as the game's textures are).
std::shared_ptr<platform::Texture2D> gradientTexture(const std::string& folder) {
    return bench::pictureTexture(64, folder + "icon.png", [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(x * 4);
        p[1] = static_cast<std::uint8_t>(y * 4);
        p[2] = static_cast<std::uint8_t>(128 + x);
        p[3] = static_cast<std::uint8_t>(x < 4 || y < 4 ? 64 : 255);
    });
}

// A lobby-like frame: a full-screen backdrop, 300 icons of 96 px, 60 labels.
struct BusyFrame {
    bench::BenchFolder folder;
    std::shared_ptr<platform::Scene> scene = platform::Scene::create(platform::Size(kW, kH));
    std::shared_ptr<platform::Layer> layer = platform::Layer::create();

    BusyFrame() {
        scene->addChild(layer);
        auto tex = gradientTexture(folder.path());
        auto back = platform::Sprite::create();
        back->setTexture(tex);
        back->setAnchorPoint(platform::Vec2(0, 0));
        back->setScale(kW / 64.0f, kH / 64.0f);
        layer->addChild(back);
        for (int i = 0; i < 300; ++i) {
            auto s = platform::Sprite::create();
            s->setTexture(tex);
            s->setScale(1.5f);
            s->setPosition(static_cast<float>(48 + (i % 7) * 100), static_cast<float>(60 + (i / 7) * 31));
            layer->addChild(s);
        }
        for (int i = 0; i < 60; ++i) {
            auto l = platform::Label::createWithTTF({"fonts/NotoSansCJK-Bold.ttc", 24.0f, 2},
                                                    "Stage " + std::to_string(i) + " 12.5K");
            l->enableOutline(platform::Color4B{0, 0, 0, 255}, 2);
            l->setPosition(static_cast<float>(120 + (i % 3) * 240), static_cast<float>(100 + (i / 3) * 60));
            layer->addChild(l);
        }
    }
};

void BM_PaintBusyFrame(benchmark::State& state) {
    BusyFrame frame;
    const auto& list = frame.scene->render();
    host::FramePainter painter(kW, kH);
    for (auto _ : state) {
        painter.paint(list);
        benchmark::DoNotOptimize(painter.picture().rgba.data());
    }
}
BENCHMARK(BM_PaintBusyFrame)->Unit(benchmark::kMillisecond);

void BM_WritePhonePicture(benchmark::State& state) {
    BusyFrame frame;
    host::FramePainter painter(kW, kH);
    painter.paint(frame.scene->render());
    const std::string path = frame.folder.path() + "frame.png";
    for (auto _ : state) {
        if (!host::writePng(painter.picture(), path)) state.SkipWithError("cannot write the picture");
    }
}
BENCHMARK(BM_WritePhonePicture)->Unit(benchmark::kMillisecond);

void BM_PhonePicture(benchmark::State& state) {
    BusyFrame frame;
    const auto& list = frame.scene->render();
    host::FramePainter painter(kW, kH);
    const std::string path = frame.folder.path() + "frame.png";
    for (auto _ : state) {
        painter.paint(list);
        if (!host::writePng(painter.picture(), path)) state.SkipWithError("cannot write the picture");
    }
}
BENCHMARK(BM_PhonePicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
