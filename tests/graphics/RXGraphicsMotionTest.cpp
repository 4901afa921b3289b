/*
 * Tests the parts of RXGraphics that move things over time, plus the gray sprite and contrast. The
 * lobby panel tests work through UserDefault: the layout is stored under LOBBYUIH, read back when
 * the panel is placed, and rewritten when it is switched. The bounce and popup tests set up a
 * small record and call its step function until it reports the end. Steps are called directly,
 * without driver frames, so a test sets the frame time itself where it matters.
 */
#include <gtest/gtest.h>

#include "graphics/RXGraphics.h"
#include "platform/UserDefault.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"

namespace {

// Declaration order matters: the paths come before the driver, and the driver before g, which is
// taken from it.
class Motion : public ::testing::Test {
protected:
    testsupport::ScopedPlatformPaths paths;
    testsupport::ScreenDriver driver;
    RXGraphics* g = driver.graphics();
    platform::UserDefault* store = platform::UserDefault::getInstance();
};

}  // namespace

TEST_F(Motion, WithoutAStoredLayoutThePanelIsDown) {
    g->initLobbyUIH();
    EXPECT_FALSE(g->lobbyUp);
    EXPECT_EQ(g->lobbyY, g->upperAreaHeight);
    EXPECT_EQ(g->lobbyTargetY, g->upperAreaHeight);
    EXPECT_EQ(g->lobbyDropHeight, g->upperAreaHeight);
    EXPECT_EQ(g->lobbyX, g->centerX);
    EXPECT_EQ(g->lobbyMidY, (g->height - g->upperAreaHeight) * 0.5f);
    EXPECT_FALSE(g->lobbyMoving);
}

TEST_F(Motion, AnyStoredTextButDownPutsThePanelUp) {
    // The match with DOWN is exact, down to case and a trailing space, and an empty text counts as
    // stored. A missing entry, though, leaves the panel down.
    for (const char* text : {"UP", "down", "", "DOWN "}) {
        store->setStringForKey("LOBBYUIH", text);
        g->initLobbyUIH();
        EXPECT_TRUE(g->lobbyUp) << '"' << text << '"';
        EXPECT_EQ(g->lobbyY, 0.0f);
    }
    store->setStringForKey("LOBBYUIH", "DOWN");
    g->initLobbyUIH();
    EXPECT_FALSE(g->lobbyUp);
}

TEST_F(Motion, TheLayoutButtonSwitchesAndStoresTheChoice) {
    g->initLobbyUIH();
    const float drop = g->lobbyDropHeight;
    g->doChangeLobbyUIH();
    EXPECT_TRUE(g->lobbyUp);
    EXPECT_EQ(store->getStringForKey("LOBBYUIH"), "UP");
    EXPECT_EQ(g->lobbyY, drop);  // starts where it was
    EXPECT_EQ(g->lobbyTargetY, 0.0f);
    EXPECT_TRUE(g->lobbyMoving);
    EXPECT_EQ(g->lobbyMoveTime, 1.0f);

    // One frame of the (uncalled) animation moves a tenth of a second's share.
    g->repeatFrameTime = 0.05f;
    // The result is signed towards the target: with the panel at drop and the target at 0, a 0.05
    // s frame gives minus half of drop, and a finished move gives 0.
    EXPECT_NEAR(g->procLobbyUIH(), -drop * 0.5f, 1e-3);
    for (int i = 0; i < 30; ++i) g->procLobbyUIH();
    EXPECT_FALSE(g->lobbyMoving);
    EXPECT_EQ(g->procLobbyUIH(), 0.0f);

    g->doChangeLobbyUIH();
    EXPECT_FALSE(g->lobbyUp);
    EXPECT_EQ(store->getStringForKey("LOBBYUIH"), "DOWN");
    EXPECT_EQ(g->lobbyY, 0.0f);
    EXPECT_EQ(g->lobbyTargetY, drop);

    // The choice survives a restart.
    store->reload();
    g->initLobbyUIH();
    EXPECT_FALSE(g->lobbyUp);
    // Placed there directly, with no slide.
    EXPECT_EQ(g->lobbyY, drop);
}

TEST_F(Motion, ABounceNarrowsAndEnds) {
    BOUNCE b;
    g->setBounce(&b, 3.0f, 1.0f);
    EXPECT_EQ(b.value, 3.0f);
    float top = 0, bottom = 0;
    int calls = 0;
    // The cap keeps a bounce that never ends from hanging the test.
    while (!g->bounceProc(&b) && calls < 100) {
        top = std::max(top, b.value);
        bottom = std::min(bottom, b.value);
        ++calls;
    }
    EXPECT_LT(calls, 100);
    EXPECT_EQ(b.active, 0);
    EXPECT_LT(bottom, -3.0f);
    // A finished bounce keeps reporting its end and rests at 0.
    EXPECT_TRUE(g->bounceProc(&b));
    EXPECT_EQ(b.value, 0.0f);
}

TEST_F(Motion, MovingPopupsArriveAtTheirTarget) {
    MOVINGPOPUP slide;
    g->setMovingPopup(&slide, 0, 0.0f, 100.0f, 10.0f, 1.0f, 0.5f);
    float at = 0;
    // Ten calls at most, and the last must land on the target exactly.
    for (int i = 0; i < 10 && slide.running; ++i) at = g->movingPopupProc(&slide);
    EXPECT_FALSE(slide.running);
    EXPECT_TRUE(slide.arrived);
    EXPECT_EQ(at, 100.0f);

    MOVINGPOPUP ring;
    g->setMovingPopup(&ring, 1, 100.0f, 0.0f, 10.0f, 1.0f, 2.0f);
    bool pastTarget = false;
    // Kind 1 runs from 100 down to 0 and swings past it before settling, so some value must be
    // negative.
    for (int i = 0; i < 100 && ring.running; ++i) pastTarget |= g->movingPopupProc(&ring) < 0.0f;
    EXPECT_TRUE(pastTarget);
    EXPECT_TRUE(ring.arrived);
    EXPECT_EQ(g->movingPopupProc(&ring), 0.0f);

    MOVINGPOPUP eased;
    g->setMovingPopup2(&eased, 10.0f, 20.0f, 2.0f);
    g->frameTime = 0.6f;  // a stall does not move it
    EXPECT_EQ(g->movingPopupProc2(&eased), 10.0f);
    g->frameTime = 0.05f;
    float last = 10.0f;
    for (int i = 0; i < 100 && eased.running; ++i) {
        const float v = g->movingPopupProc2(&eased);
        // This move must not turn back on its way from 10 to 20.
        EXPECT_GE(v, last);
        last = v;
    }
    EXPECT_EQ(last, 20.0f);
    EXPECT_FALSE(eased.running);
}

TEST_F(Motion, TheGraySpriteGetsAProgramOfItsOwn) {
    auto sprite = platform::Sprite::create();
    g->graySprite(sprite.get());
    ASSERT_NE(sprite->getGLProgramState(), nullptr);
    // The sprite's state must not be the shared grayState.
    EXPECT_NE(sprite->getGLProgramState(), g->grayState);
    g->setContrast(0.5f);
    EXPECT_EQ(g->contrast[0], 0.5f);
    EXPECT_EQ(g->contrast[1], 0.5f);
}
