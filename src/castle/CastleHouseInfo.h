#pragma once
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "castle/CastleOneHouseInfo.h"
#include "engine/RXExcel.h"
#include "player/ItemInfo.h"

class PlayerInfo;

// The castle's houses, one per "housetable" row in table order. A house opens once the
// player's (difficulty, chapter, stage) reaches its requirement; a placed, started unit
// earns gold (item 300001) per whole minute of the house's duration at the rate
// "areadefenceunitgoldtable" gives its grade and level. Saved as "castle_house": "HOUSE"
// holds [state, unit data id, end time] per open house by decimal house id; null when no
// house is open. A saved id naming no house is skipped. A house whose unit is not owned
// (sold, or its record not downloaded yet) counts as empty; its saved unit stays, so a
// download in any order loses nothing. Owned by CastleManager; frame thread.
class CastleHouseInfo {
public:
    static constexpr int kGold = ItemInfo::GOLD;
    static constexpr int kTextCollectAllTitle = 395;

    CastleHouseInfo();
    CastleHouseInfo(const CastleHouseInfo&) = delete;
    CastleHouseInfo& operator=(const CastleHouseInfo&) = delete;

    void init() { notice = 0; }
    // One house per "housetable" row, idle, locked and empty.
    void initHouses();
    // Some open house is empty and some owned unit sits in no open house.
    bool isDeployableUnit();
    // Opens the houses progress reaches and recomputes every mark.
    void checkUpgrade();
    void save();
    // The save document the houses would write: null when none is open.
    Json::Value toDocument();
    bool load(const Json::Value& document);

    // --- Actions of the houses screen
    // Places an owned unit (kind 2, level above 0) in an open idle house; false otherwise.
    bool placeUnit(CastleOneHouseInfo* house, int unitDataId);
    // Starts an open idle house that holds a unit.
    bool start(CastleOneHouseInfo* house);
    // Every open idle house takes the last free unit of the moment and starts; the count
    // of houses started.
    int equipAll();
    // Collects every done house ("CHC"); the gold paid, 0 when none was done.
    int collectAll();
    // Collects one done house ("CHR"); the gold paid.
    int collect(CastleOneHouseInfo* house);

    CastleOneHouseInfo* find(int houseId);
    // The player's units free for a house, in unit-list order, into the player state's
    // shared display list; the count.
    int fillCandidates();

    std::string localFileName = "castleHouseInfo.json";
    RXExcel goldTable;
    std::vector<std::unique_ptr<CastleOneHouseInfo>> houseList;
    unsigned char notice = 0;
    unsigned char isOpen = 0;
    unsigned char hasDeployableUnit = 0;
    unsigned char hasDoneHouse = 0;

private:
    static bool isCandidate(PlayerInfo* unit);
    // The house holds a unit the player owns.
    static bool holdsUnit(CastleOneHouseInfo* house);
    // Grants the gold under the reason and opens the lobby's reward popup with the title.
    int payOut(int amount, const char* reason, const std::string& title);
};
