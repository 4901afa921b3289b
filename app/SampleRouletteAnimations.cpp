#include "SampleRouletteAnimations.h"

#include <array>
#include <cmath>

#include "SampleBuilder.h"

namespace host {

namespace {

constexpr Rgb kRouletteGold{86, 66, 18};
constexpr Rgb kRouletteDim{30, 30, 34};
constexpr Rgb kRouletteTrack{8, 10, 18};
constexpr Rgb kNight{10, 8, 22};

constexpr int kRouletteSlots = 8;
constexpr double kSlotDegrees = 360.0 / kRouletteSlots;
// The slots turn with the wheel as icons and amounts on its face: each slot a tile between
// two spokes, its amount's place turned to face out at the slot's angle.
constexpr int kIconRadius = 175, kAmountRadius = 105;
constexpr int kTileRadius = 150, kTileW = 100, kTileH = 140;
constexpr int kSpokeRadius = 130, kSpokeW = 6, kSpokeH = 200;
constexpr Rgb kTileA{52, 16, 30}, kTileB{16, 26, 52};

// A point at radius r and an angle in degrees, clockwise from straight up.
std::pair<int, int> atAngle(double degrees, int r) {
    const double a = degrees * 3.14159265358979 / 180.0;
    return {static_cast<int>(std::lround(r * std::sin(a))), static_cast<int>(std::lround(-r * std::cos(a)))};
}
std::pair<int, int> onWheel(int i, int r) { return atAngle(i * kSlotDegrees, r); }

// A w x h rectangle centred on (x, y), turned by degrees.
GapObject turnedRect(Builder& b, std::pair<int, int> centre, int w, int h, double degrees, Rgb c) {
    GapObject o = b.rect(centre.first - w / 2, centre.second - h / 2, w, h, c);
    o.rotation = static_cast<std::int16_t>(std::lround(degrees));
    return o;
}

// Digits of rectangles (seven segments), which turn with the wheel as its face does: frame d
// is the digit d, its area the digit's advance. Bold strokes, so that a digit reads as a solid
// figure at any angle and not as the outline of a box.
std::vector<GapFrame> segmentDigits(Builder& b) {
    enum { A, B, C, D, E, F, G };
    const int w = 18, h = 30, t = 6;
    const std::array<std::array<int, 4>, 7> segment{{{-w / 2, -h / 2, w, t},
                                                      {w / 2 - t, -h / 2, t, h / 2 + 1},
                                                      {w / 2 - t, 0, t, h / 2},
                                                      {-w / 2, h / 2 - t, w, t},
                                                      {-w / 2, 0, t, h / 2},
                                                      {-w / 2, -h / 2, t, h / 2 + 1},
                                                      {-w / 2, -t / 2, w, t}}};
    const std::array<std::vector<int>, 10> lit{{{A, B, C, D, E, F},
                                                {B, C},
                                                {A, B, G, E, D},
                                                {A, B, G, C, D},
                                                {F, G, B, C},
                                                {A, F, G, C, D},
                                                {A, F, G, E, D, C},
                                                {A, B, C},
                                                {A, B, C, D, E, F, G},
                                                {A, B, F, G, C, D}}};
    std::vector<GapFrame> frames;
    for (const std::vector<int>& on : lit) {
        GapFrame f;
        for (int k : on) {
            const auto& r = segment[static_cast<std::size_t>(k)];
            f.objects.push_back(b.rect(r[0], r[1], r[2], r[3], kWhite));
        }
        f.areas = {Builder::area(-w / 2 - 2, -h / 2, w + 4, h)};
        frames.push_back(f);
    }
    return frames;
}

GapLayout rouletteLayout() {
    Builder b(4);
    std::vector<GapFrame> f(39);
    // Top anchor (the lobby area's top edge).
    f[0].objects = {b.rect(-720, -1800, 1440, 3600, kNight), b.rect(-360, 0, 720, 90, Rgb{40, 18, 44}),
                    b.text("LUCKY WHEEL", 44, 0, 48, kLight)};
    f[2] = b.indexed({{0, b.rect(-340, 100, 680, 70, kBar)},
                      {1, b.text("Tickets", 22, -285, 135, kLight)},
                      {2, b.rect(-220, 117, 36, 36, kRouletteGold)},
                      {3, b.text("T", 22, -202, 135, kPanel)},
                      {4, b.text("", 26, -140, 135, kWhite)},
                      {7, b.text("", 20, 150, 135, kLight)}});
    f[3] = b.indexed({{0, b.place(0, 510)}});
    f[12] = b.button(-350, 14, 100, 64, kButtonNo, "BACK", 22);
    f[28] = b.button(270, 14, 80, 64, kButtonPlain, "?", 30);
    // The wheel, at its centre: the slots' places (objects 1 + i the icon, 15 + i the amount,
    // turned to the slot's angle), then from object 25 on the face that turns with the wheel:
    // a rim and a disc of 24 sides (squares 15 degrees apart), the slots' tiles and the spokes
    // between them, and the hub.
    std::map<int, GapObject> wheel;
    for (int i = 0; i < kRouletteSlots; ++i) {
        const auto [ix, iy] = onWheel(i, kIconRadius);
        const auto [ax, ay] = onWheel(i, kAmountRadius);
        wheel[1 + i] = b.place(ix, iy);
        wheel[15 + i] = b.place(ax, ay);
        wheel[15 + i].rotation = static_cast<std::int16_t>(std::lround(i * kSlotDegrees));
    }
    int next = 25;
    for (int k = 0; k < 6; ++k) wheel[next++] = turnedRect(b, {0, 0}, 470, 470, 15.0 * k, kEdge);
    for (int k = 0; k < 6; ++k) wheel[next++] = turnedRect(b, {0, 0}, 450, 450, 15.0 * k, kPanel);
    for (int i = 0; i < kRouletteSlots; ++i)
        wheel[next++] = turnedRect(b, onWheel(i, kTileRadius), kTileW, kTileH, i * kSlotDegrees,
                                   i % 2 ? kTileB : kTileA);
    for (int i = 0; i < kRouletteSlots; ++i) {
        const double between = (i + 0.5) * kSlotDegrees;
        wheel[next++] = turnedRect(b, atAngle(between, kSpokeRadius), kSpokeW, kSpokeH, between, kRouletteGold);
    }
    for (int k = 0; k < 3; ++k) wheel[next++] = turnedRect(b, {0, 0}, 96, 96, 30.0 * k, kRouletteGold);
    wheel[next++] = b.text("SPIN", 22, 0, 0, kPanel);
    f[13] = b.indexed(wheel);
    // The special prize below the wheel.
    f[14] = b.indexed({{0, b.rect(-320, 790, 640, 130, kBar)},
                       {1, b.text("SPECIAL PRIZE", 22, 60, 822, kRouletteGold)},
                       {2, b.place(-180, 900)},
                       {3, b.text("", 28, 60, 862, kWhite)}});
    f[33].objects = {b.rect(-320, 790, 640, 4, kRouletteGold), b.rect(-320, 916, 640, 4, kRouletteGold)};
    f[34] = b.indexed({{0, b.text("", 22, 0, 0, kWhite)}});
    // Bottom anchor (the screen's bottom edge).
    f[4].objects = {b.rect(-360, -460, 720, 460, kPanel)};
    f[37].objects = {b.rect(-360, -460, 720, 4, kEdge)};
    f[10] = b.button(-310, -160, 290, 100, kButtonYes, "SPIN x1", 30);
    f[11] = b.button(20, -160, 290, 100, kRouletteGold, "SPIN x10", 30);
    // The cumulative bar (raised 20 from the bottom): objects relative to it, the step's mark
    // and number relative to the step.
    f[9] = b.indexed({{0, b.rect(-280, -370, 560, 20, kRouletteTrack)},
                      {1, b.rect(-280, -370, 560, 20, kRouletteGold)},
                      {4, b.rect(-9, -378, 18, 36, kLight)},
                      {5, b.text("", 20, 0, -395, kWhite)}});
    f[9].areas = {Builder::area(-280, -370, 560, 20)};
    f[25] = b.indexed({{2, b.text("", 24, 0, -52, kRouletteGold)}});
    f[26] = b.indexed({{0, b.rect(-46, 44, 92, 4, kRouletteGold)}, {1, b.text("", 18, 0, 62, kWhite)}});
    f[26].areas = {Builder::area(-50, -60, 100, 140)};
    f[27].objects = {b.rect(-42, -42, 84, 84, kRouletteDim, 75), b.text("DONE", 20, 0, 0, kLight)};
    f[35] = b.indexed({{4, b.text("", 20, 0, -200, kLight)}});
    // The mission and package popups (at the screen centre; the mission popup 30 higher).
    f[15].objects = {b.rect(-330, -420, 660, 840, kPanel, 97), b.rect(-330, -420, 660, 4, kRouletteGold),
                     b.rect(-320, -330, 640, 650, kRouletteTrack, 60)};
    f[15].areas = {Builder::area(-320, -330, 640, 650)};
    f[38].objects = {b.text("DAILY MISSIONS", 30, -90, -380, kLight)};
    f[31] = b.indexed({{0, b.text("Resets in", 18, 170, -395, kLight)}, {2, b.text("", 22, 170, -365, kWhite)}});
    f[32] = b.indexed({{0, b.text("EVENT PACKAGES", 30, 0, -390, kLight)}, {5, b.text("", 20, 0, -352, kWhite)}});
    f[16] = b.indexed({{0, b.rect(-310, -55, 620, 110, kBar)},
                       {3, b.place(-250, -8)},
                       {4, b.text("", 18, -250, 40, kWhite)},
                       {6, b.text("", 22, -20, -22, kWhite)},
                       {7, b.rect(-170, 14, 300, 16, kRouletteTrack)}});
    f[16].areas = {Builder::area(-310, -60, 620, 120)};
    f[17] = b.button(170, -35, 120, 70, kRouletteGold, "CLAIM", 22);
    f[18].objects = {b.rect(170, -35, 120, 70, kRouletteDim), b.text("DONE", 22, 230, 0, kLight)};
    f[19].objects = {b.rect(170, -35, 120, 70, kRouletteDim, 60), b.text("ON IT", 20, 230, 0, kLight)};
    f[30] = b.button(170, -35, 120, 70, kButtonPlain, "GO", 24);
    f[20] = b.indexed({{0, b.rect(-170, 14, 300, 16, kRouletteGold)}, {1, b.text("", 18, -20, 42, kLight)}});
    f[20].areas = {Builder::area(-170, 14, 300, 16)};
    for (int frame : {22, 36}) {
        f[static_cast<std::size_t>(frame)] = b.indexed({{0, b.rect(-310, -65, 620, 130, kBar)},
                                                        {2, b.text("", 16, -200, -45, kLight)},
                                                        {3, b.text("", 24, -200, -10, kWhite)},
                                                        {5, b.text("", 22, -200, 30, kRouletteGold)},
                                                        {6, b.place(-20, -5)},
                                                        {7, b.place(60, -5)},
                                                        {8, b.place(140, -5)}});
        f[static_cast<std::size_t>(frame)].areas = {Builder::area(-310, -70, 620, 140)};
    }
    f[23] = b.indexed({{0, b.rect(190, -30, 110, 60, kButtonYes)}, {1, b.text("", 20, 245, 0, kWhite)}});
    f[23].areas = {Builder::area(190, -30, 110, 60)};
    f[24].objects = {b.rect(190, -30, 110, 60, kRouletteDim), b.text("SOLD OUT", 18, 245, 0, kLight)};
    f[29] = b.indexed({{1, b.text("", 16, 0, 40, kWhite)}});
    b.set(0, f);
    b.set(3, {b.button(-70, 430, 140, 60, kButtonNo, "CLOSE", 22)});
    // Row 2: the pointer above the wheel, with a tick.
    GapFrame rest, tick;
    rest.objects = {b.rect(-14, 236, 28, 46, kRouletteGold)};
    tick.objects = {b.rect(-18, 230, 28, 46, kWhite)};
    b.set(2, {tick, rest}, 60);
    b.set(17, segmentDigits(b));
    return b.layout();
}

}  // namespace

void writeSampleRouletteAnimations(const std::string& root) {
    testsupport::writeGapFile(root, "Event0", rouletteLayout());
}

}  // namespace host
