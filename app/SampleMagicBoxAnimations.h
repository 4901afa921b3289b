#pragma once
#include "SampleBuilder.h"

namespace host {

// The magic box level-up popup's rows: "velmarch_menu" row 20 (frame 0 the panel, whose
// objects 2 and 3 are the level texts and 5 to 10 the places of the boxes, the grade table,
// the lock lines, the bar and the action button; frame 1 the bar; 2 to 6 the gold step,
// start, accelerate, no-ticket and complete buttons; 7 the cap frame; 8 the lock mark),
// "velmarch_menu1" row 48 (frame 5: the popup's area, outside of which a tap closes it) and
// "treasurebox" rows 35 (the level-up effect), 96, 97 (the two box looks) and 77, 78 (the power
// arrows of the box view).
void addMagicBoxMenuRows(Builder& b);
void addMagicBoxMenu1Rows(Builder& b);
void addMagicBoxTreasureRows(Builder& b);

// The box view on the main tab:
// - "treasurebox" rows 0, 1, 2 (the box idle, opening (14 frames, played once) and opened; on
//   1 and 2 object 0 marks where the rising piece is), 20 and 21 (the icon's front and back
//   layers) and 85 (the Sell and Equip press, played once);
// - "velmarch_menu" row 0 frames 1 (the skill bar's two places), 8 (the key counter, text
//   object 2) and 16 (the damage-meter button's place), filled only where nothing else is;
//   rows 9 and 17 (the sale's gold and experience labels, text object 0), 11 (the showing
//   view: 0 and 4 the backgrounds, 1 Equip, 2 Sell (object 0 the press's place), 3 the
//   detail lines, 5 the worn panel, 6 the candidate panel (8 the arrow's place, 9 the power),
//   7 and 9 the auto-sell switch off and on (object 1 the hint's place), 8 the title) and 16
//   (the equip effect);
// - "menu_unit" rows 118, 119, 204, 205 (the sale's coins and experience, scattering and flying);
// - "FX_resource" row 2 (the opening glow).
void addMagicBoxViewTreasureRows(Builder& b);
void addMagicBoxViewMenuRows(Builder& b);
void addMagicBoxViewUnitRows(Builder& b);
GapLayout magicBoxEffects();

}  // namespace host
