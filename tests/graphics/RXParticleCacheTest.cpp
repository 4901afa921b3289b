// The renderer's 80 particle definitions and its live emitters, referred to by handles.
#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "support/AniWriter.h"
#include "support/GidWriter.h"

using platform::DrawCommand;
using testsupport::PddLayout;

namespace {

// No fixture animations: these tests write every file they load.
class Particles : public SceneFixture {
protected:
    // Writes the definition file that a later load finds by name. A test that only needs a valid
    // file passes just the name and gets spark(), which has to be static because a default
    // argument cannot use an object's non-static members.
    void write(const std::string& name, PddLayout layout = spark()) {
        testsupport::writePddFile(paths.resourceRoot(), name, layout);
    }
    static PddLayout spark() {
        PddLayout layout;
        // Apart from the plain count maxParticles, these numbers are hundredths: a lifespan of 100
        // is 1 s, a duration of -100 is -1 and a colour of 50 is 0.5. Ten particles over a life of
        // 1 s make one every 0.1 s, which the particle counts in the tests below rely on.
        layout.values = {{"maxParticles", 10},   {"particleLifespan", 100}, {"duration", -100},
                         {"startColorRed", 100}, {"startColorAlpha", 100},  {"finishColorGreen", 50}};
        return layout;
    }
    // Loads a definition, which adds a use to it, and turns the slot number into a pointer into
    // the renderer's own table. Null means the cache gave -1. A missing file still yields a slot,
    // so the pointer alone does not prove that anything was loaded.
    RXParticleData* definition(const std::string& name) {
        int slot = g->loadParticleData(name, 1.0f);
        return slot >= 0 ? &g->particleData[static_cast<std::size_t>(slot)] : nullptr;
    }
    // Counts what reaches the scene instead of reading the emitter list, so a test can tell an
    // emitter dropped from the list from one that has also left the layer.
    int particleEntries() {
        int n = 0;
        for (const auto& c : scene->render()) n += c.kind == DrawCommand::Kind::Particles;
        return n;
    }
};

}  // namespace

TEST_F(Particles, DefinitionsAreCachedByNameWithUseCounts) {
    write("spark");
    write("glow");
    EXPECT_EQ(g->loadParticleData("spark", 1.0f), 0);
    // The name alone is the key: asking again with scale 2 returns the slot made with scale 1 and
    // adds a use.
    EXPECT_EQ(g->loadParticleData("spark", 2.0f), 0);
    EXPECT_EQ(g->particleData[0].useCount, 2);
    EXPECT_EQ(g->particleData[0].name, "spark");
    EXPECT_EQ(g->loadParticleData("glow", 1.0f), 1);
    EXPECT_EQ(g->findParticleData("glow"), 1);

    // A missing file still answers with the first free slot, which stays unloaded and
    // nameless, so the next name takes it.
    EXPECT_EQ(g->loadParticleData("missing", 1.0f), 2);
    EXPECT_FALSE(g->particleData[2].loaded);
    EXPECT_EQ(g->findParticleData("missing"), -1);
    write("third");
    EXPECT_EQ(g->loadParticleData("third", 1.0f), 2);

    // Two loads need two frees. The first leaves one use and the record intact, the second takes
    // the count to zero and empties it.
    g->freeParticleData(&g->particleData[0]);
    EXPECT_TRUE(g->particleData[0].loaded);
    g->freeParticleData(&g->particleData[0]);
    EXPECT_FALSE(g->particleData[0].loaded);
    EXPECT_TRUE(g->particleData[0].params.empty());
}

TEST_F(Particles, AFullCacheGivesMinusOne) {
    for (int i = 0; i < RXGraphics::kParticleSlots; ++i) {
        write("p" + std::to_string(i));
        // Slots are handed out in order, so name i landing in slot i shows that no slot was
        // skipped or shared.
        ASSERT_EQ(g->loadParticleData("p" + std::to_string(i), 1.0f), i);
    }
    // The file exists, so the -1 below comes from the full table and not from a failed read.
    write("last");
    EXPECT_EQ(g->loadParticleData("last", 1.0f), -1);
    // A name already held is still found when no slot is free.
    EXPECT_EQ(g->loadParticleData("p3", 1.0f), 3);
}

TEST_F(Particles, TheTextureIsDecodedWhenItFitsItsBytes) {
    PddLayout with = spark();
    with.hasImage = true;
    // Width and height differ so that a swap of the two would show.
    with.texture = testsupport::solidPng(4, 2, 9, 9, 9);
    write("textured", with);
    PddLayout cut = with;
    // The stated length runs 100 bytes past the texture that is really there.
    cut.lengthOverride = static_cast<std::int32_t>(with.texture.size() + 100);
    write("cut", cut);
    PddLayout junk = with;
    // Here the length is right but the bytes do not decode as a picture.
    junk.texture = "not a picture";
    write("junk", junk);

    RXParticleData* t = definition("textured");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->hasImage);
    ASSERT_NE(t->image, nullptr);
    ASSERT_NE(t->image->texture, nullptr);
    EXPECT_EQ(t->image->texture->getPixelsWide(), 4);
    EXPECT_EQ(t->image->texture->getPixelsHigh(), 2);
    for (const char* name : {"cut", "junk"}) {
        RXParticleData* d = definition(name);
        ASSERT_NE(d, nullptr) << name;
        // hasImage repeats what the file announces, while image is set only after a successful
        // decode. A user of the record therefore has to test image before touching the texture.
        EXPECT_TRUE(d->hasImage) << name;
        EXPECT_EQ(d->image, nullptr) << name;
    }
}

TEST_F(Particles, EmittersLiveInTheLayerUntilReleased) {
    write("spark");
    RXParticleData* d = definition("spark");
    RXParticleHandle h = g->addParticleEmitter(d, 100.0f, 200.0f, 1.0f, 0);
    ASSERT_TRUE(h);
    RXParticleEmitter* e = g->getParticleEmitter(h);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name, "spark");
    EXPECT_EQ(e->screenHeight, 1400.0f);
    EXPECT_EQ(e->speed, 1.0f);
    // The last position starts at 0 and does not take over the 100 the emitter was placed at.
    EXPECT_EQ(e->lastX, 0.0f);
    EXPECT_EQ(e->system->getSourcePosition(), platform::Vec2(100.0f, 200.0f));
    EXPECT_EQ(e->system->getParent(), layer.get());
    EXPECT_TRUE(g->isParticleAlive(h));
    EXPECT_TRUE(g->getParticleAlive(h));
    EXPECT_EQ(particleEntries(), 1);

    // Advanced by the renderer at five times the time given, and put in drawing order.
    const int z = g->zNormal;
    // 0.11 s times five is 0.55 s of effect time. At one particle per 0.1 s that gives five, with
    // the sixth due at 0.6 s, so the count stays clear of a rounding edge.
    g->updateParticle(h, 0.11f, platform::Vec2(300.0f, 400.0f), platform::Vec2(0.0f, 0.0f));
    EXPECT_EQ(e->system->getParticleCount(), 5);
    // The emitter takes the current counter value as its order and moves the counter on by one,
    // which is why z is read before the update.
    EXPECT_EQ(e->system->getLocalZOrder(), z);
    EXPECT_EQ(g->zNormal, z + 1);
    EXPECT_EQ(e->system->getSourcePosition(), platform::Vec2(300.0f, 400.0f));

    g->releaseParticleEmitter(h);
    EXPECT_FALSE(g->isParticleAlive(h));
    EXPECT_FALSE(g->getParticleAlive(h));
    EXPECT_EQ(particleEntries(), 0);
    EXPECT_TRUE(g->particleEmitters.empty());
}

TEST_F(Particles, AReleasedHandleNeverReachesALaterEmitter) {
    write("spark");
    RXParticleData* d = definition("spark");
    RXParticleHandle first = g->addParticleEmitter(d, 0, 0, 1.0f, 0);
    g->releaseParticleEmitter(first);
    // The next emitter may well take the freed memory; its handle is its own.
    RXParticleHandle second = g->addParticleEmitter(d, 0, 0, 1.0f, 0);
    EXPECT_NE(first, second);
    // Three calls with the stale handle, each of which would leave a trace on the second emitter:
    // it would be gone, hold particles or be inactive. The checks below look for each trace in
    // turn.
    g->releaseParticleEmitter(first);
    g->updateParticle(first, 1.0f, platform::Vec2(), platform::Vec2());
    g->setActiveParticle(first, false);
    EXPECT_TRUE(g->isParticleAlive(second));
    EXPECT_EQ(g->getParticleEmitter(second)->system->getParticleCount(), 0);
    EXPECT_TRUE(g->getParticleEmitter(second)->active);
    EXPECT_EQ(g->getParticleEmitter(RXParticleHandle{}), nullptr);
}

TEST_F(Particles, NothingIsMadeOrUpdatedWhileDrawingIsOff) {
    write("spark");
    RXParticleData* d = definition("spark");
    RXParticleHandle h = g->addParticleEmitter(d, 0, 0, 1.0f, 0);
    g->setDraw(0);
    // With drawing off the answer is an empty handle, even for a valid definition.
    EXPECT_FALSE(g->addParticleEmitter(d, 0, 0, 1.0f, 0));
    g->updateParticle(h, 1.0f, platform::Vec2(), platform::Vec2());
    g->updateParticle(h, 1.0f);
    EXPECT_EQ(g->getParticleEmitter(h)->system->getParticleCount(), 0);
    g->setDraw(1);
    // Only this step counts. Had the two seconds passed while drawing was off been stored up, the
    // count would be higher than the five that 0.55 s gives.
    g->updateParticle(h, 0.11f);
    EXPECT_EQ(g->getParticleEmitter(h)->system->getParticleCount(), 5);
    // Drawing is on again here, so the empty handle is due to the null definition.
    EXPECT_FALSE(g->addParticleEmitter(nullptr, 0, 0, 1.0f, 0));
}

TEST_F(Particles, AFinishedEmitterStaysListedUntilReleased) {
    PddLayout shot = spark();
    shot.values["bOneShot"] = 1;
    shot.values["particleLifespan"] = 10;  // 0.1 s
    write("shot", shot);
    RXParticleHandle h = g->addParticleEmitter(definition("shot"), 0, 0, 1.0f, 0);
    // 0.005 s of effect time, far less than the 0.1 s a particle lives.
    g->updateParticle(h, 0.001f);
    EXPECT_TRUE(g->getParticleAlive(h));
    g->updateParticle(h, 0.1f);  // half a second of effect time
    // The two questions differ: getParticleAlive asks whether the effect still runs,
    // isParticleAlive whether the handle still leads to a listed emitter. An effect that has ended
    // keeps its entry until something releases it.
    EXPECT_FALSE(g->getParticleAlive(h));
    EXPECT_TRUE(g->isParticleAlive(h));
    // The single-emitter render drops a finished emitter, from the layer too.
    g->setActiveParticle(h, false);
    EXPECT_FALSE(g->renderParticle(h));
    EXPECT_FALSE(g->isParticleAlive(h));
    EXPECT_EQ(particleEntries(), 0);
}

TEST_F(Particles, ReleasingAllEmptiesTheListAndTheLayer) {
    write("spark");
    RXParticleData* d = definition("spark");
    // The handles are dropped on purpose of the check: releasing all has to work from the
    // renderer's list alone.
    for (int i = 0; i < 3; ++i) g->addParticleEmitter(d, 0, 0, 1.0f, 0);
    EXPECT_EQ(particleEntries(), 3);
    g->releaseAllParticleEmitter();
    EXPECT_TRUE(g->particleEmitters.empty());
    EXPECT_EQ(particleEntries(), 0);
}

TEST_F(Particles, ReleasingTheLayerTakesEveryNodeAndEmitterOffIt) {
    write("spark");
    RXParticleHandle h = g->addParticleEmitter(definition("spark"), 100, 100, 1.0f, 0);
    ASSERT_TRUE(g->isParticleAlive(h));
    // Text and a rectangle put nodes other than emitters on the layer, so the zero below covers
    // those as well.
    g->drawString(10, 10, "text", 0);
    g->fillRect(0, 0, 10, 10);
    ASSERT_GT(layer->getChildrenCount(), 0u);

    g->releaseLayer();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_FALSE(g->isParticleAlive(h));
    // Drawing without a layer reaches no scene; a new layer takes the pools again.
    g->fillRect(0, 0, 10, 10);
    g->removeUnusedSprite();
    auto other = platform::Layer::create();
    scene->addChild(other);
    g->setupArrays(other.get());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    g->fillRect(0, 0, 10, 10);
    g->removeUnusedSprite();
    // Only the rectangle drawn after setupArrays may show. A count of two would mean the one drawn
    // without a layer had been kept and passed on.
    int sprites = 0;
    for (const auto& c : scene->render()) sprites += c.kind == DrawCommand::Kind::Sprite;
    EXPECT_EQ(sprites, 1);
    g->releaseLayer();  // before `other` goes
}
