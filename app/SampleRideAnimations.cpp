// The sample rows of the vehicle and pet screens and the sample vehicles' and pets' figures.
#include "SampleRideAnimations.h"

#include <map>

namespace host {
namespace {

constexpr Rgb kDeep{8, 11, 22};
constexpr Rgb kTabOn{30, 45, 80};
constexpr Rgb kTabOff{14, 18, 32};
constexpr Rgb kGauge{30, 70, 40};
constexpr Rgb kRideGaugeBack{10, 14, 20};
constexpr Rgb kLine{16, 22, 40};
constexpr Rgb kLineOn{34, 44, 78};
constexpr Rgb kRideGrey{22, 22, 24};
constexpr Rgb kRideGold{95, 80, 30};

// Turns a corner and a size into the left, top, right and bottom edges that GapArea stores: (-256,
// 804, 512, 36) becomes -256, 804, 256, 840. The edges are narrowed to 16 bits, so both the corner
// and the corner plus the size must fit that range.
GapArea rideBox(int x, int y, int w, int h) {
    return GapArea{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + w),
                   static_cast<std::int16_t>(y + h), 0};
}

// A frame of labels: texts at the indices given, hidden places elsewhere.
GapFrame labels(Builder& b, const std::map<int, GapObject>& texts) { return b.indexed(texts); }

// Builds one tab 210 wide and 60 high, with its caption centred at x + 105 and y 155. The caller
// chooses object 0, which lets both screens put a place there for lookups while the visible parts
// follow from object 1.
GapFrame tab(Builder& b, int x, bool on, const std::string& caption, GapObject first) {
    GapFrame f;
    f.objects = {first, b.rect(x, 125, 210, 60, on ? kTabOn : kTabOff), b.text(caption, 24, x + 105, 155, on ? kWhite : kLight)};
    // The underline covers the bottom 4 units of the tab (181 to 185). It is added last, so
    // objects 0 to 2 keep the same meaning in the on and off frames.
    if (on) f.objects.push_back(b.rect(x, 181, 210, 4, kEdge));
    f.areas = {rideBox(x, 125, 210, 60)};
    return f;
}

// A flash of a few growing squares, played once.
std::vector<GapFrame> flash(Builder& b, int count, int from, int to, Rgb c) {
    std::vector<GapFrame> frames;
    for (int i = 0; i < count; ++i) {
        // Steps evenly from one half-width to the other, both ends included: 6 frames from 60 to
        // 280 give 60, 104, 148, 192, 236 and 280. The max keeps the divisor at 1 when count is 1,
        // and a count of 0 returns no frames.
        const int half = from + (to - from) * i / std::max(1, count - 1);
        GapFrame f;
        // The shape is three times as wide as it is high. Its last value divides by count and not
        // by count - 1, so it does not reach 20: for 6 frames it runs 70, 62, 54, 45, 37, 29.
        f.objects = {b.rect(-half, -half / 3, half * 2, half * 2 / 3, c, static_cast<std::uint8_t>(70 - 50 * i / count))};
        frames.push_back(f);
    }
    return frames;
}

}  // namespace

void addRideMenuRows(Builder& b) {
    // Row 70, drawn from the top centre of the design area.
    b.setFrame(70, 0, [&] {
        GapFrame f;
        f.objects = {b.rect(-345, 115, 690, 1165, kDeep), b.rect(-345, 115, 690, 3, kEdge)};
        return f;
    }());
    // Tabs; objects 0 of frames 3 and 5 are where the tutorial points (from the bottom centre).
    const char* captions[3] = {"LEVEL UP", "ENCHANT", "SPECIAL"};
    for (int t = 0; t < 3; ++t) {
        // The tabs start at -330, -105 and 120, leaving gaps of 15, and the last one ends at 330,
        // which keeps the strip centred on the anchor.
        const int x = -330 + 225 * t;
        // The place is measured from another anchor than the tab's drawing, hence the 1400 taken
        // off: its y is -1245 where the caption's is 155. Using the caption's own y here would
        // send whatever reads this place far off the tab.
        const GapObject place = b.place(x + 105, 155 - 1400);
        // The on state takes the odd frames 1, 3 and 5 and the off state the even frame after
        // each. Row 90 pairs its tabs the other way round, with on at even frames.
        b.setFrame(70, 1 + 2 * t, tab(b, x, true, captions[t], place));
        b.setFrame(70, 2 + 2 * t, tab(b, x, false, captions[t], place));
    }
    // 7: the level-up backdrop with the preview's place (object 23).
    {
        std::map<int, GapObject> o;
        o[0] = b.rect(-300, 300, 600, 330, Rgb{12, 16, 30});
        o[1] = b.rect(-120, 520, 240, 16, Rgb{24, 28, 44});
        o[2] = b.rect(-260, 800, 520, 44, kRideGaugeBack);
        // The indices between 2 and 23 are left to indexed, which pads them so that this place
        // really lands at object 23.
        o[23] = b.place(0, 520);
        b.setFrame(70, 7, b.indexed(o));
    }
    // 8: the level-up labels.
    // Object 0 (the held count) is only a place: the item plate drawn there shows the count.
    b.setFrame(70, 8, labels(b, {{0, b.place(-180, 225)},
                                 {1, b.text("", 34, 0, 270, kLight)},
                                 {2, b.text("", 22, 0, 660)},
                                 {3, b.text("", 28, -170, 710)},
                                 {4, b.text("", 28, 170, 710)},
                                 {5, b.text("", 28, -170, 755, kLight)},
                                 {6, b.place(-170, 755)},
                                 {7, b.place(-170, 755)},
                                 {8, b.text("", 28, 170, 755, kLight)},
                                 {9, b.place(170, 755)},
                                 {10, b.place(170, 755)},
                                 {11, b.text(">>", 26, 0, 732)}}));
    b.setFrame(70, 9, b.button(-330, 430, 70, 90, kButtonPlain, "<", 40));
    b.setFrame(70, 10, b.button(260, 430, 70, 90, kButtonPlain, ">", 40));
    {
        GapFrame gauge;
        // The fill sits 4 units inside the bar's back, object 2 of frame 7: -256 to 256 within
        // -260 to 260, and 804 to 840 within 800 to 844. Change the two together.
        gauge.objects = {b.rect(-256, 804, 512, 36, kGauge), b.text("", 24, 0, 822)};
        // The area repeats the fill's rectangle, so the full extent of the bar can be read from
        // the frame itself.
        gauge.areas = {rideBox(-256, 804, 512, 36)};
        b.setFrame(70, 11, gauge);
    }
    // 13: the enchant backdrop, the three lines' places (objects 5 to 7).
    {
        std::map<int, GapObject> o;
        o[0] = b.rect(-300, 300, 600, 280, Rgb{12, 16, 30});
        // The places are 120 apart and the line frames 15 and 16 reach 52 above and below their
        // origin, so neighbouring lines keep a gap of 16: the first ends at 702 and the second
        // begins at 718.
        o[5] = b.place(0, 650);
        o[6] = b.place(0, 770);
        o[7] = b.place(0, 890);
        b.setFrame(70, 13, b.indexed(o));
    }
    b.setFrame(70, 14, labels(b, {{0, b.text("", 34, 0, 270, kLight)},
                                  {1, b.text("", 26, -170, 1010)},
                                  {2, b.text("", 26, 170, 1010)},
                                  {3, b.text("", 24, 0, 1010, kLight)},
                                  {4, b.text("", 26, -170, 1045)},
                                  {5, b.text("", 26, 170, 1045)},
                                  {6, b.text("", 24, 0, 1045, kRideGold)}}));
    // Frame 15 is the plain line and frame 16 the selected one. Both are drawn around their own
    // origin, to be put at the places of frame 13.
    for (int selected = 0; selected < 2; ++selected) {
        GapFrame line;
        line.objects = {b.rect(-300, -52, 600, 104, selected ? kLineOn : kLine), b.text("", 26, -220, 0, kLight),
                        b.text("", 26, 40, -20), b.text("", 24, 40, 22)};
        // The edge strip comes after the texts, so the texts stay objects 1 to 3 in both states.
        if (selected) line.objects.push_back(b.rect(-300, -52, 6, 104, kEdge));
        line.areas = {rideBox(-300, -52, 600, 104)};
        b.setFrame(70, 15 + selected, line);
    }
    // 18: the special backdrop; 19 its labels.
    {
        GapFrame f;
        f.objects = {b.rect(-300, 300, 600, 330, Rgb{12, 16, 30}), b.rect(-335, 640, 670, 130, Rgb{10, 12, 24})};
        b.setFrame(70, 18, f);
    }
    b.setFrame(70, 19, labels(b, {{0, b.text("", 34, 0, 270, kLight)},
                                  {1, b.text("", 22, 0, 790)},
                                  {2, b.text("", 26, -170, 880)},
                                  {3, b.text("", 24, 0, 880, kLight)},
                                  {4, b.text("", 26, 170, 880)},
                                  {5, b.text("", 26, 170, 915, kRideGold)},
                                  {6, b.text("", 22, -200, 1065)},
                                  {7, b.text("", 24, 0, 1065)},
                                  {8, b.text("", 22, -200, 1065)},
                                  {9, b.text("", 22, 250, 260)}}));
    // Buttons of this row come in pairs, first in the kButtonYes colour and then in kButtonPlain 4
    // units lower. The two frames of a pair cover nearly the same spot and are alternatives to
    // each other.
    b.setFrame(70, 21, b.button(-330, 1100, 310, 90, kButtonYes, "LEVEL UP"));
    b.setFrame(70, 22, b.button(-330, 1104, 310, 90, kButtonPlain, "LEVEL UP"));
    b.setFrame(70, 23, b.button(20, 1100, 310, 90, kButtonYes, "LEVEL UP ALL"));
    b.setFrame(70, 24, b.button(20, 1104, 310, 90, kButtonPlain, "LEVEL UP ALL"));
    // RIDE and GET OFF fill the same rectangle, so swapping the frame number switches the action
    // without moving the button.
    b.setFrame(70, 25, b.button(-110, 960, 220, 70, kButtonYes, "RIDE", 26));
    b.setFrame(70, 26, b.button(-110, 960, 220, 70, kButtonNo, "GET OFF", 26));
    // ENCHANT, OPEN and FEED share one centred rectangle, from -155 to 155, and would cover each
    // other if drawn together.
    b.setFrame(70, 28, b.button(-155, 1100, 310, 90, kButtonYes, "ENCHANT"));
    b.setFrame(70, 29, b.button(-155, 1104, 310, 90, kButtonPlain, "ENCHANT"));
    b.setFrame(70, 30, labels(b, {{0, b.text("VEHICLE ENCHANT", 26, 0, 330, kLight)}}));
    {
        GapFrame lock;
        lock.objects = {b.place(0, 0), b.rect(-20, -20, 40, 40, kRideGrey, 90), b.rect(-62, -62, 124, 4, kEdge)};
        b.setFrame(70, 31, lock);
    }
    b.setFrame(70, 32, b.button(-155, 1100, 310, 90, kButtonYes, "OPEN"));
    b.setFrame(70, 33, b.button(-155, 1104, 310, 90, kButtonPlain, "OPEN"));
    b.setFrame(70, 34, b.button(-155, 1100, 310, 90, kButtonYes, "FEED"));
    b.setFrame(70, 35, b.button(-155, 1104, 310, 90, kButtonPlain, "FEED"));
    b.setFrame(70, 36, labels(b, {{0, b.text("SPECIAL VEHICLES", 26, 0, 330, kLight)}}));
    b.setFrame(70, 37, b.button(200, 565, 120, 56, kButtonPlain, "SHOP", 22));
    b.setFrame(70, 38, b.button(-320, 565, 140, 56, kButtonPlain, "DUNGEON", 22));
    b.setFrame(70, 39, b.button(200, 310, 120, 56, kButtonPlain, "SHOP", 22));
    b.setFrame(70, 40, b.button(-320, 310, 140, 56, kButtonPlain, "RUINS", 22));

    // Row 84: the equipped mark, beside the preview.
    std::vector<GapFrame> mark;
    for (int f = 0; f < 2; ++f) {
        GapFrame frame;
        // The second frame lifts the plate and its text by the same 4 units, so the text stays in
        // the middle of the plate while the mark bobs.
        frame.objects = {b.rect(90, -150 - f * 4, 70, 34, kRideGold), b.text("ON", 20, 125, -133 - f * 4)};
        mark.push_back(frame);
    }
    b.set(84, mark, 300);
}

void addRideMenu1Rows(Builder& b) { b.set(35, flash(b, 6, 60, 280, kRideGold), 40); }

void addRideMenu2Rows(Builder& b) {
    // Row 90, the pet panel from the top centre.
    std::vector<GapFrame>& panel = b.frames(90);
    // Makes frames 0 to 27 exist before they are assigned by index below. A frame with a higher
    // number needs a larger size here, since operator[] on a vector does not grow it.
    panel.resize(28);
    // Wider than the design: it reaches the view's sides on a scaled-down view, so nothing of
    // the lobby's side buttons shows beside it.
    panel[0].objects = {b.rect(-720, 115, 1440, 1165, kDeep), b.rect(-720, 115, 1440, 3, kEdge)};
    panel[1] = labels(b, {{0, b.text("", 24, -200, 225)},
                          {1, b.text("", 34, 0, 270, kLight)},
                          {2, b.text("", 24, 0, 305)},
                          // The level's second field heads the growth bar, at its left end.
                          {3, b.text("", 24, -300, 878)},
                          {4, b.text("", 26, -170, 740)},
                          {5, b.text("", 26, 170, 740)},
                          {6, b.text("", 26, -170, 775, kLight)},
                          {7, b.text("", 26, 170, 775, kLight)},
                          {8, b.text(">>", 24, 0, 740)},
                          {9, b.text(">>", 24, 0, 775)},
                          {10, b.rect(-256, 860, 512, 36, kRideGaugeBack)}});
    // The bar's back is object 10 and is drawn with the labels, under the fill.
    panel[2] = labels(b, {{0, b.text("", 24, -200, 225)},
                          {1, b.text("", 34, 0, 270, kLight)},
                          {2, b.text("", 24, 0, 305)},
                          {3, b.text("", 22, 0, 960, kLight)}});
    panel[3] = labels(b, {{0, b.text("", 24, -200, 225)}, {1, b.text("", 34, 0, 270, kLight)},
                          {2, b.text("EVOLUTION", 26, 0, 330, kLight)}, {3, b.text(">>", 40, 0, 450)}});
    const char* captions[3] = {"LEVEL UP", "SKILL", "EVOLUTION"};
    for (int t = 0; t < 3; ++t) {
        const int x = -330 + 225 * t;
        // On tabs go to frames 4, 6 and 8, off tabs to 5, 7 and 9. The place has no 1400 shift
        // here: it sits at the caption's centre, measured from the same anchor as the panel.
        panel[static_cast<std::size_t>(4 + 2 * t)] = tab(b, x, true, captions[t], b.place(x + 105, 155));
        panel[static_cast<std::size_t>(5 + 2 * t)] = tab(b, x, false, captions[t], b.place(x + 105, 155));
    }
    panel[10] = b.button(-330, 1100, 310, 90, kButtonYes, "FEED");
    panel[11] = b.button(20, 1100, 310, 90, kButtonYes, "FEED ALL");
    panel[12] = b.button(-110, 990, 220, 70, kButtonYes, "", 26);
    panel[13] = b.button(-110, 990, 220, 70, kButtonNo, "", 26);
    panel[14] = b.button(-330, 430, 70, 90, kButtonPlain, "<", 40);
    panel[15] = b.button(260, 430, 70, 90, kButtonPlain, ">", 40);
    panel[16] = b.button(200, 990, 130, 70, kButtonPlain, "LIST", 24);
    panel[17] = b.button(-155, 760, 310, 90, kButtonYes, "DRAGON NEST", 26);
    panel[18].objects = {b.rect(-100, -55, 200, 110, kLine), b.text("", 16, 0, 30)};
    panel[19].objects = {b.rect(-100, -55, 200, 110, kRideGrey), b.text("LOCKED", 20, 0, 0, kLight)};
    // Lies over object 10 of frame 1, which is as wide but spans 860 to 896, so a rim of 4 shows
    // above and below the fill. Its text at 878 is the middle of both.
    panel[20].objects = {b.rect(-256, 864, 512, 28, kGauge), b.text("", 22, 0, 878)};
    panel[20].areas = {rideBox(-256, 864, 512, 28)};
    panel[21] = b.button(-155, 1100, 310, 90, kButtonYes, "INJECT");
    // The grey frames keep the exact rectangle of their coloured partners, without the drop of 4
    // used in row 70.
    panel[22] = b.button(-155, 1100, 310, 90, kRideGrey, "INJECT");
    panel[23] = b.button(-155, 1100, 310, 90, kButtonYes, "EVOLVE");
    panel[24] = b.button(-155, 1100, 310, 90, kRideGrey, "EVOLVE");
    panel[25] = b.button(-60, -60, 120, 120, kButtonPlain, "+", 50);
    // A hollow frame of four bars, 124 on a side, around the 120 square of frame 25. Row 91 copies
    // these objects, so a change here shows there too.
    panel[26].objects = {b.rect(-62, -62, 124, 4, kRideGold), b.rect(-62, 58, 124, 4, kRideGold), b.rect(-62, -62, 4, 124, kRideGold),
                         b.rect(58, -62, 4, 124, kRideGold)};
    // Holds positions alone. Objects 5 and 6 stand left and right of the arrow in frame 3, at the
    // same height of 450, and object 4 lies to the left of object 0's text in frames 1 to 3.
    panel[27] = b.indexed({{0, b.place(0, 520)},
                           {1, b.place(-220, 650)},
                           {2, b.place(0, 650)},
                           {3, b.place(220, 650)},
                           {4, b.place(-270, 225)},
                           {5, b.place(-150, 450)},
                           {6, b.place(150, 450)}});

    // Row 91, the popups from the screen's centre.
    std::vector<GapFrame>& popups = b.frames(91);
    popups.resize(12);
    // Puts the popup's backdrop at object 0 and gives the frame an area of the same size. It works
    // on a copy of the map and overwrites key 0, so callers must number their own objects from 1.
    auto panelFrame = [&](const std::map<int, GapObject>& more) {
        std::map<int, GapObject> o = more;
        o[0] = b.rect(-330, -560, 660, 1080, kPanel);
        GapFrame f = b.indexed(o);
        f.areas = {rideBox(-330, -560, 660, 1080)};
        return f;
    };
    popups[0] = panelFrame({{1, b.text("", 32, 0, -515, kLight)},
                            {2, b.text("", 24, -200, -470)},
                            {3, b.text("", 24, 0, -470)},
                            {4, b.text("", 24, 230, -470)},
                            {5, b.place(-220, 270)},
                            {6, b.place(0, 270)},
                            {7, b.place(220, 270)}});
    popups[1] = b.button(250, -550, 70, 60, kButtonNo, "X", 30);
    // Reads row 90 again through the builder, so frame 26 must already be filled at this point.
    // The objects are copied; the areas are not.
    popups[3].objects = b.frames(90)[26].objects;
    // EXTRACT takes the right half, 30 to 310, and frames 6 and 7 the left half, -310 to -30,
    // leaving 60 between them. Within each pair the rectangle is the same and the colour differs.
    popups[4] = b.button(30, 380, 280, 80, kButtonNo, "EXTRACT");
    popups[5] = b.button(30, 380, 280, 80, kRideGrey, "EXTRACT");
    popups[6] = b.button(-310, 380, 280, 80, kButtonYes, "", 26);
    popups[7] = b.button(-310, 380, 280, 80, kButtonNo, "", 26);
    popups[8] = panelFrame({{1, b.text("", 32, 0, -515, kLight)},
                            {2, b.text("", 26, 0, -470)},
                            {3, b.text("", 24, -200, -430)},
                            {4, b.text("", 24, 200, -430)},
                            {5, b.text("", 20, 0, -400)},
                            {6, b.place(-220, 270)},
                            {7, b.place(0, 270)},
                            {8, b.place(220, 270)}});
    // A single centred button, -140 to 140, at the height of the paired buttons above.
    popups[9] = b.button(-140, 380, 280, 80, kButtonYes, "", 28);
    {
        std::map<int, GapObject> o;
        o[0] = b.place(0, -80);
        o[1] = b.place(-220, 270);
        o[2] = b.place(0, 270);
        o[3] = b.place(220, 270);
        o[4] = b.place(0, 60);
        // The backdrop is object 5 here and not object 0 as in the other panels of this row,
        // because the lower indices hold places.
        o[5] = b.rect(-330, -460, 660, 900, kPanel);
        popups[10] = b.indexed(o);
    }
    popups[11] = b.indexed({{0, b.rect(-280, -300, 560, 600, kPanel)}, {1, b.place(0, -80)}});

    // Rows 92 and 93: the result animations, their text (object 0) on every frame.
    for (int row : {92, 93}) {
        std::vector<GapFrame> frames;
        for (int f = 0; f < 4; ++f) {
            GapFrame frame;
            // The text keeps its size and position through the four frames of a row, so words put
            // into it do not jump while the bar below moves.
            frame.objects = {b.text("", row == 92 ? 34 : 24, 0, row == 92 ? -400 : 120, kLight),
                             b.rect(-200 - f * 20, -420 - f * 4, 400 + f * 40, 4, kRideGold)};
            frames.push_back(frame);
        }
        b.set(row, frames, 120);
    }
    // The half-widths are 40, 57, 75, 92 and 110, rounded down from steps of 17.5.
    b.set(94, flash(b, 5, 40, 110, Rgb{40, 80, 95}), 40);
}

void writeRideFigures(const std::string& root) {
    // Vehicles: a body, the rider at the row's hero object, legs.
    struct Vehicle {
        const char* name;
        // The rider's index in the frame. Just the value 1 is tested below; another value gives
        // the order with the rider at index 2.
        int riderObject;
        Rgb body;
    };
    for (const Vehicle& v : {Vehicle{"vehicle_horse", 1, Rgb{55, 38, 20}}, Vehicle{"vehicle_wolf", 1, Rgb{40, 40, 44}},
                             Vehicle{"vehicle_boar", 2, Rgb{45, 30, 25}}, Vehicle{"vehicle_dragon", 2, Rgb{25, 55, 40}}}) {
        Builder b(22);
        std::vector<GapFrame> frames;
        for (int f = 0; f < 4; ++f) {
            GapFrame frame;
            // Alternates 0, 6, 0, 6, lifting body, rider and head together while the legs stay on
            // the ground at y 0. The rider's lower edge, -230 + 110 = -120, meets the body's top,
            // and the shared lift keeps them in contact.
            const int bob = (f % 2) * 6;
            GapObject body = b.rect(-110, -120 - bob, 220, 80, v.body);
            GapObject rider = b.rect(-30, -230 - bob, 60, 110, Rgb{70, 60, 45});
            GapObject head = b.rect(80, -160 - bob, 60, 50, v.body);
            GapObject legs = b.rect(-90, -40, 180, 40, Rgb{20, 16, 12});
            // Order in the list is both the object number and the drawing order. The horse and
            // wolf have the rider at object 1, before the head; the boar and dragon have the head
            // first and the rider at object 2.
            if (v.riderObject == 1)
                frame.objects = {body, rider, head, legs};
            else
                frame.objects = {body, head, rider, legs};
            frames.push_back(frame);
        }
        // The same four frames serve seven rows, so the figure looks alike whichever of these rows
        // is played. A row outside this list gets nothing from here.
        for (int r : {0, 4, 5, 6, 7, 20, 21}) b.set(r, frames, 150);
        testsupport::writeGapFile(root, v.name, b.layout());
    }
    // Pets: a winged body.
    struct Pet {
        const char* name;
        Rgb body;
    };
    for (const Pet& p : {Pet{"pet_green", Rgb{30, 70, 35}}, Pet{"pet_red", Rgb{75, 25, 20}}, Pet{"pet_gold", Rgb{85, 70, 25}}}) {
        Builder b(22);
        std::vector<GapFrame> frames;
        for (int f = 0; f < 4; ++f) {
            GapFrame frame;
            // Alternates 0 and 20. It is added to y, so the wings drop by 20 in frames 1 and 3,
            // while the body and the light square above it stay still.
            const int flap = (f % 2) * 20;
            // The wings touch the body at x -50 and 50. The body ends at y -90, which leaves the
            // pet hovering above its origin, unlike the vehicles, whose legs reach it.
            frame.objects = {b.rect(-50, -170, 100, 90, p.body), b.rect(-120, -190 + flap, 70, 24, p.body),
                             b.rect(50, -190 + flap, 70, 24, p.body), b.rect(-15, -200, 30, 30, kLight)};
            frames.push_back(frame);
        }
        // Uses the same row numbers as the vehicles, so both kinds of figure can be played with
        // one set of rows.
        for (int r : {0, 4, 5, 6, 7, 20, 21}) b.set(r, frames, 150);
        testsupport::writeGapFile(root, p.name, b.layout());
    }
}

}  // namespace host
