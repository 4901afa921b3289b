// Animation playback over the headless scene: 200 animated objects, each a time-line row
// whose linked objects carry images and two sub-animations, advanced and drawn for one frame;
// and the cost of loading an animation that is already cached.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/RXFileBase.h"

namespace {

constexpr int kObjects = 200;

// A version-'P' animation file laid out with the system's own field writer.
class GapBytes {
public:
    struct Object {
        short x = 0, y = 0;
        unsigned short link = 0, image = 0;
        unsigned char typeByte = 221;  // stored type + 1
        signed char parent = -1;
        std::vector<unsigned char> children;
    };
    struct Frame {
        std::vector<Object> objects;
        int ticks = 1;
    };
    struct Row {
        bool timeline = false;
        std::vector<Frame> frames;
    };

    std::vector<unsigned char> write(const std::vector<std::string>& sheets, const std::vector<std::string>& linked,
                                     const std::vector<Row>& rows) {
        m_buf.assign(1 << 16, 0);
        m_w.writeCursor = 0;
        for (char c : std::string("GAPP")) u8(static_cast<unsigned char>(c));
        u8(static_cast<unsigned char>(rows.size()));
        u8(0);                                // mode
        for (int i = 0; i < 16; ++i) s32(0);  // header values of 'A' and 'B'
        u8(static_cast<unsigned char>(sheets.size()));
        for (const auto& s : sheets) m_w.fsWriteSTDStringJ(m_buf.data(), s);
        s32(static_cast<int>(linked.size()));
        for (const auto& s : linked) m_w.fsWriteSTDStringJ(m_buf.data(), s);
        s32(0);  // particle names
        u8(0);   // extra names
        for (const Row& row : rows) {
            u8(row.timeline ? 1 : 0);
            u8(0);
            u8(0);
            u8(0);
            s32(0);
            s32(30);  // frame time
            u8(0);
            m_w.fsWriteUint16(m_buf.data(), static_cast<unsigned short>(row.frames.size()));
            for (const Frame& f : row.frames) {
                u8(static_cast<unsigned char>(f.objects.size()));
                for (const Object& o : f.objects) object(o);
                for (std::size_t i = 0; i < f.objects.size(); ++i) u8(static_cast<unsigned char>(i));
                for (int k = 0; k < 20; ++k) s32(k == 9 ? f.ticks : 0);
                u8(0);  // areas
            }
        }
        m_w.fsWriteUint16(m_buf.data(), 1);  // one parameter: play for ever
        for (int i = 0; i < 4; ++i) m_w.fsWriteUint16(m_buf.data(), 0);
        m_w.fsWriteUint16(m_buf.data(), 0);
        m_w.fsWriteUint16(m_buf.data(), 0xFFFF);
        u8(0);
        m_w.fsWriteUint16(m_buf.data(), 0);  // boxes
        m_buf.resize(static_cast<std::size_t>(m_w.writeCursor));
        return m_buf;
    }

private:
    void u8(unsigned char v) { m_w.fsWriteUint8(m_buf.data(), v); }
    void s16(short v) { m_w.fsWriteSint16(m_buf.data(), v); }
    void s32(int v) { m_w.fsWriteSint32(m_buf.data(), v); }
    void object(const Object& o) {
        s16(o.x);
        s16(o.y);
        m_w.fsWriteUint16(m_buf.data(), o.link);
        m_w.fsWriteUint16(m_buf.data(), o.image);
        u8(o.typeByte);
        m_w.fsWriteUint16(m_buf.data(), 0);  // parameter
        u8(100);
        u8(100);
        u8(100);
        for (int i = 0; i < 4; ++i) u8(0);  // second colour
        s16(0);                             // rotation
        s16(100);
        s16(100);  // scale
        s16(100);  // alpha
        u8(0);
        u8(0);  // flips
        u8(1);  // visible
        m_w.fsWriteSint8(m_buf.data(), o.parent);
        u8(static_cast<unsigned char>(o.children.size()));
        for (unsigned char c : o.children) u8(c);
        m_w.fsWriteSTDStringJ(m_buf.data(), "");
        s16(0);
        s16(0);  // tilt
        u8(0);   // text scales
    }

    RXFileBase m_w;
    std::vector<unsigned char> m_buf;
};

struct Stage : bench::SceneStage {
    RXAnimationInfo* unit = nullptr;
    std::vector<RXTicker> tickers;

    static void save(const std::string& path, const std::vector<unsigned char>& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Files the renderer writes go to a sub-folder, apart from the animations.
    Stage() : SceneStage("w/") {
        const std::string& dir = folder.path();

        // The sheet is made in memory and filed under its name, so the loader finds it.
        RXGid& sheet = g->gids[0];
        sheet.packMode = 1;
        sheet.loaded = true;
        sheet.name = "bench_sheet";
        sheet.useCount = 1;
        sheet.loadScale = 1.0f;
        auto texture = std::make_shared<platform::Texture2D>();
        for (int i = 0; i < 8; ++i) {
            auto image = std::make_unique<RXImage>();
            image->width = image->height = 32;
            image->anchorX = image->anchorY = 0.5f;
            sheet.images.push_back(std::move(image));
            sheet.rectangles.push_back({static_cast<float>(i * 32), 0, 32, 32});
        }
        sheet.images[0]->texture = texture;
        sheet.count = 8;

        // The leaf: a three-key-frame time line of two images.
        GapBytes w;
        GapBytes::Row leaf{true, {}};
        for (int f = 0; f < 3; ++f) {
            GapBytes::Frame frame;
            frame.ticks = 3;
            frame.objects = {GapBytes::Object{static_cast<short>(f * 4), 0, 0, 1, 221, -1, {}},
                             GapBytes::Object{0, static_cast<short>(f * 3), 0, 2, 221, -1, {}}};
            leaf.frames.push_back(frame);
        }
        save(dir + "res/Ani/bench_leaf.gap", w.write({"bench_sheet"}, {}, {leaf}));

        // The unit: a link node carrying three images and two sub-animations over four key
        // frames; row 1 the same as a frame row.
        GapBytes::Row body{true, {}};
        for (int f = 0; f < 4; ++f) {
            GapBytes::Frame frame;
            frame.ticks = 2;
            frame.objects = {GapBytes::Object{static_cast<short>(f), 0, 0, 0, 219, -1, {1, 2, 3, 4, 5}},
                             GapBytes::Object{-10, -20, 0, 3, 221, 0, {}},
                             GapBytes::Object{10, -20, 0, 4, 221, 0, {}},
                             GapBytes::Object{0, 10, 0, 5, 221, 0, {}},
                             GapBytes::Object{-20, 0, 0, 0, 218, 0, {}},
                             GapBytes::Object{20, 0, 0, 0, 218, 0, {}}};
            body.frames.push_back(frame);
        }
        GapBytes::Row frames = body;
        frames.timeline = false;
        save(dir + "res/Ani/bench_unit.gap", w.write({"bench_sheet"}, {"bench_leaf"}, {body, frames}));

        unit = g->loadAniData("bench_unit", 1.0f, true, false, true);
        tickers.resize(kObjects);
        for (auto& t : tickers) t.reset(-1);
    }

    void paint() {
        for (int i = 0; i < kObjects; ++i)
            g->drawAni(unit, static_cast<float>(40 + i % 20 * 50), static_cast<float>(100 + i / 20 * 170), i % 2,
                       &tickers[static_cast<std::size_t>(i)], true);
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

// The game's part of a frame: 200 rows advanced and drawn onto pooled sprites, then the
// end-of-frame release.
void Frame_200AnimatedObjects(benchmark::State& state) {
    Stage& s = stage();
    if (!s.unit) {
        state.SkipWithError(s.g->lastAniError.c_str());
        return;
    }
    for (auto _ : state) {
        s.g->frameTime = 1.0f / 60.0f;
        s.paint();
        s.g->removeUnusedSprite();
    }
    state.counters["sprites"] = static_cast<double>(s.g->spritesUsedLast);
}
BENCHMARK(Frame_200AnimatedObjects)->Unit(benchmark::kMicrosecond);

// The same with the headless scene's visit into the draw list (the engine's share).
void Frame_200AnimatedObjectsWithSceneVisit(benchmark::State& state) {
    Stage& s = stage();
    if (!s.unit) {
        state.SkipWithError(s.g->lastAniError.c_str());
        return;
    }
    for (auto _ : state) {
        s.g->frameTime = 1.0f / 60.0f;
        s.paint();
        benchmark::DoNotOptimize(s.scene->render().data());
        s.g->removeUnusedSprite();
    }
    state.counters["drawn"] = static_cast<double>(s.scene->lastDrawList().size());
}
BENCHMARK(Frame_200AnimatedObjectsWithSceneVisit)->Unit(benchmark::kMicrosecond);

// A second load of a cached name: a lookup, no parse.
void Load_CachedAnimation(benchmark::State& state) {
    Stage& s = stage();
    for (auto _ : state) benchmark::DoNotOptimize(s.g->loadAniData("bench_unit", 1.0f, true, false, true));
}
BENCHMARK(Load_CachedAnimation)->Unit(benchmark::kNanosecond);

// For scale: the first load, reading and parsing the file (and its linked leaf, cached).
void Load_ParseAnimation(benchmark::State& state) {
    Stage& s = stage();
    s.g->lockAni(s.g->findAnimation("bench_leaf"), true);
    for (auto _ : state) {
        RXAnimationInfo* a = s.g->loadAniData("bench_unit_copy", 1.0f, true, false, true);
        if (!a) {
            std::filesystem::copy_file(s.folder.path() + "res/Ani/bench_unit.gap",
                                       s.folder.path() + "res/Ani/bench_unit_copy.gap");
            continue;
        }
        s.g->freeAniData(a, false);
    }
    s.g->lockAni(s.g->findAnimation("bench_leaf"), false);
}
BENCHMARK(Load_ParseAnimation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
