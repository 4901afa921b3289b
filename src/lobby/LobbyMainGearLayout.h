#pragma once
// The layout numbers the gear popups share (LobbyMainGear.cpp, LobbyMainGearEnchant.cpp): rows,
// frames and objects of the main lobby's sheets, and the panel filler. Lobby only.
#include <cstddef>
#include <string>

#include "engine/RXInteger.h"

class GearInfo;
class RXAnimationInfo;

namespace lobbygear {

// "velmarch_menu1" row 48 frame 5: the popups' shared touch area; a tap outside closes.
constexpr int kTouchAreaRow = 48;
constexpr int kTouchAreaFrame = 5;

// "velmarch_menu2" row 0, popup 36: frames 0-2 below the maximum (2 holds the icons: object 0
// the current piece, 3 the next), 6-8 at the maximum; 3 and 9 the enchant button, 4 and 10
// the close button, 11 the lock over the enchant button; 12 the plain view (icon at object
// 9) with its close button 13.
constexpr int kInfoRow = 0;
constexpr int kFirstFrame = 0;
constexpr int kMaxFirstFrame = 6;
constexpr int kEnchantFrame = 3;
constexpr int kMaxEnchantFrame = 9;
constexpr int kCloseFrame = 4;
constexpr int kMaxCloseFrame = 10;
constexpr int kEnchantLockFrame = 11;
constexpr int kPlainFrame = 12;
constexpr int kPlainCloseFrame = 13;
constexpr int kCurrentIconObject = 0;
constexpr int kNextIconObject = 3;
constexpr int kPlainIconObject = 9;
// "velmarch_menu2" row 8: the slot-level badge, one frame per grade, the level in object 2.
constexpr int kBadgeRow = 8;
constexpr int kBadgeTextObject = 2;

// UI texts: the slot level ("[num]"), the six extra abilities' names (1228 to 1233).
constexpr int kSlotLevelText = 1773;
constexpr int kExtraAbilityFirstText = 1228;
// Ability types named on the stat lines.
constexpr int kTypeHp = 21;
constexpr int kTypeAtt = 22;
constexpr int kTypeDef = 23;
constexpr int kTypeSpeed = 35;

// Where one panel's texts go: the grade title, the name, the level text (-1 none) and five
// stat lines (HP, ATT, DEF or attack speed, two extra abilities), each a label object
// followed by its value object, from firstLine on. A line without content is emptied.
struct GearPanel {
    int row;
    int textFrame;
    int grade;
    int name;
    int level;
    int firstLine;
};
constexpr std::size_t kPanelLines = 5;
constexpr GearPanel kCurrentPanel{kInfoRow, 1, 0, 1, 2, 3};
constexpr GearPanel kNextPanel{kInfoRow, 2, 1, 2, 4, 5};
constexpr GearPanel kMaxPanel{kInfoRow, 7, 0, 1, 2, 3};
constexpr GearPanel kPlainPanel{kInfoRow, kPlainFrame, 4, 5, -1, 10};
// "velmarch_menu" row 36, popup 20: frame 0 the panel (icon at object 10), frame 1 close.
constexpr GearPanel kGearInfoPanel{36, 0, 2, 3, -1, 11};

// Content 40's unlock record is open (value 7 above 0).
bool gearSlotContentOpen();
bool contentOpen(int index);
// value + floor(value x bonus / 10,000) as a comma text.
std::string statText(const RXInteger& value, const RXInteger& bonus);
// Writes a piece's texts into a panel; the stats with the bonus per 10,000 (0 for none).
void fillGearPanel(RXAnimationInfo* ani, const GearPanel& panel, GearInfo* gear, int level, const RXInteger& bonus);

}  // namespace lobbygear
