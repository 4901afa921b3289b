#pragma once
#include <string>

#include "SampleBuilder.h"

namespace host {

// The wing screen's rows, drawn with rectangles and texts:
// - "velmarch_menu" rows 61 (the level-up tab from the layout origin, the tab buttons from the
//   bottom centre, the shortcuts), 62 (the specificity tab: area 0 of frame 0 the tree's view,
//   the node panel), 63 (the skin tab and the upgrade button), 64 (the tree from its bottom
//   centre: its extent, node places and links), 65 and 66 (locked and open nodes), 67 (the
//   cloud), 69 (the selection), frame 31 of 70 (the lock mark), 85 (the equipped mark), 42
//   (the decoration) and 114 (the trait nodes' icons);
// - "velmarch_menu1" row 35, the gauge's level-up flash;
// - "Back_decoration", one row per wing.
void addWingMenuRows(Builder& b);
void addWingMenu1Rows(Builder& b);
void writeWingAnimations(const std::string& root);

}  // namespace host
