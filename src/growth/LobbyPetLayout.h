#pragma once
// Where the pet screen's parts are: its frames of "velmarch_menu2" (row 90 the panel, drawn at
// the top centre of the 720 x 1400 design area; row 91 the popups and rows 92 and 93 the result
// animations, drawn at the screen's centre; row 94 the injection effect), the main lobby's
// sheets it borrows, its texts and the places it computes itself (design pixels: x from the
// centre, y from the top).
#include "growth/GrowthScreen.h"

namespace petlayout {

using growth::Box;
using growth::fromCentre;
using growth::toScreen;
constexpr int kPanelRow = 90;
// The panel's top edge below the design area's top: on a taller phone the battle above it is
// dimmed down to there.
constexpr float kPanelTop = 115.0f;
constexpr int kBackIndex = 0;
constexpr int kLevelupLabels = 1;  // 0 food, 1 name, 2 and 3 level, 4 current, 5 next, 6 and 7 shares, 8 and 9 arrows
constexpr int kSkillLabels = 2;    // 0 food, 1 name, 2 level, 3 the skill's text
constexpr int kEvolutionLabels = 3;  // 0 food, 1 main pet's name
constexpr int kTabFirst = 4;         // 4/5, 6/7, 8/9: tab 0, 1, 2 chosen / not chosen
constexpr int kFeedOne = 10;
constexpr int kFeedAll = 11;
constexpr int kEquip = 12;    // object 1 the caption
constexpr int kUnequip = 13;  // object 1 the caption
constexpr int kPrev = 14;
constexpr int kNext = 15;
constexpr int kListButton = 16;
constexpr int kNestButton = 17;
constexpr int kSkillSlot = 18;  // object 1 the description
constexpr int kSkillLock = 19;
constexpr int kProgress = 20;   // object 0 the fill, 1 the text; area 0 the fill's room
constexpr int kInject = 21;
constexpr int kInjectGrey = 22;
constexpr int kEvolve = 23;
constexpr int kEvolveGrey = 24;
constexpr int kChooseMaterial = 25;
constexpr int kHighlight = 26;
constexpr int kPlaces = 27;  // 0 the figure, 1-3 the skill slots, 4 the food icon, 5 main, 6 material, 7 the list
constexpr int kFigurePlace = 0;
constexpr int kFirstSlotPlace = 1;
constexpr int kFoodPlace = 4;
constexpr int kMainPlace = 5;
constexpr int kMaterialPlace = 6;
// Label objects.
constexpr int kFoodObject = 0;
constexpr int kNameObject = 1;

constexpr int kPopupRow = 91;
constexpr int kListPanel = 0;  // 1 name, 2 level, 3 stat, 4 count; 5-7 the skill slots' places
constexpr int kClose = 1;
constexpr int kCell = 2;
constexpr int kCellHighlight = 3;
constexpr int kExtract = 4;
constexpr int kExtractGrey = 5;
constexpr int kPopupEquip = 6;    // object 1 the caption
constexpr int kPopupUnequip = 7;  // object 1 the caption
constexpr int kMaterialPanel = 8;  // 1 heading, 2 name, 3 level, 4 stat, 5 blank; 6-8 the skill slots' places
constexpr int kConfirm = 9;        // object 1 the caption
constexpr int kEvolutionPanel = 10;  // 0 the figure, 1-3 the skill slots, 4 the grade badge
constexpr int kExtractionPanel = 11;  // 1 the icon's place
constexpr int kEvolutionAniRow = 92;  // object 0 of every frame: the new name
constexpr int kExtractionAniRow = 93;  // object 0 of every frame: the skill's description
constexpr int kInjectionEffectRow = 94;

// The main lobby's sheets: the help button ("velmarch_menu1" row 3 frame 7), the feeding effects.
constexpr int kHelpRow = 3;
constexpr int kHelpFrame = 7;
constexpr int kLevelupEffectRow = 34;
constexpr int kFeedEffectRow = 35;
// "velmarch_menu" row 84: the equipped mark.
constexpr int kEquippedMarkRow = 84;

// UI texts.
constexpr int kTextConfirm = 7;
constexpr int kTextUnequip = 1377;
constexpr int kTextEquip = 1381;
constexpr int kTextMaterialHeading = 1846;
constexpr int kTextChooseMainFirst = 1847;
constexpr int kTextNoMaterial = 1848;
constexpr int kTextAskEvolve = 1849;
constexpr int kTextAskInject = 1850;
constexpr int kTextAskExtract = 1851;
constexpr int kTextHasSkill = 1861;
constexpr int kTextNeedPet = 1866;

// Places the screen computes.
constexpr platform::Vec2 kHelpAt{300.0f, 225.0f};
constexpr platform::Vec2 kFeedOneNeedAt{-175.0f, 1215.0f};
constexpr platform::Vec2 kFeedAllNeedAt{175.0f, 1215.0f};
constexpr Box kListWindow{-330.0f, 800.0f, 660.0f, 130.0f};
constexpr float kListItemWidth = 130.0f;
// The popups' grid, from the screen's centre.
constexpr Box kGridWindow{-300.0f, -400.0f, 600.0f, 560.0f};
constexpr int kGridColumns = 5;
constexpr float kGridCell = 120.0f;
constexpr float kMainIconSize = 1.2f;
constexpr float kResultFigureSize = 1.5f;

}  // namespace petlayout
