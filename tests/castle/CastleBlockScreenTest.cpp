/*
 * Plays the block game through the real lobby screen, with finger presses, frames and the back
 * key, and checks what is drawn as well as what the game record holds. The setup opens the castle
 * tab, enters the block game and lays out a board without runs, so that nothing moves until a test
 * causes it. Tests then change the record directly and run at least one frame before they look at
 * texts or buttons, because the screen follows the record frame by frame. Screen and record are
 * both owned elsewhere; the fixture only points at them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "castle/BlockInfo.h"
#include "castle/CastleBlockGameInfo.h"
#include "castle/CastleManager.h"
#include "castle/LobbyCastle.h"
#include "castle/LobbyCastleBlock.h"
#include "engine/RXTime.h"
#include "guild/GuildDailyMission.h"
#include "guild/GuildInfo.h"
#include "castle/CastleFixture.h"
#include "castle/CastleScreenFixture.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"

namespace {

using Block = CastleBlockGameInfo;

// The main lobby on its castle tab with the block game open, the board set by the test.
class BlockScreen : public castletest::CastleTabTest {
protected:
    void SetUp() override {
        CastleTabTest::SetUp();
        // The game has to be open before the tab is entered and the menu button used, or the hub
        // might not reach the block game's state.
        game()->blockOpen = 1;
        enterCastleTab();
        setMoves(10);
        hub->doButtonMenu(LobbyCastle::kStateBlockGame);
        ASSERT_EQ(hub->state, LobbyCastle::kStateBlockGame);
        // The hub keeps the screen under a more general type; if it is another screen, the cast
        // gives null and the setup stops at the next line.
        screen = dynamic_cast<LobbyCastleBlock*>(hub->blockScreen);
        ASSERT_NE(screen, nullptr);
        setBoard(kQuiet);
        driver->frame();
        // After the day's first check, which tops the moves up; the refill waits from now.
        player()->getCastleManager()->checkUpgrade();
        // The moves are set a second time because the daily check has just changed them. The
        // refill wait starts from now, so no free move comes in during a test that counts them.
        setMoves(10);
        game()->lastRefillTime = app::FTGetNow();
        driver->frame();
    }

    static Block* game() { return player()->getCastleManager()->getBlockGameInfo(); }
    static ItemInfo* items() { return player()->getItemInfo(); }
    static long long held(int item) { return items()->getAmount(item).getInt64(); }
    static void setMoves(long long n) { items()->set(ItemInfo::BLOCK_MOVES, n); }

    // Rows top to bottom: '0' to '5' a kind, '-' a background kind that makes no run.
    static void setBoard(const std::vector<std::string>& rows) {
        for (int r = 0; r < Block::kRows; ++r) {
            for (int c = 0; c < Block::kColumns; ++c) {
                BlockInfo* b = game()->cell(r, c);
                const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                b->kind = static_cast<unsigned char>(ch == '-' ? (r + 2 * c) % 5 + 1 : ch - '0');
                b->state = BlockInfo::STATE_RESTING;
                b->dropping = 0;
                b->delay = 0.0f;
                // With the position equal to the target and no delay, a block has nothing left to
                // slide.
                b->position = b->target = game()->getBlockPos(r, c);
            }
        }
        // A scan or refill still due from the earlier board would otherwise change this one.
        game()->scanPending = 0;
        game()->refillPending = 0;
    }
    static platform::Vec2 centre(int r, int c) { return game()->getBlockPos(r, c); }

    static GuildDailyMission* guildMission(int kind) {
        return castletest::addGuildMission(*player()->getGuildInfo(), kind);
    }

    static const std::vector<std::string> kQuiet;
    // Belongs to the hub; set anew by each setup and not freed here.
    LobbyCastleBlock* screen = nullptr;
};

const std::vector<std::string> BlockScreen::kQuiet = {"------", "------", "------", "------",
                                                      "------", "------", "------"};

TEST_F(BlockScreen, TheBoardCountersAndChestShowAndADragThatSwapsSpendsOneMoveAndTellsTheGuild) {
    EXPECT_EQ(driver->countTexts("BLOCK MATCH"), 1);
    EXPECT_EQ(driver->countTexts("OUT OF MOVES"), 0);
    capture("castle_block_game");

    GuildDailyMission* mission = guildMission(Block::kGuildMissionKind);
    // The kinds are copied as values, since the swap changes what the two cells hold.
    const unsigned char left = game()->cell(3, 2)->kind, right = game()->cell(3, 3)->kind;
    driver->press(centre(3, 2).x, centre(3, 2).y);
    driver->move(centre(3, 2).x + 30, centre(3, 2).y);   // still over its own cell: nothing swaps
    EXPECT_EQ(game()->cell(3, 2)->kind, left);
    // The swap happens when the finger reaches the neighbouring cell. It costs one move, from 10
    // to 9, and adds one to the guild mission.
    driver->move(centre(3, 3).x, centre(3, 3).y);
    driver->release(centre(3, 3).x, centre(3, 3).y);

    EXPECT_EQ(game()->cell(3, 2)->kind, right);
    EXPECT_EQ(game()->cell(3, 3)->kind, left);
    EXPECT_EQ(held(ItemInfo::BLOCK_MOVES), 9);
    EXPECT_EQ(mission->progress, 1);
    // A second is enough for both blocks to slide to their new cells and come to rest.
    driver->advance(1.0f);
    EXPECT_EQ(game()->cell(3, 2)->state, BlockInfo::STATE_RESTING) << "the pair slid into place";
    EXPECT_EQ(game()->cell(3, 2)->kind, right) << "a swap that makes no run stays swapped";
}

TEST_F(BlockScreen, APressTakesNothingAtZeroMovesOrFromASecondFinger) {
    setMoves(0);
    driver->frame();
    const unsigned char left = game()->cell(3, 2)->kind;
    driver->press(centre(3, 2).x, centre(3, 2).y);
    EXPECT_EQ(game()->heldBlock, nullptr);
    driver->move(centre(3, 3).x, centre(3, 3).y);
    driver->release(centre(3, 3).x, centre(3, 3).y);
    EXPECT_EQ(game()->cell(3, 2)->kind, left);
    EXPECT_EQ(held(ItemInfo::BLOCK_MOVES), 0);

    // Moves are available again, so the refusal that follows can only come from the finger's id of
    // 1.
    setMoves(5);
    driver->frame();
    driver->pressId(1, centre(3, 2).x, centre(3, 2).y);
    EXPECT_EQ(game()->heldBlock, nullptr);
    driver->releaseId(1, centre(3, 2).x, centre(3, 2).y);
}

TEST_F(BlockScreen, TheOutOfMovesOfferShowsOnlyAtZeroMoves) {
    // The title, the ad label, the charge text and the button have to appear and go together. One
    // move is already enough to hide all four.
    struct Case {
        long long moves;
        bool offered;
    } cases[] = {{0, true}, {1, false}, {12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        setMoves(c.moves);
        driver->frame();
        EXPECT_EQ(driver->countTexts("OUT OF MOVES"), c.offered ? 1 : 0);
        EXPECT_EQ(driver->countTexts("WATCH AD"), c.offered ? 1 : 0);
        EXPECT_EQ(driver->countTexts("2 / 2"), c.offered ? 1 : 0);
        const auto* ad = driver->findFrameButton(screen->menuAni1, 3, 6);
        EXPECT_EQ(ad != nullptr, c.offered);
        if (c.moves == 0) capture("castle_block_out_of_moves");
    }
}

TEST_F(BlockScreen, TheAdButtonGivesMovesWhileChargesAreLeftAndNothingWithout) {
    items()->set(ItemInfo::AD_PASS_1, 1);  // the ad-removal pass: the reward comes at once
    // At 0 moves the offer appears, and the total after the reward is just what one ad gives.
    setMoves(0);
    driver->frame();
    const auto* ad = driver->findFrameButton(screen->menuAni1, 3, 6);
    ASSERT_NE(ad, nullptr);
    driver->tapButton(*ad);
    driver->frame();
    EXPECT_EQ(held(ItemInfo::BLOCK_MOVES), game()->movesPerAd);
    EXPECT_EQ(game()->adChargesLeft, game()->adChargeMax - 1);
    EXPECT_EQ(driver->findFrameButton(screen->menuAni1, 3, 6), nullptr) << "moves again: no offer";

    // Without charges the offer is still drawn, with 0 / 2, and its button can still be tapped;
    // the tap gives no moves.
    game()->adChargesLeft = 0;
    setMoves(0);
    driver->frame();
    EXPECT_EQ(driver->countTexts("0 / 2"), 1);
    // The button is looked up again because the offer had gone in between.
    ad = driver->findFrameButton(screen->menuAni1, 3, 6);
    ASSERT_NE(ad, nullptr);
    driver->tapButton(*ad);
    driver->frame();
    EXPECT_EQ(held(ItemInfo::BLOCK_MOVES), 0);
}

TEST_F(BlockScreen, ThreeRemovedBlocksPayOutWithSixEffectsAndEachNeighbourIsPushedOnce) {
    // The board comes first, since setBoard() clears the scan flag that is raised below. A timer
    // of 0 makes the scan due at once.
    setBoard({"------", "------", "------", "------", "------", "------", "000---"});
    const long long gold = held(ItemInfo::GOLD);
    game()->scanPending = 1;
    game()->scanTimer = 0.0f;
    const platform::Vec2 home = centre(5, 1);
    float furthest = 0.0f;
    std::size_t firstEffects = 0;
    long long goldThen = 0;
    // Runs frame by frame and stops at the first frame that shows effects, so their number and the
    // gold are those of the payout itself. Sixty frames are the limit if none comes.
    for (int i = 0; i < 60 && firstEffects == 0; ++i) {
        driver->frame();
        firstEffects = screen->effects.size();
        goldThen = held(ItemInfo::GOLD);
        // Until the payout the cell above the middle block keeps its block.
        if (firstEffects == 0) furthest = std::max(furthest, std::fabs(game()->cell(5, 1)->position.y - home.y));
    }
    capture("castle_block_payout");
    EXPECT_EQ(firstEffects, 6u) << "an icon and a text for each of the three";
    EXPECT_TRUE(screen->boxOpening) << "the chest opens at a payout";
    EXPECT_EQ(goldThen, gold + 3 * 100) << "kind 0 pays 100 gold a block";
    // One push is 10 units times the drawing scale. A second one would bring the distance to about
    // 20, well over the upper limit, while the lower limit shows that a push happened at all.
    const float push = 10.0f * driver->graphics()->scale;
    EXPECT_GT(furthest, push * 0.5f) << "the block above the middle one was nudged";
    EXPECT_LE(furthest, push + 0.01f) << "once, not once a frame";
}

TEST_F(BlockScreen, AFlyingIconEndsAtItsCounterAndATextWhenItsRiseEnds) {
    // A type at or above kTextTypes is a text and has one second to end; the icons fly to a
    // counter and have four.
    struct Case {
        int type;
        float within;  // seconds
    } cases[] = {{3, 4.0f}, {0, 4.0f}, {5, 4.0f}, {3 + BlockMergeEffect::kTextTypes, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The list is emptied first, so front() is the effect just added.
        screen->removeAllBlockMergeEffect();
        screen->addBlockMergeEffect(c.type, centre(6, 5), 7);
        const platform::Vec2 target = screen->effects.front()->targetPos;
        platform::Vec2 last = screen->effects.front()->pos;
        float t = 0.0f;
        while (!screen->effects.empty() && t < c.within) {
            // The position is saved before the frame, since the effect is gone once it ends. It is
            // therefore one frame short of the goal, which is why a distance of up to 60 is
            // accepted.
            last = screen->effects.front()->pos;
            driver->frame();
            t += 1.0f / 60.0f;
        }
        EXPECT_TRUE(screen->effects.empty());
        if (c.type < BlockMergeEffect::kTextTypes) {
            EXPECT_LT(std::fabs(last.x - target.x), 60.0f) << "it ended over its counter";
            EXPECT_LT(std::fabs(last.y - target.y), 60.0f);
        }
    }
}

TEST_F(BlockScreen, CellsAreFoundByTheirPixelsUpToTheirEdges) {
    // The board's origin is the centre of its first cell, so the corner lies half a cell up and to
    // the left.
    const float cell = game()->cellSize;
    const platform::Vec2 topLeft(game()->boardOrigin.x - cell / 2.0f, game()->boardOrigin.y - cell / 2.0f);
    // An edge between two cells belongs to the later one: 1.0 across and 0.5 down is row 0, column
    // 1. The outer corner itself is no cell, while 0.01 inside it is the first one.
    struct Case {
        const char* where;
        float dx, dy;  // from the board's top-left corner, in cells
        int row, column;  // -1: no cell
    } cases[] = {
        {"the top-left corner itself", 0.0f, 0.0f, -1, -1},
        {"just inside the corner", 0.01f, 0.01f, 0, 0},
        {"just before the first cell's far edge", 0.99f, 0.99f, 0, 0},
        {"on the edge between two cells", 1.0f, 0.5f, 0, 1},
        {"just above the board", 2.5f, -0.01f, -1, -1},
        {"the bottom-right cell", 5.99f, 6.99f, 6, 5},
        {"one cell right of the board", 6.5f, 3.5f, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const platform::Vec2 p(topLeft.x + c.dx * cell, topLeft.y + c.dy * cell);
        BlockInfo* b = game()->getBlock(p);
        if (c.row < 0) {
            EXPECT_EQ(b, nullptr);
            continue;
        }
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->row, c.row);
        EXPECT_EQ(b->column, c.column);
        // The same through a finger: the pressed cell is the one held.
        driver->press(p.x, p.y);
        EXPECT_EQ(game()->heldBlock, b);
        driver->release(p.x, p.y);
    }
    // The result is a fraction with the row in x and the column in y: 2.5 cells across and 4.25
    // down come back as (4.25, 2.5).
    const platform::Vec2 idx = game()->getBlockIdx(platform::Vec2(topLeft.x + 2.5f * cell, topLeft.y + 4.25f * cell));
    EXPECT_FLOAT_EQ(idx.x, 4.25f);
    EXPECT_FLOAT_EQ(idx.y, 2.5f);
}

TEST_F(BlockScreen, BackSavesTheBoardAndReturnsToTheMap) {
    // Pending saves are cleared first, so the block document found at the end was queued by going
    // back.
    NetDataManager::Instance()->reset();
    ASSERT_TRUE(driver->backKey());
    driver->frame();
    EXPECT_EQ(hub->state, LobbyCastle::kStateHub);
    EXPECT_EQ(main()->state, LobbyMain::kTabCastle);
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count("block"), 1u);
}

}  // namespace
