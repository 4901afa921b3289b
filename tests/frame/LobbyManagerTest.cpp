/*
 * Runs the application frame by frame and checks how the lobby moves between title, loading and
 * main state, builds its screens and drops them again. A test brings the lobby to a state with the
 * title's enterGame or the fixture's enterLobby, asks for a change, then paints frames, since a
 * return to the title is just noted by the call and carried out by a later frame. Returns come in
 * two modes: 0 takes effect at the next frame, 1 first waits for an upload whose success arrives
 * from another thread.
 */
#include <optional>
#include <set>
#include <thread>

#include "FrameFixture.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "platform/Scheduler.h"
#include "player/UserDataManager.h"
#include "store/StoreManager.h"
#include "support/ScopedServices.h"

namespace frametest {
namespace {

class LobbyManagerTest : public FrameTest {
protected:
    // The store tab asks for a rewarded ad when it opens: the ad service starts fresh for the
    // next test of the program.
    void TearDown() override {
        // The base class goes first, so its teardown still finds the services in place.
        FrameTest::TearDown();
        services.reset();
    }
    std::optional<testsupport::ScopedServices> services{std::in_place};

    int screensMade() const {
        int n = 0;
        for (RXUICanvas* s : lobby()->registry()) n += s != nullptr;
        return n;
    }
    // The upload's success, as the synchronisation worker hands it over from its thread.
    static void deliverUploadSuccess() {
        // The join makes sure the callback is queued when this returns; the next painted frame
        // then runs it on the frame thread.
        std::thread([] {
            platform::Scheduler::getInstance()->performFunctionInFrameThread(
                [] { NetDataManager::Instance()->doCallBackOk(); });
        }).join();
    }
};

TEST_F(LobbyManagerTest, TheLoadingBuildsTheLobbyOverEightyOneFramesOneScreenAtATime) {
    driver->frame();
    ASSERT_EQ(lobby()->state, LobbyManager::kStateTitle);
    lobby()->title->enterGame();
    ASSERT_EQ(lobby()->state, LobbyManager::kStateLoading);
    // Loading steps count from 0 and frames here from 1, so step 36 makes the first screen in
    // frame 37 and step 78 the eighteenth in frame 79.
    const std::set<int> screenSteps = {36, 42, 44, 48, 50, 52, 54, 56, 58, 60, 62, 66, 68, 70, 72, 74, 76, 78};
    int expected = 0;
    for (int frame = 1; frame <= 81; ++frame) {
        // Asked before painting: the state must still be loading when frame 81 starts, and that
        // frame switches to main.
        EXPECT_EQ(lobby()->state, LobbyManager::kStateLoading) << frame;
        driver->frame();
        expected += screenSteps.count(frame - 1) ? 1 : 0;
        EXPECT_EQ(screensMade(), expected) << "after frame " << frame;
    }
    EXPECT_EQ(lobby()->state, LobbyManager::kStateMain);
    ASSERT_NE(lobby()->lobbyMain, nullptr);
    EXPECT_EQ(lobby()->lobbyMain->state, LobbyMain::kTabMain);
    EXPECT_EQ(lobby()->lobbyMain->accountProfile, UserDataManager::Instance()->getPlayerBattleInfo());
    EXPECT_EQ(g->commonUI, GameManager::Instance()->commonUIAni);
    EXPECT_NE(g->commonUI, nullptr);
}

TEST_F(LobbyManagerTest, AReturnToTheTitleEmptiesTheRegistryAndTheNextLoadingMakesItAnew) {
    enterLobby();
    EXPECT_EQ(screensMade(), 18);
    lobby()->doReboot(0);
    EXPECT_EQ(lobby()->state, LobbyManager::kStateMain);  // only requested
    driver->frame();
    EXPECT_EQ(lobby()->state, LobbyManager::kStateTitle);
    EXPECT_EQ(canvas()->gameState, 0);
    EXPECT_EQ(screensMade(), 0);
    EXPECT_EQ(lobby()->lobbyLimitTimeEvent, nullptr);
    // The title exists while the count is 0, so it is not among the counted screens.
    ASSERT_NE(lobby()->title, nullptr);
    EXPECT_EQ(lobby()->title->drawState, 0);
    EXPECT_EQ(GameManager::Instance()->commonUIAni, nullptr);

    enterLobby();
    EXPECT_EQ(screensMade(), 18);
}

TEST_F(LobbyManagerTest, AReturnDuringTheLoadingHappensAtThatFramesPaint) {
    driver->frame();
    lobby()->title->enterGame();
    // Fifty frames run steps 0 to 49, which make four screens (36, 42, 44, 48), so the return
    // meets a half-built lobby.
    driver->frames(50);
    ASSERT_GT(screensMade(), 0);
    LobbyManager::requestReboot(0);
    driver->frame();
    EXPECT_EQ(lobby()->state, LobbyManager::kStateTitle);
    EXPECT_EQ(screensMade(), 0);
    EXPECT_EQ(GameManager::Instance()->state, 0);
}

TEST_F(LobbyManagerTest, AnUploadFirstReturnWaitsForTheUploadsSuccess) {
    struct Case {
        bool conflict;
        int titleState;
        int drawState;
    };
    for (const Case& c : {Case{false, 0, 0}, Case{true, 1, LobbyTitle::kConflictDrawState}}) {
        enterLobby();
        // A marker in the player's data: the list must be empty once the return has gone through.
        UserDataManager::Instance()->friendList.push_back(std::make_unique<FriendInfo>());
        // Two requests in one frame: the last one's mode counts.
        lobby()->doReboot(0);
        if (c.conflict)
            lobby()->doConflictRebbot(1);
        else
            lobby()->doReboot(1);
        driver->frame();
        // The first frame takes the request and parks the return behind a forced upload; further
        // frames alone must not finish it.
        EXPECT_EQ(lobby()->rebootMode, LobbyManager::kRebootWaiting);
        EXPECT_TRUE(NetDataManager::Instance()->hasForcedAction());
        driver->frames(3);
        EXPECT_EQ(lobby()->state, LobbyManager::kStateMain) << "waits for the upload";

        deliverUploadSuccess();
        driver->frame();
        EXPECT_EQ(lobby()->state, LobbyManager::kStateTitle) << c.conflict;
        EXPECT_EQ(lobby()->title->state, c.titleState);
        EXPECT_EQ(lobby()->title->drawState, c.drawState);
        EXPECT_TRUE(UserDataManager::Instance()->friendList.empty());
        EXPECT_EQ(lobby()->rebootRequested + lobby()->conflictRebootRequested, 0);
        stop();
        start();
    }
}

TEST_F(LobbyManagerTest, TheLastOfTwoRequestsDecidesEvenWhenItIsTheImmediateOne) {
    enterLobby();
    lobby()->doReboot(1);
    lobby()->doReboot(0);
    driver->frame();
    EXPECT_EQ(lobby()->state, LobbyManager::kStateTitle);
    // Mode 0 came last, so the earlier request for an upload must leave no action waiting for one.
    EXPECT_FALSE(NetDataManager::Instance()->hasForcedAction());
}

TEST_F(LobbyManagerTest, SettingTheCurrentStateAgainChangesNothing) {
    enterLobby();
    // Touch and clip serve as probes: a real state change resets the touch phase to -1, so a phase
    // still at 0 shows that the repeated state was ignored.
    g->setTouchInfo(0, 10, 10);
    g->setClip(10, 10, 100, 100, 0);
    const float clipLeft = g->clipLeft;
    lobby()->setState(LobbyManager::kStateMain, 1);
    EXPECT_EQ(g->touchPhase, 0);
    EXPECT_EQ(g->clipLeft, clipLeft);
    lobby()->setState(LobbyManager::kStateTitle, 1);
    EXPECT_EQ(g->touchPhase, -1);
}

TEST_F(LobbyManagerTest, ThePlayerStatesPeriodicWorkRunsOnlyInTheLobby) {
    driver->frames(3);
    UserDataManager* user = UserDataManager::Instance();
    EXPECT_EQ(user->procCount, 0);
    driver->tap(360, 700);
    driver->frames(10);
    EXPECT_EQ(user->procCount, 0) << "not while loading";
    enterLobby();
    // The count so far depends on how many lobby frames enterLobby painted, so the check is on the
    // difference: one run a frame, five for five.
    const int before = UserDataManager::Instance()->procCount;
    driver->frames(5);
    EXPECT_EQ(UserDataManager::Instance()->procCount, before + 5);
}

TEST_F(LobbyManagerTest, BackOnTheSmallItemInfoClosesItAndTheLobbyComesBack) {
    enterLobby();
    canvas()->gameState = 0;  // in game the battle shows it instead
    lobby()->doButtonShowSmallItemInfo(60001);
    EXPECT_EQ(lobby()->state, LobbyManager::kStateSmallItemInfo);
    driver->frames(30);
    EXPECT_EQ(lobby()->state, LobbyManager::kStateSmallItemInfo);
    EXPECT_TRUE(driver->backKey());
    ASSERT_TRUE(
        driver->runUntil([this] { return lobby()->state == LobbyManager::kStateMain; }, std::chrono::seconds(60)));
    EXPECT_FALSE(popup()->isOpen) << "the back key closed the info, it asked nothing";
}

TEST_F(LobbyManagerTest, TheMainLobbysBottomBarSwitchesTabsThroughTheFrame) {
    enterLobby();
    UserDataManager::Instance()->getStoreManager()->open = 1;  // no content pass ran
    LobbyMain* main = lobby()->lobbyMain;
    const float y = 1400 - 70;
    // The bar has six buttons of 720 / 6 = 120 each, so 5.5 widths give x = 660, the middle of the
    // sixth.
    driver->tap(720.0f / 6 * 5.5f, y);  // store
    EXPECT_EQ(main->state, LobbyMain::kTabStore);
    driver->tap(720.0f / 6 * 5.5f, y);  // the open tab's button goes back to main
    EXPECT_EQ(main->state, LobbyMain::kTabMain);
}

TEST_F(LobbyManagerTest, AReturnFromACoveringTabShowsTheTitle) {
    enterLobby();
    UserDataManager::Instance()->getStoreManager()->open = 1;  // no content pass ran
    lobby()->lobbyMain->doButtonMainMenu(5);                   // the store covers the battle: drawing goes off
    driver->frames(2);
    ASSERT_FALSE(g->drawEnabled);
    lobby()->doReboot(0);
    // If drawing stayed off after the covering tab was gone, the state would change but the
    // title's text would be missing from the frame.
    driver->frames(2);
    EXPECT_EQ(lobby()->state, LobbyManager::kStateTitle);
    EXPECT_TRUE(hasText("VELMARCH"));
}

TEST_F(LobbyManagerTest, TheUnderConstructionNoticeIsAOneButtonBox) {
    driver->frame();
    EXPECT_TRUE(lobby()->doShowUnderConstructionPopup());
    EXPECT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "Soon");
    EXPECT_EQ(popup()->twoButtons, 0);
}

}  // namespace
}  // namespace frametest
