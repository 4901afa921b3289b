#pragma once
// The sample rows of the store's goods tabs: charge, package and costume.
#include "SampleBuilder.h"

namespace host {

// "velmarch_menu1" row 26: 0 the tabs' background, 1 the currency header, 4/9/16/23 the charge
// list's sections (their heights as area 0), 10-12 the ad goods cards, 17-22 and 24-26 the
// charge goods cards, 46-63 the costume tab.
void addStoreGoodsMenu1Rows(Builder& b);
// "Package1": 1 the package cards by card frame, 2 the card's buy button (frame 2), bonus (4),
// label (5) and buys left (8), 4 the category buttons, 5 the large card's parts, 6 the
// category-1 card's parts. Row 2 frame 1 and rows 0 and 3 stay as the first-purchase offer
// made them.
void addStoreGoodsPackageRows(Builder& b);

}  // namespace host
