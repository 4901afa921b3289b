#pragma once
#include "SampleBuilder.h"

namespace host {

// The guild war screen's rows of "velmarch_menu1" (SampleGuildWarAnimations.cpp):
// - row 56, drawn from the top centre: 0 the field; 1 the guild-versus panel (4 the week's time,
//   14 the round's time, 15 the round, 10 and 11 the guild icons' places); 2-5 the lobby's four
//   buttons; 8 the guild names (0, 3) and war points (5, 2). Drawn from the bottom centre: 9 the
//   round list (0-6 the opponents' places, 10 the tries). At an opponent's place: 12 won, 13
//   lost; the area of the arena's card (frame 11), which chooses the opponent;
// - row 80, drawn at the screen centre: 0 the rankings and rank rewards panel (7 the title, its
//   area the list), 1-4 the tabs, 5 the podium (7-9 figures, 10-15 names and points, its area
//   the member list), 6 and 7 a row's background (0-1 the rank, 3 the face or icon, 4-6 the
//   medals), 8 a member's points (7) and level (8), 11 a guild's name (2) and points (7), 12 a
//   member's name (0), 13 a reward row (3-5 icons, 6-7 the rank, 8-10 the medals).
void addGuildWarMenu1Rows(Builder& b);
// "velmarch_menu2" row 6: the round banner (text 9 the round), played once.
void addGuildWarMenu2Rows(Builder& b);

}  // namespace host
