#pragma once
#include "player/ItemInfo.h"

// What the tutorials give the player so that a lesson's press can work: each tops up what the
// lesson spends and never takes anything away. Frame thread.
namespace lesson {

// The gold a first piece of gear comes with: the first text cell of the box table.
void grantFirstGearGold();
// Summon tickets up to the floor the lesson's summon needs.
void topUpSummonTickets(ItemInfo::ETYPE id);
// One time ticket when none is held (logged under "DMT").
void topUpTimeTicket();
// Counter id set to amount when it is at 0 (counted by the pair-aware sum when paired).
void giveWhenNone(ItemInfo::ETYPE id, int amount, bool pairAware);

}  // namespace lesson
