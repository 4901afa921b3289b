#pragma once
#include "player/ActionResult.h"

class WingInfo;
class WingTraitInfo;

// The wing screen's player actions. Each applies its rule to the player state and then takes
// the steps that follow it, in that action's own order: the power bracket, the documents
// saved ("item", "player_battle", "wing"), the upload, the badge sweep. A refused action
// changes nothing and measures no power. Frame thread.

// A training press on the account's wing level, for a normal wing: one feather, or with all
// what the level still needs (none when the training already covers it); the level rises at
// most once. Refused for a special wing or without a feather.
ActionResult upgradeWing(WingInfo& wing, bool all);

// Wears the wing at that position of the profile's wing list, or none with -1; the battle's
// hero wears it from this frame on. Refused without a profile.
ActionResult equipWing(int index);

// One level of a trait node, its cost paid. Refused unless the node can level up (below its
// maximum, its prerequisites met, its cost held).
ActionResult levelupWingTrait(WingTraitInfo& node);

// Opens a special wing not owned yet, or raises its grade, its cost paid. Refused unless the
// wing can level up.
ActionResult levelupSpecialWing(WingInfo& wing);
