#include <chrono>
#include <string>

#include "events/BingoEventInfo.h"
#include "events/EventManager.h"
#include "events/LobbyEvent.h"
#include "events/LobbyEventBingo.h"
#include "lobby/BoardEventScreenFixture.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"

namespace {

using boardeventtest::Button;
using Screen = LobbyEventBingo;

// The main lobby logged in to the local server on 2026-01-10 12:00, the fixture's bingo event
// 1009 running, 30 capsule tickets held.
class BingoScreen : public boardeventtest::BoardEventScreenTest {
protected:
    void SetUp() override {
        BoardEventScreenTest::SetUp();
        useTexts({{836, "Not enough tickets"}});
        player()->getItemInfo()->set(ItemInfo::BINGO_TICKET, 30);
        bingo = dynamic_cast<BingoEventInfo*>(events()->getEvent(8).get());
        driver->frame();
    }
    Screen* screen() const { return dynamic_cast<Screen*>(slotScreen(LobbyEvent::SLOT_BINGO)); }
    Screen* open() {
        openEvent(bingo, 3);
        return screen();
    }
    void closeRewards() {
        ASSERT_TRUE(
            driver->runUntil([] { return !LobbyManager::Instance()->buyRewards.pending; }, std::chrono::seconds(10)));
        driver->frame();
    }

    BingoEventInfo* bingo = nullptr;
};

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
    ASSERT_TRUE(driver->runUntil([s] { return !s->control.pulling; }, std::chrono::seconds(10)));
    EXPECT_EQ(player()->getItemInfo()->get(ItemInfo::BINGO_TICKET), RXInteger(20));
    EXPECT_EQ(bingo->gachaCount.getInt(), 10);
    driver->frames(5);
    capture("bingo_pulled");
    closeRewards();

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
    EXPECT_GE(bingo->selectedBlock, 0);
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_PANEL, Screen::PANEL_START));
    ASSERT_NE(bingo->blockInProgress, nullptr);
    EXPECT_FALSE(bingo->linesThroughBlock.empty());
    driver->frames(3);
    capture("bingo_board_mission");
    bingo->blockInProgress->mission.set(QuestInfo::PROGRESS, 10);
    driver->frame();
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_PANEL, Screen::PANEL_CLAIM));
    EXPECT_TRUE(bingo->missionClearAni);
    EXPECT_EQ(bingo->blockInProgress, nullptr);
    ASSERT_TRUE(driver->runUntil([this] { return !bingo->missionClearAni; }, std::chrono::seconds(5)));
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
    driver->frames(30);
    EXPECT_EQ(s->drawState, 1);
    EXPECT_TRUE(shows("BINGO PACKAGES"));
    capture("bingo_packages");
    EXPECT_TRUE(driver->backKey());
    driver->frames(30);
    EXPECT_EQ(s->drawState, 0);
}

}  // namespace
