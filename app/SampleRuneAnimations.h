#pragma once
#include "SampleBuilder.h"

namespace host {

// The rune screen's rows of "velmarch_menu", drawn with rectangles and texts: 110 the main
// view (from the layout origin, the top centre), 111 the detail popup, 112 the summon
// result, the set list's entry and the book (from the screen's centre), 113 the equip effect.
void addRuneMenuRows(Builder& b);

}  // namespace host
