#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/Node.h"
#include "platform/Texture.h"
#include "platform/Value.h"

namespace platform {

// The engine's particle system, created from a key-value map of emitter parameters (the
// keys of the particle-definition files), a scale and a one-shot flag. Headless it draws
// no pixels: it simulates its particles (count, lifetimes, positions, sizes, colours) and
// puts one entry into the frame's draw list, with the live count and the rectangle they
// cover.
//
// Coordinates: the emission point is given in the program's coordinates (origin top left, y
// down) and converted with the screen height; particles live in the parent's (engine)
// coordinates. The node's scale scales the particles' sizes and their spread about the
// emission point, not the point itself.
//
// Keys read from the map (missing keys read as 0): "maxParticles" (capped at kMaxParticles),
// "duration" (-1: for ever), "particleLifespan"(+"Variance"), "angle"(+"Variance"),
// "speed"(+"Variance"), "gravityx", "gravityy", "radialAcceleration", "tangentialAcceleration"
// (+"radialAccelVariance", "tangentialAccelVariance"), "sourcePositionVariancex"/"y",
// "startParticleSizeX"/"Y"(+"Variance"), "finishParticleSizeX"/"Y"(+"Variance", -1: keep the
// start size), "rotationStart"/"End"(+"Variance"), the start and finish colours with their
// variances, "emitterType" (0 gravity, 1 radius: "maxRadius"(+"Variance"), "minRadius"
// (+"Variance"), "rotatePerSecond"(+"Variance")), and the additions:
// - "bOneShot" (or the creation flag): the whole count is emitted at the first update, then
//   the system stops adding;
// - "bDodge": non-zero blends additively (a colour-dodge look);
// - "bPlanAni", "nPlanAniCount", "nPlanAniSpeed", "bRandomPlanAni": the texture is a strip of
//   nPlanAniCount frames that each particle steps through at nPlanAniSpeed frames a second,
//   from frame 0 or, with bRandomPlanAni, from a random frame.
//
// Random numbers come from the engine handed in (deterministic for a given seed).
class ParticleSystem : public Node {
public:
    static constexpr int kMaxParticles = 5000;

    struct Particle {
        Vec2 pos;    // offset from the emission point at birth, before the node's scale
        Vec2 start;  // emission point at birth
        Vec2 dir;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        float angle = 0.0f;  // radius mode, radians
        float degreesPerSecond = 0.0f;
        float radius = 0.0f;
        float deltaRadius = 0.0f;
        float size = 0.0f;
        float deltaSize = 0.0f;
        float rotation = 0.0f;
        float deltaRotation = 0.0f;
        Color4F color;
        Color4F deltaColor;
        float timeToLive = 0.0f;
        float age = 0.0f;
        int firstFrame = 0;
        int frame = 0;
    };

    static std::shared_ptr<ParticleSystem> create(const ValueMap& params, float scale, bool oneShot,
                                                  std::mt19937* random);

    void setTexture(std::shared_ptr<Texture2D> texture) { m_texture = std::move(texture); }
    const std::shared_ptr<Texture2D>& getTexture() const { return m_texture; }
    void setBlendAdditive(bool on) { m_additive = on; }
    // The definition's flag or "bDodge".
    bool isBlendAdditive() const { return m_additive || m_dodge; }
    BlendFunc getBlendFunc() const {
        return isBlendAdditive() ? BlendFunc::additive() : BlendFunc::alphaPremultiplied();
    }

    // The emission point in program coordinates (y down), converted with the screen height.
    void setSourcePosition(float x, float y) {
        m_sourceX = x;
        m_sourceY = y;
    }
    Vec2 getSourcePosition() const { return Vec2(m_sourceX, m_sourceY); }
    void setEmitterOffset(float x, float y) {
        m_offsetX = x;
        m_offsetY = y;
    }
    Vec2 getEmitterOffset() const { return Vec2(m_offsetX, m_offsetY); }
    void setScreenHeight(float h) { m_screenHeight = h; }
    float getScreenHeight() const { return m_screenHeight; }
    // The emission point in engine coordinates.
    Vec2 emissionPoint() const;

    // Whether new particles are added; the live ones go on either way.
    void setAddParticle(bool on) { m_addParticles = on; }
    bool isAddParticle() const { return m_addParticles; }
    // Running: neither its duration nor its one shot is over.
    bool isActive() const { return m_active; }
    int getParticleCount() const { return static_cast<int>(m_particles.size()); }
    int getTotalParticles() const { return m_total; }
    bool isOneShot() const { return m_oneShot; }
    int getEmitterType() const { return m_emitterType; }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Frames of the texture strip the particles step through (0: the texture is one frame).
    int getFrameCount() const { return m_planAni ? m_planAniCount : 0; }

    const Color4F& getStartColor() const { return m_startColor; }
    void setStartColor(const Color4F& c) { m_startColor = c; }
    const Color4F& getEndColor() const { return m_endColor; }
    void setEndColor(const Color4F& c) { m_endColor = c; }

    // Ends emission; live particles run out.
    void stopSystem();
    // Starts again from nothing.
    void resetSystem();
    // Advances by dt seconds: ages and moves the live particles, drops the dead, emits.
    void update(float dt);

protected:
    void draw(DrawContext& ctx, const AffineTransform& transform) override;

private:
    void read(const ValueMap& params);
    bool addParticle();
    float random01();
    float randomM11() { return random01() * 2.0f - 1.0f; }

    std::mt19937* m_random = nullptr;
    std::mt19937 m_ownRandom;
    std::shared_ptr<Texture2D> m_texture;
    bool m_additive = false;
    bool m_dodge = false;
    bool m_oneShot = false;
    bool m_oneShotDone = false;
    bool m_active = true;
    bool m_addParticles = true;
    float m_sourceX = 0.0f;
    float m_sourceY = 0.0f;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    float m_screenHeight = 0.0f;
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;

    int m_total = 0;
    float m_duration = -1.0f;
    float m_life = 0.0f, m_lifeVar = 0.0f;
    float m_angle = 0.0f, m_angleVar = 0.0f;
    float m_speed = 0.0f, m_speedVar = 0.0f;
    float m_gravityX = 0.0f, m_gravityY = 0.0f;
    float m_radialAccel = 0.0f, m_radialAccelVar = 0.0f;
    float m_tangentialAccel = 0.0f, m_tangentialAccelVar = 0.0f;
    float m_posVarX = 0.0f, m_posVarY = 0.0f;
    float m_startSize = 0.0f, m_startSizeVar = 0.0f;
    float m_endSize = 0.0f, m_endSizeVar = 0.0f;
    float m_startSpin = 0.0f, m_startSpinVar = 0.0f;
    float m_endSpin = 0.0f, m_endSpinVar = 0.0f;
    Color4F m_startColor, m_startColorVar, m_endColor, m_endColorVar;
    int m_emitterType = 0;
    float m_maxRadius = 0.0f, m_maxRadiusVar = 0.0f;
    float m_minRadius = 0.0f, m_minRadiusVar = 0.0f;
    float m_rotatePerSecond = 0.0f, m_rotatePerSecondVar = 0.0f;
    bool m_planAni = false;
    int m_planAniCount = 0;
    float m_planAniSpeed = 0.0f;
    bool m_randomPlanAni = false;

    std::vector<Particle> m_particles;
};

}  // namespace platform
