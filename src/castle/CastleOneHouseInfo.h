#pragma once
#include <array>
#include <string>

#include "engine/RXTime.h"
#include "graphics/RXTicker.h"
#include "player/CryptoStat.h"

class RXAnimationInfo;
class RXExcel;

// What the houses screen draws for a house: one kind of walking monster of the decorative
// lanes, or the placed unit. Display only; changes no game state.
struct HouseForce {
    RXAnimationInfo* ani = nullptr;
    std::string aniName;
    unsigned char costume = 0;
    float size = 0.55f;
    float step = 0.3f;
};

// One of the five decorative lanes of a running house: a monster walks towards the house's
// unit and falls.
struct HouseLane {
    enum MOTION : unsigned char { WALK = 1, FALL = 6 };
    static constexpr unsigned char kDrawWalk = 1, kDrawFall = 7;
    const HouseForce* force = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float step = 0.0f;
    RXTicker ticker;
    RXTicker spareTicker;
    float timer = 0.0f;
    unsigned char motion = WALK;
    unsigned char drawMotion = kDrawWalk;
    float speed = 1.0f;
    unsigned char active = 0;
};

// One house of the castle's houses: one "housetable" row. Its CryptoStat name is the area
// name. A placed unit earns gold per whole minute of the house's duration. Owned by
// CastleHouseInfo; frame thread.
class CastleOneHouseInfo : public CryptoStat {
public:
    enum VALUE : int {
        HOUSE_ID = 0,
        OPEN = 1,
        STATE = 2,
        UNIT_ID = 3,
        PICTURE = 4,
        NEED_DIFFICULTY = 5,
        NEED_CHAPTER = 6,
        NEED_STAGE = 7,
        DURATION_MS = 8,
        GOLD_PER_MINUTE = 9,
        VALUES = 10
    };
    enum STATE_CODE : int { IDLE = 0, RUNNING = 1, DONE = 2 };

    CastleOneHouseInfo() { setStat(VALUES); }

    // Clears endTime and notice.
    void init();
    // Seconds left, truncated toward zero and negative once past. Less than one second left
    // makes the house done and saves the houses.
    int getRemainTime();
    // Gold earned so far: whole minutes run x gold per minute; the whole duration once done.
    int getCurrRewardValue();
    // Gold per minute of the placed unit from the gold table by its grade and level (value
    // 9); nothing without a unit. 0 when the unit is no longer owned.
    int getCurrGoldPerValue(const RXExcel& goldTable);
    // Whether progress (difficulty, chapter, stage) reaches the requirement, compared in
    // that order.
    bool reaches(int difficulty, int chapter, int stage);

    bool isOpen() { return get(OPEN) == 1; }
    int state() { return get(STATE).getInt(); }
    int unitId() { return get(UNIT_ID).getInt(); }

    // --- The houses screen's display (LobbyCastleHouse)
    static constexpr int kLanes = 5;
    static constexpr int kForceKinds = 3;
    std::array<HouseLane, kLanes> lanes;
    int forceCount = kForceKinds;
    int forceCount2 = kForceKinds;
    std::array<HouseForce, kForceKinds> forces;
    HouseForce unitForce;
    RXTicker unitTicker;

    _FILETIME endTime{};
    std::string difficultyName;
    // "chapter - stage Clear", both counted from 1.
    std::string requirementText;
    unsigned char notice = 0;
};
