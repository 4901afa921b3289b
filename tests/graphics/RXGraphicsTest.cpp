/*
 * Checks the renderer's draw state and the scene nodes that come out of it. A test calls start(),
 * sets state such as colour, clip or shader, draws with addVertices or drawTFTString, and then
 * reads the pooled node or the commands of scene->render(). removeUnusedSprite ends a frame: it
 * hides pooled nodes that the frame did not use and starts the counters again. Draw calls measure
 * y down from the top while nodes measure it up from the bottom, which is why expected positions
 * have the form 1400 - y.
 */
#include "graphics/RXGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Node.h"
#include "platform/UserDefault.h"
#include "support/ScopedRenderer.h"
#include "support/TempDir.h"

using platform::DrawCommand;

namespace {

// A renderer bound to a scene of the given size, with fresh platform folders. The
// renderer is made once per test and destroyed at its end.
class Renderer : public ::testing::Test {
protected:
    // Called by each test instead of SetUp, because some need another screen size or a stored
    // language before the renderer exists. The layer has to be ready before setupArrays, which
    // adds the pooled nodes to it.
    void start(int w = 720, int h = 1400) {
        g = RXGraphics::Instance(w, h, 0, 720);
        scene = platform::Scene::create(platform::Size(static_cast<float>(w), static_cast<float>(h)));
        layer = platform::Layer::create();
        scene->addChild(layer);
        g->setupArrays(layer.get());
    }

    // Hidden sprites give no command, so the size of the result is the number of visible sprites.
    // The pointers lead into the scene's command list and are meant to be used before the next
    // render.
    std::vector<const DrawCommand*> sprites() {
        std::vector<const DrawCommand*> out;
        for (const auto& c : scene->render())
            if (c.kind == DrawCommand::Kind::Sprite) out.push_back(&c);
        return out;
    }

    // A separate sheet of n images of 10 x 20 with the anchor at pixel (5, 5), no textures.
    static std::unique_ptr<RXGid> sheet(int n) {
        // Anchors are fractions measured from the bottom left: pixel 5 of 10 across is 0.5, and
        // pixel 5 of 20 from the top is 1 - 5/20 = 0.75.
        auto gid = std::make_unique<RXGid>();
        for (int i = 0; i < n; ++i) {
            auto image = std::make_unique<RXImage>();
            image->width = 10;
            image->height = 20;
            image->anchorX = 0.5f;
            image->anchorY = 0.75f;
            gid->images.push_back(std::move(image));
        }
        gid->count = n;
        gid->loaded = true;
        return gid;
    }

    testsupport::ScopedPlatformPaths paths;
    RXGraphics* g = nullptr;
    std::shared_ptr<platform::Scene> scene;
    std::shared_ptr<platform::Layer> layer;
    // Declared last and therefore destroyed first, while the layer, the scene and the platform
    // folders still exist.
    testsupport::ScopedRenderer renderer;
};

struct MetricsCase {
    int w, h;
    float scale, upper;
};

class RendererMetrics : public Renderer, public ::testing::WithParamInterface<MetricsCase> {};

}  // namespace

TEST_P(RendererMetrics, ScaleAndUpperAreaFollowTheScreen) {
    const MetricsCase& c = GetParam();
    start(c.w, c.h);
    EXPECT_NEAR(g->scale, c.scale, 1e-4);
    // While the cut stays under its cap the screen height drops out: h - 500s - (h - 1280s) =
    // 780s. At 1440 x 2960 the cut would be 2960 - 2560 = 400, above the cap of 180 x 2 = 360, so
    // 1600 remains.
    EXPECT_NEAR(g->upperAreaHeight, c.upper, 1e-2);
    EXPECT_NEAR(g->upperAreaCenterY, c.upper / 2, 1e-2);
    // The halving is done in integers before the cast, so a width of 721 has its centre at 360 and
    // not at 360.5.
    EXPECT_EQ(g->centerX, static_cast<float>(c.w / 2));
    EXPECT_EQ(g->centerY, static_cast<float>(c.h / 2));
}

// 720 x 1400: 1400 - 500, less min(1400 - 1280, 180). 1080 x 1920 at 1920 / 1400 (there
// the smaller cut leaves 780 x scale); 1440 x 2960 at width / 720, the aspect being below
// 720 / 1400; 721 x 1402 just below that aspect too.
INSTANTIATE_TEST_SUITE_P(Screens, RendererMetrics,
                         ::testing::Values(MetricsCase{720, 1400, 1.0f, 780.0f},
                                           MetricsCase{1080, 1920, 1920.0f / 1400.0f, 780.0f * 1920.0f / 1400.0f},
                                           MetricsCase{1440, 2960, 2.0f, 2960.0f - 1000.0f - 360.0f},
                                           MetricsCase{721, 1402, 721.0f / 720.0f, 780.0f * 721.0f / 720.0f}),
                         [](const auto& info) {
                             // The result becomes part of the test name, where GoogleTest accepts
                             // letters, digits and underscores and wants each name to be unique.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST_F(Renderer, WideScreensSpreadTheReferencePoints) {
    start(1400, 1400);  // scale 1, e = 1400 - 1024 = 376
    // The order is centre, inner left, inner right, outer left, outer right, with steps of 376 / 8
    // = 47 and 376 / 4 = 94.
    EXPECT_EQ(g->referencePoints[0].x, 700);
    EXPECT_NEAR(g->referencePoints[1].x, 700 - 47, 1e-4);
    EXPECT_NEAR(g->referencePoints[2].x, 700 + 47, 1e-4);
    EXPECT_NEAR(g->referencePoints[3].x, 700 - 94, 1e-4);
    EXPECT_NEAR(g->referencePoints[4].x, 700 + 94, 1e-4);
    for (const auto& p : g->referencePoints) EXPECT_EQ(p.y, 700);
}

TEST_F(Renderer, NarrowScreensKeepEveryReferencePointAtTheCentre) {
    start(720, 1400);
    // 720 - 1024 is negative. The spread stops at zero there; otherwise the left and right points
    // would change sides.
    for (const auto& p : g->referencePoints) EXPECT_EQ(p, platform::Vec2(360, 700));
}

TEST_F(Renderer, StartsWithItsDefaultsAndStoresTheLanguage) {
    start();
    // Black is just the starting colour: the first frame end changes it to white.
    EXPECT_EQ(g->colorWord, 0x000000);
    EXPECT_EQ(g->alphaByte, 255);
    EXPECT_TRUE(g->drawEnabled);
    EXPECT_FALSE(g->tintOn);
    EXPECT_EQ(g->aniSize, 1.0f);
    EXPECT_EQ(g->battleTimeScale, 1.0f);
    EXPECT_EQ(g->screenTimeScale, 1.0f);
    EXPECT_EQ(g->languageCode, "en");
    EXPECT_EQ(g->stringBaseName, "string_etc");
    EXPECT_EQ(platform::UserDefault::getInstance()->getStringForKey("LANGUAGE"), "1");
    // Entry 0 points straight up in engine space, entry 90 to the left.
    EXPECT_NEAR(g->unitVectors[0].x, 0, 1e-6);
    EXPECT_NEAR(g->unitVectors[0].y, 1, 1e-6);
    EXPECT_NEAR(g->unitVectors[90].x, -1, 1e-6);
    // Four programs, each binding position, colour and texture coordinate to 0, 1, 2.
    for (const auto& p : {g->grayProgram, g->normalProgram, g->whiteProgram, g->colorMatrixProgram}) {
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->isLinked());
        EXPECT_EQ(p->getAttribLocation("a_position"), 0);
        EXPECT_EQ(p->getAttribLocation("a_color"), 1);
        EXPECT_EQ(p->getAttribLocation("a_texCoord"), 2);
    }
    EXPECT_EQ(g->whiteProgram->getFragmentFile(), "white.fsh");
    EXPECT_EQ(g->blurProgram, nullptr);
}

TEST_F(Renderer, AnyRequestedLanguageEndsAsEnglishWithTheCjkFont) {
    // Stored before start(), so that the renderer meets the 5 while it is being made.
    platform::UserDefault::getInstance()->setStringForKey("LANGUAGE", "5");
    start();
    EXPECT_EQ(g->languageIndex, 1);
    g->setLanguage(5);
    EXPECT_EQ(g->languageCode, "en");
    // The stored choice is overwritten as well, so a later start reads "1" and not the requested
    // 5.
    EXPECT_EQ(platform::UserDefault::getInstance()->getStringForKey("LANGUAGE"), "1");
    EXPECT_EQ(g->fontFileForLanguage(), "fonts/NotoSansCJK-Bold.ttc");
    EXPECT_EQ(g->plainLabels[0]->getTTFConfig().fontFilePath, "fonts/NotoSansCJK-Bold.ttc");
}

TEST_F(Renderer, SettersClampAndFlagAsTheDrawStateExpects) {
    start();
    // Costumes run from 0 to 49. A value outside ends at 0 here, not at the nearest limit: 50 does
    // not become 49.
    g->setAniCostume(50);
    EXPECT_EQ(g->costumeIndex, 0);
    g->setAniCostume(-1);
    EXPECT_EQ(g->costumeIndex, 0);
    g->setAniCostume(49);
    EXPECT_EQ(g->costumeIndex, 49);

    g->setAniColor(255, 255, 255);
    EXPECT_FALSE(g->tintOn);
    // One channel below full is enough to switch the tint on. Bytes are divided by 256, so 254
    // becomes 0.9921875, while full white counts as no tint.
    g->setAniColor(255, 254, 255);
    EXPECT_TRUE(g->tintOn);
    EXPECT_FLOAT_EQ(g->tint[1], 254.0f / 256.0f);
    g->setAniColorF(1, 1, 1);
    EXPECT_FALSE(g->tintOn);

    // Neutral values, size 1 and rotation 0, leave their flags off.
    g->setAniSize(1);
    EXPECT_FALSE(g->aniSizeOn);
    g->setAniSize(2);
    EXPECT_TRUE(g->aniSizeOn);
    g->setAniRotate(0);
    EXPECT_FALSE(g->aniRotateOn);

    // The word is split into bytes from the top: 0x12, 0x34, 0x56. The float form divides by 256,
    // so 0x12 gives 18 / 256 = 0.0703125.
    g->setColor(0x123456);
    EXPECT_EQ(g->colorBytes[0], 0x12);
    EXPECT_EQ(g->colorBytes[2], 0x56);
    EXPECT_FLOAT_EQ(g->colorF[0], 0x12 / 256.0f);
    // Alpha is held within 0 to 1, and the byte form follows it.
    g->setAlphaF(1.5f);
    EXPECT_EQ(g->alphaF, 1.0f);
    EXPECT_EQ(g->alphaByte, 255);
    g->setAlphaF(-1);
    EXPECT_EQ(g->alphaByte, 0);

    // The low hex digit of the flags sets the horizontal shift and the high digit the vertical
    // one: 1 gives half the size, 2 the whole size, and 0 in the vertical digit gives none.
    EXPECT_EQ(RXGraphics::GetHorAlign(40, 0x12), 40);
    EXPECT_EQ(RXGraphics::GetHorAlign(40, 0x21), 20);
    EXPECT_EQ(RXGraphics::GetVerAlign(40, 0x21), 40);
    EXPECT_EQ(RXGraphics::GetVerAlign(40, 0x12), 20);
    EXPECT_EQ(RXGraphics::GetVerAlign(40, 0x02), 0);
}

TEST_F(Renderer, FrameEndResetsOnlyColourAndTint) {
    start();
    // Each setting is moved off its default first, so that an unexpected reset would show.
    g->setColorF(1, 0, 0);
    g->setAniColor(10, 20, 30);
    g->setAlphaF(0.5f);
    g->setAniSize(2);
    g->setAniFlip(true);
    g->setAniRotate(30);
    g->setAniShader(1);
    g->setAniCostume(3);
    g->setAniPause(true);
    g->setClip(10, 10, 100, 100, 1);
    g->frameTime = 0.02f;
    g->removeUnusedSprite();
    EXPECT_EQ(g->colorWord, 0xFFFFFF);
    EXPECT_EQ(g->colorBytes[1], 255);
    // Word, bytes and floats are reset together, and the float is exactly 1, not 255 / 256.
    EXPECT_EQ(g->colorF[1], 1.0f);
    EXPECT_FALSE(g->tintOn);
    EXPECT_EQ(g->tint[0], 1.0f);
    // From here on the values outlive the frame. Code that changes alpha, size, flip, rotation,
    // shader, costume or pause has to put them back itself, or the next frame draws with them.
    EXPECT_EQ(g->alphaF, 0.5f);
    EXPECT_EQ(g->aniSize, 2.0f);
    EXPECT_TRUE(g->aniFlip);
    EXPECT_EQ(g->aniRotate, 30.0f);
    EXPECT_EQ(g->shaderType, 1);
    EXPECT_EQ(g->costumeIndex, 3);
    EXPECT_TRUE(g->aniPause);
    EXPECT_EQ(g->savedClip[0], 10.0f);
    EXPECT_NEAR(g->marqueeOffset, -2.0f, 1e-5);  // 0.02 s x 100 x scale 1
}

TEST_F(Renderer, AFrameWithFewerDrawsHidesExactlyTheSurplus) {
    start();
    auto gid = sheet(1);
    RXAniObjInfo object;
    for (int i = 0; i < 5; ++i) g->addVertices(gid.get(), &object, 100, 100, false);
    // The counter starts at 100000 and moves on by one for each sprite, so later draws lie on top.
    EXPECT_EQ(g->zNormal, 100005);
    g->removeUnusedSprite();
    EXPECT_EQ(g->zNormal, 100000);
    EXPECT_EQ(g->zBack, 0);
    ASSERT_EQ(g->sprites.size(), 5u);
    for (int i = 0; i < 3; ++i) g->addVertices(gid.get(), &object, 100, 100, false);
    // The first sprite of the new frame starts the counter again.
    EXPECT_EQ(g->sprites[0].sprite->getLocalZOrder(), 100000);
    // Three of the five pooled sprites were used in this frame, so numbers 3 and 4, still visible
    // from the frame before, are hidden now.
    g->removeUnusedSprite();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g->sprites[static_cast<std::size_t>(i)].sprite->isVisible(), i < 3) << i;
    EXPECT_EQ(sprites().size(), 3u);
    EXPECT_EQ(g->sprites.size(), 5u);  // the pool never shrinks
    // A second frame end with no draws in between closes an empty frame, which hides the remaining
    // three.
    g->removeUnusedSprite();
    EXPECT_TRUE(sprites().empty());
}

TEST_F(Renderer, BackImagesLieUnderEverythingFromTheNormalCounter) {
    start();
    auto gid = sheet(2);
    gid->images[1]->back = true;
    RXAniObjInfo front, back;
    back.image = 1;
    g->addVertices(gid.get(), &front, 10, 10, false);
    g->addVertices(gid.get(), &back, 20, 20, false);
    // Back images count up from 0 and the others from 100000. The back image was drawn second, yet
    // it comes first in the render order.
    EXPECT_EQ(g->zBack, 1);
    auto list = sprites();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->z, 0);
    EXPECT_EQ(list[1]->z, 100000);
}

TEST_F(Renderer, ImageDrawsWithKeyValuesPlaceScaleAndColourTheSprite) {
    start(720, 1400);
    auto gid = sheet(1);
    // The load scale multiplies both axes but not the offset: x becomes 1.5 x 2 = 3, y becomes 1 x
    // 2 = 2, and the position moves by plain 10 and 4.
    gid->loadScale = 2.0f;
    RXAniObjInfo object;
    object.x = 10;
    object.y = 4;
    object.scaleX = 1.5f;
    object.alpha = 0.5f;
    // Colour is read from the cur fields even in a draw with key values, whereas alpha and
    // brightness come here from the fields without cur.
    object.curRed = 0.5f;
    object.brightness = 0.8f;
    g->setAniColorF(1, 0.5f, 1);
    g->addVertices(gid.get(), &object, 100, 200, false);
    auto list = sprites();
    ASSERT_EQ(list.size(), 1u);
    const platform::Sprite* sprite = g->sprites[0].sprite.get();
    EXPECT_EQ(sprite->getPosition(), platform::Vec2(110, 1400 - 200 - 4));
    EXPECT_EQ(sprite->getScaleX(), 3.0f);
    EXPECT_EQ(sprite->getScaleY(), 2.0f);
    EXPECT_EQ(sprite->getAnchorPoint(), platform::Vec2(0.5f, 0.75f));
    // 0.5 x 255 = 127.5, with the fraction cut off.
    EXPECT_EQ(list[0]->opacity, 127);
    // Shader 0: the node stays white and the colour goes to the sprite's own uniform.
    EXPECT_EQ(list[0]->color, (platform::Color3B{255, 255, 255}));
    // Object colour times tint, channel by channel: 0.5 x 1, 1 x 0.5, 1 x 1. The fourth component
    // carries the brightness.
    EXPECT_EQ(list[0]->colorMul, (platform::Vec4{0.5f, 0.5f, 1.0f, 0.8f}));
    EXPECT_EQ(list[0]->program->getFragmentFile(), "colorMatrix.fsh");
    EXPECT_EQ(list[0]->blend, platform::BlendFunc::alphaPremultiplied());
    // The drawn quad: 10 x 20 texture pixels at scale (3, 2), anchor at (0.5, 0.75).
    EXPECT_NEAR(list[0]->screenRect.origin.x, 110 - 15, 1e-3);
    // An anchor 0.75 up from the bottom is 0.25 down from the top, so 10 of the 40 pixels lie
    // above y 204.
    EXPECT_NEAR(list[0]->screenRect.origin.y, 204 - 10, 1e-3);
    EXPECT_NEAR(list[0]->screenRect.size.width, 30, 1e-3);
    EXPECT_NEAR(list[0]->screenRect.size.height, 40, 1e-3);
}

TEST_F(Renderer, HorizontalFlipMirrorsOffsetAnchorAndRotation) {
    start();
    auto gid = sheet(1);
    // This flag of the image selects the additive blend checked at the end.
    gid->images[0]->additive = true;
    RXAniObjInfo object;
    object.x = 10;
    object.rotation = 30;
    object.flipY = true;
    g->setAniFlip(true);
    g->addVertices(gid.get(), &object, 100, 100, false);
    const platform::Sprite* sprite = g->sprites[0].sprite.get();
    // The offset of 10 is taken to the other side: 100 - 10.
    EXPECT_EQ(sprite->getPosition().x, 90);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getRotation(), -30);
    // The vertical flip turns 0.75 into 1 - 0.75 = 0.25. The horizontal anchor is mirrored too,
    // but 0.5 maps to itself.
    EXPECT_EQ(sprite->getAnchorPoint(), platform::Vec2(0.5f, 0.25f));
    EXPECT_EQ(sprite->getBlendFunc(), platform::BlendFunc::additive());
}

TEST_F(Renderer, RotationTurnsTheOffsetWithTheSquareRootOfTheSize) {
    start();
    auto gid = sheet(1);
    RXAniObjInfo object;
    object.x = 10;
    object.rotation = 5;
    g->setAniSize(4);
    g->setAniRotate(90);
    g->addVertices(gid.get(), &object, 100, 100, false);
    const platform::Sprite* sprite = g->sprites[0].sprite.get();
    // Distance 20 (sqrt(4 x 100)), not 40, turned to 90 degrees: straight down the screen.
    EXPECT_NEAR(sprite->getPosition().x, 100, 1e-3);
    EXPECT_NEAR(sprite->getPosition().y, 1400 - 100 - 20, 1e-3);
    // The object's own 5 degrees are added to the sprite's angle but do not turn the offset, which
    // follows the global 90 alone.
    EXPECT_EQ(sprite->getRotation(), 95);
    EXPECT_EQ(sprite->getScaleX(), 4);
}

TEST_F(Renderer, CurrentValuesComeFromPlaybackWithoutTheGlobalRotation) {
    start();
    auto gid = sheet(1);
    RXAniObjInfo object;
    object.worldX = 7;
    object.worldY = 3;
    object.curRotation = 12;
    object.curAlpha = 1;
    object.curScaleX = 2;
    object.curBrightness = 0.5f;
    g->setAniRotate(90);
    g->setAniSize(2);
    g->setAniFlip(true);
    g->addVertices(gid.get(), &object, 100, 100, true);
    const platform::Sprite* sprite = g->sprites[0].sprite.get();
    // The world offset is added as it stands: 100 + 7 and 100 + 3. The flip does not mirror it and
    // the size does not stretch it.
    EXPECT_EQ(sprite->getPosition(), platform::Vec2(107, 1400 - 103));
    EXPECT_EQ(sprite->getRotation(), 12);
    // The global size still applies to the scale, 2 x 2, although the global rotation is ignored.
    EXPECT_EQ(sprite->getScaleX(), 4);
    EXPECT_TRUE(sprite->isFlippedX());
}

TEST_F(Renderer, TiltsUseTheQuadRotationAndA3DTurn) {
    start();
    auto gid = sheet(1);
    RXAniObjInfo object;
    object.rotation = 20;
    object.tiltX = 10;
    object.tiltY = 30;
    g->addVertices(gid.get(), &object, 0, 0, false);
    const platform::Sprite* sprite = g->sprites[0].sprite.get();
    // With a tilt, the rotation moves to the quad with its sign turned, and the 3D rotation holds
    // the tilts, the one about y negated.
    EXPECT_EQ(sprite->getQuadRotation(), -20);
    EXPECT_EQ(sprite->getRotation3D(), (platform::Vec3{10, -30, 0}));
    // Without tilts the rotation goes back to the z axis of the 3D rotation. No frame has ended,
    // so this draw takes the next pooled sprite, sprites[1].
    object.tiltX = object.tiltY = 0;
    g->addVertices(gid.get(), &object, 0, 0, false);
    EXPECT_EQ(g->sprites[1].sprite->getQuadRotation(), 0);
    EXPECT_EQ(g->sprites[1].sprite->getRotation3D(), (platform::Vec3{0, 0, 20}));
}

TEST_F(Renderer, EverySpriteKeepsItsOwnColourUniform) {
    start();
    auto gid = sheet(1);
    RXAniObjInfo object;
    g->setAniColorF(0.25f, 1, 1);
    g->addVertices(gid.get(), &object, 0, 0, false);
    g->setAniColorF(1, 1, 0.75f);
    g->addVertices(gid.get(), &object, 0, 0, false);
    auto list = sprites();
    ASSERT_EQ(list.size(), 2u);
    // Uniforms are read when the scene renders, after both draws. With one shared program both
    // sprites would show the colour set last.
    EXPECT_NE(list[0]->program, list[1]->program);
    EXPECT_EQ(list[0]->colorMul.x, 0.25f);
    EXPECT_EQ(list[1]->colorMul.z, 0.75f);
}

TEST_F(Renderer, GrayAndWhiteShadersColourTheNodeInstead) {
    start();
    auto gid = sheet(1);
    RXAniObjInfo object;
    object.curRed = 0.5f;
    g->setAniShader(1);
    g->addVertices(gid.get(), &object, 0, 0, false);
    g->setAniShader(2);
    g->addVertices(gid.get(), &object, 0, 0, false);
    g->setAniShader(7);  // no such shader: the sprite keeps what it had
    g->addVertices(gid.get(), &object, 0, 0, false);
    auto list = sprites();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->program, g->grayProgram.get());
    // With this shader the colour goes to the node as bytes: 0.5 x 255 is cut to 127.
    EXPECT_EQ(list[0]->color, (platform::Color3B{127, 255, 255}));
    EXPECT_EQ(list[1]->program, g->whiteProgram.get());
    // This sprite came fresh from the pool, so the shader it keeps is 0.
    EXPECT_EQ(g->sprites[2].shaderType, 0);
}

TEST_F(Renderer, ImagesOutsideTheSheetOrWithDrawingOffDrawNothing) {
    start();
    auto gid = sheet(2);
    RXAniObjInfo object;
    // The sheet holds images 0 and 1; 2 is the first index past its end.
    for (short index : {short(-1), short(2), short(300)}) {
        object.image = index;
        g->addVertices(gid.get(), &object, 0, 0, false);
    }
    // A valid index again, so that the missing sheet and then the switched-off drawing are the
    // sole reasons for drawing nothing.
    object.image = 0;
    g->addVertices(nullptr, &object, 0, 0, false);
    g->setDraw(0);
    g->addVertices(gid.get(), &object, 0, 0, false);
    // A refused draw must not take a pooled sprite either, since the count decides what a frame
    // end hides.
    EXPECT_EQ(g->spritesUsed, 0);
    EXPECT_TRUE(sprites().empty());
}

TEST_F(Renderer, CostumeTablesPickTheDrawnImage) {
    start();
    auto gid = sheet(4);
    gid->images[0]->hasCostumeTable = true;
    // The costume number is the index into this table and the entry is the image to draw instead.
    // Image 2 gets a width of 30 so that the texture width tells which image was chosen.
    gid->images[0]->costumeTable = {0, 2, -1, 99};
    gid->images[2]->width = 30;
    RXAniObjInfo object;
    auto widthFor = [&](int costume) {
        g->setAniCostume(costume);
        g->addVertices(gid.get(), &object, 0, 0, false);
        // The sprite drawn last is at spritesUsed - 1, as the pool is handed out in order.
        return g->sprites[static_cast<std::size_t>(g->spritesUsed - 1)].sprite->getTextureRect().size.width;
    };
    EXPECT_EQ(widthFor(1), 30);  // entry 1 names image 2
    EXPECT_EQ(widthFor(2), 10);  // -1 keeps the image
    EXPECT_EQ(widthFor(3), 10);  // an entry beyond the sheet keeps the image
    EXPECT_EQ(widthFor(9), 10);  // beyond the table
    EXPECT_EQ(widthFor(0), 10);
}

TEST_F(Renderer, ClipRectanglesAreCutToTheScreenAndCarriedByTheNextNode) {
    start(720, 1400);
    g->setClip(-10, 20, 100, 50, 1);
    EXPECT_EQ(g->clipLeft, 0);
    EXPECT_EQ(g->clipRight, 90);  // the right edge stays where it was
    EXPECT_EQ(g->clipTop, 20);
    EXPECT_EQ(g->clipBottom, 70);
    EXPECT_EQ(g->scissorRect, platform::Rect(0, 1400 - 70, 90, 50));
    EXPECT_EQ(g->savedClip[0], -10);
    // 700 + 100 and 1390 + 100 pass the screen edges and are cut to 720 and 1400, leaving 20 x 10.
    // The last argument is 0, so savedClip keeps the earlier rectangle, which was stored uncut.
    g->setClip(700, 1390, 100, 100, 0);
    EXPECT_EQ(g->clipRight, 720);
    EXPECT_EQ(g->clipBottom, 1400);
    EXPECT_EQ(g->scissorRect, platform::Rect(700, 0, 20, 10));
    EXPECT_EQ(g->savedClip[0], -10);  // not saved
    // The factor scales the scissor rectangle, the screen height included: y is 1400 x 2 - (10 +
    // 20) x 2 = 2740.
    g->clipFactor = 2;
    g->setClip(10, 10, 20, 20, 0);
    EXPECT_EQ(g->scissorRect, platform::Rect(20, 2800 - 60, 40, 40));
    g->clipFactor = 1;

    auto gid = sheet(1);
    RXAniObjInfo object;
    g->setClip(0, 0, 100, 100, 0);
    // setClip leaves the rectangle pending until a node is drawn. This node takes it over and
    // clears the mark; the next one is drawn under the same clip with nothing pending.
    g->addVertices(gid.get(), &object, 0, 0, false);
    EXPECT_FALSE(g->clipPending);
    g->addVertices(gid.get(), &object, 0, 0, false);
    // Resetting puts the full screen in place of the old rectangle. It too travels with a node,
    // since otherwise the earlier clip would stay in force.
    g->reSetClip();
    g->addVertices(gid.get(), &object, 0, 0, false);
    auto list = sprites();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0]->clipEnabled);
    EXPECT_EQ(list[0]->clipRect, platform::Rect(0, 1300, 100, 100));
    EXPECT_EQ(list[1]->clipRect, platform::Rect(0, 1300, 100, 100));
    EXPECT_EQ(list[2]->clipRect, platform::Rect(0, 0, 720, 1400));
}

TEST_F(Renderer, LabelPoolsFollowTheOutlineFlagWhenMade) {
    start();
    ASSERT_EQ(g->plainLabels.size(), 100u);
    ASSERT_EQ(g->outlinedLabels.size(), 250u);
    ASSERT_EQ(g->polygonNodes.size(), 50u);
    const platform::Label& plain = *g->plainLabels[0];
    EXPECT_EQ(plain.getTTFConfig().fontSize, 35);
    // The anchor is the top centre, so text hangs below the point it is drawn at.
    EXPECT_EQ(plain.getAnchorPoint(), platform::Vec2(0.5f, 1.0f));
    EXPECT_EQ(plain.getAdditionalKerning(), -1);
    EXPECT_EQ(plain.getLineSpacing(), -10);
    EXPECT_FALSE(plain.isVisible());
    // The outline is applied when a label is made. The flag was off at that time, so even this
    // pool has none.
    EXPECT_FALSE(g->outlinedLabels[0]->hasOutline());
    EXPECT_EQ(g->polygonNodes[0]->getLineWidth(), 2);

    // Changing the flag does not restyle existing labels, hence the freeFont and loadFont below.
    g->fntSetOutLine(true, 0x102030);
    g->notch = true;
    g->freeFont();
    EXPECT_FALSE(g->notch);
    EXPECT_TRUE(g->outlinedLabels.empty());
    g->loadFont(g->fontFileForLanguage());
    EXPECT_EQ(g->outlinedLabels[0]->getOutlineSize(), 3);
    EXPECT_EQ(g->outlinedLabels[0]->getOutlineColor(), (platform::Color4B{0x10, 0x20, 0x30, 255}));
    EXPECT_FALSE(g->plainLabels[0]->hasOutline());
    // 100 plain labels, 250 outlined ones and 50 polygon nodes. The freed labels have left the
    // layer, or the count would be higher.
    EXPECT_EQ(layer->getChildrenCount(), 400u);
}

TEST_F(Renderer, LabelsTakeTheColourZAndClipOfTheFrame) {
    start();
    g->fntSetSize(1);
    g->setColor(30, 60, 90);
    g->setAlphaF(0.5f);
    g->setClip(0, 0, 50, 50, 0);
    platform::Vec2 size = g->drawTFTString(100, 200, "abc");
    EXPECT_NEAR(size.x, 50.5f, 1e-4);
    EXPECT_NEAR(size.y, 42.0f, 1e-4);
    g->setAniShader(1);
    // The flag also selects the pool at draw time: "abc" took a plain label, and "x" takes an
    // outlined one.
    g->fntSetOutLine(true, 0);
    g->drawTFTString(10, 20, "x");
    const auto& list = scene->render();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].text, "abc");
    EXPECT_EQ(list[0].textColor, (platform::Color4B{30, 60, 90, 127}));
    EXPECT_EQ(list[0].opacity, 127);
    // Labels draw their z from the same counter as sprites, so text and images stack in the order
    // of their draw calls.
    EXPECT_EQ(list[0].z, 100000);
    EXPECT_TRUE(list[0].clipEnabled);
    EXPECT_NEAR(list[0].screenRect.origin.y, 200, 1e-3);  // top centre at the point
    EXPECT_NEAR(list[0].screenRect.origin.x, 100 - 25.25f, 1e-3);
    // (30 + 60 + 90) / 3 = 60 in each channel, with alpha unchanged.
    EXPECT_EQ(list[1].textColor, (platform::Color4B{60, 60, 60, 127}));  // grey: the mean
    EXPECT_EQ(g->plainUsed, 1);
    EXPECT_EQ(g->outlinedUsed, 1);
    // Drawn labels stay until a frame that does not use them ends.
    g->removeUnusedSprite();
    EXPECT_EQ(scene->render().size(), 2u);
    // The first frame end closed the frame that drew both labels; this one closes a frame without
    // text, so they are hidden.
    g->removeUnusedSprite();
    EXPECT_TRUE(scene->render().empty());
    // At font size 0 the draw reports a zero size.
    g->fntSetSize(0);
    EXPECT_EQ(g->drawTFTString(0, 0, "y"), platform::Vec2());
}
