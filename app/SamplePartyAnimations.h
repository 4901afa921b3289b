#pragma once
#include "SampleBuilder.h"

namespace host {

// The party screen's rows of the shared sheets, drawn with rectangles:
// - "velmarch_menu1" row 44, the equip flash (six frames; object 0 is the unit icon's alpha
//   and scale), and row 45, the ring over it;
// - "Upgrade_BG" row 32, the level-up-all cell's tinted back (four frames), and row 31, the
//   sparkle over it.
void addPartyMenu1Rows(Builder& b);
void addPartyUpgradeRows(Builder& b);

}  // namespace host
