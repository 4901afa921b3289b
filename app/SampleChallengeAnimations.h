#pragma once
// The sample rows of the challenge popup and the limited-time offers.
#include "SampleBuilder.h"

namespace host {

// "Event5": the challenge popup. Row 0: 0 the panel (area 0 the list window), 1 the title,
// 3 to 8 the tabs; row 1: the rows and their parts; row 2 the banner's shine.
GapLayout challengeLayout();
// "Package1": row 0 frames 0 and 1 the offers' pictures; row 2 frame 0 the time left and 3
// the close button (frames 1, 2 and 4 of row 2 are the first-purchase offer's and the
// store's, shared).
void addLimitTimeOfferRows(Builder& b);

}  // namespace host
