#pragma once
#include "player/ActionResult.h"

class GearSlotInfo;
class PlayerBattleInfo;

// The gear slots' enchant in the lobby's gear tab. Frame thread.

// Game-log type of a slot's enchant.
constexpr int kGearSlotEnchantLogType = 19;

// One enchant attempt of the slot, rolled against its chance: a success raises the slot (the
// power bracket opened around it; the screen shows the change when its animation ends) and
// saves the profile, a failure spends the slot's cost. Either way the attempt is logged, the
// events count it, the items are saved, the badges swept and the upload asked. Refused, with
// nothing paid or logged, unless the slot can be enchanted now (its stones can be gone by the
// time the tap lands). applied says the attempt was made; succeeded whether it took.
ActionResult enchantGearSlot(PlayerBattleInfo& profile, GearSlotInfo& slot, bool& succeeded);
