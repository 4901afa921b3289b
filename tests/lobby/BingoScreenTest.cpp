#include <chrono>
#include <string>

#include "events/BingoEventInfo.h"
#include "events/EventManager.h"
#include "events/LobbyEvent.h"
#include "events/LobbyEventBingo.h"
#include "lobby/LobbyServerFixture.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"

namespace {

using Button = testsupport::ScreenDriver::Button;
using Screen = LobbyEventBingo;

// The main lobby logged in to the local server on 2026-01-10 12:00, the fixture's bingo event
// 1009 running, 30 capsule tickets held.
class BingoScreen : public lobbytest::ServerLobbyTest {
protected:
    void SetUp() override {
        ServerLobbyTest::SetUp();
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(
            std::map<int, std::string>{{kOk, "OK"}, {395, "Rewards"}, {836, "Not enough tickets"}, {1497, "Limit"}});
        clock.clock().setStepMicros(0);
        clock.clock().setMicros(testsupport::deviceMicros(2026, 1, 10, 12, 0, 0));
        for (const std::shared_ptr<EventInfo>& e : events()->getEvents()) {
            e->setTime(20250101, 20991231);
            e->calTime();
        }
        LogManager::Instance()->clear();
        delete lobby()->lobbyEvent;
        lobby()->lobbyEvent = new LobbyEvent();
        player()->getItemInfo()->set(ItemInfo::BINGO_TICKET, 30);
        player()->getPlayerBattleInfo()->set(PlayerBattleInfo::ACCOUNT_LEVEL, 12);
        bingo = dynamic_cast<BingoEventInfo*>(events()->getEvent(8).get());
        driver->frame();
    }
    static EventManager* events() { return player()->getEventManager(); }
    Screen* screen() const { return dynamic_cast<Screen*>(lobby()->lobbyEvent->screen(LobbyEvent::SLOT_BINGO)); }
    bool tap(const RXAnimationInfo* anim, int row, int frame) {
        for (const Button& b : driver->buttons()) {
            if (b.anim != anim || b.row != row || b.frame != frame || !b.enabled) continue;
            driver->tapButton(b);
            driver->frame();
            return true;
        }
        return false;
    }
    int count(const RXAnimationInfo* anim, int row, int frame) const {
        int n = 0;
        for (const Button& b : driver->buttons()) n += b.anim == anim && b.row == row && b.frame == frame;
        return n;
    }
    bool shows(const std::string& part) const { return driver->countTexts(part) > 0; }
    Screen* open() {
        main()->doButtonEvent(bingo);
        EXPECT_TRUE(driver->runUntil([this] { return main()->state == LobbyMain::kTabEvent; }, std::chrono::seconds(5)));
        driver->frames(3);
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
