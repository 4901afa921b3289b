/*
 * Drives the canvas and the application delegate with frames, keys and touches, and reads the
 * outcome from the singletons they share: graphics, lobby, battle, popup and net manager. The
 * launch tests set the application up themselves, the rest start from the frame fixture. Some
 * effects show at once, such as the touch phase, while others need a painted frame or a run of the
 * work queue, so the frame() calls between the steps are part of each test's order. Several of the
 * tests that loop over cases stop and start the fixture after each case, so that nothing set by
 * one reaches the next.
 */
#include <atomic>
#include <thread>
#include <vector>

#include "FrameFixture.h"
#include "battle_ui/InGameUI.h"
#include "frame/AppDelegate.h"
#include "frame/DialogueManager.h"
#include "online/NetDataManager.h"
#include "platform/Director.h"
#include "platform/Scheduler.h"
#include "player/UserDataManager.h"

namespace frametest {
namespace {

using platform::KeyCode;

// Adds nothing to the fixture; it only gives these tests a suite name apart from the launch tests,
// which must not start with an application already set up.
class GameCanvasTest : public FrameTest {};

// No screen driver here: the launch has to create the view on its own, and the test has to undo by
// hand what a fixture would otherwise put back.
TEST(GameCanvasLaunch, WithoutAViewTheLaunchMakesTheNamedOneAndRunsTheCanvasScene) {
    testsupport::ScopedPlatformPaths paths;
    platform::Director* director = platform::Director::getInstance();
    // Drops what an earlier test left in the director; with a view still in place the launch would
    // have no reason to make the named one.
    director->reset();
    {
        AppDelegate app;
        app.initGLContextAttrs();
        EXPECT_EQ(platform::GLView::getGLContextAttrs().redBits, 4);
        EXPECT_EQ(platform::GLView::getGLContextAttrs().depthBits, 1);
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        ASSERT_NE(director->getOpenGLView(), nullptr);
        EXPECT_EQ(director->getOpenGLView()->getViewName(), "TAMSEL!!!!!");
        EXPECT_FALSE(director->isDisplayStats());
        EXPECT_TRUE(director->isKeepScreenOn());
        ASSERT_NE(GameCanvas::Instance(), nullptr);
        EXPECT_EQ(GameCanvas::Instance()->gameState, 0);
        EXPECT_EQ(RXGraphics::Instance()->layer, GameCanvas::Instance());
        // The singletons go while the application object still lives, the canvas first. The
        // director and the graphics follow only after the block has destroyed the application.
        GameCanvas::resetInstance();
        InGameUI::resetInstance();
        GameManager::resetInstance();
        UserDataManager::resetInstance();
    }
    director->reset();
    RXGraphics::destroyInstance();
}

// The match is exact and case counts: "high" is not "HIGH", so it gives 1/30 s and low graphics.
// Nothing stored counts as high. The setting then reads back in one of its two forms, so "high"
// ends as "LOW" and a missing value as "HIGH".
TEST(GameCanvasLaunch, TheGraphicsSettingPicksTheFrameIntervalAndLowGraphics) {
    struct Case {
        const char* stored;  // null: not stored
        double interval;
        bool low;
    };
    const Case cases[] = {
        {nullptr, 1.0 / 60, false}, {"HIGH", 1.0 / 60, false}, {"high", 1.0 / 30, true}, {"LOW", 1.0 / 30, true}};
    for (const Case& c : cases) {
        // Paths, animations and the stored value all come before the driver, since starting it
        // runs the launch that reads the setting.
        testsupport::ScopedPlatformPaths paths;
        host::writeSampleAnimations(paths.resourceRoot());
        if (c.stored) platform::UserDefault::getInstance()->setStringForKey("LOWGRAPHIC", c.stored);
        testsupport::ScreenDriver driver(testsupport::ScreenDriver::kApplication);
        const char* name = c.stored ? c.stored : "(none)";
        EXPECT_DOUBLE_EQ(platform::Director::getInstance()->getAnimationInterval(), c.interval) << name;
        EXPECT_EQ(GameManager::Instance()->lowGraphic, c.low) << name;
        EXPECT_EQ(platform::UserDefault::getInstance()->getStringForKey("LOWGRAPHIC"), c.low ? "LOW" : "HIGH");
    }
}

// A long frame of 0.1 s counts as 1/30 s, so a hitch moves the game on by no more than that; a
// frame of 0.01 s is below the cap and keeps its own length.
TEST_F(GameCanvasTest, TheFrameTimeIsCappedAtAThirtiethOfASecond) {
    driver->frames(2);  // the first frames load the lobby's and the popup's animations
    driver->frame(0.1f);
    EXPECT_FLOAT_EQ(g->frameTime, 0.033333335f);
    driver->frame(0.01f);
    EXPECT_FLOAT_EQ(g->frameTime, 0.01f);
}

// Ids count from 0, so id 5 is the sixth touch: the phase stays at -1 and no press point changes.
// Id 4 is the fifth, still gets its slot and sets the phase to 0.
TEST_F(GameCanvasTest, ASixthTouchIsNeitherRecordedNorDispatched) {
    driver->frame();
    driver->pressId(5, 100, 200);
    EXPECT_EQ(g->touchPhase, -1);
    for (const platform::Vec2& p : canvas()->touchPressPoint) EXPECT_EQ(p, platform::Vec2());
    driver->pressId(4, 100, 200);
    EXPECT_EQ(g->touchPhase, 0);
    EXPECT_EQ(canvas()->touchPressPoint[4], platform::Vec2(100, 200));  // y from the top
}

// The limit is inclusive: 20 still taps, 21 does not. It holds on both axes, and the case of -21
// shows that the distance counts, not its sign.
TEST_F(GameCanvasTest, AReleaseMoreThanTwentyPixelsFromItsPressTapsNothing) {
    struct Case {
        float dx, dy;
        bool taps;
    };
    const Case cases[] = {{20, 0, true}, {21, 0, false}, {0, 20, true}, {0, -21, false}};
    for (const Case& c : cases) {
        // Puts the title straight on the step where a tap has a visible effect, then paints it
        // once before the press.
        lobby()->title->drawState = LobbyTitle::kTouchToStart;
        driver->frame();
        driver->press(300, 600);
        driver->frame();
        driver->release(300 + c.dx, 600 + c.dy);
        // Read right after the release, before another frame can change it. kNoHit in both
        // coordinates means that the release was no tap.
        EXPECT_EQ(g->hitPoint == platform::Vec2(g->kNoHit, g->kNoHit), !c.taps) << c.dx << "," << c.dy;
        // On touch to start a tap anywhere moves the boot on.
        driver->frame();
        EXPECT_EQ(lobby()->title->drawState != LobbyTitle::kTouchToStart, c.taps) << c.dx << "," << c.dy;
        stop();
        start();
    }
}

// The move to 606 is 6 pixels from the press: beyond five, so it drags, but not beyond ten, so the
// fling stays zero. The move to 617 is 11 pixels past the last one and 17 past the press, beyond
// ten either way.
TEST_F(GameCanvasTest, AMoveScrollsBeyondFivePixelsAndFlingsBeyondTen) {
    driver->frame();
    // All the touches below fall inside this area, and a divisor of 1 leaves the fling undivided.
    g->setScrollRect(0, 0, 720, 1400);
    g->flingDivisor = 1;
    driver->press(300, 600);
    driver->move(300, 606);
    EXPECT_TRUE(g->dragging);
    EXPECT_EQ(g->fling, platform::Vec2());
    driver->move(300, 617);
    EXPECT_GT(g->fling.y, 0.0f);
    driver->release(300, 617);
}

// Running the action also takes it out. The first key finds it, calls it with -1 and returns true;
// the second finds none, returns false and opens the quit box instead. A screen that wants the key
// again has to register its action again.
TEST_F(GameCanvasTest, BackRunsTheRegisteredActionOnceThenAsksWhetherToQuit) {
    driver->frame();
    std::vector<int> calls;
    g->backAction = [&calls](int v) { calls.push_back(v); };
    EXPECT_TRUE(driver->backKey());
    EXPECT_EQ(calls, std::vector<int>{-1});
    EXPECT_FALSE(popup()->isOpen);

    EXPECT_FALSE(driver->backKey());
    EXPECT_EQ(calls.size(), 1u);
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "Quit?");
    EXPECT_EQ(popup()->twoButtons, 1);
    EXPECT_EQ(popup()->buttonText0, "Yes");
    EXPECT_EQ(popup()->buttonText1, "No");

    // Yes ends the main loop once the box has closed.
    driver->frames(40);
    // Button 0 is Yes. The forty frames before this give the box time to open and be painted
    // before its button is looked for.
    ASSERT_TRUE(driver->tapButton(PopupManager::kStandardRow, 0, popup()->popupAni));
    EXPECT_TRUE(driver->runUntil([] { return platform::Director::getInstance()->isEnded(); }, std::chrono::seconds(60)));
}

// Lobby state, tutorial and overlay all have to allow the question. States 0 and 1 ask on their
// own; the last two cases take those same states and add a single hindrance each, which is enough
// to keep the box shut.
TEST_F(GameCanvasTest, BackAsksWhetherToQuitOnlyOnTheTitleAndTheMainLobbyWithNoOverlay) {
    struct Case {
        int lobbyState;
        bool tutorial;
        bool overlay;
        bool asks;
    };
    const Case cases[] = {{0, false, false, true},   {1, false, false, true},   {2, false, false, false},
                          {30, false, false, false}, {39, false, false, false}, {0, true, false, false},
                          {1, false, true, false}};
    for (const Case& c : cases) {
        driver->frame();
        lobby()->state = c.lobbyState;
        // Two separate switches: the tutorial is a dialogue started in the dialogue manager, the
        // overlay a flag on the graphics.
        if (c.tutorial) DialogueManager::Instance()->init(3, 1);
        g->tutorialMode = c.overlay;
        driver->key(KeyCode::Escape);
        EXPECT_EQ(popup()->isOpen, c.asks) << c.lobbyState << c.tutorial << c.overlay;
        stop();
        start();
    }
}

// The tutorial holds the action back without dropping it: the count stays 0 for the key pressed
// meanwhile, and after release() the same action still runs, once, for Backspace.
TEST_F(GameCanvasTest, NoBackActionRunsWhileAGuidedTutorialRuns) {
    driver->frame();
    int calls = 0;
    g->backAction = [&calls](int) { ++calls; };
    DialogueManager::Instance()->init(3, 1);
    driver->key(KeyCode::Back);
    EXPECT_EQ(calls, 0);
    DialogueManager::Instance()->release();
    // None of these may pass for a back key; if one did, the action would be spent here and the
    // count would already be 1.
    for (KeyCode other : {KeyCode::Enter, KeyCode::LeftArrow, KeyCode::Space}) driver->key(other);
    EXPECT_EQ(calls, 0);
    driver->key(KeyCode::Backspace);
    EXPECT_EQ(calls, 1);
}

// Without a network the foreground asks for no ping and opens a box with a single button. That
// button leads to the title and drops the main lobby, so a pointer to lobbyMain must not be kept
// across it.
TEST_F(GameCanvasTest, WithoutANetworkTheForegroundLeadsBackToTheTitleFromAnyState) {
    enterLobby();
    AppDelegate app;
    platform::JavaSideDefaults offline;
    offline.connected = 0;
    // Installed only after enterLobby(), so that entering the lobby still runs with the fixture's
    // usual answers.
    platform::JavaSide::getInstance()->install(offline);
    app.applicationDidEnterBackground();
    EXPECT_TRUE(platform::Director::getInstance()->isPaused());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(platform::Director::getInstance()->isPaused());
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "No network");
    EXPECT_EQ(popup()->title, "Network Error!!");
    EXPECT_EQ(popup()->twoButtons, 0);
    EXPECT_EQ(NetDataManager::Instance()->pingsRequested(), 0);

    driver->frames(40);
    ASSERT_TRUE(driver->tapButton(PopupManager::kStandardRow, 0, popup()->popupAni));
    // The tap does not bring the title at once, so the state is awaited, with a bound that fails
    // the test if it never comes.
    ASSERT_TRUE(
        driver->runUntil([this] { return lobby()->state == LobbyManager::kStateTitle; }, std::chrono::seconds(60)));
    EXPECT_EQ(canvas()->gameState, 0);
    EXPECT_EQ(lobby()->lobbyMain, nullptr);

    // On the title, too.
    app.applicationWillEnterForeground();
    EXPECT_TRUE(popup()->isOpen);
}

// The same trip to the background and back, first before the lobby is entered, then inside it.
// Only the second records an offline start and asks for a ping.
TEST_F(GameCanvasTest, InGameTheForegroundPingsAndItsSuccessBringsTheUploadForward) {
    struct Case {
        bool inLobby;
        int pings;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        if (c.inLobby) enterLobby();
        AppDelegate app;
        // Zeroed, so that a value other than zero below can only come from the call that follows.
        UserDataManager::Instance()->offlineStartTime = _FILETIME{};
        app.applicationDidEnterBackground();
        EXPECT_EQ(app::FT2ULL(UserDataManager::Instance()->offlineStartTime) != 0, c.inLobby) << "offline start";
        app.applicationWillEnterForeground();
        NetDataManager* net = NetDataManager::Instance();
        EXPECT_FALSE(popup()->isOpen);
        EXPECT_EQ(net->pingsRequested(), c.pings) << c.inLobby;
        if (c.inLobby) {
            // Taken after the lobby was entered, so that the later check counts the one made for
            // the ping's answer and not those made on the way in.
            const int checks = UserDataManager::Instance()->upgradeChecks;
            // The ping's success arrives from the worker's side through the queue.
            std::thread([] {
                // Queued from a second thread that is joined before the next frame, so that frame
                // is sure to find the callback and run it on the frame thread.
                platform::Scheduler::getInstance()->performFunctionInFrameThread(
                    [] { NetDataManager::Instance()->doCallBackOk(); });
            }).join();
            driver->frame();
            EXPECT_FALSE(net->returnedFromBackground);
            EXPECT_EQ(UserDataManager::Instance()->upgradeChecks, checks + 1);
        }
        stop();
        start();
    }
}

// Whether the main lobby exists does not tell if the game was entered: after forty frames
// lobbyMain is set, yet the loading goes on and the foreground must not ping.
TEST_F(GameCanvasTest, NoPingOnTheLoadingScreen) {
    driver->frame();
    lobby()->title->enterGame();
    ASSERT_EQ(lobby()->state, LobbyManager::kStateLoading);
    driver->frames(40);  // the main lobby exists from step 36, the loading goes on
    ASSERT_NE(lobby()->lobbyMain, nullptr);
    AppDelegate app;
    app.applicationWillEnterForeground();
    EXPECT_EQ(NetDataManager::Instance()->pingsRequested(), 0);
    EXPECT_FALSE(popup()->isOpen);
    // Without a network the loading screen gets the way back to the title too.
    platform::JavaSideDefaults offline;
    offline.connected = 0;
    platform::JavaSide::getInstance()->install(offline);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->title, "Network Error!!");
}

// Functions and boxes handed over from a worker keep their order and run before the frame is
// painted. The number 3 comes last although its box was posted before 2, because a box's action
// waits for its button.
TEST_F(GameCanvasTest, WorkHandedOverRunsAtTheNextUpdateBeforePaintingInOrder) {
    driver->frame();
    std::vector<int> order;
    std::thread worker([&order] {
        platform::Scheduler* s = platform::Scheduler::getInstance();
        s->performFunctionInFrameThread([&order] { order.push_back(1); });
        // Posted between the two functions: once 2 has run, the box must be open as well.
        PopupManager::Box box;
        box.message = "from a worker";
        box.title = "Network Message !!";
        box.action0 = [&order] { order.push_back(3); };
        PopupManager::post(box);
        s->performFunctionInFrameThread([&order] { order.push_back(2); });
    });
    int frames = 0;
    // The vector is filled by functions run on the frame thread, the one that also asks here, so
    // it needs no lock.
    ASSERT_TRUE(driver->runUntil(
        [&] {
            ++frames;
            return order.size() >= 2;
        },
        std::chrono::seconds(60), true));
    worker.join();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The box was open before this frame painted: it is on screen with its title and text.
    EXPECT_TRUE(hasText("from a worker"));
    EXPECT_TRUE(hasText("Network Message !!"));
    driver->frames(40);
    ASSERT_TRUE(driver->tapButton(PopupManager::kStandardRow, 0, popup()->popupAni));
    // The action runs when the box has closed, some frames after the tap.
    driver->frames(12);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// Motions 0 and 3 give way to walking, motion 6 does not. A battle still loading, or a canvas
// outside the game, ignores the key even for a hero standing at motion 0.
TEST_F(GameCanvasTest, TheArrowKeysWalkTheHeroOnlyWhileTheBattlePlays) {
    struct Case {
        int gameState;
        int battleState;
        int motion;
        int expected;
    };
    const Case cases[] = {{1, GameManager::kStatePlaying, 0, 1},
                          {1, GameManager::kStatePlaying, 3, 1},
                          {1, GameManager::kStatePlaying, 6, 6},
                          {1, GameManager::kStateLoading, 0, 0},
                          {0, GameManager::kStatePlaying, 0, 0}};
    driver->frame();
    GameManager* battle = GameManager::Instance();
    battle->playerManager = std::make_unique<PlayerManager>();
    Player* hero = battle->playerManager->findEmptyPlayer();
    // The same player goes into both slots, so a look-up through either one finds him.
    battle->playerManager->slots[0] = battle->playerManager->slots[GameManager::kHeroSlot] = hero;
    hero->set(Player::HP, 1);
    for (const Case& c : cases) {
        canvas()->gameState = c.gameState;
        battle->state = c.battleState;
        hero->motion = c.motion;
        hero->facing = 2;
        // An odd motion takes the right arrow and an even one the left, so both keys are tried;
        // either way the facing ends at 0.
        driver->key(c.motion % 2 ? KeyCode::RightArrow : KeyCode::LeftArrow);
        EXPECT_EQ(hero->motion, c.expected) << c.gameState << " " << c.battleState << " " << c.motion;
        EXPECT_EQ(hero->facing, c.expected != c.motion ? 0 : 2);
    }
    // Put back so that the fixture's end does not meet a playing battle with this hand-made player
    // manager.
    battle->state = 0;
    canvas()->gameState = 0;
}

// Entering the game (1) keeps the result step at 3, leaving it (0) clears it. The back action goes
// in both directions, so a screen has to register its own after the change of state, not before.
TEST_F(GameCanvasTest, LeavingTheGameClearsTheBattleResultStep) {
    driver->frame();
    for (int s : {1, 0}) {
        InGameUI::Instance()->drawState = 3;
        g->backAction = [](int) {};
        canvas()->setGameState(s);
        EXPECT_EQ(InGameUI::Instance()->drawState, s == 1 ? 3 : 0);
        EXPECT_FALSE(g->backAction);
    }
}

// A tap is a press and a release, hence two events. In the second half the battle still plays, but
// with gameState 0 the count stands still: the canvas's state decides who gets the touch.
TEST_F(GameCanvasTest, InGameTouchesGoToTheBattleFirst) {
    enterLobby();
    GameManager* battle = GameManager::Instance();
    battle->state = GameManager::kStatePlaying;
    const int before = battle->touchEvents;
    driver->tap(360, 700);
    EXPECT_EQ(battle->touchEvents, before + 2);
    canvas()->gameState = 0;
    driver->tap(360, 700);
    EXPECT_EQ(battle->touchEvents, before + 2);
}

}  // namespace
}  // namespace frametest
