#include "SampleCastleBuildingAnimations.h"

#include <string>
#include <vector>

namespace host {

namespace {

GapArea castleBuildingArea(int x, int y, int w, int h) { return Builder::area(x, y, w, h); }

constexpr Rgb kGoldFace{78, 62, 18};
constexpr Rgb kCastleBuildingDim{60, 64, 76};
// The six block kinds, as their "+n" texts are tinted.
constexpr Rgb kKinds[6] = {Rgb{20, 58, 22}, Rgb{72, 10, 20}, Rgb{70, 30, 72},
                           Rgb{88, 70, 22}, Rgb{8, 56, 86},  Rgb{22, 80, 64}};

// The board: 7 rows of 6 cells of 105, cell (0, 0) centred at (-262, 530).
constexpr int kCell = 105;
constexpr int kBoardX = -262, kBoardY = 530;

// Counters: gold, jewels, ore and moves from left to right.
constexpr int kCounterX[4] = {-270, -90, 90, 270};
constexpr int kCounterY = 180, kCounterW = 170, kCounterH = 56;
const Rgb kCounterIcons[4] = {Rgb{90, 74, 20}, Rgb{30, 70, 90}, Rgb{62, 54, 46}, Rgb{66, 30, 80}};

// A button face with a caption above and an empty text (object 4) below.
GapFrame twoLineButton(Builder& b, int x, int y, int w, int h, Rgb c, const std::string& caption, int captionSize = 22) {
    GapFrame f;
    f.objects = {b.rect(x, y, w, h, c), b.text(caption, captionSize, x + w / 2, y + 18), b.place(x, y),
                 b.place(x, y), b.text("", 24, x + w / 2, y + 46)};
    f.areas = {castleBuildingArea(x, y, w, h)};
    return f;
}

}  // namespace

void addCastleBlockMenu1Rows(Builder& b) {
    // Frame 0: the hall, the board's well with its cells, the chest's place (object 1).
    GapFrame back;
    back.objects = {b.rect(-720, 0, 1440, 1400, Rgb{12, 9, 22}), b.place(0, 370),
                    b.rect(-335, 462, 670, 766, Rgb{30, 22, 46}), b.text("BLOCK MATCH", 34, 0, 146, kLight),
                    b.rect(-200, 168, 400, 2, kEdge)};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 6; ++c)
            back.objects.push_back(b.rect(kBoardX + c * kCell - 50, kBoardY + r * kCell - 50, 100, 100,
                                          (r + c) % 2 ? Rgb{22, 16, 36} : Rgb{26, 20, 42}));
    b.setFrame(3, 0, back);

    // Frame 1: the counters; areas 0-3 where the icons fly (jewels, ore, gold, the chest).
    GapFrame counters;
    for (int i = 0; i < 4; ++i)
        counters.objects.push_back(
            b.rect(kCounterX[i] - kCounterW / 2, kCounterY, kCounterW, kCounterH, Rgb{20, 18, 34}));
    while (counters.objects.size() < 6) counters.objects.push_back(b.place(0, 0));
    for (int i = 0; i < 4; ++i)
        counters.objects.push_back(b.place(kCounterX[i] + kCounterW / 2 - 28, kCounterY + kCounterH / 2));  // 6-9
    for (int i = 0; i < 4; ++i)
        counters.objects.push_back(
            b.rect(kCounterX[i] - kCounterW / 2 + 8, kCounterY + 12, 32, 32, kCounterIcons[i]));  // 10-13
    while (counters.objects.size() < 16) counters.objects.push_back(b.place(0, 0));
    // The counts sit between the icon and the help button: seven characters (the gold's
    // "256,130") fit there whole.
    for (int i = 0; i < 4; ++i)
        counters.objects.push_back(b.text("", 20, kCounterX[i] - 6, kCounterY + kCounterH / 2));  // 16-19
    auto plate = [](int i) { return castleBuildingArea(kCounterX[i] - kCounterW / 2, kCounterY, kCounterW, kCounterH); };
    counters.areas = {plate(1), plate(2), plate(0), castleBuildingArea(-70, 330, 140, 80)};
    b.setFrame(3, 1, counters);

    // Frame 2: the blocks by kind; frame 4 the icons that fly to the counters.
    GapFrame blocks, icons;
    for (int k = 0; k < 6; ++k) {
        blocks.objects.push_back(b.rect(-46, -46, 92, 92, kKinds[k]));
        icons.objects.push_back(b.rect(-18, -18, 36, 36, kKinds[k]));
    }
    b.setFrame(3, 2, blocks);
    b.setFrame(3, 4, icons);

    // Frame 6: the ad button's charges (object 1) and its place (object 6, area 0 around it).
    GapFrame ad;
    ad.objects = {b.place(0, 0), b.text("", 22, -220, 434, kLight)};
    while (ad.objects.size() < 6) ad.objects.push_back(b.place(0, 0));
    ad.objects.push_back(b.place(-220, 380));
    ad.areas = {castleBuildingArea(-110, -46, 220, 92)};
    b.setFrame(3, 6, ad);

    // Frame 8: the help button (the laboratory's too).
    b.setFrame(3, 8, b.button(276, 122, 52, 52, kButtonPlain, "?", 30));

    // Row 4: the burst of a removed block.
    std::vector<GapFrame> burst;
    const int sizes[4] = {60, 84, 104, 118};
    const std::uint8_t alphas[4] = {85, 70, 45, 20};
    for (int i = 0; i < 4; ++i) {
        GapFrame f;
        f.objects = {b.rect(-sizes[i] / 2, -sizes[i] / 2, sizes[i], sizes[i], kWhite, alphas[i])};
        burst.push_back(f);
    }
    b.set(4, burst, 50);

    // Row 5, under the board while out of moves: the ad offer, pulsing.
    std::vector<GapFrame> offer;
    for (int i = 0; i < 2; ++i) {
        GapFrame f;
        f.objects = {b.rect(-330, 334, 220, 92, i ? Rgb{92, 74, 24} : kGoldFace),
                     b.text("WATCH AD", 26, -220, 362, Rgb{10, 10, 10}), b.text("+10 MOVES", 20, -220, 392, Rgb{20, 14, 6})};
        offer.push_back(f);
    }
    b.set(5, offer, 400);
    // Row 73, over the board while out of moves.
    std::vector<GapFrame> over;
    for (int i = 0; i < 2; ++i) {
        GapFrame f;
        f.objects = {b.rect(-335, 462, 670, 766, Rgb{0, 0, 0}, i ? 50 : 42),
                     b.text("OUT OF MOVES", 48, 0, 800, kLight), b.text("Moves refill over time", 26, 0, 862, kCastleBuildingDim)};
        over.push_back(f);
    }
    b.set(73, over, 600);

    // Row 7: the "+n" of a payout, rising and fading (object 0 of every frame).
    std::vector<GapFrame> rise;
    for (int i = 0; i < 8; ++i) {
        GapFrame f;
        GapObject t = b.text("", 32, 0, -10 * i, kWhite);
        t.alpha = static_cast<std::uint8_t>(100 - i * 10);
        f.objects = {t};
        rise.push_back(f);
    }
    b.set(7, rise, 70);
}

void addCastleLabMenu1Rows(Builder& b) {
    // Frame 0: the hall and the list's panel.
    GapFrame back;
    back.objects = {b.rect(-720, 0, 1440, 1400, Rgb{8, 14, 24}), b.text("LABORATORY", 34, 0, 146, kLight),
                    b.rect(-200, 168, 400, 2, kEdge), b.rect(-350, 262, 700, 1030, Rgb{12, 20, 32})};
    b.setFrame(6, 0, back);

    // Frame 1: ore and tickets (texts 10 and 9, help places 3 and 4), area 0 the list window,
    // object 11 the rows' x.
    GapFrame counters;
    counters.objects = {b.rect(-320, 184, 290, 56, Rgb{20, 18, 34}), b.rect(30, 184, 290, 56, Rgb{20, 18, 34}),
                        b.place(0, 0), b.place(-50, 212), b.place(300, 212),
                        b.rect(-310, 196, 60, 32, Rgb{62, 54, 46}), b.rect(40, 196, 60, 32, Rgb{30, 62, 82}),
                        b.place(0, 0), b.place(0, 0), b.text("", 26, 170, 212), b.text("", 26, -180, 212),
                        b.place(0, 0),
                        // The counters' marks name their items: castle stones and time tickets.
                        b.text("STONE", 14, -280, 212, kLight), b.text("TIME", 14, 70, 212, kLight)};
    counters.areas = {castleBuildingArea(-350, 270, 700, 1000)};
    b.setFrame(6, 1, counters);

    // Frame 3: one row's plate: icon well, icon place (4), level (5), value (6), blank (7).
    GapFrame plate;
    plate.objects = {b.rect(-340, -84, 680, 176, Rgb{18, 28, 46}), b.rect(-328, -72, 124, 124, Rgb{8, 12, 22}),
                     b.place(0, 0), b.place(0, 0), b.place(-266, -10), b.text("", 24, -266, 72, kLight),
                     b.text("", 22, 68, -46), b.text("", 18, 68, -16, kCastleBuildingDim)};
    b.setFrame(6, 3, plate);

    // The row's slots: start and ticket buttons on the left, the duration plate or the ad button
    // on the right; the maximum and locked plates and the complete button over both.
    GapFrame duration;
    duration.objects = {b.rect(76, 0, 250, 70, Rgb{10, 16, 28}), b.text("DURATION", 18, 201, 16, kCastleBuildingDim), b.place(0, 0),
                        b.place(0, 0), b.text("", 26, 201, 46)};
    b.setFrame(6, 6, duration);
    b.setFrame(6, 7, twoLineButton(b, 76, 0, 250, 70, Rgb{20, 34, 70}, "AD  -30 MIN"));
    // The research's cost (object 4) follows its currency's icon (place 3).
    GapFrame research = twoLineButton(b, -196, 0, 256, 70, kButtonYes, "RESEARCH");
    research.objects[3] = b.place(-196 + 128 - 40, 46);
    research.objects[4].x = static_cast<std::int16_t>(research.objects[4].x + 16);
    b.setFrame(6, 8, research);
    b.setFrame(6, 9, twoLineButton(b, -196, 0, 256, 70, Rgb{50, 38, 14}, "USE TICKET"));
    GapFrame maxed;
    maxed.objects = {b.rect(-196, 0, 522, 70, Rgb{26, 26, 30}), b.text("MAX LEVEL", 28, 65, 35, kLight)};
    b.setFrame(6, 10, maxed);
    GapFrame locked;
    locked.objects = {b.rect(-196, 0, 522, 70, Rgb{22, 14, 14}), b.text("", 22, 65, 20, kCastleBuildingDim), b.text("", 22, 65, 48)};
    b.setFrame(6, 11, locked);
    b.setFrame(6, 17, b.button(-196, 0, 522, 70, kGoldFace, "COMPLETE", 30));
}

void addCastleBlockTreasureRows(Builder& b) {
    // Row 32: the chest at rest; row 33: its lid opening with a glow.
    std::vector<GapFrame> idle;
    for (int i = 0; i < 2; ++i) {
        GapFrame f;
        f.objects = {b.rect(-70, -30, 140, 70, Rgb{46, 28, 12}), b.rect(-76, -56 - i * 2, 152, 28, Rgb{58, 36, 14}),
                     b.rect(-10, -20, 20, 24, kGoldFace)};
        idle.push_back(f);
    }
    b.set(32, idle, 500);
    std::vector<GapFrame> opening;
    for (int i = 0; i < 5; ++i) {
        GapFrame f;
        f.objects = {b.rect(-40 - i * 12, -70 - i * 10, 80 + i * 24, 60, Rgb{95, 86, 40}, static_cast<std::uint8_t>(60 - i * 10)),
                     b.rect(-70, -30, 140, 70, Rgb{46, 28, 12}),
                     b.rect(-76, -56 - i * 12, 152, 28, Rgb{58, 36, 14}), b.rect(-10, -20, 20, 24, kGoldFace)};
        opening.push_back(f);
    }
    b.set(33, opening, 70);
}

}  // namespace host
