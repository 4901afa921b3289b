#pragma once
#include <string>

#include "engine/RXTime.h"
#include "player/BuffInfo.h"
#include "player/CryptoStat.h"

class VehicleManager;

// One vehicle, a row of "vehicledata" that the vehicle manager copies in. A normal vehicle
// (value 1 = 0) is usable once the account's vehicle level reaches value 8; a special one
// once it is opened (value 2, its level, above 0). The expedition state and end time belong
// to the castle ruins' trips. Owned by the vehicle manager; frame thread.
class VehicleInfo : public CryptoStat {
public:
    enum VALUE : int {
        DATA_ID = 0,
        SPECIAL_KIND = 1,  // 0 normal
        LEVEL = 2,         // special vehicle's level, 0 = not opened
        ICON = 3,
        MAX_LEVEL = 4,  // special vehicle
        LEVELUP_ITEM = 5,
        LEVELUP_NEED = 6,
        LEVEL_PROGRESS = 7,
        NEEDED_LEVEL = 8,  // normal vehicle: the vehicle level that opens it
        OPEN_ITEM = 9,
        OPEN_COST = 10,
        RUIN = 11,  // castle ruin worked, -1 none
        EXPLORE_LEVEL = 12,
        EXPLORE_EXP = 13,
        EXPLORE_NEED = 14,
        VALUES = 15
    };
    enum EXPEDITION : unsigned char { EXPEDITION_FREE = 0, EXPEDITION_AWAY = 1, EXPEDITION_RESTING = 2 };

    VehicleInfo() {
        setStat(VALUES);
        set(RUIN, -1);
        set(EXPLORE_LEVEL, 1);
    }
    // A special vehicle once levelled; another once the manager's vehicle level reaches its need.
    bool canUse();
    // Need and reward bonus of the exploration level from "riderexplorationlv"; a level
    // without a row keeps both. A special vehicle also takes its level's ability, level-up
    // item and feeds from "specialvehiclelvability" (a level without a row keeps them) and
    // its maximum level from its last row (-1 without rows).
    void calBaseStat();
    // Whole seconds until expeditionEndTime, never below 0.
    int getRemainTime() const;
    // A rest with less than one second left ends (state free, end time cleared) and the
    // vehicles are saved. A special vehicle's notice: one open item held while it is
    // closed, the level-up need held while it is below its maximum.
    void checkUpgrade();
    // Adds experience; each reached need is taken from the total and raises the level by
    // one. A need not above 0 stops the climb (the loop would never end).
    void addExploreExp(int gain);

private:
    void calSpecialLevel();

public:

    // Nothing here: the vehicle level and enchants grow through the manager, a special
    // vehicle through the vehicle screen.
    void doLevelup(unsigned char) {}
    bool canLevelup() { return false; }
    bool isMaxLevel() { return false; }

    VehicleManager* owner = nullptr;
    unsigned char special = 0;
    unsigned char notice = 0;
    // Object of the hero animation the rider sits on.
    unsigned char heroObjIdx = 0;
    // Columns 5 and 7 of its row over 10,000.
    float factor1 = 0.0f;
    float factor2 = 0.0f;
    std::string aniName;
    // Row of "string_vehicleabilitydesc" for the ability.
    std::string desc;
    BuffInfo ability;
    // A special vehicle's ability of its level; counts while it is opened.
    BuffInfo specialAbility;
    // The level ability's value text at the next level ("" at the last).
    std::string nextLevelValueText;
    unsigned char expeditionState = EXPEDITION_FREE;
    _FILETIME expeditionEndTime{};
    // Reward bonus of the exploration level, in 1/10,000.
    int explorationBonus = 0;
};
