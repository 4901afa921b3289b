#pragma once
#include "SampleBuilder.h"

namespace host {

// The rows of the gear strip and the gear popups:
// - "velmarch_menu": row 0 frames 2 (the strip: objects 0-8 the gear places, 9 rune, 10 god
//   weapon, 11 wing), 5 (the hero stat button), 18 and 19 (the vehicle, and pet, places), row
//   3 frame 0 object 1 (the lock), row 16 (the equip effect), row 36 (the gear information);
// - "velmarch_menu2": row 0 (the gear enchant information), rows 1 to 5 and 7 (the gear-slot
//   enchant with its animation and result screens), row 8 (the slot-level badges by grade).
void addGearMenuRows(Builder& b);
void addGearMenu2Rows(Builder& b);

}  // namespace host
