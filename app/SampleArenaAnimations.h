#pragma once
// The arena screen's rows of the sample menus (SampleArenaAnimations.cpp).
#include "SampleBuilder.h"

#include <map>

namespace host {

// An area of type 0 with its top-left corner at (x, y).
GapArea areaOf(int x, int y, int w, int h);

// "velmarch_menu": 18 the greyed end button, 75 frame 4 the versus popup's cancel button.
void addArenaMenuRows(Builder& b);
// "velmarch_menu1": 50 the arena's frames, 55 the player card, 56 the versus popup, 77 the
// league icons, 78 and 79 the league-change overlays.
void addArenaMenu1Rows(Builder& b);
// "velmarch_menu2": 12 the versus effect.
void addArenaMenu2Rows(Builder& b);

}  // namespace host
