#pragma once
#include "SampleBuilder.h"

namespace host {

// The main lobby's rows of the sample animations:
// - "velmarch_menu": row 0 the main panel (object 0 its edge), row 4 the bottom bar (frame 0
//   the bar, 1-6 the six buttons, 7 the selected button, 8 the lock), row 23 frame 14 the
//   arena loading backdrop, row 50 frame 5 the guild button's mark, row 80 the item widgets
//   (frame 0 an item with its amount, frame 1 a cost);
// - "velmarch_menu1": row 3 frame 7 the help button, row 43 frame 4 the header's arena button;
// - "loading2": row 1 the arena loading's turning mark, and the bar's area on frame 1 of row 0.
void addLobbyMainRows(Builder& b);
void addLobbyMain1Rows(Builder& b);
void addArenaLoadingRows(Builder& b);

}  // namespace host
