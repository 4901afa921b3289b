/*
 * Runs a matching game on a grid of block kinds, with its moves and rewards kept as items.
 * touchPress holds a resting block and touchMove swaps it with a neighbour for one move; landBlock
 * then looks for runs, which doMatchBlocks marks as removing. collectBlock pays for a block and
 * empties its cell, checkAllEmptyBlock drops the column into the gap, and checkForAllMatches scans
 * again until nothing matches. The cells stay put while kinds pass between them. init must come
 * before load, because the kinds read are checked against the table.
 */
#include "castle/CastleBlockGameInfo.h"

#include <string>

#include "castle/CastleManager.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXSound.h"
#include "graphics/RXGraphics.h"
#include "online/HivePlugin.h"
#include "online/NetDataManager.h"
#include "platform/Log.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"

namespace {
// "castlebasic" row 0.
constexpr int kColBaseMoves = 0;
constexpr int kColPeriodMs = 1;
constexpr int kColAdCharges = 2;
constexpr int kColMovesPerAd = 3;
// "castleblock" rows.
constexpr int kColRewardItem = 2;
constexpr int kColRewardAmount = 3;
constexpr int kColWeight = 4;
constexpr int kWeightTotal = 10000;
// Ticks by which the charge day may lie before today and still count as today.
constexpr long long kDayTolerance = 9999999;
// Design pixels of the board.
constexpr float kCellPixels = 105.0f;
constexpr float kBoardTop = 530.0f;
constexpr float kDesignHeight = 1400.0f;
// Falling blocks aim this far below their cell's centre; landBlock brings the target back to it.
constexpr float kDropLead = 10.0f;
// Event quests a move reports: (event kind, quest kind).
constexpr int kItemBlockReward = ItemInfo::BLOCK_REWARD;

UserDataManager* castleBlockGameInfoUser() { return UserDataManager::Instance(); }
ItemInfo* castleBlockGameInfoItems() { return castleBlockGameInfoUser()->getItemInfo(); }
CastleLabInfo* lab() { return castleBlockGameInfoUser()->getCastleManager()->getLabInfo(); }

bool inBoard(int row, int column) {
    return row >= 0 && row < CastleBlockGameInfo::kRows && column >= 0 && column < CastleBlockGameInfo::kColumns;
}

// The Visited grids are declared as locals without a value, so they need this before their first
// use.
void clearGrid(CastleBlockGameInfo::Visited& grid) {
    for (auto& r : grid)
        for (bool& v : r) v = false;
}
}  // namespace

CastleBlockGameInfo::CastleBlockGameInfo() {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Set once here; the code below reads row and column to find a cell's centre and
            // leaves them unchanged.
            board[r][c].row = static_cast<unsigned char>(r);
            board[r][c].column = static_cast<unsigned char>(c);
        }
    }
}

int CastleBlockGameInfo::drawableRows() const {
    // Kind 255 marks an empty cell, so no row from there on can be a kind.
    return blockTable.rowCount < BlockInfo::kEmpty ? blockTable.rowCount : BlockInfo::kEmpty;
}

void CastleBlockGameInfo::loadTable() {
    blockTable.release();
    blockTable.load("castleblock", 0);
    m_weightedKinds = 0;
    m_totalWeight = 0;
    for (int row = 0; row < drawableRows(); ++row) {
        const int weight = blockTable.getInt(row, kColWeight);
        if (weight > 0) {
            ++m_weightedKinds;
            m_totalWeight += weight;
        }
    }
    if (m_weightedKinds < 2)
        platform::log("castleblock: " + std::to_string(m_weightedKinds) +
                      " kinds of non-zero weight; the block draw will repeat kinds");
}

void CastleBlockGameInfo::init() {
    lastDrawnKind = -1;
    // Yesterday, so the first getRemainTime call sees a new day and fills the ad charges, unless
    // load brings in a later day.
    adChargeDay = app::FTAdd(app::FTDefaultDayTime(app::FTGetNow()), -1, 0, 0, 0);
    lastRefillTime = app::FTGetNow();
    // Comes before setAllBlocks, whose draws need the weights.
    loadTable();
    setAllBlocks();
    const RXExcel basic("castlebasic");
    adChargeMax = adChargesLeft = basic.getInt(0, kColAdCharges);
    movesPerAd = basic.getInt(0, kColMovesPerAd);
    // Milliseconds to seconds: 600000 gives 600.
    refillPeriod = static_cast<float>(basic.getInt(0, kColPeriodMs)) / 1000.0f;
    maxMoves = baseMaxMoves = basic.getInt(0, kColBaseMoves);
    removeSoundIndex = 0;
}

void CastleBlockGameInfo::setAllBlocks() {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    cellSize = kCellPixels * s;
    designOrigin = platform::Vec2(g->width / 2.0f, g->height - kDesignHeight * s);
    // boardOrigin is the centre of cell (0, 0), not the board's corner, which is why getBlockIdx
    // takes half a cell off it.
    boardOrigin = platform::Vec2(designOrigin.x - 2.5f * cellSize, designOrigin.y + kBoardTop * s);
    boardEnd = platform::Vec2(boardOrigin.x + kColumns * cellSize, boardOrigin.y + kRows * cellSize);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            BlockInfo& b = board[r][c];
            b.kind = static_cast<unsigned char>(getRndBlock());
            placeAtCentre(b);
            b.state = BlockInfo::STATE_RESTING;
            b.dropping = 0;
            b.delay = 0.0f;
            b.ticker.setSpeed(kTickerSpeed);
        }
    }
    refillPending = 0;
    refillTimer = 0.0f;
    // The draws go row by row and avoid the kind just drawn, so with two or more weighted kinds no
    // row starts with a run. Columns can, and this scan finds them.
    scanPending = 1;
    scanTimer = 0.0f;
}

void CastleBlockGameInfo::placeAtCentre(BlockInfo& block) {
    block.position = block.target = getBlockPos(block.row, block.column);
}

// Picks a kind by weight and draws again when it equals the previous one. With weights 3000, 5000
// and 2000, a draw of 3500 is not below the first sum of 3000 but is below 8000, which gives row
// 1.
int CastleBlockGameInfo::getRndBlock() {
    // Nothing to weigh: every block is the first kind.
    if (m_totalWeight <= 0) return lastDrawnKind = 0;
    // Below the full 10,000 a draw past the total would be drawn again: drawing within the
    // total gives the same odds without the repeats.
    const int top = (m_totalWeight < kWeightTotal ? m_totalWeight : kWeightTotal) - 1;
    // With a single weighted kind, refusing repeats would keep the loop below going forever.
    const bool repeatAllowed = m_weightedKinds < 2;
    for (;;) {
        const int drawn = RXRandomUtility::getRandomIntValue(0, top, RXRandomUtility::m_randomEngine);
        int sum = 0;
        int candidate = -1;
        for (int row = 0; row < drawableRows(); ++row) {
            // A negative weight counts as none, so the sums always reach the total.
            const int weight = blockTable.getInt(row, kColWeight);
            if (weight > 0) sum += weight;
            if (sum > drawn) {
                candidate = row;
                break;
            }
        }
        if (candidate < 0) continue;
        if (candidate == lastDrawnKind && !repeatAllowed) continue;
        lastDrawnKind = candidate;
        return candidate;
    }
}

platform::Vec2 CastleBlockGameInfo::getBlockPos(int row, int column) const {
    return platform::Vec2(boardOrigin.x + static_cast<float>(column) * cellSize,
                          boardOrigin.y + static_cast<float>(row) * cellSize);
}

// The result carries the row in x and the column in y, both with fractions. For a cell size of 100
// and an origin of (100, 500), the point (260, 640) gives (640 - 450) / 100 = 1.9 and (260 - 50) /
// 100 = 2.1, so row 1, column 2. Points outside give (-1, -1).
platform::Vec2 CastleBlockGameInfo::getBlockIdx(platform::Vec2 point) const {
    const float half = cellSize / 2.0f;
    const float left = boardOrigin.x - half, top = boardOrigin.y - half;
    if (point.x <= left || point.y <= top || point.x >= boardEnd.x + half || point.y >= boardEnd.y + half)
        return platform::Vec2(-1.0f, -1.0f);
    if (cellSize <= 0.0f) return platform::Vec2(-1.0f, -1.0f);
    return platform::Vec2((point.y - top) / cellSize, (point.x - left) / cellSize);
}

BlockInfo* CastleBlockGameInfo::getBlock(platform::Vec2 point) {
    const platform::Vec2 idx = getBlockIdx(point);
    if (idx.x < 0.0f || idx.y < 0.0f) return nullptr;
    // Near the right and bottom edges the index can come out one past the last cell; cell() turns
    // that into null.
    return cell(static_cast<int>(idx.x), static_cast<int>(idx.y));
}

BlockInfo* CastleBlockGameInfo::cell(int row, int column) {
    return inBoard(row, column) ? &board[row][column] : nullptr;
}

long long CastleBlockGameInfo::moves() const { return castleBlockGameInfoItems()->value(ItemInfo::BLOCK_MOVES).getInt64(); }

// --- Refill, notices and the daily charges

void CastleBlockGameInfo::proc() {
    if (lab()->labOpen) {
        // Rebuilt from the base on each call so that the lab's bonuses do not pile up over time.
        maxMoves = baseMaxMoves;
        for (int line : kMoveLines) maxMoves += lab()->lineValue(line);
    }
    if (moves() >= maxMoves) return;
    const long long elapsed =
        app::LocalFileTimeSubtract(app::FTGetNow(), lastRefillTime) / static_cast<long long>(app::FT_SECOND);
    const float p = refillPeriod;
    const float b =
        lab()->lineLevel(kPeriodLine) >= 1 ? static_cast<float>(lab()->lineValue(kPeriodLine)) / 10000.0f : 0.0f;
    // The lab value counts in ten-thousandths of the period: 600 seconds with -2000 gives 600 -
    // 120 = 480, and with 0 it stays 600.
    const int period = static_cast<int>(p + static_cast<float>(static_cast<int>(p * b)));
    // Also keeps a period of 0 or less out of the division below.
    if (elapsed < period || period <= 0) return;
    castleBlockGameInfoItems()->add(ItemInfo::BLOCK_MOVES, elapsed / period);
    if (moves() > maxMoves) castleBlockGameInfoItems()->set(ItemInfo::BLOCK_MOVES, maxMoves);
    // The rest of the elapsed time is dropped.
    lastRefillTime = app::FTGetNow();
    checkUpgrade();
    castleBlockGameInfoItems()->save();
    save();
}

void CastleBlockGameInfo::checkUpgrade() {
    movesFullNotice = 0;
    slotNotice = 0;
    if (!blockOpen) return;
    movesFullNotice = moves() >= maxMoves ? 1 : 0;
    slotNotice = (moves() > 0 || adChargesLeft > 0) ? 1 : 0;
    // Called for its effect, not its result: it renews the charges when the day has changed.
    getRemainTime();
}

long long CastleBlockGameInfo::getRemainTime() {
    const _FILETIME today = app::FTDefaultDayTime(app::FTGetNow());
    // Today gives 0, and a day in the future gives a positive number of seconds without renewing
    // anything. An earlier day lies far past the tolerance and fills the charges.
    const long long ticks = app::LocalFileTimeSubtract(adChargeDay, today);
    if (ticks >= -kDayTolerance) return ticks / static_cast<long long>(app::FT_SECOND);
    adChargeDay = today;
    adChargesLeft = adChargeMax;
    save();
    return 0;
}

// --- The document

void CastleBlockGameInfo::save() {
    Json::Value document(Json::objectValue);
    document["AT"] = static_cast<Json::UInt64>(app::FT2ULL(adChargeDay));
    document["RAT"] = static_cast<Json::UInt64>(app::FT2ULL(lastRefillTime));
    document["CNT"] = adChargesLeft;
    // Of each block the kind alone is stored; load puts the blocks at rest on their centres, so a
    // motion under way is not resumed.
    Json::Value& rows = document["BLOCK"] = Json::Value(Json::arrayValue);
    for (int r = 0; r < kRows; ++r) {
        Json::Value& row = rows.append(Json::Value(Json::arrayValue));
        for (int c = 0; c < kColumns; ++c) row.append(static_cast<int>(board[r][c].kind));
    }
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_BLOCKINFO, document);
}

bool CastleBlockGameInfo::load(Json::Value& document) {
    using jsonread::element;
    using jsonread::member;
    // The current value is passed as the fallback, so a missing member leaves it as it was.
    adChargeDay = app::ULL2FT(jsonread::toUInt64(member(document, "AT"), app::FT2ULL(adChargeDay)));
    lastRefillTime = app::ULL2FT(jsonread::toUInt64(member(document, "RAT"), app::FT2ULL(lastRefillTime)));
    adChargesLeft = jsonread::toInt(member(document, "CNT"), adChargesLeft);
    const Json::Value& rows = member(document, "BLOCK");
    if (rows.isArray()) {
        for (int r = 0; r < kRows; ++r) {
            const Json::Value& row = element(rows, r);
            if (!row.isArray()) continue;
            for (int c = 0; c < kColumns; ++c) {
                BlockInfo& b = board[r][c];
                const int kind = jsonread::toInt(element(row, c), b.kind);
                // Only a row of the table is a kind; anything else would be read past it.
                b.kind = (kind >= 0 && kind < drawableRows()) ? static_cast<unsigned char>(kind) : BlockInfo::kEmpty;
                b.state = BlockInfo::STATE_RESTING;
                b.dropping = 0;
                b.delay = 0.0f;
                placeAtCentre(b);
            }
        }
    }
    heldBlock = nullptr;
    checkUpgrade();
    return true;
}

// --- A move

void CastleBlockGameInfo::startEasing(BlockInfo& block) {
    RXMath::setEasing(static_cast<easing_functions>(kEasingCurve), &block.easing, 0.0f, 1.0f, 0.0f);
}

void CastleBlockGameInfo::touchPress(platform::Vec2 point, int touchId) {
    const bool popupOpen = RXShell::get().lobbyPopupOpen();
    heldBlock = nullptr;
    if (moves() <= 0 || touchId != 0 || popupOpen) return;
    BlockInfo* b = getBlock(point);
    if (b && b->state == BlockInfo::STATE_RESTING && !b->isEmpty()) heldBlock = b;
}

void CastleBlockGameInfo::touchMove(platform::Vec2 point) {
    BlockInfo* held = heldBlock;
    if (!held) return;
    BlockInfo* partner = getBlock(point);
    bool valid = partner && partner != held && !partner->isEmpty() && partner->state == BlockInfo::STATE_RESTING;
    if (valid) {
        valid = false;
        for (const auto& d : directions) {
            if (held->row + d[0] == partner->row && held->column + d[1] == partner->column) valid = true;
        }
    }
    if (!valid) {
        // Back to its own cell; it stays held and is tested once it lands.
        held->target = getBlockPos(held->row, held->column);
        held->state = BlockInfo::STATE_MOVING;
        startEasing(*held);
        return;
    }
    // The cells trade kinds and drawn positions but keep their own centres as targets. A kind 3
    // block dragged from column 1 to column 2 now belongs to the cell in column 2, and eases to
    // that centre from where it was last drawn.
    const unsigned char heldKind = held->kind;
    const platform::Vec2 heldPosition = held->position;
    held->kind = partner->kind;
    held->position = partner->position;
    held->target = getBlockPos(held->row, held->column);
    partner->kind = heldKind;
    partner->position = heldPosition;
    partner->target = getBlockPos(partner->row, partner->column);
    held->state = partner->state = BlockInfo::STATE_MOVING;
    startEasing(*held);
    startEasing(*partner);

    RXSound::Instance()->playEffect("block_move.mp3");
    // Spent by the swap itself, whether or not a match follows.
    castleBlockGameInfoItems()->add(ItemInfo::BLOCK_MOVES, -1LL);
    // Every move made below the maximum restarts the refill wait.
    if (moves() < maxMoves) {
        // Otherwise the time that passed while the moves were full would count as waiting, and
        // proc could give a move back at once.
        lastRefillTime = app::FTGetNow();
        save();
    }
    const ProgressHooks& progress = castleBlockGameInfoUser()->getProgressHooks();
    progress.repeatQuest(kRepeatQuestKind, 1);
    progress.report(ProgressAction::BlockGameMove, 1);
    progress.guildMission(kGuildMissionKind, 1);
    castleBlockGameInfoItems()->save();
    // Ends the drag, so that further movement of the same touch cannot swap again.
    heldBlock = nullptr;
    castleBlockGameInfoUser()->checkUpgrade();
}

// --- Matches

void CastleBlockGameInfo::findMatch(int row, int column, int rowStep, int columnStep, Visited& visited,
                                    std::vector<BlockInfo*>& out, bool stopAtMoving) {
    // Collects the run of one kind through this cell, which is itself always part of it, so the
    // size is at least 1. The steps pick the axis: (0, 1) follows the row, (1, 0) the column.
    const unsigned char kind = board[row][column].kind;
    out.clear();
    out.push_back(&board[row][column]);
    visited[row][column] = true;
    // Walks back first and then forward. For the kinds 2 2 2 5 from column 1 it takes columns 0
    // and 2, stops at the 5 and ends with 3 blocks.
    for (int sign : {-1, 1}) {
        int r = row + sign * rowStep, c = column + sign * columnStep;
        while (inBoard(r, c)) {
            BlockInfo& b = board[r][c];
            if (visited[r][c] || b.isEmpty() || b.kind != kind || b.state == BlockInfo::STATE_REMOVING) break;
            if (stopAtMoving && b.state == BlockInfo::STATE_MOVING) break;
            visited[r][c] = true;
            out.push_back(&b);
            r += sign * rowStep;
            c += sign * columnStep;
        }
    }
}

// Gathers the resting blocks of one kind that touch each other, by calling itself for the
// neighbours. visited keeps it from going round in circles, and the caller has to empty both
// cluster and visited beforehand.
void CastleBlockGameInfo::findCrossMatch(int row, int column, Visited& visited) {
    visited[row][column] = true;
    cluster.push_back(&board[row][column]);
    const unsigned char kind = board[row][column].kind;
    for (const auto& d : directions) {
        const int r = row + d[0], c = column + d[1];
        if (!inBoard(r, c) || visited[r][c]) continue;
        const BlockInfo& b = board[r][c];
        if (b.kind != kind || b.state != BlockInfo::STATE_RESTING) continue;
        findCrossMatch(r, c, visited);
    }
}

void CastleBlockGameInfo::findCrossMatchOneBlock(BlockInfo* block, int* rowLength, int* columnLength) {
    Visited rows, columns;
    // Fresh grids for each block, and runs kept apart from rowRun and columnRun, so that measuring
    // does not disturb the match being judged.
    clearGrid(rows);
    clearGrid(columns);
    findMatch(block->row, block->column, 0, 1, rows, crossRowRun, true);
    findMatch(block->row, block->column, 1, 0, columns, crossColumnRun, true);
    *rowLength = static_cast<int>(crossRowRun.size());
    *columnLength = static_cast<int>(crossColumnRun.size());
}

// Judges one cell and marks its match as removing, returning whether it did. The visited grids
// belong to the caller: a cell already covered by a run on one axis is not measured again there
// and leaves that run empty.
bool CastleBlockGameInfo::checkForOneMatchBlock(int row, int column, Visited& rowVisited, Visited& columnVisited) {
    if (!inBoard(row, column) || board[row][column].isEmpty()) return false;
    rowRun.clear();
    columnRun.clear();
    if (!rowVisited[row][column]) findMatch(row, column, 0, 1, rowVisited, rowRun, false);
    if (!columnVisited[row][column]) findMatch(row, column, 1, 0, columnVisited, columnRun, false);
    if (rowRun.size() < 3 && columnRun.size() < 3) return false;

    cluster.clear();
    Visited seen;
    clearGrid(seen);
    findCrossMatch(row, column, seen);
    // Five or more joined blocks can form an L, a T or a cross, so the best centre is sought among
    // them: one with both runs of 3 or more and the greatest sum, otherwise the longest single
    // run. Two runs of 3 sharing a block give 3 + 3 = 6.
    if (cluster.size() >= 5) {
        BlockInfo* crossing = nullptr;
        BlockInfo* bestRow = nullptr;
        BlockInfo* bestColumn = nullptr;
        int crossingSum = 0, bestRowLength = 0, bestColumnLength = 0;
        for (BlockInfo* b : std::vector<BlockInfo*>(cluster)) {
            int r = 0, c = 0;
            findCrossMatchOneBlock(b, &r, &c);
            if (r >= 3 && c >= 3) {
                if (r + c > crossingSum) {
                    crossingSum = r + c;
                    crossing = b;
                }
            }
            if (r >= 3 && r > bestRowLength) {
                bestRowLength = r;
                bestRow = b;
            }
            if (c >= 3 && c > bestColumnLength) {
                bestColumnLength = c;
                bestColumn = b;
            }
        }
        BlockInfo* chosen = crossing;
        if (!chosen) chosen = bestRowLength >= bestColumnLength ? bestRow : bestColumn;
        if (!chosen) return false;
        Visited rows, columns;
        clearGrid(rows);
        clearGrid(columns);
        // The runs are taken afresh from the chosen block, as it may lie elsewhere in the cluster
        // than the cell asked about. Blocks of the cluster outside these runs stay on the board.
        findMatch(chosen->row, chosen->column, 0, 1, rows, rowRun, false);
        findMatch(chosen->row, chosen->column, 1, 0, columns, columnRun, false);
        if (rowRun.size() < 3) rowRun.clear();
        if (columnRun.size() < 3) columnRun.clear();
    } else {
        if (rowRun.size() <= 2) rowRun.clear();
        if (columnRun.size() <= 2) columnRun.clear();
    }
    if (rowRun.empty() && columnRun.empty()) return false;
    doMatchBlocks();
    return true;
}

void CastleBlockGameInfo::doMatchBlocks() {
    for (std::vector<BlockInfo*>* run : {&rowRun, &columnRun}) {
        for (BlockInfo* b : *run) {
            // The kind stays in place, since collectBlock still needs it to find the reward. A
            // block in both runs is simply marked twice.
            b->state = BlockInfo::STATE_REMOVING;
            b->target = getBlockPos(b->row, b->column);
            b->ticker.reset(1);
            startEasing(*b);
        }
    }
    removeSoundIndex = (removeSoundIndex + 1) % kRemoveSounds;
    RXSound::Instance()->playEffect("block_remove" + std::to_string(removeSoundIndex) + ".mp3");
}

void CastleBlockGameInfo::checkForAllMatches() {
    if (!scanPending) return;
    scanTimer -= RXGraphics::Instance()->frameTime;
    if (scanTimer >= 0.0f) return;
    scanPending = 0;
    // Shared by the whole pass, so that a run found from its first cell is not matched again from
    // its others.
    Visited rows, columns;
    clearGrid(rows);
    clearGrid(columns);
    bool matched = false;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (checkForOneMatchBlock(r, c, rows, columns)) matched = true;
        }
    }
    if (matched) {
        scanPending = 1;
        scanTimer = kScanAgain;
    }
}

void CastleBlockGameInfo::checkAllEmptyBlock() {
    if (!refillPending) return;
    refillTimer -= RXGraphics::Instance()->frameTime;
    if (refillTimer >= 0.0f) return;
    refillPending = 0;
    const float s = RXGraphics::Instance()->scale;
    bool foundEmpty = false;
    // Bottom row first: a gap pulls the column above it down, and if the cell above was empty too,
    // the loop shifts again for the same cell.
    for (int r = kRows - 1; r >= 0; --r) {
        for (int c = 0; c < kColumns; ++c) {
            // Each shift moves one block into this cell; a cell is filled after at most r + 1.
            while (board[r][c].isEmpty() && board[r][c].state != BlockInfo::STATE_REMOVING) {
                foundEmpty = true;
                // Set before the possible return below, so that an interrupted pass is tried
                // again.
                refillTimer = kRefillRetry;
                refillPending = 1;
                for (int above = r - 1; above >= 0; --above) {
                    // Retried when the timer runs out, once the removal above is collected.
                    if (board[above][c].state == BlockInfo::STATE_REMOVING) return;
                }
                int shifted = 0;
                for (int at = r; at >= 1; --at, ++shifted) {
                    BlockInfo& to = board[at][c];
                    const BlockInfo& from = board[at - 1][c];
                    to.kind = from.kind;
                    // Takes over the drawn position of the cell above, so the block is seen
                    // falling from there instead of jumping.
                    to.position = from.position;
                    const platform::Vec2 centre = getBlockPos(at, c);
                    to.target = platform::Vec2(centre.x, centre.y + kDropLead * s);
                    to.state = BlockInfo::STATE_MOVING;
                    to.dropping = 1;
                    startEasing(to);
                    // Lower blocks start first: for a gap in row 2, rows 2 and 1 wait 0 and 1
                    // steps and the new top block waits 2.
                    to.delay = kDropStep * static_cast<float>(shifted);
                }
                BlockInfo& top = board[0][c];
                top.kind = static_cast<unsigned char>(getRndBlock());
                top.target = getBlockPos(0, c);
                top.position = platform::Vec2(top.target.x, top.target.y - cellSize);
                top.state = BlockInfo::STATE_MOVING;
                top.dropping = 1;
                startEasing(top);
                top.delay = kDropStep * static_cast<float>(shifted);
            }
        }
    }
    if (!foundEmpty) {
        scanPending = 1;
        scanTimer = kScanAgain;
    }
}

int CastleBlockGameInfo::collectBlock(BlockInfo* block) {
    if (!block || block->isEmpty()) return 0;
    const int item = blockTable.getInt(block->kind, kColRewardItem);
    int amount = blockTable.getInt(block->kind, kColRewardAmount);
    if (item == kItemBlockReward) {
        const float a = static_cast<float>(amount);
        // The lab value adds ten-thousandths of the amount: 50 with a value of 2000 becomes 50 +
        // 10 = 60.
        amount = static_cast<int>(a + a * static_cast<float>(lab()->lineValue(kRewardLine)) / 10000.0f);
    }
    castleBlockGameInfoItems()->add(static_cast<ItemInfo::ETYPE>(item), static_cast<long long>(amount));
    // Emptied after the table was read, because the kind is the row number there.
    block->kind = BlockInfo::kEmpty;
    block->state = BlockInfo::STATE_RESTING;
    placeAtCentre(*block);
    refillPending = 1;
    refillTimer = kRefillDelay;
    return amount;
}

void CastleBlockGameInfo::landBlock(BlockInfo* block) {
    if (!block) return;
    if (block->dropping) block->target = getBlockPos(block->row, block->column);
    block->dropping = 0;
    block->state = BlockInfo::STATE_RESTING;
    block->delay = 0.0f;
    heldBlock = nullptr;
    Visited rows, columns;
    clearGrid(rows);
    clearGrid(columns);
    if (checkForOneMatchBlock(block->row, block->column, rows, columns)) {
        scanPending = 1;
        scanTimer = kScanAfterLanding;
    }
}

// --- The rewarded ad

void CastleBlockGameInfo::doAdCharge() {
    if (adChargesLeft < 1) return;
    // Nothing is captured: the callback finds the board again through the user data. The charge is
    // taken there, not when the ad is asked for.
    RXShell::get().showAd([] { castleBlockGameInfoUser()->getCastleManager()->getBlockGameInfo()->adChargeDone(); }, kAdName);
}

void CastleBlockGameInfo::adChargeDone() {
    HivePlugin::Instance()->sendEvent(kAdEvent);
    // Marks the charges as today's, so that getRemainTime does not renew them before the next day.
    adChargeDay = app::FTDefaultDayTime(app::FTGetNow());
    --adChargesLeft;
    // Not capped: an ad may lift the moves above the maximum.
    castleBlockGameInfoItems()->add(ItemInfo::BLOCK_MOVES, static_cast<long long>(movesPerAd));
    castleBlockGameInfoItems()->save();
    save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}
