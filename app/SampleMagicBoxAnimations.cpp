#include "SampleMagicBoxAnimations.h"

#include <algorithm>

namespace host {

namespace {

constexpr Rgb kMagicBoxGold{90, 70, 20};
constexpr Rgb kMagicBoxGrey{30, 30, 34};

// A marker: an empty rectangle whose corner is the place it names.
GapObject place(Builder& b, int x, int y) { return b.rect(x, y, 0, 0, kPanel); }

// A box of a look: body, lid and lock plate; it bobs a little.
std::vector<GapFrame> boxLook(Builder& b, Rgb body, Rgb lid) {
    std::vector<GapFrame> frames;
    for (int f = 0; f < 4; ++f) {
        const int lift = f < 2 ? f * 3 : (4 - f) * 3;
        GapFrame frame;
        frame.objects = {b.rect(-70, -40 - lift, 140, 90, body), b.rect(-76, -70 - lift, 152, 34, lid),
                         b.rect(-14, -46 - lift, 28, 30, kLight)};
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace

void addMagicBoxMenuRows(Builder& b) {
    GapFrame panel;
    panel.objects = {b.rect(-330, -560, 660, 1120, kPanel, 96),
                     b.text("MAGIC BOX LEVEL UP", 44, 0, -515, kLight),
                     b.text("", 40, -170, -450),
                     b.text("", 40, 170, -450),
                     b.text(">", 48, 0, -330, kLight),
                     place(b, -170, -300),
                     place(b, 170, -300),
                     place(b, 0, -180),
                     place(b, -260, 200),
                     place(b, 0, 330),
                     place(b, 0, 440)};
    panel.objects.push_back(b.rect(-330, -560, 660, 6, kEdge));
    panel.objects.push_back(b.rect(-300, -225, 600, 3, kEdge));
    GapFrame bar;
    bar.objects = {b.rect(-246, -16, 492, 32, kBar), b.rect(-246, -16, 492, 2, kEdge)};
    GapFrame noTickets;
    noTickets.objects = {b.rect(-150, -45, 300, 90, kMagicBoxGrey), b.text("NO TICKETS", 30, 0, 0, kLight)};
    GapFrame cap;
    cap.objects = {b.rect(-260, -150, 520, 200, kBar), b.text("MAX LEVEL", 50, 0, -50, kLight)};
    GapFrame lock;
    lock.objects = {b.rect(-16, -14, 32, 28, kEdge), b.text("L", 24, 0, 0)};
    b.set(20,
          {panel, bar, b.button(-150, -45, 300, 90, kMagicBoxGold, "GOLD STEP"),
           b.button(-150, -45, 300, 90, kButtonYes, "START"), b.button(-150, -45, 300, 90, kButtonPlain, "SPEED UP"),
           noTickets, b.button(-150, -45, 300, 90, kButtonYes, "COMPLETE"), cap, lock});
}

void addMagicBoxMenu1Rows(Builder& b) {
    // Frame 5 is the lobby popups' shared touch area: a tap outside it closes the popup.
    std::vector<GapFrame> frames(6);
    frames[5].areas = {GapArea{-330, -560, 330, 560, 0}};
    b.set(48, frames);
}

void addMagicBoxTreasureRows(Builder& b) {
    // The level-up effect: a ring of light growing and fading, played once.
    std::vector<GapFrame> burst;
    for (int f = 0; f < 8; ++f) {
        const int r = 40 + f * 30;
        GapFrame frame;
        frame.objects = {b.rect(-r, -6, 2 * r, 12, kLight, static_cast<std::uint8_t>(90 - f * 10)),
                         b.rect(-6, -r / 3, 12, 2 * (r / 3), kLight, static_cast<std::uint8_t>(90 - f * 10))};
        burst.push_back(frame);
    }
    b.set(35, burst, 40);
    b.set(96, boxLook(b, Rgb{55, 35, 15}, Rgb{70, 50, 20}), 120);
    b.set(97, boxLook(b, Rgb{25, 30, 65}, Rgb{80, 70, 25}), 120);
    // Rows 77 and 78: the showing view's power arrows, up and down.
    for (int r : {77, 78}) {
        const bool up = r == 77;
        const Rgb c = up ? Rgb{30, 85, 40} : Rgb{90, 30, 30};
        std::vector<GapFrame> arrow;
        for (int f = 0; f < 4; ++f) {
            const int d = (up ? -1 : 1) * (f < 2 ? f * 2 : (4 - f) * 2);
            GapFrame fr;
            fr.objects = {b.rect(-6, -14 + d, 12, 28, c), b.rect(-16, (up ? -18 : 4) + d, 32, 14, c)};
            arrow.push_back(fr);
        }
        b.set(r, arrow, 100);
    }
}

// --- The box view on the main tab

namespace {

constexpr Rgb kCoin{95, 80, 20};
constexpr Rgb kMagicBoxExp{35, 60, 95};
constexpr Rgb kRise{30, 85, 40};
constexpr Rgb kFall{90, 30, 30};

// The box with its lid lifted by lift, drawn at 0.6 above the bottom bar, and its piece's
// place (object 0, at half size) at markY.
GapFrame boxFrame(Builder& b, int lift, int markY, bool open) {
    GapObject mark = place(b, 0, markY);
    mark.scaleX = mark.scaleY = 50;
    GapFrame f;
    f.objects = {mark, b.rect(-110, -170, 220, 130, Rgb{55, 35, 15}),
                 b.rect(-118, -220 - lift, 236, 52, Rgb{70, 50, 20}), b.rect(-20, -180, 40, 44, kLight)};
    if (open) f.objects.push_back(b.rect(-100, -172, 200, 8, Rgb{100, 90, 50}, 80));
    // The hit area is the drawn box, its lid where this frame lifts it.
    f.areas = {GapArea{-118, static_cast<std::int16_t>(-220 - lift), 118, -40, 0}};
    return f;
}

// A frame that only names places, each an empty marker.
GapFrame magicBoxPlaces(Builder& b, std::initializer_list<std::pair<int, int>> at) {
    GapFrame f;
    for (const auto& [x, y] : at) f.objects.push_back(place(b, x, y));
    return f;
}

void magicBoxSetIfEmpty(Builder& b, int row, int frame, GapFrame f) {
    std::vector<GapFrame>& frames = b.frames(row);
    if (static_cast<int>(frames.size()) <= frame) frames.resize(static_cast<std::size_t>(frame) + 1);
    GapFrame& at = frames[static_cast<std::size_t>(frame)];
    if (at.objects.empty() && at.areas.empty()) at = std::move(f);
}

// A button whose object 0 is its centre (where the press effect plays).
GapFrame magicBoxCentredButton(Builder& b, int x, int y, int w, int h, Rgb c, const std::string& caption) {
    GapFrame f = b.button(x, y, w, h, c, caption, 28);
    f.objects.insert(f.objects.begin(), place(b, x + w / 2, y + h / 2));
    return f;
}

// A label rising a little and fading, text object 0.
std::vector<GapFrame> label(Builder& b, Rgb c) {
    std::vector<GapFrame> frames;
    for (int f = 0; f < 10; ++f) {
        GapFrame frame;
        frame.objects = {b.text("", 28, 0, -20 - 4 * f, c)};
        frames.push_back(frame);
    }
    return frames;
}

// A coin or experience orb that turns (its width pulses).
std::vector<GapFrame> token(Builder& b, Rgb c, const std::string& mark) {
    std::vector<GapFrame> frames;
    for (int f = 0; f < 4; ++f) {
        const int w = 14 - 4 * (f % 2);
        GapFrame frame;
        frame.objects = {b.rect(-w, -14, 2 * w, 28, c), b.text(mark, 18, 0, 0, kPanel)};
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace

void addMagicBoxViewTreasureRows(Builder& b) {
    std::vector<GapFrame> idle;
    for (int f = 0; f < 4; ++f) idle.push_back(boxFrame(b, f < 2 ? f * 3 : (4 - f) * 3, -60, false));
    b.set(0, idle, 120);
    // The piece rises out of the box and rests in its open mouth, below the lifted lid, so it
    // stays clear of the skill bar and the quest panel above the box.
    std::vector<GapFrame> opening;
    for (int f = 0; f < 14; ++f) opening.push_back(boxFrame(b, std::min(f, 8) * 8, -60 - f * 2, f >= 6));
    b.set(1, opening, 60);
    std::vector<GapFrame> opened;
    for (int f = 0; f < 4; ++f) opened.push_back(boxFrame(b, 64, -84 - (f < 2 ? f * 2 : (4 - f) * 2), true));
    b.set(2, opened, 120);
    std::vector<GapFrame> front, back;
    for (int f = 0; f < 6; ++f) {
        GapFrame fr;
        const int r = 50 + f * 3;
        fr.objects = {b.rect(-r, -2, 2 * r, 4, kLight, 50), b.rect(-2, -r, 4, 2 * r, kLight, 50)};
        front.push_back(fr);
        GapFrame bk;
        bk.objects = {b.rect(-56 - f * 2, -56 - f * 2, 112 + f * 4, 112 + f * 4, Rgb{90, 80, 40}, 30)};
        back.push_back(bk);
    }
    b.set(20, front, 80);
    b.set(21, back, 80);
    std::vector<GapFrame> press;
    for (int f = 0; f < 6; ++f) {
        GapFrame fr;
        const int r = 30 + f * 14;
        fr.objects = {b.rect(-r, -r / 3, 2 * r, 2 * (r / 3), kLight, static_cast<std::uint8_t>(80 - f * 12))};
        press.push_back(fr);
    }
    b.set(85, press, 40);
}

void addMagicBoxViewMenuRows(Builder& b) {
    // Row 0, from the bottom centre: the key counter beside the box; places other rows may fill.
    magicBoxSetIfEmpty(b, 0, 1, magicBoxPlaces(b, {{-250, -300}, {-150, -300}}));
    GapFrame keys;
    keys.objects = {b.rect(90, -172, 130, 28, kPanel, 90), b.text("KEY", 20, 120, -158, kLight),
                    b.text("", 24, 180, -158)};
    magicBoxSetIfEmpty(b, 0, 8, keys);
    magicBoxSetIfEmpty(b, 0, 16, magicBoxPlaces(b, {{300, -330}}));
    b.set(9, label(b, kCoin), 60);
    b.set(17, label(b, kMagicBoxExp), 60);

    // Row 11: the showing view. Panels are 640 x 340 about their centre.
    std::vector<GapFrame> view(10);
    // The view's backdrop hides the lobby behind it: it is the box its two panels sit in.
    view[0].objects = {b.rect(-340, -270, 680, 800, kPanel, 92)};
    view[4].objects = {b.rect(-340, 150, 680, 380, kPanel, 92)};
    view[1] = magicBoxCentredButton(b, 40, 75, 240, 56, kButtonYes, "EQUIP");
    view[2] = magicBoxCentredButton(b, -280, 75, 240, 56, kButtonNo, "SELL");
    GapFrame detail;
    detail.objects = {b.text("HP", 26, -40, -95, kLight),
                      b.text("ATK", 26, -40, -60, kLight),
                      b.rect(-300, -118, 600, 2, kEdge),
                      b.text("", 26, -40, -25, kLight),
                      b.text("", 24, -40, 10, kLight),
                      b.text("", 24, -40, 45, kLight),
                      b.text("", 24, -40, 80, kLight),
                      b.text("", 26, 170, -95),
                      b.text("", 26, 170, -60),
                      b.text("", 26, 170, -25),
                      b.text("", 24, 170, 10),
                      b.text("", 24, 170, 45),
                      b.text("", 24, 170, 80),
                      b.rect(262, -103, 16, 16, kRise),
                      b.rect(262, -68, 16, 16, kRise),
                      b.rect(262, -33, 16, 16, kRise),
                      b.rect(262, -103, 16, 16, kFall),
                      b.rect(262, -68, 16, 16, kFall),
                      b.rect(262, -33, 16, 16, kFall),
                      place(b, -220, -40)};
    view[3] = detail;
    view[5].objects = {b.rect(-320, -170, 640, 340, kBar, 95), b.rect(-320, -170, 640, 4, kEdge),
                       b.text("WORN", 22, -270, -150, kLight)};
    GapFrame candidate;
    candidate.objects = {b.rect(-320, -170, 640, 340, kBar, 95),
                         b.rect(-320, -170, 640, 4, kButtonYes),
                         b.rect(0, 0, 0, 0, kPanel),
                         // The power change at the panel's top left, clear of a long title.
                         b.text("POWER", 22, -280, -150, kLight),
                         b.rect(0, 0, 0, 0, kPanel),
                         b.rect(0, 0, 0, 0, kPanel),
                         b.rect(0, 0, 0, 0, kPanel),
                         b.rect(0, 0, 0, 0, kPanel),
                         place(b, -155, -150),
                         b.text("", 26, -210, -150)};
    view[6] = candidate;
    view[7] = b.button(110, -250, 220, 50, kButtonPlain, "AUTO SELL: OFF", 22);
    view[9] = b.button(110, -250, 220, 50, kButtonYes, "AUTO SELL: ON", 22);
    view[9].objects.push_back(place(b, 300, -225));
    view[8].objects = {b.text("", 30, 0, -140)};
    b.set(11, view);

    // Row 16: the equip effect over the worn slot (sprites 0 and 2 the plate, 1 and 6 the picture).
    std::vector<GapFrame> effect;
    for (int f = 0; f < 8; ++f) {
        const int r = 50 + f * 6;
        const auto a = static_cast<std::uint8_t>(90 - f * 10);
        GapFrame fr;
        fr.objects = {b.rect(-r, -r, 2 * r, 2 * r, kLight, a),
                      b.rect(-40, -40, 80, 80, kEdge, a),
                      b.rect(-r, -4, 2 * r, 8, kLight, a),
                      b.rect(0, 0, 0, 0, kPanel),
                      b.rect(0, 0, 0, 0, kPanel),
                      b.rect(0, 0, 0, 0, kPanel),
                      b.rect(-30, -30, 60, 60, kEdge, a)};
        effect.push_back(fr);
    }
    b.set(16, effect, 40);
}

void addMagicBoxViewUnitRows(Builder& b) {
    b.set(118, token(b, kCoin, "G"), 60);
    b.set(119, token(b, kCoin, "G"), 60);
    b.set(204, token(b, kMagicBoxExp, "E"), 60);
    b.set(205, token(b, kMagicBoxExp, "E"), 60);
}

GapLayout magicBoxEffects() {
    Builder b(3);
    std::vector<GapFrame> glow;
    for (int f = 0; f < 10; ++f) {
        const int r = 8 + f * 3;
        GapFrame fr;
        fr.objects = {b.rect(-r, -r, 2 * r, 2 * r, Rgb{100, 90, 50}, static_cast<std::uint8_t>(40 - f * 3)),
                      b.rect(-r / 2, -r / 2, r, r, kWhite, static_cast<std::uint8_t>(40 - f * 3))};
        glow.push_back(fr);
    }
    b.set(2, glow, 50);
    return b.layout();
}

}  // namespace host
