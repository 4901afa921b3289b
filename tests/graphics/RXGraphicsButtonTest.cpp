/*
 * Tests how RXGraphics registers buttons while a frame is painted and how it hands touches to
 * them. A test installs a painter that draws buttons through g, and ScreenDriver runs it for each
 * frame and feeds in presses, moves and releases. The test then reads back its counters, the
 * button table, the draw list or the recorded sounds. The painter refills the table each frame, so
 * a changed flag shows only after another frame, and buttons registered later lie on top. A second
 * fixture adds a loaded animation, so drawn buttons can be checked by their sprites.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics/RXGraphics.h"
#include "platform/AudioEngine.h"
#include "support/AniFixtures.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"

using testsupport::ScreenDriver;

namespace {

// Fixture for the tests that need no artwork. Members are built in declaration order, so the
// scoped paths are in place before the driver exists and are taken down after it.
class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenDriver::addSound("button.mp3");
        // The audio engine is a singleton that outlives the fixture; plays recorded by an earlier
        // test would otherwise count in this one.
        platform::AudioEngine::getInstance()->clearEvents();
        g = driver.graphics();
    }

    // A painter that registers one invisible button per rectangle, in order, each counting
    // its own taps.
    void paintRects(std::vector<platform::Rect> rects, std::vector<bool> withAction = {}) {
        // Sized before the painter is installed, because the actions index taps by the button's
        // position in rects.
        taps.assign(rects.size(), 0);
        // rects and withAction are captured by copy: the painter runs again on later frames, after
        // this call has returned and its parameters are gone.
        driver.setPainter([this, rects, withAction] {
            for (std::size_t i = 0; i < rects.size(); ++i) {
                const platform::Rect& r = rects[i];
                std::function<void(int)> action;
                // An empty withAction gives each button an action. Otherwise it needs one entry
                // per rectangle, since the same i indexes both; {true, false} leaves the second
                // button with an empty function.
                if (withAction.empty() || withAction[i])
                    action = [this, i](int arg) {
                        EXPECT_EQ(arg, -1);
                        ++taps[i];
                    };
                g->drawEmptyButton(r.origin.x, r.origin.y, r.size.width, r.size.height, action, true, nullptr, 0, 0);
            }
        });
        // Registers the buttons, so a test can press as soon as this returns.
        driver.frame();
    }

    // A finger held at a point for a while (moved a pixel or two on the way when asked), then
    // lifted there, and a frame.
    void holdAndLift(platform::Vec2 at, float seconds, platform::Vec2 nudge = platform::Vec2(0, 0)) {
        driver.press(at.x, at.y);
        // Repeats can fire while this runs, so seconds decides how many come before the lift: 0.5
        // covers those at 0.1 and 0.4.
        driver.advance(seconds);
        if (nudge.x != 0.0f || nudge.y != 0.0f) {
            // The point moves with the finger, so the release lands where the last move left it.
            at = platform::Vec2(at.x + nudge.x, at.y + nudge.y);
            driver.move(at.x, at.y);
            // A full repeat interval, so a repeat can also fall due after the move.
            driver.advance(0.3f);
        }
        driver.release(at.x, at.y);
        driver.frame();
    }

    testsupport::ScopedPlatformPaths paths;
    ScreenDriver driver;
    RXGraphics* g = nullptr;
    // Taps per rectangle given to paintRects. A member, because the actions that count here
    // outlive that call.
    std::vector<int> taps;
};

}  // namespace

// The rectangle spans x 100 to 150 and y 100 to 140. A point on an edge misses and one half a
// pixel inside hits, so two buttons sharing an edge never both claim a point on it.
TEST_F(Buttons, HitTestIsStrictOnEveryEdge) {
    paintRects({platform::Rect(100, 100, 50, 40)});
    struct Case {
        float x, y;
        bool hits;
    };
    const Case cases[] = {
        {100, 120, false}, {100.5f, 120, true}, {150, 120, false}, {149.5f, 120, true},
        {125, 100, false}, {125, 100.5f, true}, {125, 140, false}, {125, 139.5f, true},
    };
    for (const Case& c : cases) {
        // taps carries on from one case to the next, so each case is checked by the difference.
        const int before = taps[0];
        driver.tap(c.x, c.y);
        EXPECT_EQ(taps[0] - before, c.hits ? 1 : 0) << c.x << "," << c.y;
    }
}

// Both rectangles contain (100, 100), and the second is registered later, so it lies on top.
TEST_F(Buttons, TheTopmostButtonTakesTheWholeTouch) {
    paintRects({platform::Rect(0, 0, 200, 200), platform::Rect(50, 50, 100, 100)});
    driver.press(100, 100);
    driver.frame();
    EXPECT_EQ(g->buttons[0].state, RXBUTTON::kIdle) << "the press does not reach beneath";
    EXPECT_EQ(g->buttons[1].state, RXBUTTON::kHeld);
    driver.release(100, 100);
    driver.frame();
    EXPECT_EQ(taps, (std::vector<int>{0, 1}));
    EXPECT_EQ(g->buttons[1].state, RXBUTTON::kIdle);
    // One sound for the touch, not one for each button under the finger.
    EXPECT_EQ(ScreenDriver::soundPlays("button.mp3"), 1);

    // Only the bottom one lies under this point.
    driver.tap(10, 10);
    EXPECT_EQ(taps, (std::vector<int>{1, 1}));
    EXPECT_EQ(ScreenDriver::soundPlays("button.mp3"), 2);
}

// A popup over a button takes the touch pressed on it: when the popup goes while the finger is
// down (its own timer closed it), the finger's moves and its release reach nothing; a press with
// nothing over the button is the button's. A press and its release in one frame go to the
// topmost button under them.
TEST_F(Buttons, ATouchAPopupTookReachesNothingBeneathOnceThePopupIsGone) {
    bool popupShown = true;
    int below = 0, popupTaps = 0;
    driver.setPainter([&] {
        // Covers y 0 to 1400, so the popup's y 600 to 1400 lies wholly over it and a press at y
        // 1000 is inside both.
        g->drawEmptyButton(
            0, 0, 720, 1400, [&](int) { ++below; }, true, nullptr, 0, 0);
        if (popupShown)
            g->drawEmptyButton(
                0, 600, 720, 800, [&](int) { ++popupTaps; }, true, nullptr, 0, 0);
    });
    driver.frame();
    driver.press(360, 1000);
    driver.frame();
    // From here the button below is the topmost one under a finger that is still down, which is
    // when it could inherit the touch.
    popupShown = false;
    driver.frame();
    // Well inside the 20 pixel limit for a tap, so distance is not what keeps the release from
    // firing.
    driver.move(362, 1001);
    driver.frame();
    driver.release(362, 1001);
    driver.frame();
    EXPECT_EQ(below, 0);
    EXPECT_EQ(popupTaps, 0);

    driver.tap(360, 1000);
    EXPECT_EQ(below, 1) << "the next touch is the button's";
    popupShown = true;
    driver.frame();
    // No frame runs between press and release, so both are resolved in the single frame that
    // follows.
    driver.press(360, 1000);
    driver.release(360, 1000);
    driver.frame();
    EXPECT_EQ(popupTaps, 1);
    EXPECT_EQ(below, 1);
}

// The touch stays with the button it was pressed on when buttons registered before it come or
// go meanwhile (a skill bar's buttons dropped as the wave ends), in the frame of the release or
// frames later; a button of another kind in its place takes nothing.
TEST_F(Buttons, ATouchStaysWithItsButtonWhenButtonsBeforeItComeOrGo) {
    int before = 0, hero = 0, other = 0;
    bool skills = true, heroShown = true;
    // The three skill buttons take slots 0 to 2, so the hero button sits in slot 3 with them and
    // in slot 0 without. A touch remembered by slot number alone would end up on the wrong button.
    driver.setPainter([&] {
        if (skills)
            for (int i = 0; i < 3; ++i)
                g->drawEmptyButton(
                    100.0f * i, 800, 90, 90, [&](int) { ++before; }, true, nullptr, 0, 0);
        if (heroShown)
            g->drawEmptyButton(
                0, 1200, 120, 120, [&](int) { ++hero; }, true, nullptr, 0, 0);
        else
            g->drawEmptyButton(
                0, 1200, 120, 120, [&](int) { ++other; }, true, nullptr, 0, 0);
    });
    struct Case {
        const char* what;
        bool skillsAtPress, skillsAtRelease;
        int framesHeld;
    };
    for (const Case& c :
         {Case{"dropped before the release", true, false, 1}, Case{"added before the release", false, true, 1},
          Case{"dropped while held", true, false, 20}}) {
        SCOPED_TRACE(c.what);
        skills = c.skillsAtPress;
        driver.frame();
        // hero keeps counting across the cases, so each is compared with the count from before its
        // own press.
        const int taps = hero;
        driver.press(60, 1260);
        driver.frame();
        skills = c.skillsAtRelease;
        driver.frames(c.framesHeld);
        driver.release(60, 1260);
        driver.frame();
        EXPECT_EQ(hero, taps + 1);
    }
    // Covers the case where the skills are added during the touch: slot 0 then changes from the
    // hero button to a skill button while the finger is down.
    EXPECT_EQ(before, 0);

    // Another button in its place, the slots shifted too: the touch reaches nothing.
    skills = true;
    driver.frame();
    driver.press(60, 1260);
    driver.frame();
    skills = false;
    // The replacement has the same rectangle, so the place of the release cannot tell it from the
    // button that was pressed.
    heroShown = false;
    driver.frame();
    driver.release(60, 1260);
    driver.frame();
    EXPECT_EQ(other, 0);
    // One from each case of the loop above; the last touch added nothing.
    EXPECT_EQ(hero, 3);
}

// A button that fires while held fires for nothing but its own touch: held on a popup over
// it, it stays quiet.
TEST_F(Buttons, AHeldButtonUnderAPopupNeitherRepeatsNorFires) {
    int held = 0, popupTaps = 0;
    driver.setPainter([&] {
        // The returned pointer leads to a table slot, and the table is refilled on each frame, so
        // repeat has to be set again on each paint.
        g->drawEmptyButton(
             100, 100, 100, 100, [&](int) { ++held; }, true, nullptr, 0, 0)
            ->repeat = true;
        g->drawEmptyButton(
            0, 0, 720, 700, [&](int) { ++popupTaps; }, true, nullptr, 0, 0);
    });
    driver.frame();
    // 0.5 s plus the 0.3 s after the nudge is long enough for repeats at 0.1, 0.4 and 0.7, had the
    // button not been covered.
    holdAndLift(platform::Vec2(150, 150), 0.5f, platform::Vec2(2, 1));
    EXPECT_EQ(held, 0);
    EXPECT_EQ(popupTaps, 1);
}

// The smaller button is on top but has an empty function, so the release goes on to the larger one
// beneath and runs its action.
TEST_F(Buttons, AReleaseFallsThroughAButtonWithoutAnAction) {
    paintRects({platform::Rect(0, 0, 200, 200), platform::Rect(50, 50, 100, 100)}, {true, false});
    driver.tap(100, 100);
    EXPECT_EQ(taps, (std::vector<int>{1, 0}));
}

TEST_F(Buttons, AnInertReleaseDoesNotLeaveInputDead) {
    paintRects({platform::Rect(0, 0, 100, 100), platform::Rect(300, 300, 100, 100)}, {false, true});
    driver.tap(50, 50);  // nothing to run here
    // The flag has to be down again after a release that ran nothing; the tap on the other button
    // then shows that input still works.
    EXPECT_FALSE(g->touchMenuWork);
    driver.tap(350, 350);
    EXPECT_EQ(taps[1], 1);
    // Two taps but one sound: the tap that ran no action was silent.
    EXPECT_EQ(ScreenDriver::soundPlays("button.mp3"), 1);
}

// The limit holds for each axis by itself: (-20, 20) is about 28.3 pixels from the press and still
// taps, while 21 on one axis does not. The points all stay inside the rectangle, which spans 100
// to 300, so the misses come from the distance alone.
TEST_F(Buttons, AReleaseFartherThan20PixelsFromItsPressTapsNothing) {
    paintRects({platform::Rect(100, 100, 200, 200)});
    struct Case {
        float dx, dy;
        bool fires;
    };
    const Case cases[] = {{20, 0, true}, {0, 20, true}, {-20, 20, true}, {21, 0, false}, {0, -21, false}};
    for (const Case& c : cases) {
        const int before = taps[0];
        driver.press(150, 150);
        driver.frame();
        driver.move(150 + c.dx, 150 + c.dy);
        driver.frame();
        driver.release(150 + c.dx, 150 + c.dy);
        driver.frame();
        EXPECT_EQ(taps[0] - before, c.fires ? 1 : 0) << c.dx << "," << c.dy;
        // A release that is refused must still free the button, or the next case would start with
        // it held.
        EXPECT_EQ(g->buttons[0].state, RXBUTTON::kIdle);
    }
}

TEST_F(Buttons, HeldRepeatButtonsFireAtATenthThenEveryThreeTenths) {
    std::vector<double> fired;
    driver.setPainter([&] {
        RXBUTTON* b = g->drawEmptyButton(
            100, 100, 100, 100, [&](int) { fired.push_back(driver.clock()); }, true, nullptr, 0, 0);
        b->repeat = true;
    });
    driver.frame();
    // The first frame has already moved the clock, so the repeats are timed from the press.
    const double pressed = driver.clock();
    driver.press(150, 150);
    // A fourth repeat would be due at 1.0 s, so 0.8 s ends well clear of both it and the third.
    driver.advance(0.8f);
    ASSERT_EQ(fired.size(), 3u);
    const double expected[] = {0.1, 0.4, 0.7};
    // The tolerance is a frame and a half at 60 frames a second, 0.025 s, since a repeat fires on
    // a frame and not between two.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(fired[i] - pressed, expected[i], 1.5 / 60) << i;
    EXPECT_EQ(ScreenDriver::soundPlays("button.mp3"), 3);

    // Lifting the finger after the repeats taps nothing more.
    driver.release(150, 150);
    driver.frames(3);
    EXPECT_EQ(fired.size(), 3u);

    // A short tap on the same button fires once, at the release.
    driver.tap(150, 150);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(Buttons, TheLiftAfterARepeatDoesNotTapTheButtonBeneath) {
    int below = 0, held = 0;
    driver.setPainter([&] {
        g->drawEmptyButton(
            0, 0, 720, 1400, [&](int) { ++below; }, true, nullptr, 0, 0);
        g->drawEmptyButton(
             100, 100, 100, 100, [&](int) { ++held; }, true, nullptr, 0, 0)
            ->repeat = true;
    });
    driver.frame();
    // The hold covers the repeats at 0.1 s and 0.4 s, hence held is 2. They use up the touch, so
    // the lift must not pass to the full-screen button below.
    holdAndLift(platform::Vec2(150, 150), 0.5f);
    EXPECT_EQ(held, 2);
    EXPECT_EQ(below, 0);
}

// The final argument of 1 turns the hit test inside out: the tap must be strictly inside the 720 x
// 1400 screen and not strictly inside the rectangle. (100, 150) is on the rectangle's edge and
// fires, while (0, 500) is on the screen's edge and does not.
TEST_F(Buttons, ATapOutsideButtonFiresAnywhereOnScreenButInItsRectangle) {
    int outside = 0;
    driver.setPainter([&] {
        g->drawEmptyButton(
            100, 100, 200, 200, [&](int) { ++outside; }, true, nullptr, 0, 1);
    });
    driver.frame();
    struct Case {
        float x, y;
        bool fires;
    };
    const Case cases[] = {
        {50, 50, true},  {100, 150, true},  {150, 150, false}, {719.5f, 1399.5f, true},
        {0, 500, false}, {720, 500, false}, {300, 0, false},   {300, 1400, false},
    };
    for (const Case& c : cases) {
        const int before = outside;
        driver.tap(c.x, c.y);
        EXPECT_EQ(outside - before, c.fires ? 1 : 0) << c.x << "," << c.y;
    }
    ASSERT_EQ(driver.buttons().size(), 1u);
    EXPECT_TRUE(driver.tapButton(driver.buttons()[0]));
    // Three of the cases fire; the fourth comes from tapButton, which has to pick a point outside
    // the rectangle.
    EXPECT_EQ(outside, 4);
}

TEST_F(Buttons, AListClipsItsButtonsToItsWindow) {
    SCROLL list;
    g->setScroll(&list, 10, 0, 100, 0, 70, 300, 0, 70, false, 0, 1.0f);
    // The window spans y 200 to 500. A tap at y 230 is in it and also in the first button's y 140
    // to 240, yet nothing fires: a button whose centre is outside is refused whole, not just cut
    // at the window's edge.
    list.windowX = 0;
    list.windowY = 200;
    list.windowW = 720;
    list.windowH = 300;
    int top = 0, edge = 0;
    driver.setPainter([&] {
        // Reaches into the window, but its centre (y 190) lies above it.
        g->drawEmptyButton(
            0, 140, 720, 100, [&](int) { ++top; }, true, &list, 0, 0);
        g->drawEmptyButton(
            0, 300, 720, 100, [&](int) { ++edge; }, true, &list, 0, 0);
    });
    driver.frame();
    driver.tap(360, 230);  // inside the first button and the window
    driver.tap(360, 350);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(edge, 1);
}

// An invisible button is missing from the table while buttons are held, whereas a drawn one stays
// in it disabled. Once the hold is lifted, the next tap works without a separate frame first.
TEST_F(Buttons, HeldButtonsRegisterNothingAndNothingFires) {
    paintRects({platform::Rect(0, 0, 100, 100)});
    driver.setHoldButtons(true);
    driver.frame();
    EXPECT_TRUE(driver.buttons().empty());
    driver.tap(50, 50);
    EXPECT_EQ(taps[0], 0);
    driver.setHoldButtons(false);
    driver.tap(50, 50);
    EXPECT_EQ(taps[0], 1);
}

TEST_F(Buttons, ATableOf150RefusesTheNextRegistration) {
    int last = 0, extra = 0;
    std::vector<RXBUTTON*> returned;
    driver.setPainter([&] {
        // The painter runs again for the tap, so the pointers are collected afresh; otherwise the
        // list would keep growing.
        returned.clear();
        for (int i = 0; i < 150; ++i) {
            std::function<void(int)> action;
            // The buttons share one rectangle, so slot 149 is the topmost accepted one, and it
            // alone among the 150 has an action.
            if (i == 149) action = [&](int) { ++last; };
            returned.push_back(g->drawEmptyButton(0, 0, 100, 100, action, true, nullptr, 0, 0));
        }
        returned.push_back(g->drawEmptyButton(
            0, 0, 100, 100, [&](int) { ++extra; }, true, nullptr, 0, 0));
    });
    driver.frame();
    EXPECT_EQ(g->buttonCount, 150);
    EXPECT_EQ(g->refusedButtons, 1);
    EXPECT_EQ(returned[149], &g->buttons[149]);
    EXPECT_EQ(returned[150], nullptr);
    driver.tap(50, 50);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(extra, 0);
}

TEST_F(Buttons, AReleaseIsHandledInItsOwnFrameEvenWithNoButtons) {
    int count = 0;
    bool drawn = false;
    driver.setPainter([&] {
        if (drawn)
            g->drawEmptyButton(
                0, 0, 100, 100, [&](int) { ++count; }, true, nullptr, 0, 0);
    });
    driver.press(50, 50);
    driver.frame();
    driver.release(50, 50);
    driver.frame();  // no button here to take it
    drawn = true;
    // Had the release been kept until a button appeared, these frames would hand it to the new
    // button at the same point.
    driver.frames(2);
    EXPECT_EQ(count, 0);
    // -1 stands for no touch in progress.
    EXPECT_EQ(g->touchPhase, -1);
}

// The top button empties the table from inside its own action, while the touch is still being
// handed out. The button beneath also contains (50, 50), so it would fire if the pass went on.
TEST_F(Buttons, AnActionThatEmptiesTheTableEndsThePass) {
    int below = 0;
    driver.setPainter([&] {
        g->drawEmptyButton(
            0, 0, 200, 200, [&](int) { ++below; }, true, nullptr, 0, 0);
        g->drawEmptyButton(
            0, 0, 100, 100, [&](int) { g->resetButton(); }, true, nullptr, 0, 0);
    });
    driver.frame();
    driver.tap(50, 50);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(g->buttonCount, 0);
}

// A tap on empty space leaves tutorialTapped down, and a tap on the button raises it.
TEST_F(Buttons, TutorialModeReportsTheTap) {
    paintRects({platform::Rect(0, 0, 100, 100)});
    g->tutorialMode = true;
    driver.tap(500, 500);
    EXPECT_FALSE(g->tutorialTapped);
    driver.tap(50, 50);
    EXPECT_TRUE(g->tutorialTapped);
}

TEST_F(Buttons, TheBackActionIsSetOnRequestAndDroppedWithTheTable) {
    int back = 0;
    // The second argument says whether to replace an action already set. With 0 the next call is
    // ignored, so back ends at 1 and not at 10.
    g->setBackButtonAction([&](int) { ++back; }, 1);
    g->setBackButtonAction([&](int) { back += 10; }, 0);  // not asked to replace it
    EXPECT_TRUE(driver.backKey());
    EXPECT_EQ(back, 1);
    // The key press uses the action up, so a second press finds none until it is set again.
    EXPECT_FALSE(driver.backKey());
    g->setBackButtonAction([&](int) { ++back; }, 1);
    g->resetButton();
    EXPECT_FALSE(driver.backKey());
}

TEST_F(Buttons, ResetTouchInfoForgetsThePress) {
    paintRects({platform::Rect(0, 0, 100, 100)});
    driver.press(50, 50);
    driver.frame();
    EXPECT_EQ(g->buttons[0].state, RXBUTTON::kHeld);
    // Takes effect at once, without a frame, and the frame after it finds no press left to act on.
    g->resetTouchInfo();
    EXPECT_EQ(g->buttons[0].state, RXBUTTON::kIdle);
    EXPECT_EQ(g->touchPhase, -1);
    driver.frame();
    EXPECT_EQ(taps[0], 0);
}

TEST_F(Buttons, TintFromOneWordAndThePartTable) {
    g->setAniColor(0xFF0000);
    EXPECT_TRUE(g->tintOn);
    // A channel is divided by 256, not 255, so full red falls just short of 1.
    EXPECT_FLOAT_EQ(g->tint[0], 255.0f / 256.0f);
    EXPECT_EQ(g->tint[1], 0.0f);
    EXPECT_EQ(g->tint[2], 0.0f);
    // White counts as no tint and switches it off.
    g->setAniColor(0xFFFFFF);
    EXPECT_FALSE(g->tintOn);

    g->setAniParts(1, 7);
    // Indices below 0 or from kAniParts up are ignored, so entry 1 alone changes.
    g->setAniParts(-1, 9);
    g->setAniParts(RXGraphics::kAniParts, 9);
    EXPECT_EQ(g->aniParts, (std::array<int, RXGraphics::kAniParts>{0, 7, 0, 0, 0, 0}));
}

TEST_F(Buttons, ClipNarrowsToTheIntersectionAndRecovers) {
    g->setClip(100, 100, 300, 300, 1);
    // The arguments are x, y, width and height. The first clip spans 100 to 400 both ways, this
    // one x 50 to 250 and y 150 to 550; they share x 100 to 250 and y 150 to 400.
    g->setClip2(50, 150, 200, 400);
    EXPECT_EQ(g->clipLeft, 100);
    EXPECT_EQ(g->clipTop, 150);
    EXPECT_EQ(g->clipRight, 250);
    EXPECT_EQ(g->clipBottom, 400);
    // Brings back the rectangle from setClip. reSetClip below goes further, to the whole 720 x
    // 1400 screen.
    g->recoverClip();
    EXPECT_EQ(g->clipLeft, 100);
    EXPECT_EQ(g->clipBottom, 400);
    EXPECT_EQ(g->clipRight, 400);
    g->reSetClip();
    EXPECT_EQ(g->clipRight, 720);
    EXPECT_EQ(g->clipBottom, 1400);
    // Asks for x -10 to 40 and y 1300 to 1800, which is cut to the screen.
    g->setClip2(-10, 1300, 50, 500);
    EXPECT_EQ(g->clipLeft, 0);
    EXPECT_EQ(g->clipRight, 40);
    EXPECT_EQ(g->clipTop, 1300);
    EXPECT_EQ(g->clipBottom, 1400);
}

TEST_F(Buttons, NamedRectanglesAreFoundAndMarkedByTouch) {
    g->resetButtonRect();
    g->setButtonRect(7, 100, 100, 40, 20);
    g->setButtonRect(8, 300, 100, 40, 20);
    g->setButtonRect(7, 110, 100, 40, 20);  // updates, does not append
    EXPECT_EQ(g->buttonRectCount, 2);
    // Positions are centres: rectangle 7, now at x 110 and 40 wide, spans x 90 to 130, so 91 hits
    // and 90 does not.
    EXPECT_EQ(g->checkButtonHit(91, 100), 7);
    EXPECT_EQ(g->checkButtonHit(90, 100), -1);  // on the edge
    // The hit ties rectangle 8 to touch index 2. Asking for the release by that index gives the id
    // once and clears the tie, so the second call gives -1.
    EXPECT_TRUE(g->getButtonHit(8, 2, 300, 100));
    EXPECT_EQ(g->getButtonReleaseTypeByTouchIdx(2), 8);
    EXPECT_EQ(g->getButtonReleaseTypeByTouchIdx(2), -1);
    g->tutorialMode = true;
    // With a tutorial target set, another rectangle refuses the touch even at its own centre.
    g->tutorialTarget = 7;
    EXPECT_FALSE(g->getButtonHit(8, 0, 300, 100));
    EXPECT_TRUE(g->getButtonHit(7, 0, 110, 100));
    // Two rectangles are set, so 2 is the first index past the end.
    EXPECT_EQ(g->getButtonRectByIdx(2), nullptr);
    EXPECT_EQ(g->getButtonRectByIdx(-1), nullptr);

    // A hundred new ids on top of the two present ask for more than the table holds, and the count
    // stops at its size.
    for (int id = 100; id < 200; ++id) g->setButtonRect(id, 0, 0, 1, 1);
    EXPECT_EQ(g->buttonRectCount, RXGraphics::kButtonRects);
}

namespace {

// Buttons drawn from the fixture's shared UI animation: row 2 has 12 frames, frame n showing
// image n (10 + n pixels wide) over a 40 x 40 area centred on the origin.
class AniButtons : public Buttons {
protected:
    void SetUp() override {
        // The base SetUp comes first because it fills in g, and the animation files must be
        // written before loadAniData looks for them.
        Buttons::SetUp();
        testsupport::writeFixtureAnimations(paths.resourceRoot());
        ui = g->loadAniData("common_ui", g->scale, true, false, true);
        ASSERT_NE(ui, nullptr) << g->lastAniError;
    }
    // The sprites of the last frame whose texture rectangle is w pixels wide.
    std::vector<const platform::DrawCommand*> spritesOfWidth(float w) const {
        // Width stands for the frame, so 13 finds frame 3; notice dots turn up under width 10. The
        // pointers lead into the driver's draw list, so ask again after each frame.
        std::vector<const platform::DrawCommand*> out;
        for (const auto& c : driver.drawList())
            if (c.kind == platform::DrawCommand::Kind::Sprite && c.textureRect.size.width == w) out.push_back(&c);
        return out;
    }
    RXAnimationInfo* ui = nullptr;
};

}  // namespace

TEST_F(AniButtons, ADrawnButtonIsHitOverItsFramesFirstArea) {
    int taps = 0;
    float size = 1.0f;
    driver.setPainter([&] {
        // The size stays in force for later draws, so the painter puts it back to 1 when done.
        g->setAniSize(size);
        g->drawButton(
            ui, 2, 0, 1, platform::Vec2(200.7f, 300.2f), [&](int) { ++taps; }, true, nullptr, 0, 0, 1);
        g->setAniSize(1.0f);
    });
    driver.frame();
    const auto* b = driver.findButton(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->anim, ui);
    EXPECT_EQ(b->frame, 0);
    EXPECT_TRUE(b->enabled);
    // (200.7, 300.2) is cut to (200, 300) and the 40 x 40 area is centred there, giving x 180 to
    // 220 and y 280 to 320.
    EXPECT_EQ(b->rect, platform::Rect(180, 280, 40, 40));
    ASSERT_EQ(spritesOfWidth(10).size(), 1u);  // frame 0 drawn at the truncated point
    EXPECT_EQ(spritesOfWidth(10)[0]->screenRect, platform::Rect(195, 290, 10, 20));

    EXPECT_TRUE(driver.tapButton(2));
    EXPECT_EQ(taps, 1);

    size = 2.0f;
    driver.frame();
    EXPECT_EQ(driver.findButton(2)->rect, platform::Rect(160, 260, 80, 80));
    // Outside the area at size 1 but inside it at size 2, so this tap shows that the touch area
    // grows with the picture.
    driver.tap(165, 265);
    EXPECT_EQ(taps, 2);
}

TEST_F(AniButtons, APressedButtonShowsItsPressedFrameUntilReleased) {
    int taps = 0;
    driver.setPainter([&] {
        g->drawButton(
            ui, 2, 0, 1, platform::Vec2(200, 300), [&](int) { ++taps; }, true, nullptr, 0, 0, 1);
        g->drawButton(
            ui, 2, 3, 3, platform::Vec2(400, 300), [&](int) { ++taps; }, true, nullptr, 0, 0, 1);
    });
    driver.frame();
    driver.press(200, 300);
    driver.frames(3);  // the table is emptied every frame; the pressed look stays
    // Frame 0 has given way to its pressed frame 1, which the widths 10 and 11 tell apart.
    EXPECT_EQ(spritesOfWidth(10).size(), 0u);
    EXPECT_EQ(spritesOfWidth(11).size(), 1u);
    // A drawn button reports kPressed under the finger, where an invisible one reports kHeld.
    EXPECT_EQ(driver.buttons()[0].state, RXBUTTON::kPressed);
    driver.release(200, 300);
    driver.frames(2);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(spritesOfWidth(10).size(), 1u);

    // Without a pressed frame of its own the button sinks by 2 x scale.
    driver.press(400, 300);
    driver.frames(2);
    ASSERT_EQ(spritesOfWidth(13).size(), 1u);
    EXPECT_EQ(spritesOfWidth(13)[0]->screenRect.origin.y, 290 + 2);
    driver.release(400, 300);
    driver.frames(2);
    EXPECT_EQ(spritesOfWidth(13)[0]->screenRect.origin.y, 290);
    EXPECT_EQ(taps, 2);
}

TEST_F(AniButtons, InactiveAndGrayButtonsAreDrawnButTakeNoInput) {
    int taps = 0;
    g->commonUI = ui;
    int shaderAfter = -1;
    driver.setPainter([&] {
        // This one is off by its active flag, the next is active but gray; both must end up
        // disabled.
        g->drawButton(
            ui, 2, 4, 4, platform::Vec2(100, 100), [&](int) { ++taps; }, false, nullptr, 0, 0, 1);
        g->drawButton(
            ui, 2, 5, 5, platform::Vec2(300, 100), [&](int) { ++taps; }, true, nullptr, 1, 1, 1);
        shaderAfter = g->shaderType;
    });
    driver.frame();
    ASSERT_EQ(driver.buttons().size(), 2u);
    for (const auto& b : driver.buttons()) {
        EXPECT_FALSE(b.enabled);
        // Both keep their place in the table, with an empty rectangle that no point can be
        // strictly inside.
        EXPECT_EQ(b.rect, platform::Rect(0, 0, 0, 0));
    }
    // Read in the painter right after the gray button, so it shows that drawing one puts the
    // shader back for whatever comes next.
    EXPECT_EQ(shaderAfter, 0);
    ASSERT_EQ(spritesOfWidth(14).size(), 1u);
    ASSERT_EQ(spritesOfWidth(15).size(), 1u);
    EXPECT_EQ(spritesOfWidth(15)[0]->program, g->grayProgram.get());
    EXPECT_NE(spritesOfWidth(14)[0]->program, g->grayProgram.get());
    EXPECT_TRUE(spritesOfWidth(10).empty());  // a gray button shows no dot
    driver.tap(100, 100);
    driver.tap(300, 100);
    EXPECT_EQ(taps, 0);

    driver.setPainter([&] {
        g->drawButton(
            ui, 2, 4, 4, platform::Vec2(100, 100), [&](int) { ++taps; }, true, nullptr, 0, 0, 1);
    });
    driver.setHoldButtons(true);
    driver.frame();
    // While buttons are held, a drawn one is still painted and registered, only disabled.
    EXPECT_FALSE(driver.buttons().at(0).enabled);
    EXPECT_EQ(spritesOfWidth(14).size(), 1u);
    driver.tap(100, 100);
    EXPECT_EQ(taps, 0);
}

TEST_F(AniButtons, AFrameWithoutAreaDrawsAButtonNothingCanHit) {
    RXAnimationInfo* timeline = g->loadAniData("fixture_timeline", g->scale, true, false, true);
    ASSERT_NE(timeline, nullptr);
    int taps = 0;
    // Starts non-null, so the null found later must have been stored by the painter. The pointer
    // is never followed.
    RXBUTTON* empty = reinterpret_cast<RXBUTTON*>(1);
    driver.setPainter([&] {
        // Row 2 has 12 frames, so frame 99 does not exist.
        g->drawButton(
            ui, 2, 99, 99, platform::Vec2(100, 100), [&](int) { ++taps; }, true, nullptr, 0, 0, 1);
        empty = g->drawEmptyButton(
            timeline, 1, 0, 0, platform::Vec2(300, 300), [&](int) { ++taps; }, true, nullptr, false, 0, 0);
    });
    driver.frame();
    EXPECT_EQ(empty, nullptr);
    ASSERT_EQ(driver.buttons().size(), 1u);
    // With a size of -1 the far edge, 98, lies before the near one, 99, so no point passes the
    // strict test. The invisible button takes no slot at all, and its caller gets null.
    EXPECT_EQ(driver.buttons()[0].rect, platform::Rect(99, 99, -1, -1));
    driver.tap(99.5f, 99.5f);
    driver.tap(300, 300);
    EXPECT_EQ(taps, 0);
}

TEST_F(AniButtons, AnInvisibleButtonCoversAFramesArea) {
    int taps = 0;
    driver.setPainter([&] {
        g->drawEmptyButton(
            ui, 2, 0, 0, platform::Vec2(500, 500), [&](int) { ++taps; }, true, nullptr, false, 1, 0);
    });
    driver.frame();
    ASSERT_EQ(driver.buttons().size(), 1u);
    const auto& b = driver.buttons()[0];
    // The frame's area centred on (500, 500), just as for a drawn button. The row is recorded too,
    // so tapButton can find the button by it.
    EXPECT_EQ(b.rect, platform::Rect(480, 480, 40, 40));
    EXPECT_EQ(b.mode, RXBUTTON::kInvisible);
    EXPECT_EQ(b.row, 2);
    EXPECT_TRUE(spritesOfWidth(10).empty());  // nothing drawn
    EXPECT_TRUE(driver.tapButton(2));
    EXPECT_EQ(taps, 1);
}

TEST_F(AniButtons, NoticeDotsPopInOneAfterAnother) {
    g->commonUI = ui;
    // The dots are timed by this clock; starting it at 0 lets their times be compared with
    // driver.clock().
    g->screenClock = 0.0f;
    driver.setPainter([&] {
        // The buttons show frame 5, which is 15 pixels wide, so a search for width 10 finds just
        // the dots.
        for (int i = 0; i < 5; ++i)
            g->drawButton(ui, 2, 5, 5, platform::Vec2(100.0f + 100.0f * static_cast<float>(i), 500), nullptr, true,
                          nullptr, 1, 0, 1);
    });
    // -1 marks a dot that has not been seen yet.
    double shownAt[5] = {-1, -1, -1, -1, -1};
    float firstWidth[5] = {0, 0, 0, 0, 0};
    while (driver.clock() < 2.0) {
        driver.frame();
        const auto dots = spritesOfWidth(10);
        // The five dots are in the draw list from the first frame on, though transparent, so
        // opacity and not presence tells when one appears.
        ASSERT_EQ(dots.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            if (shownAt[i] < 0 && dots[static_cast<std::size_t>(i)]->opacity > 0) {
                shownAt[i] = driver.clock();
                firstWidth[i] = dots[static_cast<std::size_t>(i)]->screenRect.size.width;
            }
        }
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(shownAt[i], 0.1 * (i + 1), 1.5 / 60) << "dot " << i + 1;
        EXPECT_NEAR(firstWidth[i], 20.0f, 0.5f) << "dot " << i + 1;  // twice its size at first
    }
    // By now every dot is opaque and at its own size.
    for (const auto* dot : spritesOfWidth(10)) {
        EXPECT_EQ(dot->opacity, 255);
        EXPECT_EQ(dot->screenRect.size.width, 10.0f);
    }
    // About 120 frames have run, so a count of 5 means it starts over with each frame.
    EXPECT_EQ(g->dotCount, 5);
    // A dot is drawn at a size and opacity of its own; both must be back to 1 for the draws that
    // follow.
    EXPECT_EQ(g->aniSize, 1.0f);
    EXPECT_EQ(g->alphaF, 1.0f);
}

TEST_F(AniButtons, ButtonsBeyondTheTableAreDrawnButNeverHit) {
    int last = 0, extra = 0;
    RXBUTTON* beyond = nullptr;
    driver.setPainter([&] {
        // Frame 0 fills the table and frame 1 goes past its end, so widths 10 and 11 count the two
        // groups.
        for (int i = 0; i < RXGraphics::kButtonSlots; ++i)
            g->drawButton(ui, 2, 0, 0, platform::Vec2(600, 600),
                          i == 149 ? std::function<void(int)>([&](int) { ++last; }) : nullptr, true, nullptr, 0, 0, 1);
        // Unlike the refused invisible button, which gives null, this returns something that can
        // be written to.
        beyond = g->drawButton(
            ui, 2, 1, 1, platform::Vec2(600, 600), [&](int) { ++extra; }, true, nullptr, 0, 0, 1);
        beyond->repeat = true;  // callers may set flags on what they get back
    });
    driver.frame();
    EXPECT_EQ(g->buttonCount, RXGraphics::kButtonSlots);
    EXPECT_EQ(g->refusedButtons, 1);
    EXPECT_EQ(spritesOfWidth(10).size(), 150u);
    EXPECT_EQ(spritesOfWidth(11).size(), 1u);
    // The result lies outside the table, so the flag set on it cannot land on a registered button.
    EXPECT_TRUE(beyond < &g->buttons[0] || beyond > &g->buttons[RXGraphics::kButtonSlots - 1]);
    driver.tap(600, 600);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(extra, 0);
}

TEST_F(AniButtons, NamedOptionsDrawRegisterAndSinkAsTheirPositionalFlags) {
    // The dots are drawn from commonUI, so the cases that ask for one need it set.
    g->commonUI = ui;
    using Options = RXGraphics::ButtonOptions;
    // One button described twice, by positional flags and by named options, which must come out
    // alike. options names just what differs from the defaults.
    struct Case {
        const char* name;
        int frame, pressedFrame;
        bool active;
        unsigned char dot, gray, pressOffset;
        Options options;
    };
    // In the truth values case 256 is the telling number: squeezed into an unsigned char it would
    // become 0 and the dot would vanish, so the option must be tested for being nonzero.
    const Case cases[] = {
        {"defaults", 3, 3, true, 0, 0, 1, {}},
        {"inactive", 3, 3, false, 0, 0, 1, {.active = false}},
        {"dot", 3, 3, true, 1, 0, 1, {.dot = true}},
        {"gray with a dot", 5, 5, true, 1, 1, 1, {.dot = true, .gray = true}},
        {"own pressed frame", 0, 1, true, 0, 0, 1, {.pressedFrame = 1}},
        {"no sinking", 3, 3, true, 0, 0, 0, {.pressOffset = false}},
        // A screen's flags are often bytes or counts: any nonzero value is on.
        {"truth values", 5, 5, true, 1, 0, 1, {.active = static_cast<unsigned char>(2), .dot = 256}},
        // Naming the button's own frame still sinks it, as the positional form did.
        {"own frame named", 3, 3, true, 0, 0, 1, {.pressedFrame = 3}},
    };
    // A frame as seen from outside. Sinking and a pressed frame show in the sprite rectangles,
    // gray in the program, and the defaulted comparison covers them all.
    struct Look {
        std::vector<std::pair<platform::Rect, bool>> buttons;
        std::vector<std::pair<platform::Rect, const void*>> sprites;
        bool operator==(const Look&) const = default;
    };
    // The frame as drawn, then with the button held down.
    auto look = [&](const std::function<void()>& paint) {
        std::vector<Look> out;
        driver.setPainter(paint);
        driver.frame();
        // Each round records first and presses afterwards, so the first look is at rest and the
        // second is held.
        for (int held = 0; held < 2; ++held) {
            Look l;
            for (const auto& b : driver.buttons()) l.buttons.emplace_back(b.rect, b.enabled);
            for (const auto& c : driver.drawList())
                if (c.kind == platform::DrawCommand::Kind::Sprite) l.sprites.emplace_back(c.screenRect, c.program);
            out.push_back(l);
            driver.press(200, 300);
            driver.frames(2);
        }
        // Lifted so that the next call starts with an untouched button.
        driver.release(200, 300);
        driver.frames(2);
        return out;
    };
    for (const Case& c : cases) {
        const platform::Vec2 at(200, 300);
        // The screen clock pinned: a notice dot pops in by it.
        const auto positional = look([&] {
            g->screenClock = 5.0f;
            g->drawButton(ui, 2, c.frame, c.pressedFrame, at, [](int) {}, c.active, nullptr, c.dot, c.gray,
                          c.pressOffset);
        });
        const auto named = look([&] {
            g->screenClock = 5.0f;
            g->drawButton(ui, 2, c.frame, at, [](int) {}, c.options);
        });
        EXPECT_TRUE(positional == named) << c.name;
        // Two empty looks would compare equal, so something must have been drawn.
        EXPECT_FALSE(positional.front().sprites.empty()) << c.name;
    }
}

TEST_F(AniButtons, ATaggedButtonIsDrawnUnderItsTagAndPutsTheOneBeforeBack) {
    int taps = 0;
    const char* after = nullptr;
    driver.setPainter([&] {
        // A scope object: its tag is in force until the painter's body ends.
        RXGraphics::DrawTag popup(g, "popup");
        g->drawTaggedButton("close", ui, 2, 3, platform::Vec2(200, 300), [&](int) { ++taps; }, {});
        // Read while popup is still in scope, so it shows the tag that drawTaggedButton put back.
        after = g->drawTag();
    });
    driver.frame();
    EXPECT_STREQ(after, "popup");
    ASSERT_EQ(spritesOfWidth(13).size(), 1u);
    ASSERT_NE(spritesOfWidth(13)[0]->node, nullptr);
    EXPECT_EQ(spritesOfWidth(13)[0]->node->getName(), "close");
    EXPECT_TRUE(driver.tapButton(2));
    EXPECT_EQ(taps, 1);
}
