/*
 * Tests a screen's popup motion, fade, timer, sound cues and buttons. Some tests hand a screen to
 * the driver, run frames and read back the buttons and draw commands those frames left. Others
 * call the screen's methods directly: they set the frame time on the shared graphics object, and
 * each call then advances the motion by that time, so elapsed time depends on the number of calls.
 * showPopup and hidePopup start a motion and getPopupScale steps it, returning true once, when a
 * close reaches its end. Fades work the same way, with setFade to start and drawFade to step and
 * draw.
 */
#include "graphics/RXUICanvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphics/RXGraphics.h"
#include "platform/AudioEngine.h"
#include "support/AniFixtures.h"
#include "support/AniWriter.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"

using testsupport::ScreenDriver;

namespace {

// A small screen: a "buy" button that opens its popup, and in the popup a "close" button
// that closes it with result 7; the close result is acted on when the motion ends.
class ShopScreen : public RXUICanvas {
public:
    // Either flag keeps the popup block running, so a motion in progress is still stepped. If it
    // were skipped, the close signal that getPopupScale returns would be lost.
    void paint() override {
        RXGraphics* g = graphics;
        // Turned off while the popup shows, which is why the test then finds a single button, the
        // close button.
        g->drawEmptyButton(
            100, 1000, 200, 100, [this](int) { showPopup(3, 0); }, !popupShown, nullptr, 0, 0);
        if (popupShown || popupAnimating) {
            // Steps the motion, so it has to come before popupScale is read below; otherwise the
            // button would be laid out with the previous frame's scale.
            if (getPopupScale()) closedWith.push_back(popupResult);
            drawFade();
            const float s = popupScale;
            // The rectangle grows around (360, 700): scale 1 gives 210, 600, 300 x 200, and scale
            // 0.5 gives 285, 650, 150 x 100. It takes input once the opening has ended, so a tap
            // cannot start a close halfway through.
            g->drawEmptyButton(
                360 - 150 * s, 700 - 100 * s, 300 * s, 200 * s, [this](int) { hidePopup(7, 1, 0); },
                popupShown && !popupAnimating, nullptr, 0, 0);
        }
    }
    // One entry per finished close, so a repeated signal would show up as a second element.
    std::vector<int> closedWith;
};

class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        // Sounds are registered and the event log emptied before each test, so the play counts
        // start from zero.
        ScreenDriver::addSound("button.mp3");
        ScreenDriver::addSound("popupshow.mp3");
        platform::AudioEngine::getInstance()->clearEvents();
        g = driver.graphics();
    }
    // A frame for screens driven by hand: the frame time, and the last frame's nodes back.
    void frame(float dt = ScreenDriver::kFrame) {
        g->removeUnusedSprite();
        // Sets the step without advancing anything; the test must call the screen's own method
        // afterwards. The value stays in force until the next call.
        g->frameTime = g->repeatFrameTime = dt;
    }

    // Declared before the driver, so the paths are in place when the driver is built and outlast
    // it when the members are destroyed in reverse order.
    testsupport::ScopedPlatformPaths paths;
    ScreenDriver driver;
    RXGraphics* g = nullptr;
};

}  // namespace

TEST_F(Screens, APaintedScreenRunsTheActionOfItsButton) {
    ShopScreen shop;
    driver.show(&shop);
    driver.frame();
    ASSERT_EQ(driver.buttons().size(), 1u);
    const auto& buy = driver.buttons()[0];
    EXPECT_TRUE(buy.enabled);
    EXPECT_EQ(buy.rect, platform::Rect(100, 1000, 200, 100));
    // A button drawn without an animation row reports row -1.
    EXPECT_EQ(buy.row, -1);

    EXPECT_TRUE(driver.tapButton(buy));
    EXPECT_TRUE(shop.popupShown);
    EXPECT_EQ(shop.popupArg, 3);
    EXPECT_EQ(ScreenDriver::soundPlays("button.mp3"), 1);
    EXPECT_EQ(ScreenDriver::soundPlays("popupshow.mp3"), 1);

    // Half a second outlasts the third of a second the motion takes, so the popup is fully open
    // and its close button takes input.
    driver.advance(0.5f);
    EXPECT_EQ(shop.popupScale, 1.0f);
    // While the popup shows, only its close button takes input.
    ASSERT_EQ(driver.buttons().size(), 1u);
    EXPECT_EQ(driver.buttons()[0].rect, platform::Rect(210, 600, 300, 200));
    // The point lies inside the buy button's 100..300 by 1000..1100 and outside the close button.
    // A second popup sound would mean that the covered button still ran.
    driver.tap(150, 1050);  // where the buy button was
    EXPECT_EQ(ScreenDriver::soundPlays("popupshow.mp3"), 1);
    EXPECT_TRUE(driver.tapButton(driver.buttons()[0]));
    driver.advance(0.5f);
    EXPECT_EQ(shop.closedWith, std::vector<int>{7});
    EXPECT_FALSE(shop.popupShown);
    EXPECT_EQ(driver.buttons().size(), 1u);
}

TEST_F(Screens, APopupOpensInAThirdOfASecondWithoutSignalling) {
    RXUICanvas screen;
    screen.showPopup(4, 0);
    EXPECT_EQ(screen.popupScale, 0.0f);
    EXPECT_EQ(screen.popupCursor, -1);
    EXPECT_EQ(screen.fadeDirection, 0);
    EXPECT_EQ(screen.fadeTarget, RXUICanvas::kPopupDim);
    float last = 0.0f;
    for (int i = 0; i < 20; ++i) {
        frame();
        // An opening never returns true, not even in its last frame, so callers can treat true as
        // "closed".
        EXPECT_FALSE(screen.getPopupScale()) << i;
        EXPECT_GE(screen.popupScale, last);
        last = screen.popupScale;
    }
    EXPECT_EQ(screen.popupScale, 1.0f);
    EXPECT_FALSE(screen.popupAnimating);
    EXPECT_FALSE(screen.getPopupScale());
}

TEST_F(Screens, APopupClosesOnceInTheFrameItsScaleReachesZero) {
    RXUICanvas screen;
    screen.showPopup(4, 0);
    // There is no frame() in between: every call steps by the frame time already on the graphics
    // object.
    for (int i = 0; i < 20; ++i) screen.getPopupScale();

    screen.hidePopup(7, 1, 0);
    EXPECT_EQ(screen.popupResult, 7);
    EXPECT_EQ(screen.fadeDirection, 1);
    int signals = 0, signalledAt = -1;
    bool swelled = false;
    for (int i = 0; i < 25; ++i) {
        frame();
        if (screen.getPopupScale()) {
            ++signals;
            signalledAt = i;
            EXPECT_EQ(screen.popupScale, 0.0f);
        }
        if (screen.popupScale > 1.0f) swelled = true;
    }
    EXPECT_EQ(signals, 1);
    // Counted from 0, so this is the twentieth step, the same third of a second as the opening.
    EXPECT_EQ(signalledAt, 19);
    EXPECT_TRUE(swelled);  // the back curve swells past 1 before it shrinks
    EXPECT_EQ(screen.popupResult, 7);

    // Closing again changes nothing.
    screen.hidePopup(9, 0, 0);
    EXPECT_EQ(screen.popupResult, 7);
    EXPECT_FALSE(screen.popupAnimating);
}

TEST_F(Screens, TheMotionEndsInItsFrameWhateverTheFrameRate) {
    // All these rates divide by 3, so fps / 3 is a whole number of steps: 10 at 30, 48 at 144, 80
    // at 240.
    for (int fps : {30, 60, 90, 120, 144, 240}) {
        RXUICanvas screen;
        screen.showPopup(1, 0);
        frame(1.0f / static_cast<float>(fps));
        int openedAt = -1;
        for (int i = 1; i <= fps; ++i) {
            screen.getPopupScale();
            // The end of an opening has to be read from popupAnimating, because getPopupScale
            // gives no signal for it.
            if (!screen.popupAnimating) {
                openedAt = i;
                break;
            }
        }
        // The opening curve's value rounds to 1 a little before its end.
        EXPECT_LE(openedAt, fps / 3) << fps;
        screen.hidePopup(2, 0, 0);
        int closedAt = -1;
        for (int i = 1; i <= fps; ++i) {
            if (screen.getPopupScale()) {
                closedAt = i;
                break;
            }
        }
        EXPECT_EQ(closedAt, fps / 3) << fps;
    }
}

TEST_F(Screens, HidingWithoutAPopupChangesNothing) {
    RXUICanvas screen;
    screen.hidePopup(5, 1, 0);
    EXPECT_EQ(screen.popupResult, 0);
    EXPECT_FALSE(screen.popupAnimating);
    EXPECT_FALSE(screen.fadeActive);
    // Direction 1 means clearing; with fadeActive false, no fade is running.
    EXPECT_EQ(screen.fadeDirection, 1);
}

TEST_F(Screens, TheFadeApproachesItsTargetAndARepeatedDirectionIsIgnored) {
    RXUICanvas screen;
    frame();
    screen.setFade(0, 0.8f, 8.0f);
    EXPECT_TRUE(screen.fadeActive);
    for (int i = 0; i < 5; ++i) {
        frame();
        screen.drawFade();
    }
    const float partway = screen.fadeAlpha;
    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 0.8f);
    EXPECT_EQ(g->alphaF, 1.0f);  // the draw alpha is back
    // Same direction again: the fade goes on from where it is instead of restarting.
    screen.setFade(0, 0.8f, 8.0f);
    EXPECT_EQ(screen.fadeAlpha, partway);
    for (int i = 0; i < 200; ++i) {
        frame();
        screen.drawFade();
        EXPECT_LE(screen.fadeAlpha, 0.8f);
    }
    EXPECT_NEAR(screen.fadeAlpha, 0.8f, 1e-4);
    // A darkening stays active at its target, so the overlay goes on being drawn behind an open
    // popup.
    EXPECT_TRUE(screen.fadeActive);

    // Clearing starts from the darkening's target and goes off near 0.
    screen.setFade(1, 0.0f, 0.05f);
    // The speed of 0.05 asked for is raised to 0.1.
    EXPECT_EQ(screen.fadeSpeed, 0.1f);
    // Exactly the old target, not the slightly lower value the approach had reached.
    EXPECT_EQ(screen.fadeAlpha, 0.8f);
    screen.setFade(1, 0.0f, 8.0f);  // already clearing
    EXPECT_EQ(screen.fadeSpeed, 0.1f);
    int frames = 0;
    // The frame cap keeps the test from hanging if the fade never switches itself off.
    while (screen.fadeActive && frames < 100000) {
        frame();
        screen.drawFade();
        ++frames;
    }
    EXPECT_FALSE(screen.fadeActive);
    EXPECT_LT(screen.fadeAlpha, 0.0001f);

    screen.setFade(0, 0.5f, 8.0f);
    screen.resetFade(0, 0.3f);
    EXPECT_FALSE(screen.fadeActive);
    EXPECT_EQ(screen.fadeAlpha, 0.3f);
    EXPECT_EQ(screen.fadeTarget, 0.3f);
    // With direction 1 the alpha becomes 0 whatever value is passed.
    screen.resetFade(1, 0.3f);
    EXPECT_EQ(screen.fadeAlpha, 0.0f);
}

TEST_F(Screens, TheTimerRunsOutAfterItsTime) {
    RXUICanvas screen;
    frame(1.0f / 32.0f);  // exact in binary
    screen.setTimer(1.0f);
    // The 32 steps use up exactly 1.0 second and the timer still reports false; the 33rd call is
    // the first to return true, and later calls keep doing so. A step that is inexact in binary
    // could shift that by one call.
    for (int i = 1; i <= 32; ++i) EXPECT_FALSE(screen.procTimer()) << i;
    EXPECT_TRUE(screen.procTimer());
    EXPECT_TRUE(screen.procTimer());
}

TEST_F(Screens, AFadingPopupSignalsItsCloseOnce) {
    RXUICanvas screen;
    frame(0.1f);
    screen.setPopupScale(1, 1.0f, 1.0f);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(screen.getPopupAlpha());
    EXPECT_EQ(screen.popupScale, 1.0f);
    // Turns the popup into a closing one by hand, without hidePopup: opening flag off, end scale
    // 0.
    screen.popupOpening = 0;
    screen.popupEndScale = 0.0f;
    int signals = 0;
    // Sums over all ten calls instead of stopping at the first true, so a second signal would be
    // noticed.
    for (int i = 0; i < 10; ++i) signals += screen.getPopupAlpha() ? 1 : 0;
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(screen.popupScale, 0.0f);
}

TEST_F(Screens, AResetScreenStartsOverButKeepsItsPopupResult) {
    RXUICanvas screen;
    screen.setState(4);
    screen.drawState = 2;
    screen.selectedIndex = 5;
    screen.showPopup(3, 0);
    // Leaves a close unfinished, so the reset has a running motion to drop.
    screen.hidePopup(6, 0, 0);
    screen.resetUiCanvas();
    EXPECT_EQ(screen.state, 0);
    EXPECT_EQ(screen.drawState, 0);
    EXPECT_EQ(screen.selectedIndex, 0);
    EXPECT_EQ(screen.popupArg, 0);
    EXPECT_EQ(screen.fadeDirection, 1);
    EXPECT_FALSE(screen.popupAnimating);
    EXPECT_EQ(screen.popupEndScale, 1.0f);
    EXPECT_EQ(screen.popupSpeed, 1.0f);
    EXPECT_EQ(screen.popupResult, 6);
    EXPECT_EQ(screen.popupOpening, 0);
}

TEST_F(Screens, TheFadeOverlayCoversTheScreenInBlack) {
    struct Dimmed : RXUICanvas {
        void paint() override {
            // Red is set first to show that the overlay brings its own black and does not take the
            // current colour.
            graphics->setColor(255, 0, 0);
            drawFade();
        }
    } screen;
    driver.show(&screen);
    screen.setFade(0, 0.5f, 8.0f);
    driver.frames(60);
    const auto& list = driver.drawList();
    ASSERT_EQ(list.size(), 1u);
    const platform::DrawCommand& c = list[0];
    EXPECT_EQ(c.kind, platform::DrawCommand::Kind::Sprite);
    EXPECT_EQ(c.screenRect, platform::Rect(0, 0, 720, 1400));
    EXPECT_EQ(c.color, (platform::Color3B{0, 0, 0}));
    // The cast cuts off the fraction: an alpha of 0.4999 gives 127.47 and so 127.
    EXPECT_EQ(c.opacity, static_cast<std::uint8_t>(screen.fadeAlpha * 255.0f));
    EXPECT_NEAR(screen.fadeAlpha, 0.5f, 1e-3);
    EXPECT_TRUE(c.clipEnabled);
    EXPECT_EQ(c.clipRect, platform::Rect(0, 0, 720, 1400));
    EXPECT_EQ(g->alphaF, 1.0f);

    screen.setFade(1, 0.0f, 8.0f);
    driver.frames(120);
    EXPECT_FALSE(screen.fadeActive);
    EXPECT_TRUE(driver.drawList().empty());
}

namespace {

using testsupport::GapFrame;
using testsupport::GapLayout;
using testsupport::GapObject;
using testsupport::GapRow;

// "cue": one looping row of three 30 ms frames; the middle one names sound 77.
void writeCueAnimation(const std::string& root) {
    GapLayout layout;
    layout.sheets = {"fixture_ui"};
    layout.parameters = {testsupport::GapParam{}};
    GapRow row;
    row.frameTime = 30;
    for (int f = 0; f < 3; ++f) {
        GapFrame frame;
        frame.objects = {GapObject::sheetImage(0, static_cast<std::uint16_t>(f))};
        // The value slot holds the sound's number, and the draw plays the file of that name,
        // 77.mp3.
        if (f == 1) frame.values[RXUICanvas::kSoundValue] = 77;
        row.frames.push_back(frame);
    }
    layout.rows = {row};
    testsupport::writeGapFile(root, "cue", layout);
}

}  // namespace

TEST_F(Screens, AFramesSoundCuePlaysOnceInTheDrawAfterItBecameCurrent) {
    testsupport::writeFixtureAnimations(paths.resourceRoot());
    writeCueAnimation(paths.resourceRoot());
    ScreenDriver::addSound("77.mp3");
    RXAnimationInfo* cue = g->loadAniData("cue", g->scale, true, false, true);
    ASSERT_NE(cue, nullptr) << g->lastAniError;

    RXUICanvas screen;
    RXTicker& t = screen.tickers[0];
    int expected = 0, turnsToCue = 0;
    for (int i = 0; i < 120; ++i) {
        frame();
        // Read before the draw, because drawAni advances the ticker. The cue belongs to the frame
        // that the previous draw made current.
        const bool due = t.frameChanged && t.frame == 1;
        expected += due ? 1 : 0;
        screen.drawAni(cue, 100, 100, 0, &t);
        EXPECT_EQ(ScreenDriver::soundPlays("77.mp3"), expected) << "draw " << i;
        if (t.frameChanged && t.frame == 1) ++turnsToCue;
    }
    EXPECT_GE(expected, 15);  // two seconds of 90 ms loops
    EXPECT_GE(turnsToCue, expected);
    // The last draw may have just turned to the cue frame, whose sound would play in the draw
    // after it, so the turns can be one ahead.
    EXPECT_LE(turnsToCue, expected + 1);

    // The screen's tickers loop when reset.
    screen.resetTicker();
    EXPECT_EQ(t.frame, 0);
    EXPECT_EQ(t.playCount, -1);
}

TEST_F(Screens, AScreenButtonDrawnFromARowRunsItsAction) {
    testsupport::writeFixtureAnimations(paths.resourceRoot());
    RXAnimationInfo* ui = g->loadAniData("common_ui", g->scale, true, false, true);
    ASSERT_NE(ui, nullptr);
    struct Menu : RXUICanvas {
        RXAnimationInfo* ui = nullptr;
        int opened = 0;
        void paint() override {
            graphics->drawButton(
                ui, 24, 0, 1, platform::Vec2(360, 1200), [this](int) { ++opened; }, true, nullptr, 0, 0, 1);
            graphics->drawButton(ui, 25, 0, 1, platform::Vec2(600, 1200), nullptr, true, nullptr, 0, 0, 1);
        }
    } menu;
    menu.ui = ui;
    driver.show(&menu);
    driver.frame();
    // The result tells whether a button of that row was there to tap, not whether an action ran;
    // row 13 below was never drawn and gives false.
    EXPECT_TRUE(driver.tapButton(25));  // no action: nothing happens
    EXPECT_EQ(menu.opened, 0);
    EXPECT_TRUE(driver.tapButton(24));
    EXPECT_EQ(menu.opened, 1);
    EXPECT_FALSE(driver.tapButton(13));
}

TEST_F(Screens, LeavingTheLobbyFreesTheAnimationsNotLocked) {
    testsupport::writeFixtureAnimations(paths.resourceRoot());
    RXAnimationInfo* ui = g->loadAniData("common_ui", g->scale, true, false, true);
    RXAnimationInfo* loading = g->loadAniData("loading", g->scale, true, false, true);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(loading, nullptr);
    g->lockAni(ui, true);
    g->releaseAllAnimation();
    // Looked up by name, since the old pointer must not be used once the animation has been
    // released.
    EXPECT_EQ(g->findAnimation("loading"), nullptr);
    EXPECT_EQ(g->findAnimation("common_ui"), ui);

    g->setFrameRate(60);
    EXPECT_FLOAT_EQ(g->frameInterval, 1.0f / 60.0f);
    // A rate of 0 is ignored and the interval stays at 1/60.
    g->setFrameRate(0);
    EXPECT_FLOAT_EQ(g->frameInterval, 1.0f / 60.0f);
    g->resetFrameRate();
    EXPECT_FLOAT_EQ(g->frameInterval, 1.0f / 30.0f);
}

TEST_F(Screens, AFadeAtClearDrawsNoLayer) {
    struct Case {
        float alpha;
        std::size_t layers;
    } cases[] = {{0.0f, 0u}, {0.5f, 1u}};
    for (const Case& c : cases) {
        RXUICanvas screen;
        screen.resetFade(0, c.alpha);
        // resetFade leaves the fade inactive, so the flag is set by hand to make drawFade consider
        // the alpha.
        screen.fadeActive = true;  // held at its target
        driver.setPainter([&screen] { screen.drawFade(); });
        driver.frame();
        std::size_t layers = 0;
        for (const platform::DrawCommand& d : driver.drawList())
            layers += d.kind != platform::DrawCommand::Kind::Label && d.screenRect.size.width >= 720.0f &&
                      d.screenRect.size.height >= 1400.0f;
        EXPECT_EQ(layers, c.layers) << c.alpha;
        // The painter holds a reference to this pass's screen, so it must be removed before the
        // screen goes out of scope.
        driver.setPainter(nullptr);
    }
}
