#pragma once
#include <string>

#include "SampleBuilder.h"

namespace host {

// The store's summon tab and result screens, laid out from the panel's top left corner on a
// 720 x 1400 screen:
// - "velmarch_menu1" row 17: frames 0 and 1 the skill and unit panels, 2 the header (objects
//   1, 4, 7 the icons' places, 2, 5, 8 the amounts), 3 and 4 the offer's frame, 5 / 21 and
//   6 / 22 the panel buttons (selected / not), 7 the ad button (3 its pulls, 4 the ads left),
//   8 the summon button (4 its price), 10 the level (object 1), 11 the bar (0 the fill, 1 the
//   label), 13 / 17 and 14 / 18 the tab buttons, 23 to 25 the confirmations' cost lines
//   (2 the diamonds, 5 the tickets); rows 18 to 23 the summon animations (intro, idle, summon
//   for units, then for skills), 24 the decoration; row 25 the result screens (0 the
//   backdrop, 1 the bottom frame, 2 the header (3, 6, 9 the amounts), 4 the gauge (1 the
//   fill, 2 the title, 3 the label), 5 the level-up effect's place (object 1)); row 67 the
//   level-up effect;
// - "Upgrade_BG" rows 31, 32 (units) and 34, 35 (skills): the second and the first reveal;
// - "popup" rows 37 (object 2 the card unit's place) and 68 (the new-item card, object 3
//   the name); "alone_fx" row 206 the card's burst; the preloaded "alone_shop".
void addStoreMenu1Rows(Builder& b);
void addStoreUpgradeRows(Builder& b);
void addStorePopupRows(Builder& b);
void addStoreFxRows(Builder& b);
GapLayout aloneShop();
// The summon and card sounds "9012" and "5016", silent files.
void writeStoreSounds(const std::string& root);

}  // namespace host
