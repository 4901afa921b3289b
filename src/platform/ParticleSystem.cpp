/*
 * Simulates a particle emitter and puts it in the frame's draw list as a single command. create()
 * fills the settings from a value map. After that, update() emits through addParticle(), ends the
 * run when its duration is over, then ages and moves the live particles. draw() only reads that
 * state to give the particle count and the rectangle they cover. A particle keeps the emission
 * point it was born at and a separate offset from it, so moving the source later does not drag
 * along particles already in flight.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kParticleSystemPi = 3.14159265358979323846f;
float particleSystemRadians(float degrees) { return degrees * kParticleSystemPi / 180.0f; }

// An infinite or NaN setting reads as 0, so that it can't spread through the arithmetic into
// positions, sizes and colours.
float num(const ValueMap& m, const char* key) {
    float v = valueOf(m, key).asFloat();
    return std::isfinite(v) ? v : 0.0f;
}

Color4F color(const ValueMap& m, const char* prefix) {
    std::string p(prefix);
    return Color4F{num(m, (p + "Red").c_str()), num(m, (p + "Green").c_str()), num(m, (p + "Blue").c_str()),
                   num(m, (p + "Alpha").c_str())};
}

// NaN is tested first because std::clamp would hand it through, and toByte() could not then
// convert it to an integer.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// Truncates rather than rounds: 0.5 gives 127, and only 1.0 gives 255.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0f); }

// Inverts an affine transform, or returns false and leaves `out` alone when the determinant is
// zero or not finite, as with a scale of 0. The new translation is the old one sent through the
// inverted matrix and negated: scale 2 with translation (10, 4) gives scale 0.5 with (-5, -2).
bool invert(const AffineTransform& t, AffineTransform* out) {
    float det = t.a * t.d - t.b * t.c;
    if (det == 0.0f || !std::isfinite(det)) return false;
    AffineTransform r;
    r.a = t.d / det;
    r.b = -t.b / det;
    r.c = -t.c / det;
    r.d = t.a / det;
    r.tx = -(r.a * t.tx + r.c * t.ty);
    r.ty = -(r.b * t.tx + r.d * t.ty);
    *out = r;
    return true;
}

}  // namespace

// `random` is borrowed, not owned: it must outlive every later emission. With null the system
// draws from its own generator. Either the argument or the map's flag is enough to make a
// one-shot.
std::shared_ptr<ParticleSystem> ParticleSystem::create(const ValueMap& params, float scale, bool oneShot,
                                                       std::mt19937* random) {
    auto system = std::make_shared<ParticleSystem>();
    system->m_random = random;
    system->read(params);
    system->m_oneShot = oneShot || valueOf(params, "bOneShot").asBool();
    system->setScale(scale);
    return system;
}

void ParticleSystem::read(const ValueMap& m) {
    m_total = std::clamp(valueOf(m, "maxParticles").asInt(), 0, kMaxParticles);
    m_duration = num(m, "duration");
    m_life = num(m, "particleLifespan");
    m_lifeVar = num(m, "particleLifespanVariance");
    m_angle = num(m, "angle");
    m_angleVar = num(m, "angleVariance");
    m_speed = num(m, "speed");
    m_speedVar = num(m, "speedVariance");
    m_gravityX = num(m, "gravityx");
    m_gravityY = num(m, "gravityy");
    m_radialAccel = num(m, "radialAcceleration");
    m_radialAccelVar = num(m, "radialAccelVariance");
    m_tangentialAccel = num(m, "tangentialAcceleration");
    m_tangentialAccelVar = num(m, "tangentialAccelVariance");
    m_posVarX = num(m, "sourcePositionVariancex");
    m_posVarY = num(m, "sourcePositionVariancey");
    m_startSize = num(m, "startParticleSizeX");
    m_startSizeVar = num(m, "startParticleSizeXVariance");
    m_endSize = num(m, "finishParticleSizeX");
    m_endSizeVar = num(m, "finishParticleSizeXVariance");
    m_startSpin = num(m, "rotationStart");
    m_startSpinVar = num(m, "rotationStartVariance");
    m_endSpin = num(m, "rotationEnd");
    m_endSpinVar = num(m, "rotationEndVariance");
    m_startColor = color(m, "startColor");
    m_startColorVar = color(m, "startColorVariance");
    m_endColor = color(m, "finishColor");
    m_endColorVar = color(m, "finishColorVariance");
    m_emitterType = valueOf(m, "emitterType").asInt();
    m_maxRadius = num(m, "maxRadius");
    m_maxRadiusVar = num(m, "maxRadiusVariance");
    m_minRadius = num(m, "minRadius");
    m_minRadiusVar = num(m, "minRadiusVariance");
    m_rotatePerSecond = num(m, "rotatePerSecond");
    m_rotatePerSecondVar = num(m, "rotatePerSecondVariance");
    m_dodge = valueOf(m, "bDodge").asInt() != 0;
    m_planAni = valueOf(m, "bPlanAni").asBool();
    // A count of 0 turns frame animation off; the later modulo by this count relies on that check.
    m_planAniCount = std::max(0, valueOf(m, "nPlanAniCount").asInt());
    m_planAniSpeed = num(m, "nPlanAniSpeed");
    m_randomPlanAni = valueOf(m, "bRandomPlanAni").asBool();
    // Reserved once, since addParticle() refuses to grow the list beyond m_total.
    m_particles.reserve(static_cast<std::size_t>(m_total));
}

float ParticleSystem::random01() {
    std::mt19937& engine = m_random ? *m_random : m_ownRandom;
    // One 32-bit draw scaled to [0, 1): the same numbers on every standard library.
    return static_cast<float>(static_cast<double>(engine()) / 4294967296.0);
}

// The source is given with y downwards and the result has y upwards: with a screen height of 600,
// source y 100 and offset 20, the point is at 480.
Vec2 ParticleSystem::emissionPoint() const {
    return Vec2(m_sourceX + m_offsetX, m_screenHeight - (m_sourceY + m_offsetY));
}

// Ends emission only. Particles already alive stay in the list, and update() carries them on until
// their time runs out.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0.0f;
}

// Also drops the live particles and re-arms a one-shot, which then bursts again on the next
// update.
void ParticleSystem::resetSystem() {
    m_active = true;
    m_oneShotDone = false;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particles.clear();
}

// Returns false once m_total particles are alive, which is what ends the one-shot loop in
// update(). Each property is its base value plus its variance times a random factor, and changes
// over life are stored as rates per second.
bool ParticleSystem::addParticle() {
    if (static_cast<int>(m_particles.size()) >= m_total) return false;
    Particle p;
    p.timeToLive = std::max(0.0f, m_life + m_lifeVar * randomM11());
    p.start = emissionPoint();
    p.pos = Vec2(m_posVarX * randomM11(), m_posVarY * randomM11());

    auto colorOf = [&](const Color4F& c, const Color4F& var) {
        return Color4F{clamp01(c.r + var.r * randomM11()), clamp01(c.g + var.g * randomM11()),
                       clamp01(c.b + var.b * randomM11()), clamp01(c.a + var.a * randomM11())};
    };
    Color4F start = colorOf(m_startColor, m_startColorVar);
    Color4F end = colorOf(m_endColor, m_endColorVar);
    p.color = start;
    // A lifetime of 0 would divide by zero in the rates below, so 1 stands in for it. The particle
    // itself keeps 0 and is removed by the next pass of update().
    const float ttl = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    p.deltaColor =
        Color4F{(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl, (end.a - start.a) / ttl};

    p.size = std::max(0.0f, m_startSize + m_startSizeVar * randomM11());
    // An end size of exactly -1 means the size stays as it started: the rate comes out as 0.
    float endSize = m_endSize == -1.0f ? p.size : std::max(0.0f, m_endSize + m_endSizeVar * randomM11());
    p.deltaSize = (endSize - p.size) / ttl;
    p.rotation = m_startSpin + m_startSpinVar * randomM11();
    p.deltaRotation = (m_endSpin + m_endSpinVar * randomM11() - p.rotation) / ttl;

    const float a = particleSystemRadians(m_angle + m_angleVar * randomM11());
    // Type 1 circles the emission point, with a radius going from the maximum to the minimum over
    // the lifetime. Other types fly with a velocity. In type 1 the random offset set above is
    // overwritten by the first update.
    if (m_emitterType == 1) {
        p.radius = m_maxRadius + m_maxRadiusVar * randomM11();
        p.deltaRadius = (m_minRadius + m_minRadiusVar * randomM11() - p.radius) / ttl;
        p.angle = a;
        // Holds radians per second despite the name, to match `angle`.
        p.degreesPerSecond = particleSystemRadians(m_rotatePerSecond + m_rotatePerSecondVar * randomM11());
    } else {
        const float s = m_speed + m_speedVar * randomM11();
        p.dir = Vec2(std::cos(a) * s, std::sin(a) * s);
        p.radialAccel = m_radialAccel + m_radialAccelVar * randomM11();
        p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * randomM11();
    }
    if (m_planAni && m_planAniCount > 0) {
        // random01() can round up to exactly 1.0 as a float, so the minimum keeps the index below
        // the count.
        p.firstFrame =
            m_randomPlanAni ? std::min(static_cast<int>(random01() * m_planAniCount), m_planAniCount - 1) : 0;
        p.frame = p.firstFrame;
    }
    m_particles.push_back(p);
    return true;
}

void ParticleSystem::update(float dt) {
    // Written as a negation so that a NaN step is turned away too.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;

    if (m_active && m_addParticles) {
        if (m_oneShot) {
            if (!m_oneShotDone) {
                while (addParticle()) {
                }
                m_oneShotDone = true;
                m_active = false;
            }
        } else if (m_total > 0) {
            // Seconds between two particles, so that a full system replaces itself once per
            // lifetime. A life of 2 s and 100 particles give 0.02 s; a step of 0.05 s from an
            // empty counter emits two and carries about 0.01 s over. Without a positive life the
            // interval is 0 and the system fills up at once.
            const float rate = m_life > 0.0f ? m_life / static_cast<float>(m_total) : 0.0f;
            m_emitCounter += dt;
            while (static_cast<int>(m_particles.size()) < m_total && m_emitCounter > rate) {
                addParticle();
                m_emitCounter -= rate;
            }
            // No backlog builds up while the system is full.
            if (static_cast<int>(m_particles.size()) >= m_total) m_emitCounter = std::min(m_emitCounter, rate);
        }
    }
    if (m_active) {
        m_elapsed += dt;
        // A duration of -1 emits without end.
        if (m_duration != -1.0f && m_duration < m_elapsed) stopSystem();
    }

    // Particles emitted just above are aged by this same step.
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // The last particle takes the dead one's place, so removal is cheap but order is not
            // kept. The index stays put because the moved particle has not been updated yet.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        if (m_emitterType == 1) {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        } else {
            Vec2 radial;
            const float len = std::hypot(p.pos.x, p.pos.y);
            // A particle exactly on its emission point has no outward direction, and dividing by
            // its length would fail.
            if (len > 0.0f) radial = Vec2(p.pos.x / len, p.pos.y / len);
            Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
            radial = Vec2(radial.x * p.radialAccel, radial.y * p.radialAccel);
            // Velocity changes first and the new velocity then moves the particle; swapping the
            // two would alter the paths.
            p.dir.x += (radial.x + tangential.x + m_gravityX) * dt;
            p.dir.y += (radial.y + tangential.y + m_gravityY) * dt;
            p.pos.x += p.dir.x * dt;
            p.pos.y += p.dir.y * dt;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        p.age += dt;
        if (m_planAni && m_planAniCount > 0) {
            const float frames = p.age * m_planAniSpeed;
            // The bounds keep the conversion to an integer in range, and NaN or a negative count
            // falls to 0. First frame 3, age 0.5 s, speed 10 and 4 frames give (3 + 5) % 4 = 0.
            const long long step = frames > 0.0f && frames < 1e15f ? static_cast<long long>(frames) : 0;
            p.frame = static_cast<int>((p.firstFrame + step) % m_planAniCount);
        }
        ++i;
    }
}

void ParticleSystem::draw(DrawContext& ctx, const AffineTransform& transform) {
    DrawCommand& cmd = ctx.add();
    cmd.kind = DrawCommand::Kind::Particles;
    cmd.node = this;
    cmd.z = m_localZ;
    cmd.texture = m_texture.get();
    cmd.blend = getBlendFunc();
    // The command carries the configured start colour, not the current colours of single
    // particles.
    cmd.color = Color3B{toByte(m_startColor.r), toByte(m_startColor.g), toByte(m_startColor.b)};
    cmd.opacity = m_opacity;
    cmd.particleCount = static_cast<int>(m_particles.size());
    cmd.clipEnabled = ctx.state->scissorEnabled;
    cmd.clipRect = ctx.state->scissorRect;

    // Particles live in the parent's space: undo the node's own transform, keep the rest.
    AffineTransform local;
    AffineTransform toParent = getNodeToParentTransform();
    // With no particles or a transform that can't be inverted, the command stays listed with its
    // count but without a computed rectangle.
    if (m_particles.empty() || !invert(toParent, &local)) return;
    AffineTransform parent = transform * local;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const Particle& p : m_particles) {
        // The node's scale is applied by hand here, to offsets and sizes but not to the emission
        // point, because its transform was taken out above. Half the size uses the x scale in both
        // directions: size 10 at scale 2 reaches 10 pixels each way.
        const float half = p.size * m_scaleX / 2.0f;
        Vec2 w = parent.apply(Vec2(p.start.x + p.pos.x * m_scaleX, p.start.y + p.pos.y * m_scaleY));
        const float sx = w.x, sy = ctx.windowHeight - w.y;
        // The first particle sets the bounds; starting from the zeros would stretch the rectangle
        // to the window's corner.
        if (first) {
            minX = sx - half, maxX = sx + half, minY = sy - half, maxY = sy + half;
            first = false;
        } else {
            minX = std::min(minX, sx - half);
            maxX = std::max(maxX, sx + half);
            minY = std::min(minY, sy - half);
            maxY = std::max(maxY, sy + half);
        }
    }
    cmd.screenRect = Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace platform
