#pragma once
#include <string>

#include "engine/RXTime.h"
#include "graphics/RXTicker.h"
#include "player/BuffInfo.h"
#include "player/CryptoStat.h"

// One research line of the laboratory: one "labtable" row, read through the table registry by
// the line's id. Its level's value is a passive ability of every unit (the BuffInfo of source
// kind 21) and, by the line's position in the laboratory's list, a bonus of other rules.
//
// Researching costs an item amount and time; at the end the line waits in state 2 until the
// player completes it, which raises the level. Owned by CastleLabInfo; frame thread.
class CastleOneLabInfo : public CryptoStat {
public:
    enum STAT : int {
        ID = 0,
        AVAILABLE = 1,
        LEVEL = 2,
        ICON = 3,
        DISPLAY_KIND = 4,
        VALUE = 5,
        MAX_LEVEL = 6,
        STATE = 7,
        RESEARCH_SECONDS = 8,
        COST_ITEM = 9,
        COST_AMOUNT = 10,
        STAT_COUNT = 11
    };
    enum STATE_CODE : int { STATE_IDLE = 0, STATE_RESEARCHING = 1, STATE_FINISHED = 2 };
    // Game-log type of research starts and completions.
    static constexpr int kLogType = 25;
    // Guild mission kind that counts the cost of research started.
    static constexpr int kGuildMissionKind = 10;

    CastleOneLabInfo();

    // Availability, the table values at the current level, the texts and the ability.
    void calBaseStat();
    // Below the maximum level, idle, and the cost item held.
    bool canLevelup();
    bool isMaxLevel();
    // Starts a research when canLevelup: pays (pay 1), reports the cost to the guild, sets the
    // finish time, logs, saves and asks for an upload. Nothing otherwise.
    void doLevelUpStart(unsigned char pay);
    // Whole seconds to finishTime; under one second left (or past) the line becomes finished.
    long long getRemainTime();
    // Level + 1, idle, recomputed, no finish time.
    void doLevelup();
    // The player's completion of a finished line: the power snapshot, doLevelup, save, the
    // completion effect, the log and the upload. Nothing unless the line is finished.
    void doLevelupComplete();
    // Moves the finish time seconds earlier; the state changes at the next check.
    void reduceTime(int seconds);

    _FILETIME finishTime{};
    std::string descText;
    std::string requirementTitle;
    std::string requirementStage;
    BuffInfo ability;
    unsigned char lineNotice = 0;
    unsigned char levelUpEffect = 0;
    RXTicker levelUpTicker;
};
