#pragma once
#include "SampleBuilder.h"

namespace host {

// The rows of the main lobby's header and battle controls in the sample animations:
// - "velmarch_menu": row 0 frame 1 the skill bar's places and frames 16, 17 the damage-meter
//   button and its first-use hint; row 1 the header (0 the name plate, 1 the experience bar,
//   2 the level, 4-6 and 8-12 the wave bar, 14 and 15 the currency buttons, 17 the chapter
//   name); row 3 frames 0-5 the skill bar's parts; row 13 the skill popup; row 35 the boss
//   timer; row 72 the boss-challenge button; row 73 the automatic switch's running look;
//   row 74 the battle panels and the escape;
// - "velmarch_menu1": row 43 the header's column buttons, row 46 the cast effect, row 64 the
//   time pass and the tower button, row 71 the damage meter's panels;
// - "velmarch_menu2": row 36 the battle speed popup, rows 34 and 35 its badge;
// - "treasurebox": rows 79 (the flying gift) and 81 (its opening);
// - "menu_unit": row 1 the currency bars and frame 16 the empty skill slot's hint.
void addBattleControlMenuRows(Builder& b);
void addBattleControlMenu1Rows(Builder& b);
void addBattleControlMenu2Rows(Builder& b);
void addFlyBonusRows(Builder& b);
void addCurrencyBarRows(Builder& b);

}  // namespace host
