#pragma once
#include <json/json.h>

#include <memory>
#include <vector>

#include "online/NetDataManager.h"
#include "player/CryptoStat.h"
#include "player/KeptDocument.h"
#include "player/PlayerInfo.h"

class PlayerBattleInfo;

// The god weapons: one kind-12 record per row of "godweapondata" in table order, the
// special ones (column 1 not 0) listed again, value 0 the active index (-1 = none). So far
// the list and its badges; the weapons' growth comes with hero growth. Owned by the
// account profile; frame thread.
class GodWeaponManager : public CryptoStat {
public:
    enum VALUE : int { ACTIVE = 0 };

    GodWeaponManager() { setStat(1); }

    void init(PlayerBattleInfo* profile);
    void checkUpgrade();
    // Null when the active index is below 0 or past the list.
    PlayerInfo* getActiveGodWeapon();
    // The god weapon whose data id (stat 0) is id; null when none is.
    PlayerInfo* find(int id);

    std::vector<std::unique_ptr<PlayerInfo>> godWeapons;
    // Not owned: records of godWeapons.
    std::vector<PlayerInfo*> specialGodWeapons;
    bool firstBonusInForce = false;
    unsigned char open = 0;
    PlayerBattleInfo* owner = nullptr;

    // "godweapon" kept as the server sent it (a copy) until the weapons' growth is built.
    bool load(Json::Value document) { return m_document.load(document); }
    void save() const { m_document.save(); }

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_godweaponInfo};
};
