#pragma once
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "player/BuffInfo.h"
#include "player/PlayerInfo.h"

class PlayerBattleInfo;

// The pets: kind-18 records told apart by a 64-bit unique id, the free pet skills (taken out
// of pets and not yet injected, each with a unique id of its own) and the equipped pet's id
// (0 = none). The account profile saves and loads both lists in "player_battle"
// ("DRAGON", "DRAGON_EXSKILL"): a pet is [pet id, level, exp, then skill id, rate and value
// of each of its three skill slots], a free skill [skill id, rate, value].
//
// A pet's skill slots open by grade: slot 0 always, slot 1 from grade 1, slot 2 at grade 2.
// Slot 0 holds the innate skill; an empty open slot is a pet skill of id 0.
//
// A pet or skill that leaves a list is deleted at once; the pet screen drops its own
// references first. Owned by the account profile; frame thread, except addPets and
// addSkills, which the save download runs before the lobby's screens exist.
class PetManager {
public:
    static constexpr int kPetFields = 12;
    static constexpr int kSkillSlots = 3;
    // Game-log type of every pet change.
    static constexpr int kLogType = 4;
    // "dragontable" columns.
    static constexpr int kEvolvesToColumn = 3;
    static constexpr int kFirstInnateColumn = 11;
    static constexpr int kInnateChoices = 4;

    void init(PlayerBattleInfo*) {}
    // Sets notice: the equipped pet below its maximum level with one of its level-up item
    // held; with none equipped, any pet owned.
    void checkUpgrade();
    // Null when the equipped id names no pet.
    PlayerInfo* getEquipPet();
    PlayerInfo* findPet(std::uint64_t uniqueId);
    // List position of the pet with the same unique id; -1 for none or null.
    int getPetIndex(PlayerInfo* pet);

    // Append the pets of a "DRAGON" object and the free skills of a "DRAGON_EXSKILL" object
    // in the byte-wise order of their keys. A key that is not a decimal id, or a value that
    // is not an array, is skipped; a short array or a mistyped element reads 0.
    void addPets(const Json::Value& pets);
    void addSkills(const Json::Value& skills);
    // Deletes every pet and free skill.
    void clear();
    Json::Value savePets() const;
    Json::Value saveSkills() const;

    // A new pet of that pet id at level 1 under a fresh unique id, with a rolled innate
    // skill (one of the row's four, drawn uniformly) and two empty skill slots; not yet in
    // the list. Null when "dragontable" has no row for it. An innate skill id that
    // "dragonskill" lacks leaves all three slots unset.
    std::unique_ptr<PlayerInfo> createPet(int petId);
    // Appends a pet; the manager owns it from then on. Null adds nothing.
    PlayerInfo* addPet(std::unique_ptr<PlayerInfo> pet);

    // Takes one learned skill out of a pet (chosen uniformly among the learned ones) into
    // the free list and deletes the pet; saves. Null, and nothing changed, for a pet
    // without learned skills or not in the list.
    BuffInfo* extractedSkill(PlayerInfo* pet);
    // Slot 1 (grade 1) or the first empty of 1 and 2 (grade 2); -1 when none.
    int getCanInjectionIndex(PlayerInfo* pet);
    // Moves a free skill into the pet's injection slot and deletes it from the free list;
    // saves. False, and nothing changed, without a slot or for a skill not in the list.
    bool injectionSkill(PlayerInfo* pet, BuffInfo* skill);
    // The main pet takes its row's next pet id (level, exp and skills kept); the material
    // (same pet id and grade, another unique id) is deleted. Saves. False, and nothing
    // changed, for a mismatched pair.
    bool doEvolution(PlayerInfo* main, PlayerInfo* material);

    std::vector<std::unique_ptr<PlayerInfo>> pets;
    std::vector<std::unique_ptr<BuffInfo>> extraSkills;
    std::uint64_t equippedPetId = 0;
    unsigned char notice = 0;
    // Content 42; set by the content-unlock manager.
    unsigned char open = 0;

private:
    // After a change of the lists: "player_battle" stamped and an upload at the next frame.
    static void saveChanged();
    void removePet(PlayerInfo* pet);
};
