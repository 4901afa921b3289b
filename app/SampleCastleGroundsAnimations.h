#pragma once
#include <string>

#include "SampleBuilder.h"

namespace host {

// The castle buildings' screens: the dragon nest ("velmarch_menu2" rows 17, 18, 22, 27), the
// houses ("velmarch_menu1" row 16, "menu_unit" (1, 16), "velmarch_menu" (2, 0) and the
// monsters "tamsel_mon01" to "tamsel_mon03"), the shrine ("velmarch_menu1" row 15 and
// "treasurebox" row 39) and the ruins ("velmarch_menu1" rows 8 and 9), with the buildings'
// help button, "velmarch_menu1" (3, 8). Positions are design pixels from the screen's layout
// anchor (its top centre) or, for popups, from the screen centre.
void addCastleGroundsMenuRows(Builder& b);
void addCastleGroundsMenu1Rows(Builder& b);
void addCastleGroundsMenu2Rows(Builder& b);
void addCastleGroundsUnitRows(Builder& b);
void addCastleGroundsTreasureRows(Builder& b);
void writeCastleGroundsAnimations(const std::string& root);

}  // namespace host
