#pragma once
#include "SampleBuilder.h"

namespace host {

// The god weapon screen's rows of "velmarch_menu":
// - 171: frames 0 to 2 the header tabs chosen, 3 to 5 the same not chosen, 6 the help button,
//   7 the store shortcut, 8 the dungeon shortcut, 9 the backdrop, 10 the active mark, 11 the
//   god weapon's plate (where its battle animation is missing);
// - 172 (the normal god weapon): 0 the text panel, 1 the bar, 2 the upgrade, 3 the all-upgrade,
//   4 and 5 their inactive frames, 6 the equip button (caption object 1);
// - 173 (the special god weapons): 0 the text panel, 1 a list cell (name object 1), 2 the
//   not-owned overlay, 3 the upgrade (caption object 1), 4 its inactive frame, 5 attach,
//   6 detach, 7 the selected cell's light;
// - 174 (gem equip): 0 an equip slot's area, 1 and 2 the slot filter chosen and not (caption
//   object 1), 3 a gem cell's area, 4 the equipped mark, 5 the new mark, 6 the ability panel,
//   7 to 12 the slot icons;
// - 175 (the gem detail): 0 the panel with buttons, 1 without, 2 and 3 the lock button locked
//   and free, 4 level-up, 5 equip, 6 unequip, 7 the plain frame in their place, 8 the set
//   line's light;
// - 176 (gem level-up): 0 the materials' panel, 1 the bar, 2 level-up, 3 select all, 4 the
//   sort button and 5 a sort entry (caption object 1), 7 the material check, 8 the ability
//   panel.
void addGodWeaponMenuRows(Builder& b);

}  // namespace host
