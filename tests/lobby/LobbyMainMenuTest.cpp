/*
 * Drives the lobby's main menu frame by frame and checks which tab, popup, dot or lock a press
 * leaves behind. BottomBar opens the dungeon, castle and store content and tests the bar's
 * buttons; Events freezes a manual clock at chosen game times and tests the event, arena and tower
 * buttons around midnight. A typical test writes screen state directly, runs a frame so that the
 * drawn buttons match it, then taps. The ping flag on the NetDataManager singleton outlives a
 * test, so the tests that raise it lower it again at their end.
 */
#include "castle/CastleManager.h"
#include "castle/LobbyCastle.h"
#include "events/EventManager.h"
#include "events/KeptEventInfo.h"
#include "events/LobbyEvent.h"
#include "growth/LobbyGodWeapon.h"
#include "growth/LobbyHero.h"
#include "growth/LobbyParty.h"
#include "lobby/LobbyFixture.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonManager.h"
#include "modes/InfinityTowerManager.h"
#include "modes/LobbyDungeon.h"
#include "online/HttpRequestInfo.h"
#include "store/LimitTimeEventManager.h"
#include "store/LobbyStore.h"
#include "store/StoreManager.h"

namespace lobbytest {
namespace {

class BottomBar : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // A closed dungeon or store answers its button with a hint instead of its tab, so the
        // flags go up before the first frame and the taps in the tests can enter.
        player()->getDungeonManager()->open = 1;
        player()->getCastleManager()->castleOpen = 1;
        player()->getStoreManager()->open = 1;
        driver->frame();
    }
};

// One rule covers the table: from another tab a press enters the button's screen, inside that
// screen it goes back one level, and at the top level it returns to main. For the hero button that
// is tab 1 to 5, then 5 to 1, while a hero sub-page (state 3) stays on tab 5 and drops to state 1.
TEST_F(BottomBar, EachButtonEntersItsScreenOrStepsBackInside) {
    LobbyManager* l = lobby();
    struct Case {
        const char* what;
        int tab;
        // Empty when the screen is tested just as setState leaves it.
        std::function<void()> screen;  // the screen's state before the press
        int button;
        int tabAfter;
        // Looks at what the tab number cannot show, such as a sub-page that closed while the tab
        // stayed the same. Empty when the tab number is enough.
        std::function<bool()> check;
        // The screen's popup covers the bar and takes the back key itself: the rule is called
        // as the bar's button would.
        bool direct = false;
    } cases[] = {
        {"hero from main", 1, nullptr, 0, 5, nullptr},
        {"hero again", 5, nullptr, 0, 1, nullptr},
        {"hero on its sub-page", 5, [l] { l->lobbyHero->state = 3; }, 0, 5, [l] { return l->lobbyHero->state == 1; }},
        {"hero with a popup", 5, [l] { l->lobbyHero->doButtonHeroShowResetJobPopup(); }, 0, 5,
         [this, l] {
             driver->frames(40);  // the popup's close motion
             return l->lobbyHero->drawState == 0;
         },
         true},
        {"god weapon sub-page", 10, [l] { l->lobbyGodWeapon->state = 3; }, 0, 10,
         [l] { return l->lobbyGodWeapon->state == 1; }},
        {"rune, opened from the hero", 9, [this] { main()->growthReturnToMain = false; }, 0, 5, nullptr},
        {"rune, opened from main", 9, [this] { main()->growthReturnToMain = true; }, 0, 1, nullptr},
        {"party from main", 1, nullptr, 1, 0, nullptr},
        {"party again", 0, nullptr, 1, 1, nullptr},
        {"party unit view", 0,
         [l] {
             // The unit view is a state plus a popup, so both are set. It leaves the bar
             // reachable, which is why this row is pressed by a real tap and has no direct flag.
             l->lobbyParty->state = 1;
             l->lobbyParty->showPopup(0, 0);
         },
         1, 0,
         [this, l] {
             driver->frames(40);  // the view's close motion
             return l->lobbyParty->state == 0;
         }},
        {"dungeon from main", 1, nullptr, 2, 6, nullptr},
        {"dungeon popup", 6, [l] { l->lobbyDungeon->doButtonShowDetailDungeonInfo(1); }, 2, 6,
         [this, l] {
             driver->frames(40);  // the popup's close motion
             return l->lobbyDungeon->drawState == 0;
         },
         true},
        {"dungeon again", 6, nullptr, 2, 1, nullptr},
        {"castle from main", 1, nullptr, 3, 7, nullptr},
        {"castle hub", 7, nullptr, 3, 1, nullptr},
        {"castle ruins popup", 7,
         [l] {
             // The castle goes back in three steps, one per press: popup to ruins, ruins to hub,
             // hub to main. This row covers the first, so the state must still be the ruins
             // afterwards.
             l->lobbyCastle->state = LobbyCastle::kStateRuins;
             l->lobbyCastle->ruinsPopup = 2;
         },
         3, 7, [l] { return l->lobbyCastle->ruinsPopup == 0 && l->lobbyCastle->state == LobbyCastle::kStateRuins; }},
        {"castle ruins", 7, [l] { l->lobbyCastle->state = LobbyCastle::kStateRuins; }, 3, 7,
         [l] { return l->lobbyCastle->state == LobbyCastle::kStateHub; }},
        {"castle block game", 7, [l] { l->lobbyCastle->state = LobbyCastle::kStateBlockGame; }, 3, 7,
         [l] { return l->lobbyCastle->state == LobbyCastle::kStateHub; }},
        {"store from main", 1, nullptr, 5, 4, nullptr},
        {"store summon result", 4, [l] { l->lobbyStore->state = LobbyStore::kStateSummonResult; }, 5, 4,
         [l] { return l->lobbyStore->state == 0 && !l->lobbyStore->summonResultsShown; }},
        {"store again", 4, nullptr, 5, 1, nullptr},
    };
    for (const Case& c : cases) {
        // The tab is entered first and the sub-state is put on top of it. The frame that follows
        // lets the drawn buttons catch up with both before the tap looks for one.
        main()->setState(c.tab);
        if (c.screen) c.screen();
        driver->frame();
        if (c.direct)
            main()->doButtonMainMenu(c.button);
        else
            ASSERT_TRUE(tapBar(c.button)) << c.what;
        EXPECT_EQ(main()->state, c.tabAfter) << c.what;
        if (c.check) {
            EXPECT_TRUE(c.check()) << c.what;
        }
        // The selection has to follow the press when a screen is showing: the rune page opened
        // from the hero ends on tab 5 with index 0. On main the table makes no claim about it.
        if (main()->state != LobbyMain::kTabMain) {
            EXPECT_EQ(main()->selectedIndex, c.button) << c.what;
        }
        main()->setState(LobbyMain::kTabMain);
    }
}

// The dot needs three things at once: a notice, a button that is not selected and open content.
// The notice stays at 1 throughout while the other two are taken away in turn.
TEST_F(BottomBar, ADotShowsOnAnOpenButtonThatIsNotSelected) {
    StoreManager* store = player()->getStoreManager();
    store->notice = 1;
    // -1 matches no button, so nothing on the bar counts as selected.
    main()->selectedIndex = -1;
    EXPECT_TRUE(main()->barButtonNotice(LobbyMain::kBarStore));
    main()->selectedIndex = LobbyMain::kBarStore;
    EXPECT_FALSE(main()->barButtonNotice(LobbyMain::kBarStore)) << "selected";
    main()->selectedIndex = -1;
    NetDataManager::Instance()->setPingInFlight(true);  // holds the content pass that would open it
    store->open = 0;
    EXPECT_FALSE(main()->barButtonNotice(LobbyMain::kBarStore)) << "locked";
    NetDataManager::Instance()->setPingInFlight(false);
}

TEST_F(BottomBar, TheGuildButtonOnlySaysItIsComing) {
    main()->setState(LobbyMain::kTabHero);
    // Set by hand so that the comparison at the end has a known value: the refused press must
    // leave both the tab and this index alone.
    main()->selectedIndex = 0;
    driver->frame();
    ASSERT_TRUE(tapBar(LobbyMain::kBarGuild));
    EXPECT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "Soon");
    EXPECT_EQ(main()->state, LobbyMain::kTabHero);
    EXPECT_EQ(main()->selectedIndex, 0);
    capture("lobby-bar-guild");
}

// The lock sits on the guild button only while the guild content is closed: the badge pass,
// which opens every content, takes it off.
TEST_F(BottomBar, TheGuildButtonShowsTheLockOnlyWhileItsContentIsClosed) {
    // The lock label is not tied to a button in the draw list, so its horizontal centre is matched
    // against the guild button's span. With a button from x 400 to 500, a 40 wide label at 430 has
    // its centre at 450 and counts; one at 500 has it at 520 and belongs to the neighbour.
    auto lockOverGuild = [this] {
        const testsupport::ScreenDriver::Button* guild = barButton(LobbyMain::kBarGuild);
        // With no guild button on screen the answer is the same as for no lock.
        if (!guild) return false;
        const float x1 = guild->rect.origin.x, x2 = x1 + guild->rect.size.width;
        for (const platform::DrawCommand& c : driver->drawList()) {
            if (c.kind != platform::DrawCommand::Kind::Label || c.text != "LOCK") continue;
            const float x = c.screenRect.origin.x + c.screenRect.size.width / 2;
            if (x > x1 && x < x2) return true;
        }
        return false;
    };
    PlayerBattleInfo* profile = player()->getPlayerBattleInfo();
    // This is the badge pass. It opens the guild content itself, so the test does not set
    // guildOpen to 1 by hand.
    player()->checkUpgrade();
    driver->frame();
    EXPECT_EQ(profile->guildOpen, 1);
    EXPECT_FALSE(lockOverGuild()) << "the guild content is open";
    // Held closed (the badge pass waits while a ping is in flight): the lock comes back.
    NetDataManager::Instance()->setPingInFlight(true);
    // Cleared once the ping flag is up; otherwise the badge pass could set it back to 1 before the
    // lock is looked for.
    profile->guildOpen = 0;
    driver->frame();
    EXPECT_TRUE(lockOverGuild()) << "the guild content is closed";
    NetDataManager::Instance()->setPingInFlight(false);
}

TEST_F(BottomBar, ALockedScreenShowsItsHintAndKeepsTheSelection) {
    // Every content of the table counts as open, so the badge pass would open them again at
    // the press; it waits while a ping is in flight.
    NetDataManager::Instance()->setPingInFlight(true);
    // Undoes what SetUp opened, for these two screens. The castle stays open.
    player()->getDungeonManager()->open = 0;
    player()->getStoreManager()->open = 0;
    main()->setState(LobbyMain::kTabHero);
    main()->selectedIndex = 0;
    driver->frame();
    capture("lobby-bar-locked");
    EXPECT_FALSE(main()->barButtonNotice(LobbyMain::kBarDungeon));
    ASSERT_TRUE(tapBar(LobbyMain::kBarDungeon));
    EXPECT_EQ(main()->state, LobbyMain::kTabHero);
    EXPECT_EQ(main()->selectedIndex, 0);
    EXPECT_TRUE(popup()->isOpen);
    // rfind with position 0 tests for a prefix, so the rest of the hint, which says how to unlock
    // the screen, may change freely.
    EXPECT_EQ(popup()->message.rfind("Locked: ", 0), 0u) << popup()->message;
    // The box must be gone before the second tap, so that the later isOpen check can be met by the
    // store's own hint alone.
    closeBox();
    ASSERT_TRUE(tapBar(LobbyMain::kBarStore));
    EXPECT_EQ(main()->state, LobbyMain::kTabHero);
    EXPECT_EQ(main()->selectedIndex, 0);
    EXPECT_TRUE(popup()->isOpen);
    NetDataManager::Instance()->setPingInFlight(false);
}

TEST_F(BottomBar, TheStoreAnswersItsPackageAndCostumeTabsWithTheComingPopup) {
    main()->setState(LobbyMain::kTabMain);
    main()->drawState = 33;  // the first-purchase offer's shop button
    // Together with the drawState above this puts the offer on screen, so doGoToShop starts from
    // an open popup as it would for a player.
    main()->showPopup(0, 0);
    main()->doGoToShop();
    EXPECT_EQ(main()->state, LobbyMain::kTabStore);
    EXPECT_EQ(lobby()->lobbyStore->selectedTab, 0);
    EXPECT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "Soon");
    // Called directly rather than tapped, because the message box from the step before is still
    // open.
    lobby()->lobbyStore->doButtonTap(1);
    EXPECT_EQ(lobby()->lobbyStore->selectedTab, 1);
}

TEST_F(BottomBar, TheTowerAndTheLimitedOffersSwitchTabs) {
    InfinityTowerManager* tower = player()->getInfinityTowerManager();
    tower->open = 0;
    main()->doButtonInfinityTower();
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
    EXPECT_TRUE(popup()->isOpen);
    closeBox();
    tower->open = 1;
    // Read just before the press, so that a higher count afterwards shows that entering the tower
    // ran the upgrade check.
    const int checks = tower->upgradeChecks;
    main()->doButtonInfinityTower();
    EXPECT_EQ(main()->state, LobbyMain::kTabInfinityTower);
    EXPECT_GT(tower->upgradeChecks, checks);

    LimitTimeEventManager* offers = player()->getLimitTimeEventManager();
    offers->offers.push_back(std::make_unique<LimitTimeEventInfo>());
    offers->offers.back()->duration = 3600;
    main()->setState(LobbyMain::kTabMain);
    // A one-shot request: the next frame takes the flag down, moves from main to the offers tab
    // and makes the first offer the current one.
    player()->stageWonOffer = true;
    driver->frame();
    EXPECT_FALSE(player()->stageWonOffer);
    EXPECT_EQ(main()->state, LobbyMain::kTabLimitTimeEvent);
    EXPECT_EQ(offers->current, offers->offers.front().get());
    EXPECT_TRUE(offers->isActiveLimitTimeEvent(0));
}

// Events under the manual clock, set on the game clock (device time + 9 hours).
class Events : public LobbyTest {
protected:
    // Game-clock seconds of Wednesday 2026-01-07 00:00:00.
    static constexpr long long kWednesday = 1767744000;
    // The step of 0 stops the clock, so a case one second before a limit cannot drift over it
    // while frames run. The argument is game time and the clock wants device time: kWednesday,
    // 1767744000, becomes 1767711600.
    void at(long long gameSeconds) {
        clock.clock().setStepMicros(0);
        clock.clock().setSeconds(gameSeconds - app::GAME_FRAME_OFFSET_SECONDS);
    }
    // The event gets no start or end time, so it counts as not on until the caller sets them.
    static std::shared_ptr<EventInfo> event(int kind) {
        auto e = std::make_shared<KeptEventInfo>(nullptr, 0);
        e->kind = kind;
        return e;
    }
    // The period is laid around the current game time. Call at() first, or the event is built
    // around the wrong moment.
    std::shared_ptr<EventInfo> running(int kind) {
        std::shared_ptr<EventInfo> e = event(kind);
        e->startTime = app::FTAdd(app::FTGetNow(), -1, 0, 0, 0);
        e->endTime = app::FTAdd(app::FTGetNow(), 1, 0, 0, 0);
        return e;
    }
};

TEST_F(Events, TheSpendingEventsAreClosedWhileTheyReset) {
    struct Case {
        // Seconds from Wednesday 00:00 on the game clock. The rows pin the closed period from both
        // sides: 86099 (23:54:59) is allowed and 86100 is not, 86759 (Thursday 00:05:59) is not
        // and 86760 is. The negative row shows that Tuesday night has no such pause.
        long long sinceWednesday;
        bool allowed;
    } cases[] = {
        {23 * 3600 + 54 * 60 + 59, true},     {23 * 3600 + 55 * 60, false},
        {86400 + 5 * 60 + 59, false},         {86400 + 6 * 60, true},
        {23 * 3600 + 59 * 60 + 59, false},    {86400, false},
        {-86400 + 23 * 3600 + 56 * 60, true},  // Tuesday
    };
    for (const Case& c : cases) {
        at(kWednesday + c.sinceWednesday);
        main()->setState(LobbyMain::kTabMain);
        // A refused row leaves its message open, and an allowed row after it would then fail the
        // isOpen check.
        popup()->reset();
        std::shared_ptr<EventInfo> e = running(12);
        main()->doButtonEvent(e.get());
        EXPECT_EQ(main()->state, c.allowed ? LobbyMain::kTabEvent : LobbyMain::kTabMain) << c.sinceWednesday;
        EXPECT_EQ(popup()->isOpen, !c.allowed) << c.sinceWednesday;
        if (c.allowed) {
            EXPECT_EQ(lobby()->lobbyEvent->eventInfo, e.get());
        } else {
            EXPECT_EQ(popup()->message, "Resetting");
        }
    }
}

TEST_F(Events, TheHuntingEventOpensItsPopupEvenWhileTheOthersReset) {
    // Wednesday 23:57, inside the period in which an event of kind 12 is refused.
    at(kWednesday + 23 * 3600 + 57 * 60);
    std::shared_ptr<EventInfo> hunting = running(3);
    hunting->secondBadge = 1;
    main()->doButtonEvent(hunting.get());
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupHuntingEvent);
    // Opening the popup also counts as having seen the event, so its badge goes out.
    EXPECT_EQ(hunting->secondBadge, 0);
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
    // An event that is not on does nothing.
    std::shared_ptr<EventInfo> over = event(12);
    // Cleared so that the popup of the hunting event is not mistaken for a reaction to this press.
    main()->drawState = 0;
    main()->doButtonEvent(over.get());
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
    EXPECT_EQ(main()->drawState, 0);
}

TEST_F(Events, TheArenaAndTheTowerAreClosedAroundMidnight) {
    player()->getArenaManager()->open = 1;
    player()->getInfinityTowerManager()->open = 1;
    // Wednesday 23:50 and Thursday 00:10. Both lie outside the pause of the spending events, so
    // the arena and the tower are closed for longer than those.
    for (long long t : {23 * 3600 + 50 * 60, 86400 + 10 * 60}) {
        at(kWednesday + t);
        popup()->reset();
        main()->doButtonArena();
        EXPECT_EQ(main()->state, LobbyMain::kTabMain) << t;
        EXPECT_TRUE(popup()->isOpen) << t;
        popup()->reset();
        main()->doButtonInfinityTower();
        EXPECT_EQ(main()->state, LobbyMain::kTabMain) << t;
        EXPECT_TRUE(popup()->isOpen) << t;
    }
    // Closed, the arena shows how it opens and sends nothing.
    at(kWednesday + 12 * 3600);
    popup()->reset();
    // Noon is far from the midnight pause, so the refusal here comes from the closed flag.
    player()->getArenaManager()->open = 0;
    main()->doButtonArena();
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
    EXPECT_FALSE(HttpRequestInfo::Instance()->busy);
}

}  // namespace
}  // namespace lobbytest
