// BingoEventInfo: the bingo's tables, capsule draws, offered blocks, ad clears, notices and
// document "money_consume".
#include "events/BingoEventInfo.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "engine/RXExcel.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXUtil.h"
#include "events/EventListRows.h"
#include "events/EventRewardGroup.h"
#include "events/PrizePreview.h"
#include "platform/Log.h"
#include "player/ItemInfo.h"
#include "player/PackageInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"
#include "store/PackageManager.h"
#include "store/StoreManager.h"

namespace {

// Holds the state of the bingo: three boards played in order, one block in progress, the weighted
// capsule draw and the daily ad clears. loadData builds boards, lines and capsules from the
// tables, and load then puts the saved flags and progress onto them. The selected board, the block
// in progress and the line lists are pointers into the boards, so they are dropped whenever the
// boards are rebuilt or released. Quest progress reaches the block in progress alone, and
// checkUpgrade refreshes the notices and the day's ad clears.
enum EventColumn : int { COL_BOARD_REWARD = 0, BINGO_EVENT_INFO_COL_GOAL = 3, COL_SPECIAL = 4, COL_SHOWCASE = 5, COL_AD_CLEARS = 6 };
enum MissionColumn : int { COL_M_BOARD = 0, COL_M_POSITION = 1, COL_M_KIND = 2, COL_M_GOAL = 3, COL_M_TEXT = 4, COL_M_REWARD = 5 };
// Upper limit on the mission rows read: one for each block of each board. Rows beyond it are
// ignored.
constexpr int kMissionRows = BingoEventInfo::kBoards * BingoEventInfo::kBlocks;

}  // namespace

bool BingoGameInfo::isAllBlocksCleared() const {
    for (const std::unique_ptr<BingoBlock>& b : blocks)
        if (!b->isCleared()) return false;
    // A board without blocks does not count as cleared, so an empty mission table cannot earn the
    // board reward.
    return !blocks.empty();
}

BingoEventInfo::BingoEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_bingo, 1) {
    // A day back, so the first notice recompute refills the ad clears.
    adTimer = app::FTAdd(app::FTDefaultDayTime(app::FTGetNow()), -1, 0, 0, 0);
}

// Builds the packages alone; boards, lines and capsules come from loadData.
void BingoEventInfo::initQuest() {
    packages.clear();
    const RXExcel table("bingpackage");
    for (int row = 0; row < table.rowCount; ++row)
        packages.push_back(
            std::make_unique<EventPackageInfo>(PackageManager::Instance()->getPackage(table.getInt(row, 1)), row));
}

void BingoEventInfo::loadData() {
    const RXExcel base("bingoeventtable");
    gachaGoal = base.getInt(0, BINGO_EVENT_INFO_COL_GOAL);
    dailyAdClears = base.getInt(0, COL_AD_CLEARS);
    specialReward = RX::firstRewardOfGroup(base.getInt(0, COL_SPECIAL), true);
    showcaseId = base.getInt(0, COL_SHOWCASE);
    const PrizePreview showcase = RX::prizePreviewOf(showcaseId, true);
    showcaseAnimation = showcase.animation;
    showcaseRow = showcase.row;

    boards.clear();
    // These pointers lead into the boards just destroyed, so they are reset before anything can
    // follow them.
    selectedBoard = nullptr;
    blockInProgress = nullptr;
    linesThroughBlock.clear();
    completedLines.clear();
    for (int i = 0; i < kBoards; ++i) {
        auto b = std::make_unique<BingoGameInfo>();
        b->index = i;
        // The reward groups of the boards stand in neighbouring columns: board 0 in column 0,
        // board 1 in column 1, and so on.
        b->reward = RX::firstRewardOfGroup(base.getInt(0, COL_BOARD_REWARD + i), true);
        boards.push_back(std::move(b));
    }
    const RXExcel texts("string_event_" + GameManager::languageCode());
    const RXExcel missions("bingomissiontable");
    for (int row = 0; row < kMissionRows && row < missions.rowCount; ++row) {
        // The boards must exist by now, since each mission row is attached to the board it names.
        // A row that names none is logged and skipped, and the rest still load.
        BingoGameInfo* owner = board(missions.getInt(row, COL_M_BOARD));
        if (!owner) {
            platform::log("bingomissiontable: row " + std::to_string(row) + " names no board");
            continue;
        }
        auto b = std::make_unique<BingoBlock>();
        const int goal = missions.getInt(row, COL_M_GOAL);
        b->position = missions.getInt(row, COL_M_POSITION);
        // The mission's id is its table row; its place on the board is kept apart in position.
        b->mission.set(QuestInfo::ID, row);
        b->mission.set(QuestInfo::KIND, missions.getInt(row, COL_M_KIND));
        b->mission.set(QuestInfo::GOAL, goal);
        b->mission.texts[0] = RXUtil::replaceString(texts.getString(missions.getInt(row, COL_M_TEXT)), "#VALUE#",
                                                    RX::bigNumberText(RXInteger(goal)));
        b->mission.setReward(missions.getInt(row, COL_M_REWARD));
        owner->blocks.push_back(std::move(b));
    }
    const RXExcel lines("bingotable");
    // Each board gets its own copy of the same lines, so a line pointer belongs to one particular
    // board.
    for (const std::unique_ptr<BingoGameInfo>& b : boards) {
        for (int row = 0; row < lines.rowCount; ++row) {
            auto line = std::make_unique<BingoLineClear>();
            line->id = lines.getInt(row, 0);
            // Columns 1 to 5 hold the block positions that make up the line, and column 6 its
            // reward group.
            for (int c = 1; c <= 5; ++c) line->blocks.push_back(lines.getInt(row, c));
            line->reward = RX::firstRewardOfGroup(lines.getInt(row, 6), true);
            b->lines.push_back(std::move(line));
        }
    }
    gachaEntries.clear();
    const RXExcel capsules("capsulegachatable");
    for (int row = 0; row < capsules.rowCount; ++row) {
        auto entry = std::make_unique<BingoGachaInfo>();
        entry->id = capsules.getInt(row, 0);
        entry->weight = capsules.getInt(row, 1);
        entry->reward = RX::firstRewardOfGroup(capsules.getInt(row, 2), true);
        gachaEntries.push_back(std::move(entry));
    }
    // The index outlives a rebuild but the pointer does not, so the block is looked up again on
    // the new boards.
    if (blockInProgressIdx >= 0) setBlockInProgress(blockInProgressIdx);
}

// The pointers into the boards go first, then the boards themselves. The index of the block in
// progress stays, which lets a later loadData find the block again.
void BingoEventInfo::release() {
    linesThroughBlock.clear();
    completedLines.clear();
    blockInProgress = nullptr;
    selectedBoard = nullptr;
    boards.clear();
    gachaEntries.clear();
    pullResults.clear();
}

bool BingoEventInfo::isBingoGameAllClear() const {
    // Without this test a released event, which has no boards, would pass as fully cleared.
    if (boards.size() < static_cast<std::size_t>(kBoards)) return false;
    for (const std::unique_ptr<BingoGameInfo>& b : boards)
        if (!b->clear) return false;
    return true;
}

// Looks from the later board back, relying on boards being cleared in order. Once the last board
// is cleared too, the answer stays 2; isBingoGameAllClear tells that state apart.
int BingoEventInfo::getPlayingBingoGameIdx() const {
    if (board(1) && board(1)->clear) return 2;
    if (board(0) && board(0)->clear) return 1;
    return 0;
}

// The first board is open even before the boards are built. A later one needs its predecessor
// cleared, and an index outside the boards is closed.
bool BingoEventInfo::isBingoOpen(int index) const {
    if (index == 0) return true;
    const BingoGameInfo* before = board(index - 1);
    return before && board(index) && before->clear;
}

bool BingoEventInfo::isCanGacha(int count) const {
    return UserDataManager::Instance()->getItemInfo()->get(ItemInfo::BINGO_TICKET) >= count;
}

// Walks the running sum of the weights. With weights 10, 30 and 60, a value of 9 picks the first
// entry, 10 to 39 the second and 40 to 99 the third. An entry of weight 0 is passed over unless it
// is the last.
BingoGachaInfo* BingoEventInfo::gachaEntryFor(int v) const {
    if (gachaEntries.empty()) return nullptr;
    long long sum = 0;
    for (const std::unique_ptr<BingoGachaInfo>& entry : gachaEntries) {
        sum += entry->weight;
        if (v < sum) return entry.get();
    }
    // A shortfall of the weights below the base goes to the last entry.
    return gachaEntries.back().get();
}

// Draws only: tickets, gauge and inventory are untouched until BingoController::doRewardGacha.
// Earlier results are discarded first, even if the new draw then yields nothing.
int BingoEventInfo::doGachaPick(int count) {
    pullResults.clear();
    if (gachaEntries.empty()) {
        platform::log("capsulegachatable: no entries, nothing drawn");
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        // Each draw is independent, so one pull can bring the same entry several times.
        const int v = RXRandomUtility::getRandomIntValue(0, kWeightBase - 1, RXRandomUtility::m_randomEngine);
        BingoGachaInfo* entry = gachaEntryFor(v);
        // A result is a separate object rather than a pointer into the capsule table, so changes
        // to it do not reach the table entry.
        auto result = std::make_unique<REWARD_INFO>();
        result->itemId = entry->reward.itemId;
        result->amount = entry->reward.amount;
        pullResults.push_back(std::move(result));
    }
    return static_cast<int>(pullResults.size());
}

// Without a board the old offers are still cleared, leaving none.
void BingoEventInfo::doSetRndThreeBlock(BingoGameInfo* b) {
    offeredBlocks.clear();
    if (!b) return;
    std::vector<int> open;
    for (const std::unique_ptr<BingoBlock>& block : b->blocks)
        if (!block->isCleared()) open.push_back(block->position);
    // The main engine, not a generator reseeded with the second: two offers in one second differ.
    std::shuffle(open.begin(), open.end(), RXRandomUtility::m_randomEngine);
    // Cutting the shuffled list gives a random choice without repeats. With fewer blocks left than
    // the limit, all of them are offered.
    if (open.size() > static_cast<std::size_t>(kOffered)) open.resize(kOffered);
    offeredBlocks = open;
}

// The timer holds the start of the day of the last refill. On the same day the difference is 0 and
// nothing happens; on a later day it is negative, and the clears are refilled and saved. A clock
// set back gives a positive difference and no refill.
long long BingoEventInfo::getADRemainTime() {
    const _FILETIME today = app::FTDefaultDayTime(app::FTGetNow());
    // In 64-bit ticks: an int overflowed for a stored timer of 0.
    const long long d = app::LocalFileTimeSubtract(adTimer, today) / 1000;
    if (d < 0) {
        adTimer = today;
        adClearsLeft = dailyAdClears;
        save();
    }
    // The difference was taken before the refill, so the call that refills returns a negative
    // number and the next one on that day 0.
    return d;
}

void BingoEventInfo::checkUpgrade() {
    capsuleNotice = UserDataManager::Instance()->getItemInfo()->get(ItemInfo::BINGO_TICKET) > 0;
    missionNotice = blockInProgress && blockInProgress->mission.isCanReward();
    // Called for its refill; the result is not needed. It saves only when the day has changed, so
    // frequent notice updates do not write the document each time.
    getADRemainTime();
    PackageDailyReward& daily = packageDailyRewards[0];
    daily.claimable = daily.rewardCount > 0 && isCanPackageDailyReward() ? 1 : 0;
    noticeFlag = capsuleNotice || missionNotice || daily.claimable ? 1 : 0;
}

// Without a block in progress the action is lost: nothing is stored up for a block started later.
bool BingoEventInfo::updateQuest(int kind, long long amount) {
    if (!blockInProgress) return false;
    return blockInProgress->mission.addProgress(kind, amount);
}

void BingoEventInfo::setBlockInProgress(int position) {
    // Both are cleared before the lookup, so a negative or unknown position leaves no block in
    // progress, never an index without its block.
    blockInProgressIdx = -1;
    blockInProgress = nullptr;
    if (position < 0) return;
    // A selected board takes precedence; without one the position refers to the board being
    // played.
    BingoGameInfo* on = selectedBoard ? selectedBoard : getPlayingBingoGame();
    BingoBlock* b = on ? on->block(position) : nullptr;
    if (!b) {
        platform::log("money_consume: block in progress " + std::to_string(position) + " is not on the board");
        return;
    }
    blockInProgressIdx = position;
    blockInProgress = b;
}

Json::Value BingoEventInfo::getSaveData() {
    Json::Value document(Json::objectValue);
    document["ID"] = id;
    document["GACHA"] = gachaCount.getInt();
    document["SPECIAL_ITEM"] = specialReceived;
    document["BINGO_IN_PROGRESS"] = blockInProgressIdx;
    Json::Value clear(Json::arrayValue);
    // One flag for each board, in order; a board that is not built is written as false, so the
    // list keeps its length.
    for (int i = 0; i < kBoards; ++i) clear.append(board(i) ? board(i)->clear : false);
    document["BINGO_IS_CLEAR"] = clear;
    Json::Value blocks(Json::arrayValue);
    // Block values are saved for the playing board alone. Boards before it are restored from their
    // clear flags, and those after it cannot have been started.
    BingoGameInfo* playing = getPlayingBingoGame();
    for (int p = 0; p < kBlocks; ++p) {
        BingoBlock* b = playing ? playing->block(p) : nullptr;
        // Two numbers for each position, progress and then the cleared flag: block 3 takes entries
        // 6 and 7. A missing block still writes two zeros, so the places after it do not shift.
        blocks.append(static_cast<Json::Int64>(b ? b->mission.get(QuestInfo::PROGRESS).getInt64() : 0));
        blocks.append(static_cast<Json::Int64>(b && b->isCleared() ? 1 : 0));
    }
    document["BINGO_BLOCK"] = blocks;
    document["BINGO_AD_TIMER"] = static_cast<Json::UInt64>(app::FT2ULL(adTimer));
    document["BINGO_AD_COUNT"] = adClearsLeft;
    document["PKREWARD"] = static_cast<Json::UInt64>(app::FT2ULL(packageDailyRewards[0].lastClaimTime));
    return document;
}

// Needs the boards from loadData, since flags and progress are written onto existing blocks. A
// member that is absent or of the wrong type mostly leaves the current value, but a bad number in
// the block list reads as 0.
void BingoEventInfo::load(Json::Value document) {
    if (!document.isObject()) return;
    if (!document["ID"].isInt() || document["ID"].asInt() != id) {
        resetPackageCounts();  // an earlier bingo event: only its package counts restart
        return;
    }
    m_loaded = true;
    if (document["GACHA"].isInt()) gachaCount = std::max(0, document["GACHA"].asInt());
    if (document["SPECIAL_ITEM"].isBool()) specialReceived = document["SPECIAL_ITEM"].asBool();
    int inProgress = blockInProgressIdx;
    if (document["BINGO_IN_PROGRESS"].isInt()) inProgress = document["BINGO_IN_PROGRESS"].asInt();
    // The clear flags must be read before the block list, because they decide which board is the
    // playing one and so where the block values go.
    const Json::Value& clear = document["BINGO_IS_CLEAR"];
    if (clear.isArray()) {
        for (Json::ArrayIndex i = 0; i < clear.size() && i < boards.size(); ++i) {
            if (!clear[i].isBool()) continue;
            boards[i]->clear = clear[i].asBool();
            // The blocks of a finished board are not in the document, so they are marked as taken
            // here; otherwise the board would show as cleared with its blocks open.
            if (boards[i]->clear)
                for (const std::unique_ptr<BingoBlock>& b : boards[i]->blocks) b->mission.set(QuestInfo::REWARD_TAKEN, 1);
        }
    }
    const Json::Value& blocks = document["BINGO_BLOCK"];
    if (blocks.isArray()) {
        if (BingoGameInfo* playing = getPlayingBingoGame()) {
            auto entry = [&blocks](Json::ArrayIndex i) -> long long {
                return i < blocks.size() && blocks[i].isInt64() ? static_cast<long long>(blocks[i].asInt64()) : 0;
            };
            for (int p = 0; p < kBlocks; ++p) {
                BingoBlock* b = playing->block(p);
                if (!b) continue;
                const long long progress = entry(static_cast<Json::ArrayIndex>(2 * p));
                // Negative progress is raised to 0.
                b->mission.set(QuestInfo::PROGRESS, RXInteger(std::max(0LL, progress)));
                b->mission.set(QuestInfo::REWARD_TAKEN, entry(static_cast<Json::ArrayIndex>(2 * p + 1)) != 0 ? 1 : 0);
            }
        }
    }
    if (document["BINGO_AD_TIMER"].isUInt64()) adTimer = app::ULL2FT(document["BINGO_AD_TIMER"].asUInt64());
    if (document["BINGO_AD_COUNT"].isInt()) adClearsLeft = std::max(0, document["BINGO_AD_COUNT"].asInt());
    if (document["PKREWARD"].isUInt64()) packageDailyRewards[0].lastClaimTime = app::ULL2FT(document["PKREWARD"].asUInt64());
    // With no board selected, the saved position is looked up on the playing board, the one whose
    // blocks were saved. A board left selected from before would be searched instead. It comes
    // last because the clear flags must already be in place.
    selectedBoard = nullptr;
    setBlockInProgress(inProgress);
}
