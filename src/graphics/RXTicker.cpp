/*
 * Resets, copies and changes the speed of the nested playback state of an animation row.
 * Sub-ticker slots are allocated on demand, so the loops here go through made(), which allocates
 * nothing. A remembered play count and speed stand in for the slots not made yet, and must be
 * written along with the made ones so that a late slot starts with the same values.
 */
#include "graphics/RXTicker.h"

#include "graphics/RXGraphics.h"

SubTickers& SubTickers::operator=(const SubTickers& other) {
    if (this == &other) return *this;
    // A deep copy: made slots are cloned, and a slot that other has not made is freed here.
    for (std::size_t i = 0; i < kCount; ++i)
        m_slots[i] = other.m_slots[i] ? std::make_unique<SUBANITICKER>(*other.m_slots[i]) : nullptr;
    m_playCount = other.m_playCount;
    m_speed = other.m_speed;
    return *this;
}

// Allocates although const, since m_slots is mutable. The index is not checked and must be below
// kCount, whereas made() answers null for a larger one.
SUBANITICKER& SubTickers::operator[](std::size_t i) const {
    std::unique_ptr<SUBANITICKER>& slot = m_slots[i];
    if (!slot) {
        slot = std::make_unique<SUBANITICKER>();
        slot->playCount = m_playCount;
        slot->speed = m_speed;
        for (SUBSUBANITICKER& ss : slot->subSub) {
            ss.playCount = m_playCount;
            ss.speed = m_speed;
        }
    }
    return *slot;
}

RXTicker::~RXTicker() {
    // Only a ticker that started emitters needs the renderer (which then exists).
    if (hasEmitters()) reset(-1);
}

bool RXTicker::hasEmitters() const {
    for (const auto& h : emitters)
        if (h) return true;
    for (std::size_t i = 0; i < SubTickers::kCount; ++i)
        if (const SUBANITICKER* s = sub.made(i))
            for (const auto& h : s->emitters)
                if (h) return true;
    return false;
}

void RXTicker::reset(int n) {
    // A ticker without emitters never asks for the renderer, so it can be reset before the
    // renderer is needed.
    if (hasEmitters()) {
        RXGraphics* g = RXGraphics::Instance();
        for (auto& h : emitters) {
            if (h) g->releaseParticleEmitter(h);
            // Clearing the handle keeps a later reset from releasing the same emitter again.
            h = RXParticleHandle{};
        }
        for (std::size_t i = 0; i < SubTickers::kCount; ++i)
            if (SUBANITICKER* s = sub.made(i))
                for (auto& h : s->emitters) {
                    if (h) g->releaseParticleEmitter(h);
                    h = RXParticleHandle{};
                }
    }
    rewind();
    playCount = n;
    playsDone = 0;
    // The lower levels count in 8 bits: -1 becomes 255 there, and 300 becomes 44.
    const auto count8 = static_cast<std::uint8_t>(n & 0xFF);
    sub.setUnmade(count8, speed);
    for (std::size_t i = 0; i < SubTickers::kCount; ++i) {
        SUBANITICKER* s = sub.made(i);
        if (!s) continue;
        s->rewind();
        s->playsDone = 0;
        s->playCount = count8;
        s->speed = speed;
        for (auto& ss : s->subSub) {
            ss.frame = ss.holdCount = ss.time = ss.elapsed = 0;
            ss.playsDone = 0;
            ss.playCount = count8;
            ss.speed = speed;
        }
    }
}

void RXTicker::setSpeed(float s) {
    speed = s;
    // setUnmade writes both values, so the play count is handed back unchanged.
    sub.setUnmade(sub.unmadePlayCount(), s);
    for (std::size_t i = 0; i < SubTickers::kCount; ++i) {
        SUBANITICKER* st = sub.made(i);
        if (!st) continue;
        st->speed = s;
        for (auto& ss : st->subSub) ss.speed = s;
    }
}

void RXTicker::stopParticle() {
    if (!hasEmitters()) return;
    RXGraphics* g = RXGraphics::Instance();
    auto stop = [&](const RXParticleHandle& h) {
        // The lookup can give null for a handle whose emitter is gone. Handles are kept, so a
        // later reset still releases the emitters.
        if (RXParticleEmitter* e = g->getParticleEmitter(h)) e->setAddParticle(false);
    };
    for (const auto& h : emitters) stop(h);
    for (std::size_t i = 0; i < SubTickers::kCount; ++i)
        if (const SUBANITICKER* s = sub.made(i))
            for (const auto& h : s->emitters) stop(h);
}
