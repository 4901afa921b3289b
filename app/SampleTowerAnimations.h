#pragma once
#include <string>

#include "SampleBuilder.h"

namespace host {

// The infinity tower tab's sheet "Event8", drawn from the screen's top centre: row 0 the main
// view (frame 0 the backdrop with the hero's place on a floor as object 5, 2 the ladder's rails,
// 3 the season caption with the unused height as area 0, 4-6 a floor's look above, on and below
// the hero's (text 2 the number, place 4 the reward icon, 5 the lock), 7 and 8 the floor plates
// with the item height as area 0, 9 back, 10 ranking, 11 rank rewards, 13 start, 14 floors
// cleared (text 2), 15 the season's time (text 4), 16 the hero's face (place 2), 17 the health
// bar (area 0 the bar, text 2 the share), 18 and 19 the unit slots (place 2), 20 the side
// panel). Rows 1 (units), 2 (shop), 4 (rank rewards) and 5 (the top three where no main lobby
// shows them) are the popups, from the screen centre (each panel's area 0 its list window, area
// 1 a row's height, area 2 the panel); row 1 frame 3 their close button.
void writeTowerAnimations(const std::string& root);

// "velmarch_menu" row 3 frame 6: the in-use mark of a unit in a tower slot.
void addTowerMenuRows(Builder& b);

// "velmarch_menu1" row 27: frame 4 a floor reward's amount (text 3), frame 7 the cleared mark.
void addTowerMenu1Rows(Builder& b);

}  // namespace host
