#pragma once
#include <json/json.h>

#include <string>
#include <vector>

#include "castle/BlockInfo.h"
#include "engine/RXExcel.h"
#include "engine/RXTime.h"
#include "platform/Geometry.h"

// The castle's block-matching game: a board of 7 rows by 6 columns (row 0 at the top). A swap
// of two neighbours costs one block move (300039); runs of three or more of a kind are
// removed, each removed block pays its kind's reward, the blocks above fall and new ones drop
// in. Moves refill over time up to a maximum that laboratory lines raise; rewarded ads add
// moves a few times a day. Tables: "castlebasic" row 0 (0 base maximum, 1 refill period ms,
// 2 ad charges a day, 3 moves per ad) and "castleblock" (per kind: 2 reward item, 3 amount,
// 4 draw weight of 10,000).
//
// The screen drives the board: touchPress / touchMove / touchRelease for a move, the full
// scan and the refill pass once a frame, collectBlock when a removal ends and landBlock when a
// block in motion arrives. A "castleblock" with fewer than two kinds of non-zero weight is
// reported when loaded, and the draw then accepts a repeated kind.
//
// Save document "block": {"AT": ad-charge day ticks, "RAT": last refill ticks, "CNT": charges
// left, "BLOCK": 7 arrays of 6 kinds}. A missing key or a wrong type reads the default; a kind
// outside the table (other than 255) loads as empty. Owned by CastleManager; frame thread.
class CastleBlockGameInfo {
public:
    static constexpr int kRows = 7;
    static constexpr int kColumns = 6;
    static constexpr int kRemoveSounds = 5;
    static constexpr int kEasingCurve = 6;
    static constexpr float kRefillDelay = 0.2f;
    static constexpr float kRefillRetry = 1.0f;
    static constexpr float kScanAgain = 1.0f;
    static constexpr float kScanAfterLanding = 2.0f;
    static constexpr float kDropStep = 0.05f;
    static constexpr float kTickerSpeed = 1.5f;
    // Laboratory lines that raise the maximum, lengthen the period and raise 300012 rewards.
    static constexpr int kMoveLines[3] = {4, 11, 16};
    static constexpr int kPeriodLine = 5;
    static constexpr int kRewardLine = 7;
    static constexpr int kGuildMissionKind = 7;
    static constexpr int kRepeatQuestKind = 6;
    static constexpr const char* kAdEvent = "AD_Castle";
    static constexpr const char* kAdName = "Block game charge move count";

    CastleBlockGameInfo();

    void init();
    // Geometry, then a drawn kind in every cell; a full scan runs on the first frame.
    void setAllBlocks();
    // The move refill (every lobby frame).
    void proc();
    // The notice flags and the daily ad-charge reset.
    void checkUpgrade();
    // Seconds by which adChargeDay lies after the start of today, or 0 after a reset.
    long long getRemainTime();
    void save();
    bool load(Json::Value& document);

    // The kind draw: by weight, never the last kind drawn (see the class note).
    int getRndBlock();
    platform::Vec2 getBlockPos(int row, int column) const;
    // (row, column) under a point as floats, or (-1, -1) outside the board area.
    platform::Vec2 getBlockIdx(platform::Vec2 point) const;
    // The cell under a point, or null outside the 7 x 6 cells.
    BlockInfo* getBlock(platform::Vec2 point);
    BlockInfo* cell(int row, int column);

    // --- A move, as the screen's touch handling calls it.
    void touchPress(platform::Vec2 point, int touchId);
    void touchMove(platform::Vec2 point);
    void touchRelease() { heldBlock = nullptr; }

    // --- Matches.
    using Visited = bool[kRows][kColumns];
    bool checkForOneMatchBlock(int row, int column, Visited& rowVisited, Visited& columnVisited);
    void checkForAllMatches();
    void checkAllEmptyBlock();
    // A removed block's reward, then its cell empties and a refill pass is armed; the amount
    // paid (0 for an empty cell).
    int collectBlock(BlockInfo* block);
    // A block in motion arrived: it rests and is tested for matches.
    void landBlock(BlockInfo* block);

    // --- The rewarded ad: only while charges are left.
    void doAdCharge();
    void adChargeDone();

    // Whole moves held (300039).
    long long moves() const;

    _FILETIME adChargeDay{};
    _FILETIME lastRefillTime{};
    unsigned char movesFullNotice = 0;
    unsigned char blockOpen = 0;
    unsigned char slotNotice = 0;
    std::string localFileName = "blockInfo.json";
    RXExcel blockTable;
    BlockInfo board[kRows][kColumns];
    int lastDrawnKind = -1;
    int maxMoves = 0;
    int baseMaxMoves = 0;
    int adChargeMax = 0;
    int adChargesLeft = 0;
    int movesPerAd = 0;
    float refillPeriod = 0.0f;
    int removeSoundIndex = 0;
    BlockInfo* heldBlock = nullptr;
    signed char directions[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    float cellSize = 0.0f;
    platform::Vec2 designOrigin;
    platform::Vec2 boardOrigin;
    platform::Vec2 boardEnd;
    unsigned char refillPending = 0;
    float refillTimer = 0.0f;
    unsigned char scanPending = 0;
    float scanTimer = 0.0f;
    std::vector<BlockInfo*> rowRun, columnRun, cluster, crossRowRun, crossColumnRun;

private:
    void loadTable();
    int drawableRows() const;
    void startEasing(BlockInfo& block);
    // The stretch of kind through (row, column) along one axis into out.
    void findMatch(int row, int column, int rowStep, int columnStep, Visited& visited, std::vector<BlockInfo*>& out,
                   bool stopAtMoving);
    void findCrossMatch(int row, int column, Visited& visited);
    void findCrossMatchOneBlock(BlockInfo* block, int* rowLength, int* columnLength);
    void doMatchBlocks();
    void placeAtCentre(BlockInfo& block);

    // Kinds of non-zero weight, counted when the table is loaded.
    int m_weightedKinds = 0;
    int m_totalWeight = 0;
};
