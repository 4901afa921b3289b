// Playback of animation rows on tickers: frame rows with their hold rules, time lines with
// key frames and linked objects, sub-animations, particle objects and what a frame draws.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawFixture.h"
#include "support/AniWriter.h"

using platform::DrawCommand;
using testsupport::GapFrame;
using testsupport::GapLayout;
using testsupport::GapObject;
using testsupport::GapParam;
using testsupport::GapRow;

namespace {

// The extra 0.1 ms keeps rounding from leaving an advance just short of 30 ms. It is small enough
// that the few advances of a test do not add up to a further length.
constexpr float kLength = 0.0301f;  // a little over one 30 ms frame length

// Writes small animations, plays them and reads back what was drawn. make() puts a layout on disk
// and loads it, advance() moves a ticker by a chosen time, and imagesDrawn() tells from the sprite
// widths which images, and so which frames, reached the screen.
class Playback : public DrawFixture {
protected:
    // A frame row of n frames of 30 ms, frame i showing image i of the fixture sheet.
    static GapRow frameRow(int n, int frameTime = 30) {
        // Zero frames give a row that exists but is empty, which the pause test uses.
        GapRow row;
        row.frameTime = frameTime;
        for (int i = 0; i < n; ++i) {
            GapFrame f;
            f.objects = {GapObject::sheetImage(0, static_cast<std::uint16_t>(i))};
            row.frames.push_back(f);
        }
        return row;
    }
    // A time line of key frames with the given tick counts (30 ms each), frame i showing
    // image i.
    static GapRow timelineRow(std::vector<int> ticks) {
        // Builds on frameRow, so ticks {3, 2, 4} last 90, 60 and 120 ms and key frame i still
        // shows image i. An empty list gives a time line without key frames.
        GapRow row = frameRow(static_cast<int>(ticks.size()));
        row.timeline = 1;
        for (std::size_t i = 0; i < ticks.size(); ++i) row.frames[i].ticks(ticks[i]);
        return row;
    }
    static GapLayout withRows(std::vector<GapRow> rows) {
        GapLayout layout;
        layout.sheets = {"fixture_ui"};
        layout.rows = std::move(rows);
        // Sub-animation objects take their play count from a parameter, so each layout carries
        // this default one; a test that needs another count replaces the list.
        layout.parameters = {GapParam{}};
        return layout;
    }
    // Linked animations are found by their file name, so a test makes the inner animation before
    // the one that links it.
    RXAnimationInfo* make(const std::string& name, const GapLayout& layout) {
        testsupport::writeGapFile(paths.resourceRoot(), name, layout);
        return load(name);
    }
    // One advance of the given seconds.
    bool advance(RXAnimationInfo* a, int row, RXTicker& t, float seconds = kLength, bool draw = true) {
        // The time step belongs to the renderer and not to the call: it stays set until the next
        // advance changes it. The result is drawAni's own, true when the row has ended as its
        // rules define it.
        g->frameTime = seconds;
        return g->drawAni(a, 100.0f, 200.0f, row, &t, draw);
    }
    // Unlike the base's, this renders before the sweep and keeps every kind but labels and
    // polygons.
    std::vector<DrawCommand> frame() {
        // Draws pile up until this is called. Several advances without it in between come back
        // together in one list, so tests call it between advances when they want only the latest.
        std::vector<DrawCommand> out;
        for (const auto& c : scene->render())
            if (c.kind != DrawCommand::Kind::Label && c.kind != DrawCommand::Kind::Polygon) out.push_back(c);
        // Has to follow render(), since it takes away what was drawn; after it the next call
        // starts empty.
        g->removeUnusedSprite();
        return out;
    }
    // Widths of the sprites drawn this frame: image i of the fixture sheet is 10 + i wide.
    std::vector<int> imagesDrawn() {
        // A sprite 12 wide is image 2. This goes through frame(), so asking also clears.
        std::vector<int> out;
        for (const auto& c : frame())
            if (c.kind == DrawCommand::Kind::Sprite) out.push_back(static_cast<int>(c.textureRect.size.width) - 10);
        return out;
    }
};

}  // namespace

// --- Frame rows

TEST_F(Playback, APlayOnceRowEndsOnItsLastLengthAndHoldsThere) {
    RXAnimationInfo* a = make("three", withRows({frameRow(3)}));
    RXTicker t;
    t.reset(1);
    EXPECT_FALSE(advance(a, 0, t));
    EXPECT_EQ(t.frame, 1);
    EXPECT_TRUE(t.frameChanged);
    EXPECT_FALSE(advance(a, 0, t));
    EXPECT_EQ(t.frame, 2);
    EXPECT_TRUE(advance(a, 0, t));  // the third frame's length completes
    EXPECT_EQ(t.frame, 2);
    // A length has passed, but the picture is the same, so frameChanged is false although the call
    // returned true.
    EXPECT_FALSE(t.frameChanged);
    // Held: true again each time a further length completes, false in between.
    EXPECT_FALSE(advance(a, 0, t, 0.01f));
    // 10 ms and 25 ms make 35 ms, enough for one more length of 30 ms. The short step before was
    // kept and not lost.
    EXPECT_TRUE(advance(a, 0, t, 0.025f));
    EXPECT_EQ(t.frame, 2);
}

TEST_F(Playback, AFrameIsHeldForItsTickCountPlusOneLengths) {
    GapRow row = frameRow(2);
    // Two ticks hold the frame for three lengths: the first two advances stay on frame 0 and the
    // third moves on.
    row.frames[0].ticks(2);
    RXAnimationInfo* a = make("held", withRows({row}));
    RXTicker t;
    t.reset(-1);
    advance(a, 0, t);
    EXPECT_EQ(t.frame, 0);
    EXPECT_EQ(t.holdCount, 1);
    advance(a, 0, t);
    EXPECT_EQ(t.frame, 0);
    advance(a, 0, t);
    EXPECT_EQ(t.frame, 1);
    // One call may pass several lengths.
    t.reset(-1);
    // Three lengths in one call end on the same frame as three calls of one length.
    advance(a, 0, t, 3 * kLength);
    EXPECT_EQ(t.frame, 1);
}

TEST_F(Playback, PlayCountsAndLooping) {
    RXAnimationInfo* a = make("three", withRows({frameRow(3)}));
    struct Case {
        int playCount;
        std::vector<bool> ended;  // per advance of one length
        std::vector<int> frames;  // frame after each advance
    };
    const Case cases[] = {
        // Looping: true each time the last frame's length passes, back at frame 0.
        {-1, {false, false, true, false, false, true}, {1, 2, 0, 1, 2, 0}},
        // Two plays, then the hold; one more length plays again (n - 1 more plays).
        {2, {false, false, false, false, false, true, false, false, false, true}, {1, 2, 0, 1, 2, 2, 0, 1, 2, 2}},
    };
    // A row played once stays held, but with a count of 2 the hold gives way. The sixth advance
    // returns true on frame 2, the seventh is back at frame 0, and the tenth ends that single
    // further play with true again.
    for (const Case& c : cases) {
        RXTicker t;
        t.reset(c.playCount);
        for (std::size_t i = 0; i < c.ended.size(); ++i) {
            EXPECT_EQ(advance(a, 0, t), c.ended[i]) << c.playCount << " advance " << i;
            EXPECT_EQ(t.frame, c.frames[i]) << c.playCount << " advance " << i;
        }
    }
}

TEST_F(Playback, PausedRowsKeepTheirFrame) {
    // Row 0 has three frames, row 1 is a frame row without frames and row 2 a time line without
    // key frames.
    RXAnimationInfo* a = make("rows", withRows({frameRow(3), frameRow(0), timelineRow({})}));
    RXTicker t;
    t.reset(1);
    g->setAniPause(true);
    // A full second would be more than 33 lengths. Neither the frame nor the stored seconds move,
    // so nothing is caught up after the pause.
    EXPECT_FALSE(advance(a, 0, t, 1.0f));
    EXPECT_EQ(t.frame, 0);
    EXPECT_EQ(t.seconds, 0.0f);
    // An empty frame row: false only while paused. An empty time line: always true.
    EXPECT_FALSE(advance(a, 1, t));
    EXPECT_TRUE(advance(a, 2, t));
    g->setAniPause(false);
    EXPECT_TRUE(advance(a, 1, t));
    EXPECT_TRUE(advance(a, 2, t));
    EXPECT_EQ(imagesDrawn(), (std::vector<int>{0}));  // the paused call drew frame 0
}

TEST_F(Playback, DrawingOffStillAdvancesAndEnds) {
    RXAnimationInfo* a = make("three", withRows({frameRow(3)}));
    RXTicker t;
    t.reset(1);
    // Drawing is switched off in two ways, by the argument here and for the whole renderer below.
    // The ticker moves in both cases, so the third advance ends the row as usual.
    EXPECT_FALSE(advance(a, 0, t, kLength, false));
    g->setDraw(0);
    EXPECT_FALSE(advance(a, 0, t));
    EXPECT_TRUE(advance(a, 0, t));
    g->setDraw(1);
    EXPECT_TRUE(imagesDrawn().empty());
    // Drawn, at the row origin plus the object's offset, through the image draw.
    RXTicker shown;
    // No time passes, so this shows frame 0 as it stands. Image 0 is 10 wide and sits centred on
    // the row origin, hence the left edge at 95.
    advance(a, 0, shown, 0.0f);
    auto drawn = frame();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].screenRect.origin.x, 100.0f - 5.0f, 1e-3);
    EXPECT_NEAR(drawn[0].screenRect.origin.y, 200.0f - 10.0f, 1e-3);
}

TEST_F(Playback, TimeScaleAndSpeedMultiplyTheFrameTime) {
    RXAnimationInfo* a = make("long", withRows({frameRow(8)}));
    RXTicker t;
    t.reset(-1);
    t.setSpeed(2.0f);
    // 30.1 ms times speed 2 times scale 1.5 is 90.3 ms, three lengths in one advance.
    g->battleTimeScale = 1.5f;
    advance(a, 0, t);  // 3 lengths of time
    EXPECT_EQ(t.frame, 3);
    g->battleTimeScale = 1.0f;
}

TEST_F(Playback, ResetKeepsTheSpeedOnEveryLevel) {
    RXTicker t;
    t.setSpeed(2.0f);
    t.frame = 4;
    // Marks one entry on the second level and one on the third, to show that a reset goes all the
    // way down.
    t.sub[7].time = 99;
    t.sub[7].subSub[3].frame = 5;
    t.reset(-1);
    EXPECT_EQ(t.speed, 2.0f);
    EXPECT_EQ(t.frame, 0);
    EXPECT_EQ(t.playCount, -1);
    for (const auto& s : t.sub) {
        EXPECT_EQ(s.speed, 2.0f);
        // -1 reaches the lower levels as 255, which is -1 cut to one unsigned byte. The count 3
        // further down fits and arrives unchanged.
        EXPECT_EQ(s.playCount, 255);
        EXPECT_EQ(s.time, 0);
        for (const auto& ss : s.subSub) {
            EXPECT_EQ(ss.speed, 2.0f);
            EXPECT_EQ(ss.frame, 0);
            EXPECT_EQ(ss.playCount, 255);
        }
    }
    t.reset(3);
    EXPECT_EQ(t.playCount, 3);
    EXPECT_EQ(t.sub[0].playCount, 3);
    // A new ticker: looping, speed 1, frame changed.
    RXTicker fresh;
    EXPECT_EQ(fresh.playCount, -1);
    EXPECT_EQ(fresh.speed, 1.0f);
    EXPECT_TRUE(fresh.frameChanged);
    EXPECT_TRUE(fresh.sub[49].frameChanged);
    // Differs from a reset ticker: before any reset the top level loops with -1 while the sub
    // levels hold 0.
    EXPECT_EQ(fresh.sub[0].playCount, 0);
}

TEST_F(Playback, NullAndMissingRowsAndSkippedRows) {
    RXTicker t;
    // No animation counts as ended, and so do the row numbers -1 and 2 below, which lie outside
    // the two rows.
    EXPECT_TRUE(g->drawAni(nullptr, 0, 0, 0, &t));
    GapLayout layout = withRows({frameRow(3), frameRow(3)});
    layout.version = 'P';
    // The skip needs both the file's mode and the row's flag, so the layout sets the two together.
    layout.mode = 1;
    layout.rows[1].skipFlag = 1;
    RXAnimationInfo* a = make("skipping", layout);
    EXPECT_TRUE(advance(a, -1, t));
    EXPECT_TRUE(advance(a, 2, t));
    // Mode 1 and a row with skip flag 1: true at once, the ticker untouched.
    t.frameChanged = 1;
    t.frame = 1;
    // Neither field has the value a reset would give it or a played row would leave unnoticed, so
    // a ticker that had been touched would show here.
    EXPECT_TRUE(advance(a, 1, t));
    EXPECT_TRUE(t.frameChanged);
    EXPECT_EQ(t.frame, 1);
    EXPECT_TRUE(imagesDrawn().empty());
}

TEST_F(Playback, ARowWithoutFrameLengthStepsOncePerAdvance) {
    // Files before version '7' carry no frame time.
    GapLayout layout = withRows({frameRow(3)});
    layout.version = '6';
    RXAnimationInfo* a = make("old", layout);
    // Guards the premise: with a stored frame time the steps below would follow the clock.
    ASSERT_EQ(a->rows[0].frameTime, 0);
    RXTicker t;
    t.reset(-1);
    // With no length, the time given does not matter. Ten seconds move one frame, and the
    // millisecond below moves one as well.
    advance(a, 0, t, 10.0f);
    EXPECT_EQ(t.frame, 1);
    advance(a, 0, t, 0.001f);
    EXPECT_EQ(t.frame, 2);
}

TEST_F(Playback, AHugeSpeedDoesNotSpinForever) {
    RXAnimationInfo* a = make("three", withRows({frameRow(3)}));
    RXTicker t;
    t.reset(-1);
    // Taking 30 ms off a time this large does not change a float at all, so a loop that only
    // subtracts lengths would not come to an end.
    t.setSpeed(1e30f);
    advance(a, 0, t);
    t.setSpeed(std::numeric_limits<float>::infinity());
    advance(a, 0, t);
    // Which frame comes out is left open; what counts is that both calls return and the index
    // stays inside the three frames.
    EXPECT_LT(t.frame, 3);
}

TEST_F(Playback, DrawAniOneFrameDrawsWithoutAdvancing) {
    RXAnimationInfo* a = make("three", withRows({frameRow(3)}));
    RXTicker t;
    // A whole second is waiting, so an advance by mistake would show in the ticker.
    g->frameTime = 1.0f;
    g->drawAniOneFrame(a, 0, 0, 0, 2, &t);
    g->drawAniOneFrame(a, 0, 0, 0, 3, &t);  // no such frame
    g->drawAniOneFrame(a, 0, 0, 1, 0, &t);  // no such row
    g->drawAniOneFrame(a, 0, 0, 0, 1, nullptr);
    // Two of the four calls name a frame or a row that does not exist and leave no sprite. The
    // last one shows that no ticker is needed.
    EXPECT_EQ(imagesDrawn(), (std::vector<int>{2, 1}));
    EXPECT_EQ(t.frame, 0);
    EXPECT_EQ(t.seconds, 0.0f);
}

// --- Time lines

TEST_F(Playback, ALoopingTimelineEndsWhenElapsedReachesTheTotal) {
    RXAnimationInfo* a = make("line", withRows({timelineRow({3, 2, 4})}));  // 90, 60, 120 ms
    ASSERT_EQ(a->rows[0].totalTime, 270);
    RXTicker t;
    t.reset(-1);
    // The key frames cover 0 to 90, 90 to 150 and 150 to 270 ms. Elapsed is 100 after this advance
    // and 200 after the next, which gives frames 1 and 2.
    EXPECT_FALSE(advance(a, 0, t, 0.1f));
    EXPECT_EQ(t.frame, 1);
    EXPECT_TRUE(t.frameChanged);
    EXPECT_EQ(imagesDrawn(), (std::vector<int>{1}));
    EXPECT_FALSE(advance(a, 0, t, 0.1f));
    EXPECT_EQ(t.frame, 2);
    EXPECT_TRUE(advance(a, 0, t, 0.1f));
    // The overshoot stays in the time only.
    EXPECT_EQ(t.time, 300);
    EXPECT_EQ(t.elapsed, 0);
    EXPECT_EQ(t.frame, 0);
    // The way from frame 2 back to 0 is not reported as a change, so the start of a new play is
    // known from the return value and playsDone.
    EXPECT_FALSE(t.frameChanged);
    EXPECT_EQ(t.playsDone, 1);
}

TEST_F(Playback, ATimelineWithTwoPlaysHoldsItsLastKeyFrame) {
    RXAnimationInfo* a = make("line", withRows({timelineRow({3, 2, 4})}));
    RXTicker t;
    t.reset(2);
    // Each play takes three advances, as 300 ms is the first sum past 270. Once the second play is
    // over, the result is true on each call, unlike a held frame row, which is true only when a
    // further length completes.
    const bool expected[] = {false, false, true, false, false, true, true, true};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(advance(a, 0, t, 0.1f), expected[i]) << i;
        if (i >= 5) {
            EXPECT_EQ(t.frame, 2) << i;
            // While held, elapsed stays at the total of 270 and no longer grows with the time.
            EXPECT_EQ(t.elapsed, 270) << i;
            EXPECT_EQ(imagesDrawn(), (std::vector<int>{2})) << i;
        } else {
            // Called for its sweep only, so that the check on a held frame sees one sprite and not
            // those of earlier advances.
            frame();
        }
    }
}

TEST_F(Playback, KeyFramesInterpolateTowardsTheNext) {
    GapRow row = timelineRow({3, 1});
    // Only the second key frame is changed; what is checked is frame 0 on its way there.
    row.frames[1].objects[0].x = 90;
    row.frames[1].objects[0].alpha = 0;
    RXAnimationInfo* a = make("move", withRows({row}));
    RXTicker t;
    advance(a, 0, t, 0.045f);  // halfway through the 90 ms of frame 0
    // The computed values are written into the loaded animation itself, not into the ticker. They
    // belong to the last draw of that animation, whichever ticker it used.
    const RXAniObjInfo& o = a->rows[0].frames[0].objects[0];
    EXPECT_NEAR(o.curX, 45.0f, 1e-3);
    EXPECT_NEAR(o.worldX, 45.0f, 1e-3);
    EXPECT_NEAR(o.curAlpha, 0.5f, 1e-3);
    auto drawn = frame();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].screenRect.origin.x, 100.0f + 45.0f - 5.0f, 1e-2);
    // Half of 255 is 127.5, and the fraction is cut off.
    EXPECT_EQ(drawn[0].opacity, 127);
}

TEST_F(Playback, LinkedChildrenFollowTheirParent) {
    struct Case {
        const char* what;
        std::int16_t scale;
        std::int16_t rotation;
        float x, y;
    };
    const float r2 = std::sqrt(2.0f);
    // The child's offset is (30, 40). A quarter turn maps (x, y) to (-y, x), which gives (-40,
    // 30). The scale of 200 is in percent and stretches the offset by its square root, about
    // 1.414, and not by 2.
    const Case cases[] = {
        {"unscaled parent leaves the offset", 100, 0, 30.0f, 40.0f},
        {"parent scale 2 gives sqrt(2) times the offset", 200, 0, 30.0f * r2, 40.0f * r2},
        {"parent turned by 90 degrees turns the offset", 100, 90, -40.0f, 30.0f},
    };
    for (const Case& c : cases) {
        GapRow row;
        row.timeline = 1;
        row.frameTime = 30;
        GapFrame f;
        // The link is stored at both ends: the parent lists object 1 as its child, and the child
        // names object 0 as its parent.
        GapObject parent = GapObject::linkNode({1}, 10, 20);
        parent.scaleX = parent.scaleY = c.scale;
        parent.rotation = c.rotation;
        parent.alpha = 50;
        GapObject child = GapObject::sheetImage(0, 4, 30, 40);
        child.parent = 0;
        child.alpha = 50;
        f.objects = {parent, child};
        f.ticks(1);
        row.frames = {f};
        // Scale and rotation in the name give each case its own file, such as linked1000 and
        // linked10090, so no case loads another's animation.
        RXAnimationInfo* a =
            make(std::string("linked") + std::to_string(c.scale) + std::to_string(c.rotation), withRows({row}));
        RXTicker t;
        advance(a, 0, t, 0.0f);
        const auto& objs = a->rows[0].frames[0].objects;
        // Taking off the parent's position leaves the child's offset after scaling and turning.
        EXPECT_NEAR(objs[1].worldX - objs[0].worldX, c.x, 1e-3) << c.what;
        EXPECT_NEAR(objs[1].worldY - objs[0].worldY, c.y, 1e-3) << c.what;
        EXPECT_NEAR(objs[0].worldX, 10.0f, 1e-3) << c.what;
        EXPECT_NEAR(objs[1].curAlpha, 0.25f, 1e-4) << c.what;  // multiplied down the chain
        // The child's own size takes the full scale of its parent, 2 in the second case, even
        // though its offset grows only by the root.
        EXPECT_NEAR(objs[1].curScaleX, c.scale / 100.0f, 1e-4) << c.what;
        // Only the child is an image; it is drawn where its world position says.
        auto drawn = frame();
        ASSERT_EQ(drawn.size(), 1u) << c.what;
        // Compares centres, because the left edge moves with the scaled width.
        EXPECT_NEAR(drawn[0].screenRect.origin.x + drawn[0].screenRect.size.width / 2, 100.0f + objs[1].worldX, 1e-2)
            << c.what;
    }
}

TEST_F(Playback, LinkCyclesInAFileAreComputedOnce) {
    GapRow row;
    row.timeline = 1;
    GapFrame f;
    // Object 0 lists its child three times, and object 1 lists its parent and itself: a repeated
    // link, a loop of two and a loop of one in a single frame.
    GapObject a = GapObject::linkNode({1, 1, 1}, 0, 0);
    GapObject b = GapObject::linkNode({0, 1}, 5, 0);
    b.parent = 0;
    f.objects = {a, b};
    f.ticks(1);
    row.frames = {f};
    RXAnimationInfo* ani = make("cycle", withRows({row}));
    RXTicker t;
    advance(ani, 0, t);  // returns instead of recursing for ever
    // The offset of 5 is added once to the parent's 0, however often the child is listed.
    EXPECT_NEAR(ani->rows[0].frames[0].objects[1].worldX, 5.0f, 1e-3);
}

TEST_F(Playback, HorizontalFlipMirrorsLinkedObjects) {
    GapRow row = timelineRow({1});
    row.frames[0].objects[0].x = 30;
    row.frames[0].objects[0].rotation = 20;
    RXAnimationInfo* a = make("flip", withRows({row}));
    RXTicker t;
    g->setAniFlip(true);
    advance(a, 0, t, 0.0f);
    g->setAniFlip(false);
    const RXAniObjInfo& o = a->rows[0].frames[0].objects[0];
    // The mirror works on the position within the row, before the row's origin is added: 30
    // becomes -30, and a turn of 20 degrees becomes 360 - 20 = 340.
    EXPECT_NEAR(o.worldX, -30.0f, 1e-3);
    EXPECT_NEAR(o.curRotation, 340.0f, 1e-3);
}

// --- Sub-animations

TEST_F(Playback, ASubTimelineCarriesItsOvershoot) {
    RXAnimationInfo* inner = make("inner", withRows({timelineRow({3})}));  // 90 ms
    ASSERT_NE(inner, nullptr);
    GapLayout outer = withRows({frameRow(1)});
    outer.linked = {"inner"};
    // Replaces the sheet image of the outer row, so whatever is drawn comes from the inner
    // animation.
    outer.rows[0].frames[0].objects = {GapObject::subAnimation(0, 0, 5, 6)};
    RXAnimationInfo* a = make("outer", outer);
    RXTicker t;
    t.reset(-1);
    for (int i = 0; i < 3; ++i) {
        // 1/32 s is exact in a float and equals 31.25 ms. The fraction is dropped on every
        // advance, so three of them make 93 ms and not 93.75.
        advance(a, 0, t, 0.03125f);  // 31 ms
        // The last advance is left unswept for the check at the end.
        if (i < 2) frame();
    }
    const SUBANITICKER& s = t.sub[0];
    EXPECT_EQ(s.time, 93);
    EXPECT_EQ(s.elapsed, 3);  // 93 - 90: the sub level keeps what went past the end
    EXPECT_EQ(s.playsDone, 1);
    // The -1 given to the outer ticker does not reach this level, because the draw sets the count
    // from the object's parameter.
    EXPECT_EQ(s.playCount, 0);  // from the parameter's first value, never holding
    EXPECT_EQ(imagesDrawn(), (std::vector<int>{0}));
}

TEST_F(Playback, ASubAnimationPlaysAsOftenAsItsParameterSays) {
    make("inner", withRows({timelineRow({1, 1})}));  // 60 ms
    GapLayout outer = withRows({frameRow(1)});
    outer.linked = {"inner"};
    // The sub level gets its play count of 1 from this parameter.
    outer.parameters = {GapParam{0, 0, 0, 1, -1, 0}};
    outer.rows[0].frames[0].objects = {GapObject::subAnimation(0, 0, 0, 0, 0)};
    RXAnimationInfo* a = make("outer", outer);
    RXTicker t;
    t.reset(5);                   // overwritten by the parameter before every draw
    // 1/64 s is 15.625 ms and counts as 15. The next step of 62.5 ms counts as 62, and the sum of
    // 77 passes the inner total of 60.
    advance(a, 0, t, 0.015625f);  // 15 ms
    EXPECT_EQ(t.sub[0].playCount, 1);
    EXPECT_EQ(imagesDrawn(), (std::vector<int>{0}));
    advance(a, 0, t, 0.0625f);  // 77 ms: the one play is over, the last key frame holds
    EXPECT_EQ(t.sub[0].frame, 1);
    // Held at the total: with a limited number of plays the overshoot of 17 ms is not carried on.
    EXPECT_EQ(t.sub[0].elapsed, 60);
    frame();
    // However long it is held (the count of plays does not wrap round to a new play).
    for (int i = 0; i < 300; ++i) {
        // 300 rounds are more than a one-byte count can hold, so a counter that went on during the
        // hold would have wrapped within this loop.
        advance(a, 0, t, 0.0625f);
        ASSERT_EQ(imagesDrawn(), (std::vector<int>{1})) << i;
    }
}

TEST_F(Playback, ASubFrameRowIgnoresTheTimeScale) {
    make("inner", withRows({frameRow(8)}));
    GapLayout outer = withRows({frameRow(1)});
    outer.linked = {"inner"};
    outer.rows[0].frames[0].objects = {GapObject::subAnimation(0, 0, 0, 0)};
    RXAnimationInfo* a = make("outer", outer);
    RXTicker t;
    t.reset(-1);
    g->screenTimeScale = 3.0f;
    advance(a, 0, t);
    g->screenTimeScale = 1.0f;
    // A scale of 3 would have moved three frames; the sub row moved one.
    EXPECT_EQ(t.sub[0].frame, 1);
    // Paused, it still runs.
    g->setAniPause(true);
    advance(a, 0, t);
    g->setAniPause(false);
    EXPECT_EQ(t.sub[0].frame, 2);
}

TEST_F(Playback, ANewKeyFrameRewindsSubTickersThatPlaySomethingElse) {
    make("inner", withRows({frameRow(8), frameRow(8)}));
    GapRow row = timelineRow({1, 1, 1});
    row.frames[0].objects = {GapObject::subAnimation(0, 0)};
    row.frames[1].objects = {GapObject::subAnimation(0, 0)};  // the same row: goes on
    row.frames[2].objects = {GapObject::subAnimation(0, 1)};  // another row: rewound
    GapLayout outer = withRows({row});
    outer.linked = {"inner"};
    RXAnimationInfo* a = make("outer", outer);
    RXTicker t;
    t.reset(-1);
    advance(a, 0, t, 0.0f);
    // Two draws without time settle the ticker on key frame 0, so the values planted next are not
    // wiped by the first draw's own set-up.
    advance(a, 0, t, 0.0f);
    ASSERT_EQ(t.frame, 0);
    t.sub[0].frame = 5;
    // 31 ms passes the first key frame of 30 ms. The second one plays the same row, so the planted
    // 5 must survive.
    advance(a, 0, t, 0.031f);
    ASSERT_EQ(t.frame, 1);
    // Not an exact 5, because the sub row may itself move on during the same call.
    EXPECT_GE(t.sub[0].frame, 5);
    // The object knows which sub ticker it uses; its place in the frame does not tell.
    const int slot = a->rows[0].frames[2].objects[0].subSlot;
    t.sub[slot].frame = 4;
    t.sub[slot].subSub[0].time = 9;
    advance(a, 0, t, 0.031f);
    ASSERT_EQ(t.frame, 2);
    // Rewound to 0, and at most one step further by the draw that follows in the same call.
    EXPECT_LE(t.sub[slot].frame, 1);
    EXPECT_EQ(t.sub[slot].subSub[0].time, 0);
}

TEST_F(Playback, SubSubAnimationsDrawOnTheThirdLevel) {
    // Built from the innermost file outwards. The top object plays on t.sub[0], and the leaf
    // inside it on that entry's subSub[0].
    make("leaf", withRows({frameRow(2)}));
    GapLayout middle = withRows({frameRow(1)});
    middle.linked = {"leaf"};
    middle.rows[0].frames[0].objects = {GapObject::subAnimation(0, 0, 3, 0)};
    make("middle", middle);
    GapLayout top = withRows({frameRow(1)});
    top.linked = {"middle"};
    top.rows[0].frames[0].objects = {GapObject::subAnimation(0, 0, 7, 0)};
    RXAnimationInfo* a = make("top", top);
    RXTicker t;
    t.reset(-1);
    advance(a, 0, t, 0.0f);
    auto drawn = frame();
    ASSERT_EQ(drawn.size(), 1u);
    // The offsets of both levels add up, and the last 5 is half the width of image 0.
    EXPECT_NEAR(drawn[0].screenRect.origin.x, 100.0f + 7.0f + 3.0f - 5.0f, 1e-3);
    // One hold step per call, with no time at all.
    EXPECT_EQ(t.sub[0].subSub[0].frame, 1);
    // The leaf has two frames, so the next step loops from 1 back to 0.
    advance(a, 0, t, 0.0f);
    EXPECT_EQ(t.sub[0].subSub[0].frame, 0);
}

TEST_F(Playback, MissingLinkedAnimationsAndNegativeRowsDrawNothing) {
    GapLayout outer = withRows({frameRow(1)});
    outer.linked = {"not_there"};
    // 0xFFFF read as a signed 16-bit number is row -1.
    GapObject negative = GapObject::subAnimation(0, 0xFFFF);
    // Link 200 and sheet 59 below point past lists that hold one entry each. None of the four
    // objects may draw or stop the frame.
    GapObject farLink = GapObject::subAnimation(200, 0);
    outer.rows[0].frames[0].objects = {GapObject::subAnimation(0, 0), negative, farLink};
    outer.rows[0].frames[0].objects.push_back(GapObject::sheetImage(59, 0));
    RXAnimationInfo* a = make("outer", outer);
    RXTicker t;
    advance(a, 0, t);
    EXPECT_TRUE(imagesDrawn().empty());
}

// --- Costumes

TEST_F(Playback, TheHeroAnimationDrawsTheSelectedCostumeParts) {
    // Two rows, because the chosen costume index picks the row. Both show image 0, so the picture
    // alone cannot tell them apart and the object's own number is checked as well.
    make("Back_decoration", withRows({frameRow(1), frameRow(1)}));
    GapRow row = timelineRow({1});
    row.frames[0].objects = {GapObject::subAnimation(0, 0)};
    GapLayout hero = withRows({row});
    hero.linked = {"Back_decoration"};
    RXAnimationInfo* a = make("Ch00_novice", hero);
    ASSERT_TRUE(a->costumeCapable);
    RXTicker t;
    g->setWingIdx(-1);
    advance(a, 0, t);
    EXPECT_TRUE(imagesDrawn().empty());
    // The draw writes the choice into the loaded object, replacing the row 0 from the file. With
    // -1 there is no row, so nothing is drawn.
    EXPECT_EQ(a->rows[0].frames[0].objects[0].image, -1);
    g->setWingIdx(1);
    advance(a, 0, t);
    EXPECT_EQ(imagesDrawn(), (std::vector<int>{0}));
    EXPECT_EQ(a->rows[0].frames[0].objects[0].image, 1);
}

// --- Particle objects

TEST_F(Playback, AParticleObjectKeepsItsEmitterUntilTheTickerIsReset) {
    GapLayout layout = withRows({frameRow(1)});
    layout.particles = {"fixture_spark"};
    layout.rows[0].frames[0].objects = {GapObject::particle(0, 10, 20)};
    RXAnimationInfo* a = make("sparks", layout);
    RXTicker t;
    advance(a, 0, t);
    // The ticker holds the handle and the renderer holds the emitter. That is how a particle
    // effect goes on from one draw to the next.
    RXParticleHandle first = t.emitters[0];
    ASSERT_TRUE(g->isParticleAlive(first));
    RXParticleEmitter* e = g->getParticleEmitter(first);
    // Row origin (100, 200) plus the object's offset (10, 20).
    EXPECT_EQ(e->system->getSourcePosition(), platform::Vec2(110.0f, 220.0f));
    EXPECT_GT(e->system->getParticleCount(), 0);  // advanced by 5 x the frame time
    advance(a, 0, t);
    // The second draw finds the emitter of the first through the ticker. A new one per draw would
    // restart the effect and fill the renderer's list.
    EXPECT_EQ(t.emitters[0], first);
    EXPECT_EQ(g->particleEmitters.size(), 1u);
    auto drawn = frame();
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                            [](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Particles; }),
              1);
    t.reset(-1);
    // A reset releases the emitter in the renderer and clears the slot, so the next draw starts a
    // new one with another handle.
    EXPECT_FALSE(g->isParticleAlive(first));
    EXPECT_FALSE(t.emitters[0]);
    advance(a, 0, t);
    EXPECT_TRUE(t.emitters[0]);
    EXPECT_NE(t.emitters[0], first);
    // The ticker going away releases what it started.
    {
        RXTicker scoped;
        advance(a, 0, scoped);
        // Each ticker starts its own emitter for the same object: one belongs to t, the other to
        // scoped, and only the latter goes at the end of the block.
        EXPECT_EQ(g->particleEmitters.size(), 2u);
    }
    EXPECT_EQ(g->particleEmitters.size(), 1u);
}

TEST_F(Playback, MoreThanTenParticleObjectsInAFrameDoNotOverflowTheSlots) {
    GapLayout layout = withRows({frameRow(1)});
    layout.particles = {"fixture_spark"};
    layout.rows[0].frames[0].objects.clear();
    // Four more objects than the ticker has slots for.
    for (int i = 0; i < 14; ++i) layout.rows[0].frames[0].objects.push_back(GapObject::particle(0));
    RXAnimationInfo* a = make("many_sparks", layout);
    RXTicker t;
    advance(a, 0, t);
    // The first ten objects fill the slots; for the others no emitter is made, since no slot could
    // hold its handle for a later release.
    EXPECT_EQ(g->particleEmitters.size(), 10u);
    for (const auto& h : t.emitters) EXPECT_TRUE(h);
}

TEST_F(Playback, TheFixtureTimelinePlaysWithItsSubAnimationAndParticle) {
    // Loads the fixture directly, so that a failure prints the loader's own error text.
    RXAnimationInfo* a = g->loadAniData("fixture_timeline", 1.0f, true, false, true);
    ASSERT_NE(a, nullptr) << g->lastAniError;
    RXTicker t;
    t.reset(-1);
    for (int i = 0; i < 20; ++i) {
        g->frameTime = 1.0f / 60.0f;
        g->drawAni(a, 360, 700, 0, &t, true);
        // Both rows run on the same ticker, so it moves on twice in each pass, once for each row.
        g->drawAni(a, 360, 900, 1, &t, true);
        // Also clears the sprites, so each pass has to draw something of its own.
        EXPECT_FALSE(frame().empty());
    }
    EXPECT_GT(t.time, 0);
    EXPECT_TRUE(t.emitters[0]);
}
