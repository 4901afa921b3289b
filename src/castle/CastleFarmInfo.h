#pragma once
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "graphics/RXTicker.h"
#include "player/CryptoStat.h"

// One plot of the farm: empty, growing a seed kind until endTime, or ripe. Opened by the farm
// level (stat 1, never saved). Frame thread.
class CastleOneFarmInfo : public CryptoStat {
public:
    enum STAT : int { ID = 0, OPEN = 1, OPEN_LEVEL = 2, UNUSED = 3, STAT_COUNT = 4 };
    enum STATE_CODE : unsigned char { STATE_EMPTY = 0, STATE_GROWING = 1, STATE_RIPE = 2 };

    CastleOneFarmInfo() { setStat(STAT_COUNT); }

    // Whole seconds left while growing (at least 0), else 0.
    long long getRemainTime();
    // Ripens a plot with under one second left and recomputes its notice.
    void checkUpgrade();
    void calBaseStat() {}

    unsigned char state = STATE_EMPTY;
    unsigned char seedIndex = 0;
    unsigned char isNotice = 0;
    _FILETIME endTime{};
    unsigned char isWaterEffect = 0;
    unsigned char isSeedEffect = 0;
    RXTicker ticker;
};

// One farm building, 0 the storehouse ("storehousetable": its power is the produce capacity)
// or 1 the windmill ("windmilltable": its power is the yield bonus in 1/10,000). Level 0 while
// closed; a level-up runs until endTime and waits in state 2 for the player. Frame thread.
class CastleFarmBuildingInfo : public CryptoStat {
public:
    enum STAT : int {
        ID = 0,
        LEVEL = 1,
        UNUSED = 2,
        OPEN_LEVEL = 3,
        POWER = 4,
        COST = 5,
        DURATION = 6,
        MAX_LEVEL = 7,
        STAT_COUNT = 8
    };
    enum STATE_CODE : unsigned char { STATE_IDLE = 0, STATE_LEVELLING = 1, STATE_FINISHED = 2 };
    static constexpr int kStorehouse = 0;
    static constexpr int kWindmill = 1;

    CastleFarmBuildingInfo() { setStat(STAT_COUNT); }

    // Stats 4 to 6 from the row of the current level (kept when there is none), 7 from the last.
    void calBaseStat();
    // Column 1 of the row whose column 0 is level; 0 when none is.
    static int getPower(int isWindmill, int level);
    long long getRemainTime();
    void checkUpgrade();

    std::string name;
    std::string subName;
    std::string desc;
    unsigned char state = STATE_IDLE;
    _FILETIME endTime{};
    unsigned char isNotice = 0;
};

// One seed kind: a "seedtable" row.
struct CastleFarmSeedInfo {
    int growSec = 0;
    int baseYield = 0;
};

// The castle farm: its level and experience (harvests feed them), six plots, two buildings,
// the seed kinds, the watering cans that refill on a timer, and the flat stat bonus of its level
// that unit stats read. Tables: "castlebasic" row 0 (15, 16), "farmtable" row 0, "seedtable",
// "storehousetable", "windmilltable"; a missing row or cell reads 0.
//
// Save document "castle_farm": {"STATS": [level, exp, can due ticks, ads left], "FARM": {plot
// id: [state, seed, end ticks]}, "BUILD": {building id: [level, state, end ticks]}}. Ids that
// name no plot or building are skipped; a seed kind outside "seedtable" empties its plot; a
// missing key or a wrong type reads the default. Owned by CastleManager; frame thread.
class CastleFarmInfo : public CryptoStat {
public:
    enum STAT : int { LEVEL = 0, EXP = 1, EXP_NEED = 2, MAX_LEVEL = 3, STAT_COUNT = 4 };
    static constexpr int kPlots = 6;
    static constexpr int kSeedKinds = 3;

    CastleFarmInfo();

    void init();
    // Experience needed, openings and the stat bonus of the current level.
    void calBaseStat();
    // Harvest experience; true when the level rose (one 300044 per level gained).
    bool addExp(int amount);
    // y x windmill power / 10,000 + y, in single precision.
    int getYield(int seedIndex);
    // The watering-can refill, every lobby frame.
    void proc();
    void checkUpgrade();
    void save();
    bool load(Json::Value& document);

    std::vector<std::unique_ptr<CastleFarmBuildingInfo>> buildings;
    std::vector<std::unique_ptr<CastleOneFarmInfo>> plots;
    std::vector<std::unique_ptr<CastleFarmSeedInfo>> seeds;
    unsigned char isNotice = 0;
    unsigned char isOpen = 0;
    std::string fileName = "castleFarmInfo.json";
    int expBase = 0;
    int maxWateringCan = 0;
    int wateringCanCutSec = 0;
    int wateringCanChargeSec = 0;
    unsigned char adCount = 0;
    unsigned char maxAdCount = 0;
    float adCutSec = 0.0f;
    _FILETIME wateringCanTime{};
    RXInteger bonusStat;
    int bonusStatPerLevel = 0;
};
