// The sample rows of the battle HUD's mode overlays: plates and the boss health bar (the tower's
// plate is frame 2 of the tower screen's own sheet).
#include "SampleBattleHudAnimations.h"

#include <map>

namespace host {
namespace {

constexpr Rgb kBattleHudGold{90, 75, 20};
constexpr Rgb kBattleHudDark{8, 10, 18};
constexpr Rgb kBattleHudBossRed{80, 14, 14};
constexpr Rgb kArenaBlue{18, 30, 70};
constexpr Rgb kWarRed{55, 16, 16};

GapArea battleHudBox(int x, int y, int w, int h) {
    return GapArea{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + w),
                   static_cast<std::int16_t>(y + h), 0};
}

// A top banner from the anchor: its plate, gold edges and a caption (object 1).
GapFrame battleHudBanner(Builder& b, int w, int h, Rgb plate, const std::string& caption, int textSize) {
    return b.indexed({{0, b.rect(-w / 2, 8, w, h, plate, 94)},
                      {1, b.text(caption, textSize, 0, 8 + h / 2, kLight)},
                      {2, b.rect(-w / 2, 8 + h - 3, w, 3, kBattleHudGold)},
                      {3, b.rect(-w / 2, 8, w, 2, kEdge)}});
}

}  // namespace

void addBattleHudMenuRows(Builder& b) {
    // Row 74 frame 9, the dungeons' title plate; the wave marks sit just below it (40 to 62).
    b.setFrame(74, 9, battleHudBanner(b, 360, 28, kPanel, "", 20));
    // Frames 10 to 12, the boss plate, drawn 150 above the top: its parts from 165 down; the
    // boss's name (object 3) beside its level.
    b.setFrame(74, 10,
               b.indexed({{0, b.rect(-320, 162, 600, 110, kBattleHudDark, 90)},
                          {1, b.rect(-320, 162, 600, 3, kBattleHudGold)},
                          {2, b.rect(-320, 269, 600, 3, kEdge)},
                          {3, b.text("", 22, -20, 186, kLight)}}));
    {
        GapFrame health = b.indexed({{0, b.rect(-290, 205, 540, 26, kBattleHudBossRed)}, {1, b.rect(-294, 201, 548, 34, kBattleHudDark)}});
        health.areas = {battleHudBox(-290, 205, 540, 26)};
        b.setFrame(74, 11, health);
    }
    b.setFrame(74, 12, b.indexed({{0, b.place(-250, 186)}, {1, b.text("", 22, -250, 186, kLight)}}));
}

void addBattleHudMenu1Rows(Builder& b) {
    b.setFrame(50, 16, battleHudBanner(b, 360, 56, kArenaBlue, "ARENA", 34));
    b.setFrame(56, 25, battleHudBanner(b, 360, 56, kWarRed, "GUILD WAR", 34));
}

}  // namespace host
