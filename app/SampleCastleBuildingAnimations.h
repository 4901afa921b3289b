#pragma once
#include "SampleBuilder.h"

namespace host {

// The castle buildings' rows of the sample animations, laid out from the design origin (top
// centre) on a 720 x 1400 screen:
// - "velmarch_menu1" row 3 (the block game: 0 the backdrop with the chest's place, 1 the
//   counters with their texts 16-19, help places 6-9 and the flying icons' targets, 2 the
//   blocks, 4 the flying icons, 6 the ad button's text, place and area, 8 the help button that
//   the laboratory shares), rows 4 (the removal burst), 5 and 73 (out of moves, under and over
//   the board) and 7 (the rising "+n");
// - "velmarch_menu1" row 6 frames 0-11 and 17 (the laboratory: backdrop, counters with the
//   list window, and the parts of one research row);
// - "treasurebox" rows 32 and 33 (the block game's chest, idle and opening).
void addCastleBlockMenu1Rows(Builder& b);
void addCastleLabMenu1Rows(Builder& b);
void addCastleBlockTreasureRows(Builder& b);

}  // namespace host
