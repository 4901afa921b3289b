#include "SampleMagicBoxAnimations.h"

namespace host {

namespace {

constexpr Rgb kGold{90, 70, 20};
constexpr Rgb kGrey{30, 30, 34};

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
    noTickets.objects = {b.rect(-150, -45, 300, 90, kGrey), b.text("NO TICKETS", 30, 0, 0, kLight)};
    GapFrame cap;
    cap.objects = {b.rect(-260, -150, 520, 200, kBar), b.text("MAX LEVEL", 50, 0, -50, kLight)};
    GapFrame lock;
    lock.objects = {b.rect(-16, -14, 32, 28, kEdge), b.text("L", 24, 0, 0)};
    b.set(20,
          {panel, bar, b.button(-150, -45, 300, 90, kGold, "GOLD STEP"),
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
    b.set(77, boxLook(b, Rgb{55, 35, 15}, Rgb{70, 50, 20}), 120);
    b.set(78, boxLook(b, Rgb{25, 30, 65}, Rgb{80, 70, 25}), 120);
}

}  // namespace host
