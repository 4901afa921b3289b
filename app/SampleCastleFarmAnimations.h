#pragma once
#include "SampleBuilder.h"

namespace host {

// The castle farm's rows of "velmarch_menu1", drawn from the farm's origin (the screen's centre
// x, 1,400 design pixels above the bottom edge) or, for the popups, from the screen centre:
// row 10 the overview (background, header, buildings, counters, experience bar, plots and the
// crop stages), row 11 the plot and building popups, row 12 the watering page, rows 13 and 14
// the watering and planting effects, frame 8 of row 3 the help button and frames 15 and 16 of
// row 6 the watering page's use and cancel buttons, which the lobby's time-ticket popup shares
// with its own frames 12, 13, 14 and 18 of row 6 (added to rows other screens fill too).
void addCastleFarmMenu1Rows(Builder& b);

// Row 34 of "treasurebox": the windmill's picture in the building popup (row 35, the
// storehouse's, is the shared burst the magic box draws).
void addCastleFarmTreasureRows(Builder& b);

}  // namespace host
