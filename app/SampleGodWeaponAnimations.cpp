/*
 * Fills rows 171 to 176 of the caller's Builder with the god weapon screens' frames: the shared
 * tabs and backdrop, the normal and special weapons, and the gems' equip, detail and level-up
 * views. Small helpers make the shapes that recur, and each row is built in its own block, so
 * local names such as bar can be used again. Most buttons, icons and marks are centred on their
 * own origin, so looks of equal size can replace each other at one position. The backdrop, text
 * panel and material list instead carry their own offsets down the screen.
 */
#include "SampleGodWeaponAnimations.h"

namespace host {

namespace {

constexpr Rgb kGodWeaponGold{90, 70, 20};
constexpr Rgb kGodWeaponGrey{30, 30, 34};
constexpr Rgb kGodWeaponDark{18, 20, 34};
// One colour per gem slot, read by the loop over six slots in row 174; the two counts must agree.
constexpr Rgb kSlotColours[6] = {{55, 25, 25}, {25, 50, 30}, {25, 35, 60}, {55, 50, 20}, {45, 25, 55}, {20, 50, 55}};

// Takes two opposite corners, unlike rect, which takes a corner and a size. The coordinates are
// narrowed to 16 bits, so they must lie within -32768 to 32767.
GapArea godWeaponBox(int x1, int y1, int x2, int y2) {
    return GapArea{static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                   static_cast<std::int16_t>(y2), 0};
}

// A square area of twice half on each side and nothing drawn: 55 gives 110 by 110, the size of the
// gem icons.
GapFrame areaOnly(int half) {
    GapFrame f;
    f.areas = {godWeaponBox(-half, -half, half, half)};
    return f;
}

// Centred like the buttons, so it can stand in for one of the same size. It has no area of its
// own. Use even sizes, because the halves are integer divisions.
GapFrame inactive(Builder& b, int w, int h, const std::string& caption) {
    GapFrame f;
    f.objects = {b.rect(-w / 2, -h / 2, w, h, kGodWeaponGrey), b.text(caption, 26, 0, 0, kLight)};
    return f;
}

GapFrame textPanel(Builder& b) {
    GapFrame f;
    f.objects = {b.rect(-320, 470, 640, 240, kBar, 80), b.rect(-320, 470, 640, 4, kEdge)};
    return f;
}

}  // namespace

void addGodWeaponMenuRows(Builder& b) {
    // 171: the frame of every state.
    {
        std::vector<GapFrame> f(12);
        const char* tabs[3] = {"GOD WEAPON", "GEMS", "SPECIAL"};
        for (int t = 0; t < 3; ++t) {
            // Tab t is frame t in one colour and frame 3 + t in the other, in the same box. GEMS,
            // t = 1, is in frames 1 and 4.
            f[static_cast<std::size_t>(t)] = b.button(-100, -35, 200, 70, kButtonYes, tabs[t], 24);
            f[static_cast<std::size_t>(3 + t)] = b.button(-100, -35, 200, 70, kButtonPlain, tabs[t], 24);
        }
        f[6] = b.button(-30, -30, 60, 60, kButtonPlain, "?", 32);
        f[7] = b.button(-70, -30, 140, 60, kGodWeaponGold, "SHOP", 24);
        f[8] = b.button(-80, -30, 160, 60, kGodWeaponGold, "DUNGEON", 22);
        // The screen's backdrop, wider than the design so that it reaches the view's sides on a
        // scaled-down view. Above it the header stays in sight, dimmed as the screen dims the band
        // above the design on a tall phone, so that no bright strip of the stage shows between.
        f[9].objects = {b.rect(-720, 110, 1440, 1150, kGodWeaponDark, 96), b.rect(-720, 0, 1440, 110, Rgb{0, 0, 0}, 50)};
        f[10].objects = {b.rect(-60, -16, 120, 32, kButtonYes), b.text("ACTIVE", 22, 0, 0, kLight)};
        // A sword of four rectangles from top to bottom: blade to y 40, guard to 56, grip to 100,
        // and a pommel that starts at 98 and so overlaps the grip by 2.
        f[11].objects = {b.rect(-10, -110, 20, 150, kLight), b.rect(-55, 40, 110, 16, kEdge),
                         b.rect(-8, 56, 16, 44, kEdge), b.rect(-14, 98, 28, 14, kGodWeaponGold)};
        for (int i = 0; i < 12; ++i) b.setFrame(171, i, f[static_cast<std::size_t>(i)]);
    }
    // 172: the normal god weapon.
    {
        GapFrame bar;
        bar.objects = {b.rect(-246, -17, 492, 34, kBar), b.rect(-246, -17, 492, 2, kEdge)};
        b.setFrame(172, 0, textPanel(b));
        b.setFrame(172, 1, bar);
        b.setFrame(172, 2, b.button(-110, -40, 220, 80, kButtonYes, "UPGRADE", 26));
        b.setFrame(172, 3, b.button(-110, -40, 220, 80, kGodWeaponGold, "UPGRADE ALL", 24));
        // Frames 4 and 5 have the 220 by 80 size of the upgrade buttons in frames 2 and 3, so
        // either can take a button's position.
        b.setFrame(172, 4, inactive(b, 220, 80, "MAX"));
        b.setFrame(172, 5, inactive(b, 220, 80, "MAX"));
        b.setFrame(172, 6, b.button(-130, -40, 260, 80, kButtonYes, ""));
    }
    // 173: the special god weapons.
    {
        GapFrame overlay;
        overlay.objects = {b.rect(-55, -55, 110, 110, Rgb{0, 0, 0}, 60), b.text("LOCKED", 20, 0, 30, kLight)};
        GapFrame selected;
        // A filled square 7 larger on each side than the 110 button. It gives a rim when drawn
        // beneath the button and would cover it when drawn on top.
        selected.objects = {b.rect(-62, -62, 124, 124, kLight)};
        b.setFrame(173, 0, textPanel(b));
        b.setFrame(173, 1, b.button(-55, -55, 110, 110, kButtonPlain, "", 18));
        b.setFrame(173, 2, overlay);
        b.setFrame(173, 3, b.button(-130, -40, 260, 80, kButtonYes, ""));
        b.setFrame(173, 4, inactive(b, 260, 80, ""));
        b.setFrame(173, 5, b.button(-130, -40, 260, 80, kButtonYes, ""));
        b.setFrame(173, 6, b.button(-130, -40, 260, 80, kButtonNo, ""));
        b.setFrame(173, 7, selected);
    }
    // 174: gem equip.
    {
        GapFrame equipped;
        // This mark keeps to the upper right of the icon and the "N" mark below to the upper left
        // (x -52 to -18), so both fit on one gem.
        equipped.objects = {b.rect(18, -52, 34, 24, kButtonYes), b.text("E", 20, 35, -40, kLight)};
        GapFrame fresh;
        fresh.objects = {b.rect(-52, -52, 34, 22, kButtonNo), b.text("N", 18, -35, -41, kLight)};
        GapFrame abilities;
        // The strip hangs down from y 0, so its position is the middle of its top edge, not its
        // centre.
        abilities.objects = {b.rect(-340, 0, 680, 170, kBar, 80), b.rect(-340, 0, 680, 3, kEdge)};
        b.setFrame(174, 0, areaOnly(55));
        b.setFrame(174, 1, b.button(-50, -28, 100, 56, kButtonYes, "", 26));
        b.setFrame(174, 2, b.button(-50, -28, 100, 56, kButtonPlain, "", 26));
        b.setFrame(174, 3, areaOnly(50));
        b.setFrame(174, 4, equipped);
        b.setFrame(174, 5, fresh);
        b.setFrame(174, 6, abilities);
        // Slot s has its icon in frame 7 + s and shows s + 1: s = 5 is frame 12 with the number 6.
        // The number is at the lower left, clear of the two marks in the upper corners.
        for (int s = 0; s < 6; ++s) {
            GapFrame icon;
            icon.objects = {b.rect(-55, -55, 110, 110, kSlotColours[s], 80),
                            b.text(std::to_string(s + 1), 18, -42, 42, kLight)};
            b.setFrame(174, 7 + s, icon);
        }
    }
    // 175: the gem detail.
    {
        GapFrame panel;
        panel.objects = {b.rect(-320, -205, 640, 410, kPanel, 98), b.rect(-320, -205, 640, 5, kEdge)};
        // The same box as the panel's back, given as corners: -320 + 640 = 320 and -205 + 410 =
        // 205. Resize both together. The plain look in frame 1 has no area.
        panel.areas = {godWeaponBox(-320, -205, 320, 205)};
        GapFrame plain;
        plain.objects = {b.rect(-320, -205, 640, 410, kGodWeaponDark, 98), b.rect(-320, -205, 640, 5, kGodWeaponGrey)};
        GapFrame stand;
        // 520 wide, the width of two of this row's 240 buttons with 40 between them, and as high
        // as they are.
        stand.objects = {b.rect(-260, -32, 520, 64, kBar), b.text("EQUIPPED", 24, 0, 0, kLight)};
        GapFrame line;
        line.objects = {b.rect(-290, -13, 580, 26, kButtonYes, 60)};
        b.setFrame(175, 0, panel);
        b.setFrame(175, 1, plain);
        b.setFrame(175, 2, b.button(-50, -25, 100, 50, kButtonNo, "LOCKED", 18));
        b.setFrame(175, 3, b.button(-50, -25, 100, 50, kButtonPlain, "LOCK", 18));
        b.setFrame(175, 4, b.button(-120, -32, 240, 64, kGodWeaponGold, "LEVEL UP", 24));
        b.setFrame(175, 5, b.button(-120, -32, 240, 64, kButtonYes, "EQUIP", 24));
        b.setFrame(175, 6, b.button(-120, -32, 240, 64, kButtonNo, "UNEQUIP", 24));
        b.setFrame(175, 7, stand);
        b.setFrame(175, 8, line);
    }
    // 176: gem level-up.
    {
        GapFrame materials;
        materials.objects = {b.rect(-340, 650, 680, 455, kBar, 60)};
        GapFrame bar;
        bar.objects = {b.rect(-246, -16, 492, 32, kBar), b.rect(-246, -16, 492, 2, kEdge)};
        GapFrame check;
        // Sits on the upper right corner of a 110 icon, reaching 1 past its top edge, so the gem's
        // middle stays in sight.
        check.objects = {b.rect(14, -56, 40, 40, kButtonYes), b.text("V", 26, 34, -36, kLight)};
        GapFrame abilities;
        // The same strip as frame 6 of row 174; a change to one look has to be made in both.
        abilities.objects = {b.rect(-340, 0, 680, 170, kBar, 80), b.rect(-340, 0, 680, 3, kEdge)};
        b.setFrame(176, 0, materials);
        b.setFrame(176, 1, bar);
        b.setFrame(176, 2, b.button(-100, -40, 200, 80, kButtonYes, "LEVEL UP", 24));
        b.setFrame(176, 3, b.button(-100, -40, 200, 80, kButtonPlain, "SELECT ALL", 22));
        b.setFrame(176, 4, b.button(-100, -40, 200, 80, kButtonPlain, "", 24));
        b.setFrame(176, 5, b.button(-100, -20, 200, 40, kButtonPlain, "", 22));
        b.setFrame(176, 7, check);
        b.setFrame(176, 8, abilities);
    }
}

}  // namespace host
