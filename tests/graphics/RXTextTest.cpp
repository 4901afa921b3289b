// Text drawing: mark-up colours, alignment, line breaks, moving and fitted texts, the label
// pools. Labels advance half their 35-pixel size less one pixel of kerning per character
// and are 42 pixels high a line.
#include <cstdio>

#include "DrawFixture.h"

namespace {

constexpr float kGlyph = 17.5f;
constexpr float kLine = 42.0f;

float widthOf(int glyphs) { return glyphs * kGlyph - (glyphs - 1); }

class Text : public DrawFixture {
protected:
    std::vector<Cmd> labels() { return frame(Cmd::Kind::Label); }
};

}  // namespace

TEST_F(Text, ColourTagsDrawSegmentsCentredOnTheTextWithoutTags) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "<cff2727>%s</c>/%s", "3", "10");
    g->setColor(0, 0, 255);
    g->drawString(360, 500, buf, 0x11);
    EXPECT_EQ(g->colorBytes[2], 255);  // the tag's colour is gone again
    EXPECT_EQ(g->colorBytes[0], 0);
    auto l = labels();
    ASSERT_EQ(l.size(), 2u);
    const float x0 = 360 - widthOf(4) / 2;  // "3/10"
    EXPECT_EQ(l[0].text, "3");
    EXPECT_EQ(l[0].textColor.r, 0xff);
    EXPECT_EQ(l[0].textColor.g, 0x27);
    EXPECT_FLOAT_EQ(l[0].screenRect.origin.x, x0);
    EXPECT_FLOAT_EQ(l[0].screenRect.origin.y, 500 - kLine / 2);
    EXPECT_EQ(l[1].text, "/10");
    EXPECT_EQ(l[1].textColor.r, 0);
    EXPECT_EQ(l[1].textColor.b, 255);
    EXPECT_FLOAT_EQ(l[1].screenRect.origin.x, x0 + kGlyph);
}

TEST_F(Text, AlignmentPutsTheNamedCornerOnThePoint) {
    struct Case {
        int align;
        float left, top;
    } cases[] = {
        {0x00, 300, 400},
        {0x11, 300 - widthOf(4) / 2, 400 - kLine / 2},
        {0x22, 300 - widthOf(4), 400 - kLine},
        {0x12, 300 - widthOf(4), 400 - kLine / 2},
    };
    for (const Case& c : cases) {
        g->drawString(300, 400, "abcd", c.align);
        auto l = labels();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_FLOAT_EQ(l[0].screenRect.origin.x, c.left) << c.align;
        EXPECT_FLOAT_EQ(l[0].screenRect.origin.y, c.top) << c.align;
    }
    // 3.5 times the font size for the call only.
    g->drawString(0, 0, "ab", 0, 1);
    EXPECT_FLOAT_EQ(labels()[0].screenRect.size.width, widthOf(2) * 3.5f);
    EXPECT_FLOAT_EQ(g->fontSize, 1.0f);
}

TEST_F(Text, LineBreaksAndWrapping) {
    g->drawString(100, 100, "ab\ncd", 0);
    auto one = labels();
    ASSERT_EQ(one.size(), 1u);  // the label breaks the line itself
    EXPECT_EQ(one[0].text, "ab\ncd");

    g->drawString(100, 100, "<c00ff00>ab\ncd", 0);
    auto two = labels();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].text, "ab");
    EXPECT_EQ(two[1].text, "cd");
    EXPECT_FLOAT_EQ(two[1].screenRect.origin.y - two[0].screenRect.origin.y, kLine);
    EXPECT_FLOAT_EQ(two[1].screenRect.origin.x, two[0].screenRect.origin.x);

    // Plain text wraps at the line width; mark-up text does not.
    g->fntSetLineWidth(widthOf(5));
    g->drawString(0, 0, "abc def ghi", 0);
    g->drawString(0, 300, "<c000000>abc def ghi", 0);
    auto wrapped = labels();
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_FLOAT_EQ(wrapped[0].screenRect.size.height, 3 * kLine - 20);
    EXPECT_FLOAT_EQ(wrapped[1].screenRect.size.height, kLine);
}

TEST_F(Text, OtherTagsAreTextAndUtf8StaysWhole) {
    g->drawString(0, 0, "<b>x\xed\x95\x9c</c>\xc3\xa9", 0);
    auto l = labels();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].text, "<b");
    EXPECT_EQ(l[1].text, "x\xed\x95\x9c");
    EXPECT_EQ(l[2].text, "\xc3\xa9");
    // A '>' that ends the text stays in it.
    g->drawString(0, 0, "a<b>", 0);
    l = labels();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1].text, "<b>");
}

TEST_F(Text, MoreSegmentsThanTheTableDrawWhatFits) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "<c112233>\xc3\xa9</c>";
    g->fntSetOutLine(true, 0);
    g->drawString(0, 0, text, 0);
    auto l = labels();
    ASSERT_FALSE(l.empty());
    // Three segments a repeat (tag, text, closing tag) and an empty one after each '>'.
    EXPECT_LE(l.size(), static_cast<std::size_t>(RXGraphics::kTextSegments));
    for (const auto& c : l) EXPECT_EQ(c.text, "\xc3\xa9");
    std::string breaks(400, '\n');
    g->drawString(0, 0, "a" + breaks + "<c000000>b", 0);
    EXPECT_EQ(labels().size(), 1u);
}

TEST_F(Text, MovingAndFittedTexts) {
    // Shorter than the box: drawn once with the given alignment.
    EXPECT_FALSE(g->drawMovingString(300, 300, 500, "abc", 0x11));
    auto once = labels();
    ASSERT_EQ(once.size(), 1u);
    EXPECT_FLOAT_EQ(once[0].screenRect.origin.x, 300 - widthOf(3) / 2);

    // Longer: three copies under a clip narrowed to the box.
    EXPECT_FALSE(g->drawMovingString(300, 300, 50, "abcdefgh", 0x11));
    auto moving = labels();
    ASSERT_EQ(moving.size(), 3u);
    EXPECT_TRUE(moving[0].clipEnabled);
    EXPECT_FLOAT_EQ(moving[0].clipRect.size.width, 50);
    EXPECT_FLOAT_EQ(moving[1].screenRect.origin.x, 300);

    // A text twice as wide as the box is drawn at half the size.
    const float w = g->getStringLen("abcdefghijkl", 0).x;
    g->fntSetLineWidth(1000);
    EXPECT_FALSE(g->drawAutoScaleString(0, 0, w / 2, "abcdefghijkl", 0));
    EXPECT_FLOAT_EQ(labels()[0].screenRect.size.width, w / 2);
    EXPECT_FLOAT_EQ(g->fontSize, 1.0f);
    EXPECT_FLOAT_EQ(g->lineWidth, 0.0f);
}

TEST_F(Text, FontSizeZeroGreyShaderAndMeasuring) {
    EXPECT_FLOAT_EQ(g->getStringLen("<cff0000>ab</c>cd", 0).x, widthOf(4));
    g->fntSetSize(0);
    g->drawString(0, 0, "a", 0);
    EXPECT_TRUE(g->drawMovingString(0, 0, 10, "a", 0));
    EXPECT_TRUE(g->drawAutoScaleString(0, 0, 10, "a", 0));
    EXPECT_FLOAT_EQ(g->getStringLen("abc", 0).x, 0);
    EXPECT_TRUE(labels().empty());
    g->fntSetSize(1);

    g->setColor(30, 60, 91);
    g->setAniShader(1);
    g->drawString(0, 0, "a", 0);
    g->setAniShader(0);
    auto l = labels();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].textColor.r, 60);
    EXPECT_EQ(l[0].textColor.g, 60);
    EXPECT_EQ(l[0].textColor.b, 60);
}

TEST_F(Text, PoolLimits) {
    // 100 plain labels a frame.
    for (int i = 0; i < 105; ++i) g->drawString(0, 0, "p", 0);
    EXPECT_EQ(labels().size(), 100u);
    // 250 outlined; after that nothing is drawn from either pool.
    g->fntSetOutLine(true, 0);
    for (int i = 0; i < 260; ++i) g->drawString(0, 0, "o", 0);
    g->fntSetOutLine(false, 0);
    g->drawString(0, 0, "p", 0);
    EXPECT_FLOAT_EQ(g->getStringLen("abc", 0).x, 0);
    auto l = labels();
    EXPECT_EQ(l.size(), 250u);
    for (const auto& c : l) EXPECT_EQ(c.text, "o");
}
