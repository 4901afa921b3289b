#include "FramePicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/GLProgram.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Texture.h"
#include "support/GidWriter.h"
#include "support/TempDir.h"

namespace {

using platform::Color4B;
using platform::Color4F;
using platform::Vec2;

constexpr int kW = 100, kH = 80;
const Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// A 2 x 1 texture: red on the left, blue on the right.
std::shared_ptr<platform::Texture2D> redBlue() {
    const std::string png = testsupport::encodePng(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    platform::Image image;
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
        s->setAnchorPoint(Vec2(0, 1));
        s->setScale(20, 20);
        s->setPosition(10, kH - 10);
        layer->addChild(s);
        return s;
    }
    const host::Picture& paint(host::PaintOptions options = {}) {
        painter = std::make_unique<host::FramePainter>(kW, kH, options);
        painter->paint(scene->render());
        return painter->picture();
    }

    std::shared_ptr<platform::Scene> scene;
    std::shared_ptr<platform::Layer> layer;
    std::unique_ptr<host::FramePainter> painter;
};

TEST_F(FramePictureTest, ASpriteCoversItsCornersWithItsTextureRectangle) {
    auto sprite = addSprite();
    const host::Picture& p = paint();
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
    EXPECT_EQ(flipped.at(10, 10), (Color4B{0, 0, 128, 255}));
    EXPECT_EQ(flipped.at(40, 10), (Color4B{128, 0, 0, 255}));

    sprite->setOpacity(255);
    auto state = platform::GLProgramState::create(platform::GLProgram::createWithFilenames("gray.vsh", "gray.fsh"));
    sprite->setGLProgramState(state);
    const Color4B g = paint().at(40, 10);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_GT(g.r, 60);
}

TEST_F(FramePictureTest, FilledPolygonsAndOutlinesOfADrawNode) {
    auto node = platform::DrawNode::create(2.0f);
    const Vec2 square[] = {Vec2(20, 20), Vec2(60, 20), Vec2(60, 60), Vec2(20, 60)};  // engine y up
    node->drawPolygon(square, 4, Color4F{0, 1, 0, 1}, 0, Color4F{});
    node->drawLine(Vec2(0, 5), Vec2(99, 5), Color4F{1, 1, 1, 1});
    node->setPosition(5, 0);
    layer->addChild(node);
    const host::Picture& p = paint();
    // The square spans x 25..65 and, with y turned downwards, rows 20..60.
    EXPECT_EQ(p.at(25, 20), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(p.at(64, 59), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(p.at(24, 40), kBlack);
    EXPECT_EQ(p.at(65, 40), kBlack);
    EXPECT_EQ(p.at(40, 19), kBlack);
    EXPECT_EQ(p.at(40, kH - 6), (Color4B{255, 255, 255, 255}));  // the line, 2 px wide
    EXPECT_EQ(p.at(40, kH - 9), kBlack);

    node->setOpacity(128);
    EXPECT_EQ(paint().at(40, 40), (Color4B{0, 128, 0, 255}));
}

TEST_F(FramePictureTest, TheScissorInForceClipsASprite) {
    auto sprite = addSprite();
    // Window pixels with y from the bottom: x 20..35, rows 10..20 from the top.
    sprite->setScissorChange(true, platform::Rect(20, kH - 20, 15, 10));
    const host::Picture& p = paint();
    EXPECT_EQ(p.at(20, 10), kRed);
    EXPECT_EQ(p.at(34, 19), kBlue);
    EXPECT_EQ(p.at(19, 10), kBlack);
    EXPECT_EQ(p.at(35, 10), kBlack);
    EXPECT_EQ(p.at(25, 20), kBlack);
}

TEST_F(FramePictureTest, LabelsAreTextInTheirBoxOrBoxesWithoutTheFont) {
    auto label = platform::Label::createWithTTF({"fonts/NotoSansCJK-Bold.ttc", 20.0f, 0}, "Gold 123");
    label->setTextColor(Color4B{255, 255, 0, 255});
    label->setPosition(50, 40);
    layer->addChild(label);
    const auto box = scene->render().front().screenRect;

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
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (p.at(x, y) != kBlack) {
                    EXPECT_GE(y, box.getMinY());
                    EXPECT_LT(y, box.getMaxY());
                    *first = std::min(*first, x), *last = std::max(*last, x);
                }
    };
    const host::Picture& text = paint();
    ASSERT_TRUE(painter->hasFont()) << "DejaVu Sans is installed by scripts/setup";
    EXPECT_GT(count(text, true), 40);
    int first = 0, last = 0;
    litColumns(text, &first, &last);
    EXPECT_NEAR((first + last) / 2.0, box.getMinX() + box.size.width / 2, 3.0)
        << first << " " << last << " " << box.getMinX() << " " << box.size.width;
    const int textPixels = count(text, true);

    // A label with a set width is text that must fit it: shrunk into its box.
    label->setDimensions(box.size.width, 0);
    const host::Picture& fitted = paint();
    EXPECT_GT(count(fitted, true), 40);
    EXPECT_EQ(count(fitted, false), 0);

    host::PaintOptions boxes;
    boxes.labelsAsBoxes = true;
    const host::Picture& boxed = paint(boxes);
    EXPECT_FALSE(painter->hasFont());
    EXPECT_GT(count(boxed, true), textPixels);  // the whole box is tinted
    EXPECT_EQ(count(boxed, false), 0);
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
    EXPECT_EQ(back.getData(), p.rgba);

    EXPECT_FALSE(host::writePng(p, dir.file("missing/frame.png"), &error));
    EXPECT_NE(error.find("missing/frame.png"), std::string::npos) << error;
    EXPECT_FALSE(host::writePng(host::Picture{}, dir.file("empty.png"), &error));
}

}  // namespace
