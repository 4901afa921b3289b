#pragma once
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/RXCryptoInteger.h"
#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"
#include "player/REWARD_INFO.h"

// One square of a bingo board: its position (0 to 24, rows of five from the top left) and
// its mission (QuestInfo values 1 kind, 2 goal, 3 progress, 4 cleared).
class BingoBlock {
public:
    bool isCleared() { return mission.get(QuestInfo::REWARD_TAKEN) != 0; }
    int position = 0;
    QuestInfo mission;
};

// One line of five blocks ("bingotable" row) and its reward.
class BingoLineClear {
public:
    int id = 0;
    std::vector<int> blocks;
    REWARD_INFO reward;
};

// One board: 25 blocks, the table's lines, the board reward and its clear flag.
class BingoGameInfo {
public:
    // The block at a position, or null outside the board.
    BingoBlock* block(int position) const {
        return position >= 0 && position < static_cast<int>(blocks.size()) ? blocks[static_cast<std::size_t>(position)].get()
                                                                            : nullptr;
    }
    bool isAllBlocksCleared() const;

    int index = 0;
    std::vector<std::unique_ptr<BingoBlock>> blocks;
    std::vector<std::unique_ptr<BingoLineClear>> lines;
    REWARD_INFO reward;
    bool clear = false;
};

// One capsule outcome ("capsulegachatable" row): weight per 10,000 and reward.
class BingoGachaInfo {
public:
    int id = 0;
    int weight = 0;
    REWARD_INFO reward;
};

// The bingo event (kind 8): a capsule gacha (tickets 300061, pulls of one or ten, a special
// reward every gacha-goal pulls) and three 5 x 5 boards of missions worked one block at a time
// from three offered at random; lines of five and whole boards pay. Ads may finish a mission
// a few times a day. Document "money_consume". The pull and claim rules are BingoController's.
// Frame thread (load is handed over at login).
// Bad input: a block in progress, a block or a board index outside its table loads (or is
// read) as none, with a log line; a missing or mistyped member keeps the current value; a
// short "BINGO_BLOCK" reads 0 for the missing entries; a document of another event id only
// resets the event's package bought counts.
class BingoEventInfo : public KeptEventInfo {
public:
    static constexpr int kBoards = 3;
    static constexpr int kBlocks = 25;
    static constexpr int kOffered = 3;
    static constexpr int kWeightBase = 10000;
    static constexpr int kPackageDailyGroup = 279053;

    BingoEventInfo();
    ~BingoEventInfo() override { release(); }

    // Packages ("bingpackage").
    void initQuest() override;
    // Boards, blocks, lines and the capsule table.
    void loadData();
    void release();

    bool isBingoGameAllClear() const;
    // 2 when board 1 is clear, else 1 when board 0 is, else 0.
    int getPlayingBingoGameIdx() const;
    BingoGameInfo* getPlayingBingoGame() const { return board(getPlayingBingoGameIdx()); }
    bool isBingoOpen(int index) const;
    BingoGameInfo* board(int index) const {
        return index >= 0 && index < static_cast<int>(boards.size()) ? boards[static_cast<std::size_t>(index)].get()
                                                                     : nullptr;
    }

    // At least count capsule tickets held.
    bool isCanGacha(int count) const;
    // Draws count results (spends nothing); returns how many were drawn (0 without a table).
    int doGachaPick(int count);
    // The entry a draw of v (0 to 9,999) takes: the first whose running weight passes v, else
    // the last; null without entries.
    BingoGachaInfo* gachaEntryFor(int v) const;
    // Up to three of the board's uncleared blocks, in a random order (all when fewer).
    void doSetRndThreeBlock(BingoGameInfo* board);
    // The daily refill of ad clears; the signed ad timer - today's start in thousands of ticks.
    long long getADRemainTime();
    void checkUpgrade() override;
    bool updateQuest(int kind, long long amount) override;
    void load(Json::Value document) override;
    Json::Value getSaveData() override;
    // Block in progress = position on the selected board (-1: none).
    void setBlockInProgress(int position);

    std::vector<std::unique_ptr<BingoGameInfo>> boards;
    std::vector<std::unique_ptr<BingoGachaInfo>> gachaEntries;
    std::vector<std::unique_ptr<REWARD_INFO>> pullResults;
    RXCryptoInteger gachaGoal;
    RXCryptoInteger gachaCount;
    REWARD_INFO specialReward;
    bool specialReceived = false;
    int showcaseId = 0;
    std::string showcaseAnimation;
    int showcaseRow = 0;
    int selectedBoardIdx = 0;
    BingoGameInfo* selectedBoard = nullptr;
    std::vector<int> offeredBlocks;
    int selectedBlock = -1;
    int blockInProgressIdx = -1;
    BingoBlock* blockInProgress = nullptr;
    bool boardClearAni = false;
    bool lineClearAni = false;
    bool missionClearAni = false;
    int clearedBlock = -1;
    std::vector<BingoLineClear*> linesThroughBlock;
    std::vector<BingoLineClear*> completedLines;
    _FILETIME adTimer;
    int dailyAdClears = 0;
    int adClearsLeft = 0;
    bool capsuleNotice = false;
    bool missionNotice = false;
};
