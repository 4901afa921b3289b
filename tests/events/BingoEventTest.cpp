/*
 * Drives the bingo event through its controller and checks what each step leaves behind: fields of
 * the event, reward lines in the captured log, entries in the log manager and the saved document.
 * A claim runs from selecting a block, through starting its mission and filling its progress, to
 * the reward call, which can also complete lines and the board and draw new offers. A gacha pull
 * draws its results first and grants them in a separate later call. Between such steps the tests
 * often write state directly, to reach a case that play or chance would seldom give.
 */
#include "EventsFixture.h"
#include "engine/RXRandomUtility.h"
#include "events/BingoController.h"
#include "events/BingoEventInfo.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PackageInfo.h"
#include "support/LogCapture.h"

namespace eventstest {
namespace {

// The fixture's bingo event 1009: three boards of 25 missions (kind = position % 3, goal 10),
// 12 lines (rows, columns, diagonals), capsule weights 5,000 / 3,000 / 1,000, a special reward
// of item 8002 every 100 pulls, three ad clears a day.
class Bingo : public EventsFixture {
protected:
    Bingo() {
        // The cast gives null when the event is of another type; the first test asserts that it is
        // not.
        bingo = dynamic_cast<BingoEventInfo*>(events()->getEvent(8).get());
        control.init(bingo);
        // The log manager is shared by the whole process, so entries left by an earlier test would
        // be counted by bingoLogs().
        LogManager::Instance()->clear();
    }
    // Returns the tags paid since the last clearPaid(), in log order. A tag is the word after
    // "reward ": in "reward EBMR ..." it starts at 7, the next space is at 11, and 11 - 7 = 4
    // characters are taken. Without a second space the rest of the line is the tag.
    std::vector<std::string> paid() const {
        std::vector<std::string> tags;
        const std::vector<std::string> lines = log.lines();
        for (std::size_t i = mark; i < lines.size(); ++i)
            if (lines[i].rfind("reward ", 0) == 0) tags.push_back(lines[i].substr(7, lines[i].find(' ', 7) - 7));
        return tags;
    }
    // Moves the start of the window and leaves the captured lines alone, so log.contains() still
    // sees the older ones.
    void clearPaid() { mark = log.lines().size(); }
    static std::vector<Json::Value> bingoLogs() {
        std::vector<Json::Value> out;
        for (const Json::Value& e : LogManager::Instance()->getLogs())
            if (e["type"].asInt() == 16) out.push_back(e["log"]);
        return out;
    }
    // Marks the blocks as taken directly, without a claim, so no reward is paid on the way. It
    // never reopens a block: a second call on the same board can only shrink what is left, so the
    // keep lists must narrow from call to call.
    void clearBoardBut(BingoGameInfo* board, std::vector<int> keep) {
        for (auto& b : board->blocks)
            if (std::find(keep.begin(), keep.end(), b->position) == keep.end()) b->mission.set(QuestInfo::REWARD_TAKEN, 1);
    }
    // Plays a block of the selected board to its claim.
    void claim(int position) {
        control.doButtonSelectBlock(position);
        control.doButtonStartMission(position);
        bingo->blockInProgress->mission.set(QuestInfo::PROGRESS, 10);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(control.doButtonRewardMission(bingo->blockInProgress));
        // Lowered by hand so that a flag seen after a later claim comes from that claim and not
        // from this one.
        bingo->boardClearAni = bingo->lineClearAni = bingo->missionClearAni = false;
    }

    BingoEventInfo* bingo = nullptr;
    BingoController control;
    testsupport::LogCapture log;
    std::size_t mark = 0;
};

TEST_F(Bingo, TheTablesBuildThreeBoardsOfTwentyFiveBlocksWithTheirLines) {
    ASSERT_NE(bingo, nullptr);
    ASSERT_EQ(bingo->boards.size(), 3u);
    for (auto& b : bingo->boards) {
        EXPECT_EQ(b->blocks.size(), 25u);
        EXPECT_EQ(b->lines.size(), 12u);
    }
    EXPECT_EQ(bingo->boards[2]->reward.amount.getInt(), 300);
    EXPECT_EQ(bingo->gachaGoal.getInt(), 100);
    EXPECT_EQ(bingo->specialReward.itemId.getInt(), 8002);
    EXPECT_EQ(bingo->packages.size(), 2u);
}

TEST_F(Bingo, AShortfallOfTheWeightsGoesToTheLastEntry) {
    struct Case {
        int v, id;
    };
    // The weights add up to 9000, but draws run to 9999. 0 to 4999 give entry 1, the next 3000 up
    // to 7999 entry 2, and 8000 to 8999 entry 3; 9000 to 9999 match no weight and fall to the last
    // entry, so entry 3 covers 2000 draws instead of 1000.
    for (const Case& c : {Case{0, 1}, Case{4999, 1}, Case{5000, 2}, Case{7999, 2}, Case{8000, 3}, Case{8999, 3},
                          Case{9000, 3}, Case{9999, 3}})
        EXPECT_EQ(bingo->gachaEntryFor(c.v)->id, c.id) << c.v;
    EXPECT_EQ(bingo->doGachaPick(10), 10);
    EXPECT_EQ(bingo->pullResults.size(), 10u);
}

TEST_F(Bingo, OffersAreThreeUnclearedBlocksOrAllThatAreLeftAndDifferWithinOneSecond) {
    BingoGameInfo* board = bingo->board(0);
    clearBoardBut(board, {3, 7, 11, 19});
    bingo->doSetRndThreeBlock(board);
    ASSERT_EQ(bingo->offeredBlocks.size(), 3u);
    for (int p : bingo->offeredBlocks) EXPECT_TRUE(p == 3 || p == 7 || p == 11 || p == 19);
    clearBoardBut(board, {7, 19});
    bingo->doSetRndThreeBlock(board);
    std::vector<int> offered = bingo->offeredBlocks;
    // The offers come in random order, so they are sorted before the comparison.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<int>{7, 19}));
    clearBoardBut(board, {});
    bingo->doSetRndThreeBlock(board);
    EXPECT_TRUE(bingo->offeredBlocks.empty());

    // Two offers in the same second differ; the same seed gives the same offers.
    BingoGameInfo* fresh = bingo->board(1);
    // The engine is shared by the whole process. Its full state is copied here and put back at the
    // end, so the seeds set in this test do not change the draws of later ones.
    const std::mt19937 kept = RXRandomUtility::m_randomEngine;
    RXRandomUtility::changeRandomSeed(42);
    std::vector<std::vector<int>> draws;
    for (int i = 0; i < 4; ++i) {
        bingo->doSetRndThreeBlock(fresh);
        draws.push_back(bingo->offeredBlocks);
    }
    // Two random draws may match by chance, so one differing pair of neighbours among the four is
    // enough.
    EXPECT_TRUE(draws[0] != draws[1] || draws[1] != draws[2] || draws[2] != draws[3]);
    RXRandomUtility::changeRandomSeed(42);
    bingo->doSetRndThreeBlock(fresh);
    EXPECT_EQ(bingo->offeredBlocks, draws[0]);
    RXRandomUtility::m_randomEngine = kept;
}

TEST_F(Bingo, OnlyTheBlockInProgressCountsAndStopsAtItsGoal) {
    EXPECT_FALSE(bingo->updateQuest(0, 5)) << "none in progress";
    control.enterBoards();
    control.doButtonStartMission(3);  // kind 0
    bingo->blockInProgress->mission.set(QuestInfo::PROGRESS, 8);
    EXPECT_FALSE(bingo->updateQuest(1, 5)) << "another kind";
    EXPECT_TRUE(bingo->updateQuest(0, 5));
    // 8 + 5 would be 13; progress stops at the goal of 10. The next call finds nothing to add and
    // returns false.
    EXPECT_EQ(bingo->blockInProgress->mission.get(QuestInfo::PROGRESS).getInt(), 10);
    EXPECT_FALSE(bingo->updateQuest(0, 5));
    bingo->checkUpgrade();
    EXPECT_TRUE(bingo->missionNotice);
}

TEST_F(Bingo, BoardsOpenInOrderAndThePlayingBoardFollowsTheClears) {
    EXPECT_EQ(bingo->getPlayingBingoGameIdx(), 0);
    EXPECT_FALSE(bingo->isBingoOpen(1));
    // Only the flag is set, its blocks stay uncleared: the playing index and the opening of the
    // next board follow the flag.
    bingo->board(0)->clear = true;
    EXPECT_EQ(bingo->getPlayingBingoGameIdx(), 1);
    bingo->board(1)->clear = true;
    EXPECT_EQ(bingo->getPlayingBingoGameIdx(), 2);
    EXPECT_TRUE(bingo->isBingoOpen(2));
    bingo->board(2)->clear = true;
    // With each board cleared there is no next one, so the index stays on the last board instead
    // of running to 3.
    EXPECT_EQ(bingo->getPlayingBingoGameIdx(), 2);
    EXPECT_TRUE(bingo->isBingoGameAllClear());
    EXPECT_FALSE(bingo->isBingoOpen(3));
}

TEST_F(Bingo, TheAdClearsRefillOnceADayAndAStoredTimerOfZeroRefillsAtOnce) {
    bingo->checkUpgrade();
    EXPECT_EQ(bingo->adClearsLeft, 3);
    bingo->adClearsLeft = 1;
    bingo->checkUpgrade();
    EXPECT_EQ(bingo->adClearsLeft, 1) << "the same day";
    Json::Value doc = bingo->getSaveData();
    // A stored time of zero lies in the past. load() alone brings the count from the saved 1 back
    // to 3, with no checkUpgrade() in between.
    doc["BINGO_AD_TIMER"] = Json::UInt64(0);
    bingo->load(doc);
    EXPECT_LT(bingo->getADRemainTime(), 0);
    EXPECT_EQ(bingo->adClearsLeft, 3);
    at(2026, 1, 2, 0, 0, 0);
    bingo->adClearsLeft = 0;
    bingo->checkUpgrade();
    EXPECT_EQ(bingo->adClearsLeft, 3);
}

TEST_F(Bingo, APullGrantsAtItsEndAndRunsTheSpecialCycle) {
    ItemInfo* items = state()->getItemInfo();
    items->set(ItemInfo::BINGO_TICKET, 5);
    EXPECT_FALSE(control.doButtonGachaPick(10)) << "too few tickets";
    EXPECT_TRUE(bingoLogs().empty());
    // This stock feeds each later pull in the test; the first ten-pull leaves 20 of it.
    items->set(ItemInfo::BINGO_TICKET, 30);

    // 95 + ten without the special item: "PLAY" 105, the special reward, 5 left.
    bingo->gachaCount = 95;
    ASSERT_TRUE(control.doButtonGachaPick(10));
    // The draw is random and could hold the special item, which would take the other branch of the
    // cycle; overwriting the ids fixes the case.
    for (auto& r : bingo->pullResults) r->itemId = 300001;
    EXPECT_EQ(items->get(ItemInfo::BINGO_TICKET), RXInteger(30)) << "nothing spent while it plays";
    clearPaid();
    control.doRewardGacha();
    control.doRewardGacha();  // once per pull
    // 95 + 10 = 105 passes the goal of 100; the goal is taken off and the surplus of 5 is carried
    // into the next cycle.
    EXPECT_EQ(bingo->gachaCount.getInt(), 5);
    EXPECT_TRUE(bingo->specialReceived);
    EXPECT_EQ(items->get(ItemInfo::BINGO_TICKET), RXInteger(20));
    std::vector<std::string> tags = paid();
    // Ten pull rewards and one special reward, the special one last. A second grant from the
    // repeated call would raise the count.
    ASSERT_EQ(tags.size(), 11u);
    EXPECT_EQ(tags.back(), "EBGR");
    auto logs = bingoLogs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]["PLAY"].asInt(), 105);
    EXPECT_EQ(logs[1]["GIVE_SPECIAL"].asInt(), 8002);

    // A ten-pull holding the special item: a new cycle at 0, one "GIVE_SPECIAL", no gauge.
    LogManager::Instance()->clear();
    bingo->gachaCount = 95;
    ASSERT_TRUE(control.doButtonGachaPick(10));
    bingo->pullResults[4]->itemId = 8002;
    clearPaid();
    control.doRewardGacha();
    // Drawing the special item restarts the count at 0 and drops the surplus, where the gauge
    // would have left 5.
    EXPECT_EQ(bingo->gachaCount.getInt(), 0);
    logs = bingoLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_TRUE(logs[0].isMember("GIVE_SPECIAL"));
    for (const std::string& t : paid()) EXPECT_EQ(t, "EBG");

    // 9 + 1 logs "PLAY" 10; 10 + 1 nothing.
    struct Case {
        int before;
        std::size_t logs;
    };
    for (const Case& c : {Case{9, 1}, Case{10, 0}}) {
        LogManager::Instance()->clear();
        bingo->gachaCount = c.before;
        ASSERT_TRUE(control.doButtonGachaPick(1));
        // A special item here would add its own "GIVE_SPECIAL" entry and spoil the count.
        bingo->pullResults[0]->itemId = 300001;
        control.doRewardGacha();
        EXPECT_EQ(bingoLogs().size(), c.logs) << c.before;
    }
}

TEST_F(Bingo, TheLastBlockOfABoardPaysMissionLinesThenTheBoardAndTheNextOfferComesFromTheNextBoard) {
    control.enterBoards();
    BingoGameInfo* first = bingo->board(0);
    // Position 12 is row 2, column 2 of the 5 x 5 board and lies on both diagonals, so its claim
    // completes four lines. The other eight lines were filled by the helper and pay nothing.
    clearBoardBut(first, {12});
    // The helper does not redraw the offers, so the one block left is offered by hand.
    bingo->offeredBlocks = {12};
    clearPaid();
    claim(12);
    // The mission's two rewards, the four lines through the centre, then the board.
    EXPECT_EQ(paid(), (std::vector<std::string>{"EBMR", "EBMR", "EBLR", "EBLR", "EBLR", "EBLR", "EBCR"}));
    EXPECT_TRUE(first->clear);
    // The board shown and the board being played are separate: the clear moves play on to board 1,
    // but the selection waits for a tap.
    EXPECT_EQ(bingo->selectedBoardIdx, 0) << "board 0 shown until tab 1";
    EXPECT_EQ(bingo->getPlayingBingoGameIdx(), 1);
    ASSERT_EQ(bingo->offeredBlocks.size(), 3u);
    for (int p : bingo->offeredBlocks) EXPECT_FALSE(bingo->board(1)->block(p)->isCleared());
    control.doButtonBingoTap(2);
    EXPECT_EQ(bingo->selectedBoardIdx, 0) << "a locked board";
    control.doButtonBingoTap(1);
    EXPECT_EQ(bingo->selectedBoardIdx, 1);

    // A block completing no line plays the mission-clear on that block only.
    clearPaid();
    control.doButtonSelectBlock(bingo->offeredBlocks[0]);
    control.doButtonStartMission(bingo->offeredBlocks[0]);
    const int position = bingo->blockInProgressIdx;
    bingo->blockInProgress->mission.set(QuestInfo::PROGRESS, 10);
    control.doButtonRewardMission(bingo->blockInProgress);
    EXPECT_TRUE(bingo->missionClearAni);
    EXPECT_EQ(bingo->clearedBlock, position);
    EXPECT_EQ(paid(), (std::vector<std::string>{"EBMR", "EBMR"}));
}

TEST_F(Bingo, AfterThreeBoardsNothingIsOffered) {
    control.enterBoards();
    for (int b = 0; b < 3; ++b) {
        // Boards open in order, so this tap works for board 1 and 2 only because the claim before
        // it cleared the previous board.
        control.doButtonBingoTap(b);
        clearBoardBut(bingo->board(b), {0});
        claim(0);
    }
    EXPECT_TRUE(bingo->isBingoGameAllClear());
    EXPECT_TRUE(bingo->offeredBlocks.empty());
}

TEST_F(Bingo, AnAdClearFinishesTheMissionWithoutClearingIt) {
    // Fills the day's three ad clears, which the count of 2 further down relies on.
    bingo->checkUpgrade();
    control.enterBoards();
    control.doButtonStartMission(bingo->offeredBlocks[0]);
    BingoBlock* block = bingo->blockInProgress;
    control.doAdClearMission(block);
    EXPECT_EQ(bingo->adClearsLeft, 2);
    EXPECT_TRUE(block->mission.isCanReward());
    bingo->adClearsLeft = 0;
    // Progress is emptied first; otherwise the block would still be claimable from the ad clear
    // before.
    block->mission.set(QuestInfo::PROGRESS, 0);
    control.doAdClearMission(block);
    EXPECT_FALSE(block->mission.isCanReward()) << "no clears left";
}

TEST_F(Bingo, TheDocumentRoundTripsAndBadIndexesLoadAsNone) {
    control.enterBoards();
    bingo->board(0)->clear = true;
    for (auto& b : bingo->board(0)->blocks) b->mission.set(QuestInfo::REWARD_TAKEN, 1);
    bingo->selectedBoard = bingo->board(1);
    control.doButtonStartMission(4);
    bingo->blockInProgress->mission.set(QuestInfo::PROGRESS, 6);
    bingo->board(1)->block(9)->mission.set(QuestInfo::REWARD_TAKEN, 1);
    bingo->gachaCount = 42;
    bingo->adClearsLeft = 2;
    const Json::Value doc = bingo->getSaveData();
    // Two numbers for each of the 25 blocks of the board being played: progress at 2 * position,
    // the taken flag right after it. Block 4 has its progress at 8, block 9 its flag at 2 * 9 + 1
    // = 19.
    EXPECT_EQ(doc["BINGO_BLOCK"].size(), 50u);
    EXPECT_EQ(doc["BINGO_BLOCK"][8].asInt(), 6);
    EXPECT_EQ(doc["BINGO_BLOCK"][19].asInt(), 1);

    BingoEventInfo fresh;
    fresh.id = bingo->id;
    // The boards must be set up before load(), which writes the document into them.
    fresh.initQuest();
    fresh.loadData();
    fresh.load(doc);
    EXPECT_EQ(fresh.getSaveData(), doc);
    ASSERT_NE(fresh.blockInProgress, nullptr);
    // The pointer must lead into the new event's own board; the document holds only an index.
    EXPECT_EQ(fresh.blockInProgress, fresh.board(1)->block(4));
    // Board 0 is not in the 50 numbers; its blocks come back as cleared from the board's own clear
    // state.
    EXPECT_TRUE(fresh.board(0)->block(3)->isCleared());

    Json::Value bad = doc;
    bad["BINGO_IN_PROGRESS"] = 999;
    bad["BINGO_BLOCK"] = Json::Value(Json::arrayValue);
    bad["BINGO_BLOCK"].append(3);  // short: the rest reads 0
    fresh.load(bad);
    EXPECT_EQ(fresh.blockInProgressIdx, -1);
    EXPECT_EQ(fresh.blockInProgress, nullptr);
    EXPECT_TRUE(log.contains("block in progress 999"));
    EXPECT_EQ(fresh.board(1)->block(0)->mission.get(QuestInfo::PROGRESS).getInt(), 3);
    // Entries absent from the short list overwrite with 0, so the flag loaded a moment ago is
    // gone.
    EXPECT_FALSE(fresh.board(1)->block(9)->isCleared());

    ASSERT_NE(fresh.packages[0]->package, nullptr);
    fresh.packages[0]->package->buyCount = 4;
    Json::Value foreign = doc;
    // A document of another event resets the package purchases and is otherwise ignored: the count
    // stays 42, not 7.
    foreign["ID"] = 5;
    foreign["GACHA"] = 7;
    fresh.load(foreign);
    EXPECT_EQ(fresh.packages[0]->package->buyCount, 0);
    EXPECT_EQ(fresh.gachaCount.getInt(), 42) << "nothing else read";
}

}  // namespace
}  // namespace eventstest
