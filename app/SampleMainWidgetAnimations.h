#pragma once
#include "SampleBuilder.h"

namespace host {

// The main tab's widgets of the sample animations:
// - "velmarch_menu": row 0 frames 3 (the guide quest panel: objects 2 name, 3 progress, 4 the
//   reward's amount, 5 its icon's place, 6 the marker), 6 (automatic opening, object 2 the
//   lock's place), 7 (the promotion) and 9 (the box level, object 2 its text), row 46 the
//   running automatic opening;
// - "velmarch_menu1": row 29 popup 4 (frame 0 the panel, 1 on, 2 the grade, 3 the count, 4 a
//   list row, 5 and 6 the lists' backdrops, 7 a closed row, 8 the chosen mark, 9 off, 10 the
//   title); row 30 popup 23 (the promotion, see addPromotionRows) and row 35 its effect.
void addMainWidgetMenuRows(Builder& b);
void addMainWidgetMenu1Rows(Builder& b);
// The full-screen modes: "menu_unit" row 56 (the energy-saving screen's chapter, object 0, and
// clock, object 2) and row 150 (popup 15's pages and their close buttons), "treasurebox" row 75
// (the box turning), "velmarch_menu1" row 41 (the contents-open guide's arrow).
void addFullScreenUnitRows(Builder& b);
void addFullScreenTreasureRows(Builder& b);
// "opening1": the opening story, one row a page (0 to 3), row 5 frame 0 the skip button.
GapLayout openingStory();

}  // namespace host
