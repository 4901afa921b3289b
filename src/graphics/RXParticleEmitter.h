#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ParticleSystem.h"

class RXParticleData;

// How tickers, projectiles and screens refer to a running emitter: an id the renderer gave
// it, never reused, so a handle kept after its emitter was released can never reach another
// emitter that happens to sit at the same address. 0 is no emitter.
struct RXParticleHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RXParticleHandle&) const = default;
};

// One running particle effect around the engine's particle system. The renderer owns it
// from its creation (addParticleEmitter) until a release.
class RXParticleEmitter {
public:
    std::string name;
    float screenHeight = 0.0f;
    // The last position; nothing updates them (the animation drawing reads them).
    float lastX = 0.0f;
    float lastY = 0.0f;
    float speed = 1.0f;
    bool additive = false;
    // Read only by the renderer's unused single-emitter operations.
    bool active = false;
    std::shared_ptr<platform::ParticleSystem> system;
    RXParticleHandle handle;

    // An emitter with no system.
    RXParticleEmitter() = default;
    explicit RXParticleEmitter(int) {}
    // A system made from the definition's parameters with the scale and the one-shot flag,
    // its texture and blending, drawing with the renderer's random numbers and screen height.
    RXParticleEmitter(RXParticleData* data, float scale, unsigned char oneShot);
    ~RXParticleEmitter();

    RXParticleEmitter(const RXParticleEmitter&) = delete;
    RXParticleEmitter& operator=(const RXParticleEmitter&) = delete;

    // Moves the emission point to (x, y) with the offset (ox, oy) (program coordinates),
    // advances the system by speed x dt and puts it next in the frame's drawing order. The
    // last argument has no effect.
    void update(float dt, float x, float y, float ox, float oy, unsigned char);
    // Advances the system by speed x dt (it is drawn with the next frame).
    void updateDelta(float dt);
    void setAddParticle(bool on);
    void stopParticleEmitter() { active = false; }
};
