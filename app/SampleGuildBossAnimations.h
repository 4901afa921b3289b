#pragma once
#include "SampleBuilder.h"

namespace host {

// The guild boss screen's rows of "velmarch_menu1": 62 frames 0-11 (0 the panel, its area the
// ranking's top and width; 1 the title; 2 the rank-reward button; 3 the tickets: 0-1 plate and
// icon, 2 held/max, 3-4 the refill plate, 5 the countdown; 4 the fight button; 6 and 7 a ranking
// row, another's and the player's; 8 a row's texts: 1 rank, 2 name, 3 damage, 4-6 the medals;
// 9 the reward popup, its area the list; 10 a reward row: 3-5 icon places, 6-7 rank texts, 8-10
// medals; 11 the popup's title) and 54 the boss looping above the list.
void addGuildBossMenu1Rows(Builder& b);

// Shared by the guild ranking screens' writers: the medals of ranks 1 to 3 (a square centred
// on the point).
constexpr Rgb kMedalGold{95, 78, 20};
constexpr Rgb kMedalSilver{75, 78, 82};
constexpr Rgb kMedalBronze{70, 44, 22};
GapObject rankMedal(Builder& b, int x, int y, Rgb c);

}  // namespace host
