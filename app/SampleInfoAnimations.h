#pragma once
// The main lobby's information popups, rankings and profile in the sample menus
// (SampleInfoAnimations.cpp).
#include "SampleBuilder.h"

namespace host {

// "velmarch_menu": 12 the unit popup, 36 the item panel, 37 the hero stat sheet, 93 the
// vehicle, god-weapon and wing popups, 18 frames 1-15 the profile's slot pictures.
void addInfoMenuRows(Builder& b);
// "velmarch_menu1": 55 frames 0, 4, 6 and 7 (the ranking panels), 50 frames 46 and 48 (the
// profile).
void addInfoMenu1Rows(Builder& b);

}  // namespace host
