#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/RXGraphics.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"

using platform::Vec2;
using testsupport::ScreenDriver;

namespace {

// A vertical list of ten 100-pixel items starting at 500 in a 600-pixel view: it scrolls
// between targets 500 and 100 and can be pulled to 570 or 30. Vertical drags begin in
// y 200..800, horizontal ones in y 900..1100.
class Lists : public ::testing::Test {
protected:
    void SetUp() override {
        g = driver.graphics();
        g->setScrollRect(0, 200, 720, 600);
        g->setScrollRect2(0, 900, 720, 200);
        g->setScroll(&list, 10, 500, 100, 0, 70, 600, 0, 70, false, 0, 1.0f);
        driver.setPainter([this] { shown = g->getScrollPos(&list, 1, 0); });
    }

    // Five seconds of frames, noting how far the target went either way.
    void settle() {
        for (int i = 0; i < 300; ++i) {
            driver.frame();
            lowest = std::min(lowest, list.target);
            highest = std::max(highest, list.target);
        }
    }

    testsupport::ScopedPlatformPaths paths;
    ScreenDriver driver;
    RXGraphics* g = nullptr;
    SCROLL list;
    int shown = 0;
    float lowest = 1e9f, highest = -1e9f;
};

}  // namespace

TEST_F(Lists, TheWorkedExample) {
    EXPECT_EQ(list.range, 400);
    EXPECT_EQ(list.origin, 500);
    EXPECT_EQ(list.target, 500);
    g->setScrollMenuPos(&list, 50);
    EXPECT_EQ(list.target, 30);
    g->setScrollMenuPos(&list, -5);
    EXPECT_EQ(list.target, 570);
    g->setScrollMenuPos(&list, 2);
    EXPECT_EQ(list.target, 300);
    EXPECT_EQ(g->getScrollTotalMenu(&list), 10);

    SCROLL gapped;
    g->setScroll(&gapped, 10, 0, 100, 10, 70, 600, 0, 70, false, 0, 1.0f);
    EXPECT_EQ(gapped.range, 10 * 110 + 10 - 600);
    gapped.shown = 500;
    EXPECT_EQ(g->getScrollMenuPos(&gapped, 2), 770);
    EXPECT_EQ(g->getScrollMenuPos(&gapped, 2, 500, 100, 10), 770);

    SCROLL fits;
    g->setScroll(&fits, 3, 0, 100, 0, 70, 600, 0, 70, false, 0, 1.0f);
    EXPECT_EQ(fits.range, 0);
    EXPECT_EQ(g->getScrollBarPos(&fits), 0.0f);
    SCROLL empty;
    g->setScroll(&empty, 3, 0, 0, 0, 70, 600, 0, 70, false, 0, 1.0f);
    EXPECT_EQ(g->getScrollMenuIdx(&empty), 0);
}

TEST_F(Lists, TheShownOffsetSlidesInFromZero) {
    driver.frame();
    EXPECT_EQ(shown, static_cast<int>(500 * (15.0f / 60.0f)));
    settle();
    EXPECT_EQ(shown, 500);
}

TEST_F(Lists, ADragPastTheStartStopsAtTheMarginAndSpringsBackExactly) {
    settle();
    driver.drag(Vec2(360, 400), Vec2(360, 500), 10);  // 10-pixel moves: no fling
    EXPECT_EQ(list.target, 570);
    settle();
    EXPECT_FALSE(list.backMoving);
    EXPECT_EQ(list.target, 500);
    EXPECT_EQ(shown, 500);

    driver.drag(Vec2(360, 700), Vec2(360, 200), 50);
    EXPECT_EQ(list.target, 30);
    settle();
    EXPECT_EQ(list.target, 100);
}

TEST_F(Lists, AFlingCoastsToTheEndAndSpringsBack) {
    settle();
    driver.drag(Vec2(360, 700), Vec2(360, 400), 3);  // 100-pixel moves, one a frame
    EXPECT_LT(g->fling.y, -4.0f);
    const float released = list.target;
    settle();
    // It coasts on past where the finger left it, beyond the end (by up to one step past
    // the margin, where the spring-back takes over), and comes back to the end.
    EXPECT_LT(lowest, released);
    EXPECT_LE(lowest, 30);
    EXPECT_GT(lowest, 30 - 100);
    EXPECT_EQ(list.target, 100);
    EXPECT_EQ(g->fling.y, 0.0f);
}

TEST_F(Lists, DragsOutsideTheRegionLeaveTheListAlone) {
    settle();
    driver.drag(Vec2(360, 1300), Vec2(360, 1200), 10);  // outside both regions
    settle();
    EXPECT_EQ(list.target, 500);

    // Pulled past its start and springing back, then a horizontal-region drag: the list
    // stays where it is and its spring-back stops.
    driver.drag(Vec2(360, 400), Vec2(360, 500), 10);
    driver.frames(2);
    ASSERT_TRUE(list.backMoving);
    driver.press(360, 950);
    driver.frame();
    driver.move(360, 960);
    driver.frame();
    const float at = list.target;
    for (float y = 970; y <= 1050; y += 10) {
        driver.move(360, y);
        driver.frame();
    }
    driver.release(360, 1050);
    EXPECT_EQ(list.target, at);
    driver.frames(30);
    EXPECT_FALSE(list.backMoving);
    EXPECT_EQ(list.target, at);
}

TEST_F(Lists, AHorizontalListFollowsDragsFromItsRegion) {
    SCROLL row;
    g->setScroll(&row, 10, 0, 100, 0, 70, 720, 0, 70, false, 0, 1.0f);
    driver.setPainter([&] {
        g->getScrollPos(&list, 1, 0);
        g->getScrollPosX(&row, 1, 1);
    });
    driver.drag(Vec2(400, 1000), Vec2(300, 1000), 10);
    EXPECT_EQ(row.target, -100);
    EXPECT_EQ(list.target, 500);
}

TEST_F(Lists, ASnappingListEndsOnTheMostVisibleItem) {
    SCROLL snapping;
    g->setScroll(&snapping, 10, 0, 100, 0, 70, 100, 0, 70, true, 0, 1.0f);
    snapping.target = -290;  // item 3 shows 90 pixels, item 2 ten
    driver.setPainter([&] { g->getScrollPos(&snapping, 1, 0); });
    driver.frames(120);
    EXPECT_EQ(snapping.snapIndex, 3);
    EXPECT_EQ(snapping.target, -300);
    EXPECT_FALSE(snapping.backMoving);
}

TEST_F(Lists, AnInactiveOrLockedListOnlyEases) {
    settle();
    for (int mode = 0; mode < 2; ++mode) {
        list.locked = mode == 1;
        driver.setPainter([&] { g->getScrollPos(&list, mode == 1 ? 1 : 0, 0); });
        driver.drag(Vec2(360, 400), Vec2(360, 500), 10);
        driver.frames(5);
        EXPECT_EQ(list.target, 500) << mode;
    }
}

TEST_F(Lists, AJumpInTheReleaseFrameDropsTheTapOnTheList) {
    list.windowX = 0;
    list.windowY = 200;
    list.windowW = 720;
    list.windowH = 600;
    int taps = 0;
    driver.setPainter([&] {
        const int y = g->getScrollPos(&list, 1, 0);
        g->drawEmptyButton(
            0, static_cast<float>(y), 720, 100, [&](int) { ++taps; }, true, &list, 0, 0);
    });
    settle();
    driver.tap(360, 550);
    EXPECT_EQ(taps, 1);

    driver.press(360, 550);
    driver.frame();
    g->setScrollMenuPos(&list, 1);  // the list jumps 100 pixels in the release frame
    driver.release(360, 550);
    driver.frame();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(list.moved);
    EXPECT_EQ(g->touchPhase, -1);
}

TEST_F(Lists, ADragCancelsThePressOfAButtonInTheList) {
    int taps = 0;
    list.windowX = 0;
    list.windowY = 200;
    list.windowW = 720;
    list.windowH = 600;
    driver.setPainter([&] {
        const int y = g->getScrollPos(&list, 1, 0);
        g->drawEmptyButton(
            0, static_cast<float>(y), 720, 200, [&](int) { ++taps; }, true, &list, 0, 0);
    });
    settle();
    // Down 30 and back: the release lies where the press was, but the drag cancelled it.
    driver.press(360, 550);
    driver.frame();
    for (float y : {560.f, 570.f, 580.f, 570.f, 560.f, 550.f}) {
        driver.move(360, y);
        driver.frame();
        EXPECT_EQ(driver.buttons().at(0).state, RXBUTTON::kIdle);
    }
    EXPECT_TRUE(g->dragging);
    driver.release(360, 550);
    driver.frame();
    EXPECT_FALSE(g->dragging);
    EXPECT_EQ(g->drag, Vec2());
}
