#pragma once
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "player/CryptoStat.h"
#include "player/PlayerInfo.h"

class PlayerBattleInfo;

// The god weapons: one kind-12 record per row of "godweapondata" in table order; normal
// weapons (column 1 = 0) are owned from the start at level 1, special ones once opened.
// Value 0 is the active weapon's index in godWeapons (-1 = none); the god weapon screen
// writes it. Persists as the save document "godweapon". Owned by the account profile;
// frame thread only.
//
// A document from the server may hold anything: wrong types read as 0, ids of no weapon are
// skipped.
class GodWeaponManager : public CryptoStat {
public:
    enum VALUE : int { ACTIVE = 0 };

    GodWeaponManager() { setStat(1); }
    ~GodWeaponManager() override { release(); }

    // Builds the records from the table (the profile is kept, not read).
    void init(PlayerBattleInfo* profile);
    // noticeAny while no weapon is active or one can level up; noticeNormal / noticeSpecial
    // for a record of that kind that can.
    void checkUpgrade();
    // Null when the active index is below 0 or past the list.
    PlayerInfo* getActiveGodWeapon();
    // The record whose stat 0 is id; null when none is.
    PlayerInfo* find(int id);
    // "godweapon": "USE" value 0; "NORMAL" {id: [level, progress]} and "SPECIAL" {id: [level]}
    // for records above level 0; "RESET" resetFlag. Hands it over, then checkUpgrade().
    void save();
    Json::Value saveDocument();
    // Reads the document above ("RESET" is not read back); true.
    bool load(Json::Value document);
    // Reads localFileName from the download folder; nothing calls it.
    bool load();

    // Present for callers; level-ups are the god weapon screen's.
    int getLevelupItemOnHand(PlayerInfo* weapon);
    bool doLevelup(PlayerInfo*, int) { return false; }
    void calBaseStat() {}
    // Deletes the records and empties the lists.
    void release();

    // Owning, in "godweapondata" row order: value 0 indexes it.
    std::vector<std::unique_ptr<PlayerInfo>> godWeapons;
    // Views of godWeapons, each kind in table order.
    std::vector<PlayerInfo*> normalGodWeapons;
    std::vector<PlayerInfo*> specialGodWeapons;
    bool firstBonusInForce = false;
    unsigned char noticeAny = 0;
    unsigned char noticeNormal = 0;
    unsigned char noticeSpecial = 0;
    // Content 28; set by the content-unlock manager.
    unsigned char contentOpen = 0;
    // Nothing changes it; written as "RESET".
    unsigned char resetFlag = 0;
    std::string localFileName = "godweaponInfo.json";
    PlayerBattleInfo* owner = nullptr;
};
