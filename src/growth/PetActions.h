#pragma once
#include "player/ActionResult.h"

class PlayerInfo;

// The pet screen's player actions. Each applies its rule to the pet's record and then takes
// the steps that follow it, in that action's own order: the power bracket, the profile saved
// (it keeps the pets), the battle's actors refreshed, the upload. A refused action changes
// nothing and measures no power. Frame thread.

// Feeds the pet one food, or with all what its next level still needs (no more than held,
// none when its progress already covers it); a full progress raises its level once, which
// alone is measured for the power toast. Refused at the maximum level; a single feed also
// without food or with the progress already full.
ActionResult feedPet(PlayerInfo& pet, bool all);
