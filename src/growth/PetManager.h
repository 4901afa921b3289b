#pragma once
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "battle_ui/BuffInfo.h"
#include "player/PlayerInfo.h"

class PlayerBattleInfo;

// The pets: kind-18 records told apart by a 64-bit unique id, the extra pet abilities (each
// with a unique id too) and the equipped pet's id (0 = none). The account profile saves
// and loads both lists in "player_battle" ("DRAGON", "DRAGON_EXSKILL"): a pet is
// [data id, level, level-up progress, then values 3, 8 and 5 of each of its three
// abilities], an extra ability [values 3, 8, 5]. Owned by the account profile; frame thread.
class PetManager {
public:
    static constexpr int kPetFields = 12;

    void init(PlayerBattleInfo*) {}
    void checkUpgrade() {}
    // Null when the equipped id names no pet.
    PlayerInfo* getEquipPet();
    // Rebuild the lists from the document's objects; keys that are not decimal ids and
    // values that are not arrays are skipped, missing elements read as 0.
    void addPets(const Json::Value& pets);
    void addSkills(const Json::Value& skills);
    Json::Value savePets() const;
    Json::Value saveSkills() const;
    // A new pet of that data id at level 1 under a fresh unique id.
    PlayerInfo* createPet(int dataId);

    std::vector<std::unique_ptr<PlayerInfo>> pets;
    std::vector<std::unique_ptr<BuffInfo>> extraSkills;
    std::uint64_t equippedPetId = 0;
    unsigned char open = 0;
};
