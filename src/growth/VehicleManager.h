#pragma once
#include <json/json.h>

#include <array>
#include <memory>
#include <vector>

#include "battle_ui/BuffInfo.h"
#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "online/NetDataManager.h"
#include "player/CryptoStat.h"
#include "player/KeptDocument.h"

class VehicleManager;

// One vehicle: value 0 its data id, 2 its level, 3 its icon frame, 7 a special vehicle's level-up progress,
// 8 the vehicle level that opens it; 11 the castle ruin it works (-1 none), 12 its
// exploration level, 13 its exploration experience, 14 the experience the next exploration
// level needs. The expedition state and end time belong to the castle ruins' trips.
class VehicleInfo : public CryptoStat {
public:
    enum VALUE : int {
        DATA_ID = 0,
        LEVEL = 2,
        ICON = 3,
        LEVEL_PROGRESS = 7,
        NEEDED_LEVEL = 8,
        RUIN = 11,
        EXPLORE_LEVEL = 12,
        EXPLORE_EXP = 13,
        EXPLORE_NEED = 14,
        VALUES = 15
    };
    enum EXPEDITION : unsigned char { EXPEDITION_FREE = 0, EXPEDITION_AWAY = 1, EXPEDITION_RESTING = 2 };

    VehicleInfo() {
        setStat(VALUES);
        set(RUIN, -1);
    }
    // A special vehicle once levelled; another once the manager's vehicle level reaches its need.
    bool canUse();
    // Need and reward bonus of the exploration level from "riderexplorationlv"; a level
    // without a row keeps both.
    void calBaseStat();
    // Whole seconds until expeditionEndTime, never below 0.
    int getRemainTime() const;
    // A rest with less than one second left ends (state free, end time cleared) and the
    // vehicles are saved.
    void checkUpgrade();
    // Adds experience; each reached need is taken from the total and raises the level by
    // one. A need not above 0 stops the climb (the loop would never end).
    void addExploreExp(int gain);

    VehicleManager* owner = nullptr;
    unsigned char special = 0;
    BuffInfo ability;
    unsigned char expeditionState = EXPEDITION_FREE;
    _FILETIME expeditionEndTime{};
    // Reward bonus of the exploration level, in 1/10,000.
    int explorationBonus = 0;
};

// The vehicles: value 0 the vehicle level, 5 the equipped vehicle's index (-1 = none),
// 6 to 8 the enchant levels. So far what the account profile and the hero read; the
// vehicle tables come with hero growth, so the list stays empty. Owned by the account
// profile; frame thread.
class VehicleManager : public CryptoStat {
public:
    enum VALUE : int { LEVEL = 0, EQUIPPED = 5 };

    VehicleManager() { setStat(9); }

    // No vehicle equipped; the stat bonus of the vehicle level.
    void init();
    // statBonus := column 1 of the "vehiclelvuptable" row of the vehicle level (value 0);
    // 0 without a row.
    void calStatBonus();
    // Each vehicle's own check (a finished rest ends).
    void checkUpgrade();
    // Null for -1 or an index outside the list.
    VehicleInfo* getEquipVehicleInfo();
    // The first vehicle whose data id (value 0) is id; null when none is.
    VehicleInfo* find(int id);

    std::vector<std::unique_ptr<VehicleInfo>> vehicles;
    // Each in force while the enchant level of values 6, 7 and 8 is above 0.
    std::array<BuffInfo, 3> enchantAbilities;
    RXInteger statBonus;
    bool bonusInForce = false;
    unsigned char open = 0;

    // "vehicle" kept as the server sent it until the vehicle tables are read.
    bool load(Json::Value& document) { return m_document.load(document); }
    // "vehicle": "stats" [values 0, 1, 5, 6, 7, 8]; "NORMAL" and "SPECIAL" keyed by the
    // decimal vehicle id, one member per usable vehicle, with its expedition state, ruin,
    // exploration level and experience and end time (a special one led by its level and
    // level-up progress). Written over the document the server sent: its "stats" and the
    // members of vehicles not in the list stay as they came.
    void save();

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_vehicle};
};
