#pragma once
#include "player/ActionResult.h"

class GodWeaponManager;
class PlayerBattleInfo;
class PlayerInfo;

// The god weapon screen's player actions. Each applies its rule to the weapon's record and then
// takes the steps that follow it, in that action's own order: the power bracket, the game log,
// "godweapon" saved, the badge sweep, the battle's actors refreshed, the upload. A refused
// action changes nothing and measures no power. Frame thread.

// Feeds the normal god weapon one level-up item, or with all what its level still needs (no
// more than held, none when its progress already covers it); a full progress raises its level
// once. A single feed measures the power around a level alone. Refused at the maximum level
// or without an item; a single feed also with the progress already full.
ActionResult upgradeGodWeapon(GodWeaponManager& weapons, PlayerInfo& weapon, bool all);

// Opens a special god weapon, or raises its level, for this level's need of its item. Refused
// at the maximum level or short of the need.
ActionResult upgradeSpecialGodWeapon(GodWeaponManager& weapons, PlayerInfo& weapon);

// Wears the god weapon at index (0, the normal one, or a special one) on the god weapon unit
// (GameManager::kGodWeaponUnitId):
// the unit's actor in the running battle is made anew beside the hero, "godweapon" is saved.
// Wearing the normal one sweeps the badges; attaching or detaching a special one uploads.
// Refused for a negative index.
ActionResult wearGodWeapon(GodWeaponManager& weapons, PlayerBattleInfo& profile);
ActionResult attachGodWeapon(GodWeaponManager& weapons, PlayerBattleInfo& profile, int index);
