// The sample rows of the main lobby's information popups, rankings and another player's profile.
#include "SampleInfoAnimations.h"

#include "SampleArenaAnimations.h"

namespace host {
namespace {

// Colours of the three podium blocks that rankingRows draws: gold in the centre, silver on the
// left and bronze on the right.
constexpr Rgb kInfoGold{90, 75, 20};
constexpr Rgb kInfoSilver{70, 72, 78};
constexpr Rgb kInfoBronze{70, 45, 25};

// Puts f at one index of a row and leaves the row's other frames as they are, so several functions
// can fill the same row in any order. A row that is too short grows first, and the skipped indices
// become default, empty frames: setting frame 6 of a row that holds only frame 0 gives seven
// frames, with 1 to 5 empty. Setting an index twice keeps the later frame. The index must not be
// negative, because only the upper end is checked.
void infoSetFrame(Builder& b, int row, int frame, GapFrame f) {
    std::vector<GapFrame>& frames = b.frames(row);
    if (static_cast<int>(frames.size()) <= frame) frames.resize(static_cast<std::size_t>(frame) + 1);
    frames[static_cast<std::size_t>(frame)] = std::move(f);
}

// Row 12: the unit popup (frame 0 the panel, name 16, figure 17; frame 6 the values).
void unitRows(Builder& b) {
    // The keys are object numbers, so they are part of the layout: moving a text to another key
    // changes which object a reader of this frame finds under that number.
    GapFrame panel = b.indexed({{0, b.rect(-320, -480, 640, 960, kPanel, 95)},
                                 {1, b.rect(-320, -480, 640, 70, kBar)},
                                 {2, b.rect(-300, -380, 600, 300, kBar, 60)},
                                 {15, b.text("", 24, 0, -90)},
                                 {16, b.text("", 36, 0, -445, kLight)},
                                 {17, b.place(0, -160)}});
    panel.areas = {areaOf(-320, -480, 640, 960)};
    // The fixed labels 5 and 6 pair with the empty values 7 and 8 by height: 170 for the speed,
    // 215 for the range. Move a label and its value together.
    GapFrame values = b.indexed({{0, b.place(-220, 40)},
                                  {1, b.text("", 32, 40, 0)},
                                  {3, b.text("", 26, 40, 40)},
                                  {4, b.text("", 26, 40, 80)},
                                  {5, b.text("ATTACK SPEED", 24, -160, 170, kLight)},
                                  {6, b.text("RANGE", 24, -160, 215, kLight)},
                                  {7, b.text("", 28, 140, 170)},
                                  {8, b.text("", 28, 140, 215)},
                                  {9, b.text("", 24, 0, 300)},
                                  {10, b.text("", 24, 0, 360)}});
    // The divider is appended after the numbered objects, so the numbers 0 to 10 keep their
    // meaning.
    values.objects.push_back(b.rect(-300, 140, 600, 2, kEdge));
    infoSetFrame(b, 12, 0, panel);
    infoSetFrame(b, 12, 6, values);
}

// Row 36: the item panel (frame 2 name 1, amount 2, icon 9; frame 4 the description; 1 close).
void itemRows(Builder& b) {
    infoSetFrame(b, 36, 1, b.button(190, -190, 70, 60, kButtonNo, "X", 30));
    infoSetFrame(b, 36, 2,
             b.indexed({{0, b.rect(-280, -200, 560, 400, kPanel, 95)},
                         {1, b.text("", 32, 50, -135, kLight)},
                         {2, b.text("", 28, 50, -85)},
                         {3, b.rect(-280, -30, 560, 3, kEdge)},
                         {9, b.place(-170, -110)}}));
    infoSetFrame(b, 36, 4, b.indexed({{0, b.text("", 26, 0, 60)}}));
}

// Row 37: the hero stat sheet. Frame 2's objects: 0-3 labels, 4-7 base, 8-11 gear, 12-15
// totals, then a name and a value per ability line from 16; 86-89 the column titles.
void heroStatRows(Builder& b) {
    GapFrame panel = b.indexed({{0, b.rect(-330, -560, 660, 1120, kPanel, 95)},
                                 {1, b.text("HERO STATS", 36, 0, -530, kLight)}});
    // The area is smaller than the panel: it starts at -420, below the title and the tab buttons
    // (which end at -430), and runs down to 500.
    panel.areas = {areaOf(-310, -420, 620, 920)};
    infoSetFrame(b, 37, 0, panel);
    infoSetFrame(b, 37, 1, b.button(240, -555, 80, 60, kButtonNo, "X", 30));
    // A map lets the objects be set in any order, here the titles 86 to 89 before the lines they
    // stand above.
    std::map<int, GapObject> sheet;
    const int columns[4] = {-200, -40, 90, 220};
    const char* titles[4] = {"", "BASE", "GEAR", "TOTAL"};
    for (int c = 0; c < 4; ++c) sheet[86 + c] = b.text(titles[c], 24, columns[c], -395, kLight);
    // One pass fills one stat across the four columns. Stat 2, at height -275, gets its label in
    // object 2, base in 6, gear in 10 and total in 14.
    for (int i = 0; i < 4; ++i) {
        const int y = -355 + 40 * i;
        sheet[i] = b.text("", 24, columns[0], y, kLight);
        sheet[4 + i] = b.text("", 24, columns[1], y);
        sheet[8 + i] = b.text("", 24, columns[2], y);
        sheet[12 + i] = b.text("", 24, columns[3], y);
    }
    for (int line = 0; line < 35; ++line) {
        const int y = -175 + 36 * line;
        sheet[16 + 2 * line] = b.text("", 24, -110, y, kLight);
        sheet[17 + 2 * line] = b.text("", 24, 210, y);
    }
    GapFrame sheetFrame = b.indexed(sheet);
    // The divider at -205 falls between the last stat row at -235 and the first ability line at
    // -175.
    sheetFrame.objects.push_back(b.rect(-300, -205, 600, 2, kEdge));
    // This area has the top and width of frame 0's area but is 1540 high instead of 920, because
    // the ability lines run down to 1049 (-175 + 36 * 34), far below the panel's bottom edge at
    // 560.
    sheetFrame.areas = {areaOf(-310, -420, 620, 1540)};
    infoSetFrame(b, 37, 2, sheetFrame);
    // Each tab has two frames that differ only in colour, 3 and 4 for the left one, 5 and 6 for
    // the right. Keep the rectangles of a pair equal, or the tab shifts when one frame replaces
    // the other.
    infoSetFrame(b, 37, 3, b.button(-300, -490, 290, 60, kButtonPlain, "STATS", 26));
    infoSetFrame(b, 37, 4, b.button(-300, -490, 290, 60, kButtonYes, "STATS", 26));
    infoSetFrame(b, 37, 5, b.button(10, -490, 290, 60, kButtonPlain, "ASSETS", 26));
    infoSetFrame(b, 37, 6, b.button(10, -490, 290, 60, kButtonYes, "ASSETS", 26));
    // This row is laid out around height 0, with a bar from -40 to 40, so it has to be drawn at an
    // offset to land on a line of the sheet.
    infoSetFrame(b, 37, 7,
             b.indexed({{0, b.text("", 26, -40, 0)},
                         {1, b.text("", 28, 230, 0, kLight)},
                         {2, b.place(-250, 0)},
                         {3, b.rect(-300, -40, 600, 80, kBar)}}));
    // This frame has no objects, just an area that covers the same rectangle as the panel of frame
    // 0.
    GapFrame outside;
    outside.areas = {areaOf(-330, -560, 660, 1120)};
    infoSetFrame(b, 37, 12, outside);
}

// Row 93: the vehicle, god-weapon and wing popups.
void recordRows(Builder& b) {
    infoSetFrame(b, 93, 0,
             b.indexed({{0, b.rect(-310, -420, 620, 840, kPanel, 95)}, {5, b.rect(-120, -180, 240, 3, kEdge)}}));
    infoSetFrame(b, 93, 1, b.button(-110, 320, 220, 70, kButtonNo, "CLOSE", 28));
    infoSetFrame(b, 93, 2, b.indexed({{0, b.text("", 26, 0, -140)}, {1, b.text("", 26, 0, -95, kLight)}}));
    infoSetFrame(b, 93, 3, b.indexed({{0, b.rect(-310, -420, 620, 70, kBar)}}));
    // Frames 4 and 5 are identical, while frame 6 has its place under object 6 instead of 3. The
    // title height -385 is the middle of frame 3's band, which spans -420 to -350.
    for (int f : {4, 5}) infoSetFrame(b, 93, f, b.indexed({{0, b.text("", 34, 0, -385, kLight)}, {3, b.place(0, -260)}}));
    infoSetFrame(b, 93, 6, b.indexed({{0, b.text("", 34, 0, -385, kLight)}, {6, b.place(0, -260)}}));
    infoSetFrame(b, 93, 7,
             b.indexed({{0, b.text("", 30, 60, 60, kLight)},
                         {1, b.text("", 26, 60, 100)},
                         {2, b.text("", 22, 0, 200)},
                         {3, b.rect(-280, 10, 560, 3, kEdge)},
                         {4, b.place(-190, 85)}}));
}

// Row 18 frames 0-15: the slot pictures of the hero screen's places and of another player's
// profile: 0-8 the empty gear slots, 9 the rune's place and 13-15 the god weapon's, wing's and
// vehicle's, each named (an unnamed box reads as empty).
void slotRows(Builder& b) {
    for (int f = 0; f < 16; ++f) {
        // Frames 10 to 12 also fall through to the empty label and so look like the gear slots 0
        // to 8.
        const char* label = f == 9 ? "RUNE" : f == 13 ? "GOD" : f == 14 ? "WING" : f == 15 ? "RIDE" : "";
        const bool special = *label != '\0';
        GapFrame slot = b.indexed({{0, b.rect(-50, -50, 100, 100, special ? kBar : Rgb{18, 20, 30})},
                                    {1, b.rect(-50, 47, 100, 3, kEdge)},
                                    {2, b.text(label, 20, 0, 0, kLight)}});
        infoSetFrame(b, 18, f, slot);
    }
}

// Row 55 of "velmarch_menu1": frames 0 (the list panel), 4 (close), 6 and 7 (the podiums);
// frames 1, 2, 3 and 5 are the player card's.
void rankingRows(Builder& b) {
    GapFrame panel = b.indexed({{0, b.rect(-330, -560, 660, 1100, kPanel, 95)},
                                 {1, b.text("RANKING", 40, 0, -520, kLight)}});
    panel.areas = {areaOf(-320, -470, 640, 880)};
    infoSetFrame(b, 55, 0, panel);
    infoSetFrame(b, 55, 4, b.button(-110, 440, 220, 70, kButtonNo, "CLOSE", 28));
    // Builds a podium whose six texts start at object firstText. The three blocks differ in height
    // but share a bottom edge at -180 (-300 + 120 and -260 + 80).
    auto podium = [&b](int firstText) {
        std::map<int, GapObject> o;
        o[0] = b.rect(-80, -300, 160, 120, kInfoGold, 60);
        o[1] = b.rect(-290, -260, 160, 80, kInfoSilver, 60);
        o[2] = b.rect(130, -260, 160, 80, kInfoBronze, 60);
        o[7] = b.place(0, -330);
        o[8] = b.place(-210, -290);
        o[9] = b.place(210, -290);
        const int xs[3] = {0, -210, 210};
        const int ys[3] = {-260, -220, -220};
        for (int p = 0; p < 3; ++p) {
            // Texts go in pairs, in the order centre, left, right: with firstText 10, the left
            // block gets 12 and 13. They are assigned after the places, so with firstText 7 the
            // texts 7 to 9 replace the places there.
            o[firstText + 2 * p] = b.text("", 26, xs[p], ys[p], kLight);
            o[firstText + 2 * p + 1] = b.text("", 22, xs[p], ys[p] + 30);
        }
        GapFrame f = b.indexed(o);
        // The area starts below the podium and ends at 410, the same bottom edge as the area of
        // frame 0 (-470 + 880), which leaves 30 above the close button.
        f.areas = {areaOf(-320, -120, 640, 530)};
        return f;
    };
    infoSetFrame(b, 55, 6, podium(10));
    infoSetFrame(b, 55, 7, podium(7));
    // Frame 7 keeps figure places 7-9 of frame 6: its texts start at 7 as well, so its
    // figures are read from frame 6.
}

// Row 50 of "velmarch_menu1" frames 46 and 48: the profile panel and one stat row.
void profileRows(Builder& b) {
    std::map<int, GapObject> o;
    o[0] = b.rect(-340, -640, 680, 1230, kPanel, 95);
    o[1] = b.rect(-340, -640, 680, 120, kBar);
    o[2] = b.rect(-320, 300, 640, 2, kEdge);
    o[15] = b.place(-270, -580);
    o[17] = b.text("", 34, -40, -600, kLight);
    o[18] = b.text("", 26, -40, -555);
    o[19] = b.text("", 26, 220, -600);
    // Two columns of five places, 24 to 28 on the left and 29 to 33 on the right, run from -440
    // down to -60 in steps of 95.
    for (int i = 0; i < 5; ++i) o[24 + i] = b.place(-270, -440 + 95 * i);
    for (int i = 0; i < 5; ++i) o[29 + i] = b.place(270, -440 + 95 * i);
    o[34] = b.place(-130, 70);
    o[35] = b.place(0, 70);
    o[36] = b.place(130, 70);
    o[37] = b.place(-250, 150);
    // Together with object 37 these make a line of six. The first gap is 110 wide, the others 95.
    for (int j = 0; j < 5; ++j) o[38 + j] = b.place(-140 + 95 * j, 150);
    for (int u = 0; u < 5; ++u) o[43 + u] = b.place(-240 + 120 * u, 260);
    GapFrame panel = b.indexed(o);
    // The area begins just under the divider at 300 and is 260 high, room for six whole rows of
    // frame 48's 40.
    panel.areas = {areaOf(-320, 310, 640, 260)};
    infoSetFrame(b, 50, 46, panel);
    GapFrame stat = b.indexed({{0, b.text("", 24, -140, 0, kLight)}, {1, b.text("", 24, 200, 0)}});
    stat.areas = {areaOf(-320, -20, 640, 40)};
    infoSetFrame(b, 50, 48, stat);
}

}  // namespace

// Each helper writes a different row, so their order does not matter.
void addInfoMenuRows(Builder& b) {
    unitRows(b);
    itemRows(b);
    heroStatRows(b);
    recordRows(b);
    slotRows(b);
}

// Rows 55 and 50 are filled frame by frame, so frames that b already holds at other indices, such
// as the player card's, survive this call.
void addInfoMenu1Rows(Builder& b) {
    rankingRows(b);
    profileRows(b);
}

}  // namespace host
