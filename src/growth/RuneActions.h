#pragma once
#include "player/ActionResult.h"

class RuneInfo;

// The rune screen's player actions. Each applies its rule to the profile's runes and then takes
// the steps that follow it, in that action's own order: the power bracket, "rune" saved, the
// badge sweep, the upload. A refused action changes nothing and measures no power. Frame
// thread.

// A rune summon for the summon level's price in rune coins: one of the runes not owned yet, at
// random, comes at level 1 (it is put in summoned), the summon level rises and the coins count
// for the event's quest; "rune" and the profile (which keeps the summon level) are saved and
// the upload asked for. Refused, nothing paid, short of the price or with every rune owned.
ActionResult summonRune(RuneInfo*& summoned);

// One level of a rune, its cost paid. Refused unless the rune can level up.
ActionResult levelupRune(RuneInfo& rune);

// Puts the rune into its place (a slot kind, 0 to 5) of the chosen set, or empties the place
// with null. Refused without a profile or for a place outside the set.
ActionResult equipRune(int place, RuneInfo* rune);

// Chooses the rune set in force (0 to 4). Not saved here: the next "rune" document carries it.
// Refused without a profile or for another number.
ActionResult chooseRuneSet(int set);
