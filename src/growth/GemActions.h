#pragma once
#include <vector>

#include "player/ActionResult.h"

class GemInfo;
class GemManager;

// The god weapon screen's gem actions. Each applies its rule to the gem records and then takes
// the steps that follow it, in that action's own order: the power bracket, "gem" saved, the
// upload. A refused action changes nothing and measures no power. Frame thread.

// Locks an unlocked gem against being spent as material, or unlocks it.
ActionResult toggleGemLock(GemManager& gems, GemInfo& gem);

// Puts the gem into the first open slot of its kind, or takes it out of its slot (the manager
// saves "gem" and sums the slotted gems' buffs again).
ActionResult equipGem(GemManager& gems, GemInfo& gem);
ActionResult unequipGem(GemManager& gems, GemInfo& gem);

// Raises the gem to the level and exp the materials' exp gives it (as the screen's preview has
// summed them) and spends the materials. Refused without a material.
ActionResult levelupGem(GemManager& gems, GemInfo& gem, int level, int exp, const std::vector<GemInfo*>& materials);
