// BingoController: the capsule pull and the boards' start, claim and ad-clear rules.
#include "events/BingoController.h"

#include "engine/RXStringTable.h"
#include "events/BingoEventInfo.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/RXShell.h"
#include "player/RewardPayout.h"
#include "player/UserDataManager.h"

namespace {

// Applies the player's actions on the bingo screen to the event object and pays out what they
// earn. A capsule pull runs in two steps: doButtonGachaPick draws the results and sets the pulling
// flag, and doRewardGacha later grants them and spends the tickets. On the boards,
// doButtonStartMission notes the lines through the chosen block, and doButtonRewardMission uses
// them to find what a claim completed. Changes to the player's progress end in saveAndUpload.
void logEntry(int eventId, const char* key, long long value) {
    Json::Value entry;
    entry["ID"] = eventId;
    entry[key] = static_cast<Json::Int64>(value);
    LogManager::Instance()->add(BingoController::kLogType, entry);
}

}  // namespace

// Dropping the pulling flag abandons a pull that has not ended: its results are not granted and
// its tickets are not spent.
void BingoController::init(BingoEventInfo* event) {
    m_event = event;
    pulling = false;
}

bool BingoController::doButtonGachaPick(int count) {
    // A second pull is refused while one is playing, because a new draw would replace the results
    // still waiting to be granted.
    if (!m_event || pulling) return false;
    if (!m_event->isCanGacha(count)) {
        RXShell::get().showPopup(0, 0, RXStringTable::text(kTextNoTickets), 0.0f);
        return false;
    }
    // A draw without results leaves the flag down, so no reward step follows.
    if (m_event->doGachaPick(count) == 0) return false;
    pulling = true;
    return true;
}

void BingoController::doRewardGacha() {
    if (!m_event || !pulling) return;
    // Cleared before anything is granted, so a repeated call returns at the check above.
    pulling = false;
    BingoEventInfo& e = *m_event;
    RXShell::get().resetRewards();
    bool special = false;
    for (const std::unique_ptr<REWARD_INFO>& result : e.pullResults) {
        RX::addBuyReward(*result, "EBG");
        // An item id of 0 means no special reward is set, and a match is by item alone, not by
        // amount.
        if (e.specialReward.itemId.getInt() > 0 && result->itemId == e.specialReward.itemId) special = true;
    }
    const int pulls = static_cast<int>(e.pullResults.size());
    if (special) {
        // The special item itself came out of the capsules: a new cycle, the gauge not filled.
        e.gachaCount = 0;
        e.specialReceived = true;
        logEntry(e.id, "GIVE_SPECIAL", e.specialReward.itemId.getInt64());
    } else {
        const int before = e.gachaCount.getInt();
        e.gachaCount += pulls;
        const int after = e.gachaCount.getInt();
        // Logs when the gauge passes a multiple of ten: from 8 to 13 the quotient goes from 0 to 1
        // and is logged, from 11 to 16 it stays 1 and is not.
        if (before / kPlayLogEvery < after / kPlayLogEvery) logEntry(e.id, "PLAY", after);
        const int goal = e.gachaGoal.getInt();
        if (goal > 0 && after >= goal) {
            RX::addBuyReward(e.specialReward, "EBGR");
            // The surplus carries over into the next cycle: with a goal of 50, a gauge of 47 and
            // ten pulls give 57, and 7 remain.
            e.gachaCount -= goal;
            e.specialReceived = true;
            logEntry(e.id, "GIVE_SPECIAL", e.specialReward.itemId.getInt64());
        }
    }
    RX::setBuyRewardCanvas(RXStringTable::text(kTextRewardTitle));
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    // One ticket is spent for each result drawn, and the same save stores the spending and the
    // rewards.
    items->add(ItemInfo::BINGO_TICKET, -static_cast<long long>(pulls));
    saveAndUpload();
}

// Needs an event; the callers have returned earlier without one. Items and event are saved before
// the upload is forced.
void BingoController::saveAndUpload() {
    UserDataManager::Instance()->getItemInfo()->save();
    m_event->save();
    UserDataManager::Instance()->checkUpgrade();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

bool BingoController::isAnimating() const {
    return m_event && (m_event->boardClearAni || m_event->lineClearAni || m_event->missionClearAni);
}

void BingoController::enterBoards() {
    if (!m_event) return;
    BingoEventInfo& e = *m_event;
    // The playing board is selected first, since doButtonStartMission looks up the block and its
    // lines on the selected board.
    e.selectedBoardIdx = e.getPlayingBingoGameIdx();
    e.selectedBoard = e.board(e.selectedBoardIdx);
    if (e.blockInProgressIdx >= 0) {
        // The line list is not part of the saved document, so it is rebuilt by starting the same
        // block again. Blocks already on offer are kept, so re-entering the view does not reroll
        // them.
        doButtonStartMission(e.blockInProgressIdx);
    } else if (e.offeredBlocks.empty()) {
        e.doSetRndThreeBlock(e.getPlayingBingoGame());
    }
}

void BingoController::doButtonBingoTap(int index) {
    if (!m_event || !m_event->isBingoOpen(index)) return;
    m_event->selectedBoardIdx = index;
    m_event->selectedBoard = m_event->board(index);
}

void BingoController::doButtonSelectBlock(int position) {
    if (m_event) m_event->selectedBlock = position;
}

void BingoController::doButtonStartMission(int position) {
    if (!m_event) return;
    BingoEventInfo& e = *m_event;
    e.setBlockInProgress(position);
    // These are pointers into the selected board's lines. A position that is not on the board
    // leaves the list empty.
    e.linesThroughBlock.clear();
    if (e.blockInProgress && e.selectedBoard) {
        for (const std::unique_ptr<BingoLineClear>& line : e.selectedBoard->lines)
            for (int p : line->blocks)
                if (p == position) {
                    e.linesThroughBlock.push_back(line.get());
                    // A line is noted once, even if its row named the position twice.
                    break;
                }
    }
    saveAndUpload();
}

bool BingoController::doButtonRewardMission(BingoBlock* block) {
    if (!m_event || !block || !block->mission.isCanReward()) return false;
    BingoEventInfo& e = *m_event;
    BingoGameInfo* shown = e.selectedBoard;
    if (!shown) return false;
    RXShell::get().resetRewards();
    for (int i = 0; i < block->mission.rewardCount; ++i) RX::addBuyReward(block->mission.rewards[static_cast<std::size_t>(i)], "EBMR");
    // Must come before the tests below, which count this block among the cleared ones.
    block->mission.set(QuestInfo::REWARD_TAKEN, 1);
    e.completedLines.clear();
    // Only lines through this block can have been completed by the claim, so lines finished
    // earlier are not paid again. A block where two lines cross can complete both at once.
    for (BingoLineClear* line : e.linesThroughBlock) {
        bool full = true;
        for (int p : line->blocks) {
            BingoBlock* b = shown->block(p);
            if (!b || !b->isCleared()) full = false;
        }
        if (full) e.completedLines.push_back(line);
    }
    for (BingoLineClear* line : e.completedLines) {
        e.lineClearAni = true;
        RX::addBuyReward(line->reward, "EBLR");
    }
    e.linesThroughBlock.clear();
    bool boardCleared = false;
    if (shown->isAllBlocksCleared()) {
        // The board animation takes the place of the line animation; the line rewards granted
        // above remain.
        e.lineClearAni = false;
        e.boardClearAni = true;
        RX::addBuyReward(shown->reward, "EBCR");
        // Set before the new offer is drawn, because getPlayingBingoGame moves on to the next
        // board by this flag.
        shown->clear = true;
        boardCleared = true;
    }
    if (!e.lineClearAni && !e.boardClearAni) {
        e.missionClearAni = true;
        e.clearedBlock = block->position;
    }
    RX::setBuyRewardCanvas(RXStringTable::text(kTextRewardTitle));
    e.selectedBlock = -1;
    e.blockInProgressIdx = -1;
    e.blockInProgress = nullptr;
    e.doSetRndThreeBlock(boardCleared ? e.getPlayingBingoGame() : shown);
    // After the last board every block is cleared: nothing to offer.
    if (boardCleared && e.isBingoGameAllClear()) e.offeredBlocks.clear();
    saveAndUpload();
    return true;
}

// The count is tested here but lowered in doAdClearMission, so an ad that is not completed costs
// nothing.
void BingoController::doButtonAdClearMission(BingoBlock* block) {
    if (!m_event || !block || m_event->adClearsLeft <= 0) return;
    RXShell::get().showAd([this, block] { doAdClearMission(block); }, "bingo mission ad clear");
}

void BingoController::doAdClearMission(BingoBlock* block) {
    // Tested again because the count may have changed while the ad was running.
    if (!m_event || !block || m_event->adClearsLeft <= 0) return;
    m_event->adClearsLeft -= 1;
    // Progress is raised to the goal, but the reward stays untaken: the player still claims it
    // through doButtonRewardMission.
    block->mission.set(QuestInfo::PROGRESS, block->mission.get(QuestInfo::GOAL).get());
    saveAndUpload();
}
