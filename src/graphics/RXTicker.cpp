#include "graphics/RXTicker.h"

#include "graphics/RXGraphics.h"

RXTicker::~RXTicker() {
    // Only a ticker that started emitters needs the renderer (which then exists).
    if (hasEmitters()) reset(-1);
}

bool RXTicker::hasEmitters() const {
    for (const auto& h : emitters)
        if (h) return true;
    for (const auto& s : sub)
        for (const auto& h : s.emitters)
            if (h) return true;
    return false;
}

void RXTicker::reset(int n) {
    if (hasEmitters()) {
        RXGraphics* g = RXGraphics::Instance();
        for (auto& h : emitters) {
            if (h) g->releaseParticleEmitter(h);
            h = RXParticleHandle{};
        }
        for (auto& s : sub)
            for (auto& h : s.emitters) {
                if (h) g->releaseParticleEmitter(h);
                h = RXParticleHandle{};
            }
    }
    rewind();
    playCount = n;
    playsDone = 0;
    const auto count8 = static_cast<std::uint8_t>(n & 0xFF);
    for (auto& s : sub) {
        s.rewind();
        s.playsDone = 0;
        s.playCount = count8;
        s.speed = speed;
        for (auto& ss : s.subSub) {
            ss.frame = ss.holdCount = ss.time = ss.elapsed = 0;
            ss.playsDone = 0;
            ss.playCount = count8;
            ss.speed = speed;
        }
    }
}

void RXTicker::setSpeed(float s) {
    speed = s;
    for (auto& st : sub) {
        st.speed = s;
        for (auto& ss : st.subSub) ss.speed = s;
    }
}

void RXTicker::stopParticle() {
    if (!hasEmitters()) return;
    RXGraphics* g = RXGraphics::Instance();
    auto stop = [&](const RXParticleHandle& h) {
        if (RXParticleEmitter* e = g->getParticleEmitter(h)) e->setAddParticle(false);
    };
    for (const auto& h : emitters) stop(h);
    for (const auto& s : sub)
        for (const auto& h : s.emitters) stop(h);
}
