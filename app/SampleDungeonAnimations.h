#pragma once
#include "SampleBuilder.h"

namespace host {

// The dungeon tab's rows of "velmarch_menu": 23 (frame 14 the backdrop), 50 the list, 68 the
// detail popup, 81 the mana stone's and 82 the trial's second view. Row 23 frame 9 and row 50
// frame 3 keep the tutorial's step places (their object 0) where the lobby's steps point.
void addDungeonRows(Builder& b);

}  // namespace host
