// The headless particle system: emission, lifetimes, the switches the renderer uses and its
// one entry in the frame's draw list.
#include "platform/ParticleSystem.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/Node.h"

namespace particlesystemtest {
using namespace platform;

namespace {

// One particle lives `life` seconds and at most `max` exist, so the steady rate is max / life:
// params(10, 1.0f) gives 10 a second. The default duration of -1 sets no end, and no variance is
// given, so particles differ only where a test adds one.
ValueMap params(int max, float life, float duration = -1.0f) {
    return ValueMap{{"maxParticles", max},
                    {"particleLifespan", life},
                    {"duration", duration},
                    {"speed", 100.0f},
                    {"angle", 90},
                    {"startParticleSizeX", 8.0f},
                    {"finishParticleSizeX", 2.0f},
                    {"startColorRed", 1.0f},
                    {"startColorGreen", 0.5f},
                    {"startColorBlue", 0.25f},
                    {"startColorAlpha", 1.0f},
                    {"finishColorAlpha", 0.0f}};
}

// Steps at frame size rather than in one jump, so emission and expiry interleave as in a running
// game. The last step may pass `seconds` by up to one step, so callers keep their expectations
// clear of exact boundaries.
void run(ParticleSystem& s, float seconds, float step = 1.0f / 60.0f) {
    for (float t = 0.0f; t < seconds; t += step) s.update(step);
}

}  // namespace

TEST(ParticleSystem, EmitsAtItsRateUpToItsCountAndParticlesDieAfterTheirLife) {
    std::mt19937 random(7);
    auto s = ParticleSystem::create(params(10, 1.0f), 1.0f, false, &random);
    EXPECT_TRUE(s->isActive());
    EXPECT_EQ(s->getParticleCount(), 0);
    // Half an interval past the fifth particle, so rounding cannot tip the count to 4 or 6.
    s->update(0.55f);  // one particle per 0.1 s
    EXPECT_EQ(s->getParticleCount(), 5);
    run(*s, 2.0f);
    EXPECT_EQ(s->getParticleCount(), 10);  // never more than maxParticles
    s->setAddParticle(false);
    s->update(0.5f);
    EXPECT_LT(s->getParticleCount(), 10);
    // 0.5 + 0.6 = 1.1 s since adding was switched off, longer than the 1 s life of even the
    // youngest particle.
    s->update(0.6f);
    EXPECT_EQ(s->getParticleCount(), 0);  // every life is over and none was added
    EXPECT_TRUE(s->isActive());           // switching adding off does not stop the system
    s->setAddParticle(true);
    s->update(0.25f);
    EXPECT_GT(s->getParticleCount(), 0);
}

TEST(ParticleSystem, ADurationEndsTheSystemAndItsParticlesRunOut) {
    std::mt19937 random(1);
    // The rate is 50 / 0.5 = 100 a second for 0.3 s. The two runs stop on either side of that end,
    // at about 0.25 s and 0.35 s. The last particles are born near 0.3 s and gone by about 0.8 s,
    // well before the final run finishes.
    auto s = ParticleSystem::create(params(50, 0.5f, 0.3f), 1.0f, false, &random);
    run(*s, 0.25f);
    EXPECT_TRUE(s->isActive());
    run(*s, 0.1f);
    EXPECT_FALSE(s->isActive());
    const int left = s->getParticleCount();
    EXPECT_GT(left, 0);
    s->update(0.1f);
    EXPECT_LE(s->getParticleCount(), left);
    run(*s, 0.6f);
    EXPECT_EQ(s->getParticleCount(), 0);
}

TEST(ParticleSystem, OneShotEmitsItsWholeCountOnce) {
    // One-shot can be asked for by the argument of create() or by the map's "bOneShot", and either
    // alone must do. The duration stays -1 here, so it is the burst itself that makes the system
    // inactive after its first update.
    for (bool byFlag : {true, false}) {
        std::mt19937 random(3);
        ValueMap p = params(12, 1.0f);
        if (!byFlag) p["bOneShot"] = true;
        auto s = ParticleSystem::create(p, 1.0f, byFlag, &random);
        EXPECT_TRUE(s->isOneShot());
        s->update(0.01f);
        EXPECT_EQ(s->getParticleCount(), 12);
        EXPECT_FALSE(s->isActive());
        run(*s, 1.2f);
        EXPECT_EQ(s->getParticleCount(), 0);
    }
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    ValueMap p = params(30, 1.0f);
    // The variances are what make the generator matter: with the plain params() map, particles
    // from different seeds would have nothing to differ in.
    p["angleVariance"] = 180;
    p["speedVariance"] = 50.0f;
    p["particleLifespanVariance"] = 0.5f;
    p["sourcePositionVariancex"] = 10.0f;
    // The generator ends with the lambda while the returned system lives on, so the systems are
    // only read afterwards and must not be updated again.
    auto simulate = [&](unsigned seed) {
        std::mt19937 random(seed);
        auto s = ParticleSystem::create(p, 1.0f, false, &random);
        s->setScreenHeight(800.0f);
        s->setSourcePosition(100.0f, 200.0f);
        run(*s, 0.7f);
        return s;
    };
    auto a = simulate(42), b = simulate(42), c = simulate(43);
    // Has to be an ASSERT: the loop below indexes b by the size of a.
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    for (std::size_t i = 0; i < a->particles().size(); ++i) {
        EXPECT_EQ(a->particles()[i].pos, b->particles()[i].pos);
        EXPECT_EQ(a->particles()[i].timeToLive, b->particles()[i].timeToLive);
    }
    // A different count already proves a difference, and it also keeps the loop from running, so c
    // is indexed only when it holds as many particles as a.
    bool differs = a->getParticleCount() != c->getParticleCount();
    for (std::size_t i = 0; !differs && i < a->particles().size(); ++i)
        differs = !(a->particles()[i].pos == c->particles()[i].pos);
    EXPECT_TRUE(differs);
}

TEST(ParticleSystem, EmissionPointIsConvertedWithTheScreenHeight) {
    // One-shot, because at a rate of 1 / 10 a second the single particle would not appear within
    // the 0.5 s step. The life of 10 s keeps it alive for the checks.
    auto s = ParticleSystem::create(params(1, 10.0f), 1.0f, true, nullptr);
    s->setScreenHeight(1000.0f);
    s->setSourcePosition(100.0f, 300.0f);
    s->setEmitterOffset(5.0f, 10.0f);
    // The source and offset count y downwards and the emission point upwards: x = 100 + 5 = 105, y
    // = 1000 - (300 + 10) = 690.
    EXPECT_EQ(s->emissionPoint(), Vec2(105.0f, 690.0f));
    s->update(0.5f);
    ASSERT_EQ(s->getParticleCount(), 1);
    EXPECT_EQ(s->particles()[0].start, Vec2(105.0f, 690.0f));
    // Angle 90, speed 100: upwards on the engine's axis, so upwards on screen too.
    EXPECT_GT(s->particles()[0].pos.y, 0.0f);
}

TEST(ParticleSystem, OneEntryInTheDrawList) {
    auto scene = Scene::create(Size(720, 1400));
    auto layer = Layer::create();
    scene->addChild(layer);
    std::mt19937 random(5);
    ValueMap p = params(5, 10.0f);
    // No speed and equal start and finish sizes keep the rectangle the same at every age. Without
    // a position variance all five particles lie on one spot, so their common bounds are those of
    // a single particle.
    p["speed"] = 0.0f;
    p["startParticleSizeX"] = 10.0f;
    p["finishParticleSizeX"] = 10.0f;
    auto s = ParticleSystem::create(p, 1.0f, true, &random);
    s->setScreenHeight(1400.0f);
    s->setSourcePosition(300.0f, 400.0f);
    layer->addChild(s, 7);

    // Nothing emitted yet: the entry is there with no particles.
    auto list = scene->render();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, DrawCommand::Kind::Particles);
    EXPECT_EQ(list[0].particleCount, 0);

    s->update(0.5f);
    list = scene->render();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].node, s.get());
    EXPECT_EQ(list[0].z, 7);
    EXPECT_EQ(list[0].particleCount, 5);
    // Motionless particles of size 10 around the emission point, in screen coordinates.
    EXPECT_NEAR(list[0].screenRect.origin.x, 295.0f, 1e-3);
    // The source y of 400 becomes 1400 - 400 = 1000 on the engine's axis and 400 again on screen;
    // half the size of 10 off that gives 395.
    EXPECT_NEAR(list[0].screenRect.origin.y, 395.0f, 1e-3);
    EXPECT_NEAR(list[0].screenRect.size.width, 10.0f, 1e-3);
    EXPECT_EQ(list[0].blend, BlendFunc::alphaPremultiplied());

    // The node's scale spreads and sizes the particles about the point, not the point.
    s->setScale(2.0f);
    list = scene->render();
    // Half of the doubled size is 10, so the left edge is 300 - 10 = 290. Had the scale moved the
    // point as well, the edge would lie far from there.
    EXPECT_NEAR(list[0].screenRect.origin.x, 290.0f, 1e-3);
    EXPECT_NEAR(list[0].screenRect.size.width, 20.0f, 1e-3);
}

TEST(ParticleSystem, AdditiveBlendingByFlagOrDodge) {
    auto plain = ParticleSystem::create(params(1, 1.0f), 1.0f, false, nullptr);
    EXPECT_FALSE(plain->isBlendAdditive());
    plain->setBlendAdditive(true);
    EXPECT_EQ(plain->getBlendFunc(), BlendFunc::additive());
    ValueMap p = params(1, 1.0f);
    // An integer 1 has to count as true here, just as the bool used for "bOneShot" does.
    p["bDodge"] = 1;
    EXPECT_TRUE(ParticleSystem::create(p, 1.0f, false, nullptr)->isBlendAdditive());
}

TEST(ParticleSystem, PlanAnimationStepsEachParticleThroughTheStrip) {
    ValueMap p = params(1, 10.0f);
    p["bPlanAni"] = true;
    p["nPlanAniCount"] = 4;
    p["nPlanAniSpeed"] = 10.0f;
    auto s = ParticleSystem::create(p, 1.0f, true, nullptr);
    s->update(0.001f);
    ASSERT_EQ(s->getParticleCount(), 1);
    const float age0 = s->particles()[0].age;
    s->update(0.25f);  // 2.5 frames later
    // The expected frame comes from the particle's own age, so it holds whether or not the birth
    // step counts towards it: an age near 0.25 s at 10 frames a second gives 2.5, cut to frame 2.
    // The remainder by 4 wraps the strip.
    EXPECT_EQ(s->particles()[0].frame, static_cast<int>((s->particles()[0].age) * 10.0f) % 4);
    EXPECT_GT(s->particles()[0].age, age0);

    p["bRandomPlanAni"] = true;
    p["maxParticles"] = 40;
    p["particleLifespan"] = 0.1f;
    std::mt19937 random(9);
    auto r = ParticleSystem::create(p, 1.0f, true, &random);
    r->update(0.01f);
    bool otherStart = false;
    // With 40 particles on 4 frames, all starting at 0 is next to impossible, and the fixed seed
    // makes the outcome repeatable. An empty system would leave the flag false and fail too.
    for (const auto& q : r->particles()) otherStart |= q.firstFrame != 0;
    EXPECT_TRUE(otherStart);
}

TEST(ParticleSystem, CountsFromTheMapAreBounded) {
    ValueMap p = params(2000000000, 1.0f);
    auto s = ParticleSystem::create(p, 1.0f, true, nullptr);
    EXPECT_EQ(s->getTotalParticles(), ParticleSystem::kMaxParticles);
    s->update(0.016f);
    EXPECT_EQ(s->getParticleCount(), ParticleSystem::kMaxParticles);
    // A life of 0 is over within the step that made it.
    auto brief = ParticleSystem::create(params(10, 0.0f), 1.0f, true, nullptr);
    brief->update(0.016f);
    EXPECT_EQ(brief->getParticleCount(), 0);
    // Nonsense time steps change nothing.
    auto q = ParticleSystem::create(params(5, 1.0f), 1.0f, false, nullptr);
    q->update(-1.0f);
    // An infinite step must not count as enough time to emit everything. NaN needs its own case
    // because every ordering comparison with it is false, so a plain check for negative values
    // lets it through.
    q->update(std::numeric_limits<float>::infinity());
    q->update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(q->getParticleCount(), 0);
}
}  // namespace particlesystemtest
