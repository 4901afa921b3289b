// Objects of animation frames by type (texts, shapes, linked frames, particles), the object
// and area queries, replacement texts and the format of an object's own text.
#include "DrawFixture.h"
#include "growth/GrowthScreen.h"
#include "support/AniWriter.h"

using testsupport::GapArea;
using testsupport::GapFrame;
using testsupport::GapLayout;
using testsupport::GapObject;
using testsupport::GapParam;
using testsupport::GapRow;

namespace {

// Builds small animations for the tests below. Each is written as a file and loaded again, so a
// test covers the reader along with the drawing, and its expected numbers come from the few
// objects and parameters it passes in.
class AniObjects : public DrawFixture {
protected:
    // One animation of one frame-mode row of one frame holding the objects.
    RXAnimationInfo* oneFrame(const std::string& name, std::vector<GapObject> objects, std::vector<GapParam> params,
                              std::vector<GapArea> areas = {}, std::vector<std::string> linked = {},
                              std::vector<std::string> particles = {}) {
        GapLayout layout;
        layout.sheets = {"fixture_ui"};
        layout.linked = std::move(linked);
        layout.particles = std::move(particles);
        layout.parameters = std::move(params);
        GapRow row;
        row.frameTime = 30;
        GapFrame f;
        f.objects = std::move(objects);
        f.areas = std::move(areas);
        row.frames = {f};
        layout.rows = {row};
        testsupport::writeGapFile(paths.resourceRoot(), name, layout);
        return load(name);
    }
    // The file holds the type one higher than the number passed here: 252 is stored as 253. The
    // text starts empty, so tests of text types fill it in themselves.
    static GapObject typed(std::uint8_t storedType, std::uint16_t param, std::int16_t x = 0, std::int16_t y = 0) {
        GapObject o = GapObject::textObject("", param, x, y);
        o.typeByte = static_cast<std::uint8_t>(storedType + 1);
        return o;
    }
    // Screen rectangles start at their top left corner, while the tests reason about centres.
    static float centreX(const Cmd& c) { return c.screenRect.origin.x + c.screenRect.size.width / 2; }
    static float centreY(const Cmd& c) { return c.screenRect.origin.y + c.screenRect.size.height / 2; }
};

}  // namespace

TEST_F(AniObjects, TextObjectsDrawTheirTextWhereTheirTransformSays) {
    RXAnimationInfo* popup = load("popup");
    const int row = testsupport::kPopupStandardRow;
    // The draw point plus the object's offset gives the expected centre: x 360 + 0, y 700 - 150 =
    // 550.
    g->drawAniOneObj(popup, 360, 700, row, 0, 1, nullptr);  // "title" at (0, -150), centred
    auto l = frame(Cmd::Kind::Label);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].text, "title");
    EXPECT_FLOAT_EQ(centreX(l[0]), 360);
    EXPECT_FLOAT_EQ(centreY(l[0]), 550);
    // Taken from the loaded parameter, so the expectation follows the fixture. The font size is a
    // fiftieth of x, and one line is 42 high at size 1.
    const float size = popup->parameters[0].x / 50;
    EXPECT_FLOAT_EQ(l[0].screenRect.size.height, 42 * size);
    EXPECT_TRUE(static_cast<const platform::Label*>(l[0].node)->hasOutline() ||
                g->outlinedLabels[0].get() == l[0].node);  // image 0: the outlined pool

    // A replacement is drawn once, then the object's own text again.
    g->drawAniOneObjStr(popup, 360, 700, row, 0, 1, "once", nullptr);
    // Both draws fall into one frame, so the list holds two labels in the order of the calls.
    g->drawAniOneObj(popup, 360, 700, row, 0, 1, nullptr);
    l = frame(Cmd::Kind::Label);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].text, "once");
    EXPECT_EQ(l[1].text, "title");

    // Out of range draws nothing.
    g->drawAniOneObj(popup, 0, 0, row, 0, 9, nullptr);
    // The object index is out of range in the call before, the frame in this one and the row in
    // the next.
    g->drawAniOneObj(popup, 0, 0, row, 5, 0, nullptr);
    g->drawAniOneObj(popup, 0, 0, 99, 0, 0, nullptr);
    EXPECT_TRUE(frame(Cmd::Kind::Label).empty());
}

TEST_F(AniObjects, TextAlignmentIndicesAndBoxTexts) {
    std::vector<GapParam> params;
    // Four parameters that differ in their last value, the alignment; object n below uses
    // parameter n, so its index is also its alignment.
    for (std::uint8_t a = 0; a < 4; ++a) params.push_back(GapParam{2500, 0, 0, 0, -1, a});
    std::vector<GapObject> objects;
    for (std::uint16_t a = 0; a < 4; ++a) {
        GapObject o = GapObject::textObject("abcd", a);
        objects.push_back(o);
    }
    objects.push_back(typed(211, 0));  // wrapped: needs a text box
    objects.push_back(typed(210, 0));  // fitted
    // typed leaves the text empty, so both box objects get one before the file is written.
    objects[4].text = objects[5].text = "box";
    RXAnimationInfo* a = oneFrame("aligned", objects, params);
    const float size = a->parameters[0].x / 50;
    // Four characters of 17.5 with neighbours overlapping by 1: 70 - 3 = 67 wide at size 1.
    const float w = (4 * 17.5f - 3) * size, h = 42 * size;
    // Expected top left corners around the point (300, 400): alignment 0 is centred on it, 1
    // starts at its x, 2 ends at its x, and 3 has the point as its top left corner.
    struct Case {
        int object;
        float left, top;
    } cases[] = {{0, 300 - w / 2, 400 - h / 2}, {1, 300, 400 - h / 2}, {2, 300 - w, 400 - h / 2}, {3, 300, 400}};
    for (const Case& c : cases) {
        g->drawAniOneObj(a, 300, 400, 0, 0, c.object, nullptr);
        auto l = frame(Cmd::Kind::Label);
        ASSERT_EQ(l.size(), 1u) << c.object;
        EXPECT_NEAR(l[0].screenRect.origin.x, c.left, 1e-3) << c.object;
        EXPECT_NEAR(l[0].screenRect.origin.y, c.top, 1e-3) << c.object;
    }
    // Without a type-49 area: the wrapped text draws nothing, the fitted one plain text in
    // frame mode and nothing on a time line.
    g->drawAniOneObj(a, 300, 400, 0, 0, 4, nullptr);
    EXPECT_TRUE(frame(Cmd::Kind::Label).empty());
    g->drawAniOneObj(a, 300, 400, 0, 0, 5, nullptr);
    auto fitted = frame(Cmd::Kind::Label);
    ASSERT_EQ(fitted.size(), 1u);
    // Without a box the fitted text is drawn at 3.5 times its font size, so a line is 147 high at
    // size 1.
    EXPECT_NEAR(fitted[0].screenRect.size.height, 42 * size * 3.5f, 1e-3);
    // The same object through the time-line call, which has no plain-text fallback.
    g->drawOneLinkedObj(a, 300, 400, 0, 0, 5, nullptr);
    EXPECT_TRUE(frame(Cmd::Kind::Label).empty());
}

// The box is a type-49 area from -50 to 50, and the text is far wider than that at its normal
// size. It must end up exactly as wide as the box, neither cut nor overflowing.
TEST_F(AniObjects, FittedTextShrinksIntoItsBox) {
    RXAnimationInfo* a =
        oneFrame("boxed", {typed(210, 0)}, {GapParam{2500, 0, 0, 0, -1, 0}}, {GapArea{-50, -20, 50, 20, 49}});
    a->rows[0].frames[0].objects[0].text = "a long text for a small box";
    g->drawAniOneObj(a, 300, 400, 0, 0, 0, nullptr);
    auto l = frame(Cmd::Kind::Label);
    ASSERT_EQ(l.size(), 1u);
    // Compared with the loaded rectangle, so the check holds whatever scale loading applies.
    EXPECT_NEAR(l[0].screenRect.size.width, a->rows[0].frames[0].areas[0].rect.width, 1e-3);
}

TEST_F(AniObjects, ShapeObjects) {
    // The third value is a colour with alpha in its top byte: half-transparent red for the
    // rectangle, opaque green for the line. For the line, the first two values are its end point
    // and not a size.
    std::vector<GapParam> params = {GapParam{30, 40, static_cast<std::int32_t>(0x80FF0000u), 0, -1, 0},
                                    GapParam{100, 50, static_cast<std::int32_t>(0xFF00FF00u), 0, -1, 0}};
    RXAnimationInfo* a = oneFrame("shapes", {typed(252, 0, 10, 20), typed(253, 1, 5, 5)}, params);
    g->drawAniOneObj(a, 100, 200, 0, 0, 0, nullptr);
    // Drawing a shape leaves its colour's alpha in the draw state: 0x80 is 128, and 128 / 256 =
    // 0.5.
    EXPECT_EQ(g->alphaByte, 128);
    EXPECT_FLOAT_EQ(g->alphaF, 0.5f);
    g->drawAniOneObj(a, 100, 200, 0, 0, 1, nullptr);
    auto polys = frame(Cmd::Kind::Polygon);
    ASSERT_EQ(polys.size(), 2u);
    const auto& rect = (*polys[0].primitives)[0];
    // Colour bytes are divided by 256, so a full channel is slightly below 1.
    EXPECT_FLOAT_EQ(rect.border.r, 255 / 256.0f);
    EXPECT_FLOAT_EQ(rect.border.g, 0);
    EXPECT_FLOAT_EQ(rect.border.a, 0.5f);
    EXPECT_FLOAT_EQ(polys[0].screenRect.origin.x, 110);
    EXPECT_FLOAT_EQ(polys[0].screenRect.origin.y, 220);
    EXPECT_FLOAT_EQ(polys[0].screenRect.size.width, 30);
    // The line runs from the object to the parameter's point.
    EXPECT_FLOAT_EQ(polys[1].screenRect.origin.x, 105);
    // The line starts at 100 + 5 = 105 and ends at 100 + 100 = 200, so it spans 95.
    EXPECT_FLOAT_EQ(polys[1].screenRect.size.width, 95);
    EXPECT_FLOAT_EQ((*polys[1].primitives)[0].border.g, 255 / 256.0f);

    // The fade overlay: a filled rectangle at three quarters of the draw alpha.
    RXAnimationInfo* ui = load("common_ui");
    // The shapes above changed the draw alpha, and the overlay's opacity is derived from it, so it
    // is set to a known value first.
    g->setAlphaF(1.0f);
    g->drawAniOneObj(ui, 360, 700, testsupport::kFadeRow, 0, 0, nullptr);
    EXPECT_FLOAT_EQ(g->alphaF, 1.0f);
    auto sprites = frame(Cmd::Kind::Sprite);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_FLOAT_EQ(sprites[0].screenRect.origin.x, 0);
    EXPECT_FLOAT_EQ(sprites[0].screenRect.origin.y, 0);
    EXPECT_FLOAT_EQ(sprites[0].screenRect.size.width, 720);
    EXPECT_EQ(sprites[0].color.r, 0);
    // Three quarters of 255 is 191.25, stored as 191. The draw alpha itself must be back at 1
    // after the call.
    EXPECT_EQ(sprites[0].opacity, 191);
}

TEST_F(AniObjects, LinkedFrameDrawsTheOtherAnimationsFrame) {
    GapObject linked = typed(214, 0, 40, 10);
    // An index into the list of linked animations given to oneFrame, here its single entry
    // "digits".
    linked.link = 0;
    linked.image = 3;  // row 0, frame 3
    RXAnimationInfo* a = oneFrame("framed", {linked}, {GapParam{}}, {}, {"digits"});
    g->drawAniOneObj(a, 100, 200, 0, 0, 0, nullptr);
    auto sprites = frame(Cmd::Kind::Sprite);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_FLOAT_EQ(sprites[0].textureRect.size.width, 13);  // digit 3
    // The linked frame is centred on the draw point plus the object's offset: 100 + 40 and 200 +
    // 10.
    EXPECT_NEAR(centreX(sprites[0]), 140, 0.5);
    EXPECT_NEAR(centreY(sprites[0]), 210, 0.5);
    // Mirrored, the offset is mirrored too; the flip is restored afterwards.
    g->setAniFlip(true);
    g->drawAniOneObj(a, 100, 200, 0, 0, 0, nullptr);
    g->setAniFlip(false);
    sprites = frame(Cmd::Kind::Sprite);
    ASSERT_EQ(sprites.size(), 1u);
    // The offset of 40 changes sign: 100 - 40 = 60.
    EXPECT_NEAR(centreX(sprites[0]), 60, 0.5);
}

TEST_F(AniObjects, QueriesOfObjectsAndAreas) {
    RXAnimationInfo* popup = load("popup");
    const int row = testsupport::kPopupStandardRow;
    // The last argument asks for the mirrored rectangle. The results are pointers, and a missing
    // area or animation gives null.
    AREARECT* plain = g->getHitRect(popup, row, 0, 1, 0);
    AREARECT* mirrored = g->getHitRect(popup, row, 0, 1, 1);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_FLOAT_EQ(plain->x, -200);
    // The plain area runs from -200 to -20; mirrored it runs from 20 to 200, with the same width
    // of 180.
    EXPECT_FLOAT_EQ(mirrored->x, 20);  // the negated right edge
    EXPECT_FLOAT_EQ(mirrored->width, plain->width);
    EXPECT_EQ(g->getHitRect(popup, row, 0, 7, 0), nullptr);
    EXPECT_EQ(g->getHitRect(nullptr, row, 0, 1, 0), nullptr);
    // By index, the flip of the draw state decides, not the argument.
    EXPECT_EQ(g->getHitRectByIdx(popup, row, 0, 1, 1), plain);
    g->setAniFlip(true);
    EXPECT_EQ(g->getHitRectByIdx(popup, row, 0, 1, 0), mirrored);
    g->setAniFlip(false);
    EXPECT_EQ(g->getHitRectByIdx(popup, row, 0, 3, 0), nullptr);

    EXPECT_FLOAT_EQ(g->getAreaW(popup, row, 0, 0), 500);
    // A missing area measures -1, which cannot be confused with a real but empty area of size 0.
    EXPECT_FLOAT_EQ(g->getAreaH(popup, row, 0, 9), -1);
    EXPECT_NE(g->getAreaByType(popup, row, 0, 49), nullptr);

    // The draw size scales the answer: the offset of -150 doubles to -300. It is set back to 1
    // because the position checks below use the same state.
    g->setAniSize(2);
    EXPECT_FLOAT_EQ(g->getObjY(popup, row, 0, 1), -300);
    g->setAniSize(1);
    platform::Vec2 origin(100, 200);
    platform::Vec2 missing = g->getObjPos(popup, row, 0, 9, &origin);
    // A missing object counts as -9999 on both axes and the origin is still added: -9999 + 100 =
    // -9899, and -9999 + 200 = -9799. A caller testing for -9999 alone would miss it.
    EXPECT_FLOAT_EQ(missing.x, -9899);
    EXPECT_FLOAT_EQ(missing.y, -9799);
    platform::Vec2 centred = g->getObjPos(popup, row, 0, 1, nullptr);
    // With no origin given, the middle of the 1400 high screen is used, hence 700.
    EXPECT_FLOAT_EQ(centred.y, 700 - 150);
    EXPECT_FLOAT_EQ(g->getObjX(nullptr, 0, 0, 0), -9999);

    popup->rows[row].frames[0].values[9] = 4;
    EXPECT_EQ(g->getFrameInfo(popup, row, 0, 9), 4);
    // An index past the frame's values reads as 0, and so does a frame the row does not have.
    EXPECT_EQ(g->getFrameInfo(popup, row, 0, 20), 0);
    EXPECT_EQ(g->getFrameInfo(popup, row, 3, 9), 0);
}

TEST_F(AniObjects, ObjectTextIsAFormatForOneValueOnly) {
    struct Case {
        const char* pattern;
        const char* out;
    } cases[] = {
        {"%s", "7"},          {"%d", "7"},         {"%n", "%n"},         {"100%", "100%"},
        {"%d%%", "7%"},       {"x%dy%sz", "x7y%sz"}, {"%05d", "00007"}, {"%", "%"},
        {"%.1f", "7.0"},      {"%ls", "%ls"},      {"%p %d", "%p 7"},
    };
    // One conversion takes the value and later ones stay as text, as in "x%dy%sz". An unsupported
    // one such as %p or %n is copied without using the value up. The value is converted to suit
    // the pattern, so 7 prints as "7.0" for "%.1f".
    for (const Case& c : cases) EXPECT_EQ(RXGraphics::formatAniText(c.pattern, 7LL), c.out) << c.pattern;
    // The inserted value is not scanned again, so percent signs inside it stay plain text.
    EXPECT_EQ(RXGraphics::formatAniText("Lv.%s", std::string("%n%s")), "Lv.%n%s");
    EXPECT_EQ(RXGraphics::formatAniText("%.2f%%", 12.5), "12.50%");
    // Long results stop at 299 bytes, on a character boundary.
    std::string wide;
    // 200 characters of three bytes make 600 bytes. The nearest whole-character length under the
    // limit of 299 is 297, so a cut inside a character would show as a remainder below.
    for (int i = 0; i < 200; ++i) wide += "\xed\x95\x9c";
    std::string out = RXGraphics::formatAniText("%s", wide);
    EXPECT_LE(out.size(), RXGraphics::kFormatLimit);
    EXPECT_EQ(out.size() % 3, 0u);
    // The full number would take 301 digits, a point and 99 decimals, 401 characters. With one
    // byte per character, the cut falls exactly on the limit.
    EXPECT_EQ(RXGraphics::formatAniText("%99.99f", 1e300).size(), RXGraphics::kFormatLimit);

    // Through drawing: the object's own text formats the value.
    GapObject o = GapObject::textObject("%d%% %n", 0);
    RXAnimationInfo* a = oneFrame("formatted", {o}, {GapParam{2500, 0, 0, 0, -1, 0}});
    g->drawAniOneObjIntUseAniStr(a, 0, 0, 0, 0, 0, 42, nullptr);
    // A string value also fills a %d. The pattern must still be intact after the draw before, or
    // this one would show 42.
    g->drawAniOneObjStrUseAniStr(a, 0, 0, 0, 0, 0, "x", nullptr);
    auto l = frame(Cmd::Kind::Label);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].text, "42% %n");
    EXPECT_EQ(l[1].text, "x% %n");
}

TEST_F(AniObjects, TextsSetForEveryFrame) {
    RXAnimationInfo* popup = load("popup");
    const int row = testsupport::kPopupToastRow;
    g->setObjStrAllFrame(popup, row, 1, "all");
    g->setObjStrAllFrame(popup, row, 7, "none");  // no such object: nothing changes
    // Three animation frames of the row are drawn within one scene frame, so the list has one
    // label from each.
    for (int f = 0; f < 3; ++f) g->drawAniOneObj(popup, 0, 0, row, f, 1, nullptr);
    auto l = frame(Cmd::Kind::Label);
    ASSERT_EQ(l.size(), 3u);
    for (const auto& c : l) EXPECT_EQ(c.text, "all");
}

// Writing the text the row's frames already hold changes nothing; every other writer in
// between is seen: another object, one frame's label written by a screen, another text.
TEST_F(AniObjects, TextsSetForEveryFrameAgainFollowEveryOtherWriter) {
    RXAnimationInfo* popup = load("popup");
    const int row = testsupport::kPopupToastRow;
    // A reference into the loaded animation, so the comparisons below see what both writers really
    // stored.
    RXAniRow& r = popup->rows[static_cast<std::size_t>(row)];
    ASSERT_GE(r.frames.size(), 2u);
    ASSERT_GE(r.frames[0].objects.size(), 2u);
    struct Step {
        int object;
        int frame;  // -1: every frame through setObjStrAllFrame, else that frame's label alone
        std::string text;
    };
    // The steps aim at an early return that remembers too little. After "left" goes into frame 1,
    // setting "+120" everywhere must write again although it was the last text set that way.
    // Likewise the final "+7" must replace the "+120" that step 8 put into frame 0.
    const std::vector<Step> steps = {
        {1, -1, "+120"}, {1, -1, "+120"}, {0, -1, "x"},  {1, -1, "+120"}, {1, 1, "left"},
        {1, -1, "+120"}, {1, -1, "+7"},   {1, -1, "+7"}, {1, 0, "+120"},  {1, -1, "+7"},
    };
    // The expected text of each object in each frame, started from the loaded texts and updated by
    // the same steps.
    std::vector<std::vector<std::string>> want(r.frames.size());
    for (std::size_t f = 0; f < r.frames.size(); ++f)
        for (const RXAniObjInfo& o : r.frames[f].objects) want[f].push_back(o.text);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.frame < 0)
            g->setObjStrAllFrame(popup, row, s.object, s.text);
        else
            growth::setSheetLabel(popup, row, s.frame, s.object, s.text);
        // The whole table is compared after every step, so a write to the wrong object or frame
        // shows up at the step that made it.
        for (std::size_t f = 0; f < r.frames.size(); ++f) {
            if (s.frame < 0 || static_cast<int>(f) == s.frame) want[f][static_cast<std::size_t>(s.object)] = s.text;
            for (std::size_t o = 0; o < want[f].size(); ++o)
                EXPECT_EQ(r.frames[f].objects[o].text, want[f][o]) << "step " << i << " frame " << f << " object " << o;
        }
    }
    // The objects' own texts are drawn, not rows of the string table.
    for (const RXAniFrame& f : r.frames)
        for (const RXAniObjInfo& o : f.objects)
            if (o.parameterIndex < popup->parameters.size()) {
                // -1 stands for no row of the string table, which is what lets the object's own
                // text be drawn.
                EXPECT_EQ(popup->parameters[o.parameterIndex].value2, -1);
            }
}

TEST_F(AniObjects, MoreParticleObjectsThanEmitterSlotsDoNotOverflow) {
    std::vector<GapObject> objects;
    // The objects share one particle definition and sit one unit apart; there are more of them
    // than the ticker has slots.
    for (int i = 0; i < 14; ++i) objects.push_back(GapObject::particle(0, static_cast<std::int16_t>(i), 0));
    RXAnimationInfo* a = oneFrame("sparks", objects, {GapParam{}}, {}, {}, {"fixture_spark"});
    RXTicker t;
    t.reset(-1);
    g->frameTime = 0.03f;
    g->drawAniOneFrame(a, 100, 100, 0, 0, &t);
    // The second draw must reuse the emitters of the first; the count stays at the number of
    // slots.
    g->drawAniOneFrame(a, 100, 100, 0, 0, &t);
    EXPECT_EQ(g->particleEmitters.size(), static_cast<std::size_t>(RXTicker::kEmitters));
}

TEST_F(AniObjects, ObjectStringSizeMeasuresTheReplacementInItsBox) {
    RXAnimationInfo* popup = load("popup");
    const int row = testsupport::kPopupStandardRow;
    g->setObjStr(popup, row, 0, 2, "abcd");
    platform::Vec2 size = g->getObjStringSize(popup, row, 0, 2);
    const float font = popup->parameters[1].x / 50;
    EXPECT_FLOAT_EQ(g->fontSize, font);  // left set
    EXPECT_FLOAT_EQ(g->lineWidth, 500);  // the width of the text box
    // At 3.5 times that size the box holds one character a line.
    EXPECT_FLOAT_EQ(size.x, 17.5f * font * 3.5f);
    // Four lines of 42, each overlapping the one before by 10: 168 - 30 = 138, times the enlarged
    // font size.
    EXPECT_FLOAT_EQ(size.y, (4 * 42 - 3 * 10) * font * 3.5f);
    // An object that does not exist measures 0.
    EXPECT_FLOAT_EQ(g->getObjStringSize(popup, row, 0, 9).x, 0);
}

TEST_F(AniObjects, TimelineTextTakesTheCurrentAlphaAndRestoresIt) {
    RXAnimationInfo* popup = load("popup");
    const int row = testsupport::kPopupStandardRow;
    RXAniObjInfo& o = popup->rows[row].frames[0].objects[1];
    // The alpha and position a time line would have computed are set by hand here, so no ticker is
    // needed.
    o.curAlpha = 0.5f;
    o.worldX = 10;
    o.worldY = 20;
    g->setAlphaF(1.0f);
    // The time-line call places the object by its world position: 100 + 10 = 110 is its centre.
    g->drawOneLinkedObj(popup, 100, 100, row, 0, 1, nullptr);
    EXPECT_FLOAT_EQ(g->alphaF, 1.0f);
    auto l = frame(Cmd::Kind::Label);
    ASSERT_EQ(l.size(), 1u);
    // Half of 255 is 127.5, cut to 127 and not rounded up.
    EXPECT_EQ(l[0].opacity, 127);
    EXPECT_FLOAT_EQ(centreX(l[0]), 110);
}

TEST_F(AniObjects, AFilledRectangleTakesTheDrawingsTintAndMirror) {
    // A 30 x 10 rectangle 20 right of and 5 below the point, in a light grey.
    GapObject box = GapObject::filledRect(0, 20, 5);
    // The colour is in percent: 80 % of 255 is 204.
    box.red = box.green = box.blue = 80;
    RXAnimationInfo* a = oneFrame("figure_box", {box}, {GapParam{30, 10, 0, 0, -1, 0}});
    // left follows from the box spanning 20 to 50 right of the point at x 100. Unmirrored it
    // starts at 120; mirrored it spans 50 to 80, so it starts at 50.
    struct Case {
        bool flip;
        float r, g, b;
        float left;
        int red, green;
    };
    // 80 % grey is 204; the hit flash's red tint (1, 0.5, 0.5) halves green and blue.
    const Case cases[] = {{false, 1, 1, 1, 120, 204, 204},
                          {true, 1, 1, 1, 100 - 20 - 30, 204, 204},
                          {false, 1, 0.5f, 0.5f, 120, 204, 102},
                          {true, 1, 0.5f, 0.5f, 50, 204, 102}};
    for (const Case& c : cases) {
        g->setAniFlip(c.flip);
        g->setAniColorF(c.r, c.g, c.b);
        g->drawAniOneObj(a, 100, 200, 0, 0, 0, nullptr);
        // Tint and flip are reset before the frame is rendered, so the sprite has to have taken
        // them over when it was drawn.
        g->setAniColorF(1, 1, 1);
        g->setAniFlip(false);
        auto sprites = frame(Cmd::Kind::Sprite);
        ASSERT_EQ(sprites.size(), 1u) << c.flip << " " << c.g;
        EXPECT_FLOAT_EQ(sprites[0].screenRect.origin.x, c.left) << c.flip << " " << c.g;
        // Mirroring is horizontal, so y stays at 200 + 5 in all four cases.
        EXPECT_FLOAT_EQ(sprites[0].screenRect.origin.y, 205) << c.flip << " " << c.g;
        EXPECT_FLOAT_EQ(sprites[0].screenRect.size.width, 30) << c.flip << " " << c.g;
        EXPECT_NEAR(sprites[0].color.r, c.red, 1) << c.flip << " " << c.g;
        EXPECT_NEAR(sprites[0].color.g, c.green, 1) << c.flip << " " << c.g;
    }
}

namespace {

TEST_F(AniObjects, AFilledRectangleTurnsWithTheDrawingAndByItsOwnRotation) {
    // A 30 x 10 rectangle 20 right of and 5 below the point: its centre 35 right, 10 below.
    GapObject box = GapObject::filledRect(0, 20, 5);
    GapObject turned = box;
    turned.rotation = 90;
    RXAnimationInfo* a = oneFrame("turned_box", {box, turned}, {GapParam{30, 10, 0, 0, -1, 0}});
    // A clockwise quarter turn takes the centre's offset (35, 10) to (-10, 35), giving (90, 235)
    // around the point (100, 200). The object's own rotation leaves its centre in place and swaps
    // width and height; two quarter turns together swap them back.
    const struct {
        int object;
        float drawing;  // the drawing's rotation
        float cx, cy, w, h;
        const char* what;
    } cases[] = {
        {0, 0.0f, 135, 210, 30, 10, "unturned"},
        {0, 90.0f, 90, 235, 10, 30, "a quarter turn clockwise: the centre below the point, standing"},
        {0, 180.0f, 65, 190, 30, 10, "half a turn: mirrored both ways"},
        {1, 0.0f, 135, 210, 10, 30, "its own quarter turn, about its centre"},
        {1, 90.0f, 90, 235, 30, 10, "both: lying again"},
    };
    for (const auto& c : cases) {
        g->setAniRotate(c.drawing);
        g->drawAniOneObj(a, 100, 200, 0, 0, c.object, nullptr);
        // The rotation belongs to the shared draw state and would carry over into the next case.
        g->setAniRotate(0.0f);
        auto sprites = frame(Cmd::Kind::Sprite);
        ASSERT_EQ(sprites.size(), 1u) << c.what;
        EXPECT_NEAR(centreX(sprites[0]), c.cx, 0.01f) << c.what;
        EXPECT_NEAR(centreY(sprites[0]), c.cy, 0.01f) << c.what;
        EXPECT_NEAR(sprites[0].screenRect.size.width, c.w, 0.01f) << c.what;
        EXPECT_NEAR(sprites[0].screenRect.size.height, c.h, 0.01f) << c.what;
    }
    // Reports the object's own rotation; an index with no object reads as 0.
    EXPECT_FLOAT_EQ(g->getObjRotate(a, 0, 0, 1), 90.0f);
    EXPECT_FLOAT_EQ(g->getObjRotate(a, 0, 0, 7), 0.0f) << "no such object";
}

}  // namespace
