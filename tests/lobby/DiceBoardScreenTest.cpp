/*
 * Plays the dice board event through the whole lobby frame: rolls, the skipped walk, the choice of
 * a space, and the mission and package popups. SetUp looks the event up once, and the tests change
 * its data to set a scene, before open() or followed by another init(). They then tap drawn
 * buttons, or call the board directly where the outcome must be fixed. A roll passes through the
 * board's rollState, and the pawn's position is compared only once that is back at IDLE.
 */
#include <chrono>
#include <string>

#include "engine/RXRandomUtility.h"
#include "engine/RXUtil.h"
#include "events/DiceEventInfo.h"
#include "events/EventManager.h"
#include "events/LobbyEvent.h"
#include "events/LobbyEventDice.h"
#include "events/QuestInfo.h"
#include "graphics/RXGraphics.h"
#include "lobby/BoardEventScreenFixture.h"
#include "online/HttpRequestInfo.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PackageInfo.h"
#include "modes/ArenaManager.h"
#include "player/UserDataManager.h"

namespace diceboardscreentest {
namespace {

using boardeventtest::Button;
using Screen = LobbyEventDice;

// The main lobby logged in to the local server on 2026-01-10 12:00, the fixture's dice event
// 1007 running, twenty dice held, its event tab's host made after the login.
class DiceBoardScreen : public boardeventtest::BoardEventScreenTest {
protected:
    void SetUp() override {
        BoardEventScreenTest::SetUp();
        useTexts({{1558, " rolls"}, {1645, "Laps for the grand prize: [num]"}, {1722, "Claim first"}, {1723, "New board"}, {1478, "Soon"}});
        player()->getItemInfo()->set(ItemInfo::DICE, 20);
        // The cast gives null when the event found is not a dice event. The pointer does not own
        // the event, which stays with the event manager.
        dice = dynamic_cast<DiceEventInfo*>(events()->getEvent(6).get());
        driver->frame();
    }
    // Null when the slot is empty or holds another kind of screen, so each test checks what open()
    // returns.
    Screen* screen() const { return dynamic_cast<Screen*>(slotScreen(LobbyEvent::SLOT_DICE)); }
    Screen* open() {
        openEvent(dice, 5);
        return screen();
    }
    // This is true at once on a board at rest, so call it only after a roll or move has started.
    bool idle(Screen* s) {
        return driver->runUntil([s] { return s->board.rollState == DiceBoardController::IDLE; }, std::chrono::seconds(60));
    }

    DiceEventInfo* dice = nullptr;
};

TEST_F(DiceBoardScreen, TheBoardOpensFromTheEventListAndARollWalksThePawnToItsTarget) {
    ASSERT_NE(dice, nullptr);
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->eventAni, nullptr);
    EXPECT_EQ(lobby()->lobbyEvent->eventInfo, dice);
    EXPECT_TRUE(shows("DICE BOARD"));
    EXPECT_TRUE(shows("20"));
    EXPECT_TRUE(shows("0/3"));
    EXPECT_TRUE(shows("Laps for the grand prize: 3"));
    EXPECT_TRUE(shows("60 rolls"));
    capture("dice_board");

    // A pinned roll; the engine the other tests draw from is put back afterwards.
    const std::mt19937 kept = RXRandomUtility::m_randomEngine;
    RXRandomUtility::changeRandomSeed(11);
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_BOARD, Screen::BOARD_ROLL));
    // The roll is counted at the press, before the pawn has moved.
    EXPECT_EQ(dice->rollCount.getInt(), 1);
    const int target = s->board.targetSpace;
    // Die values are stored from 0, so 2 is added for the two dice, and the board wraps after 24
    // spaces. From space 0, stored values 3 and 4 are the faces 4 and 5 and lead to space 9.
    EXPECT_EQ(target, (s->board.dieValues[0] + s->board.dieValues[1] + 2) % 24);
    ASSERT_TRUE(driver->runUntil([s] { return s->board.rollState == DiceBoardController::STEPPING; },
                                 std::chrono::seconds(60)));
    driver->frames(3);
    capture("dice_board_stepping");
    ASSERT_TRUE(idle(s));
    EXPECT_EQ(dice->position, target);
    EXPECT_EQ(player()->getItemInfo()->get(ItemInfo::DICE) <= RXInteger(20), true);
    driver->frames(2);
    capture("dice_board_arrived");
    RXRandomUtility::m_randomEngine = kept;
}

TEST_F(DiceBoardScreen, TheShowcaseKeepsTheGrandPrizesNameFrameAfterFrame) {
    // Set before open(), so the screen has the item from its first frame.
    dice->showcaseItemId = ItemInfo::JEWEL;
    const std::string name = lobby()->getItemName(ItemInfo::JEWEL);
    ASSERT_FALSE(name.empty());
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    // Several frames are drawn because the name has to outlast the first one.
    driver->frames(5);
    EXPECT_TRUE(shows(name));
}

TEST_F(DiceBoardScreen, TheMissionAndPackageButtonsAndTheirDotsStayClearOfTheBoard) {
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    // A mission done and not claimed: the missions button shows its dot.
    ASSERT_FALSE(dice->quests.empty());
    QuestInfo* quest = dice->quests.front().get();
    // Progress equal to the goal with the reward not taken is what makes a mission claimable. The
    // checkUpgrade call after it is what brings questReady up to date.
    quest->set(QuestInfo::PROGRESS, quest->get(QuestInfo::GOAL).getInt());
    quest->set(QuestInfo::REWARD_TAKEN, 0);
    UserDataManager::Instance()->checkUpgrade();
    driver->advance(2.0f);  // the dots fade in
    ASSERT_TRUE(dice->questReady);
    capture("dice_board_badges");
    RXGraphics* g = RXGraphics::Instance();
    // The board's lower edge, object 5 of the frame: a 6-high strip from y 994.
    const float edgeBottom = g->lobbyLayoutOrigin.y + 1000.0f * g->scale;
    std::vector<platform::Rect> areas;
    for (const Button& b : driver->buttons()) {
        if (b.anim != s->eventAni || b.row != Screen::ROW_BOARD ||
            (b.frame != Screen::BOARD_MISSIONS && b.frame != Screen::BOARD_PACKAGES))
            continue;
        areas.push_back(b.rect);
        // The notice dot: whatever small is drawn over the button's top right corner.
        const platform::Vec2 corner(b.rect.getMaxX(), b.rect.getMinY());
        int dots = 0;
        // A dot is taken to be any drawn item other than a label, at most 40 layout units wide,
        // that covers the button's corner. The width limit leaves out larger art lying under the
        // same point.
        for (const auto& c : driver->drawList()) {
            const platform::Rect& r = c.screenRect;
            if (c.kind == platform::DrawCommand::Kind::Label || r.size.width > 40.0f * g->scale) continue;
            if (corner.x < r.getMinX() || corner.x > r.getMaxX() || corner.y < r.getMinY() || corner.y > r.getMaxY())
                continue;
            ++dots;
            // The edge ends at 994 + 6 = 1000 layout units, and a dot must begin at least 2 below
            // that on screen. This holds for dots on both buttons, though only the missions button
            // is required to have one.
            EXPECT_GE(r.getMinY(), edgeBottom + 2.0f) << "the dot of frame " << b.frame << " touches the board's edge";
        }
        if (b.frame == Screen::BOARD_MISSIONS) {
            EXPECT_GE(dots, 1) << "the missions button's dot";
        }
    }
    ASSERT_EQ(areas.size(), 2u);
    // The two areas are apart when one ends, left to right, before the other begins. Either order
    // will do.
    EXPECT_TRUE(areas[0].getMaxX() <= areas[1].getMinX() || areas[1].getMaxX() <= areas[0].getMinX());
}

TEST_F(DiceBoardScreen, ATapWhileSteppingGlidesToTheSameSpace) {
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    // Called directly to fix the dice. The long walk leaves time to tap while the pawn is still
    // stepping.
    s->board.doRolling(5, 5);  // 6 + 6: twelve steps
    ASSERT_TRUE(driver->runUntil([s] { return s->board.rollState == DiceBoardController::STEPPING; },
                                 std::chrono::seconds(60)));
    driver->frames(2);
    // The whole screen skips.
    driver->tap(360, 700);
    driver->frame();
    // The tap changes how the pawn moves, not where it goes: from space 0 it must still end on 12.
    EXPECT_EQ(s->board.rollState, DiceBoardController::TRAVELLING);
    ASSERT_TRUE(idle(s));
    EXPECT_EQ(dice->position, 12);
}

TEST_F(DiceBoardScreen, AStopSpaceShowsItsTriesAndADimensionSpaceOffersTheOtherSpaces) {
    dice->position = 8;
    dice->stopTries = 1;
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(shows("1/3"));
    capture("dice_board_stop");

    dice->position = 16;
    // The screen is already open, so it has to be set up again to take in the new position.
    s->init(dice);
    driver->frames(2);
    EXPECT_EQ(s->board.rollState, DiceBoardController::CHOOSING);
    EXPECT_TRUE(shows("CHOOSE A SPACE"));
    int shapes = 0;
    // Each comparison counts as 0 or 1. Of the 24 spaces the pawn's own is not offered, which
    // leaves 23.
    for (const Button& b : driver->buttons()) shapes += b.anim == s->eventAni && b.row == Screen::ROW_SPACES;
    EXPECT_EQ(shapes, 23) << "every space but the dimension space";
    // Selecting only marks the space. The pawn moves after the confirm button is tapped.
    s->board.doButtonDimensionSelect(3);
    driver->frames(2);
    capture("dice_board_choose");
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_BOARD, Screen::BOARD_CONFIRM));
    ASSERT_TRUE(idle(s));
    EXPECT_EQ(dice->position, 3);
}

TEST_F(DiceBoardScreen, TheMissionPopupListsClaimableMissionsFirstAndCountsDownToMidnight) {
    // The arena's daily ranking clock, which the countdown reads: two hours ahead of the game clock
    // (the server's offset moves the game clock away from the device's).
    ArenaManager* arena = player()->getArenaManager();
    arena->dailyRankingTime = app::FTAddHour(app::FTGetNow(), 2);
    dice->checkUpgrade();
    dice->quests[0]->set(QuestInfo::PROGRESS, 5);
    dice->quests[2]->set(QuestInfo::PROGRESS, 2);
    dice->checkUpgrade();
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_BOARD, Screen::BOARD_MISSIONS));
    driver->frames(30);
    EXPECT_EQ(s->drawState, Screen::POPUP_MISSIONS);
    // Missions 0 and 2 are claimable and come first, 1 and 3 follow, each group in row order.
    // After mission 0 is claimed it joins the second group, which gives 2, 0, 1, 3.
    EXPECT_EQ(player()->displayList, (std::vector<int>{0, 2, 1, 3}));
    capture("dice_missions");
    // Some time may pass while the popup opens, so anything from 01:59:50 to 01:59:59 is accepted
    // too.
    EXPECT_TRUE(shows("02:00:00") || shows("01:59:5")) << "the time to the missions' reset";
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_POPUP, Screen::POP_CLAIM));
    EXPECT_EQ(dice->quests[0]->get(QuestInfo::REWARD_TAKEN).getInt(), 1);
    EXPECT_EQ(player()->displayList, (std::vector<int>{2, 0, 1, 3}));

    // Across midnight: the countdown reaches 0, then counts down to the next day's start.
    arena->dailyRankingTime = app::FTAddSec(app::FTGetNow(), 1);
    EXPECT_EQ(Screen::questResetText(), "00:00:01");
    arena->dailyRankingTime = app::FTAddSec(app::FTGetNow(), -1);
    // The call has an effect: the first one after the set time returns zero, and the next one
    // already counts to the following midnight. The order of these two checks therefore matters.
    EXPECT_EQ(Screen::questResetText(), "00:00:00") << "the countdown reaches 0";
    // Start of today plus one day, less now, turned from file time units into seconds. At noon
    // that would be 43200.
    const long long toMidnight =
        app::LocalFileTimeSubtract(app::FTAddDay(app::FTDefaultDayTime(app::FTGetNow()), 1), app::FTGetNow()) /
        static_cast<long long>(app::FT_SECOND);
    EXPECT_EQ(Screen::questResetText(), RXUtil::TimeToString2(toMidnight)) << "then the next day";
}

TEST_F(DiceBoardScreen, ThePackagePopupShowsLimitsAndSoldOutRows) {
    Screen* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(dice->packages[0]->package, nullptr);
    PackageInfo* limited = dice->packages[1]->package;
    ASSERT_NE(limited, nullptr);
    // Three bought of three allowed makes this package sold out. The limit of 0 given to the other
    // one means no limit.
    limited->buyLimit = 3;
    limited->buyCount = 3;
    dice->packages[0]->package->buyLimit = 0;
    ASSERT_TRUE(tap(s->eventAni, Screen::ROW_BOARD, Screen::BOARD_PACKAGES));
    driver->frames(30);
    EXPECT_EQ(s->drawState, Screen::POPUP_PACKAGES);
    EXPECT_TRUE(shows("Limit 3/3"));
    EXPECT_TRUE(shows("SOLD OUT"));
    int buys = 0;
    for (const Button& b : driver->buttons()) buys += b.anim == s->eventAni && b.row == Screen::ROW_POPUP && b.frame == Screen::POP_BUY;
    // A sold out row is drawn without a buy button, so only the other package has one.
    EXPECT_EQ(buys, 1) << "the unlimited package only";
    // The list window is the package popup's own area, where that popup is drawn (the mission
    // popup's rise does not move it), and the rows start inside it.
    RXGraphics* g = driver->graphics();
    EXPECT_FLOAT_EQ(s->scroll.windowY, g->centerY + g->getAreaY(s->eventAni, Screen::ROW_POPUP, Screen::POP_PACKAGES, 0));
    for (const Button& b : driver->buttons())
        if (b.anim == s->eventAni && b.row == Screen::ROW_POPUP && b.frame == Screen::POP_BUY) {
            EXPECT_GE(b.rect.origin.y, s->scroll.windowY);
        }
    capture("dice_packages");
}

}  // namespace
}  // namespace diceboardscreentest
