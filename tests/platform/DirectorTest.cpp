/*
 * Exercises the director, the singleton that runs frames and hands touches and keys to listeners.
 * A frame calls the scheduled updates and then renders the scene, and the main loop's return value
 * tells whether to go on. Touches are made by a separate input tracker, which keeps one touch per
 * finger id, and are then passed to the director by phase. Updates and listeners are registered
 * under a target node, which is also the handle for removing them. The fixture resets the
 * singleton around each test.
 */
#include "platform/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Node.h"

namespace directortest {
using namespace platform;

namespace {

// Every test leaves the director as a fresh program finds it.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { director->reset(); }
    void TearDown() override { director->reset(); }
    Director* director = Director::getInstance();
};

TEST_F(DirectorTest, AFrameRunsTheUpdatesThenRendersUnlessPausedStoppedOrEnded) {
    auto scene = Scene::create(Size(720, 1400));
    auto layer = Layer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    std::vector<std::string> log;
    // The text holds the frame count as the update sees it, so "after 0" proves that the update
    // ran before the first render. The delta is cut to four characters: 0.250000 becomes 0.25.
    director->scheduleUpdate(layer.get(), [&](float dt) {
        log.push_back("update " + std::to_string(dt).substr(0, 4) + " after " +
                      std::to_string(scene->framesRendered()));
    });

    EXPECT_TRUE(director->mainLoop(0.25f));
    EXPECT_EQ(log, std::vector<std::string>{"update 0.25 after 0"});
    EXPECT_EQ(scene->framesRendered(), 1u);

    director->pause();  // renders, no updates
    EXPECT_TRUE(director->mainLoop(0.25f));
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(scene->framesRendered(), 2u);
    director->resume();

    director->stopAnimation();  // nothing at all
    // A stopped director still returns true: stopping suspends the frames, and only ending
    // finishes the loop.
    EXPECT_TRUE(director->mainLoop(0.25f));
    EXPECT_EQ(scene->framesRendered(), 2u);
    director->startAnimation();

    // An update that ends the main loop: the frame does not render and the loop reports it.
    director->scheduleUpdate(layer.get(), [&](float) { director->end(); });
    EXPECT_FALSE(director->mainLoop(0.25f));
    EXPECT_EQ(scene->framesRendered(), 2u);
    // The end is lasting: a further call reports it again.
    EXPECT_FALSE(director->mainLoop(0.25f));
}

TEST_F(DirectorTest, TouchesCarryTheirStartAndThePerEventDelta) {
    TouchInput input;
    std::vector<std::string> seen;
    auto record = [&](const char* phase) {
        // The phase is captured by value because the returned handler outlives this call's
        // parameter; the list it fills belongs to the test and is shared by reference.
        return [&seen, phase](const std::vector<Touch*>& touches) {
            for (const Touch* t : touches)
                seen.push_back(std::string(phase) + " " + std::to_string(t->getID()) + " at " +
                               std::to_string(static_cast<int>(t->getLocation().x)) + " d " +
                               std::to_string(static_cast<int>(t->getDelta().x)) + " from " +
                               std::to_string(static_cast<int>(t->getStartLocation().x)));
        };
    };
    Layer layer;
    // Handlers stand in the order began, moved, ended, cancelled; the last is left null.
    director->setTouchListener(&layer, {record("began"), record("moved"), record("ended"), nullptr});

    Touch* a = input.press(0, Vec2(100, 50));
    ASSERT_NE(a, nullptr);
    director->dispatchTouches(TouchPhase::Began, {a});
    // The delta counts from the previous event and not from the start: 106 - 100 = 6, then 117 -
    // 106 = 11, then 120 - 117 = 3, while the start stays at 100.
    director->dispatchTouches(TouchPhase::Moved, {input.move(0, Vec2(106, 50))});
    director->dispatchTouches(TouchPhase::Moved, {input.move(0, Vec2(117, 50))});
    director->dispatchTouches(TouchPhase::Ended, {input.release(0, Vec2(120, 50))});
    // Finger 1 stays down after this press, which is why pressing it again below is refused.
    director->dispatchTouches(TouchPhase::Cancelled, {input.press(1, Vec2(1, 1))});  // no handler: ignored
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 at 100 d 0 from 100", "moved 0 at 106 d 6 from 100",
                                              "moved 0 at 117 d 11 from 100", "ended 0 at 120 d 3 from 100"}));

    EXPECT_EQ(input.press(1, Vec2(0, 0)), nullptr);  // already down
    EXPECT_EQ(input.move(0, Vec2(0, 0)), nullptr);   // released
    // Finger 7 was never pressed, so there is no touch to release.
    EXPECT_EQ(input.release(7, Vec2(0, 0)), nullptr);
    EXPECT_EQ(input.press(-1, Vec2(0, 0)), nullptr);
    // Finger ids run from 0 to one below the maximum; both ends are tried here.
    EXPECT_EQ(input.press(TouchInput::kMaxTouches, Vec2(0, 0)), nullptr);
    EXPECT_NE(input.press(5, Vec2(0, 0)), nullptr);  // a sixth finger is the layer's to ignore
}

TEST_F(DirectorTest, KeysAndListenersGoAwayWithTheirTarget) {
    Layer layer;
    std::vector<std::string> keys;
    director->setKeyboardListener(&layer, {[&](KeyCode c) { keys.push_back("down " + std::to_string(int(c))); },
                                           [&](KeyCode c) { keys.push_back("up " + std::to_string(int(c))); }});
    // The flag tells whether the key is pressed: false reaches the second handler as "up", true
    // the first as "down".
    director->dispatchKey(KeyCode::Back, false);
    director->dispatchKey(KeyCode::LeftArrow, true);
    EXPECT_EQ(keys, (std::vector<std::string>{"up " + std::to_string(int(KeyCode::Back)),
                                              "down " + std::to_string(int(KeyCode::LeftArrow))}));

    int updates = 0;
    director->scheduleUpdate(&layer, [&](float) { ++updates; });
    // One call drops all that was registered under the layer, the key listener as well as the
    // update. The frame below runs without a scene and must still leave the counter at 0.
    director->removeTarget(&layer);
    director->dispatchKey(KeyCode::Back, false);
    director->mainLoop(0.1f);
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_EQ(updates, 0);
}

TEST_F(DirectorTest, TheViewKeepsItsNameAndDesignResolution) {
    EXPECT_EQ(director->getOpenGLView(), nullptr);
    director->setOpenGLView(GLView::create("game", Director::kDefaultFrameSize));
    GLView* view = director->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "game");
    view->setDesignResolutionSize(1080, 1920, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view->getVisibleSize(), Size(1080, 1920));
    // A zero width rejects the whole call, so the policy passed with it is not taken over either.
    view->setDesignResolutionSize(0, 10, ResolutionPolicy::EXACT_FIT);  // ignored
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::SHOW_ALL);

    // All three settings are moved off their defaults first, so that the checks after the reset
    // can tell a restored value from an untouched one.
    director->setAnimationInterval(1.0 / 30.0);
    director->setDisplayStats(false);
    director->setKeepScreenOn(true);
    director->reset();
    EXPECT_EQ(director->getOpenGLView(), nullptr);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_TRUE(director->isDisplayStats());
    EXPECT_FALSE(director->isKeepScreenOn());
}

}  // namespace
}  // namespace directortest
