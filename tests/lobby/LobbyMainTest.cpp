/*
 * Drives the main lobby through simulated frames and checks tab switching, input gating, the order
 * of first-time popups, touch forwarding and text entry. The fixture supplies the lobby, the
 * player and the driver; a test changes fields or shared managers directly, runs frames, then
 * reads back buttons, timers and player data. Much of the lobby's work happens inside a frame, so
 * a check placed before the next driver frame sees the old state. The managers are reached through
 * Instance(), and the busy flags raised on them are lowered again within the test.
 */
#include "battle/GameManager.h"
#include "frame/DialogueManager.h"
#include "growth/LobbyParty.h"
#include "lobby/LobbyFixture.h"
#include "online/HivePlugin.h"
#include "online/HttpRequestInfo.h"
#include "player/ContentsOpenManager.h"

namespace lobbytest {
namespace {

using Button = testsupport::ScreenDriver::Button;

// A party screen that records the touches the main lobby forwards to it.
class RecordingParty : public LobbyParty {
public:
    // The overrides count without calling the base class, so no real party handling runs during
    // the test.
    void touchPressEvent(float, float, int) override { ++presses; }
    void touchReleaseEvent(float, float, int) override { ++releases; }
    void touchMoveEvent(float, float, int) override { ++moves; }
    int presses = 0, releases = 0, moves = 0;
};

// The full-screen button of a popup whose drawing is not built yet.
const Button* fullScreenButton(const testsupport::ScreenDriver& driver) {
    // The first match wins. The pointer refers to an element of the driver's button list, so
    // callers look it up again after running frames instead of keeping it.
    for (const Button& b : driver.buttons())
        if (b.rect.size.width >= 719.0f && b.rect.size.height >= 1399.0f) return &b;
    return nullptr;
}

class MainLobby : public LobbyTest {};

TEST_F(MainLobby, OpensOnTheMainTabAndNeverReentersATabWithoutABody) {
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
    EXPECT_EQ(main()->selectedIndex, -1);
    // The lobby manager keeps the loading state it came from as the tab to re-enter.
    EXPECT_EQ(main()->previousTab, LobbyManager::kStateLoading);
    main()->init();
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
    for (int empty : {2, 3, 8, 18, -1}) {
        // Written by hand because these ids must be refused as a tab to return to: with 8 stored,
        // init() has to stay on the main tab.
        main()->previousTab = empty;
        main()->init();
        EXPECT_EQ(main()->state, LobbyMain::kTabMain) << empty;
    }
    // A tab with a body is entered again.
    main()->setState(LobbyMain::kTabStore);
    // Moving on to the hero tab makes the store the previous tab, so init() must go back to the
    // store.
    main()->setState(LobbyMain::kTabHero);
    main()->init();
    EXPECT_EQ(main()->state, LobbyMain::kTabStore);
}

TEST_F(MainLobby, SwitchingTabsRunsTheHookHidesTheBattleAndAsksForAnUpload) {
    // 3 is a marker: the main tab's hook resets the index to -1, so a surviving 3 proves the hook
    // did not run.
    main()->selectedIndex = 3;
    NetDataManager* net = NetDataManager::Instance();
    driver->frame();
    const float countdown = net->getUploadCountdown();
    ASSERT_GT(countdown, 0.0f);
    main()->setState(LobbyMain::kTabMain);  // the current tab: nothing at all
    EXPECT_EQ(main()->selectedIndex, 3);
    EXPECT_EQ(net->getUploadCountdown(), countdown);

    struct Case {
        int tab;
        bool hidden;
    } cases[] = {{LobbyMain::kTabParty, true},   {LobbyMain::kTabStore, true},    {LobbyMain::kTabHero, true},
                 {LobbyMain::kTabCastle, false}, {LobbyMain::kTabDungeon, false}, {LobbyMain::kTabMain, false}};
    // Each tab differs from the one before it, since setting the current tab does nothing. The
    // main tab comes last so that its hook can be checked after the loop.
    for (const Case& c : cases) {
        // The previous switch left the countdown at 0. A frame restarts it, so the 0 read below
        // can only come from this switch.
        driver->frame();
        ASSERT_GT(net->getUploadCountdown(), 0.0f);
        main()->setState(c.tab);
        EXPECT_EQ(player()->battleHidden, c.hidden) << c.tab;
        EXPECT_EQ(net->getUploadCountdown(), 0.0f) << c.tab;
        driver->frame();
        EXPECT_NE(GameManager::Instance()->state, GameManager::kStateLoading) << "the battle runs on";
    }
    EXPECT_EQ(main()->selectedIndex, -1) << "the main tab's hook";
}

TEST_F(MainLobby, LeavingTheCastleRestartsTheMapMusicAndLeavingTheDungeonDoesNot) {
    GameManager* battle = GameManager::Instance();
    main()->setState(LobbyMain::kTabDungeon);
    // 99 is a marker that lasts until the map music is started again.
    battle->currentMusic = 99;
    main()->setState(LobbyMain::kTabMain);
    EXPECT_EQ(battle->currentMusic, 99);
    main()->setState(LobbyMain::kTabCastle);
    main()->setState(LobbyMain::kTabMain);
    EXPECT_NE(battle->currentMusic, 99);
}

TEST_F(MainLobby, InputIsGatedByThePopupAndTheRequestsInFlight) {
    driver->frame();
    ASSERT_NE(barButton(LobbyMain::kBarHero), nullptr);
    EXPECT_TRUE(barButton(LobbyMain::kBarHero)->enabled);
    main()->drawState = 7;  // help: its own drawing is not built, it still takes its close
    main()->showPopup(0, 0);
    struct Case {
        const char* what;
        bool apiBusy, sdkBusy;
        bool popupEnabled;
    } cases[] = {{"a popup open", false, false, true},
                 {"a game request in flight", true, false, false},
                 {"the SDK busy alone", false, true, true}};
    for (const Case& c : cases) {
        HttpRequestInfo::Instance()->busy = c.apiBusy;
        HivePlugin::Instance()->sdkBusy = c.sdkBusy;
        // The ticker advances only while the loading overlay runs, so a changed value after the
        // frames means it was shown.
        const float spins = lobby()->loadingTicker.seconds;
        driver->frames(30);
        // A button without input is not registered at all.
        const Button* bar = barButton(LobbyMain::kBarHero);
        EXPECT_TRUE(bar == nullptr || !bar->enabled) << c.what;
        EXPECT_FALSE(main()->headerInput) << c.what;
        const Button* close = fullScreenButton(*driver);
        // With only the SDK busy, the bar is off and the overlay spins, yet the popup can still be
        // closed. A game request blocks the popup as well.
        EXPECT_EQ(close != nullptr && close->enabled, c.popupEnabled) << c.what;
        const bool spinning = lobby()->loadingTicker.seconds != spins;
        EXPECT_EQ(spinning, c.apiBusy || c.sdkBusy) << c.what << ": the loading overlay";
    }
    // Both flags must drop before the tap, because the close button takes no input during a game
    // request.
    HttpRequestInfo::Instance()->busy = false;
    HivePlugin::Instance()->sdkBusy = false;
    driver->frame();
    ASSERT_NE(fullScreenButton(*driver), nullptr);
    driver->tapButton(*fullScreenButton(*driver));
    ASSERT_TRUE(driver->runUntil([this] { return main()->drawState == 0; }, std::chrono::seconds(60)));
    driver->frame();
    ASSERT_NE(barButton(LobbyMain::kBarHero), nullptr);
    EXPECT_TRUE(barButton(LobbyMain::kBarHero)->enabled);
}

TEST_F(MainLobby, TheFirstTimeFlowsOpenOnePerFrameInTheirOrder) {
    UserDataManager* user = player();
    user->offLineInfo.pending = 1;
    user->noticeFlag = true;
    user->linkRewardPending = true;
    // Closes the open popup and runs frames until drawState equals next, which is either the popup
    // that follows or 0 for none.
    auto closeUntil = [this](int next) {
        main()->doButtonHidePopup();
        return driver->runUntil([this, next] { return main()->drawState == next; }, std::chrono::seconds(60));
    };

    // The offline reward shows on any tab; an open popup holds it back.
    main()->setState(LobbyMain::kTabStore);
    main()->drawState = 9;
    main()->showPopup(0, 0);
    driver->frames(3);
    EXPECT_EQ(user->offLineInfo.pending, 1) << "waits for the open popup";
    // The offline popup follows the closed one directly, and its pending count is cleared on
    // opening, not on closing.
    ASSERT_TRUE(closeUntil(LobbyMain::kPopupOffLine));
    EXPECT_EQ(user->offLineInfo.pending, 0);
    EXPECT_TRUE(user->noticeFlag);
    ASSERT_TRUE(closeUntil(0));

    // The notice waits for the main tab, and holds the link reward back while it waits.
    driver->frames(3);
    EXPECT_EQ(main()->drawState, 0);
    EXPECT_TRUE(user->linkRewardPending);
    main()->setState(LobbyMain::kTabMain);
    driver->frame();
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupNotice);
    EXPECT_TRUE(user->linkRewardPending) << "one flow a frame";
    ASSERT_TRUE(closeUntil(0));
    EXPECT_FALSE(user->noticeFlag) << "the notice shows once";
    driver->frame();
    EXPECT_FALSE(user->linkRewardPending);
    EXPECT_EQ(user->getPlayerBattleInfo()->linkRewardPaid, 1);
    // Further frames must not pay again: the count stays at 1.
    driver->frames(3);
    EXPECT_EQ(user->getPlayerBattleInfo()->linkRewardPaid, 1);
    EXPECT_EQ(main()->drawState, 0);
}

TEST_F(MainLobby, APressOnThePartyTabIsNotForwardedButAReleaseIs) {
    auto party = std::make_unique<RecordingParty>();
    LobbyParty* kept = lobby()->lobbyParty;
    lobby()->lobbyParty = party.get();
    main()->setState(LobbyMain::kTabParty);
    driver->frame();
    driver->pressId(0, 360, 600);
    driver->frame();
    driver->moveId(0, 380, 620);
    driver->frame();
    driver->releaseId(0, 380, 620);
    driver->frame();
    EXPECT_EQ(party->presses, 0);
    EXPECT_EQ(party->moves, 0);
    EXPECT_EQ(party->releases, 1);
    EXPECT_EQ(player()->idleHintTimer > 0.0f, true) << "a press restarts the idle hint";
    main()->setState(LobbyMain::kTabMain);
    // The lobby holds a plain pointer to the recorder, which is destroyed when the test ends, so
    // the original goes back first. The checks above use EXPECT, which does not return early; a
    // failing ASSERT would skip this line.
    lobby()->lobbyParty = kept;
}

TEST_F(MainLobby, TheTextFieldFillsTheChatLineOrThePendingTextOnTheFrameThread) {
    std::shared_ptr<platform::TextField> field = platform::TextField::create(platform::Size(400, 60), "");
    field->setDelegate(main());
    field->touchDownAction();
    field->keyboardType("Ann");
    EXPECT_EQ(player()->pendingText, "") << "handed to the frame first";
    driver->frame();
    EXPECT_EQ(player()->pendingText, "Ann");
    // In this state typed text goes to the chat line, so "hello" lands there and the pending text
    // keeps "Ann".
    main()->drawState = 34;
    field->keyboardType("hello");
    field->keyboardClose();
    driver->frame();
    EXPECT_EQ(main()->chatInputText, "hello");
    EXPECT_EQ(player()->pendingText, "Ann");
    EXPECT_FALSE(field->isVisible()) << "the chat field hides when editing ends";
    main()->drawState = 0;
}

}  // namespace
}  // namespace lobbytest
