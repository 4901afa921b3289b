#pragma once
#include <string>

#include "SampleBuilder.h"

namespace host {

// The rows the battle HUD's mode overlays draw from the lobby's sheets, and the tower screen's
// sheet (SampleBattleHudAnimations.cpp):
// - "velmarch_menu" row 74: 9 the dungeons' title plate (text 1), 10 the boss plate, 11 its
//   health bar (object 0 the fill, 1 the back, area 0 the full bar), 12 its level (text 1);
//   the time bar (row 35) and the wave marks (row 1) are the stage's own;
// - "velmarch_menu1" row 50 frame 16 the arena's plate, row 56 frame 25 the guild war's (the
//   hit flash is row 35, the wing gauge's flash);
// The tower's plate is "Event8" row 0 frame 2, written with the tower screen's sheet.
void addBattleHudMenuRows(Builder& b);
void addBattleHudMenu1Rows(Builder& b);

}  // namespace host
