#pragma once
#include <string>

namespace host {

// The seven-day growth event's sheet "Event1", drawn from the screen centre moved 30 design
// units up: row 0 the popup (panel with the list window, progress fill, day tabs, the two
// tabs, the last reward, an overlay), row 1 the list rows (missions, packages, their marks
// and buttons), row 2 a glow, row 3 the close button.
void writeSampleSevenDaysAnimations(const std::string& resourceRoot);

}  // namespace host
