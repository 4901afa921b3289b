// Animation files from any bytes: the parser must refuse what does not fit and build nothing
// beyond what the bytes describe, and playing and drawing whatever it accepted must stay
// inside the records (links point back at the animation itself, so every nesting level runs).
// The first byte picks the load scale and skipNested; the rest is the file.
#include <cstddef>
#include <cstdint>

#include "graphics/RXGraphics.h"
#include "platform/Node.h"

namespace {

RXGraphics* renderer() {
    static RXGraphics* g = [] {
        RXGraphics* r = RXGraphics::Instance(720, 1400, 0, 720);
        static auto layer = platform::Layer::create();
        r->setupArrays(layer.get());
        return r;
    }();
    return g;
}

void check(const RXAnimationInfo& a) {
    if (a.rowCount != static_cast<int>(a.rows.size())) __builtin_trap();
    if (a.sheetNameCount > RXAnimationInfo::kMaxSheets || a.linkedCount > RXAnimationInfo::kMaxLinked ||
        a.particleNameCount > RXAnimationInfo::kMaxParticleNames)
        __builtin_trap();
    if (a.parameterCount != static_cast<int>(a.parameters.size()) || a.boxCount != static_cast<int>(a.boxes.size()))
        __builtin_trap();
    for (const RXAniRow& r : a.rows) {
        if (r.frameCount != r.frames.size() || r.totalTime < 1) __builtin_trap();
        for (const RXAniFrame& f : r.frames) {
            if (f.objectCount != f.objects.size() || f.areaCount != f.areas.size()) __builtin_trap();
            if (!f.drawOrder.empty() && f.drawOrder.size() != f.objects.size()) __builtin_trap();
            for (const RXAniObjInfo& o : f.objects)
                if (o.subSlot >= RXAnimationInfo::kSubTickers || o.childCount != o.children.size()) __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    const float scale = (data[0] & 1) ? 1.5f : 1.0f;
    const bool skipNested = (data[0] & 2) != 0;
    RXGraphics* g = renderer();
    RXAnimationInfo& a = g->anis[0];
    a.clear();
    if (!a.parse(data + 1, static_cast<int>(size - 1), "fuzz", scale, skipNested)) {
        if (a.loaded || !a.rows.empty()) __builtin_trap();
        return 0;
    }
    check(a);
    a.linkedSlots.fill(0);

    RXTicker ticker;
    ticker.reset((data[0] & 4) ? 1 : -1);
    g->setAniFlip((data[0] & 8) != 0);
    g->setAniRotate((data[0] & 16) ? 30.0f : 0.0f);
    const int rows = a.rowCount < 4 ? a.rowCount : 4;
    for (int row = -1; row <= rows; ++row) {
        for (int step = 0; step < 4; ++step) {
            g->frameTime = 0.05f;
            g->drawAni(&a, 100.0f, 100.0f, row, &ticker, step != 1);
            g->drawAniOneFrame(&a, 0.0f, 0.0f, row, step, &ticker);
            g->drawAniOneObj(&a, 0.0f, 0.0f, row, 0, step, &ticker);
        }
        ticker.reset(-1);
    }
    g->removeUnusedSprite();
    g->releaseAllParticleEmitter();
    a.clear();
    return 0;
}
