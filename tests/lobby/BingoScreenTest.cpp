/*
 * Plays the bingo event's screen through the lobby as a player would, tapping buttons found by
 * animation, row and frame. Each test opens the event, then checks both the screen object and the
 * event record behind it, which the fixture keeps in a shared pointer-like member for direct
 * changes. Taps search the buttons of the last frame drawn, so after a change made by hand a frame
 * has to be drawn before the next tap. Pulls, clears and ad loads take time, so the tests run
 * frames until a flag drops, with a limit of 60 seconds.
 */
#include <chrono>
#include <string>

#include "engine/PluginAdMob.h"
#include "events/BingoEventInfo.h"
#include "events/EventManager.h"
#include "events/LobbyEvent.h"
#include "events/LobbyEventBingo.h"
#include "lobby/BoardEventScreenFixture.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PackageInfo.h"
#include "player/PlayerBattleInfo.h"
#include "platform/RewardedAdService.h"
#include "player/UserDataManager.h"

namespace {

using boardeventtest::Button;
using Screen = LobbyEventBingo;

// The main lobby logged in to the local server on 2026-01-10 12:00, the fixture's bingo event
// 1009 running, 30 capsule tickets held.
class BingoScreen : public boardeventtest::BoardEventScreenTest {
protected:
    // The base has to run first: it logs in and puts the events' dates around the test clock, and
    // the player and event used here come from that login.
    void SetUp() override {
        BoardEventScreenTest::SetUp();
        useTexts({{836, "Not enough tickets"}});
        player()->getItemInfo()->set(ItemInfo::BINGO_TICKET, 30);
        // Borrowed from the event manager. It is null when the event is missing or of another
        // type, which the first test checks.
        bingo = dynamic_cast<BingoEventInfo*>(events()->getEvent(8).get());
        driver->frame();
    }
    // Looked up on each call; null while the slot holds no bingo screen, so the tests assert on it
    // before use.
    Screen* screen() const { return dynamic_cast<Screen*>(slotScreen(LobbyEvent::SLOT_BINGO)); }
    Screen* open() {
        openEvent(bingo, 3);
        return screen();
    }
    // The rewards arrive some frames after the grant, so this waits for them. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    void closeRewards() {
        ASSERT_TRUE(
            driver->runUntil([] { return !LobbyManager::Instance()->buyRewards.pending; }, std::chrono::seconds(60)));
        driver->frame();
    }

    BingoEventInfo* bingo = nullptr;
};

// The tickets are charged when the pull ends, not when it starts: 30 while it plays, 20
// afterwards, with the pull count at 10.
TEST_F(BingoScreen, ATenPullPlaysThenGrantsAndSpendsOnce) {
    ASSERT_NE(bingo, nullptr);
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->eventAni, nullptr);
    EXPECT_TRUE(shows("BINGO NIGHT"));
    EXPECT_TRUE(shows("0/100"));
    capture("bingo_gacha");
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_GACHA, Screen::GACHA_TEN));
    EXPECT_TRUE(s->control.pulling);
    EXPECT_EQ(player()->getItemInfo()->get(ItemInfo::BINGO_TICKET), RXInteger(30)) << "nothing spent while it plays";
    capture("bingo_pulling");
    // A tap anywhere speeds the pull up; it ends and pays once.
    driver->tap(360, 300);
    // The screen clears this flag when the pull is over; reading the tickets earlier would still
    // find 30.
    ASSERT_TRUE(driver->runUntil([s] { return !s->control.pulling; }, std::chrono::seconds(60)));
    EXPECT_EQ(player()->getItemInfo()->get(ItemInfo::BINGO_TICKET), RXInteger(20));
    EXPECT_EQ(bingo->gachaCount.getInt(), 10);
    driver->frames(5);
    capture("bingo_pulled");
    closeRewards();

    // Half the price of a ten pull. The button still takes the tap, so the refusal comes from the
    // handler and shows in the pull not starting.
    player()->getItemInfo()->set(ItemInfo::BINGO_TICKET, 5);
    driver->frame();
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_GACHA, Screen::GACHA_TEN));
    EXPECT_FALSE(s->control.pulling) << "too few tickets";
}

TEST_F(BingoScreen, TheBoardsOfferBlocksAMissionStartsAndItsClaimPlaysTheClear) {
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_GACHA, Screen::GACHA_MISSIONS));
    EXPECT_EQ(s->state, 1);
    ASSERT_EQ(bingo->offeredBlocks.size(), 3u);
    EXPECT_EQ(count(s->eventAni, Screen::ROW_MAIN, Screen::MAIN_OFFER), 3);
    capture("bingo_board_offers");
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_MAIN, Screen::MAIN_OFFER));
    // Only that some block is chosen: tap() takes the first enabled offer, whichever block it
    // stands for.
    EXPECT_GE(bingo->selectedBlock, 0);
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_PANEL, Screen::PANEL_START));
    ASSERT_NE(bingo->blockInProgress, nullptr);
    EXPECT_FALSE(bingo->linesThroughBlock.empty());
    driver->frames(3);
    capture("bingo_board_mission");
    // Stands in for playing the mission. The frame after it is needed for the claim button to be
    // drawn and found.
    bingo->blockInProgress->mission.set(QuestInfo::PROGRESS, 10);
    driver->frame();
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_PANEL, Screen::PANEL_CLAIM));
    EXPECT_TRUE(bingo->missionClearAni);
    // The mission is let go at the claim, while the clear is still playing; the three new offers
    // are checked only once the clear has ended.
    EXPECT_EQ(bingo->blockInProgress, nullptr);
    ASSERT_TRUE(driver->runUntil([this] { return !bingo->missionClearAni; }, std::chrono::seconds(60)));
    EXPECT_EQ(bingo->offeredBlocks.size(), 3u);
    closeRewards();
    capture("bingo_board_cleared_block");

    // The locked board tabs do nothing; the exit goes back to the gacha.
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_MAIN, Screen::MAIN_TAB + 2));
    EXPECT_EQ(bingo->selectedBoardIdx, 0);
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_MAIN, Screen::MAIN_EXIT));
    EXPECT_EQ(s->state, 0);
}

TEST_F(BingoScreen, ThePackageShopShowsItsRowsAndClosesBackToTheGacha) {
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_GACHA, Screen::GACHA_PACKAGES));
    // Gives the change of view time to finish before drawState is read; the way back waits the
    // same way.
    driver->frames(30);
    EXPECT_EQ(s->drawState, 1);
    EXPECT_TRUE(shows("BINGO PACKAGES"));
    capture("bingo_packages");
    EXPECT_TRUE(driver->backKey());
    driver->frames(30);
    EXPECT_EQ(s->drawState, 0);
}

TEST_F(BingoScreen, OpeningAsksForAnAdAndTheMissionsAdButtonShowsTheWaitUntilOneLoads) {
    platform::RewardedAdService* ads = platform::RewardedAdService::getInstance();
    ads->scriptLoad({});  // the first request is never answered
    // The service is shared by the whole process, so requests are counted from here and not from
    // zero.
    const int before = ads->loadRequests();
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(PluginAdMob::Instance()->isPending());
    // A second opening while the first request is in flight asks nothing more.
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_MAIN, Screen::MAIN_EXIT));
    openEvent(bingo, 3);
    // Two openings but one request, because the first is still pending.
    EXPECT_EQ(ads->loadRequests(), before + 1);

    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_GACHA, Screen::GACHA_MISSIONS));
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_MAIN, Screen::MAIN_OFFER));
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_PANEL, Screen::PANEL_START));
    ASSERT_NE(bingo->blockInProgress, nullptr);
    driver->frames(3);
    EXPECT_EQ(count(s->eventAni, Screen::ROW_PANEL, Screen::PANEL_AD), 1) << "clears left: the ad button";
    // Taken while the wait mark is drawn. After the load the list must be shorter with the button
    // count still 1, so it is the mark that went and not the button.
    const std::size_t waiting = driver->drawList().size();
    capture("bingo_board_ad_loading");
    // The ad arrives: the wait mark goes, the button stays.
    ads->deliver(platform::RewardedAdService::Report::Loaded);
    // The report is not relied on to take effect at once; frames run until the plugin stops
    // waiting.
    ASSERT_TRUE(driver->runUntil([] { return !PluginAdMob::Instance()->isPending(); }, std::chrono::seconds(60)));
    driver->frames(2);
    EXPECT_LT(driver->drawList().size(), waiting);
    EXPECT_EQ(count(s->eventAni, Screen::ROW_PANEL, Screen::PANEL_AD), 1);
}

TEST_F(BingoScreen, TheHelpButtonShowsTheNoticeInBothViews) {
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    // The gacha view must come first, since the second pass reaches the missions from it. The box
    // is closed each time so the next tap meets the screen again.
    for (int view : {0, 1}) {
        if (view == 1) {
            ASSERT_TRUE(tap(s->eventAni, Screen::ROW_GACHA, Screen::GACHA_MISSIONS));
        }
        ASSERT_TRUE(tap(s->menu1Ani, 3, 8)) << "view " << view;
        EXPECT_TRUE(popup()->isOpen) << "view " << view;
        closeBox();
    }
}

TEST_F(BingoScreen, TheSpecialRewardPlaysItsShowcaseOverAPlateThatOpensTheItemsInformation) {
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    // Size of the draw list with the plain icon, the measure for the showcase drawn later.
    const std::size_t withIcon = driver->drawList().size();
    capture("bingo_gacha_icon");
    // The sample wing 8002 stands as the showcase: its own flapping row over the plate.
    bingo->showcaseId = 8002;
    bingo->showcaseAnimation = "Back_decoration";
    bingo->showcaseRow = 1;
    driver->frames(3);
    EXPECT_NE(driver->drawList().size(), withIcon) << "the wing replaces the icon";
    capture("bingo_gacha_showcase");
    ASSERT_TRUE(tap(s->menuAni, 80, 2));
    // The information is for the special reward's item, not for the showcase 8002 that stands over
    // the plate.
    EXPECT_EQ(main()->itemInfoId, bingo->specialReward.itemId.getInt());
}

TEST_F(BingoScreen, AUnitBoardRewardShowsItsStoreIconWhoseButtonOpensTheUnitEvenDuringAClear) {
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    // The player has to own the unit: the last check compares the popup's unit with this very
    // object.
    PlayerInfo* unit = player()->getPlayerBattleInfo()->findUnit(1002, 0);
    ASSERT_NE(unit, nullptr);
    // Set before the missions view is opened, so the board is drawn with a unit as its reward from
    // the start.
    bingo->board(0)->reward.itemId = 1002;
    bingo->board(0)->reward.amount = 1;
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_GACHA, Screen::GACHA_MISSIONS));
    driver->frames(2);
    capture("bingo_board_unit_reward");
    // Fakes a running clear by hand, without a claim. The frame that follows redraws the buttons
    // in that state, which the next two taps depend on.
    bingo->missionClearAni = true;  // the board refuses input while a clear plays
    bingo->clearedBlock = 0;
    driver->frame();
    // tap() returns false when no enabled button matches, so this shows the exit is refused, while
    // the reward's button below still answers.
    EXPECT_FALSE(tap(s->eventAni, Screen::ROW_MAIN, Screen::MAIN_EXIT));
    ASSERT_TRUE(tap(s->menuAni, 80, 2));
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupUnitInfo);
    EXPECT_EQ(main()->infoUnit, unit);
}

}  // namespace
