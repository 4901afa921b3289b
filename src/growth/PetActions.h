#pragma once
#include "player/ActionResult.h"

class PetManager;
class PlayerBattleInfo;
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

// Wears an owned pet: the pet worn before leaves the running battle, the new one joins it at
// the pet's place beside the hero; the profile is saved and the badges swept. Refused for the
// pet already worn (the power is measured all the same, as the player state's beforePower).
ActionResult equipPet(PetManager& pets, PlayerBattleInfo& profile, PlayerInfo& pet);

// Takes the pet worn off and out of the battle, with the same steps.
ActionResult unequipPet(PetManager& pets, PlayerBattleInfo& profile);
