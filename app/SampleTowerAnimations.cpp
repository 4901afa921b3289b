// The infinity tower's sample sheet and its rows of the shared menus.
#include "SampleTowerAnimations.h"

#include "support/AniWriter.h"
#include "graphics/RXLayoutException.h"

namespace host {

namespace {

constexpr Rgb kTowerNight{6, 8, 16};
constexpr Rgb kTowerStone{16, 18, 30};
constexpr Rgb kTowerGround{34, 28, 18};
constexpr Rgb kFloorPlate{20, 24, 42};
constexpr Rgb kTowerGold{86, 70, 28};
constexpr Rgb kHealthBack{26, 10, 10};
constexpr Rgb kHealth{78, 18, 18};

GapArea towerArea(int x, int y, int w, int h) { return Builder::area(x, y, w, h); }

GapFrame towerWithArea(GapFrame f, GapArea a) {
    f.areas = {a};
    return f;
}

// A floor's look: its caption, its number (text 2), the reward icon's place (4) and, above the
// hero's floor, the lock over the icon (5). The texts stand clear of the hero, who stands at
// the floor's left end.
GapFrame floorLook(Builder& b, Rgb stripe, Rgb number, bool locked, const char* tag) {
    std::map<int, GapObject> o{{0, b.rect(-160, -60, 10, 120, stripe)},
                               {1, b.text("FLOOR", 18, -35, -36, kLight)},
                               {2, b.text("", 46, -35, 8, number)},
                               {3, b.text(tag, 18, -35, 44, stripe)},
                               {4, b.place(80, 6)}};
    if (locked) o[5] = b.rect(46, -28, 68, 68, Rgb{8, 8, 12}, 70);
    return b.indexed(o);
}

void mainView(Builder& b) {
    std::vector<GapFrame> f(21);
    // The ladder's column reaches far above the design's top: on a taller phone the ladder
    // grows upwards under the title, which hides the rest.
    f[0] = b.indexed({{0, b.rect(-720, -1800, 1440, 3600, kTowerNight)},
                      {1, b.rect(-330, -650, 360, 1860, kTowerStone)},
                      {5, b.place(-118, 10)}});
    // The ladder's top, from the screen's top: the night that hides the columns above it, and
    // its top rail.
    f[1] = b.indexed({{0, b.rect(-720, -650, 1440, 796, kTowerNight)}, {1, b.rect(-336, 146, 372, 8, kEdge)}});
    // The title plate: over the tab, and the tower battle's overlay draws it too.
    f[2] = b.indexed({{0, b.rect(-360, 40, 720, 96, kBar)}, {1, b.text("INFINITY TOWER", 42, 0, 88, kTowerGold)}});
    // The list leaves 360 of the 1400 design rows free (title, rails and bottom bar).
    f[3] = towerWithArea(b.indexed({{0, b.text("SEASON ENDS IN", 20, 200, 292, kLight)}}), towerArea(-360, 0, 1, 360));
    f[4] = floorLook(b, Rgb{30, 30, 34}, Rgb{46, 46, 50}, true, "");
    f[5] = floorLook(b, kTowerGold, kTowerGold, false, "NOW");
    f[6] = floorLook(b, kButtonYes, kWhite, false, "");
    f[7] = towerWithArea(b.indexed({{0, b.rect(-160, -62, 320, 124, kTowerGround)}, {1, b.rect(-160, 56, 320, 6, kEdge)}}),
                    towerArea(-160, -70, 320, 140));
    f[8] = towerWithArea(b.indexed({{0, b.rect(-160, -62, 320, 124, kFloorPlate)}, {1, b.rect(-160, 56, 320, 6, kTowerStone)}}),
                    towerArea(-160, -70, 320, 140));
    f[9] = b.button(80, 1230, 240, 80, kButtonNo, "BACK", 30);
    f[10] = b.button(80, 780, 240, 80, kButtonPlain, "RANKING", 30);
    f[11] = b.button(80, 880, 240, 80, kButtonPlain, "RANK REWARDS", 26);
    f[13] = b.button(80, 1000, 240, 100, kButtonYes, "CLIMB", 38);
    f[14] = b.indexed({{0, b.rect(80, 168, 240, 96, kBar)},
                       {1, b.text("FLOORS CLEARED", 20, 200, 190, kLight)},
                       {2, b.text("", 44, 200, 232, kTowerGold)}});
    f[15] = b.indexed({{0, b.rect(80, 274, 240, 76, kBar)}, {4, b.text("", 28, 200, 326)}});
    f[16] = b.indexed({{0, b.rect(140, 370, 120, 120, kEdge)},
                       {1, b.rect(140, 484, 120, 6, kTowerGold)},
                       {2, b.place(200, 430)}});
    f[17] = towerWithArea(b.indexed({{0, b.rect(80, 540, 240, 30, kHealthBack)},
                                {1, b.rect(80, 540, 240, 30, kHealth)},
                                {2, b.text("", 26, 200, 592)},
                                {3, b.text("HEALTH", 18, 200, 528, kLight)}}),
                     towerArea(80, 540, 240, 30));
    for (int s = 0; s < 2; ++s) {
        const int x = s == 0 ? 80 : 210;
        GapFrame slot = b.button(x, 620, 110, 110, kButtonPlain, "+", 44);
        slot.objects.push_back(b.place(x + 55, 675));
        // Only an empty slot draws this frame: its caption says what a tap does.
        slot.objects.push_back(b.text("ADD UNIT", 18, x + 55, 748, kLight));
        f[static_cast<std::size_t>(18 + s)] = slot;
    }
    // The side panel, and the ladder's rails over the list's edges.
    f[20] = b.indexed({{0, b.rect(60, -650, 280, 1860, kPanel, 90)},
                       {1, b.rect(60, -650, 4, 1860, kEdge)},
                       {3, b.rect(-336, 1206, 372, 8, kEdge)}});
    b.set(0, f);
}

// The popups, from the screen centre: each panel's area 0 is its list window, area 1 a list row's height and
// area 2 the whole panel.
GapFrame towerPanel(Builder& b, const char* title, GapArea list, int rowHeight) {
    GapFrame f = b.indexed({{0, b.rect(-300, -500, 600, 1000, kPanel, 97)},
                            {1, b.rect(-300, -500, 600, 8, kEdge)},
                            {2, b.text(title, 40, 0, -460, kTowerGold)}});
    f.areas = {list, towerArea(0, 0, 1, rowHeight), towerArea(-300, -500, 600, 1000)};
    return f;
}

// The tower-unit popup: the two slots (object 1 where the unit stands), the candidates' window and the close button.
void unitPopup(Builder& b) {
    std::vector<GapFrame> f(4);
    f[0] = towerPanel(b, "TOWER UNITS", towerArea(-280, -225, 560, 600), 130);
    f[0].objects.push_back(b.text("TAP A UNIT TO SEND IT UP THE TOWER", 20, 0, -246, kLight));
    for (int s = 0; s < 2; ++s) {
        const int x = s == 0 ? -105 : 105;
        f[static_cast<std::size_t>(1 + s)] = b.indexed({{0, b.rect(x - 60, -425, 120, 120, kBar)},
                                                        {1, b.place(x, -365)},
                                                        {2, b.text(s == 0 ? "FIRST" : "SECOND", 18, x, -290, kLight)},
                                                        {3, b.rect(x - 60, -425, 120, 4, kEdge)}});
    }
    f[3] = b.button(210, -490, 80, 60, kButtonNo, "X", 36);
    b.set(1, f);
}

// The shop: the goods' three columns (frame 1), a goods (frame 2: name 4, amount 3, price 7, the reward at 5 and the
// price's icon at 6), sold out (4), the tower coins (5: text 2, the icon at 3) and the season's time (6).
void shopPopup(Builder& b) {
    std::vector<GapFrame> f(7);
    f[0] = towerPanel(b, "TOWER SHOP", towerArea(-280, -280, 560, 700), 260);
    f[1] = b.indexed({{1, b.place(-190, 0)}, {2, b.place(0, 0)}, {3, b.place(190, 0)}});
    f[2] = b.indexed({{0, b.rect(-88, -120, 176, 240, kBar)},
                      {1, b.rect(-88, 116, 176, 4, kEdge)},
                      {3, b.text("", 24, 0, 30, kWhite)},
                      {4, b.text("", 18, 0, -100, kLight)},
                      {5, b.place(0, -40)},
                      {6, b.place(-36, 84)},
                      {7, b.text("", 24, 16, 84, kTowerGold)}});
    f[2].areas = {towerArea(-88, -120, 176, 240)};
    f[4] = b.indexed({{0, b.rect(-88, -120, 176, 240, Rgb{4, 4, 6}, 75)}, {1, b.text("SOLD OUT", 26, 0, 0, kTowerGold)}});
    f[5] = b.indexed({{0, b.rect(-160, -412, 320, 64, kBar)},
                      {1, b.text("TOWER COINS", 16, 30, -398, kLight)},
                      {2, b.text("", 30, 30, -370, kTowerGold)},
                      {3, b.place(-120, -380)}});
    f[6] = b.indexed({{0, b.text("", 22, 0, -318, kLight)}});
    b.set(2, f);
}

// The rank bands: a band (frame 1: the row 0, the medal's place 2, the rewards at 3 and 4, the label in text 5), the
// medal (2, its rank in text 1), the own rank (3, text 1) and the season's time (4, text 2).
void rankRewardPopup(Builder& b) {
    std::vector<GapFrame> f(5);
    f[0] = towerPanel(b, "RANK REWARDS", towerArea(-280, -390, 560, 700), 100);
    f[0].objects.push_back(b.text("SEASON RANK", 18, -150, -410, kLight));
    f[0].objects.push_back(b.text("REWARDS", 18, 100, -410, kLight));
    f[1] = b.indexed({{0, b.rect(-275, -44, 550, 88, kBar)},
                      {1, b.rect(-275, 40, 550, 4, kEdge)},
                      {2, b.place(-150, 0)},
                      {3, b.place(40, 12)},
                      {4, b.place(170, 12)},
                      {5, b.text("", 26, -150, 0, kWhite)}});
    // The medal of ranks 1 to 3, at the band's place 2, with its rank in text 1.
    f[2] = b.indexed({{0, b.rect(-30, -30, 60, 60, kTowerGold)}, {1, b.text("", 30, 0, 0, kTowerNight)}});
    f[3] = b.indexed({{0, b.text("MY RANK", 20, -140, 350, kLight)}, {1, b.text("", 40, -140, 396, kTowerGold)}});
    f[4] = b.indexed({{0, b.text("SEASON ENDS IN", 20, 140, 350, kLight)}, {2, b.text("", 28, 140, 396)}});
    b.set(4, f);
}

void popups(Builder& b) {
    unitPopup(b);
    shopPopup(b);
    rankRewardPopup(b);
    b.set(5, {towerPanel(b, "TOP 3", towerArea(-280, -380, 560, 820), 120)});
}

}  // namespace

void addTowerMenuRows(Builder& b) {
    // Row 3 frame 6: the mark of a unit already in a tower slot.
    b.setFrame(3, 6, b.indexed({{0, b.rect(-20, -14, 40, 28, kButtonYes)}, {1, b.text("IN", 18, 0, 0, kWhite)}}));
}

// A cleared floor's mark is laid on the floor's reward icon.
RX_LAYOUT_EXCEPTION("tower: the cleared mark on a floor's reward", "overlap", "\"CLEAR\"",
                    "the mark stamps the reward of a cleared floor at its icon");

void addTowerMenu1Rows(Builder& b) {
    b.setFrame(27, 4, b.indexed({{3, b.text("", 22, 0, 0, kLight)}}));
    b.setFrame(27, 7,
               b.indexed({{0, b.rect(-34, -34, 68, 68, Rgb{10, 30, 14}, 70)}, {1, b.text("CLEAR", 18, 0, 0, kWhite)}}));
}

void writeTowerAnimations(const std::string& root) {
    Builder b(6);
    mainView(b);
    popups(b);
    testsupport::writeGapFile(root, "Event8", b.layout());
}

}  // namespace host
