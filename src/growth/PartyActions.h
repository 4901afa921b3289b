#pragma once
#include <vector>

#include "player/ActionResult.h"

class PlayerBattleInfo;
class PlayerInfo;

// The party screen's player actions: the units' levels. Each applies its rule to the units and
// then takes the steps that follow it, in that action's own order: the power bracket, the badge
// sweep, the units saved, the upload. A refused action changes nothing; its refusal text is the
// one the screen's message box shows. Frame thread.

// One level of a unit, paid with its copies. Refused (text 1586) unless it can level up.
ActionResult levelupUnit(PlayerBattleInfo* profile, PlayerInfo& unit);

// Every unit of the profile as many levels as it can pay for; levelled lists them, in list
// order, each with its level before (PlayerInfo::levelBefore). Refused when none could.
ActionResult levelupAllUnits(PlayerBattleInfo& profile, std::vector<PlayerInfo*>& levelled);
