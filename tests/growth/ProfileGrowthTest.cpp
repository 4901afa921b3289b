#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "growth/ProfileGrowth.h"
#include "player/GrowthHooks.h"

namespace {

// Every hook the profile calls is wired: one left out would silently drop a sub-manager, its
// badges or the pets' share of the saves.
TEST(ProfileGrowth, InstallWiresEveryHookTheProfileCalls) {
    GrowthHooks hooks;
    installProfileGrowth(hooks);
    const std::vector<std::pair<std::string, bool>> wired = {
        {"makeVehicles", bool(hooks.makeVehicles)},
        {"makeGodWeapons", bool(hooks.makeGodWeapons)},
        {"makePets", bool(hooks.makePets)},
        {"makeGems", bool(hooks.makeGems)},
        {"godWeaponBadges", bool(hooks.godWeaponBadges)},
        {"vehicleBadges", bool(hooks.vehicleBadges)},
        {"petBadges", bool(hooks.petBadges)},
        {"equippedPetId", bool(hooks.equippedPetId)},
        {"setEquippedPetId", bool(hooks.setEquippedPetId)},
        {"savePets", bool(hooks.savePets)},
        {"saveSkills", bool(hooks.saveSkills)},
        {"loadPets", bool(hooks.loadPets)},
        {"equippedVehicleIndex", bool(hooks.equippedVehicleIndex)},
        {"activeGodWeaponIndex", bool(hooks.activeGodWeaponIndex)},
        {"specialVehicleLevel", bool(hooks.specialVehicleLevel)},
        {"equippedPet", bool(hooks.equippedPet)},
        {"vehicleAt", bool(hooks.vehicleAt)},
    };
    for (const auto& [name, set] : wired) EXPECT_TRUE(set) << name;
}

// A missing sub-manager or a hook nobody set answers what the profile writes without one and
// runs nothing; with both there the hook answers.
TEST(GrowthHooks, AnswersTheEmptyValueWithoutTheSubManagerOrTheHook) {
    struct Part {
        int index = 4;
    };
    Part part;
    int runs = 0;
    const std::function<int(Part&)> index = [](Part& p) { return p.index; };
    const std::function<std::optional<int>(Part&)> level = [](Part& p) { return std::optional<int>(p.index * 2); };
    const std::function<void(Part&)> count = [&runs](Part&) { ++runs; };
    const std::function<int(Part&)> unset;
    const std::function<void(Part&)> unsetRun;

    EXPECT_EQ(GrowthHooks::ask(index, &part, -1), 4);
    EXPECT_EQ(GrowthHooks::ask(index, static_cast<Part*>(nullptr), -1), -1);
    EXPECT_EQ(GrowthHooks::ask(unset, &part, -1), -1);
    EXPECT_EQ(GrowthHooks::ask(level, &part, std::nullopt), std::optional<int>(8));
    EXPECT_EQ(GrowthHooks::ask(level, static_cast<Part*>(nullptr), std::nullopt), std::nullopt);

    GrowthHooks::run(count, &part);
    GrowthHooks::run(count, static_cast<Part*>(nullptr));
    GrowthHooks::run(unsetRun, &part);
    EXPECT_EQ(runs, 1);
}

}  // namespace
