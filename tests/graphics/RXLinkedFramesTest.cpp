// Frames of linked animations that link back into themselves: "SELF", the own name or a chain
// of files make a cycle, which a downloaded animation may carry. Every level that follows a
// link draws what it can once and stops.
#include "DrawFixture.h"
#include "support/AniWriter.h"

using testsupport::GapFrame;
using testsupport::GapLayout;
using testsupport::GapObject;
using testsupport::GapParam;
using testsupport::GapRow;

namespace {

// A frame of a linked animation (stored type 214): row * 100 + frame of linked slot `link`.
GapObject linkedFrame(std::uint16_t link, int row, int frame, std::int16_t x = 0, std::int16_t y = 0) {
    GapObject o;
    o.typeByte = 215;
    o.link = link;
    o.image = static_cast<std::uint16_t>(row * 100 + frame);
    o.x = x;
    o.y = y;
    return o;
}

GapRow rowOf(std::vector<GapObject> objects, bool timeline = false) {
    GapRow row;
    row.timeline = timeline ? 1 : 0;
    GapFrame f;
    f.objects = std::move(objects);
    row.frames = {f};
    return row;
}

// One filled rectangle of 10 x 10 per row, placed so each row's rectangle is told apart.
GapLayout animation(std::vector<std::string> linked, std::vector<GapRow> rows) {
    GapLayout layout;
    layout.linked = std::move(linked);
    layout.rows = std::move(rows);
    layout.parameters = {GapParam{10, 10, 0, 1, -1, 0}};
    return layout;
}

class LinkedFrames : public DrawFixture {
protected:
    // The x of every rectangle (sprite) the frame put on screen, left edges in draw order.
    std::vector<float> rectsDrawn() {
        std::vector<float> xs;
        for (const Cmd& c : frame(Cmd::Kind::Sprite)) xs.push_back(c.screenRect.origin.x);
        return xs;
    }
};

struct CycleCase {
    const char* what;
    std::vector<std::pair<std::string, GapLayout>> files;  // the first is drawn
    int row;
    // Left edges of what the outermost frame and its (acyclic) links draw, at origin 100.
    std::vector<float> drawn;
    // Sub-animations play only on a ticker, so a frame drawn without one shows nothing.
    bool needsTicker = false;
};

}  // namespace

TEST_F(LinkedFrames, ACycleOfLinksDrawsEachFrameOnceAndReturns) {
    const std::vector<CycleCase> cases = {
        {"a frame linking itself through SELF",
         {{"selfish", animation({"SELF"}, {rowOf({GapObject::filledRect(0, 10), linkedFrame(0, 0, 0, 5)})})}},
         0,
         {110}},
        {"a frame linking itself by the animation's own name",
         {{"narcissus", animation({"narcissus"}, {rowOf({linkedFrame(0, 0, 0, 5), GapObject::filledRect(0, 20)})})}},
         0,
         {120}},
        {"a time-line frame linking itself",
         {{"loop_tl", animation({"SELF"}, {rowOf({GapObject::filledRect(0, 10), linkedFrame(0, 0, 0, 5)}, true)})}},
         0,
         {110}},
        {"two rows of one animation linking each other",
         {{"rows", animation({"SELF"}, {rowOf({GapObject::filledRect(0, 10), linkedFrame(0, 1, 0, 30)}),
                                        rowOf({GapObject::filledRect(0, 1), linkedFrame(0, 0, 0, 40)})})}},
         0,
         {110, 131}},
        {"two animations linking each other",
         {{"ping", animation({"pong"}, {rowOf({GapObject::filledRect(0, 10), linkedFrame(0, 0, 0, 30)})})},
          {"pong", animation({"ping"}, {rowOf({GapObject::filledRect(0, 2), linkedFrame(0, 0, 0, 40)})})}},
         0,
         {110, 132}},
        {"a sub-animation whose frame links itself",
         {{"nest", animation({"SELF"}, {rowOf({GapObject::subAnimation(0, 1, 50)}),
                                        rowOf({GapObject::filledRect(0, 10), linkedFrame(0, 1, 0, 5)})})}},
         0,
         {160},
         true},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The linked files first, so the one drawn finds them on disk.
        for (auto it = c.files.rbegin(); it != c.files.rend(); ++it)
            testsupport::writeGapFile(paths.resourceRoot(), it->first, it->second);
        RXAnimationInfo* a = load(c.files.front().first);
        ASSERT_NE(a, nullptr);
        // Twice: the second draw is not cut short by what the first one left behind.
        for (int pass = 0; pass < 2; ++pass) {
            RXTicker ticker;
            ticker.reset(-1);
            g->drawAni(a, 100, 100, c.row, &ticker, true);
            EXPECT_EQ(rectsDrawn(), c.drawn) << "pass " << pass;
            g->drawAniOneFrame(a, 100, 100, c.row, 0, nullptr);
            EXPECT_EQ(rectsDrawn(), c.needsTicker ? std::vector<float>{} : c.drawn)
                << "one frame without a ticker, pass " << pass;
        }
    }
}

TEST_F(LinkedFrames, ManyLinksToTheSameFrameEachDrawIt) {
    // Not a cycle: one frame drawn by three objects of another shows three times.
    testsupport::writeGapFile(paths.resourceRoot(), "star", animation({}, {rowOf({GapObject::filledRect(0, 0)})}));
    testsupport::writeGapFile(
        paths.resourceRoot(), "sky",
        animation({"star"}, {rowOf({linkedFrame(0, 0, 0, 0), linkedFrame(0, 0, 0, 20), linkedFrame(0, 0, 0, 40)})}));
    RXAnimationInfo* sky = load("sky");
    ASSERT_NE(sky, nullptr);
    g->drawAniOneFrame(sky, 100, 100, 0, 0, nullptr);
    EXPECT_EQ(rectsDrawn(), (std::vector<float>{100, 120, 140}));
}

TEST_F(LinkedFrames, ADeepChainOfLinkedFramesStopsAtTheNestingLimit) {
    // Row i links row i + 1 one pixel further right: a chain longer than any real file nests.
    std::vector<GapRow> rows;
    const int n = RXGraphics::kMaxLinkedFrameDepth + 4;
    for (int i = 0; i < n; ++i) rows.push_back(rowOf({GapObject::filledRect(0, 0), linkedFrame(0, i + 1, 0, 1)}));
    testsupport::writeGapFile(paths.resourceRoot(), "chain", animation({"SELF"}, rows));
    RXAnimationInfo* a = load("chain");
    ASSERT_NE(a, nullptr);
    g->drawAniOneFrame(a, 100, 100, 0, 0, nullptr);
    std::vector<float> expected;
    for (int i = 0; i <= RXGraphics::kMaxLinkedFrameDepth; ++i) expected.push_back(100.0f + static_cast<float>(i));
    EXPECT_EQ(rectsDrawn(), expected);
}

TEST_F(LinkedFrames, LinksFanningOutStopAtTheBudgetOfTheOutermostLink) {
    // Each row draws its rectangle and the next row four times: 4^6 frames without a cycle.
    std::vector<GapRow> rows;
    for (int i = 0; i < 7; ++i) {
        std::vector<GapObject> objects = {GapObject::filledRect(0, 0)};
        if (i < 6)
            for (int k = 0; k < 4; ++k) objects.push_back(linkedFrame(0, i + 1, 0));
        rows.push_back(rowOf(objects));
    }
    testsupport::writeGapFile(paths.resourceRoot(), "fan", animation({"SELF"}, rows));
    RXAnimationInfo* a = load("fan");
    ASSERT_NE(a, nullptr);
    g->drawAniOneFrame(a, 100, 100, 0, 0, nullptr);
    // The top frame's own rectangle, then one per linked frame within the budget of each of
    // its four links.
    EXPECT_EQ(rectsDrawn().size(), 1u + 4u * RXGraphics::kMaxLinkedFramesPerLink);
}
