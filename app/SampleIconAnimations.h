#pragma once
#include <string>

#include "SampleBuilder.h"

namespace host {

// The rows the lobby's item and icon painters, reward popups and summon scene draw, added to
// the sample animations that other screens share:
// - "velmarch_menu": row 2 the grade plates (frames 0-39 by grade, 40-47 the fixed plates;
//   object 0 behind the icon, object 1 in front, area 0 the plate), row 3 the skill plates,
//   rows 25-35, 94, 95 the grade glows, row 80 frame 2 the information button;
// - "common_ui": faces (rows 2, 13, 24), relics (7), grade marks (11), the reward effects
//   (17, 77, 78), extra items (25), stars (36), the amount plate (41), content plates (42,
//   43), enchant marks (52), the notice mark (53), tickets (54), the second plate row (58,
//   frame 0 object 2 the text slot), classes (60), the store level (61), the grey cover (65),
//   the summon name (79), the summon flash and overlay (84, 85), the broadcast bars (14, 18,
//   89);
// - "menu_unit": the name line (5), the box popup (47), the reward frames (69, 79, 83, 131,
//   134), the notice (84) and the star rows 123-133;
// - "velmarch_menu1": the level-up effect (34), the package amount (47), the currency plate (72).
void addMenuIconRows(Builder& b);
void addCommonUiIconRows(Builder& b);
void addUnitMenuRows(Builder& b);
void addMenu1IconRows(Builder& b);
// "treasurebox" rows 6-16, the store icons' grade effects.
void addTreasureboxIconRows(Builder& b);
// The row counts these need.
constexpr int kMenuRows = 96;
constexpr int kCommonUiRows = 124;
constexpr int kUnitMenuRows = 136;
constexpr int kMenu1Rows = 73;

// Writes the icon animations of their own ("ItemIcon", "GearIcon", "SkillIcon", "RuneIcon",
// "Vehicle", "God_Weapon_icon", "Back_decoration_icon", "Pet_icon", "CostumeIcon",
// "HeroJobIcon", "Upgrade_BG", "alone_fx", "common_ui_fx", "velmarch_menu2")
// and the sample units' and hero's figures ("unit_1001" to "unit_1004", "hero").
void writeSampleIconAnimations(const std::string& resourceRoot);

}  // namespace host
