#pragma once
#include "SampleBuilder.h"

namespace host {

// The magic box level-up popup's rows: "velmarch_menu" row 20 (frame 0 the panel, whose
// objects 2 and 3 are the level texts and 5 to 10 the places of the boxes, the grade table,
// the lock lines, the bar and the action button; frame 1 the bar; 2 to 6 the gold step,
// start, accelerate, no-ticket and complete buttons; 7 the cap frame; 8 the lock mark),
// "velmarch_menu1" row 48 (frame 5: the popup's area, outside of which a tap closes it) and
// "treasurebox" rows 35 (the level-up effect) and 77, 78 (the two box looks).
void addMagicBoxMenuRows(Builder& b);
void addMagicBoxMenu1Rows(Builder& b);
void addMagicBoxTreasureRows(Builder& b);

}  // namespace host
