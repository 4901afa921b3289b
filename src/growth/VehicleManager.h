#pragma once
#include <json/json.h>

#include <array>
#include <memory>
#include <vector>

#include "battle_ui/BuffInfo.h"
#include "engine/RXInteger.h"
#include "online/NetDataManager.h"
#include "player/CryptoStat.h"
#include "player/KeptDocument.h"

class VehicleManager;

// One vehicle: value 0 its data id, 2 its level, 3 its icon frame, 8 the vehicle level that
// opens it.
class VehicleInfo : public CryptoStat {
public:
    enum VALUE : int { DATA_ID = 0, LEVEL = 2, ICON = 3, NEEDED_LEVEL = 8 };
    VehicleInfo() { setStat(9); }
    // A special vehicle once levelled; another once the manager's vehicle level reaches its need.
    bool canUse();

    VehicleManager* owner = nullptr;
    unsigned char special = 0;
    BuffInfo ability;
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
    void checkUpgrade() {}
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

    // "vehicle" kept as the server sent it until the vehicle tables are read; save hands it back.
    bool load(Json::Value& document) { return m_document.load(document); }
    void save() const { m_document.save(); }

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_vehicle};
};
