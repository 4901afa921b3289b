#pragma once
#include <vector>

#include "player/ActionResult.h"

class NormalBattleInfo;
class PlayerBattleInfo;
class PlayerInfo;

// The party screen's player actions: the units' levels and the decks. Each applies its rule to the units and
// then takes the steps that follow it, in that action's own order: the power bracket, the badge
// sweep, the units saved, the upload. A refused action changes nothing; its refusal text is the
// one the screen's message box shows. Frame thread.

// One level of a unit, paid with its copies. Refused (text 1586) unless it can level up.
ActionResult levelupUnit(PlayerBattleInfo* profile, PlayerInfo& unit);

// Every unit of the profile as many levels as it can pay for; levelled lists them, in list
// order, each with its level before (PlayerInfo::levelBefore). Refused when none could.
ActionResult levelupAllUnits(PlayerBattleInfo& profile, std::vector<PlayerInfo*>& levelled);

// A unit's actor leaves the running battle at once.
void removeUnitFromBattle(PlayerInfo* unit);

// Puts the unit into the first open slot of the deck in use and its actor into the running
// battle; the badges are swept, the decks saved, the hero's stats and the battle's actors made
// anew. Refused (text 1587) when the deck has no open slot.
ActionResult equipUnit(NormalBattleInfo& decks, PlayerBattleInfo* profile, PlayerInfo& unit);

// Takes the unit out of the deck in use and its actor out of the battle, with the same steps.
ActionResult unequipUnit(NormalBattleInfo& decks, PlayerBattleInfo* profile, PlayerInfo& unit);

// Empties the deck in use and fills its open slots with the last units owned in the list, each
// joining the battle; slots gets, for each unit tried in that order, the slot it took or -1.
// Then the badges are swept, the decks saved, the upload asked, the hero's stats and the
// battle's actors made anew. Refused without an open slot, and (text 1555) without a unit
// owned; the deck is emptied (unsaved) all the same.
ActionResult equipAllUnits(NormalBattleInfo& decks, PlayerBattleInfo& profile, std::vector<int>& slots);

// Puts the deck (0 to NormalBattleInfo::kDecks - 1) in use and fields its units in the running
// battle; the decks are saved and uploaded. Refused for another number. The deck's actors left
// the battle before (removeUnitFromBattle), a moment earlier.
ActionResult fieldUnitDeck(NormalBattleInfo& decks, int deck);
