/*
 * Lays out the bingo sheet from filled rectangles, texts and empty places, then passes it to the
 * GAP file writer. One Builder collects the whole layout: each shape it makes appends a parameter
 * and refers to it by index, so objects are only valid in the layout of the Builder that made
 * them. Each row is assembled as a local list of frames and stored with set(), which replaces the
 * row. Screens find things by row, frame and object index, so inserting or reordering entries
 * changes what they read.
 */
#include "SampleBingoAnimations.h"

#include "SampleBuilder.h"

namespace host {

namespace {

// Takes a size, but the result holds edges: area(-55, -55, 110, 110) gives left -55, top -55,
// right 55, bottom 55.
GapArea area(int x, int y, int w, int h) { return Builder::area(x, y, w, h); }

constexpr Rgb kBingoGold{86, 66, 18};
constexpr Rgb kDim{30, 30, 34};
constexpr Rgb kTrack{8, 10, 18};
constexpr Rgb kCover{30, 24, 56};
constexpr Rgb kPink{70, 24, 48};
constexpr Rgb kCapsuleA{80, 30, 30};
constexpr Rgb kCapsuleB{24, 50, 80};
constexpr Rgb kCapsuleC{70, 70, 20};

// One pose of the capsule machine. Body, window and outer capsules move by shake, the middle
// capsule moves against them, and the two bottom rectangles stay put. With shake 8 the body's left
// edge goes from -150 to -142 and the middle capsule's from -20 to -28.
GapFrame machine(Builder& b, int shake) {
    GapFrame f;
    f.objects = {b.rect(-150 + shake, 380, 300, 300, Rgb{40, 44, 70}, 95), b.rect(-120 + shake, 410, 240, 220, kTrack, 90),
                 b.rect(-90 + shake, 560, 50, 50, kCapsuleA), b.rect(-20 - shake, 520, 50, 50, kCapsuleB),
                 b.rect(45 + shake, 570, 50, 50, kCapsuleC), b.rect(-60, 680, 120, 90, Rgb{40, 44, 70}),
                 b.rect(-25, 700, 50, 40, kTrack)};
    return f;
}

GapLayout bingoLayout() {
    // Makes rows 0 to 9, each with one empty frame. Row 6 is not set below and keeps that frame,
    // so rows 7 to 9 keep their numbers.
    Builder b(10);
    // Sized up front because the frames are assigned by index, which does not grow the vector.
    std::vector<GapFrame> main(24);
    // The first object backs the whole laid-out area, so nothing of the lobby shows through.
    main[0].objects = {b.rect(-720, -1800, 1440, 3600, Rgb{10, 12, 22}), b.rect(-350, 90, 700, 1240, kPanel, 96),
                       b.text("BINGO NIGHT", 44, 0, 130, kBingoGold), b.rect(-350, 90, 700, 6, kEdge)};
    main[1].objects = {b.text("TICKETS", 18, 250, 160, kLight)};
    // indexed() fills the skipped object 1 with a zero-size rectangle, so the text stays object 2.
    main[2] = b.indexed({{0, b.rect(190, 175, 120, 40, kTrack)}, {2, b.text("", 26, 250, 195, kWhite)}});
    main[3] = b.indexed({{2, b.text("", 20, 0, 185, kLight)}});
    // Each tab has two frames in the same place, plain then gold: board 2 (i = 1) uses frames 6
    // and 7 at x -75.
    for (int i = 0; i < 3; ++i) {
        const std::string label = "BOARD " + std::to_string(i + 1);
        main[static_cast<std::size_t>(4 + 2 * i)] = b.button(-245 + 170 * i, 250, 150, 60, kButtonPlain, label, 24);
        main[static_cast<std::size_t>(5 + 2 * i)] = b.button(-245 + 170 * i, 250, 150, 60, kBingoGold, label, 24);
    }
    main[10].objects = {b.rect(-305, 335, 610, 610, kTrack, 80)};
    // Block centres, row by row: p = 7 is column 2, row 1, at (0, 520).
    for (int p = 0; p < 25; ++p) main[11].objects.push_back(b.place(-240 + 120 * (p % 5), 400 + 120 * (p / 5)));
    const Rgb backs[3] = {Rgb{20, 36, 50}, Rgb{36, 24, 50}, Rgb{50, 36, 16}};
    for (int i = 0; i < 3; ++i) {
        GapFrame back;
        for (int p = 0; p < 25; ++p)
            back.objects.push_back(b.rect(-295 + 120 * (p % 5), 345 + 120 * (p / 5), 110, 110, backs[i]));
        // A second loop keeps the 25 faces as objects 0 to 24 and their texts as 25 to 49, in
        // block order.
        for (int p = 0; p < 25; ++p)
            back.objects.push_back(b.text("BINGO", 16, -240 + 120 * (p % 5), 400 + 120 * (p / 5), kEdge));
        main[static_cast<std::size_t>(12 + i)] = back;
    }
    main[15] = b.indexed({{0, b.rect(-320, 955, 640, 135, kBar)}, {3, b.place(0, 1022)}});
    main[16].objects = {b.rect(-320, -50, 640, 100, kBar), b.rect(-320, -50, 640, 4, kEdge)};
    // Drawn around a block's centre: -55 to 55 covers the 110 x 110 faces of the board backs.
    main[17] = b.indexed({{0, b.rect(-55, -55, 110, 110, kBingoGold, 55)},
                          {1, b.rect(-50, -50, 100, 6, kWhite)},
                          {3, b.rect(-55, 49, 110, 6, kWhite)},
                          {4, b.text("", 44, 0, 0, kWhite)},
                          {5, b.rect(-55, -55, 6, 110, kBingoGold)}});
    main[17].areas = {area(-55, -55, 110, 110)};
    main[18] = b.button(-350, 20, 120, 60, kButtonNo, "EXIT", 24);
    // Starts at its own corner and has a tab's 150 x 60 size, so it covers a tab when drawn from
    // the tab's top-left corner.
    main[19].objects = {b.rect(0, 0, 150, 60, kDim), b.text("LOCKED", 20, 75, 30, kLight)};
    main[20].objects = {b.rect(-55, -55, 110, 110, kCover), b.rect(-55, 49, 110, 6, kPink), b.text("?", 40, 0, 0, kLight)};
    main[21] = b.indexed({{0, b.place(-200, -8)}, {1, b.text("EACH LINE", 18, -90, -8, kLight)}});
    main[22] = b.indexed({{0, b.place(120, -8)}, {1, b.text("FULL BOARD", 18, 235, -8, kLight)}});
    main[23] = b.indexed({{1, b.text("", 18, 0, 36, kWhite)}});
    b.set(0, main);

    // Row 1: the gacha view.
    std::vector<GapFrame> gacha(8);
    // 0 the special prize's place (a showcase stands on it: its plate reaches well above), 1 the
    // gauge's track, 2 the count, 3 a caption, 4 the prize's name, 5 its plate.
    gacha[0] = b.indexed({{5, b.rect(-240, 730, 160, 160, kEdge, 70)},
                          {0, b.place(-160, 850)},
                          {1, b.rect(-60, 870, 300, 26, kTrack)},
                          {2, b.text("", 22, 90, 920, kWhite)},
                          {3, b.text("SPECIAL PRIZE EVERY 100 PULLS", 18, 90, 830, kLight)},
                          {4, b.text("", 18, -160, 912, kWhite)}});
    // The fill and its area repeat the track's rectangle in frame 0, object 1; change all three
    // together.
    gacha[1] = b.indexed({{0, b.rect(-60, 870, 300, 26, kBingoGold)}});
    gacha[1].areas = {area(-60, 870, 300, 26)};
    gacha[2].objects = {b.rect(-300, -70, 600, 140, kBar, 90)};
    gacha[3] = b.button(-280, -50, 260, 100, kButtonYes, "PULL x1", 30);
    gacha[4] = b.button(20, -50, 260, 100, kBingoGold, "PULL x10", 30);
    gacha[5] = b.button(-330, 990, 210, 66, kButtonPlain, "BINGO BOARD", 22);
    gacha[6] = b.button(120, 990, 210, 66, kButtonPlain, "PACKAGES", 22);
    // A stamp across the prize.
    gacha[7].objects = {b.rect(-70, -10, 140, 36, kDim, 90), b.text("RECEIVED", 18, 0, 8, kBingoGold)};
    b.set(1, gacha);

    // Row 2: the mission panel (from its place in row 0 frame 15) and the package shop.
    std::vector<GapFrame> panel(19);
    // Frames 2, 10, 13, 16 and 17 of this row stay empty so that the others keep their numbers.
    panel[0].objects = {b.text("Pick one of the glowing blocks", 24, 0, 0, kLight)};
    panel[1] = b.indexed({{0, b.rect(-310, -62, 620, 124, kBar)}, {3, b.place(-250, -12)}, {7, b.text("", 22, 0, -38)}});
    // Frames 3, 4 and 18 share one button rectangle, and the text of frame 5 is centred on it at x
    // 225.
    panel[3] = b.button(160, -30, 130, 56, kButtonYes, "START", 24);
    panel[4] = b.button(160, -30, 130, 56, kBingoGold, "CLAIM", 24);
    panel[5].objects = {b.text("NO ADS LEFT", 18, 225, 0, kLight)};
    panel[6] = b.indexed({{0, b.rect(-160, 4, 280, 16, kTrack)}, {1, b.text("", 18, -20, 40, kLight)}});
    panel[7] = b.indexed({{1, b.text("", 16, 0, 42, kWhite)}});
    panel[8] = b.indexed({{0, b.rect(-160, 4, 280, 16, kBingoGold)}});
    panel[8].areas = {area(-160, 4, 280, 16)};
    panel[9] = b.indexed({{0, b.rect(-330, -470, 660, 930, kPanel, 96)}, {1, b.text("BINGO PACKAGES", 34, 0, -430, kBingoGold)}});
    // 560 high, which is four times the 140 of a package's area below.
    panel[9].areas = {area(-310, -340, 620, 560)};
    GapFrame pack = b.indexed({{0, b.rect(-300, -65, 600, 130, kBar)},
                               {2, b.text("", 18, -170, -44, kLight)},
                               {3, b.text("", 22, -170, -10)},
                               {5, b.text("", 20, -170, 30, kLight)},
                               {6, b.place(30, -10)},
                               {7, b.place(110, -10)}});
    pack.areas = {area(-300, -70, 600, 140)};
    panel[11] = pack;
    panel[12] = pack;
    panel[14] = b.button(170, -30, 120, 60, kButtonYes, "", 20);
    panel[15].objects = {b.rect(170, -30, 120, 60, kDim), b.text("SOLD OUT", 18, 230, 0, kLight)};
    // Built by hand because the leading place shifts the face to object 1 and the caption to
    // object 2; the area must repeat the face's rectangle.
    panel[18] = b.indexed({{0, b.place(225, -30)},
                           {1, b.rect(160, -30, 130, 56, kButtonPlain)},
                           {2, b.text("WATCH AD", 20, 225, -2)},
                           {3, b.text("", 16, 225, 42, kLight)}});
    panel[18].areas = {area(160, -30, 130, 56)};
    b.set(2, panel);

    // Rows 3 to 5: the machine's front, idle and pull; 7 a glow; 8 the clear flash; 9 the
    // highlight of the lines through the block in progress.
    GapFrame front;
    front.objects = {b.rect(-150, 370, 300, 14, kBingoGold)};
    b.set(3, {front});
    b.set(4, {machine(b, 0), machine(b, 2)}, 400);
    // Ends with shake 0, the first idle pose, so going back to row 4 shows no jump.
    b.set(5, {machine(b, -8), machine(b, 8), machine(b, -8), machine(b, 8), machine(b, 0)}, 120);
    GapFrame glowA, glowB;
    glowA.objects = {b.rect(-350, 1320, 700, 4, kBingoGold, 40)};
    glowB.objects = {b.rect(-350, 1320, 700, 4, kBingoGold, 80)};
    b.set(7, {glowA, glowB}, 500);
    std::vector<GapFrame> flash;
    // Half sizes: the square grows from 40 to 110 wide, ending at the size of a block.
    for (int s : {20, 35, 50, 55}) {
        GapFrame f;
        f.objects = {b.rect(-s, -s, 2 * s, 2 * s, kBingoGold, 70)};
        flash.push_back(f);
    }
    b.set(8, flash, 60);
    GapFrame hiA, hiB;
    // The bars are 6 thick, so starting at 49 they end at 55, flush with the block's edge.
    hiA.objects = {b.rect(-55, -55, 110, 6, kBingoGold), b.rect(-55, 49, 110, 6, kBingoGold)};
    hiB.objects = {b.rect(-55, -55, 6, 110, kBingoGold), b.rect(49, -55, 6, 110, kBingoGold)};
    b.set(9, {hiA, hiB}, 300);
    // Returned by value: layout() gives a reference into b, which is destroyed here.
    return b.layout();
}

}  // namespace

void writeSampleBingoAnimations(const std::string& root) { testsupport::writeGapFile(root, "Event7", bingoLayout()); }

}  // namespace host
