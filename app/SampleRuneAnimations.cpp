// The sample rows of the rune screen: its main view, detail popup, summon result, set list,
// book and equip effect.
#include "SampleRuneAnimations.h"

#include <cmath>

namespace host {
namespace {

constexpr Rgb kRuneDark{8, 10, 20};
constexpr Rgb kOwned{18, 34, 52};
constexpr Rgb kEquipped{20, 48, 30};
constexpr int kMainRow = 110;
constexpr int kDetailRow = 111;
constexpr int kPopupRow = 112;
constexpr int kEquipEffectRow = 113;

GapArea runeBox(int x, int y, int w, int h) {
    return GapArea{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + w),
                   static_cast<std::int16_t>(y + h), 0};
}

// A list row of the book: its plate, the name (1), the description (2), the icon's place (3)
// and its state mark (4).
GapFrame bookRow(Builder& b, Rgb plate, const std::string& mark) {
    return b.indexed({{0, b.rect(-330, -50, 660, 100, plate, 90)},
                      {1, b.text("", 28, 40, -22, kLight)},
                      {2, b.text("", 22, 40, 18)},
                      {3, b.place(-270, 0)},
                      {4, b.text(mark, 20, 270, -34, kLight)}});
}

}  // namespace

void addRuneMenuRows(Builder& b) {
    // Row 110, the main view.
    // The panel is opaque: the lobby under it must not show through.
    b.setFrame(kMainRow, 0,
               b.indexed({{0, b.rect(-350, 30, 700, 1190, kPanel)},
                          {1, b.rect(-350, 30, 700, 60, kBar)},
                          {2, b.rect(-350, 90, 700, 4, kEdge)},
                          {3, b.text("RUNES", 36, 0, 60, kLight)},
                          {4, b.rect(-300, 300, 600, 540, kRuneDark, 60)}}));
    // The coin help (place 0, drawn 1.2 times its size) stands beside the coin count, inside
    // the panel and clear of the title bar's line.
    b.setFrame(kMainRow, 1,
               b.indexed({{0, b.place(-285, 150)},
                          {1, b.text("", 30, -180, 140, kLight)},
                          {2, b.text("", 30, 200, 140)},
                          {3, b.text("", 28, 0, 200)},
                          {4, b.place(310, 60)},
                          {5, b.text("Rune coins", 20, -180, 110)},
                          {6, b.text("Owned", 20, 200, 110)}}));
    GapFrame slots;
    for (int i = 0; i < 6; ++i) {
        const double a = i * 3.14159265358979 / 3.0;
        slots.objects.push_back(b.place(static_cast<int>(std::lround(215 * std::sin(a))),
                                        static_cast<int>(std::lround(535 - 215 * std::cos(a)))));
    }
    b.setFrame(kMainRow, 3, slots);
    GapFrame slot = b.indexed({{0, b.rect(-70, -70, 140, 140, kButtonPlain)},
                               {1, b.text("", 20, 0, 88)},
                               {2, b.rect(-70, 66, 140, 4, kEdge)}});
    slot.areas = {runeBox(-70, -70, 140, 140)};
    b.setFrame(kMainRow, 4, slot);
    b.setFrame(kMainRow, 5, b.indexed({{0, b.text("", 34, 0, 935, kLight)}, {1, b.text("Summon price", 20, 0, 895)}}));
    b.setFrame(kMainRow, 6, b.button(-150, 965, 300, 90, kButtonYes, "SUMMON", 32));
    b.setFrame(kMainRow, 7,
               b.indexed({{0, b.rect(-150, 965, 300, 90, kBar)}, {1, b.text("MAX", 34, 0, 1010, kLight)}}));
    b.setFrame(kMainRow, 8, b.button(-340, 1100, 160, 70, kButtonPlain, "", 26));
    b.setFrame(kMainRow, 9, b.button(-170, 1100, 160, 70, kButtonPlain, "BOOK", 26));
    b.setFrame(kMainRow, 10, b.button(0, 1100, 160, 70, kButtonPlain, "DUNGEON", 24));
    b.setFrame(kMainRow, 11, b.button(170, 1100, 160, 70, kButtonPlain, "STORE", 26));
    // Frame 12: the slot kinds' marks, object = kind, light on the slot's plain button colour.
    GapFrame marks;
    for (const char* m : {"ATK", "HP", "DEF", "CRT", "CDM", "SPD"}) marks.objects.push_back(b.text(m, 34, 0, 0, kLight));
    b.setFrame(kMainRow, 12, marks);

    // Row 111, the detail popup. Its top band, beside the close button, is left clear: the
    // power-change toast of a level-up stands there, and the rune's name sits under it.
    b.setFrame(kDetailRow, 0,
               b.indexed({{0, b.rect(-340, -580, 680, 1160, kPanel, 97)},
                          {1, b.text("", 40, 0, -470, kLight)},
                          {2, b.text("", 24, 0, -420)},
                          {3, b.text("", 28, 40, -370, kLight)},
                          {4, b.text("", 26, 0, -320)},
                          {5, b.text("", 26, 60, -270)},
                          {6, b.text("", 32, 0, -5, kLight)},
                          {7, b.text("", 30, 0, 50)},
                          {8, b.rect(-340, 230, 680, 4, kEdge)}}));
    b.setFrame(kDetailRow, 1, b.button(-310, 90, 300, 90, kButtonYes, "LEVEL UP"));
    b.setFrame(kDetailRow, 2, b.button(10, 90, 300, 90, kButtonPlain, ""));
    b.setFrame(kDetailRow, 3, b.button(265, -575, 70, 60, kButtonNo, "X"));
    GapFrame entry = b.indexed({{0, b.rect(-58, -58, 116, 116, kOwned)}});
    entry.areas = {runeBox(-58, -58, 116, 116)};
    b.setFrame(kDetailRow, 4, entry);
    b.setFrame(kDetailRow, 5, b.indexed({{0, b.rect(-58, -58, 116, 116, kRuneDark)}}));
    b.setFrame(kDetailRow, 6,
               b.indexed({{0, b.rect(18, -58, 40, 30, kEquipped)}, {1, b.text("E", 22, 38, -43, kLight)}}));
    b.setFrame(kDetailRow, 7,
               b.indexed({{0, b.place(-60, -370)}, {1, b.place(0, -140)}, {2, b.place(-90, -270)},
                          {3, b.place(-300, 260)}}));

    // Row 112: the summon result, the close button, a set entry, the book.
    b.setFrame(kPopupRow, 0,
               b.indexed({{0, b.rect(-320, -400, 640, 800, kPanel, 97)},
                          {1, b.text("", 36, 0, -350, kLight)},
                          {2, b.text("", 30, 0, -60)},
                          {3, b.text("", 24, 0, 20)},
                          {4, b.text("", 28, 0, 160, kLight)},
                          {5, b.text("", 26, 0, 100)},
                          {6, b.place(0, -200)}}));
    b.setFrame(kPopupRow, 1, b.button(-120, 290, 240, 80, kButtonPlain, "OK"));
    b.setFrame(kPopupRow, 2, b.button(-120, -28, 240, 56, kButtonPlain, "", 26));
    b.setFrame(kPopupRow, 3,
               b.indexed({{0, b.rect(-350, -650, 700, 1300, kPanel, 97)},
                          {1, b.place(-350, -560)},
                          {2, b.text("RUNE BOOK", 36, 0, -610, kLight)}}));
    b.setFrame(kPopupRow, 4,
               b.indexed({{0, b.rect(-330, -45, 660, 90, kBar)}, {1, b.text("", 30, 0, 0, kLight)},
                          {2, b.place(-270, 0)}}));
    b.setFrame(kPopupRow, 5, bookRow(b, kEquipped, "EQUIPPED"));
    b.setFrame(kPopupRow, 6, bookRow(b, kOwned, "OWNED"));
    b.setFrame(kPopupRow, 7, bookRow(b, kRuneDark, "LOCKED"));
    b.setFrame(kPopupRow, 8, b.button(265, -645, 70, 60, kButtonNo, "X"));

    // Row 113: the equip effect, a ring that closes in on the slot while it brightens.
    std::vector<GapFrame> ring;
    for (int f = 0; f < 8; ++f) {
        GapFrame frame;
        GapObject o = b.rect(-75, -75, 150, 150, kLight, static_cast<std::uint8_t>(30 + 10 * f));
        o.scaleX = o.scaleY = static_cast<std::int16_t>(160 - 60 * f / 7);
        o.alpha = static_cast<std::int16_t>(30 + 10 * f);
        frame.objects = {o};
        ring.push_back(frame);
    }
    b.set(kEquipEffectRow, ring, 40);
}

}  // namespace host
