#pragma once
#include "SampleBuilder.h"

namespace host {

// The guild dungeon screen's rows of "velmarch_menu": 87 the list (0 the head, its area the
// list's top and width, object 7 the reset countdown; 2 a card's button, its area one item;
// 5 object 1 the fallen-boss text; 6 the locked overlay, 1 its text; 7 the current card's
// level, HP bar back and fill, HP text; 8-14 the seven cards, 4 the reward icon's place, 5 the
// name), 88 the detail (0 the rankers' panel, its area the list; 1 the title; 2 the rank reward
// button; 3 the tickets; 4 the start button; 6-8 a ranker row; 9 the kill rank reward popup, its
// area the list; 10 a reward row; 11 its amount; 12 the level; 13 the HP bar) and 90 the seven
// dungeon pictures. Rows 87 and 88 (but rows 6-8, 10 and 11, drawn per item, and 4, 9) are
// drawn from the screen's top centre.
void addGuildDungeonMenuRows(Builder& b);

}  // namespace host
