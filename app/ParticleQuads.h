#pragma once
// Particles as the frame pictures and the window draw them: each live particle of a system a
// square of its size about its place, turned by its rotation, coloured by its colour and the
// node's opacity, showing its frame of a strip texture. Shared by the picture painter
// (FramePicture.cpp) and the window renderer (WindowRenderer.cpp), so both show a system alike.
// Frame thread, right after render(): the system is read through its node.
#include <array>
#include <cmath>

#include "platform/Node.h"
#include "platform/ParticleSystem.h"

namespace host {

// One particle on screen (pixels, y down): corners top left, top right, bottom right, bottom
// left, the strip's part of the texture across (u0 to u1 of 0..1) and the colour (0..1).
struct ParticleQuad {
    std::array<platform::Vec2, 4> corners;
    float u0 = 0.0f, u1 = 1.0f;
    platform::Color4F color;
};

// The world transform of a node: its parents' transforms, then its own.
inline platform::AffineTransform worldOf(const platform::Node* node) {
    if (!node) return {};
    return worldOf(node->getParent()) * node->getNodeToParentTransform();
}

// Calls each(const ParticleQuad&) for every live particle of the system with a size, in order.
template <class Each>
void forEachParticleQuad(const platform::ParticleSystem& system, float opacity, float viewHeight, Each&& each) {
    // Particles live in the parent's space.
    const platform::AffineTransform parent = worldOf(system.getParent());
    const float sx = system.getScaleX(), sy = system.getScaleY();
    const int frames = system.getFrameCount();
    const float frameWidth = frames > 0 ? 1.0f / static_cast<float>(frames) : 1.0f;
    ParticleQuad q;
    for (const auto& p : system.particles()) {
        const platform::Vec2 w = parent.apply(platform::Vec2(p.start.x + p.pos.x * sx, p.start.y + p.pos.y * sy));
        const platform::Vec2 c(w.x, viewHeight - w.y);
        const float half = p.size * sx / 2.0f;
        if (half <= 0.0f) continue;
        const float turn = p.rotation * 3.14159265f / 180.0f;
        const float cs = std::cos(turn) * half, sn = std::sin(turn) * half;
        // Corners turned clockwise on screen by the particle's rotation.
        q.corners = {platform::Vec2(c.x - cs + sn, c.y - sn - cs), platform::Vec2(c.x + cs + sn, c.y + sn - cs),
                     platform::Vec2(c.x + cs - sn, c.y + sn + cs), platform::Vec2(c.x - cs - sn, c.y - sn + cs)};
        q.u0 = frames > 0 ? static_cast<float>(p.frame) * frameWidth : 0.0f;
        q.u1 = q.u0 + frameWidth;
        q.color = platform::Color4F{p.color.r, p.color.g, p.color.b, p.color.a * opacity};
        each(q);
    }
}

}  // namespace host
