/*
 * Checks the message box and toasts that lie over the running application: how a box picks its
 * height, captions and title, which button a tap or the back key chooses, and when the action
 * behind it runs. A tap starts the closing; the action follows ten frames later, and in between
 * the box takes no further tap and can still be replaced. Tests therefore typically open a box,
 * let it settle, tap, paint about twelve frames and then read the counters first and second.
 */
#include <thread>
#include <vector>

#include "FrameFixture.h"
#include "OverlayFixture.h"
#include "frame/DialogueManager.h"
#include "lobby/LobbyMain.h"
#include "store/LobbyStore.h"

namespace frametest {
namespace {

class PopupTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        driver->frame();
    }

    // Opens a box and paints it until it has grown to its size, so its buttons stay put.
    void open(int twoButtons, int kind = 0) {
        popup()->setPopup(kind, twoButtons, "question", 0.0f);
        // The flag decides what happens after use: true empties the slot, false puts the action
        // back.
        popup()->setButtonAction0([this] { ++first; }, true);
        popup()->setButtonAction1([this] { ++second; }, true);
        settle();
    }
    void settle() { driver->frames(40); }

    // The nth button the box registered from its row.
    bool tapBoxButton(int nth, int row = PopupManager::kStandardRow) {
        return driver->tapButton(row, nth, popup()->popupAni);
    }

    int first = 0;
    int second = 0;
};

TEST_F(PopupTest, BodyHeightsOfTheFramedKinds) {
    struct Case {
        int kind;
        float height;
        float expected;
    };
    const float s = g->scale;
    // Kind 5 falls back to 500 scaled units for 0 or less but takes 320 as given, without scaling;
    // kind 12 uses 550 scaled even when 100 is passed; kinds 7 and 0 keep the height, even 0.
    const Case cases[] = {{5, 0, 500 * s}, {5, -3, 500 * s}, {5, 320, 320}, {12, 100, 550 * s}, {7, 0, 0}, {0, 40, 40}};
    for (const Case& c : cases) {
        popup()->setPopup(c.kind, 1, "m", c.height);
        EXPECT_FLOAT_EQ(popup()->bodyHeight, c.expected) << c.kind << " " << c.height;
    }
}

TEST_F(PopupTest, CaptionsAndTitleFallBackToTheUiTextsAndMessage) {
    open(1);
    EXPECT_EQ(popup()->buttonText0, "Yes");
    EXPECT_EQ(popup()->buttonText1, "No");
    EXPECT_TRUE(hasText("MESSAGE"));
    EXPECT_TRUE(hasText("question"));
    EXPECT_TRUE(hasText("Yes"));
    EXPECT_TRUE(hasText("No"));
    // One button needs no yes or no, so its missing caption becomes OK.
    popup()->setPopup(5, 0, "framed", 0.0f);
    popup()->title = "Account";
    driver->frame();
    EXPECT_EQ(popup()->buttonText0, "OK");
    EXPECT_TRUE(hasText("Account"));
    EXPECT_TRUE(hasText("OK"));
    EXPECT_TRUE(hasText("framed"));
}

TEST_F(PopupTest, TheActionRunsTenFramesAfterTheTap) {
    open(1);
    ASSERT_TRUE(tapBoxButton(0));  // press and release frames; the release frame chose the button
    EXPECT_EQ(popup()->drawState, 1);
    int frames = 0;
    while (first == 0 && frames < 60) {
        driver->frame();
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(popup()->isOpen);
    EXPECT_FALSE(popup()->action0) << "dropped after use";
}

TEST_F(PopupTest, AnActionKeptAfterUseIsBackInItsSlot) {
    popup()->setPopup(0, 0, "m", 0.0f);
    popup()->setButtonAction0([this] { ++first; }, false);
    settle();
    ASSERT_TRUE(tapBoxButton(0));
    driver->frames(12);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(popup()->action0);
}

TEST_F(PopupTest, TapsWhileTheBoxClosesHitNothing) {
    open(1);
    ASSERT_TRUE(tapBoxButton(0));
    // The second button, and the title's full-screen start beneath the box.
    driver->tap(360 + 150, 700 + 140);
    driver->tap(50, 50);
    driver->frames(12);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(canvas()->gameState, 0) << "the title under the box took no tap";
}

TEST_F(PopupTest, BackChoosesTheSecondOfTwoButtonsAndTheFirstOfOne) {
    struct Case {
        int twoButtons;
        int first;
        int second;
    };
    // With one button there is no second to choose, so back counts as pressing it.
    for (const Case& c : {Case{1, 0, 1}, Case{0, 1, 0}}) {
        first = second = 0;
        open(c.twoButtons);
        EXPECT_TRUE(driver->backKey());
        driver->frames(12);
        EXPECT_EQ(first, c.first) << c.twoButtons;
        EXPECT_EQ(second, c.second) << c.twoButtons;
        EXPECT_FALSE(popup()->isOpen);
    }
}

TEST_F(PopupTest, AnActionThatOpensTheNextBoxLeavesThatBoxItsOwnActions) {
    int next = 0;
    popup()->setPopup(0, 0, "one", 0.0f);
    // Kept actions return to their slot after running. Here the slot already belongs to box two by
    // then, so putting the old one back would overwrite its action.
    popup()->setButtonAction0(
        [&] {
            ++first;
            popup()->setPopup(0, 0, "two", 0.0f);
            popup()->setButtonAction0([&] { ++next; }, true);
        },
        false);
    settle();
    ASSERT_TRUE(tapBoxButton(0));
    driver->frames(12);
    EXPECT_EQ(first, 1);
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_TRUE(hasText("two"));
    settle();
    ASSERT_TRUE(tapBoxButton(0));
    driver->frames(12);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(first, 1) << "the first box's action ran once";
}

TEST_F(PopupTest, ReopeningWhileClosingDropsThePendingAction) {
    open(1);
    ASSERT_TRUE(tapBoxButton(0));
    driver->frames(3);
    // Three of the ten closing frames have passed, so the tapped action is still waiting; opening
    // a box now must cancel it, and 20 more frames would show it if not.
    popup()->setPopup(0, 0, "again", 0.0f);
    driver->frames(20);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->drawState, 0);
}

TEST_F(PopupTest, TheCloseButtonOfTheAdWarningRunsNothing) {
    popup()->setPopup(11, 1, "ad", 0.0f);
    popup()->setButtonAction0([this] { ++first; }, true);
    popup()->doHideButton();
    driver->frames(12);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(popup()->isOpen);
}

TEST_F(PopupTest, SixToastsKeepTheLastFiveUntilTheirPlayEnds) {
    for (int i = 1; i <= 6; ++i) popup()->addToast("toast " + std::to_string(i), 300.0f + 10 * i);
    ASSERT_EQ(popup()->toasts.size(), 5u);
    // The sixth toast pushes out the oldest, so the list now starts at toast 2.
    EXPECT_EQ(popup()->toasts.front()->text, "toast 2");
    driver->frame();
    EXPECT_TRUE(hasText("toast 6"));
    EXPECT_FALSE(hasText("toast 1"));
    ASSERT_TRUE(driver->runUntil([this] { return popup()->toasts.empty(); }, std::chrono::seconds(60)));
    EXPECT_GT(driver->clock(), 1.0) << "a toast plays its row once";
}

TEST_F(PopupTest, ClosingABoxDuringATutorialPutsTheOverlayBack) {
    // A tutorial whose first row waits for the game, so it is still running after the box.
    installFixtureTables(paths.resourceRoot(), {"tutorial2_en"});
    DialogueManager::Instance()->init(2, 1);
    // Set by hand as what the box must remember: it goes off while the box is open and comes back
    // when the box closes.
    g->tutorialMode = true;
    open(0);
    EXPECT_FALSE(g->tutorialMode) << "the overlay does not paint over an open box";
    ASSERT_TRUE(tapBoxButton(0));
    driver->frames(12);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(g->tutorialMode);
}

TEST_F(PopupTest, AnotherThreadPostsAWholeBox) {
    PopupManager::Box box;
    box.kind = 0;
    box.twoButtons = 1;
    box.message = "posted";
    box.title = "Network Message !!";
    box.buttonText0 = "Retry";
    // The second caption is left out and falls back to No, as it does for a box opened on the
    // frame thread.
    box.action1 = [this] { ++second; };
    // The thread has ended before the next line, so a box still shut there shows that posting
    // merely queues it.
    std::thread([box] { PopupManager::post(box); }).join();
    EXPECT_FALSE(popup()->isOpen) << "only the frame thread opens it";
    driver->frame();
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->title, "Network Message !!");
    EXPECT_EQ(popup()->buttonText0, "Retry");
    EXPECT_EQ(popup()->buttonText1, "No");
    EXPECT_TRUE(driver->backKey());
    driver->frames(12);
    EXPECT_EQ(second, 1);
}

TEST_F(PopupTest, TheSummonConfirmationsSwitchTheStoresWarning) {
    enterLobby();
    LobbyStore* store = lobby()->lobbyStore;
    ASSERT_NE(store, nullptr);
    popup()->setPopup(8, 1, "summon?", 0.0f);
    settle();
    // Both warnings must start switched on, otherwise a tap could not show that it turned the
    // right one off.
    ASSERT_TRUE(store->summonWarning);
    ASSERT_TRUE(store->summonDiaWarning);
    // Two check boxes: the cost line's (the diamond warning), then the popup's own.
    std::vector<testsupport::ScreenDriver::Button> boxes;
    // The check boxes are picked out of the painted buttons by the popup's animation, its row and
    // frame 5.
    for (const auto& b : driver->buttons())
        if (b.anim == popup()->popupAni && b.row == PopupManager::kStandardRow && b.frame == 5) boxes.push_back(b);
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_TRUE(driver->tapButton(boxes[1]));
    EXPECT_FALSE(store->summonWarning);
    EXPECT_TRUE(store->summonDiaWarning);
    ASSERT_TRUE(driver->tapButton(boxes[0]));
    EXPECT_FALSE(store->summonDiaWarning);
}

}  // namespace
}  // namespace frametest
