#pragma once
#include "SampleBuilder.h"

namespace host {

// The guild lobby's rows of "velmarch_menu1": 52 frame 0 the map (its area the map's extent,
// objects 17-26 the walkers' waypoints), 60 frames 0-4 the five buildings (object 0 the notice's
// place), 53 frames 22 and 23 the header plate (5 the level, 6 the name) and the experience bar
// (0 the fill over the bar's area, 1 the percentage).
void addGuildMenu1Rows(Builder& b);

}  // namespace host
