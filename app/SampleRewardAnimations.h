#pragma once
// The sample rows of the main lobby's reward and timer popups.
#include "SampleBuilder.h"

namespace host {

// "velmarch_menu1": 6 the time tickets (frames 12-18), 40 the daily quests' icons, 47 the
// offline reward (frames 0-5, and frame 6's row height), 48 the attendance (frames 0-4), 74
// and 76 the hunting and blessing timers. Call after the rows others add to 47 and 48.
void addRewardMenu1Rows(Builder& b);
// "velmarch_menu2": 14 and 15 the new seven-day event, 30 the spending-event list.
void addRewardMenu2Rows(Builder& b);
// "menu_unit": 13 the hourly supply.
void addRewardUnitMenuRows(Builder& b);
// "treasurebox": 83 and 84, a timer running and paused.
void addRewardTreasureboxRows(Builder& b);
// "Package1": the first-purchase offer.
GapLayout firstPurchaseLayout();

}  // namespace host
