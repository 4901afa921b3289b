#pragma once
#include <json/json.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXExcel.h"
#include "engine/RXInteger.h"
#include "growth/VehicleInfo.h"
#include "player/BuffInfo.h"
#include "player/CryptoStat.h"

// The player's vehicles: the one account-wide vehicle level with its experience, the three
// vehicle enchants and the vehicles of "vehicledata" (normal ones unlocked by the vehicle
// level, special ones opened and levelled with items), and which one the hero rides. Built
// from the tables by init(); persists as the save document "vehicle". Owned by the account
// profile; frame thread only (the save download hands its document to the frame thread).
//
// A document from the server may hold anything: wrong types read as the defaults, ids of no
// vehicle are skipped, and levels outside the tables are clamped to them.
class VehicleManager : public CryptoStat {
public:
    enum VALUE : int {
        LEVEL = 0,         // vehicle level, from 1
        EXP = 1,           // level-up items used since the last level-up
        MAX_LEVEL = 2,     // rows of "vehiclelvuptable"
        LEVELUP_ITEM = 3,  // of the current level
        EXP_NEED = 4,
        EQUIPPED = 5,  // index in vehicles, -1 none
        ENCHANT_FIRST = 6,
        ENCHANT_LAST = 8,
        MAX_ENCHANT = 9,  // column 0 of the last row of "enchantratetable"
        VALUES = 10
    };
    static constexpr int kEnchants = 3;
    // Game-log type of a vehicle level-up.
    static constexpr int kLevelupLogType = 6;
    // UI text of the popup for too few enchant items.
    static constexpr int kNoEnchantItemText = 836;

    VehicleManager() { setStat(VALUES); }
    ~VehicleManager() override { release(); }

    // Builds the vehicles and the enchant lines from the tables; level 1, none equipped.
    void init();
    // Level row of "vehiclelvuptable": maximum level, bonus, level-up item and need; the
    // level is lowered to the maximum. A level without a row changes nothing further.
    void calBaseStat();
    // The three enchant abilities, their next-level texts, chances and costs; each enchant
    // level is first lowered to the maximum enchant level.
    void calEnchantBaseStat();
    bool isMaxLevel() { return get(LEVEL) >= get(MAX_LEVEL); }
    int getLevelupItemOnHand();
    // Held amount of the cost item of enchant slot 0..2; 0 for another slot.
    int getEnchantItemOnHand(int slot);
    // Uses count level-up items; true when the vehicle level rose. Refused (false, nothing
    // changes) for a count below 1, more than held, or at the maximum level. The caller
    // saves.
    bool doLevelup(int count);
    // One attempt on enchant slot 0..2: the cost is paid whether it succeeds or not; true on
    // success, which saves. Too few items: popup with UI text 836, nothing paid. At the
    // maximum enchant level or for another slot nothing happens.
    bool doEnchant(int slot);
    // Equips a vehicle of the list and saves; nothing for another.
    void doEquip(VehicleInfo* vehicle);
    // Unequips and saves; nothing when none is equipped.
    void doUnEquip();
    VehicleInfo* getEquip() { return getEquipVehicleInfo(); }
    // Null for -1 or an index outside the list.
    VehicleInfo* getEquipVehicleInfo();
    // The first vehicle whose data id (value 0) is id; null when none is.
    VehicleInfo* find(int id);
    // Hero animation object of the vehicle with that id; 0 when none.
    int getHeroObjIdx(int id);
    // "vehicle": "stats" [values 0, 1, 5, 6, 7, 8]; "NORMAL" and "SPECIAL" keyed by the
    // decimal vehicle id, one member per usable vehicle: [state, ruin, exploration level,
    // exploration experience, end time] (a special one led by its level and level-up
    // progress). The end time is an unsigned 64-bit tick count.
    void save();
    Json::Value saveDocument();
    // Reads the document above; true. Missing elements and wrong types read as the defaults.
    bool load(Json::Value& document);
    // Reads localFileName from the download folder; nothing calls it.
    bool load();
    // The badges: level-up, enchant slots, special vehicles, any.
    void checkUpgrade();
    // Deletes every vehicle and empties the lists.
    void release();

    // Owning, in "vehicledata" row order: value 5 indexes it.
    std::vector<std::unique_ptr<VehicleInfo>> vehicles;
    // Views of vehicles, each kind in table order.
    std::vector<VehicleInfo*> normalVehicles;
    std::vector<VehicleInfo*> specialVehicles;
    // Column 1 of the level row, added to the hero's stat bonuses; nextLevelBonus that of
    // the following row (kept at the last level).
    RXInteger levelBonus;
    RXInteger nextLevelBonus;
    bool bonusInForce = false;
    // "vehicleenchant", rows 0..2 the enchant slots: string column 0 type, 1 base, 2 step.
    RXExcel enchantTable;
    std::array<BuffInfo, kEnchants> enchantBuffs;
    // Of each slot's current level, from "enchantratetable".
    std::array<int, kEnchants> enchantRate{};
    std::array<int, kEnchants> enchantItem{};
    std::array<int, kEnchants> enchantCost{};
    // The next level's ability value as "%.2f%%".
    std::array<std::string, kEnchants> nextEnchantText;
    unsigned char noticeAny = 0;
    unsigned char noticeLevelup = 0;
    unsigned char noticeSpecial = 0;
    unsigned char noticeEnchantAny = 0;
    std::array<unsigned char, kEnchants> noticeEnchantSlot{};
    // Content 27; set by the content-unlock manager.
    unsigned char contentOpen = 0;
    std::string localFileName = "vehicle.json";

private:
    bool validEnchantSlot(int slot) const { return slot >= 0 && slot < kEnchants; }
};
