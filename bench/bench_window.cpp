// The window host's drawing: a busy frame's draw list drawn by the window renderer at 720 x
// 1400 on SDL's software renderer, where the window composites it with the picture painter
// (target: under 4 ms a frame; a GPU renderer takes far less).
// The window is SDL's off-screen one unless the run has a display.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchPicture.h"
#include "BenchSupport.h"
#include "FramePicture.h"
#include "WindowHost.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"
#include "platform/Texture.h"

namespace {

constexpr int kW = 720, kH = 1400;

// A 64 x 64 sheet of four icons with alpha edges, made through a PNG file as the game's are.
std::shared_ptr<platform::Texture2D> sheet(const std::string& folder) {
    return bench::pictureTexture(64, folder + "sheet.png", [](int x, int y, std::uint8_t* p) {
        const int edge = std::min({x % 32, y % 32, 31 - x % 32, 31 - y % 32});
        p[0] = static_cast<std::uint8_t>(60 + x * 3);
        p[1] = static_cast<std::uint8_t>(40 + y * 3);
        p[2] = static_cast<std::uint8_t>(200 - x);
        p[3] = static_cast<std::uint8_t>(edge < 2 ? 0 : edge < 4 ? 128 : 255);
    });
}

// A lobby-like frame: an opaque backdrop, 240 icons from the sheet (some tinted, faded or turned), 60
// outlined labels, panels drawn as shapes, and a particle effect of 150 particles.
struct LobbyFrame {
    bench::BenchFolder folder;
    std::shared_ptr<platform::Scene> scene = platform::Scene::create(platform::Size(kW, kH));
    std::shared_ptr<platform::Layer> layer = platform::Layer::create();
    std::mt19937 random{5};

    LobbyFrame() {
        scene->addChild(layer);
        auto tex = sheet(folder.path());
        // The lobby's backdrop is an opaque picture of its own.
        auto backdrop = bench::pictureTexture(64, folder.path() + "backdrop.png", [](int x, int y, std::uint8_t* p) {
            p[0] = static_cast<std::uint8_t>(20 + x), p[1] = static_cast<std::uint8_t>(30 + y);
            p[2] = static_cast<std::uint8_t>(90 + (x ^ y)), p[3] = 255;
        });
        auto back = platform::Sprite::create();
        back->setTexture(backdrop);
        back->setAnchorPoint(platform::Vec2(0, 0));
        back->setScale(kW / 64.0f, kH / 64.0f);
        layer->addChild(back);
        auto panels = platform::DrawNode::create();
        for (int i = 0; i < 8; ++i) {
            const float y = 100.0f + i * 160.0f;
            const platform::Vec2 box[4] = {platform::Vec2(20, y), platform::Vec2(700, y), platform::Vec2(700, y + 140),
                                           platform::Vec2(20, y + 140)};
            panels->drawPolygon(box, 4, platform::Color4F{0.1f, 0.1f, 0.2f, 0.7f}, 2, platform::Color4F{1, 0.8f, 0.3f, 1});
        }
        layer->addChild(panels);
        for (int i = 0; i < 240; ++i) {
            auto s = platform::Sprite::create();
            s->setTexture(tex);
            s->setTextureRect(platform::Rect(static_cast<float>((i % 2) * 32), static_cast<float>((i / 2 % 2) * 32), 32, 32));
            s->setScale(2.5f);
            s->setPosition(static_cast<float>(50 + (i % 8) * 88), static_cast<float>(70 + (i / 8) * 44));
            if (i % 5 == 0) s->setColor({255, 200, 120});
            if (i % 7 == 0) s->setOpacity(160);
            if (i % 11 == 0) s->setRotation(15);
            layer->addChild(s);
        }
        for (int i = 0; i < 60; ++i) {
            auto l = platform::Label::createWithTTF({"DejaVuSans.ttf", 24.0f, 2}, "Stage " + std::to_string(i) + " 12.5K");
            l->enableOutline(platform::Color4B{0, 0, 0, 255}, 2);
            l->setTextColor(platform::Color4B{255, 240, 200, 255});
            l->setPosition(static_cast<float>(120 + (i % 3) * 240), static_cast<float>(100 + (i / 3) * 60));
            layer->addChild(l);
        }
        platform::ValueMap params;
        params["maxParticles"] = platform::Value(150);
        params["duration"] = platform::Value(-1);
        params["particleLifespan"] = platform::Value(2.0f);
        params["speed"] = platform::Value(120.0f);
        params["angleVariance"] = platform::Value(180.0f);
        params["startParticleSizeX"] = params["startParticleSizeY"] = platform::Value(24.0f);
        params["finishParticleSizeX"] = params["finishParticleSizeY"] = platform::Value(8.0f);
        params["startColorRed"] = params["startColorGreen"] = params["startColorAlpha"] = platform::Value(1.0f);
        params["finishColorRed"] = params["finishColorAlpha"] = platform::Value(0.2f);
        params["bOneShot"] = platform::Value(true);
        auto sparks = platform::ParticleSystem::create(params, 1.0f, true, &random);
        sparks->setTexture(tex);
        sparks->setScreenHeight(kH);
        sparks->setSourcePosition(360, 700);
        layer->addChild(sparks);
        sparks->update(0.5f);
    }
};

void BM_WindowDrawLobbyFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    LobbyFrame frame;
    host::WindowHost::Options options;
    options.exactSize = true;
    options.audio = false;
    std::string error;
    auto window = host::WindowHost::open(options, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto& list = frame.scene->render();
    // The glyphs and labels are made in the first frame (the textures too on a GPU renderer),
    // before the timed frames.
    window->draw(list);
    window->draw(list);
    for (auto _ : state) {
        window->draw(list);
        // The software renderer draws as it is asked; a read of one pixel waits for a GPU's.
        SDL_Rect one{0, 0, 1, 1};
        Uint32 pixel = 0;
        SDL_RenderReadPixels(window->renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["draw_entries"] = static_cast<double>(list.size());
}
BENCHMARK(BM_WindowDrawLobbyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
