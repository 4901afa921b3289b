/*
 * Exercises the block game's rules without a screen: matching, collecting, refilling, swapping,
 * the move and ad allowances, and saving. A board is written from text, one rule is called
 * directly, and the cells, flags and timers are compared. The stages hand over through flags with
 * timers: a scan marks runs for removal, a collection arms the refill, the refill drops blocks and
 * arms the next scan. Since each stage only looks at the flag and timer it finds, a test can enter
 * the cycle anywhere by setting them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "castle/CastleFixture.h"
#include "engine/RXSound.h"
#include "graphics/RXGraphics.h"
#include "platform/AccountSdk.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/RewardedAdService.h"
#include "support/LogCapture.h"
#include "support/ScopedServices.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"

namespace {

using castletest::CastleTest;
using Block = CastleBlockGameInfo;

// The fixture's "castleblock": six kinds, kind 1 pays 10 of 300012, kind 0 100 gold.
// "castlebasic": 30 moves, a 600 s refill, 2 ad charges of 10 moves a day.
class BlockTest : public CastleTest {
protected:
    BlockTest() {
        block()->blockOpen = 1;
        // Each call that counts down a timer takes 0.1 s off it, so a timer at 0.05 runs out in a
        // single call.
        RXGraphics::Instance()->frameTime = 0.1f;
    }

    // Rows top to bottom: '0' to '5' a kind, '.' empty, '-' a background that holds no pair.
    void setBoard(const std::vector<std::string>& rows) {
        for (int r = 0; r < Block::kRows; ++r) {
            for (int c = 0; c < Block::kColumns; ++c) {
                BlockInfo* b = block()->cell(r, c);
                const char ch = rows[r][c];
                // The background formula gives 1, 3, 5, 2, 4, 1 in row 0 and 2, 4, 1, 3, 5, 2 in
                // row 1. It never gives 0, which is why the test shapes are mostly drawn in zeros.
                b->kind = ch == '.' ? BlockInfo::kEmpty
                                    : static_cast<unsigned char>(ch == '-' ? (r + 2 * c) % 5 + 1 : ch - '0');
                b->state = BlockInfo::STATE_RESTING;
                b->dropping = 0;
                b->position = b->target = block()->getBlockPos(r, c);
            }
        }
    }
    // Lists the marked cells row by row from the left; expected lists have to be in that order.
    std::vector<std::pair<int, int>> removing() {
        std::vector<std::pair<int, int>> cells;
        for (int r = 0; r < Block::kRows; ++r)
            for (int c = 0; c < Block::kColumns; ++c)
                if (block()->cell(r, c)->state == BlockInfo::STATE_REMOVING) cells.emplace_back(r, c);
        return cells;
    }
    // The two visited grids start zeroed for each call, so one search can't hide cells from the
    // next.
    bool matchAt(int r, int c) {
        Block::Visited rows{}, columns{};
        return block()->checkForOneMatchBlock(r, c, rows, columns);
    }
    void setMoves(long long n) { items()->set(ItemInfo::BLOCK_MOVES, n); }
    void setLine(int n, int level) {
        // The line's effect is derived from its level, so it is calculated again right after the
        // change.
        lab()->lineAt(n)->set(CastleOneLabInfo::LEVEL, level);
        lab()->lineAt(n)->calBaseStat();
    }
};

const std::vector<std::string> kBlank = {"------", "------", "------", "------", "------", "------", "------"};

TEST_F(BlockTest, TheBoardStartsFullWithADrawnKindInEveryCellAndAScanDue) {
    block()->setAllBlocks();
    for (int r = 0; r < Block::kRows; ++r) {
        for (int c = 0; c < Block::kColumns; ++c) {
            EXPECT_LT(block()->cell(r, c)->kind, 6) << r << "," << c;
            if (c > 0) {
                // Only neighbours in a row are known to differ. Columns may still hold runs, which
                // is why the new board has a scan due.
                EXPECT_NE(block()->cell(r, c)->kind, block()->cell(r, c - 1)->kind) << "two draws never repeat";
            }
        }
    }
    EXPECT_EQ(block()->scanPending, 1);
    EXPECT_EQ(block()->maxMoves, 30);
    EXPECT_EQ(block()->adChargesLeft, 2);
    EXPECT_EQ(held(ItemInfo::BLOCK_MOVES), 30) << "a new account's moves";
    EXPECT_EQ(held(ItemInfo::FARM_SEEDS), 5) << "and seeds";
}

TEST_F(BlockTest, RunsAreRemovedAndClustersOfFiveByTheirBestChoice) {
    // A run needs three in a line. The L is entered at the end of its upright, so the search has
    // to go through the corner to find the other arm. In the row with a block beside it, that
    // block makes only a pair with the cell below and stays. A pair and an empty cell mark
    // nothing.
    const struct {
        const char* shape;
        std::vector<std::string> rows;
        int row, column;
        std::vector<std::pair<int, int>> removed;
    } cases[] = {
        {"a row of three",
         {"------", "------", "------", "-000--", "------", "------", "------"},
         3,
         2,
         {{3, 1}, {3, 2}, {3, 3}}},
        {"a column of four",
         {"------", "--0---", "--0---", "--0---", "--0---", "------", "------"},
         4,
         2,
         {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"an L of three and three, tested away from its corner",
         {"------", "------", "-0----", "-0----", "-000--", "------", "------"},
         2,
         1,
         {{2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}},
        {"a T",
         {"------", "-000--", "--0---", "--0---", "------", "------", "------"},
         1,
         1,
         {{1, 1}, {1, 2}, {1, 3}, {2, 2}, {3, 2}}},
        {"a straight five",
         {"------", "------", "------", "------", "------", "00000-", "------"},
         5,
         4,
         {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}},
        {"a row of three with a block beside it",
         {"------", "------", "-0----", "-000--", "------", "------", "------"},
         3,
         3,
         {{3, 1}, {3, 2}, {3, 3}}},
        {"a pair", {"------", "------", "------", "-00---", "------", "------", "------"}, 3, 1, {}},
        {"an empty cell", {"------", "------", "------", "-.----", "------", "------", "------"}, 3, 1, {}},
    };
    for (const auto& c : cases) {
        setBoard(c.rows);
        // The return value has to agree with the marking: true just when something is being
        // removed.
        EXPECT_EQ(matchAt(c.row, c.column), !c.removed.empty()) << c.shape;
        EXPECT_EQ(removing(), c.removed) << c.shape;
    }
}

TEST_F(BlockTest, TheFifthRemovalPlaysSoundZeroAfterOneToFour) {
    testsupport::ScopedServices services;
    testsupport::ScopedPlatformPaths sounds;  // a resource root holding the removal sounds
    // The files hold only a short marker; they exist so that each sound can be found under the
    // temporary root.
    for (int i = 0; i < Block::kRemoveSounds; ++i)
        testsupport::writeFile(sounds.resourceRoot() + "res/Sound/block_remove" + std::to_string(i) + ".mp3", "ID3");
    for (int i = 0; i < 6; ++i) {
        // The match marks its blocks as being removed, so the board is laid out again for the next
        // one.
        setBoard({"------", "------", "------", "-000--", "------", "------", "------"});
        ASSERT_TRUE(matchAt(3, 1));
    }
    std::vector<std::string> played;
    for (const auto& e : platform::AudioEngine::getInstance()->events()) {
        // Events other than a play are left out, and the path is cut to the file name because the
        // temporary root differs.
        if (e.kind == platform::AudioEngine::Event::Kind::Play) played.push_back(e.path.substr(e.path.rfind('/') + 1));
    }
    // The number goes up before the sound is chosen and wraps after 4, so six removals give 1, 2,
    // 3, 4, 0, 1.
    const std::vector<std::string> expected = {"block_remove1.mp3", "block_remove2.mp3", "block_remove3.mp3",
                                               "block_remove4.mp3", "block_remove0.mp3", "block_remove1.mp3"};
    EXPECT_EQ(played, expected);
    // The shared sound object is reset while the temporary root still exists, so it carries no
    // state from it into later tests.
    RXSound::Instance()->reset();
}

TEST_F(BlockTest, TheFullScanRemovesEveryRunAndLooksAgainASecondLater) {
    setBoard({"000---", "------", "------", "---1--", "---1--", "---1--", "------"});
    block()->scanPending = 1;
    // The timer falls from 0.05 to below zero in this call, so the scan runs at once. It marks 3 +
    // 3 blocks and, having found something, stays pending with a new wait of 1 s.
    block()->scanTimer = 0.05f;
    block()->checkForAllMatches();
    EXPECT_EQ(removing().size(), 6u);
    EXPECT_EQ(block()->scanPending, 1);
    EXPECT_FLOAT_EQ(block()->scanTimer, 1.0f);

    setBoard(kBlank);
    block()->scanTimer = -1.0f;
    block()->checkForAllMatches();
    EXPECT_EQ(block()->scanPending, 0) << "nothing matched: no further scan";
}

TEST_F(BlockTest, ACollectionPaysArmsTheRefillAndTheLaboratoryRaisesOre) {
    // The laboratory's 2,500 are ten-thousandths: 10 x 0.25 = 2.5 more, and 12.5 is cut to 12.
    const struct {
        int level;
        long long paid;
    } cases[] = {{0, 10}, {1, 12}};  // line 7 at 2,500: 10 + 2.5, truncated
    for (const auto& c : cases) {
        setLine(7, c.level);
        // The held amount is put back to 0, so each case reads only its own payment.
        items()->set(ItemInfo::BLOCK_REWARD, 0);
        setBoard(kBlank);
        BlockInfo* b = block()->cell(3, 2);
        b->kind = 1;
        b->state = BlockInfo::STATE_REMOVING;
        // One call does the whole handover: it pays, empties the cell, returns it to rest and arms
        // the refill after 0.2 s.
        block()->collectBlock(b);
        EXPECT_EQ(held(ItemInfo::BLOCK_REWARD), c.paid) << c.level;
        EXPECT_TRUE(b->isEmpty());
        EXPECT_EQ(b->state, BlockInfo::STATE_RESTING);
        EXPECT_EQ(block()->refillPending, 1);
        EXPECT_FLOAT_EQ(block()->refillTimer, 0.2f);
    }
}

TEST_F(BlockTest, TheRefillWaitsForARemovalAboveAndRetriesASecondLater) {
    setBoard({"------", "------", "------", "------", "------", "------", "--.---"});
    // The block being removed stands in the same column as the gap. Dropping the column now would
    // move it before it is collected, so the refill leaves the gap and tries again after 1 s.
    block()->cell(2, 2)->state = BlockInfo::STATE_REMOVING;
    block()->refillPending = 1;
    block()->refillTimer = 0.05f;
    block()->checkAllEmptyBlock();
    EXPECT_TRUE(block()->cell(6, 2)->isEmpty());
    EXPECT_EQ(block()->refillPending, 1);
    EXPECT_FLOAT_EQ(block()->refillTimer, 1.0f);
}

TEST_F(BlockTest, TheRefillDropsTheColumnAndANewBlockFromAbove) {
    setBoard({"------", "------", "------", "------", "------", "------", ".-----"});
    // The kinds are copied first, since the refill overwrites them as it shifts the column.
    std::vector<unsigned char> column;
    for (int r = 0; r < 6; ++r) column.push_back(block()->cell(r, 0)->kind);
    block()->refillPending = 1;
    block()->refillTimer = 0.05f;
    block()->checkAllEmptyBlock();
    // Row r takes the kind of row r - 1. The lowest block starts at once and each one above 0.05 s
    // later, so row 1 waits 0.25 s and the new block at the top 0.3 s.
    for (int r = 1; r < Block::kRows; ++r) {
        const BlockInfo* b = block()->cell(r, 0);
        EXPECT_EQ(b->kind, column[r - 1]) << r;
        EXPECT_EQ(b->state, BlockInfo::STATE_MOVING) << r;
        EXPECT_EQ(b->dropping, 1) << r;
        EXPECT_FLOAT_EQ(b->delay, 0.05f * static_cast<float>(6 - r)) << r;
    }
    const BlockInfo* top = block()->cell(0, 0);
    EXPECT_LT(top->kind, 6);
    // The new block begins one cell above the board and slides in like the others.
    EXPECT_FLOAT_EQ(top->position.y, block()->getBlockPos(0, 0).y - block()->cellSize);
    EXPECT_FLOAT_EQ(top->delay, 0.3f);
    EXPECT_FLOAT_EQ(block()->refillTimer, 1.0f);

    // The second pass finds no gap, so it ends the refill and hands over to the scan.
    block()->refillTimer = -1.0f;
    block()->checkAllEmptyBlock();
    EXPECT_EQ(block()->refillPending, 0);
    EXPECT_EQ(block()->scanPending, 1) << "a full board is scanned";
    EXPECT_FLOAT_EQ(block()->scanTimer, 1.0f);
}

TEST_F(BlockTest, ALandingOnAMatchArmsTheScanAtTwoSeconds) {
    setBoard({"------", "------", "------", "-000--", "------", "------", "------"});
    BlockInfo* b = block()->cell(3, 3);
    // The block is put into the middle of a fall by hand, on a cell where it completes a run.
    b->state = BlockInfo::STATE_MOVING;
    b->dropping = 1;
    b->delay = 0.1f;
    // Cleared first, so the flag found afterwards was raised by the landing.
    block()->scanPending = 0;
    block()->landBlock(b);
    EXPECT_EQ(b->dropping, 0);
    EXPECT_EQ(removing().size(), 3u);
    EXPECT_EQ(block()->scanPending, 1);
    EXPECT_FLOAT_EQ(block()->scanTimer, 2.0f);
}

TEST_F(BlockTest, ASwapCostsAMoveReportsItAndRestartsTheRefillWait) {
    GuildDailyMission* mission = guildMission(Block::kGuildMissionKind);
    setBoard(kBlank);
    setMoves(30);  // at the maximum
    // 500 s of the wait have passed; had the swap kept that time, the comparison with now() would
    // fail.
    block()->lastRefillTime = inSeconds(-500);
    const unsigned char left = block()->cell(2, 2)->kind, right = block()->cell(2, 3)->kind;

    block()->touchPress(block()->getBlockPos(2, 2), 0);
    ASSERT_EQ(block()->heldBlock, block()->cell(2, 2));
    // The swap takes place during the move, without a release. It also lets go of the block, so
    // one drag can't swap twice.
    block()->touchMove(block()->getBlockPos(2, 3));

    EXPECT_EQ(block()->cell(2, 2)->kind, right) << "swapped, though no run formed";
    EXPECT_EQ(block()->cell(2, 3)->kind, left);
    EXPECT_EQ(block()->cell(2, 2)->state, BlockInfo::STATE_MOVING);
    EXPECT_EQ(held(ItemInfo::BLOCK_MOVES), 29);
    // As the move rule has it: 29 is below the maximum, so the wait starts again.
    EXPECT_EQ(app::FT2ULL(block()->lastRefillTime), app::FT2ULL(now()));
    EXPECT_EQ(mission->progress, 1);
    EXPECT_EQ(block()->heldBlock, nullptr);
    EXPECT_TRUE(saved("block"));
}

TEST_F(BlockTest, APressOrAMoveThatCannotSwapChangesNoKind) {
    setBoard({"------", "------", "--.---", "------", "------", "------", "------"});
    // Each press below fails for one reason alone: no moves, then a second finger with moves at
    // hand, then an empty cell.
    setMoves(0);
    block()->touchPress(block()->getBlockPos(3, 2), 0);
    EXPECT_EQ(block()->heldBlock, nullptr) << "no moves left";
    setMoves(5);
    block()->touchPress(block()->getBlockPos(3, 2), 1);
    EXPECT_EQ(block()->heldBlock, nullptr) << "a second finger";
    block()->touchPress(block()->getBlockPos(2, 2), 0);
    EXPECT_EQ(block()->heldBlock, nullptr) << "an empty cell";

    const unsigned char kind = block()->cell(3, 2)->kind;
    // This press holds the block, and each failed move keeps it held, so one press serves all
    // three targets.
    block()->touchPress(block()->getBlockPos(3, 2), 0);
    for (const auto& at : {std::pair{2, 2}, std::pair{5, 2}, std::pair{4, 3}}) {  // empty, too far, diagonal
        block()->touchMove(block()->getBlockPos(at.first, at.second));
        EXPECT_EQ(block()->heldBlock, block()->cell(3, 2)) << "still held";
        EXPECT_EQ(block()->cell(3, 2)->kind, kind);
        EXPECT_EQ(block()->cell(3, 2)->state, BlockInfo::STATE_MOVING) << "slides back";
    }
    EXPECT_EQ(held(ItemInfo::BLOCK_MOVES), 5);
    // A point far off the board belongs to no cell, and dragging there costs nothing.
    block()->touchMove(platform::Vec2(-5000.0f, -5000.0f));
    EXPECT_EQ(block()->getBlock(platform::Vec2(-5000.0f, -5000.0f)), nullptr);
    EXPECT_EQ(held(ItemInfo::BLOCK_MOVES), 5);
}

TEST_F(BlockTest, MovesRefillUpToTheMaximumTheLaboratoryRaises) {
    lab()->labOpen = 1;
    setLine(4, 1);   // 10
    setLine(11, 1);  // 5
    setLine(16, 1);  // 5
    setLine(5, 1);   // 5,000: the period is half again as long
    // At 899 s no period is complete. 2,000 s hold two, so 10 becomes 12 and the other 200 s are
    // lost as the wait restarts. From 49 the two would make 51, which is cut to 50.
    const struct {
        long long moves, elapsed;
        long long after;
        bool restarted;
    } cases[] = {
        {10, 899, 10, false},
        {10, 2000, 12, true},   // 2,000 / 900, the rest dropped
        {49, 2000, 50, true},   // capped
        {50, 9000, 50, false},  // full: nothing to do
    };
    for (const auto& c : cases) {
        setMoves(c.moves);
        block()->lastRefillTime = inSeconds(-c.elapsed);
        // proc() also brings the maximum up to date, so the laboratory's lines count without
        // another call.
        block()->proc();
        EXPECT_EQ(block()->maxMoves, 50);
        EXPECT_EQ(held(ItemInfo::BLOCK_MOVES), c.after) << c.moves << " " << c.elapsed;
        EXPECT_EQ(app::FT2ULL(block()->lastRefillTime) == app::FT2ULL(now()), c.restarted) << c.elapsed;
    }
}

TEST_F(BlockTest, AnAdChargeLiftsTheMovesAboveTheMaximumAndTheRefillWaits) {
    testsupport::ScopedServices services;
    castletest::startJavaSide();
    setMoves(30);
    // An ad has to be loaded before the charge is asked for, and the moves are read only after the
    // ad has finished: 30 + 10 = 40.
    castletest::loadAd();
    block()->doAdCharge();
    castletest::finishAd();
    EXPECT_EQ(held(ItemInfo::BLOCK_MOVES), 40);
    EXPECT_EQ(block()->adChargesLeft, 1);
    const auto events = platform::AccountSdk::getInstance()->events();
    EXPECT_NE(std::find(events.begin(), events.end(), "AD_Castle"), events.end());

    // 6,000 s are ten periods of 600 s, yet moves above the maximum are neither added to nor cut.
    block()->lastRefillTime = inSeconds(-6000);
    block()->proc();
    EXPECT_EQ(held(ItemInfo::BLOCK_MOVES), 40) << "not cut back, not refilled";

    block()->adChargesLeft = 0;
    // An ad is ready again, so only the missing charge can keep it from being shown. The number of
    // show requests is compared because the refusal leaves no other trace.
    castletest::loadAd();
    const int shows = platform::RewardedAdService::getInstance()->showRequests();
    block()->doAdCharge();
    EXPECT_EQ(platform::RewardedAdService::getInstance()->showRequests(), shows);
}

TEST_F(BlockTest, TheChargesComeBackOnANewDayOnlyWhileTheGameIsOpen) {
    block()->adChargesLeft = 0;
    // The last charge day is set to yesterday, so a new day is due at both checks. The closed game
    // must not use it up, or the second check would have nothing to give back.
    block()->adChargeDay = app::FTAdd(app::FTDefaultDayTime(now()), -1, 0, 0, 0);
    block()->blockOpen = 0;
    block()->checkUpgrade();
    EXPECT_EQ(block()->adChargesLeft, 0);
    block()->blockOpen = 1;
    // Moves at the maximum of 30 make the notice about full moves due.
    setMoves(30);
    block()->checkUpgrade();
    EXPECT_EQ(block()->adChargesLeft, 2);
    EXPECT_EQ(block()->movesFullNotice, 1);
    EXPECT_EQ(block()->slotNotice, 1);
    EXPECT_EQ(app::FT2ULL(block()->adChargeDay), app::FT2ULL(app::FTDefaultDayTime(now())));
}

TEST_F(BlockTest, AOneKindTableIsReportedAndFillsTheBoardWithoutHanging) {
    const std::string download = platform::FileUtils::getInstance()->getWritablePath() + "asset_tamsel/";
    // Neighbouring draws normally have to differ, which no draw can satisfy with a single kind,
    // with no weight or with no rows. In each case the table is reported and kind 0 fills the
    // cells.
    const struct {
        const char* what;
        std::vector<std::vector<int>> rows;
    } cases[] = {
        {"one weighted kind", {{0, 0, 300001, 1, 10000}, {1, 1, 300001, 1, 0}}},
        {"no weight at all", {{0, 0, 300001, 1, 0}}},
        {"no rows", {}},
    };
    for (const auto& c : cases) {
        // The table is written before init(), which reads it; the log is captured for each case,
        // so an earlier report can't count.
        testsupport::writeTable(download + "castleblock.dat", testsupport::cellsTable(c.rows, {}));
        testsupport::LogCapture log;
        block()->init();
        EXPECT_TRUE(log.contains("castleblock")) << c.what;
        for (int r = 0; r < Block::kRows; ++r)
            for (int col = 0; col < Block::kColumns; ++col) EXPECT_EQ(block()->cell(r, col)->kind, 0) << c.what;
        // Refilling draws a kind as well, so it has to come to an end with the same table.
        block()->cell(6, 0)->kind = BlockInfo::kEmpty;
        block()->refillPending = 1;
        block()->refillTimer = -1.0f;
        block()->checkAllEmptyBlock();
        EXPECT_EQ(block()->cell(6, 0)->kind, 0) << c.what;
    }
}

TEST_F(BlockTest, TheDocumentRoundTripsIntoAFreshRecord) {
    setBoard({"012345", "------", "--.---", "------", "------", "------", "543210"});
    block()->adChargesLeft = 1;
    block()->adChargeDay = app::FTDefaultDayTime(now());
    block()->lastRefillTime = inSeconds(-77);
    // A removal under way is not carried over: the cell loads with its kind, but at rest.
    block()->cell(1, 1)->state = BlockInfo::STATE_REMOVING;
    block()->save();
    Json::Value doc = document("block");

    auto fresh = std::make_unique<CastleBlockGameInfo>();
    // The new record needs its tables before it reads the document, since they decide which kinds
    // exist.
    fresh->init();
    fresh->blockOpen = 1;
    ASSERT_TRUE(fresh->load(doc));
    EXPECT_EQ(fresh->adChargesLeft, 1);
    EXPECT_EQ(app::FT2ULL(fresh->lastRefillTime), app::FT2ULL(inSeconds(-77)));
    EXPECT_EQ(app::FT2ULL(fresh->adChargeDay), app::FT2ULL(app::FTDefaultDayTime(now())));
    for (int r = 0; r < Block::kRows; ++r) {
        for (int c = 0; c < Block::kColumns; ++c) {
            EXPECT_EQ(fresh->cell(r, c)->kind, block()->cell(r, c)->kind) << r << "," << c;
            EXPECT_EQ(fresh->cell(r, c)->state, BlockInfo::STATE_RESTING) << "a loaded board rests";
        }
    }
    // Saving the loaded record again has to give an equal document, which also covers fields not
    // compared above.
    fresh->save();
    EXPECT_EQ(document("block"), doc);
}

TEST_F(BlockTest, DamagedDocumentsReadDefaultsAndForeignKindsLoadEmpty) {
    // All four are valid JSON of the wrong shape: no object at all, fields of the wrong type, and
    // rows that are too short or hold other things than numbers. Loading still succeeds, with the
    // default of 2 charges and every cell either a known kind or empty.
    const char* documents[] = {
        "null",
        "[]",
        R"({"AT": "x", "RAT": [], "CNT": "two", "BLOCK": 5})",
        R"({"BLOCK": [[9, 255, -1, 2, "x", 3], 7, [1]]})",
    };
    for (const char* text : documents) {
        auto fresh = std::make_unique<CastleBlockGameInfo>();
        fresh->init();
        Json::Value doc;
        ASSERT_TRUE(Json::Reader().parse(text, doc)) << text;
        EXPECT_TRUE(fresh->load(doc)) << text;
        EXPECT_EQ(fresh->adChargesLeft, 2) << text;
        for (int r = 0; r < Block::kRows; ++r)
            for (int c = 0; c < Block::kColumns; ++c) {
                const unsigned char kind = fresh->cell(r, c)->kind;
                EXPECT_TRUE(kind < 6 || kind == BlockInfo::kEmpty) << text;
            }
    }
    auto fresh = std::make_unique<CastleBlockGameInfo>();
    fresh->init();
    Json::Value doc;
    // One bad value must not spoil its row: 9, 255 and -1 load as empty, while the 2 after them is
    // kept.
    Json::Reader().parse(R"({"BLOCK": [[9, 255, -1, 2, 5, 3]]})", doc);
    fresh->load(doc);
    EXPECT_TRUE(fresh->cell(0, 0)->isEmpty()) << "kind 9 is no row of the table";
    EXPECT_TRUE(fresh->cell(0, 1)->isEmpty());
    EXPECT_TRUE(fresh->cell(0, 2)->isEmpty());
    EXPECT_EQ(fresh->cell(0, 3)->kind, 2);
}

}  // namespace
