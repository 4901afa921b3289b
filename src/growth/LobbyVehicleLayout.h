#pragma once
// Where the vehicle screen's parts are: its frames of "velmarch_menu" (row 70, drawn at the top
// centre of the 720 x 1400 design area), the main lobby's sheets it borrows, its texts, and
// the few places it computes itself (design pixels: x from the centre, y from the top).
#include "growth/GrowthScreen.h"

namespace vehiclelayout {

using growth::Box;
using growth::fromCentre;
using growth::toScreen;
// The screen frame.
constexpr int kFrameRow = 23;
constexpr int kFrameIndex = 14;
// "velmarch_menu" row 70.
constexpr int kRow = 70;
constexpr int kBackIndex = 0;
constexpr int kTabFirst = 1;  // 1/2, 3/4, 5/6: tab 0, 1, 2 chosen / not chosen (area 0 the button)
constexpr int kPreviewIndex = 7;
constexpr int kPreviewObject = 23;
constexpr int kLevelupLabelIndex = 8;
constexpr int kPrevIndex = 9;
constexpr int kNextIndex = 10;
constexpr int kGaugeIndex = 11;  // object 0 the fill, 1 the text; area 0 the fill's room
constexpr int kGaugeFillObject = 0;
constexpr int kGaugeTextObject = 1;
constexpr int kEnchantBackIndex = 13;  // objects 5 to 7: the three lines' places
constexpr int kFirstLineObject = 5;
constexpr int kEnchantLabelIndex = 14;
constexpr int kLineIndex = 15;  // 16 selected; objects 1 level, 2 name, 3 value; area 0
constexpr int kLineSelectedIndex = 16;
constexpr int kLineLevelObject = 1;
constexpr int kLineNameObject = 2;
constexpr int kLineValueObject = 3;
constexpr int kSpecialBackIndex = 18;
constexpr int kSpecialLabelIndex = 19;
constexpr int kLevelupIndex = 21;
constexpr int kLevelupPressedIndex = 22;
constexpr int kAllLevelupIndex = 23;
constexpr int kAllLevelupPressedIndex = 24;
constexpr int kEquipIndex = 25;
constexpr int kUnequipIndex = 26;
constexpr int kEnchantIndex = 28;
constexpr int kEnchantPressedIndex = 29;
constexpr int kEnchantDecorIndex = 30;
constexpr int kLockIndex = 31;  // object 1 the lock, 2 the selection mark
constexpr int kLockObject = 1;
constexpr int kSelectedObject = 2;
constexpr int kOpenIndex = 32;
constexpr int kOpenPressedIndex = 33;
constexpr int kSpecialLevelupIndex = 34;
constexpr int kSpecialLevelupPressedIndex = 35;
constexpr int kSpecialDecorIndex = 36;
constexpr int kPackageShortcutIndex = 37;
constexpr int kDungeonShortcutIndex = 38;
constexpr int kChargeShortcutIndex = 39;
constexpr int kRuinsShortcutIndex = 40;
constexpr int kEquippedMarkRow = 84;

// Labels of frame 8 (the level-up tab).
constexpr int kLvCountObject = 0;
constexpr int kLvNameObject = 1;
constexpr int kLvDescObject = 2;
constexpr int kLvLevelObject = 3;
constexpr int kLvNextLevelObject = 4;
constexpr int kLvValueObject = 5;      // 5 to 7
constexpr int kLvNextValueObject = 8;  // 8 to 10
// Labels of frame 14 (the enchant tab).
constexpr int kEnNameObject = 0;
constexpr int kEnLevelObject = 1;
constexpr int kEnNextLevelObject = 2;
constexpr int kEnAbilityObject = 3;
constexpr int kEnValueObject = 4;
constexpr int kEnNextValueObject = 5;
constexpr int kEnChanceObject = 6;
// Labels of frame 19 (the special tab).
constexpr int kSpNameObject = 0;
constexpr int kSpDescObject = 1;
constexpr int kSpLevelObject = 2;
constexpr int kSpAbilityObject = 3;
constexpr int kSpNextLevelObject = 4;
constexpr int kSpNextValueObject = 5;
constexpr int kSpProgressLevelObject = 6;
constexpr int kSpProgressObject = 7;
constexpr int kSpOpenObject = 8;
constexpr int kSpecialCountObject = 9;

// The main lobby's sheets: the help button ("velmarch_menu1" row 3 frame 7) and the effects.
constexpr int kHelpRow = 3;
constexpr int kHelpFrame = 7;
constexpr int kPreviewEffectRow = 34;
constexpr int kGaugeEffectRow = 35;

// UI texts.
constexpr int kTextMax = 673;
constexpr int kTextUnlockAt = 1263;
constexpr int kTextLevel = 1631;
constexpr int kTextEnchantDone = 1775;
constexpr int kTextEnchantFailed = 1776;

// Where the shortcuts lead.
constexpr int kYggdrasilDungeon = 4;
constexpr int kYggdrasilListPlace = 4;
constexpr int kStoreChargeTab = 1;
constexpr int kStorePackageTab = 2;
constexpr int kCastleRuins = 3;

// Places the screen computes (design pixels).
constexpr platform::Vec2 kItemInfoAt{-230.0f, 255.0f};
constexpr platform::Vec2 kHelpAt{300.0f, 255.0f};
constexpr platform::Vec2 kEquipTextAt{0.0f, 995.0f};
constexpr platform::Vec2 kLevelupButtonsAt{145.0f, 1145.0f};
constexpr platform::Vec2 kLevelupNeedAt{-175.0f, 1215.0f};
constexpr platform::Vec2 kAllLevelupNeedAt{175.0f, 1215.0f};
constexpr platform::Vec2 kEnchantButtonAt{0.0f, 1145.0f};
constexpr platform::Vec2 kEnchantNeedAt{0.0f, 1215.0f};
constexpr platform::Vec2 kSpecialButtonAt{0.0f, 1145.0f};
constexpr platform::Vec2 kSpecialNeedAt{0.0f, 1215.0f};
constexpr Box kSpecialListWindow{-330.0f, 640.0f, 660.0f, 130.0f};
// Where the panel plate (frame 0) ends, from the origin.
constexpr float kPanelBottom = 1280.0f;
constexpr float kSpecialItemWidth = 130.0f;
// The toasts of an enchant, above the middle of the screen.
constexpr float kToastLift = 130.0f;

}  // namespace vehiclelayout
