/*
 * Builds small scenes, has the frame painter turn their render lists into pictures and checks
 * single pixels or whole buffers. The fixture supplies a scene and layer as large as the picture,
 * so one scene unit is one pixel; scene y runs up while picture rows run down. Most pixel checks
 * come in pairs, the last pixel inside a shape and the first outside it, which pins edges exactly.
 * Where no colour can be worked out beforehand, two painters get the same list and must agree byte
 * for byte. The last test takes pictures through a PNG file and back.
 */
#include "FramePicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/GLProgram.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"
#include "platform/Texture.h"
#include "support/GidWriter.h"
#include "support/TempDir.h"

namespace {

using platform::Color4B;
using platform::Color4F;
using platform::Vec2;

constexpr int kW = 100, kH = 80;
// Black is also what a pixel holds where nothing was painted, so the tests use it for "not
// covered".
const Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// A 2 x 1 texture: red on the left, blue on the right.
std::shared_ptr<platform::Texture2D> redBlue() {
    const std::string png = testsupport::encodePng(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    platform::Image image;
    // EXPECT and not ASSERT, since an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    auto tex = std::make_shared<platform::Texture2D>();
    EXPECT_TRUE(tex->initWithImage(image, platform::PixelFormat::RGBA8888));
    return tex;
}

class FramePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = platform::Scene::create(platform::Size(kW, kH));
        layer = platform::Layer::create();
        scene->addChild(layer);
    }
    // A 40 x 20 sprite of the red-blue texture with its top-left corner at (10, 10) on screen.
    std::shared_ptr<platform::Sprite> addSprite() {
        auto s = platform::Sprite::create();
        s->setTexture(redBlue());
        // With y up, anchor (0, 1) is the top-left corner; placed at y 70 of 80 it lands on row
        // 10.
        s->setAnchorPoint(Vec2(0, 1));
        // The texture is 2 x 1, so this scale makes 40 x 20 and each texel a square of 20 pixels.
        s->setScale(20, 20);
        s->setPosition(10, kH - 10);
        layer->addChild(s);
        return s;
    }
    // Each call replaces the painter, and the picture returned lives inside it. Take what you need
    // from one picture before painting the next; an older reference is then dangling.
    const host::Picture& paint(host::PaintOptions options = {}) {
        painter = std::make_unique<host::FramePainter>(kW, kH, options);
        painter->paint(scene->render());
        return painter->picture();
    }

    std::shared_ptr<platform::Scene> scene;
    std::shared_ptr<platform::Layer> layer;
    // Kept after painting so that a test can also ask it whether it has a font.
    std::unique_ptr<host::FramePainter> painter;
};

TEST_F(FramePictureTest, ASpriteCoversItsCornersWithItsTextureRectangle) {
    auto sprite = addSprite();
    const host::Picture& p = paint();
    // The sprite covers columns 10 to 49 and rows 10 to 29, and the colours meet between columns
    // 29 and 30.
    EXPECT_EQ(p.at(10, 10), kRed);
    EXPECT_EQ(p.at(29, 29), kRed);
    EXPECT_EQ(p.at(30, 10), kBlue);
    EXPECT_EQ(p.at(49, 29), kBlue);
    EXPECT_EQ(p.at(9, 10), kBlack);
    EXPECT_EQ(p.at(50, 10), kBlack);
    EXPECT_EQ(p.at(10, 30), kBlack);

    // Flipped, tinted half transparent, and through the gray program.
    sprite->setFlippedX(true);
    sprite->setColor({255, 255, 255});
    sprite->setOpacity(128);
    const host::Picture& flipped = paint();
    // Blue is now on the left. Opacity 128 over black gives 255 * 128 / 255 = 128, while the
    // picture's own alpha stays 255.
    EXPECT_EQ(flipped.at(10, 10), (Color4B{0, 0, 128, 255}));
    EXPECT_EQ(flipped.at(40, 10), (Color4B{128, 0, 0, 255}));

    sprite->setOpacity(255);
    auto state = platform::GLProgramState::create(platform::GLProgram::createWithFilenames("gray.vsh", "gray.fsh"));
    sprite->setGLProgramState(state);
    // Copied as a value, since the picture is gone with the next paint.
    const Color4B g = paint().at(40, 10);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    // Equal channels alone would also hold for an unpainted black pixel.
    EXPECT_GT(g.r, 60);
}

TEST_F(FramePictureTest, FilledPolygonsAndOutlinesOfADrawNode) {
    auto node = platform::DrawNode::create(2.0f);
    const Vec2 square[] = {Vec2(20, 20), Vec2(60, 20), Vec2(60, 60), Vec2(20, 60)};  // engine y up
    // Border width 0, so only the fill is painted.
    node->drawPolygon(square, 4, Color4F{0, 1, 0, 1}, 0, Color4F{});
    node->drawLine(Vec2(0, 5), Vec2(99, 5), Color4F{1, 1, 1, 1});
    // Moves both shapes right by 5, which shows that the node's position is applied to its points.
    node->setPosition(5, 0);
    layer->addChild(node);
    const host::Picture& p = paint();
    // The square spans x 25..65 and, with y turned downwards, rows 20..60.
    EXPECT_EQ(p.at(25, 20), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(p.at(64, 59), (Color4B{0, 255, 0, 255}));
    // One pixel beyond the left, right and top edges.
    EXPECT_EQ(p.at(24, 40), kBlack);
    EXPECT_EQ(p.at(65, 40), kBlack);
    EXPECT_EQ(p.at(40, 19), kBlack);
    // The line runs at y 5 and is 2 wide, so it covers y 4 to 6, which is rows 74 and 75; row 71
    // is clear of it.
    EXPECT_EQ(p.at(40, kH - 6), (Color4B{255, 255, 255, 255}));  // the line, 2 px wide
    EXPECT_EQ(p.at(40, kH - 9), kBlack);

    node->setOpacity(128);
    // The node's opacity scales the polygon's own colour: full green at 128 over black is 128.
    EXPECT_EQ(paint().at(40, 40), (Color4B{0, 128, 0, 255}));
}

TEST_F(FramePictureTest, TheScissorInForceClipsASprite) {
    auto sprite = addSprite();
    // Window pixels with y from the bottom: x 20..35, rows 10..20 from the top.
    sprite->setScissorChange(true, platform::Rect(20, kH - 20, 15, 10));
    const host::Picture& p = paint();
    EXPECT_EQ(p.at(20, 10), kRed);
    // Column 34 lies in the sprite's blue half, so the window cuts the sprite without moving or
    // squeezing its texture.
    EXPECT_EQ(p.at(34, 19), kBlue);
    // These three pixels lie inside the sprite and outside the window: black here can only come
    // from the clipping.
    EXPECT_EQ(p.at(19, 10), kBlack);
    EXPECT_EQ(p.at(35, 10), kBlack);
    EXPECT_EQ(p.at(25, 20), kBlack);
}

TEST_F(FramePictureTest, LabelsAreTextInTheirBoxOrBoxesWithoutTheFont) {
    auto label = platform::Label::createWithTTF({"fonts/NotoSansCJK-Bold.ttc", 20.0f, 0}, "Gold 123");
    label->setTextColor(Color4B{255, 255, 0, 255});
    label->setPosition(50, 40);
    layer->addChild(label);
    // The label is the scene's only drawn node, so the front entry is its own. The rectangle is
    // copied, as later renders follow.
    const auto box = scene->render().front().screenRect;

    // Counts the painted pixels inside the box or, with false, those outside it.
    auto count = [&](const host::Picture& p, bool inside) {
        int lit = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool in = x >= box.getMinX() && x < box.getMaxX() && y >= box.getMinY() && y < box.getMaxY();
                if (in == inside && p.at(x, y) != kBlack) ++lit;
            }
        return lit;
    };
    // Real glyphs are wider than the fixed-advance box: the line is centred on it as on a device
    // and may pass its sides, never its top or bottom.
    auto litColumns = [&](const host::Picture& p, int* first, int* last) {
        *first = kW, *last = -1;
        // Starts from first = kW and last = -1, so any lit pixel replaces both. The row limits are
        // checked on the way.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (p.at(x, y) != kBlack) {
                    EXPECT_GE(y, box.getMinY());
                    EXPECT_LT(y, box.getMaxY());
                    *first = std::min(*first, x), *last = std::max(*last, x);
                }
    };
    const host::Picture& text = paint();
    // Fatal, because without a font the checks below would measure a box and not text.
    ASSERT_TRUE(painter->hasFont()) << "DejaVu Sans is installed by scripts/setup";
    EXPECT_GT(count(text, true), 40);
    int first = 0, last = 0;
    litColumns(text, &first, &last);
    // The middle of the lit columns may miss the box's middle by 3 pixels, as glyphs do not fill
    // their advances evenly.
    EXPECT_NEAR((first + last) / 2.0, box.getMinX() + box.size.width / 2, 3.0)
        << first << " " << last << " " << box.getMinX() << " " << box.size.width;
    // Counted now, for the comparison with the box further down: the next paint replaces this
    // picture.
    const int textPixels = count(text, true);

    // A label with a set width is text that must fit it: shrunk into its box.
    label->setDimensions(box.size.width, 0);
    const host::Picture& fitted = paint();
    EXPECT_GT(count(fitted, true), 40);
    // Unlike the free label above, not one pixel may pass the sides.
    EXPECT_EQ(count(fitted, false), 0);

    host::PaintOptions boxes;
    boxes.labelsAsBoxes = true;
    const host::Picture& boxed = paint(boxes);
    // The box mode loads no font, so it also works where none is installed.
    EXPECT_FALSE(painter->hasFont());
    EXPECT_GT(count(boxed, true), textPixels);  // the whole box is tinted
    EXPECT_EQ(count(boxed, false), 0);
}

// Still particles of 10 px on the emission point (program coordinates, y down), in the colour.
std::shared_ptr<platform::ParticleSystem> stillParticles(std::mt19937* random, Vec2 at, Color4F colour, bool additive,
                                                         int count = 1, float screenHeight = kH) {
    platform::ValueMap params;
    params["maxParticles"] = platform::Value(count);
    params["duration"] = platform::Value(-1);
    params["particleLifespan"] = platform::Value(10.0f);
    // Start and finish values are equal, here and for the colours, so size and colour do not
    // depend on a particle's age.
    params["startParticleSizeX"] = params["startParticleSizeY"] = platform::Value(10.0f);
    params["finishParticleSizeX"] = params["finishParticleSizeY"] = platform::Value(10.0f);
    params["startColorRed"] = params["finishColorRed"] = platform::Value(colour.r);
    params["startColorGreen"] = params["finishColorGreen"] = platform::Value(colour.g);
    params["startColorBlue"] = params["finishColorBlue"] = platform::Value(colour.b);
    params["startColorAlpha"] = params["finishColorAlpha"] = platform::Value(colour.a);
    params["bDodge"] = platform::Value(additive ? 1 : 0);
    auto system = platform::ParticleSystem::create(params, 1.0f, true, random);
    // Needed to turn y round: a scene of another height must pass its own, or the particles land
    // on the wrong rows.
    system->setScreenHeight(screenHeight);
    system->setSourcePosition(at.x, at.y);
    // Stepped once before the first render, by far less than the 10 second lifespan, so none has
    // died when it is painted.
    system->update(0.1f);
    return system;
}

TEST_F(FramePictureTest, ParticlesArePaintedAsTheirLiveParticles) {
    // A fixed seed, so each run draws the same numbers.
    std::mt19937 random(3);
    // Five opaque particles on one point must look like a single one.
    layer->addChild(stillParticles(&random, Vec2(30, 40), Color4F{1, 0, 0, 1}, false, 5));
    // Additive over the sprite's blue: the red adds to it.
    addSprite();
    layer->addChild(stillParticles(&random, Vec2(40, 20), Color4F{1, 0, 0, 1}, true));
    // Half transparent over black.
    layer->addChild(stillParticles(&random, Vec2(80, 60), Color4F{0, 1, 0, 0.5f}, false));
    const host::Picture& p = paint();
    EXPECT_EQ(p.at(30, 40), kRed);
    // 10 pixels around (30, 40) cover columns 25 to 34 and rows 35 to 44, so this one is near the
    // corner.
    EXPECT_EQ(p.at(26, 36), kRed);
    EXPECT_EQ(p.at(30, 47), kBlack);  // beyond the 10 px square
    // Full red added to full blue keeps both; plain blending would have left only red.
    EXPECT_EQ(p.at(40, 20), (Color4B{255, 0, 255, 255}));
    EXPECT_EQ(p.at(20, 20), kRed);  // the sprite's red half, no particle there
    const Color4B half = p.at(80, 60);
    EXPECT_EQ(half.r, 0);
    // Half of 255 is 127.5, so either rounding is accepted.
    EXPECT_NEAR(half.g, 128, 1);
}

// Bands of rows on threads paint what one band paints, pixel for pixel: quads, a turned and a
// tinted one, a polygon, a label and particles across the bands' edges.
TEST_F(FramePictureTest, BandsOfRowsPaintWhatOneBandPaints) {
    constexpr int kTall = 300;
    // Replaces the fixture's scene, which is too low for shapes that cross several bands.
    scene = platform::Scene::create(platform::Size(kW, kTall));
    layer = platform::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < 6; ++i) {
        auto s = platform::Sprite::create();
        s->setTexture(redBlue());
        s->setScale(30.0f + i, 45.0f - i);
        // The centres run from y 30 to 265 in steps of 47, which spreads the six sprites over
        // nearly the whole height.
        s->setPosition(20.0f + i * 13, 30.0f + i * 47);
        // Sprites 1, 3 and 5 are turned by 20, 60 and 100 degrees; 0 and 3 are tinted and faded,
        // so 3 is both.
        if (i % 2) s->setRotation(20.0f * i);
        if (i % 3 == 0) s->setColor({200, 255, 90}), s->setOpacity(170);
        layer->addChild(s);
    }
    auto shapes = platform::DrawNode::create();
    // Slanted edges from y 90 to 230: a band that began its edge steps a little off would show
    // here.
    const Vec2 box[4] = {Vec2(5, 90), Vec2(95, 110), Vec2(80, 230), Vec2(10, 200)};
    shapes->drawPolygon(box, 4, Color4F{0.2f, 0.6f, 0.3f, 0.6f}, 2, Color4F{1, 1, 1, 1});
    layer->addChild(shapes);
    auto label = platform::Label::createWithTTF({"DejaVuSans.ttf", 40.0f, 2}, "Gold");
    label->enableOutline(Color4B{0, 0, 0, 255}, 2);
    label->setPosition(50, 150);
    layer->addChild(label);
    std::mt19937 random(5);
    layer->addChild(stillParticles(&random, Vec2(50, 150), Color4F{1, 0.8f, 0.2f, 0.7f}, true, 3, kTall));
    // One list for both painters, so the number of bands is all that differs.
    const auto& list = scene->render();
    host::PaintOptions one, three;
    one.bands = 1;
    three.bands = 3;
    host::FramePainter a(kW, kTall, one), b(kW, kTall, three);
    a.paint(list);
    b.paint(list);
    EXPECT_EQ(a.picture().rgba, b.picture().rgba);
}

// A painter keeps each label composed while frames paint it: a label changed between two
// frames is painted as a new painter paints it.
TEST_F(FramePictureTest, ALabelChangedBetweenFramesIsPaintedAsChanged) {
    auto label = platform::Label::createWithTTF({"DejaVuSans.ttf", 24.0f, 2}, "Gold 111");
    label->setTextColor(Color4B{255, 220, 60, 255});
    label->setPosition(50, 40);
    layer->addChild(label);
    // Starts with the same text and font as the first label but another colour, so the painter
    // must not mix up the two when one changes.
    auto other = platform::Label::createWithTTF({"DejaVuSans.ttf", 24.0f, 2}, "Gold 111");
    other->setPosition(50, 15);
    layer->addChild(other);
    // One painter for all the steps: the fixture's paint() makes a new one each time and would
    // never reuse a label.
    host::FramePainter kept(kW, kH);
    ASSERT_TRUE(kept.hasFont());
    // The changes add up: each step works on the label as the steps before left it, so "faded"
    // also has the new text, colour, outline and place.
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"first frame", [] {}},
        {"text", [&] { label->setString("Gold 999"); }},
        {"text colour", [&] { label->setTextColor(Color4B{80, 200, 255, 255}); }},
        {"outline", [&] { label->enableOutline(Color4B{0, 0, 0, 255}, 2); }},
        {"moved within a pixel", [&] { label->setPosition(50.4f, 40.3f); }},
        {"moved by whole pixels", [&] { label->setPosition(47.4f, 35.3f); }},
        {"faded", [&] { label->setOpacity(120); }},
        {"the same text as the other", [&] { label->setString("Gold 111"); }},
        {"hidden", [&] { label->setVisible(false); }},
        {"shown again", [&] { label->setVisible(true); }},
    };
    for (const auto& c : changes) {
        c.apply();
        const auto& list = scene->render();
        kept.paint(list);
        // A new painter has composed nothing yet, so its picture is the reference.
        host::FramePainter fresh(kW, kH);
        fresh.paint(list);
        // The message names the step, since the steps share this one line.
        EXPECT_EQ(kept.picture().rgba, fresh.picture().rgba) << c.change;
    }
}

TEST_F(FramePictureTest, APngWrittenReadsBackPixelForPixel) {
    addSprite();
    const host::Picture& p = paint();
    testsupport::TempDir dir;
    std::string error;
    ASSERT_TRUE(host::writePng(p, dir.file("frame.png"), &error)) << error;
    platform::Image back;
    ASSERT_TRUE(back.initWithImageFile(dir.file("frame.png")));
    ASSERT_EQ(back.getWidth(), kW);
    ASSERT_EQ(back.getHeight(), kH);
    // PNG loses nothing, so the bytes must be equal, alpha included.
    EXPECT_EQ(back.getData(), p.rgba);

    // A picture tall enough to go out in bands, with rows that repeat the one above.
    host::Picture tall;
    tall.width = 37;
    tall.height = 400;
    for (int y = 0; y < tall.height; ++y)
        for (int x = 0; x < tall.width; ++x) {
            // Rows 0 to 19 all use 0 and rows 50 to 69 all use 1, while rows 20 to 49 use their
            // own number. So row 57 gives 1 and row 30 gives 30.
            const int row = y % 50 < 20 ? y / 50 : y;  // runs of equal rows, then varied ones
            // The casts keep the low 8 bits: x 36 in row 399 gives 252 + 399 = 651, stored as 139.
            // Alpha varies with x, so a writer that dropped it would fail.
            tall.rgba.insert(tall.rgba.end(),
                             {static_cast<std::uint8_t>(x * 7 + row), static_cast<std::uint8_t>(row * 3),
                              static_cast<std::uint8_t>(x ^ row), static_cast<std::uint8_t>(255 - x)});
        }
    ASSERT_TRUE(host::writePng(tall, dir.file("tall.png"), &error)) << error;
    // Reads into the image used above, so the new file must fully replace the old size and pixels.
    ASSERT_TRUE(back.initWithImageFile(dir.file("tall.png")));
    ASSERT_EQ(back.getHeight(), tall.height);
    EXPECT_EQ(back.getData(), tall.rgba);

    // The directory does not exist: writing must fail, and the error must name the path.
    EXPECT_FALSE(host::writePng(p, dir.file("missing/frame.png"), &error));
    EXPECT_NE(error.find("missing/frame.png"), std::string::npos) << error;
    // A picture without pixels is refused too.
    EXPECT_FALSE(host::writePng(host::Picture{}, dir.file("empty.png"), &error));
}

}  // namespace
