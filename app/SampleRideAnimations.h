#pragma once
#include "SampleBuilder.h"

namespace host {

// The vehicle and pet screens' rows of the shared sheets, drawn with rectangles and texts:
// - "velmarch_menu" row 70 (the vehicle screen, drawn at the top centre of the design area:
//   backgrounds, tabs, labels, gauge, enchant lines, buttons and shortcuts; objects 0 of
//   frames 3 and 5 stay the tutorial's places) and row 84 (the equipped mark);
// - "velmarch_menu1" row 35 (the gauge's flash beside the level-up burst of row 34);
// - "velmarch_menu2" rows 90 (the pet panel, at the top centre), 91 (its popups, at the
//   screen's centre), 92 and 93 (the evolution and extraction animations) and 94 (the
//   injection effect).
void addRideMenuRows(Builder& b);
void addRideMenu1Rows(Builder& b);
void addRideMenu2Rows(Builder& b);
// The sample vehicles' and pets' figures: a vehicle's rider is object 1 of every frame.
void writeRideFigures(const std::string& root);

}  // namespace host
