#pragma once

struct BattleModeHooks;

// Puts the special modes' army builders (the mana stone, the arena, the guild war, the tower,
// the guild boss and the guild dungeon) into the battle core's hooks; the player state calls it
// whenever it wires its hooks. The builders read the modes' and the guild's records and field
// the actors through the actor manager's spawns. With them go the battle core's views of the
// open dungeon's record and of the tower's set-up.
void installModeArmies(BattleModeHooks& hooks);
