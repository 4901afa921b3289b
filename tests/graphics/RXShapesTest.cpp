// Colour setters, rectangles, lines, sectors and numbers drawn from digit frames.
#include <cmath>

#include "DrawFixture.h"

namespace {

class Shapes : public DrawFixture {
protected:
    // The digit frames a frame drew, left to right (image i of the fixture sheet is 10 + i
    // wide and digit frame n shows image n).
    std::vector<int> digitFrames(std::vector<float>* centres = nullptr) {
        std::vector<int> out;
        for (const auto& c : frame(Cmd::Kind::Sprite)) {
            out.push_back(static_cast<int>(c.textureRect.size.width) - 10);
            if (centres) centres->push_back(c.screenRect.origin.x + c.screenRect.size.width / 2);
        }
        return out;
    }
};

}  // namespace

TEST_F(Shapes, ColourAndAlphaSettersKeepTheirFormsInStep) {
    g->setColor(0x123456);
    EXPECT_EQ(g->fillBytes[0], 0x12);
    EXPECT_EQ(g->fillBytes[1], 0x34);
    EXPECT_EQ(g->fillBytes[2], 0x56);
    EXPECT_EQ(g->colorBytes[2], 0x56);
    EXPECT_FLOAT_EQ(g->colorF[0], 0x12 / 256.0f);
    EXPECT_EQ(g->colorWord, 0x123456);

    struct Case {
        float in, fraction;
        int byte;
    } cases[] = {{1.5f, 1.0f, 255}, {-1.0f, 0.0f, 0}, {0.5f, 0.5f, 127}, {NAN, 0.0f, 0}};
    for (const Case& c : cases) {
        g->setAlphaF(c.in);
        EXPECT_FLOAT_EQ(g->alphaF, c.fraction) << c.in;
        EXPECT_EQ(g->alphaByte, c.byte) << c.in;
    }

    // The ARGB form leaves the fill colour.
    g->setARGB(static_cast<int>(0x80FF0000u));
    EXPECT_EQ(g->colorBytes[0], 255);
    EXPECT_EQ(g->alphaByte, 128);
    EXPECT_EQ(g->fillBytes[0], 0x12);
}

TEST_F(Shapes, FillRectStretchesTheBackPictureInTheFillColour) {
    g->setColor(10, 20, 30);
    g->setAlphaF(0.5f);
    g->fillRect(100, 200, 50, 40);
    g->setDraw(0);
    g->fillRect(0, 0, 10, 10);  // drawing off: nothing
    g->setDraw(1);
    auto sprites = frame(Cmd::Kind::Sprite);
    ASSERT_EQ(sprites.size(), 1u);
    const auto& c = sprites[0];
    EXPECT_FLOAT_EQ(c.screenRect.origin.x, 100);
    EXPECT_FLOAT_EQ(c.screenRect.origin.y, 200);
    EXPECT_FLOAT_EQ(c.screenRect.size.width, 50);
    EXPECT_FLOAT_EQ(c.screenRect.size.height, 40);
    EXPECT_EQ(c.texture, g->backTexture.get());
    EXPECT_EQ(c.color.r, 10);
    EXPECT_EQ(c.color.b, 30);
    EXPECT_EQ(c.opacity, 127);
    // A filled rectangle takes five z steps.
    g->fillRect(0, 0, 1, 1);
    g->fillRect(0, 0, 1, 1);
    auto two = frame(Cmd::Kind::Sprite);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].z - two[0].z, 5);
}

TEST_F(Shapes, OutlinesAndLinesUseTheFractionsAndThePool) {
    g->setColor(255, 0, 0);
    g->setAlphaF(1.0f);
    g->drawRect(10, 20, 30, 40);
    g->drawLine(0, 0, 100, 50, 7);
    g->setDraw(0);
    g->drawRect(0, 0, 5, 5);      // not drawn
    g->drawLine(0, 0, 5, 5, 1);   // drawn whether or not drawing is on
    g->setDraw(1);
    auto polys = frame(Cmd::Kind::Polygon);
    ASSERT_EQ(polys.size(), 3u);
    EXPECT_FLOAT_EQ(polys[0].screenRect.origin.x, 10);
    EXPECT_FLOAT_EQ(polys[0].screenRect.origin.y, 20);
    EXPECT_FLOAT_EQ(polys[0].screenRect.size.width, 30);
    EXPECT_FLOAT_EQ(polys[0].screenRect.size.height, 40);
    EXPECT_EQ((*polys[0].primitives)[0].kind, platform::DrawNode::Kind::Rect);
    EXPECT_FLOAT_EQ((*polys[0].primitives)[0].border.r, 255 / 256.0f);
    EXPECT_EQ((*polys[1].primitives)[0].kind, platform::DrawNode::Kind::Segment);
    EXPECT_FLOAT_EQ(polys[1].screenRect.size.width, 100);

    // 50 polygon nodes a frame; the rest is not drawn.
    for (int i = 0; i < 60; ++i) g->drawLine(0, 0, 1, 1, 1);
    EXPECT_EQ(frame(Cmd::Kind::Polygon).size(), 50u);
}

TEST_F(Shapes, SectorsRunCounterClockwiseFromStraightUp) {
    g->fillArc(300, 400, 0, 90, 100, 100);
    auto polys = frame(Cmd::Kind::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    const auto& pts = (*polys[0].primitives)[0].points;
    ASSERT_EQ(pts.size(), 92u);  // centre, 90 points, centre
    EXPECT_FLOAT_EQ(pts.front().x, 0);
    EXPECT_NEAR(pts[1].y, 1.0f, 1e-6);                 // straight up
    EXPECT_NEAR(pts[90].x, std::cos(179 * M_PI / 180), 1e-5);  // towards 9 o'clock
    EXPECT_FLOAT_EQ(pts.back().y, 0);
    // A quarter disc up and to the left of the centre, on screen.
    EXPECT_NEAR(polys[0].screenRect.origin.x, 200, 0.1);
    EXPECT_NEAR(polys[0].screenRect.origin.y, 300, 0.1);
    EXPECT_NEAR(polys[0].screenRect.size.width, 100, 0.1);

    // Ends past the table (screens pass up to 365 for a whole pie) stop at its last point.
    for (int end : {359, 360, 365, 100000}) {
        g->fillArc(300, 400, 0, end, 10, 10);
        auto p = frame(Cmd::Kind::Polygon);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ((*p[0].primitives)[0].points.size(), static_cast<std::size_t>(std::min(end, 360) + 2)) << end;
    }
    // A start past the end draws nothing; drawing off still draws.
    g->fillArc(0, 0, 200, 10, 1, 1);
    g->setDraw(0);
    g->fillArc(0, 0, 0, 10, 1, 1);
    g->setDraw(1);
    EXPECT_EQ(frame(Cmd::Kind::Polygon).size(), 1u);
}

TEST_F(Shapes, NumberUnitDrawsDigitsCommaAndUnitFrames) {
    RXAnimationInfo* digits = load("digits");
    RXInteger v(1234);
    v.setString();
    ASSERT_EQ(v.displayText, "1,234");
    std::vector<float> centres;
    // Widths 20 + 24 + 20 * 3 = 104, centred on x = 360.
    EXPECT_EQ(g->drawNumberUnit(360, 500, &v, 0x11, digits, 0), 104);
    EXPECT_EQ(digitFrames(&centres), (std::vector<int>{1, 10, 2, 3, 4}));
    ASSERT_EQ(centres.size(), 5u);
    EXPECT_NEAR(centres[0], 360 - 52 + 10, 0.5);
    EXPECT_NEAR(centres[1], 360 - 52 + 32, 0.5);
    EXPECT_NEAR(centres[4], 360 + 52 - 10, 0.5);

    RXInteger empty;
    EXPECT_EQ(g->drawNumberUnit(0, 0, &empty, 0, digits, 0), 0);
    EXPECT_TRUE(digitFrames().empty());
}

TEST_F(Shapes, NumberAlignsOnItsDigitsAreas) {
    RXAnimationInfo* digits = load("digits");
    std::vector<float> centres;
    // Right-aligned: the digits end at x.
    EXPECT_EQ(g->drawNumber(400, 300, RXInteger(507), 0x12, digits, 0, -1, -1), 340);
    EXPECT_EQ(digitFrames(&centres), (std::vector<int>{5, 0, 7}));
    EXPECT_NEAR(centres.back(), 390, 0.5);
    // Fixed widths move the reference point by half a cell.
    centres.clear();
    EXPECT_EQ(g->drawNumber(100, 300, RXInteger(42), 0, digits, 0, 30, 40), 115);
    EXPECT_EQ(digitFrames(&centres), (std::vector<int>{4, 2}));
    EXPECT_NEAR(centres[0], 130, 0.5);
    // A negative value's sign has no frame; nothing breaks for a missing animation.
    g->drawNumber(0, 0, RXInteger(-3), 0, digits, 0, -1, -1);
    EXPECT_EQ(digitFrames(), (std::vector<int>{3}));
    EXPECT_EQ(g->drawNumber(0, 0, RXInteger(3), 0, nullptr, 0, -1, -1), 0);
    g->drawNumber(0, 0, RXInteger(3), 0, digits, 9, -1, -1, 10, -1, 4);  // a row it lacks
    EXPECT_TRUE(digitFrames().empty());
}

TEST_F(Shapes, RightToLeftNumberPadsAndGroups) {
    RXAnimationInfo* digits = load("digits");
    std::vector<float> centres;
    // 4 digits, a comma frame and a unit frame (K), right-aligned at 500.
    g->drawNumber(500, 300, RXInteger(12345), 0x02, digits, 0, -1, -1, 10, 11, -1);
    EXPECT_EQ(digitFrames(&centres), (std::vector<int>{11, 5, 4, 3, 10, 2, 1}));
    EXPECT_NEAR(centres[0], 490, 0.5);  // the unit at the right end
    // Leading zeros up to the digit count.
    g->drawNumber(500, 300, RXInteger(7), 0, digits, 0, -1, -1, -1, -1, 3);
    EXPECT_EQ(digitFrames(), (std::vector<int>{7, 0, 0}));
}

TEST_F(Shapes, ADrawTagNamesTheNodesDrawnInItsScopeAndNoneAfter) {
    g->fntSetSize(20.0f);
    auto drawEach = [this] {
        g->fillRect(10, 10, 50, 40);
        g->drawRect(10, 60, 50, 40);
        g->drawString(30, 120, "+7", 0x11);
    };
    {
        RXGraphics::DrawTag tag(g, "toast");
        drawEach();
    }
    drawEach();
    g->removeUnusedSprite();
    const std::vector<Cmd> list = scene->render();
    for (Cmd::Kind kind : {Cmd::Kind::Sprite, Cmd::Kind::Polygon, Cmd::Kind::Label}) {
        std::vector<Cmd> drawn;
        for (const Cmd& c : list)
            if (c.kind == kind) drawn.push_back(c);
        ASSERT_EQ(drawn.size(), 2u) << static_cast<int>(kind);
        EXPECT_EQ(drawn[0].node->getName(), "toast") << static_cast<int>(kind);
        EXPECT_EQ(drawn[1].node->getName(), "") << static_cast<int>(kind);
    }
    EXPECT_STREQ(g->drawTag(), "");
}
