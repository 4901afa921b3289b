#include "SampleSevenDaysAnimations.h"

#include "SampleBuilder.h"

namespace host {

namespace {

GapArea sevenDaysArea(int x, int y, int w, int h) { return Builder::area(x, y, w, h); }

constexpr Rgb kSevenDaysGold{86, 66, 18};
constexpr Rgb kSevenDaysDim{30, 30, 34};
constexpr Rgb kSevenDaysTrack{8, 10, 18};
constexpr Rgb kSevenDaysSelected{60, 40, 12};
constexpr Rgb kSevenDaysGreen{18, 44, 26};

GapLayout sevenDaysLayout() {
    Builder b(4);
    GapFrame panel = b.indexed({{0, b.rect(-340, -560, 680, 1110, kPanel, 97)},
                                {1, b.text("", 22, -40, -378, kWhite)},
                                {2, b.rect(-250, -392, 420, 26, kSevenDaysTrack)},
                                {3, b.text("SEVEN DAYS OF GROWTH", 38, -40, -510, kSevenDaysGold)},
                                {4, b.text("Clear missions each day to reach the grand prize", 18, -40, -460, kLight)},
                                {5, b.rect(-320, -170, 640, 600, kSevenDaysTrack, 50)},
                                // The caption of the count over the progress bar.
                                {6, b.text("MISSIONS CLEARED", 16, -40, -420, kLight)}});
    panel.areas = {sevenDaysArea(-320, -170, 640, 600)};
    // The progress bar ends short of the last reward's column, whose name stands at its height.
    GapFrame fill;
    fill.objects = {b.rect(-250, -392, 420, 26, kSevenDaysGold, 85)};
    fill.areas = {sevenDaysArea(-250, -392, 420, 26)};
    GapFrame day = b.button(-42, -36, 84, 72, kButtonPlain, "", 28);
    GapFrame daySelected = b.button(-42, -36, 84, 72, kSevenDaysGold, "", 28);
    GapFrame dayLocked = b.button(-42, -36, 84, 72, kSevenDaysDim, "", 28);
    dayLocked.objects.push_back(b.text("LOCK", 14, 0, 24, kLight));
    // The last reward: 0 its icon's place, then its plate and label.
    GapFrame last;
    last.objects = {b.place(250, -470), b.rect(195, -525, 110, 110, kSevenDaysSelected, 90), b.text("FINAL", 18, 250, -400, kSevenDaysGold),
                    b.text("", 16, 250, -378, kWhite)};
    last.areas = {sevenDaysArea(195, -525, 110, 110)};
    GapFrame overlay;
    // The overlay carries the progress count (object 2) over the bar.
    overlay.objects = {b.rect(-340, -560, 680, 5, kEdge), b.rect(-340, 545, 680, 5, kEdge),
                       b.text("", 22, -40, -378, kWhite)};
    // The two tabs sit just under the day tabs, so that their badges keep off the day labels.
    b.set(0, {panel, fill, day, daySelected, dayLocked, b.button(-330, -215, 170, 44, kButtonPlain, "MISSIONS", 22),
              b.button(-330, -215, 170, 44, kSevenDaysSelected, "MISSIONS", 22),
              b.button(-150, -215, 170, 44, kButtonPlain, "PACKAGES", 22),
              b.button(-150, -215, 170, 44, kSevenDaysSelected, "PACKAGES", 22), last, overlay});

    // Row 1: a mission row (0 face, 1 text, 2 amount, 3 progress, 4 icon place, 5 bar track),
    // its marks and buttons, the bar's fill; package rows (2 limit, 3 name, 5 amount, 6 on
    // the further icons), the last row's day decorations, the buy button and sold out.
    std::vector<GapFrame> list(21);
    list[0] = b.indexed({{0, b.rect(-310, -56, 620, 112, kBar)},
                         {1, b.text("", 20, -20, -30)},
                         {2, b.text("", 18, -255, 42, kLight)},
                         {3, b.text("", 18, 40, 34, kLight)},
                         {4, b.place(-255, -10)},
                         {5, b.rect(-180, 10, 300, 14, kSevenDaysTrack)}});
    list[0].areas = {sevenDaysArea(-310, -60, 620, 120)};
    list[1] = b.button(180, -30, 110, 60, kSevenDaysGold, "CLAIM", 22);
    list[2].objects = {b.rect(180, -30, 110, 60, kSevenDaysDim), b.text("DONE", 20, 235, 0, kLight)};
    list[3] = b.button(180, -30, 110, 60, kButtonPlain, "GO", 22);
    list[4].objects = {b.rect(180, -30, 110, 60, kSevenDaysTrack), b.text("ON IT", 20, 235, 0, kLight)};
    list[5].objects = {b.rect(-180, 10, 300, 14, kSevenDaysGold)};
    list[5].areas = {sevenDaysArea(-180, 10, 300, 14)};
    GapFrame pack = b.indexed({{0, b.rect(-310, -56, 620, 112, kBar)},
                               {2, b.text("", 18, -170, -38, kLight)},
                               {3, b.text("", 22, -170, -6)},
                               {5, b.text("", 20, -170, 30, kLight)},
                               {6, b.place(20, -10)},
                               {7, b.place(100, -10)}});
    pack.areas = {sevenDaysArea(-310, -60, 620, 120)};
    list[10] = pack;
    list[11] = pack;
    for (int d = 0; d < 7; ++d) {
        list[static_cast<std::size_t>(12 + d)].objects = {b.rect(-310, 52, 620, 4, kSevenDaysGreen),
                                                          b.text("DAY " + std::to_string(d + 1) + " PACKAGES", 14, 230, 44, kLight)};
    }
    list[19] = b.button(180, -30, 120, 60, kButtonYes, "", 20);
    list[20].objects = {b.rect(180, -30, 120, 60, kSevenDaysDim), b.text("SOLD OUT", 18, 240, 0, kLight)};
    b.set(1, list);
    GapFrame glowA, glowB;
    glowA.objects = {b.rect(-340, -560, 680, 3, kSevenDaysGold, 40)};
    glowB.objects = {b.rect(-340, -557, 680, 3, kSevenDaysGold, 70)};
    b.set(2, {glowA, glowB}, 500);
    b.set(3, {b.button(-90, 470, 180, 60, kButtonNo, "CLOSE", 24)});
    return b.layout();
}

}  // namespace

void writeSampleSevenDaysAnimations(const std::string& root) {
    testsupport::writeGapFile(root, "Event1", sevenDaysLayout());
}

}  // namespace host
