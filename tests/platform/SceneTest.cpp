/*
 * Checks the platform layer from PNG bytes up to the draw commands a scene lists for a frame. The
 * first tests decode small pictures made in memory and carry them into textures; the later ones
 * build node trees, call render() and read the commands in draw order. Early scene and label tests
 * compare with numbers worked out by hand, while later ones take a fresh scene or node as the
 * reference. A scene keeps its commands and scissor state from one render() to the next, so the
 * number and order of those calls matter here.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/GLProgram.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Texture.h"
#include "support/GidWriter.h"
#include "support/TempDir.h"

namespace scenetest {
using namespace platform;

namespace {

// Pixels are appended row by row from the top, four bytes each, so pixel (x, y) starts at byte (y
// * w + x) * 4. Red encodes the column and green the row, which lets a test tell swapped axes or
// flipped rows apart. The cast wraps from column or row 7 on (7 * 40 = 280 becomes 24), so values
// are distinct in order only for small pictures.
std::vector<std::uint8_t> gradient(int w, int h) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            rgba.push_back(static_cast<std::uint8_t>(x * 40));
            rgba.push_back(static_cast<std::uint8_t>(y * 40));
            rgba.push_back(0x80);
            rgba.push_back(0xFF);
        }
    return rgba;
}

// The tolerance absorbs float rounding from anchors, scales and rotations. Tests that need exact
// floats compare bits instead.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

}  // namespace

TEST(Image, DecodesPngBytesIntoRowsTopFirst) {
    std::string png = testsupport::encodePng(3, 2, gradient(3, 2));
    Image image;
    ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    // An ASSERT, because the lines below index into the buffer and must not run on a shorter one.
    ASSERT_EQ(image.getDataLen(), 3u * 2u * 4u);
    // Pixel (2, 1): red 80, green 40.
    EXPECT_EQ(image.getData()[(1 * 3 + 2) * 4], 80);
    // Byte 20 starts pixel (2, 1) in a picture 3 wide, and 21 is its green. With rows stored
    // bottom first, this place would hold the pixel of row 0, whose green is 0.
    EXPECT_EQ(image.getData()[(1 * 3 + 2) * 4 + 1], 40);
}

// One Image takes all the refused inputs in turn, so the checks at the end cover the state after
// every failure: no size and no pixels left from a partial decode.
TEST(Image, RefusesWhatIsNotAWholePicture) {
    std::string png = testsupport::solidPng(8, 8, 1, 2, 3);
    Image image;
    const auto* bytes = reinterpret_cast<const unsigned char*>(png.data());
    EXPECT_FALSE(image.initWithImageData(bytes, png.size() / 2));
    EXPECT_FALSE(image.initWithImageData(bytes, 8));  // the signature alone
    // Eight bytes, as long as a PNG signature, so it is the content and not the length that gets
    // this refused.
    EXPECT_FALSE(image.initWithImageData(reinterpret_cast<const unsigned char*>("GIF89a.."), 8));
    EXPECT_FALSE(image.initWithImageData(nullptr, 0));
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_TRUE(image.getData().empty());
}

// The file's own structure is checked before the decoder sees a byte: a damaged chunk, a cut
// file or a header the decoder would allocate for is refused with its reason.
TEST(Image, ThePngStructureIsCheckedBeforeTheDecoder) {
    // All damaged inputs below are derived from this one valid file, which is checked first.
    // Otherwise a refusal could come from the base file and not from the damage.
    const std::string png = testsupport::solidPng(8, 8, 1, 2, 3);
    const auto bytes = [](const std::string& b) { return reinterpret_cast<const unsigned char*>(b.data()); };
    std::string error;
    ASSERT_TRUE(Image::checkPngStructure(bytes(png), png.size(), &error)) << error;
    // Covers every cut, from no bytes at all to one byte short of the whole file. No error string
    // is passed here, so the check must also work without a place for its reason.
    for (std::size_t n = 0; n < png.size(); ++n)
        EXPECT_FALSE(Image::checkPngStructure(bytes(png), n)) << "a prefix of " << n << " bytes";

    // The IHDR chunk: its length at 8, its type at 12, width and height at 16 and 20.
    auto withCrc = [](std::string b, std::size_t chunk) {
        // PNG stores the length big-endian. Each byte goes through uint8_t first, because a plain
        // char may be signed and a value of 0x80 or more would then spread ones over the higher
        // bits.
        const std::uint32_t length = static_cast<std::uint8_t>(b[chunk]) << 24 | static_cast<std::uint8_t>(b[chunk + 1]) << 16 |
                                     static_cast<std::uint8_t>(b[chunk + 2]) << 8 | static_cast<std::uint8_t>(b[chunk + 3]);
        // The CRC covers the four type bytes and the data but not the length field, hence the
        // start at chunk + 4 and the count length + 4. For an IHDR at 8 with 13 data bytes that is
        // bytes 12 to 28.
        const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(b.data() + chunk + 4), length + 4);
        // Writes the checksum big-endian right behind the data: for the IHDR at 8 that is 8 + 8 +
        // 13 = 29 up to 32.
        for (int i = 0; i < 4; ++i) b[chunk + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        return b;
    };
    // Overwrites header bytes in a copy and then renews the IHDR checksum. Without the renewal
    // every patched header would be refused for its CRC and the check meant by the case would not
    // be reached. The value replaces as many bytes as it has, so all offsets stay put.
    auto patched = [&](std::size_t at, std::string value) {
        std::string b = png;
        b.replace(at, value.size(), value);
        return withCrc(b, 8);
    };
    // Each row pairs one kind of damage with a part of the reason it must give. The first flips a
    // bit without renewing the CRC, since the CRC is its subject. The last one writes the length
    // directly: patched() would use that huge length to find the data and leave the string. Values
    // with zero bytes are built with an explicit size, as a plain literal would end at the first
    // zero. The 0x1001 width is 4097, one above the limit.
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {png.substr(0, 20) + std::string(1, static_cast<char>(png[20] ^ 1)) + png.substr(21), "IHDR fails its CRC-32"},
        {patched(16, std::string("\0\0\x10\x01", 4)), "larger than 4096"},
        {patched(16, std::string(4, '\0')), "empty"},
        {patched(24, std::string("\x03\x02", 2)), "no such colour type and depth"},
        {patched(26, std::string("\x01", 1)), "unknown method"},
        {patched(12, "IHDX"), "IHDR is not the first chunk"},
        {std::string(png).replace(8, 4, std::string("\x7f\xff\xff\xff", 4)), "longer than the bytes"},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that a reason left by the case before cannot satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(Image::checkPngStructure(bytes(c.bytes), c.bytes.size(), &error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        Image image;
        // The full loader must refuse the same bytes, so the structure check cannot be passed by
        // while only its direct call works.
        EXPECT_FALSE(image.initWithImageData(bytes(c.bytes), c.bytes.size())) << c.reason;
    }
}

// Each channel keeps its upper four bits, and reading spreads them back over eight by repeating
// the digit: 0xF0 gives 0xFF, 0x80 gives 0x88 and 0x10 gives 0x11. Two bytes a pixel make 8 bytes
// for the 2 x 2 picture.
TEST(Texture, KeepsPixelsInFourBitsPerChannelWhenAsked) {
    std::string png = testsupport::solidPng(2, 2, 0xF0, 0x80, 0x10, 0xFF);
    Image image;
    ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    Texture2D texture;
    ASSERT_TRUE(texture.initWithImage(image, PixelFormat::RGBA4444));
    EXPECT_EQ(texture.getPixelFormat(), PixelFormat::RGBA4444);
    EXPECT_EQ(texture.getData().size(), 2u * 2u * 2u);
    EXPECT_EQ(texture.pixelAt(1, 1), (Color4B{0xFF, 0x88, 0x11, 0xFF}));
    // A column outside the texture reads as transparent black and not as a pixel of another row.
    EXPECT_EQ(texture.pixelAt(5, 0), (Color4B{0, 0, 0, 0}));
    // An Image that was never filled has no pixels, and the texture refuses it.
    EXPECT_FALSE(texture.initWithImage(Image(), PixelFormat::RGBA8888));
}

TEST(TextureCache, SharesOneTexturePerFileUntilRemoved) {
    // Has to exist before the file is written and looked up, because resourceRoot() supplies the
    // directory for the picture.
    testsupport::ScopedPlatformPaths paths;
    testsupport::writeFile(paths.resourceRoot() + "back.png", testsupport::solidPng(1, 1, 255, 255, 255));
    auto* cache = TextureCache::getInstance();
    auto first = cache->addImage("back.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getPixelsWide(), 1);
    // Compares the handles, not the pixels: a second request for the same file must give the very
    // same texture.
    EXPECT_EQ(cache->addImage("back.png"), first);
    EXPECT_EQ(cache->getTextureForKey(first->getKey()), first);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    // The key is taken from the texture itself, and it is read from there once more after the
    // removal, so the handle held here has to outlast the cache entry.
    cache->removeTextureForKey(first->getKey());
    EXPECT_EQ(cache->getTextureForKey(first->getKey()), nullptr);
}

TEST(GLProgram, IsHeldByNameWithItsBindingsAndUniforms) {
    auto program = GLProgram::createWithFilenames("normal.vsh", "colorMatrix.fsh");
    program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, 0);
    program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, 2);
    EXPECT_TRUE(program->link());
    EXPECT_EQ(program->getAttribLocation("a_texCoord"), 2);
    // A name that was not bound answers -1, since 0 is a valid location and is in use for the
    // position here.
    EXPECT_EQ(program->getAttribLocation("a_color"), -1);
    auto state = GLProgramState::create(program);
    Vec4 v;
    // Asking for a uniform before it is set reports false, so a caller can tell an unset one from
    // one set to zeros.
    EXPECT_FALSE(state->getUniformVec4("v_colorMul", &v));
    state->setUniformVec4("v_colorMul", Vec4{0.5f, 1, 1, 2});
    // The second value for the same name replaces the first, which is why the count below stays at
    // 1.
    state->setUniformVec4("v_colorMul", Vec4{0.25f, 1, 1, 2});
    ASSERT_TRUE(state->getUniformVec4("v_colorMul", &v));
    EXPECT_EQ(v, (Vec4{0.25f, 1, 1, 2}));
    EXPECT_EQ(state->uniformCount(), 1u);
}

// The z order decides first, and equal values keep the order of addChild: b (1), then a and c
// (both 5, a added earlier). The hidden sprite has the lowest z and would come first if it were
// listed. Scene and layer add no command of their own, so three sprites give exactly three
// commands.
TEST(Scene, DrawsVisibleNodesInZOrderThenArrivalOrder) {
    auto scene = Scene::create(Size(100, 200));
    auto layer = Layer::create();
    scene->addChild(layer);
    auto a = Sprite::create(), b = Sprite::create(), c = Sprite::create(), hidden = Sprite::create();
    layer->addChild(a, 5);
    layer->addChild(b, 1);
    layer->addChild(c, 5);
    layer->addChild(hidden, 0);
    hidden->setVisible(false);
    const auto& list = scene->render();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].node, b.get());
    EXPECT_EQ(list[1].node, a.get());
    EXPECT_EQ(list[2].node, c.get());
    // Moves c from 5 to 0, below b at 1, and the next frame must already list it first.
    layer->reorderChild(c.get(), 0);
    EXPECT_EQ(scene->render()[0].node, c.get());
}

// The tree uses y upwards and the commands use y downwards, so a box is flipped by its top edge:
// screen y = window height - (engine y + height).
TEST(Scene, PlacesSpritesOnScreenWithYDownwards) {
    auto scene = Scene::create(Size(100, 200));
    auto sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, 10, 20));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(30, 150);  // engine y up: the bottom edge 50 px below the top
    sprite->setScale(2, 1);
    scene->addChild(sprite);
    const auto& list = scene->render();
    ASSERT_EQ(list.size(), 1u);
    // With the anchor at the bottom left the sprite covers x 30 to 50 and y 150 to 170 in the
    // tree, where the scale doubles only the width. On a window 200 high its top lands at 200 -
    // 170 = 30.
    expectRect(list[0].screenRect, 30, 30, 20, 20);

    // A quarter turn of the quad about its centre swaps the extents.
    sprite->setScale(1);
    // With the anchor in the middle, (50, 100) is the centre of the 10 x 20 quad. Turned, it is 20
    // x 10 and reaches from 40 to 60 across and, on screen, from 95 to 105.
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setPosition(50, 100);
    sprite->setQuadRotation(90);
    expectRect(scene->render()[0].screenRect, 40, 95, 20, 10);
    // The node's own rotation turns it clockwise on screen.
    sprite->setQuadRotation(0);
    sprite->setRotation(90);
    const auto& turned = scene->render()[0];
    // The box is the same for a turn either way, so it cannot show the direction. The corner can:
    // from (-5, -10) about the centre, a clockwise turn leads to (-10, 5), which is (40, 95) on
    // screen, while the other way would lead to (60, 105).
    expectRect(turned.screenRect, 40, 95, 20, 10);
    // Bottom-left source corner goes to the top left after a clockwise quarter turn.
    EXPECT_NEAR(turned.corners[0].x, 40, 1e-3);
    EXPECT_NEAR(turned.corners[0].y, 95, 1e-3);
}

// The scissor is a running state that passes from command to command in z order, not a property of
// one sprite. Each sprite has its index as z, so sprite 1 switches it on, 2 inherits it and 3
// switches it off.
TEST(Scene, ScissorChangesHoldForLaterNodesAndLaterFrames) {
    auto scene = Scene::create(Size(100, 200));
    std::vector<std::shared_ptr<Sprite>> s;
    for (int i = 0; i < 4; ++i) {
        s.push_back(Sprite::create());
        scene->addChild(s.back(), i);
    }
    s[1]->setScissorChange(true, Rect(1.9f, 2.5f, -4, 30.7f));
    s[3]->setScissorChange(false, Rect());
    const auto& list = scene->render();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_FALSE(list[0].clipEnabled);
    EXPECT_TRUE(list[1].clipEnabled);
    expectRect(list[1].clipRect, 1, 2, 0, 30);  // truncated, negative width as 0
    EXPECT_TRUE(list[2].clipEnabled);
    EXPECT_FALSE(list[3].clipEnabled);
    // Drawn changes are used up; the state they left stays for the next frame.
    EXPECT_FALSE(s[1]->getScissorChange().pending);
    // Only sprite 1 asks for a change in this frame. Sprite 0 is unclipped because the first frame
    // ended with the scissor off, and sprite 3 is now clipped because its request to switch off
    // was used up in that frame.
    s[1]->setScissorChange(true, Rect(0, 0, 10, 10));
    const auto& next = scene->render();
    EXPECT_FALSE(next[0].clipEnabled);
    EXPECT_TRUE(next[2].clipEnabled);
    EXPECT_TRUE(next[3].clipEnabled);
    // The frame ends with the scissor on, and this is the state from which another frame would
    // start.
    EXPECT_TRUE(scene->renderState().scissorEnabled);
}

TEST(Scene, ReportsTextureColourProgramAndBlendOfASprite) {
    auto scene = Scene::create(Size(100, 100));
    Image image;
    std::string png = testsupport::solidPng(4, 4, 9, 9, 9);
    ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    auto texture = std::make_shared<Texture2D>();
    ASSERT_TRUE(texture->initWithImage(image, PixelFormat::RGBA4444));
    auto sprite = Sprite::create();
    sprite->setTexture(texture);
    // Giving a new sprite a texture also sets its rectangle to the whole 4 x 4 texture, so the
    // narrower rectangle is set after it.
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 4, 4));
    sprite->setTextureRect(Rect(1, 1, 2, 2));
    sprite->setColor(Color3B{10, 20, 30});
    sprite->setOpacity(128);
    sprite->setFlippedX(true);
    sprite->setBlendFunc(BlendFunc::additive());
    auto state = GLProgramState::create(GLProgram::createWithFilenames("normal.vsh", "colorMatrix.fsh"));
    // The value set on the program state is not only kept there: it has to arrive in the command
    // as colorMul.
    state->setUniformVec4("v_colorMul", Vec4{1, 0.5f, 0.25f, 1});
    sprite->setGLProgramState(state);
    scene->addChild(sprite);
    const DrawCommand& cmd = scene->render()[0];
    EXPECT_EQ(cmd.texture, texture.get());
    EXPECT_EQ(cmd.textureRect, Rect(1, 1, 2, 2));
    EXPECT_EQ(cmd.color, (Color3B{10, 20, 30}));
    EXPECT_EQ(cmd.opacity, 128);
    EXPECT_TRUE(cmd.flipX);
    EXPECT_EQ(cmd.blend, BlendFunc::additive());
    EXPECT_EQ(cmd.program->getFragmentFile(), "colorMatrix.fsh");
    EXPECT_EQ(cmd.colorMul, (Vec4{1, 0.5f, 0.25f, 1}));
}

// A character is half the font size wide and a line is 1.2 times the font size high. Kerning is
// added between characters, so n characters have n - 1 gaps, and line spacing is added between
// lines. Settings stay on the label from one step to the next.
TEST(Label, MeasuresWithFixedAdvanceLineHeightKerningAndSpacing) {
    auto label = Label::createWithTTF(TTFConfig{"fonts/any.ttc", 35, 0}, "abc");
    // 3 x 17.5 advance, 2 x -1 kerning; one line of 1.2 x 35.
    label->setAdditionalKerning(-1);
    EXPECT_NEAR(label->getContentSize().width, 50.5f, 1e-4);
    EXPECT_NEAR(label->getContentSize().height, 42.0f, 1e-4);
    label->setLineSpacing(-10);
    label->setString("ab\n\xED\x95\x9C");  // a three-byte character counts once
    // The wider line counts: 2 x 17.5 - 1 = 34, against 17.5 for the second. The height is two
    // lines and one gap, 2 x 42 - 10 = 74.
    EXPECT_NEAR(label->getContentSize().width, 34.0f, 1e-4);
    EXPECT_NEAR(label->getContentSize().height, 74.0f, 1e-4);
    label->enableOutline(Color4B{0, 0, 0, 255}, 3);
    // The outline adds its size on both sides: 34 + 2 x 3 = 40.
    EXPECT_NEAR(label->getContentSize().width, 40.0f, 1e-4);
    label->setString("");
    // An empty text has no size at all, even with the outline of 3 still set.
    EXPECT_EQ(label->getContentSize(), Size());

    // A negative outline size adds nothing; if it counted, the width below would be 65 and not 67.
    label->enableOutline(Color4B{}, -1);
    label->setScale(2);
    label->setAnchorPoint(Vec2(0.5f, 1.0f));
    label->setPosition(100, 300);
    label->setString("abcd");  // 4 x 17.5 - 3 = 67 wide
    Rect box = label->getBoundingBox();
    // The anchor is the middle of the top edge, so the doubled box of 134 x 84 reaches 67 to the
    // left of x = 100 and 84 down from y = 300. The line spacing of -10 is still set but has no
    // effect on a single line.
    expectRect(box, 100 - 67, 300 - 84, 134, 84);
}

// Five characters (25 px) fit into 27 px and six do not. The first text breaks at its second
// blank, which belongs to neither line; the second has no blank and is cut after five characters.
// A width of 0 turns wrapping off.
TEST(Label, WrapsAtTheLastBlankOrInsideALongWord) {
    auto label = Label::createWithTTF(TTFConfig{"f.ttf", 10, 0}, "aa bb cc");  // 5 px a character
    label->setMaxLineWidth(27);
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"aa bb", "cc"}));
    label->setString("abcdefgh");
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"abcde", "fgh"}));
    label->setMaxLineWidth(0);
    EXPECT_EQ(label->getLines().size(), 1u);
}

TEST(Scene, ListsLabelTextAndPolygonPrimitives) {
    auto scene = Scene::create(Size(200, 200));
    auto label = Label::createWithTTF(TTFConfig{"f.ttf", 10, 0}, "hi");
    label->setTextColor(Color4B{1, 2, 3, 200});
    scene->addChild(label, 2);
    auto poly = DrawNode::create(2);
    poly->drawRect(Vec2(10, 10), Vec2(30, 50), Color4F{1, 0, 0, 1});
    scene->addChild(poly, 1);
    // A DrawNode without any primitive lists no command, although it is visible and has a place in
    // the order.
    auto empty = DrawNode::create();
    scene->addChild(empty, 3);
    const auto& list = scene->render();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, DrawCommand::Kind::Polygon);
    // In the tree the rectangle reaches up to y = 50, so its top on screen is 200 - 50 = 150. The
    // border width of 2 does not enlarge the box.
    expectRect(list[0].screenRect, 10, 150, 20, 40);
    ASSERT_EQ(list[0].primitives->size(), 1u);
    EXPECT_EQ((*list[0].primitives)[0].borderWidth, 2.0f);
    EXPECT_EQ(list[1].kind, DrawCommand::Kind::Label);
    EXPECT_EQ(list[1].text, "hi");
    EXPECT_EQ(list[1].textColor, (Color4B{1, 2, 3, 200}));
}

// The list reuses the buffers of the frame before: texts too long to be held in place move
// between labels, grow, shrink, and a sprite or a hidden label in between takes none of them.
TEST(Scene, EveryFrameListsEachLabelsOwnTextWhateverTheFrameBeforeHeld) {
    auto scene = Scene::create(Size(400, 200));
    auto first = Label::createWithTTF(TTFConfig{"f.ttf", 10, 0}, "a text too long to be held in place");
    auto second = Label::createWithTTF(TTFConfig{"f.ttf", 10, 0}, "short");
    auto third = Label::createWithTTF(TTFConfig{"f.ttf", 10, 0}, "another text that needs a buffer");
    scene->addChild(first, 1);
    scene->addChild(Sprite::create(), 2);
    scene->addChild(second, 3);
    scene->addChild(third, 4);
    // Each call renders one more frame and collects the label texts in draw order, so a call moves
    // the scene on and is not a mere look at it.
    auto texts = [&] {
        std::vector<std::string> out;
        for (const DrawCommand& cmd : scene->render())
            if (cmd.kind == DrawCommand::Kind::Label) out.push_back(cmd.text);
        return out;
    };
    struct Step {
        const char* first;
        const char* second;
        const char* third;
        bool secondShown;
    };
    // The steps build on each other: each one starts from the commands the step before left, so
    // their order is part of the test. The final step returns to the texts of the first after a
    // frame that listed fewer commands.
    const Step steps[] = {
        {"a text too long to be held in place", "short", "another text that needs a buffer", true},
        {"tiny", "now the second label holds a long text", "another text that needs a buffer", true},
        {"the first label grows into a text longer than any before it", "", "x", true},
        {"a text too long to be held in place", "hidden, but long enough to need a buffer", "the end", false},
        {"a text too long to be held in place", "short", "another text that needs a buffer", true},
    };
    for (const Step& s : steps) {
        first->setString(s.first);
        second->setString(s.second);
        third->setString(s.third);
        second->setVisible(s.secondShown);
        std::vector<std::string> expected{s.first};
        // A label with an empty text lists no command, just like a hidden one. In the third step
        // only three commands remain for the four nodes, and the text of the third label moves up
        // into the one that held the second.
        if (s.secondShown && *s.second) expected.push_back(s.second);
        expected.push_back(s.third);
        EXPECT_EQ(texts(), expected) << s.first;
    }
}

namespace {

// A field of floats, bit for bit (so 0 and -0 differ), and by value for a readable failure.
#define EXPECT_SAME_BITS(a, e)                            \
    do {                                                  \
        EXPECT_TRUE(sameBits(a, e)) << #a " in its bits"; \
        EXPECT_EQ(a, e);                                  \
    } while (0)

// Every field of two commands, exactly.
void expectSameCommand(const DrawCommand& a, const DrawCommand& e) {
    EXPECT_EQ(a.kind, e.kind);
    // Compares the node by address. A caller that holds a command against one of a twin node has
    // to set this pointer first.
    EXPECT_EQ(a.node, e.node);
    EXPECT_EQ(a.z, e.z);
    EXPECT_SAME_BITS(a.screenRect, e.screenRect);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_SAME_BITS(a.corners[k], e.corners[k]);
    EXPECT_EQ(a.texture, e.texture);
    EXPECT_SAME_BITS(a.textureRect, e.textureRect);
    EXPECT_EQ(a.flipX, e.flipX);
    EXPECT_EQ(a.flipY, e.flipY);
    EXPECT_EQ(a.color, e.color);
    EXPECT_EQ(a.opacity, e.opacity);
    EXPECT_SAME_BITS(a.colorMul, e.colorMul);
    EXPECT_EQ(a.program, e.program);
    EXPECT_EQ(a.blend, e.blend);
    EXPECT_EQ(a.clipEnabled, e.clipEnabled);
    EXPECT_SAME_BITS(a.clipRect, e.clipRect);
    EXPECT_EQ(a.text, e.text);
    EXPECT_EQ(a.textColor, e.textColor);
    EXPECT_EQ(a.primitives, e.primitives);
    EXPECT_SAME_BITS(a.transform.a, e.transform.a);
    EXPECT_SAME_BITS(a.transform.b, e.transform.b);
    EXPECT_SAME_BITS(a.transform.c, e.transform.c);
    EXPECT_SAME_BITS(a.transform.d, e.transform.d);
    EXPECT_SAME_BITS(a.transform.tx, e.transform.tx);
    EXPECT_SAME_BITS(a.transform.ty, e.transform.ty);
    EXPECT_EQ(a.particleCount, e.particleCount);
}

// Every field of two draw lists, exactly.
void expectSameCommands(const std::vector<DrawCommand>& actual, const std::vector<DrawCommand>& expected) {
    // An ASSERT inside a helper leaves only the helper, which is enough to keep the loop from
    // reading past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        expectSameCommand(actual[i], expected[i]);
    }
}

// The list a new scene of the same window makes of these nodes (each taken from its scene).
std::vector<DrawCommand> freshList(const std::vector<std::pair<std::shared_ptr<Node>, int>>& nodes) {
    // Adding a node here moves it out of the scene it was in, so a test calls this after the last
    // render() it needs of its own scene. The list is returned as a copy, because the fresh scene
    // ends with this function. The commands still point to the nodes, which the caller has to keep
    // alive if it follows those pointers.
    auto fresh = Scene::create(Size(100, 100));
    for (const auto& [node, z] : nodes) fresh->addChild(node, z);
    return fresh->render();
}

}  // namespace

// A frame fills the last frame's commands again in place: whatever kind of node a command
// held before, it lists what a fresh list would (no text, program or primitives left over).
TEST(Scene, ACommandFilledAgainListsWhatAFreshListWould) {
    // The nodes are chosen so that each sets fields the next does not use: a long text, then
    // flips, tint, blend and program, then primitives, and last a plain sprite that must show
    // defaults.
    auto label = Label::createWithTTF(TTFConfig{"f.ttf", 10, 0}, "a label with a text too long to be held in place");
    label->setTextColor(Color4B{1, 2, 3, 4});
    auto tinted = Sprite::create();
    tinted->setTextureRect(Rect(1, 2, 3, 4));
    tinted->setFlippedX(true);
    tinted->setFlippedY(true);
    tinted->setColor(Color3B{5, 6, 7});
    tinted->setOpacity(8);
    tinted->setBlendFunc(BlendFunc::additive());
    auto program = GLProgramState::create(GLProgram::createWithFilenames("normal.vsh", "colorMatrix.fsh"));
    program->setUniformVec4(GLProgram::colorMulLocation(), Vec4{0.5f, 0.5f, 0.5f, 2});
    tinted->setGLProgramState(program);
    auto polygon = DrawNode::create(2);
    polygon->drawRect(Vec2(10, 10), Vec2(30, 50), Color4F{1, 0, 0, 1});
    polygon->setPosition(3, 4);
    auto plain = Sprite::create();
    plain->setTextureRect(Rect(0, 0, 5, 5));
    plain->setPosition(20, 30);
    const std::vector<std::pair<std::shared_ptr<Node>, int>> nodes{{label, 1}, {tinted, 2}, {polygon, 3}, {plain, 4}};

    auto scene = Scene::create(Size(100, 100));
    for (const auto& [node, z] : nodes) scene->addChild(node, z);
    ASSERT_EQ(scene->render().size(), 4u);
    // Each node now lands in the command another kind filled the frame before.
    label->setVisible(false);
    tinted->setGLProgramState(nullptr);
    const std::vector<DrawCommand> again = scene->render();
    // Hiding the label moves each node up by one: the tinted sprite fills the command that held
    // the label, the polygon the one that held the tinted sprite, and the plain sprite the one
    // that held the polygon.
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].node, tinted.get());
    EXPECT_EQ(again[0].program, nullptr);
    EXPECT_EQ(again[1].kind, DrawCommand::Kind::Polygon);
    // The nodes are the same objects in both lists, so even the node pointers must agree. The
    // label is still hidden and is left out of both.
    expectSameCommands(again, freshList(nodes));
}

// A sprite nothing changed lists the command it listed the frame before; any change of what
// it puts on screen, of its parent or of the clip before it, is listed as a fresh list has it.
TEST(Scene, ASpriteListsEveryChangeOfWhatItShows) {
    auto texture = std::make_shared<Texture2D>();
    auto other = std::make_shared<Texture2D>();
    // The change gets all the objects that can influence the command of the sprite, since several
    // cases leave the sprite itself untouched and alter its parent, its neighbour or its program.
    struct Case {
        const char* change;
        std::function<void(Node& parent, Sprite& s, Sprite& before, GLProgramState& program)> apply;
    };
    const Case cases[] = {
        {"nothing", [](Node&, Sprite&, Sprite&, GLProgramState&) {}},
        {"the same values again",
         [](Node&, Sprite& s, Sprite&, GLProgramState&) {
             // These are the values the sprite already has from the setup below, so the setters
             // run without any real change.
             s.setPosition(30, 40);
             s.setScale(2, 3);
             s.setOpacity(200);
         }},
        {"position", [](Node&, Sprite& s, Sprite&, GLProgramState&) { s.setPosition(31, 40); }},
        {"position and opacity",
         [](Node&, Sprite& s, Sprite&, GLProgramState&) {
             s.setPosition(31.3f, 39.7f);
             s.setOpacity(3);
         }},
        {"turned quad, then position",
         [](Node&, Sprite& s, Sprite&, GLProgramState&) {
             s.setQuadRotation(30);
             s.setRotation(15);
             s.setPosition(-2.5f, 77.25f);
         }},
        {"anchor", [](Node&, Sprite& s, Sprite&, GLProgramState&) { s.setAnchorPoint(Vec2(0, 1)); }},
        {"scale", [](Node&, Sprite& s, Sprite&, GLProgramState&) { s.setScaleY(-3); }},
        {"rotation", [](Node&, Sprite& s, Sprite&, GLProgramState&) { s.setRotation(30); }},
        {"tilt", [](Node&, Sprite& s, Sprite&, GLProgramState&) { s.setRotation3D(Vec3{10, 20, 0}); }},
        {"quad rotation", [](Node&, Sprite& s, Sprite&, GLProgramState&) { s.setQuadRotation(45); }},
        {"opacity", [](Node&, Sprite& s, Sprite&, GLProgramState&) { s.setOpacity(3); }},
        {"colour", [](Node&, Sprite& s, Sprite&, GLProgramState&) { s.setColor(Color3B{1, 2, 3}); }},
        {"texture rectangle", [](Node&, Sprite& s, Sprite&, GLProgramState&) { s.setTextureRect(Rect(1, 1, 9, 7)); }},
        {"texture", [&](Node&, Sprite& s, Sprite&, GLProgramState&) { s.setTexture(other); }},
        {"flip", [](Node&, Sprite& s, Sprite&, GLProgramState&) { s.setFlippedY(true); }},
        {"blend", [](Node&, Sprite& s, Sprite&, GLProgramState&) { s.setBlendFunc(BlendFunc::additive()); }},
        {"uniform of its program",
         [](Node&, Sprite&, Sprite&, GLProgramState& p) {
             // This goes to the shared program state and calls nothing on the sprite, yet the
             // command of the sprite must show the new value.
             p.setUniformVec4(GLProgram::colorMulLocation(), Vec4{0, 1, 0, 1});
         }},
        {"program", [](Node&, Sprite& s, Sprite&, GLProgramState&) { s.setGLProgramState(nullptr); }},
        {"z order", [](Node& parent, Sprite& s, Sprite&, GLProgramState&) { parent.reorderChild(&s, 5); }},
        {"parent moved", [](Node& parent, Sprite&, Sprite&, GLProgramState&) { parent.setPosition(7, 8); }},
        {"clip of the sprite before",
         [](Node&, Sprite&, Sprite& before, GLProgramState&) { before.setScissorChange(true, Rect(1, 2, 30, 40)); }},
        {"its own clip", [](Node&, Sprite& s, Sprite&, GLProgramState&) { s.setScissorChange(true, Rect(0, 0, 9, 9)); }},
    };
    // Each case gets its own tree and scene, so that no change and no scissor state runs on into
    // the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto parent = Layer::create();
        auto before = Sprite::create();
        before->setTextureRect(Rect(0, 0, 4, 4));
        auto s = Sprite::create();
        s->setTexture(texture);
        s->setTextureRect(Rect(0, 0, 8, 6));
        s->setPosition(30, 40);
        s->setScale(2, 3);
        s->setOpacity(200);
        auto program = GLProgramState::create(GLProgram::createWithFilenames("normal.vsh", "colorMatrix.fsh"));
        program->setUniformVec4(GLProgram::colorMulLocation(), Vec4{1, 0.5f, 1, 1});
        s->setGLProgramState(program);
        parent->addChild(before, 1);
        parent->addChild(s, 2);
        auto scene = Scene::create(Size(100, 100));
        scene->addChild(parent);
        // The first frame fills the commands and the second meets an unchanged tree, so the change
        // below falls on commands that have already been repeated once.
        scene->render();
        scene->render();  // listed as before
        c.apply(*parent, *s, *before, *program);
        // Rendered before the tree moves to the fresh scene, since the old scene has nothing left
        // to list afterwards.
        const std::vector<DrawCommand> changed = scene->render();
        // A fresh scene of the same tree: the layer and its sprites as they are now.
        auto fresh = Scene::create(Size(100, 100));
        // A clip change is used up when drawn: the fresh scene is given it again.
        if (c.change == std::string("clip of the sprite before")) before->setScissorChange(true, Rect(1, 2, 30, 40));
        // The cases are told apart by their names, so renaming one in the table means changing it
        // here too. The std::string makes this a comparison of characters and not of pointers.
        if (c.change == std::string("its own clip")) s->setScissorChange(true, Rect(0, 0, 9, 9));
        // The parent moves with both sprites below it, so the fresh list is made from the same
        // objects and its node pointers can be compared as well.
        fresh->addChild(parent);
        expectSameCommands(changed, fresh->render());
    }
}

// The same for a label: its text, colour and layout are part of what it lists.
TEST(Scene, ALabelListsEveryChangeOfWhatItShows) {
    struct Case {
        const char* change;
        std::function<void(Label& l)> apply;
    };
    const Case cases[] = {
        {"nothing", [](Label&) {}},
        {"the same values again",
         [](Label& l) {
             // The text and the colour repeat what the loop below gives the label, and a width of
             // 0 means no wrapping.
             l.setString("two words");
             l.setTextColor(Color4B{9, 8, 7, 6});
             l.setMaxLineWidth(0);
         }},
        {"text", [](Label& l) { l.setString("two other words"); }},
        {"empty text", [](Label& l) { l.setString(""); }},
        {"text colour", [](Label& l) { l.setTextColor(Color4B{9, 8, 7, 5}); }},
        {"opacity", [](Label& l) { l.setOpacity(3); }},
        {"wrap width", [](Label& l) { l.setMaxLineWidth(30); }},
        {"kerning", [](Label& l) { l.setAdditionalKerning(2); }},
        {"line spacing", [](Label& l) { l.setLineSpacing(4); }},
        {"outline", [](Label& l) { l.enableOutline(Color4B{0, 0, 0, 255}, 2); }},
        {"dimensions", [](Label& l) { l.setDimensions(60, 30); }},
        {"position", [](Label& l) { l.setPosition(11, 60); }},
        {"position and text",
         [](Label& l) {
             l.setPosition(11.5f, 60.25f);
             l.setString("moved");
         }},
        {"position and scale",
         [](Label& l) {
             l.setScale(1.7f);
             l.setPosition(-3.1f, 59.9f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto label = Label::createWithTTF(TTFConfig{"f.ttf", 10, 0}, "two words");
        label->setTextColor(Color4B{9, 8, 7, 6});
        label->setPosition(10, 60);
        auto scene = Scene::create(Size(100, 100));
        scene->addChild(label, 1);
        // As with the sprite, one frame fills the command and another repeats it before the change
        // is applied.
        scene->render();
        scene->render();
        c.apply(*label);
        // Kept as a copy, because the next comparison renders the same scene again, which fills
        // its commands in place.
        const std::vector<DrawCommand> changed = scene->render();
        // After the change the label is listed as before again.
        expectSameCommands(scene->render(), changed);
        // Comes last, as it takes the label out of the scene. For the empty text both lists are
        // empty and only their sizes are compared.
        expectSameCommands(changed, freshList({{label, 1}}));
    }
}

// A node that only moves, frame after frame, lists what a twin made at its place lists in a
// fresh scene: its command is kept, but placed again.
TEST(Scene, ANodeThatOnlyMovesListsWhatATwinAtItsPlaceLists) {
    auto texture = std::make_shared<Texture2D>();
    struct Case {
        const char* node;
        // Called once for the node that moves and again in each frame for its twin. Everything but
        // the position must therefore come out the same on every call, and the texture is shared
        // so that its pointer agrees too.
        std::function<std::shared_ptr<Node>(Vec2 at)> make;
    };
    const Case cases[] = {
        {"sprite",
         [&](Vec2 at) {
             auto s = Sprite::create();
             s->setTexture(texture);
             s->setTextureRect(Rect(0, 0, 8, 6));
             s->setPosition(at);
             return std::shared_ptr<Node>(s);
         }},
        {"turned, scaled and flipped sprite",
         [&](Vec2 at) {
             auto s = Sprite::create();
             s->setTextureRect(Rect(2, 3, 9, 5));
             s->setQuadRotation(30);
             s->setRotation(-12.5f);
             s->setScale(1.7f, -0.6f);
             s->setFlippedX(true);
             s->setAnchorPoint(Vec2(0.2f, 0.9f));
             s->setPosition(at);
             return std::shared_ptr<Node>(s);
         }},
        {"tilted sprite",
         [&](Vec2 at) {
             auto s = Sprite::create();
             s->setTextureRect(Rect(0, 0, 7, 7));
             s->setRotation3D(Vec3{10, 20, 30});
             s->setPosition(at);
             return std::shared_ptr<Node>(s);
         }},
        {"label",
         [](Vec2 at) {
             auto l = Label::createWithTTF(TTFConfig{"f.ttf", 10, 1}, "+123");
             l->setTextColor(Color4B{200, 180, 20, 255});
             l->setScale(0.84f);
             l->setAnchorPoint(Vec2(0.5f, 1.0f));
             l->setPosition(at);
             return std::shared_ptr<Node>(l);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        Vec2 at(30.1f, 70.3f);
        std::shared_ptr<Node> node = c.make(at);
        auto scene = Scene::create(Size(100, 100));
        scene->addChild(node, 2);
        for (int frame = 0; frame < 6; ++frame) {
            SCOPED_TRACE(frame);
            // Frames 0 and 1 show the node at rest, so its command is filled and then repeated;
            // from frame 2 on it moves by growing steps. The first leads from x 30.1 to about
            // 32.84, the next to about 36.95. The uneven amounts bring in rounding, so a position
            // derived from the last frame and not from the node could differ in its last bits.
            if (frame > 1) at = Vec2(at.x + 1.37f * static_cast<float>(frame), at.y - 0.71f);
            node->setPosition(at);
            const std::vector<DrawCommand> listed = scene->render();
            std::vector<DrawCommand> twin = freshList({{c.make(at), 2}});
            // The twin is a different object and is already gone here, so its pointer is replaced
            // by that of the moving node. All other fields have to agree by themselves.
            for (DrawCommand& cmd : twin) cmd.node = node.get();
            expectSameCommands(listed, twin);
        }
    }
}

// A node's bounding box, asked again after any change of what it is made of, is the box a
// node made with the final values has.
TEST(Scene, ABoundingBoxFollowsEveryChangeOfItsNode) {
    struct Case {
        const char* change;
        std::function<void(Label& l)> apply;
    };
    const Case cases[] = {
        {"nothing", [](Label&) {}},
        {"position", [](Label& l) { l.setPosition(12.3f, -4.5f); }},
        {"anchor", [](Label& l) { l.setAnchorPoint(Vec2(0, 1)); }},
        {"scale", [](Label& l) { l.setScale(2.5f, 0.5f); }},
        {"rotation", [](Label& l) { l.setRotation(33); }},
        {"tilt", [](Label& l) { l.setRotation3D(Vec3{10, 20, 5}); }},
        {"text", [](Label& l) { l.setString("a longer text\non two lines"); }},
        {"wrap width", [](Label& l) { l.setMaxLineWidth(20); }},
        {"kerning", [](Label& l) { l.setAdditionalKerning(3); }},
        {"line spacing", [](Label& l) { l.setLineSpacing(-2); }},
        {"outline", [](Label& l) { l.enableOutline(Color4B{0, 0, 0, 255}, 2); }},
        {"dimensions", [](Label& l) { l.setDimensions(40, 25); }},
    };
    // Both labels of a case come from here and differ only in whether they were measured before
    // the change.
    auto make = [] {
        auto l = Label::createWithTTF(TTFConfig{"f.ttf", 10, 0}, "two words");
        l->setPosition(10.1f, 60.7f);
        l->setScale(1.3f);
        return l;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto measured = make();
        // The result is not used. The call is there so that a box has been worked out from the old
        // values, and one still given out after the change would show up below.
        measured->getBoundingBox();
        c.apply(*measured);
        auto fresh = make();
        c.apply(*fresh);
        EXPECT_TRUE(sameBits(measured->getBoundingBox(), fresh->getBoundingBox()));
        // The second question comes with nothing changed in between and must give the same bits as
        // the first.
        EXPECT_TRUE(sameBits(measured->getBoundingBox(), fresh->getBoundingBox())) << "asked twice";
    }
}

// A pooled sprite or label is given all its values again every frame. One that was only moved,
// scaled, turned or anchored elsewhere keeps its listed command and has it placed again; any
// other change fills the command again. Either way the command is, bit for bit, the one a fresh
// node of the same values lists in the same place of a fresh scene.
TEST(Scene, APooledNodeListsWhatAFreshNodeOfItsValuesLists) {
    auto texture = std::make_shared<Texture2D>();
    auto other = std::make_shared<Texture2D>();
    auto program = GLProgramState::create(GLProgram::createWithFilenames("normal.vsh", "colorMatrix.fsh"));
    program->setUniformVec4(GLProgram::colorMulLocation(), Vec4{1, 0.5f, 1, 1});
    // What the renderer gives a pooled node every frame.
    struct Look {
        // These start values stay in force unless a case changes them. Some fields concern only
        // sprites and others only labels, and one Look serves both kinds.
        Vec2 at{30.1f, 70.3f};
        float scaleX = 1.5f, scaleY = 0.8f;
        Vec3 turn{0, 0, 0};
        Vec2 anchor{0.5f, 0.5f};
        float quadTurn = 0.0f;
        Color3B color{255, 255, 255};
        std::uint8_t opacity = 200;
        bool otherTexture = false;
        Rect rect{0, 0, 8, 6};
        std::string text = "+123";
        Color4B textColor{200, 180, 20, 255};
    };
    // Every setter runs in every frame, changed or not, so keeping a command depends on the values
    // and not on whether a setter was called. The texture goes before its rectangle, because
    // setting a texture can set the rectangle as well.
    auto give = [&](Node& node, const Look& look) {
        node.setPosition(look.at);
        node.setScale(look.scaleX, look.scaleY);
        node.setRotation3D(look.turn);
        node.setAnchorPoint(look.anchor);
        node.setOpacity(look.opacity);
        if (auto* s = dynamic_cast<Sprite*>(&node)) {
            s->setTexture(look.otherTexture ? other : texture);
            s->setTextureRect(look.rect);
            s->setQuadRotation(look.quadTurn);
            s->setColor(look.color);
            // The program state is handed over only when the sprite does not have it yet, so after
            // the first frame this setter is not called again.
            if (s->getGLProgramState() != program) s->setGLProgramState(program);
        } else if (auto* l = dynamic_cast<Label*>(&node)) {
            l->setString(look.text);
            l->setTextColor(look.textColor);
        }
    };
    const std::function<std::shared_ptr<Node>()> makers[] = {
        [] { return Sprite::create(); },
        [] {
            return Label::createWithTTF(TTFConfig{"f.ttf", 10, 1}, "");
        },
    };

    struct Case {
        const char* change;
        // Applied once more each frame (step 1, 2, 3), as a flying token changes.
        std::function<void(Look&, int step)> apply;
        // Whether the command is expected to be kept. The answer holds for both kinds of node, so
        // a case that expects a new filling changes something on each of them, such as the texture
        // rectangle for the sprite and the text for the label.
        bool listed;
    };
    const Case cases[] = {
        {"nothing", [](Look&, int) {}, true},
        {"moved", [](Look& l, int step) { l.at = Vec2(l.at.x + 1.37f * step, l.at.y - 0.71f); }, true},
        {"scaled", [](Look& l, int) { l.scaleX = l.scaleY = l.scaleX * 0.93f; }, true},
        {"scaled to -0", [](Look& l, int) { l.scaleY = -0.0f; }, true},
        {"turned", [](Look& l, int step) { l.turn.z = 17.5f * step; }, true},
        {"tilted",
         [](Look& l, int step) {
             l.turn = Vec3{10.0f * step, -5.0f, 0};
         },
         true},
        {"anchored elsewhere", [](Look& l, int step) { l.anchor = Vec2(0.1f * step, 1.0f); }, true},
        {"quad turned", [](Look& l, int step) { l.quadTurn = -33.0f * step; }, true},
        {"moved, scaled and turned",
         [](Look& l, int step) {
             // The changes add up over the steps: scaleX goes from 1.5 to 1.2, 0.96 and 0.768. All
             // of them concern only where the node is placed, so the command is still kept.
             l.at = Vec2(l.at.x - 2.25f, l.at.y + 0.3f * step);
             l.scaleX *= 0.8f;
             l.scaleY *= 0.85f;
             l.turn.z -= 9.0f;
         },
         true},
        {"recoloured",
         [](Look& l, int step) {
             // Sprite and label colours are separate fields, and both change so that neither kind
             // of node is left as it was.
             l.color = Color3B{static_cast<std::uint8_t>(10 * step), 20, 30};
             l.textColor.g = static_cast<std::uint8_t>(10 * step);
         },
         false},
        {"faded", [](Look& l, int step) { l.opacity = static_cast<std::uint8_t>(200 - 40 * step); }, false},
        {"retextured or given a new text",
         [](Look& l, int step) {
             // The texture alternates, other in steps 1 and 3 and the first one in step 2, so it
             // differs from the frame before each time. The text runs through +101, +102 and +103,
             // all of the same length, so only its content gives the change away.
             l.otherTexture = step % 2 == 1;
             l.text = "+" + std::to_string(100 + step);
         },
         false},
        {"moved with a longer text or another texture rectangle",
         [](Look& l, int) {
             // A move alone would keep the command. Together with a new text or rectangle it must
             // be filled again, which shows that the placing path is not taken too early.
             l.at = Vec2(l.at.x + 0.5f, l.at.y);
             l.text += "0";
             l.rect.size.width += 1.0f;
         },
         false},
        {"scaled and recoloured",
         [](Look& l, int step) {
             // The scale becomes 1/2, 1/3 and 1/4, a change of place only, while the blue values
             // of 1, 2 and 3 force the new filling.
             l.scaleX = l.scaleY = 1.0f / static_cast<float>(step + 1);
             l.color.b = static_cast<std::uint8_t>(step);
             l.textColor.b = static_cast<std::uint8_t>(step);
         },
         false},
    };
    // A command the listed path keeps carries this mark on to the next frame; a command filled
    // again loses it.
    constexpr int kMark = -77;
    for (const auto& make : makers) {
        for (const Case& c : cases) {
            Look look;
            std::shared_ptr<Node> pooled = make();
            SCOPED_TRACE(std::string(dynamic_cast<Sprite*>(pooled.get()) ? "sprite " : "label ") + c.change);
            auto parent = Layer::create();
            auto before = Sprite::create();
            before->setTextureRect(Rect(0, 0, 4, 4));
            parent->addChild(before, 1);
            parent->addChild(pooled, 2);
            auto scene = Scene::create(Size(100, 100));
            scene->addChild(parent);
            // Two frames with the same look bring the scene to the state in which the command is
            // being repeated before the first step changes anything.
            for (int frame = 0; frame < 2; ++frame) {
                give(*pooled, look);
                scene->render();
            }
            for (int step = 1; step <= 3; ++step) {
                SCOPED_TRACE(step);
                // Guards the index used next: the plain sprite has z 1 and is command 0, the
                // pooled node has z 2 and is command 1.
                ASSERT_EQ(scene->lastDrawList().size(), 2u);
                // The mark has to go into the list the scene itself holds, which is handed out as
                // const, because a copy would not take part in the next frame. It is set anew in
                // each step, since a filled command loses it and the line further down resets only
                // the copy.
                const_cast<DrawCommand&>(scene->lastDrawList()[1]).particleCount = kMark;
                c.apply(look, step);
                give(*pooled, look);
                // A copy, so that the mark can be taken out for the comparison without touching
                // the list of the scene.
                DrawCommand listed = scene->render()[1];
                EXPECT_EQ(listed.particleCount == kMark, c.listed) << "listed as before";
                // A command filled for a sprite or a label has 0 here, so with the mark taken out
                // the kept command can be compared in this field like the others.
                listed.particleCount = 0;

                // The reference tree repeats the plain sprite in front, so that the fresh node
                // also stands second in its list. It is built anew for each step and has seen only
                // the final values, none of the earlier ones.
                auto freshParent = Layer::create();
                auto freshBefore = Sprite::create();
                freshBefore->setTextureRect(Rect(0, 0, 4, 4));
                freshParent->addChild(freshBefore, 1);
                std::shared_ptr<Node> fresh = make();
                give(*fresh, look);
                freshParent->addChild(fresh, 2);
                auto freshScene = Scene::create(Size(100, 100));
                freshScene->addChild(freshParent);
                DrawCommand expected = freshScene->render()[1];
                // The pooled and the fresh node are different objects, so the pointer is the one
                // field that has to be aligned by hand before all fields are compared.
                expected.node = pooled.get();
                expectSameCommand(listed, expected);
            }
        }
    }
}
}  // namespace scenetest
