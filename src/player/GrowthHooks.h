#pragma once
#include <json/json.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class GemManager;
class GodWeaponManager;
class PetManager;
class PlayerBattleInfo;
class PlayerInfo;
class VehicleInfo;
class VehicleManager;

// What the account profile (PlayerBattleInfo) asks of the growth sub-managers it owns: the
// vehicles, the god weapons, the pets and the gems. The growth subsystem makes them and
// answers for them (installProfileGrowth, growth/ProfileGrowth.h); the player state owns one
// and the game's root wires it (frame/GameRoot), so the profile holds them by pointer
// without knowing their classes. The profile calls each hook at the place in its work where
// it used to call the sub-manager, in the same order.
// Threads: the frame thread, as the profile's own work (the pets' loader also runs on the save
// download's worker before the lobby uses the profile). A hook nobody set does nothing and
// answers what a missing sub-manager answers; a maker nobody set leaves the slot empty.
struct GrowthHooks {
    // --- Made where the profile's init makes them (the vehicles, the god weapons and the pets
    // after the skill decks, the gems after the gear): each puts a new sub-manager into the
    // profile's slot, letting the old one go, and then initialises it there. The profile is
    // their one owner; it holds them by shared_ptr only so that it needs no growth class to
    // let them go.
    std::function<void(std::shared_ptr<VehicleManager>& slot)> makeVehicles;
    std::function<void(std::shared_ptr<GodWeaponManager>& slot, PlayerBattleInfo& owner)> makeGodWeapons;
    std::function<void(std::shared_ptr<PetManager>& slot, PlayerBattleInfo& owner)> makePets;
    std::function<void(std::shared_ptr<GemManager>& slot)> makeGems;

    // --- The profile's badge pass: each sub-manager's own
    std::function<void(GodWeaponManager&)> godWeaponBadges;
    std::function<void(VehicleManager&)> vehicleBadges;
    std::function<void(PetManager&)> petBadges;

    // --- The pets' share of "player_battle": the equipped pet's unique id ("PET_USEID"), the
    // pets ("DRAGON") and the extra pet abilities ("DRAGON_EXSKILL") as the document's objects.
    std::function<std::uint64_t(PetManager&)> equippedPetId;
    std::function<void(PetManager&, std::uint64_t uniqueId)> setEquippedPetId;
    std::function<Json::Value(PetManager&)> savePets;
    std::function<Json::Value(PetManager&)> saveSkills;
    // Empties both lists, then refills each from its object when that is not null.
    std::function<void(PetManager&, const Json::Value& pets, const Json::Value& skills)> loadPets;

    // --- The battle snapshot's share
    // Index of the equipped vehicle, -1 none.
    std::function<int(VehicleManager&)> equippedVehicleIndex;
    // The active god weapon, -1 none.
    std::function<int(GodWeaponManager&)> activeGodWeaponIndex;
    // The equipped vehicle's level when it is a special vehicle; nothing otherwise.
    std::function<std::optional<int>(VehicleManager&)> specialVehicleLevel;
    std::function<PlayerInfo*(PetManager&)> equippedPet;

    // --- For the readers of another player's snapshot: the vehicle at an index of the own
    // list (the snapshot names the rider's vehicle by it), null outside the list.
    std::function<VehicleInfo*(VehicleManager&, int index)> vehicleAt;

    // The hook's answer for the sub-manager; otherwise when the sub-manager or the hook is
    // missing.
    template <class Answer, class Part, class Otherwise>
    static Answer ask(const std::function<Answer(Part&)>& hook, Part* part, Otherwise otherwise) {
        return hook && part ? hook(*part) : Answer(otherwise);
    }
    // Runs the hook on the sub-manager when both are there.
    template <class Part>
    static void run(const std::function<void(Part&)>& hook, Part* part) {
        if (hook && part) hook(*part);
    }
};
