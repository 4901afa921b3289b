#pragma once
#include "SampleBuilder.h"

namespace host {

// The hero screen's rows of the shared sheets, drawn with rectangles and texts:
// - "velmarch_menu" rows 23 (the information tab: job panel, experience bar, tabs, places,
//   job buttons; frame 14, the backdrop, is the dungeon list's), 21 (the skills tab), 18
//   frames 1 to 16 (empty gear slots and the other places; frame 0 is the arena's), 13 (the
//   skill detail), 8 (the deck entries) and frames 0 and 6 of row 3;
// - "velmarch_menu1" row 2, the job-reset popup;
// - "menu_unit" row 1 frame 16, an open empty slot; "treasurebox" row 29, the can-level-up
//   mark; "common_ui" row 58 frame 0 objects 3 to 5, a cell's count bar.
// The "etc_fx" sheet of the level-up-all result is writeHeroEffects's.
void addHeroMenuRows(Builder& b);
void addHeroMenu1Rows(Builder& b);
void addHeroUnitMenuRows(Builder& b);
void addHeroTreasureRows(Builder& b);
void addHeroCommonUiRows(Builder& b);
void writeHeroEffects(const std::string& root);

}  // namespace host
