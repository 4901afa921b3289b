#include "SampleCastleFarmAnimations.h"

#include <map>
#include <string>
#include <vector>

#include "graphics/RXLayoutException.h"

namespace host {

namespace {

constexpr Rgb kSky{30, 46, 70};
constexpr Rgb kGrass{26, 44, 20};
constexpr Rgb kPath{48, 40, 26};
constexpr Rgb kFence{62, 50, 34};
constexpr Rgb kSoil{40, 26, 14};
constexpr Rgb kFurrow{30, 19, 10};
constexpr Rgb kLeaf{30, 70, 24};
constexpr Rgb kBarn{62, 20, 16};
constexpr Rgb kRoof{36, 14, 12};
constexpr Rgb kStone{56, 54, 50};
constexpr Rgb kBlade{84, 80, 70};
constexpr Rgb kWater{40, 60, 95};
constexpr Rgb kExp{40, 80, 30};
constexpr Rgb kCastleFarmGold{95, 80, 30};
// Ripe fruit of seed kinds 0, 1 and 2: wheat, carrots, pumpkins.
constexpr Rgb kFruit[] = {Rgb{92, 82, 36}, Rgb{95, 50, 15}, Rgb{90, 60, 10}};
// The header's chips: building material and the three seed kinds.
constexpr Rgb kChip[] = {Rgb{60, 50, 40}, kFruit[0], kFruit[1], kFruit[2]};
const char* const kChipMark[] = {"M", "1", "2", "3"};

// Plot places (from the farm's origin) and the plot's half size.
constexpr int kPlotX[] = {-230, 0, 230};
constexpr int kPlotY[] = {640, 880};
constexpr int kPlotHalfW = 100, kPlotHalfH = 70;

GapArea castleFarmArea(int x, int y, int w, int h) { return Builder::area(x, y, w, h); }

// Bare soil with its furrows, centred on the plot's place.
std::vector<GapObject> soil(Builder& b) {
    std::vector<GapObject> o = {b.rect(-kPlotHalfW, -kPlotHalfH, 2 * kPlotHalfW, 2 * kPlotHalfH, kSoil)};
    for (int i = 0; i < 4; ++i) o.push_back(b.rect(-kPlotHalfW + 12, -50 + i * 32, 2 * kPlotHalfW - 24, 6, kFurrow));
    return o;
}

// Soil with three rows of plants of a height, and the fruit of a kind once grown.
GapFrame crop(Builder& b, int height, const Rgb* fruit) {
    GapFrame f;
    f.objects = soil(b);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col) {
            const int x = -80 + col * 40, y = -30 + row * 38;
            f.objects.push_back(b.rect(x - 4, y - height, 8, height, kLeaf));
            if (fruit) f.objects.push_back(b.rect(x - 9, y - height - 12, 18, 16, *fruit));
        }
    return f;
}

// A button whose object 0 is its centre: the place the farm lesson's pointer is sent to.
GapFrame pointed(Builder& b, int x, int y, int w, int h, Rgb c, const std::string& caption, int textSize = 30) {
    GapFrame f = b.button(x, y, w, h, c, caption, textSize);
    f.objects.insert(f.objects.begin(), b.place(x + w / 2, y + h / 2));
    return f;
}

// A popup's title band over the shared popup frame's title, with its own words.
std::vector<GapObject> band(Builder& b, const std::string& title, int top = -260, int width = 600) {
    return {b.rect(-width / 2, top, width, 60, kBar), b.text(title, 34, 0, top + 30, kLight)};
}

void overview(Builder& b) {
    // 0: the field under the sky, its path and fences, from the design area's top (a taller
    // phone shows the lobby above it, dimmed); sky, grass and fences reach the sides of a
    // scaled-down view.
    GapFrame ground;
    ground.objects = {b.rect(-720, 0, 1440, 470, kSky),
                      b.rect(-720, 470, 1440, 930, kGrass),
                      b.rect(-30, 470, 60, 930, kPath),
                      b.rect(-720, 500, 1440, 8, kFence),
                      b.rect(-720, 1040, 1440, 8, kFence),
                      b.rect(-340, 380, 680, 6, Rgb{24, 36, 24}),
                      b.rect(250, 60, 70, 70, Rgb{90, 86, 60}, 60)};
    b.setFrame(10, 0, ground);

    // 1: the header, four chips of an icon and a count.
    std::map<int, GapObject> header;
    // The band reaches the sides of a scaled-down view.
    header[1] = b.rect(-720, 0, 1440, 80, kBar);
    for (int i = 0; i < 4; ++i) {
        const int cx = -270 + 180 * i;
        header[3 * i] = b.place(cx - 40, 40);
        if (i > 0) header[3 * i + 1] = b.rect(cx - 90, 10, 3, 60, kEdge);
        header[3 * i + 2] = b.text("", 28, cx + 45, 40);
        header[12 + 2 * i] = b.rect(cx - 16, 22, 36, 36, kChip[i]);
        header[13 + 2 * i] = b.text(kChipMark[i], 22, cx + 2, 40, kWhite);
    }
    b.setFrame(10, 1, b.indexed(header));

    // 2 to 5: the storehouse and the windmill, each a picture and a button under it.
    for (int side = 0; side < 2; ++side) {
        const int cx = side == 0 ? -200 : 200;
        GapFrame picture;
        if (side == 0) {
            picture.objects = {b.rect(cx - 100, 250, 200, 130, kBarn), b.rect(cx - 115, 215, 230, 40, kRoof),
                               b.rect(cx - 30, 310, 60, 70, kRoof), b.text("STOREHOUSE", 22, cx, 232, kLight)};
        } else {
            picture.objects = {b.rect(cx - 40, 230, 80, 150, kStone), b.rect(cx - 100, 222, 200, 16, kBlade),
                               b.rect(cx - 8, 140, 16, 180, kBlade), b.rect(cx - 14, 224, 28, 28, kRoof),
                               b.text("WINDMILL", 22, cx, 360, kWhite)};
        }
        picture.areas = {castleFarmArea(cx - 110, 200, 220, 180)};
        b.setFrame(10, 2 + 2 * side, picture);
        b.setFrame(10, 3 + 2 * side, b.button(cx - 60, 392, 120, 44, kButtonPlain, "", 26));
    }

    // 6: the counters' plate and the experience bar's track; 8: the counters.
    GapFrame plate;
    plate.objects = {b.rect(-340, 1100, 680, 76, kPanel, 90), b.rect(-250, 150, 500, 26, Rgb{10, 14, 10})};
    b.setFrame(10, 6, plate);
    b.setFrame(10, 8, b.indexed({{0, b.rect(-320, 1120, 36, 36, kFruit[0])},
                                 {1, b.text("Harvest", 22, -220, 1138, kLight)},
                                 {2, b.text("", 28, -100, 1138)},
                                 {3, b.rect(40, 1120, 36, 36, kWater)},
                                 {4, b.text("Cans", 22, 120, 1138, kLight)},
                                 {5, b.text("", 28, 230, 1138)}}));

    // 7: the experience fill (clipped to its area) and the experience text.
    GapFrame exp;
    exp.objects = {b.rect(-250, 150, 500, 26, kExp), b.text("", 22, 0, 163)};
    exp.areas = {castleFarmArea(-250, 150, 500, 26)};
    b.setFrame(10, 7, exp);

    // 9: the lock of a closed building, placed at its button's corner.
    b.setFrame(10, 9, b.indexed({{0, b.rect(40, 6, 40, 30, kStone)},
                                 {1, b.rect(48, -6, 24, 12, kStone)},
                                 {2, b.text("LOCKED", 22, 60, 52, kLight)}}));

    // 10: the six plots' places.
    GapFrame places;
    for (int y : kPlotY)
        for (int x : kPlotX) places.objects.push_back(b.place(x, y));
    b.setFrame(10, 10, places);

    // 11: bare soil, also a plot's touch area; 12: a closed plot's shade and label.
    GapFrame bare;
    bare.objects = soil(b);
    bare.areas = {castleFarmArea(-kPlotHalfW, -kPlotHalfH, 2 * kPlotHalfW, 2 * kPlotHalfH)};
    b.setFrame(10, 11, bare);
    b.setFrame(10, 12, b.indexed({{0, b.rect(-kPlotHalfW, -kPlotHalfH, 2 * kPlotHalfW, 2 * kPlotHalfH,
                                             Rgb{0, 0, 0}, 60)},
                                  {1, b.text("", 24, 0, 0, kLight)}}));
    // 13: the time left of a growing crop; 14: an empty plot's marker; 16: a ripe plot's yield.
    b.setFrame(10, 13, b.indexed({{0, b.rect(-80, 78, 160, 34, kPanel, 85)}, {3, b.text("", 24, 0, 95)}}));
    b.setFrame(10, 14, b.indexed({{0, b.rect(-70, 78, 140, 34, kPanel, 70)}, {1, b.text("+ PLANT", 22, 0, 95, kLight)}}));
    b.setFrame(10, 16, b.indexed({{0, b.rect(-90, 78, 180, 34, kButtonYes, 90)},
                                  {1, b.text("READY", 20, -45, 95, kCastleFarmGold)},
                                  {3, b.text("", 24, 40, 95)}}));
    // 17 and 18: the young and the half-grown crop; 19 + k: the grown crop of kind k.
    b.setFrame(10, 17, crop(b, 10, nullptr));
    b.setFrame(10, 18, crop(b, 22, nullptr));
    for (int k = 0; k < 3; ++k) b.setFrame(10, 19 + k, crop(b, 28, &kFruit[k]));
    // 22: the title with the farm level.
    b.setFrame(10, 22, b.indexed({{0, b.rect(-160, 88, 320, 52, kPanel, 95)},
                                  {1, b.rect(-160, 136, 320, 3, kEdge)},
                                  {2, b.text("FARM", 30, -50, 114, kLight)},
                                  {4, b.text("", 30, 60, 114)}}));
}

void plotPopups(Builder& b) {
    // 0: the popup frame, its title in object 4; 19: the plot popups' close button.
    b.setFrame(11, 0, b.indexed({{0, b.rect(-300, -260, 600, 520, kPanel, 97)},
                                 {1, b.rect(-300, -260, 600, 60, kBar)},
                                 {2, b.rect(-300, -200, 600, 3, kEdge)},
                                 {4, b.text("", 34, 0, -230, kLight)}}));
    b.setFrame(11, 19, b.button(248, -312, 52, 52, kButtonNo, "X", 30));  // drawn before the frame: above it
    // 1: the watering button; 3: the growing body (yield in 2, time left in 6).
    b.setFrame(11, 1, pointed(b, -120, 170, 240, 70, kButtonPlain, "WATER"));
    std::vector<GapObject> growing = band(b, "GROWING");
    GapFrame growingBody = b.indexed({{2, b.text("", 30, 110, 50)},
                                      {3, b.text("Yield", 26, -110, 50, kLight)},
                                      {4, b.text("Time left", 26, -110, 110, kLight)},
                                      {5, b.rect(-260, 25, 520, 3, kEdge)},
                                      {6, b.text("", 30, 110, 110)}});
    growingBody.objects[0] = growing[0];
    growingBody.objects[1] = growing[1];
    b.setFrame(11, 3, growingBody);
    // 5: one seed card (name 3, held 4, growing time 5, icon place 1); 6 and 7 its backs.
    GapFrame card = b.indexed({{0, b.rect(-70, -112, 140, 3, kEdge)},
                               {1, b.place(0, -60)},
                               {2, b.text("held", 20, 0, 45, kLight)},
                               {3, b.text("", 24, 0, 5, kLight)},
                               {4, b.text("", 28, 0, 72)},
                               {5, b.text("", 22, 0, 108)}});
    card.areas = {castleFarmArea(-90, -130, 180, 260)};
    b.setFrame(11, 5, card);
    GapFrame back;
    back.objects = {b.rect(-90, -130, 180, 260, kBar)};
    b.setFrame(11, 6, back);
    GapFrame chosen;
    chosen.objects = {b.rect(-94, -134, 188, 268, kCastleFarmGold), b.rect(-88, -128, 176, 256, kBar)};
    b.setFrame(11, 7, chosen);
    // 8: the plant button; 9: the ripe body (yield in 2); 10: the harvest button.
    b.setFrame(11, 8, pointed(b, -120, 165, 240, 70, kButtonYes, "PLANT"));
    std::vector<GapObject> ripe = band(b, "READY TO HARVEST");
    GapFrame ripeBody = b.indexed({{2, b.text("", 34, 80, 80)}, {3, b.text("Yield", 28, -80, 80, kLight)}});
    ripeBody.objects[0] = ripe[0];
    ripeBody.objects[1] = ripe[1];
    b.setFrame(11, 9, ripeBody);
    b.setFrame(11, 10, pointed(b, -120, 160, 240, 70, kButtonYes, "HARVEST"));
}

void buildingPopup(Builder& b) {
    // 2: the frame and its title (object 8); 20: its close button.
    b.setFrame(11, 2, b.indexed({{0, b.rect(-310, -420, 620, 840, kPanel, 97)},
                                 {1, b.rect(-310, -420, 620, 64, kBar)},
                                 {2, b.rect(-310, -356, 620, 3, kEdge)},
                                 {8, b.text("", 36, 0, -388, kLight)}}));
    b.setFrame(11, 20, b.button(258, -474, 52, 52, kButtonNo, "X", 30));  // drawn before the frame: above it
    // 12: the body. The picture at 13; level 2, subtitle 3, power 4, description 5; the next
    // level's comparison 7 to 12 (11 the arrow).
    b.setFrame(11, 12, b.indexed({{0, b.rect(-110, -340, 220, 190, kBar)},
                                  {1, b.rect(-280, 60, 560, 120, kBar)},
                                  {2, b.text("", 30, 0, -125, kCastleFarmGold)},
                                  {3, b.text("", 26, 0, -88, kLight)},
                                  {4, b.text("", 40, 0, -45)},
                                  {5, b.text("", 20, 0, 15, kLight)},
                                  {7, b.text("", 26, -150, 85, kLight)},
                                  {8, b.text("", 26, 150, 85, kCastleFarmGold)},
                                  {9, b.text("", 20, 0, 85, kLight)},
                                  {10, b.text("", 32, -150, 140)},
                                  {11, b.text(">>", 32, 0, 140, kCastleFarmGold)},
                                  {12, b.text("", 32, 150, 140, kCastleFarmGold)},
                                  {13, b.place(0, -245)}}));
    // 21: the band under the comparison.
    b.setFrame(11, 21, b.indexed({{0, b.text("", 20, 0, 208, kLight)}}));
    // 13: level-up (cost 4, duration 8); 14: completion; 15 and 16: tickets and ad; 17: the
    // time left; 18: the maximum level.
    GapFrame levelUp = b.button(-150, 250, 300, 90, kButtonYes, "LEVEL UP", 30);
    levelUp.objects[1] = b.text("LEVEL UP", 30, 0, 280);
    levelUp.objects.push_back(b.rect(-40, 305, 22, 22, kChip[0]));
    levelUp.objects.push_back(b.text("x", 22, -8, 316));
    levelUp.objects.push_back(b.text("", 24, 20, 316));
    while (levelUp.objects.size() < 8) levelUp.objects.push_back(b.place(0, 0));
    levelUp.objects.push_back(b.text("", 24, 0, 370, kLight));
    b.setFrame(11, 13, levelUp);
    b.setFrame(11, 14, b.button(-150, 250, 300, 90, kButtonYes, "COMPLETE", 32));
    for (int side = 0; side < 2; ++side) {
        GapFrame f = b.button(side == 0 ? -285 : 25, 285, 260, 90, side == 0 ? kButtonPlain : kButtonYes,
                              side == 0 ? "TICKETS" : "WATCH AD", 28);
        f.objects[1] = b.text(side == 0 ? "TICKETS" : "WATCH AD", 28, side == 0 ? -155 : 155, 312);
        f.objects.push_back(b.place(0, 0));
        f.objects.push_back(b.place(0, 0));
        f.objects.push_back(b.text("", 24, side == 0 ? -155 : 155, 350));
        b.setFrame(11, 15 + side, f);
    }
    b.setFrame(11, 17, b.indexed({{0, b.rect(-160, 232, 320, 40, kPanel)},
                                  {1, b.text("Done in", 22, -85, 252, kLight)},
                                  {3, b.text("", 28, 55, 252, kCastleFarmGold)}}));
    b.setFrame(11, 18, b.indexed({{0, b.rect(-200, 260, 400, 80, kEdge)}, {1, b.text("MAX LEVEL", 34, 0, 300)}}));
}

// The plot popups share frame 0 of row 11, whose title the seed popup alone sets; the other
// popups' bodies lay their own titled band over it, so the seed title kept from an earlier seed
// popup lies under their title.
RX_LAYOUT_EXCEPTION("farm: the seed title under a plot popup's own title band", "overlap", "\"Choose a seed\" and",
                    "the popups share one frame and keep its seed title; the body's band covers it");

void wateringPage(Builder& b) {
    // Row 12: the page (count 4, time left 5) and its minus and plus buttons.
    std::vector<GapObject> top = band(b, "WATERING CANS");
    GapFrame page = b.indexed({{2, b.rect(-30, -150, 60, 60, kWater)},
                               {3, b.text("Time left after watering", 24, 0, 20, kLight)},
                               {4, b.text("", 38, 0, -40)},
                               {5, b.text("", 34, 0, 65, kCastleFarmGold)}});
    page.objects[0] = top[0];
    page.objects[1] = top[1];
    b.set(12, {page, GapFrame(), b.button(-210, -75, 70, 70, kButtonPlain, "-", 40),
               b.button(140, -75, 70, 70, kButtonPlain, "+", 40)});
    // Row 6 frames 15 and 16: use and cancel.
    b.setFrame(6, 15, pointed(b, -270, 160, 250, 74, kButtonYes, "USE"));
    b.setFrame(6, 16, b.button(20, 160, 250, 74, kButtonNo, "CANCEL", 30));
}

// The lobby's time-ticket popup, which the building popup's ticket button opens, shares the use
// and cancel buttons: row 6 frame 12 its body (count 8, time left 9), 13 and 14 minus and plus,
// 18 the way to the ticket shop.
void ticketPopup(Builder& b) {
    // Opaque: it opens over the building's own popup, which must not show through.
    GapFrame body = b.indexed({{0, b.rect(-300, -240, 600, 500, kPanel)},
                               {1, b.rect(-300, -240, 600, 60, kBar)},
                               {2, b.text("TIME TICKETS", 34, 0, -210, kLight)},
                               {3, b.rect(-30, -160, 60, 60, kCastleFarmGold)},
                               {4, b.text("300", 20, 0, -130, kPanel)},
                               {5, b.text("Each ticket takes 5 minutes off", 22, 0, -80, kLight)},
                               {6, b.text("Time left after the tickets", 22, 0, 40, kLight)},
                               {8, b.text("", 38, 0, -25)},
                               {9, b.text("", 34, 0, 85, kCastleFarmGold)}});
    b.setFrame(6, 12, body);
    b.setFrame(6, 13, b.button(-210, -60, 70, 70, kButtonPlain, "-", 40));
    b.setFrame(6, 14, b.button(140, -60, 70, 70, kButtonPlain, "+", 40));
    b.setFrame(6, 18, b.button(170, -175, 110, 50, kButtonPlain, "SHOP", 24));
}

void castleFarmEffects(Builder& b) {
    // Row 13: water drops falling on the plot; row 14: soil thrown up by the planting.
    std::vector<GapFrame> water, seed;
    for (int f = 0; f < 12; ++f) {
        GapFrame drops;
        for (int i = 0; i < 6; ++i)
            drops.objects.push_back(b.rect(-75 + i * 30, -90 + f * 12 + (i % 2) * 18, 8, 16, kWater,
                                           static_cast<std::uint8_t>(95 - f * 6)));
        drops.objects.push_back(b.rect(70, -130, 40, 26, kWater));  // the can
        water.push_back(drops);
        GapFrame puff;
        for (int i = 0; i < 5; ++i)
            puff.objects.push_back(b.rect(-60 + i * 28, -10 - f * 6 - (i % 2) * 10, 14, 14, kPath,
                                          static_cast<std::uint8_t>(95 - f * 7)));
        seed.push_back(puff);
    }
    b.set(13, water, 40);
    b.set(14, seed, 40);
}

}  // namespace

void addCastleFarmMenu1Rows(Builder& b) {
    overview(b);
    plotPopups(b);
    buildingPopup(b);
    wateringPage(b);
    ticketPopup(b);
    castleFarmEffects(b);
    b.setFrame(3, 8, b.button(290, 90, 50, 50, kButtonPlain, "?", 28));
}

void addCastleFarmTreasureRows(Builder& b) {
    std::vector<GapFrame> mill;
    for (int f = 0; f < 4; ++f) {
        GapFrame frame;
        frame.objects = {b.rect(-30, -20, 60, 100, kStone), b.rect(-10, -10, 20, 20, kRoof)};
        // The sails turn a quarter in four steps.
        if (f % 2 == 0)
            frame.objects.insert(frame.objects.begin() + 1, b.rect(-80, -6, 160, 12, kBlade));
        else
            frame.objects.insert(frame.objects.begin() + 1, b.rect(-6, -80, 12, 160, kBlade));
        if (f >= 2) frame.objects.insert(frame.objects.begin() + 1, b.rect(-50, -50, 100, 100, kBlade, 25));
        mill.push_back(frame);
    }
    b.set(34, mill, 150);
}

}  // namespace host
