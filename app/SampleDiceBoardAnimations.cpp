#include "SampleDiceBoardAnimations.h"

#include "SampleBuilder.h"

namespace host {

namespace {

GapArea diceBoardArea(int x, int y, int w, int h) { return Builder::area(x, y, w, h); }

constexpr Rgb kDiceBoardGold{86, 66, 18};
constexpr Rgb kDiceBoardGrass{16, 40, 22};
constexpr Rgb kDiceBoardTile{26, 34, 62};
constexpr Rgb kStopTile{55, 22, 22};
constexpr Rgb kPortal{40, 18, 58};
constexpr Rgb kStartTile{20, 50, 30};
constexpr Rgb kDiceBoardDim{30, 30, 34};
constexpr Rgb kDiceBoardTrack{8, 10, 18};
constexpr Rgb kPawn{92, 70, 20};
constexpr Rgb kDie{94, 94, 90};
constexpr Rgb kBackdrop{10, 12, 22};

// The centre of space n: 0 bottom right, along the bottom to 6, up the left side to 12, along
// the top to 18, down the right side.
void spaceAt(int n, int& x, int& y) {
    constexpr int kLeft = -300, kRight = 300, kTop = 330, kBottom = 930, kStep = 100;
    if (n <= 6) {
        x = kRight - kStep * n, y = kBottom;
    } else if (n <= 12) {
        x = kLeft, y = kBottom - kStep * (n - 6);
    } else if (n <= 18) {
        x = kLeft + kStep * (n - 12), y = kTop;
    } else {
        x = kRight, y = kTop + kStep * (n - 18);
    }
}

GapFrame tile(Builder& b, Rgb face, const std::string& label) {
    GapFrame f;
    f.objects = {b.rect(-46, -46, 92, 92, face), b.rect(-46, 42, 92, 4, kEdge)};
    if (!label.empty()) f.objects.push_back(b.text(label, 18, 0, -30, kLight));
    return f;
}

// A corner's label runs along its lower edge, under the pawn that stands on the corner (its feet
// at 18 below the centre).
GapFrame corner(Builder& b, Rgb face, const std::string& label) {
    GapFrame f;
    f.objects = {b.rect(-50, -50, 100, 100, face), b.rect(-50, -50, 100, 5, kDiceBoardGold), b.text(label, 22, 0, 34, kLight)};
    return f;
}

GapFrame die(Builder& b, int x, int value) {
    GapFrame f;
    f.objects = {b.rect(x - 34, 560, 68, 68, kDie), b.text(std::to_string(value), 40, x, 594, Rgb{10, 10, 10})};
    return f;
}

GapLayout diceLayout() {
    Builder b(30);
    // Row 17 frame 0: the 24 space places, then the 24 reward icon places.
    GapFrame places;
    for (int n = 0; n < 24; ++n) {
        int x = 0, y = 0;
        spaceAt(n, x, y);
        places.objects.push_back(b.place(x, y));
    }
    for (int n = 0; n < 24; ++n) {
        int x = 0, y = 0;
        spaceAt(n, x, y);
        places.objects.push_back(b.place(x, y - 8));
    }
    // Frames 1 to 4 a tile of each kind; 5 to 7 the choosing shapes (corner, bottom/top, sides).
    GapFrame cornerShape, rowShape, sideShape;
    cornerShape.areas = {diceBoardArea(-50, -50, 100, 100)};
    rowShape.areas = {diceBoardArea(-46, -46, 92, 92)};
    sideShape.areas = {diceBoardArea(-46, -46, 92, 92)};
    b.set(17, {places, tile(b, kStartTile, ""), tile(b, kDiceBoardTile, ""), tile(b, kStopTile, "STOP"),
               tile(b, kPortal, "WARP"), cornerShape, rowShape, sideShape});

    // Row 18: the frame, its buttons and labels.
    // Object 0 backs the whole laid-out area, so nothing of the lobby shows through it (a taller
    // phone's band above it shows the battle, dimmed, as the screen means it to); 8 the
    // title; 6 and 2 the dice held, label and count side by side below the board's edge. The
    // missions and packages buttons stand far enough below that edge (1000) for their notice
    // dots, centred on their top right corners, to stay off it.
    GapFrame frame = b.indexed({{0, b.rect(-720, 0, 1440, 1800, kBackdrop)},
                                {1, b.text("", 22, 0, 200, kLight)},
                                {2, b.text("", 28, 262, 1045, kWhite)},
                                {3, b.rect(-360, 260, 720, 740, kDiceBoardGrass, 90)},
                                {4, b.rect(-360, 260, 720, 6, kEdge)},
                                {5, b.rect(-360, 994, 720, 6, kEdge)},
                                {6, b.text("DICE", 20, 190, 1045, kLight)},
                                {7, b.rect(-246, 384, 492, 492, kDiceBoardTrack, 60)},
                                {8, b.text("DICE BOARD", 44, 0, 150, kDiceBoardGold)}});
    GapFrame stop;
    stop.objects = {b.rect(-150, 560, 300, 90, kStopTile, 90), b.text("", 44, 0, 605, kWhite),
                    b.text("STUCK: DOUBLES OR 4TH ROLL", 16, 0, 660, kLight)};
    GapFrame hint;
    hint.objects = {b.rect(-180, 560, 360, 90, kPortal, 90), b.text("CHOOSE A SPACE", 30, 0, 605, kWhite)};
    GapFrame laps;
    laps.objects = {b.rect(-170, 690, 340, 30, kDiceBoardTrack), b.text("", 20, 0, 670, kLight), b.text("", 22, 0, 705, kWhite)};
    GapFrame lapsFill;
    lapsFill.objects = {b.rect(-170, 690, 340, 30, kDiceBoardGold, 80)};
    lapsFill.areas = {diceBoardArea(-170, 690, 340, 30)};
    b.set(18, {frame, b.button(-350, 40, 120, 60, kButtonNo, "EXIT", 24),
               b.button(-350, 1024, 160, 64, kButtonPlain, "MISSIONS", 22),
               b.button(-170, 1024, 160, 64, kButtonPlain, "PACKAGES", 22),
               b.button(-90, 780, 180, 80, kButtonYes, "ROLL", 34), b.button(-90, 780, 180, 80, kDiceBoardDim, "ROLL", 34),
               stop, hint, laps, lapsFill, b.button(-90, 575, 180, 60, kDiceBoardGold, "GO", 28),
               b.button(290, 40, 60, 60, kButtonPlain, "?", 30)});

    // Row 3: the throw; rows 8 and 14: the left and right die, one frame per value.
    GapFrame t0, t1, t2;
    t0.objects = {b.rect(-80, 520, 60, 60, kDie, 70), b.rect(20, 540, 60, 60, kDie, 70)};
    t1.objects = {b.rect(-70, 580, 60, 60, kDie, 85), b.rect(10, 510, 60, 60, kDie, 85)};
    t2.objects = {b.rect(-94, 560, 68, 68, kDie), b.rect(26, 560, 68, 68, kDie)};
    b.set(3, {t0, t1, t2, t1, t2}, 80);
    std::vector<GapFrame> left, right;
    for (int v = 1; v <= 6; ++v) {
        left.push_back(die(b, -60, v));
        right.push_back(die(b, 60, v));
    }
    b.set(8, left);
    b.set(14, right);

    // Rows 4 to 7: the corners 0, 12, 6, 18.
    b.set(4, {corner(b, kStartTile, "START"), corner(b, Rgb{26, 60, 36}, "START")}, 500);
    b.set(5, {corner(b, kDiceBoardTile, "12")});
    b.set(6, {corner(b, kDiceBoardTile, "6")});
    b.set(7, {corner(b, kDiceBoardTile, "18")});

    // Row 11: the idle pawn; row 12: its jump (it moves from frame 2 on). The pawn stands on
    // the right edge of its space (the left when it faces back), inside it, clear of the space's
    // label, reward and amount.
    GapFrame idleA, idleB;
    idleA.objects = {b.rect(21, -20, 22, 36, kPawn), b.rect(23, -38, 18, 18, kLight)};
    idleB.objects = {b.rect(21, -22, 22, 36, kPawn), b.rect(23, -40, 18, 18, kLight)};
    b.set(11, {idleA, idleB}, 400);
    std::vector<GapFrame> jump;
    for (int lift : {0, 4, 8, 4}) {
        GapFrame f;
        f.objects = {b.rect(21, -20 - lift, 22, 36, kPawn), b.rect(23, -38 - lift, 18, 18, kLight)};
        jump.push_back(f);
    }
    b.set(12, jump, 30);

    // Row 16: the final reward's showcase (object 1 its name), drawn from its own point.
    std::vector<GapFrame> show;
    for (int glow : {70, 80, 90, 80}) {
        GapFrame f;
        f.objects = {b.rect(-170, -60, 340, 120, kEdge, static_cast<std::uint8_t>(glow)),
                     b.text("", 30, 0, -20, kWhite), b.text("GRAND PRIZE AFTER ALL LAPS", 18, 0, 30, kLight)};
        show.push_back(f);
    }
    b.set(16, show, 300);

    // Row 24: the roll-count bar under the board and the buttons; its label at the right, clear
    // of the thresholds above the ticks and of the marker.
    GapFrame back;
    back.objects = {b.rect(-280, 1162, 560, 18, Rgb{18, 20, 34}), b.text("", 20, 230, 1094, kLight)};
    GapFrame fill;
    fill.objects = {b.rect(-280, 1162, 560, 18, kDiceBoardGold)};
    fill.areas = {diceBoardArea(-280, 1162, 560, 18)};
    GapFrame tick;
    tick.objects = {b.place(0, 70), b.text("", 18, 0, -18, kLight), b.text("", 18, 0, 116, kWhite),
                    b.rect(-3, -4, 6, 26, kEdge)};
    GapFrame check;
    check.objects = {b.rect(-30, 42, 60, 56, kDiceBoardDim, 70), b.text("OK", 22, 0, 70, kDiceBoardGold)};
    GapFrame marker;
    marker.objects = {b.rect(-24, -56, 48, 26, kDiceBoardGold), b.text("", 18, 0, -43, Rgb{10, 10, 10})};
    GapFrame claim;
    claim.areas = {diceBoardArea(-34, 36, 68, 68)};
    b.set(24, {back, fill, tick, check, marker, claim});

    // Row 26: the popups, from the screen centre.
    GapFrame missions = b.indexed({{0, b.rect(-330, -470, 660, 930, kPanel, 96)},
                                   {1, b.text("", 22, 200, -410, kLight)},
                                   {2, b.text("DAILY MISSIONS", 34, -80, -420, kDiceBoardGold)},
                                   {3, b.rect(-330, -470, 660, 6, kEdge)}});
    missions.areas = {diceBoardArea(-310, -370, 620, 740)};
    // A mission row: 0 its face, 1 the text, 2 the first reward's amount, 3 the progress, 4 the
    // icon's place, 5 the bar's track.
    GapFrame row = b.indexed({{0, b.rect(-300, -56, 600, 112, kBar)},
                              {1, b.text("", 20, -20, -30)},
                              {2, b.text("", 18, -250, 42, kLight)},
                              {3, b.text("", 18, 40, 34, kLight)},
                              {4, b.place(-250, -10)},
                              {5, b.rect(-180, 10, 300, 14, kDiceBoardTrack)}});
    row.areas = {diceBoardArea(-300, -60, 600, 120)};
    GapFrame done;
    done.objects = {b.rect(170, -30, 110, 60, kDiceBoardDim), b.text("DONE", 20, 225, 0, kLight)};
    GapFrame running;
    running.objects = {b.rect(170, -30, 110, 60, kDiceBoardTrack), b.text("ON IT", 20, 225, 0, kLight)};
    GapFrame rowFill;
    rowFill.objects = {b.rect(-180, 10, 300, 14, kDiceBoardGold)};
    rowFill.areas = {diceBoardArea(-180, 10, 300, 14)};
    GapFrame packs = b.indexed({{0, b.rect(-330, -470, 660, 930, kPanel, 96)},
                                {1, b.text("", 20, 0, -380, kLight)},
                                {2, b.text("EVENT PACKAGES", 34, 0, -430, kDiceBoardGold)}});
    packs.areas = {diceBoardArea(-310, -340, 620, 560)};
    GapFrame pack2 = b.indexed({{0, b.rect(-300, -65, 600, 130, kBar)},
                                {2, b.text("", 18, -170, -44, kLight)},
                                {3, b.text("", 22, -170, -10)},
                                {5, b.text("", 20, -170, 30, kLight)},
                                {6, b.place(30, -10)},
                                {7, b.place(110, -10)}});
    pack2.areas = {diceBoardArea(-300, -70, 600, 140)};
    GapFrame packMore = pack2;
    GapFrame soldOut;
    soldOut.objects = {b.rect(170, -30, 120, 60, kDiceBoardDim), b.text("SOLD OUT", 18, 230, 0, kLight)};
    GapFrame buy = b.button(170, -30, 120, 60, kButtonYes, "", 20);
    b.set(26, {missions, row, b.button(170, -30, 110, 60, kDiceBoardGold, "CLAIM", 22), done,
               b.button(170, -30, 110, 60, kButtonPlain, "GO", 22), running,
               b.button(-90, 400, 180, 60, kButtonNo, "CLOSE", 24), packs, pack2, buy, soldOut, rowFill, packMore});

    // Row 27: the marker over the chosen space; row 29 a faint glow over the board.
    GapFrame arrow;
    arrow.objects = {b.rect(-10, -110, 20, 40, kDiceBoardGold), b.rect(-22, -76, 44, 10, kDiceBoardGold)};
    b.set(27, {arrow});
    GapFrame glowA, glowB;
    glowA.objects = {b.rect(-246, 384, 492, 4, kDiceBoardGold, 30)};
    glowB.objects = {b.rect(-246, 872, 492, 4, kDiceBoardGold, 30)};
    b.set(29, {glowA, glowB}, 600);
    return b.layout();
}

}  // namespace

void writeSampleDiceBoardAnimations(const std::string& root) { testsupport::writeGapFile(root, "Event3", diceLayout()); }

}  // namespace host
