/*
 * Fills the hook table through which the account profile reaches its vehicles, god weapons, pets
 * and gems. Each hook is a lambda without captures that works on what is passed to it, so the
 * table holds no manager itself and can be filled again without touching existing ones. The make
 * hooks put a new manager into the caller's slot and initialise it, and the others read, change,
 * save or load one already made.
 */
#include "growth/ProfileGrowth.h"

#include "growth/GemManager.h"
#include "growth/GodWeaponManager.h"
#include "growth/PetManager.h"
#include "growth/VehicleInfo.h"
#include "growth/VehicleManager.h"
#include "player/GrowthHooks.h"

void installProfileGrowth(GrowthHooks& hooks) {
    hooks.makeVehicles = [](std::shared_ptr<VehicleManager>& slot) {
        // Assigning the slot lets go of the manager it held before; init runs on the new one.
        slot = std::make_shared<VehicleManager>();
        slot->init();
    };
    hooks.makeGodWeapons = [](std::shared_ptr<GodWeaponManager>& slot, PlayerBattleInfo& owner) {
        slot = std::make_shared<GodWeaponManager>();
        slot->init(&owner);
    };
    hooks.makePets = [](std::shared_ptr<PetManager>& slot, PlayerBattleInfo& owner) {
        slot = std::make_shared<PetManager>();
        slot->init(&owner);
    };
    hooks.makeGems = [](std::shared_ptr<GemManager>& slot) {
        slot = std::make_shared<GemManager>();
        slot->init();
    };

    hooks.godWeaponBadges = [](GodWeaponManager& weapons) { weapons.checkUpgrade(); };
    hooks.vehicleBadges = [](VehicleManager& vehicles) { vehicles.checkUpgrade(); };
    hooks.petBadges = [](PetManager& pets) { pets.checkUpgrade(); };

    hooks.equippedPetId = [](PetManager& pets) { return pets.equippedPetId; };
    hooks.setEquippedPetId = [](PetManager& pets, std::uint64_t uniqueId) { pets.equippedPetId = uniqueId; };
    hooks.savePets = [](PetManager& pets) { return pets.savePets(); };
    hooks.saveSkills = [](PetManager& pets) { return pets.saveSkills(); };
    hooks.loadPets = [](PetManager& pets, const Json::Value& list, const Json::Value& skills) {
        // Both lists are emptied even when the document lacks one of them, so no pet of an earlier
        // load stays behind.
        pets.clear();
        if (!list.isNull()) pets.addPets(list);
        if (!skills.isNull()) pets.addSkills(skills);
    };

    hooks.equippedVehicleIndex = [](VehicleManager& vehicles) {
        return vehicles.get(VehicleManager::EQUIPPED).getInt();
    };
    hooks.activeGodWeaponIndex = [](GodWeaponManager& weapons) {
        return weapons.get(GodWeaponManager::ACTIVE).getInt();
    };
    hooks.specialVehicleLevel = [](VehicleManager& vehicles) -> std::optional<int> {
        VehicleInfo* vehicle = vehicles.getEquipVehicleInfo();
        // An empty result means no vehicle equipped or one that is not special, which keeps it
        // apart from a level of 0.
        if (vehicle && vehicle->special) return vehicle->get(VehicleInfo::LEVEL).getInt();
        return std::nullopt;
    };
    hooks.equippedPet = [](PetManager& pets) { return pets.getEquipPet(); };

    hooks.vehicleAt = [](VehicleManager& vehicles, int index) -> VehicleInfo* {
        // A negative or too large index gives null instead of reaching past the vector.
        if (index < 0 || index >= static_cast<int>(vehicles.vehicles.size())) return nullptr;
        return vehicles.vehicles[static_cast<std::size_t>(index)].get();
    };
}
