#pragma once

struct GrowthHooks;

// Puts the growth sub-managers the account profile owns (the vehicles, the god weapons, the
// pets and the gems) into the profile's growth hooks: how each is made and initialised, its
// badge pass, the pets' share of "player_battle", the snapshot's share and the vehicle an
// index names. The player state calls it whenever it wires its hooks.
void installProfileGrowth(GrowthHooks& hooks);
