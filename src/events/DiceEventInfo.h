#pragma once
#include <json/json.h>

#include <memory>
#include <vector>

#include "engine/RXCryptoInteger.h"
#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"
#include "player/REWARD_INFO.h"

// One space of the dice board ("diceboardevent" row).
class BoardOneSpaceInfo {
public:
    // What arriving on a space does (LobbyEventDice / DiceBoardController).
    enum Kind : int { START = 0, REWARD = 1, STOP = 2, DIMENSION = 3 };

    int number = 0;
    int kind = REWARD;
    REWARD_INFO reward;
};

// One cumulative reward ("dicecumulativecnttable" row): paid once per board cycle when the
// roll count reaches its threshold.
class DiceCumulativeCntInfo {
public:
    int threshold = 0;
    unsigned char claimed = 0;
    REWARD_INFO reward;
};

// The dice board event (kind 6): a ring of 24 spaces, two dice per roll (asset 300048), laps
// and the final reward after the required laps, cumulative rewards by roll count, daily
// missions and packages. This record holds the tables and the state and persists them in
// "dice_board"; the board's rules are DiceBoardController's. Frame thread (load is handed
// over at login).
// Bad input: a stored position outside the board or stop tries above 3 are clamped with a
// log line; a missing or mistyped member keeps the built value; a document of another event
// id only resets the event's package bought counts.
class DiceEventInfo : public KeptEventInfo {
public:
    static constexpr int kSpaces = 24;
    static constexpr int kStopRolls = 3;  // rolls that stay on a stop space; the next one leaves
    static constexpr int kPackageDailyGroup = 279014;

    DiceEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_dice_board, 1) {}
    ~DiceEventInfo() override { release(); }

    // Missions ("dicemissiontabel") and packages ("diceeventpackagetable"); the quest day one
    // day back, so the first notice recompute resets the missions.
    void initQuest() override;
    // The board ("diceeventtable", "diceboardevent", "dicecumulativecnttable").
    void loadData();
    // Frees the spaces and the cumulative rewards.
    void release();
    // The first space of that number, or null.
    BoardOneSpaceInfo* findBoardSpaceInfo(int number);
    // A new board cycle: cumulative rewards unclaimed, roll and lap counts 0, final reward not
    // taken. The pawn stays where it stands.
    void resetDice();
    // The daily mission reset (when the quest day lies before today's start); returns 0.
    long long getQuestRemainTime() override;
    void checkUpgrade() override;
    // Missions of the kind short of their goal gain the amount, capped; true on a change.
    bool updateQuest(int missionKind, long long amount) override;
    void load(Json::Value document) override;
    Json::Value getSaveData() override;

    // Every cumulative reward claimed.
    bool isAllCumulativeClaimed() const;

    REWARD_INFO finalReward;
    RXCryptoInteger requiredLaps;
    RXCryptoInteger rollCount;
    RXCryptoInteger lapCount;
    int position = 0;
    unsigned char finalRewardTaken = 0;
    int stopTries = 0;
    std::vector<std::unique_ptr<BoardOneSpaceInfo>> spaces;
    // Drawing order of the spaces (not owned), rebuilt by the screen.
    std::vector<BoardOneSpaceInfo*> drawOrder;
    std::vector<std::unique_ptr<DiceCumulativeCntInfo>> cumulativeRewards;
    int showcaseItemId = 0;
};
