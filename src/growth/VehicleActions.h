#pragma once
#include "player/ActionResult.h"

class VehicleInfo;
class VehicleManager;

// The vehicle screen's player actions. Each applies its rule to the vehicle records and then
// takes the steps that follow it, in that action's own order: the power bracket, "vehicle"
// saved, the badge sweeps, the upload. A refused action changes nothing and measures no power.
// Frame thread.

// The vehicle level: one level-up item, or with all as many as the level still needs (no more
// than held). Refused without an item.
ActionResult levelupVehicle(VehicleManager& vehicles, bool all);

// Rides a usable vehicle of the list, or none with null (the manager saves "vehicle"); the
// manager's badges are swept. Refused for a vehicle not usable yet.
ActionResult equipVehicle(VehicleManager& vehicles, VehicleInfo* vehicle);

// Opens a special vehicle at level 1 for its open cost. Refused when it is open already or the
// cost is not held.
ActionResult openSpecialVehicle(VehicleManager& vehicles, VehicleInfo& vehicle);

// One level-up item into an open special vehicle's progress; a full progress raises its level.
// Refused when it is not open, at its maximum, or without the item.
ActionResult levelupSpecialVehicle(VehicleManager& vehicles, VehicleInfo& vehicle);

// Tries one enchant of the line (0 to VehicleManager::kEnchants - 1) for its cost: the manager
// rolls it, spends the items either way and saves them; a success raises the line, sweeps the
// badges, saves "vehicle", is measured for the power toast and uploaded. Not applied when the
// roll failed (its items spent), nor when refused: the line at its maximum or short of the cost
// (the manager shows its own message then).
ActionResult enchantVehicle(VehicleManager& vehicles, int line);
