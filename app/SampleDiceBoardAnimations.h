#pragma once
#include <string>

namespace host {

// The dice board event's sheet "Event3", drawn from the top centre of the design area (the
// event tab's origin): a ring of 24 spaces (row 17 their places and tiles), the frame with its
// labels and buttons (row 18), the throw and the two dice (rows 3, 8, 14), the corners (rows
// 4 to 7), the pawn (rows 11, 12), the final reward (16), the roll-count bar (24), the
// mission and package popups (26, drawn from the screen centre) and the chosen-space marker.
void writeSampleDiceBoardAnimations(const std::string& resourceRoot);

}  // namespace host
