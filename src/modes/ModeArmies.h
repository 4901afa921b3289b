#pragma once

struct BattleModeHooks;
class UserDataManagerBase;

// Puts the special modes' army builders (the mana stone, the arena, the guild war, the tower,
// the guild boss and the guild dungeon) into the battle core's hooks; the player state calls it
// whenever it wires its hooks. The builders read the modes' and the guild's records and field
// the actors through the actor manager's spawns. With them go the battle core's views of the
// open dungeon's record and of the tower's set-up.
void installModeArmies(BattleModeHooks& hooks);

// The versus fights' records as the battle core sees them (the arena's sides, formations and
// time; the tower floor's time); each looks its record up in `user` when it runs.
void installVersusFights(BattleModeHooks& hooks, UserDataManagerBase& user);
