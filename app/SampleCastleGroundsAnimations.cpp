// The sample rows of the castle buildings' screens: dragon nest, houses, shrine and ruins.
#include "SampleCastleGroundsAnimations.h"

#include <map>

namespace host {
namespace {

constexpr Rgb kCastleGroundsGold{95, 80, 30};
constexpr Rgb kGreen{30, 70, 35};
constexpr Rgb kCastleGroundsGrey{40, 40, 42};
constexpr Rgb kCastleGroundsDark{0, 0, 0};
constexpr Rgb kCastleGroundsStone{38, 36, 40};
constexpr Rgb kWood{45, 30, 16};
constexpr Rgb kCastleGroundsRoof{60, 22, 18};
constexpr Rgb kNestRed{75, 25, 20};
constexpr Rgb kTicket{30, 60, 85};

// Takes a corner and a size but stores edges: a box of (-150, 880, 300, 100) becomes left -150,
// top 880, right 150, bottom 980. The casts narrow silently, so the edges have to fit in 16 signed
// bits.
GapArea castleGroundsBox(int x, int y, int w, int h) {
    return GapArea{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + w),
                   static_cast<std::int16_t>(y + h), 0};
}

// Works on its own copy of the frame and replaces the whole area list, so a frame that already had
// areas leaves with just this one.
GapFrame castleGroundsWithArea(GapFrame f, GapArea a) {
    f.areas = {a};
    return f;
}

// A button whose caption is object 1 and whose extra text sits at object index `textAt`.
GapFrame textButton(Builder& b, int x, int y, int w, int h, Rgb c, const std::string& caption, int captionY, int textAt,
                    int textY, int textSize = 26) {
    // Map keys become object numbers in the finished frame, and gaps between them are allowed.
    // Pass a textAt of 2 or more, because 0 would replace the button's face and 1 its caption.
    // Both texts are centred on x + w / 2, which is 0 for a button at -150 that is 300 wide.
    std::map<int, GapObject> o;
    o[0] = b.rect(x, y, w, h, c);
    o[1] = b.text(caption, 28, x + w / 2, captionY);
    o[textAt] = b.text("", textSize, x + w / 2, textY, kLight);
    return castleGroundsWithArea(b.indexed(o), castleGroundsBox(x, y, w, h));
}

// A header panel across the top: its title, an item's mark (named at object 8) and the count at
// object 7.
std::map<int, GapObject> header(Builder& b, const std::string& title, Rgb item, const std::string& itemName) {
    // Returns the map, not a finished frame, so that a caller can still add objects before calling
    // indexed(): the nest adds a place at 5, the houses one at 2. Keys 0, 1, 3, 7 and 8 are taken.
    // The texts stand at y 65, the middle of the panel (20 to 110) and of the item's mark (47 to
    // 83).
    std::map<int, GapObject> o;
    o[0] = b.rect(-340, 20, 680, 90, kPanel, 95);
    o[1] = b.text(title, 34, -190, 65, kLight);
    o[3] = b.rect(30, 47, 56, 36, item);
    o[7] = b.text("", 30, 160, 65);
    o[8] = b.text(itemName, 14, 58, 65, kLight);
    return o;
}

// --- Dragon nest: "velmarch_menu2"

void addNestRows(Builder& b) {
    // Row 17: the dragon in its nest, breathing.
    std::vector<GapFrame> dragon;
    for (int f = 0; f < 4; ++f) {
        // The lift runs 0, 12, 12, 0 over the four frames, so the step from the last frame back to
        // the first has no jump. Wings rise by twice the lift, body and head by the lift itself,
        // while the nest and the last rectangle stay still.
        const int lift = (f == 1 || f == 2) ? 12 : 0;
        GapFrame frame;
        frame.objects = {b.rect(-230, 70, 460, 70, kWood),
                         b.rect(-200, 50, 400, 30, Rgb{55, 40, 20}),
                         b.rect(-150, -110 - lift, 300, 170, kNestRed),
                         b.rect(-260, -230 - 2 * lift, 150, 110, Rgb{60, 18, 16}),
                         b.rect(110, -230 - 2 * lift, 150, 110, Rgb{60, 18, 16}),
                         b.rect(100, -200 - lift, 130, 100, kNestRed),
                         b.rect(190, -175 - lift, 20, 20, kCastleGroundsGold),
                         b.rect(-230, 0, 90, 40, kNestRed)};
        dragon.push_back(frame);
    }
    b.set(17, dragon, 200);

    // Row 18: the screen, its slots and the egg popup.
    std::vector<GapFrame>& row = b.frames(18);
    (void)row;
    {
        std::map<int, GapObject> o = header(b, "DRAGON NEST", Rgb{70, 45, 20}, "CROP");
        o[5] = b.place(220, 65);
        b.setFrame(18, 0, b.indexed(o));
    }
    // Frames 1 to 3 have the same rectangle and area, so exchanging one for another moves neither
    // the button nor the place that answers to it.
    b.setFrame(18, 1, textButton(b, -150, 880, 300, 100, kButtonYes, "FEED", 915, 3, 955));
    b.setFrame(18, 2, textButton(b, -150, 880, 300, 100, kButtonPlain, "FEEDING", 915, 3, 955));
    b.setFrame(18, 3, textButton(b, -150, 880, 300, 100, kCastleGroundsGold, "TAKE THE EGG", 930, 3, 960));
    {
        GapFrame empty;
        empty.objects = {b.rect(-90, -90, 180, 180, Rgb{14, 16, 26}), b.rect(-90, -90, 180, 4, kEdge),
                         b.text("EMPTY", 24, 0, 0, Rgb{50, 50, 56})};
        // Frame 4 has the same 180-pixel square as frames 5 to 7 but is given no area.
        b.setFrame(18, 4, empty);
    }
    const char* captions[] = {"WAITING", "HATCHING", "HATCHED!"};
    const Rgb faces[] = {kBar, Rgb{30, 26, 50}, Rgb{60, 50, 20}};
    // The index picks caption and face together and lands on frames 5, 6 and 7. Frame 8 belongs to
    // the popup below, so a fourth state would be overwritten there.
    for (int s = 0; s < 3; ++s) {
        std::map<int, GapObject> o;
        o[0] = b.rect(-90, -90, 180, 180, faces[s]);
        // The hatching state has one more line, object 5 at y 74, so its picture place moves up
        // from -15 to -30 and its caption from 65 to 50 to make room.
        o[1] = b.place(0, s == 1 ? -30 : -15);
        o[2] = b.text(captions[s], 22, 0, s == 1 ? 50 : 65, kLight);
        if (s == 1) o[5] = b.text("", 22, 0, 74);
        b.setFrame(18, 5 + s, castleGroundsWithArea(b.indexed(o), castleGroundsBox(-90, -90, 180, 180)));
    }
    // The egg popup: 8 waiting, 12 hatching (6 the name, 10 the picture's place, 13 the time).
    for (int f : {8, 12}) {
        std::map<int, GapObject> o;
        o[0] = b.rect(-300, -330, 600, 620, kPanel, 97);
        o[1] = b.rect(-300, -330, 600, 70, kBar);
        o[2] = b.text("DRAGON EGG", 32, 0, -295, kLight);
        o[3] = b.rect(-110, -190, 220, 220, Rgb{20, 24, 40});
        o[6] = b.text("", 32, 0, -220);
        o[10] = b.place(0, -80);
        // This label is the one difference between the two popups; everything else, object numbers
        // included, is the same, so both can be filled in the same way.
        o[12] = b.text(f == 8 ? "Hatching time" : "Time left", 24, 0, 60, kLight);
        o[13] = b.text("", 30, 0, 100);
        b.setFrame(18, f, castleGroundsWithArea(b.indexed(o), castleGroundsBox(-300, -330, 600, 620)));
    }
    b.setFrame(18, 9, b.button(-150, 170, 300, 90, kButtonYes, "HATCH", 32));
    // The cross fits inside the title bar: y -322 to -266 against the bar's -330 to -260, and x up
    // to 288 against the panel's edge at 300.
    b.setFrame(18, 11, b.button(232, -322, 56, 56, kButtonNo, "X", 30));
    b.setFrame(18, 13, textButton(b, -280, 150, 260, 120, kButtonPlain, "WATCH AD", 180, 3, 215, 24));
    {
        // The ad button needs one object more than textButton makes. This takes a copy of the
        // frame just stored, lengthens it to five objects so that index 4 exists, and stores it
        // again. It therefore has to follow the setFrame call for frame 13. The added text is
        // centred at x -150, the middle of a button that runs from -280 to -20.
        GapFrame ad = b.frames(18)[13];
        ad.objects.resize(5, b.place(0, 0));
        ad.objects[4] = b.text("", 22, -150, 248, kLight);
        b.setFrame(18, 13, ad);
    }
    b.setFrame(18, 14, textButton(b, 20, 150, 260, 120, kTicket, "TIME TICKETS", 180, 3, 225));

    // Row 22: the reveal of a new egg or dragon (6 the name, 9 the picture's place).
    std::vector<GapFrame> reveal;
    for (int f = 0; f < 6; ++f) {
        std::map<int, GapObject> o;
        o[0] = b.rect(-260, -340, 520, 620, kPanel, 97);
        // Half the side of the glow's square, which grows about the fixed point (0, 40): frame 0
        // draws it 100 pixels wide from (-50, -10), frame 5 draws it 240 wide from (-120, -80).
        const int glow = 50 + 14 * f;
        o[1] = b.rect(-glow, 40 - glow, 2 * glow, 2 * glow, Rgb{34, 28, 12});
        o[2] = b.text("YOU GOT", 30, 0, -305, kLight);
        o[6] = b.text("", 36, 0, 230);
        o[9] = b.place(0, 90);
        GapFrame frame = b.indexed(o);
        // Only the first frame gets the area, so code that needs the popup's box has to read it
        // from frame 0.
        if (f == 0) frame.areas = {castleGroundsBox(-260, -340, 520, 620)};
        reveal.push_back(frame);
    }
    b.set(22, reveal, 60);

    // Row 27: the egg pictures, one kind a frame.
    const Rgb shells[] = {Rgb{85, 82, 70}, Rgb{40, 70, 40}, Rgb{35, 50, 85}, Rgb{60, 35, 75}};
    std::vector<GapFrame> eggs;
    // The position of a shell in the list is its frame number, so a new kind goes at the end;
    // inserting one earlier would shift the pictures after it.
    for (const Rgb& c : shells) {
        GapFrame frame;
        frame.objects = {b.rect(-42, -58, 84, 116, c), b.rect(-30, -70, 60, 16, c), b.rect(-20, -20, 14, 14, kLight)};
        eggs.push_back(frame);
    }
    b.set(27, eggs);
}

// --- Houses: "velmarch_menu1" row 16

void addHouseRows(Builder& b) {
    GapFrame back;
    back.objects = {b.rect(-720, 0, 1440, 1400, Rgb{14, 12, 8}, 60)};
    b.setFrame(16, 0, back);
    {
        std::map<int, GapObject> o = header(b, "HOUSES", Rgb{70, 52, 18}, "GOLD");
        o[2] = b.place(0, 0);
        // The area covers y 130 to 1130 and so starts 20 pixels below the header panel, which ends
        // at 110.
        b.setFrame(16, 1, castleGroundsWithArea(b.indexed(o), castleGroundsBox(-340, 130, 680, 1000)));
    }
    {
        // One entry: its frame, name plate and the house on the right.
        std::map<int, GapObject> o;
        // An entry is 680 by 250, as its area says. The edge line takes the top 5 pixels, and the
        // other frames of an entry use the same origin.
        o[0] = b.rect(-340, 0, 680, 5, kEdge);
        o[1] = b.rect(200, 56, 130, 106, kWood);
        o[2] = b.rect(190, 32, 150, 28, kCastleGroundsRoof);
        o[3] = b.rect(-332, 12, 290, 40, kBar);
        o[4] = b.text("", 26, -187, 32, kLight);
        o[5] = b.rect(250, 112, 32, 50, Rgb{20, 14, 8});
        b.setFrame(16, 2, castleGroundsWithArea(b.indexed(o), castleGroundsBox(-340, 0, 680, 250)));
    }
    {
        GapFrame pictures;
        // Three backgrounds for one entry, told apart by object number. They cover the same
        // rectangle, so with the whole frame drawn the last would lie over the other two. They run
        // from y 5 to 250, leaving the edge line of frame 2 visible.
        pictures.objects = {b.rect(-340, 5, 680, 245, Rgb{20, 34, 18}), b.rect(-340, 5, 680, 245, Rgb{14, 26, 24}),
                            b.rect(-340, 5, 680, 245, Rgb{36, 30, 18})};
        b.setFrame(16, 3, pictures);
    }
    b.setFrame(16, 5, b.indexed({{0, b.text("No unit placed", 24, -190, 90, kLight)}}));
    b.setFrame(16, 6, b.button(130, 176, 190, 62, kButtonYes, "START", 28));
    {
        std::map<int, GapObject> o;
        o[0] = b.rect(-110, 70, 220, 160, kButtonPlain, 80);
        o[1] = b.place(0, 125);
        o[2] = b.text("PLACE A UNIT", 22, 0, 205);
        b.setFrame(16, 7, castleGroundsWithArea(b.indexed(o), castleGroundsBox(-110, 70, 220, 160)));
    }
    // "Ready" stands exactly where frame 5 writes "No unit placed", so an entry can show one of
    // the two frames but not both.
    b.setFrame(16, 8, b.indexed({{0, b.place(0, 150)}, {1, b.text("Ready", 24, -190, 90, kLight)}}));
    b.setFrame(16, 9,
               b.indexed({{0, b.rect(-332, 120, 290, 46, kBar)},
                          {1, b.text("Working", 20, -280, 143, kLight)},
                          {2, b.text("", 28, -160, 143)}}));
    // This button covers the place of START in frame 6 (x 130 to 320, y 176 to 238), so the two
    // are alternatives on an entry.
    b.setFrame(16, 11, textButton(b, 120, 150, 200, 90, kButtonYes, "COLLECT", 178, 3, 215));
    b.setFrame(16, 12,
               b.indexed({{0, b.rect(-340, 5, 680, 245, kCastleGroundsDark, 70)},
                          {1, b.text("", 28, 0, 95, kLight)},
                          {2, b.text("", 30, 0, 140)},
                          {3, b.text("LOCKED", 22, 0, 190, kCastleGroundsGrey)}}));
    // The area is not the panel but the field inside it: x -300 to 300 and y -330 to 390, which is
    // 20 pixels under the title bar and 30 above the panel's bottom.
    b.setFrame(16, 13,
               castleGroundsWithArea(b.indexed({{0, b.rect(-320, -420, 640, 840, kPanel, 97)},
                                   {1, b.rect(-320, -420, 640, 70, kBar)},
                                   {2, b.text("CHOOSE A UNIT", 32, 0, -385, kLight)}}),
                        castleGroundsBox(-300, -330, 600, 720)));
    b.setFrame(16, 14,
               b.indexed({{0, b.rect(-332, 180, 290, 50, kBar)},
                          {1, b.rect(-322, 193, 24, 24, kCastleGroundsGold)},
                          {2, b.text("", 26, -170, 205)}}));
    b.setFrame(16, 15, b.button(250, -410, 56, 56, kButtonNo, "X", 30));
    // From the bottom centre: collect all on the left, equip all on the right. Each stands on its
    // half of a strip that runs down to the bottom bar, so that the list's end scrolling out from
    // under them never shows between them or below them.
    auto onStrip = [&](int x, Rgb c, const std::string& caption) {
        GapFrame f = b.button(x, -250, 320, 90, c, caption, 30);
        // The sign of x picks the half: -340 gives a strip from -340 to 0, and 20 gives one from 0
        // to 340. The strips meet at x 0 and so also cover the 40 pixels between the buttons, from
        // -20 to 20.
        const int half = x < 0 ? -340 : 0;
        // Goes in at the front so that the strip is drawn beneath the button. This moves each of
        // the button's own objects up by one number.
        f.objects.insert(f.objects.begin(), b.rect(half, -262, 340, 122, kPanel));
        return f;
    };
    b.setFrame(16, 16, onStrip(20, kButtonYes, "EQUIP ALL"));
    b.setFrame(16, 17, onStrip(-340, kButtonPlain, "COLLECT ALL"));
}

// --- Shrine: "velmarch_menu1" row 15

void addShrineRows(Builder& b) {
    // The area, y 230 to 850, lies between the progress texts at 190 and the shrine's picture,
    // which begins at 870.
    b.setFrame(15, 0, castleGroundsWithArea(b.indexed(header(b, "SHRINE", Rgb{75, 35, 25}, "CROP")), castleGroundsBox(-340, 230, 680, 620)));
    {
        GapFrame idle;
        // Row 39 in addCastleGroundsTreasureRows repeats these four rectangles in lit colours.
        // Move or resize them in both places, or the glow will no longer lie on the shrine.
        idle.objects = {b.rect(-190, 870, 380, 26, kCastleGroundsStone), b.rect(-150, 896, 300, 200, Rgb{26, 24, 30}),
                        b.rect(-60, 960, 120, 136, Rgb{12, 10, 14}), b.rect(-210, 1096, 420, 30, kCastleGroundsStone)};
        b.setFrame(15, 1, idle);
    }
    // Track and fill (frame 3) have the same rectangle, so a full bar hides its track exactly.
    // Change the two together.
    b.setFrame(15, 2, castleGroundsWithArea(b.indexed({{0, b.rect(-250, 128, 500, 28, kBar)}}), castleGroundsBox(-250, 128, 500, 28)));
    b.setFrame(15, 3, b.indexed({{0, b.rect(-250, 128, 500, 28, kGreen)}}));
    b.setFrame(15, 4, b.indexed({{3, b.text("", 28, -190, 190, kLight)}, {4, b.text("", 26, 160, 190)}}));
    // The panel fills y 6 to 144 of an area 150 high, so entries stacked 150 apart show a gap of
    // 12 pixels between them.
    b.setFrame(15, 5,
               castleGroundsWithArea(b.indexed({{0, b.rect(-330, 6, 660, 138, kPanel, 92)}, {1, b.rect(-330, 6, 8, 138, kEdge)}}),
                        castleGroundsBox(-330, 0, 660, 150)));
    // The dark cover repeats the panel of frame 5. Objects 2 and 3 are two icons on one square,
    // where 3 lies over 2 if both are drawn, and "LOCKED" is centred on that square at (-260, 75).
    b.setFrame(15, 6,
               b.indexed({{0, b.rect(-330, 6, 660, 138, kCastleGroundsDark, 60)},
                          {1, b.text("", 28, 50, 75)},
                          {2, b.rect(-300, 35, 80, 80, Rgb{55, 30, 70})},
                          {3, b.rect(-300, 35, 80, 80, Rgb{20, 60, 60})},
                          {6, b.text("LOCKED", 20, -260, 75, kCastleGroundsGrey)}}));
    // The price (object 4) follows its currency's icon (place 5).
    auto priced = [&b](GapFrame f, int x, int w) {
        // Expects a frame from textButton with textAt 4, since it indexes object 4 without a
        // check. For START, at x 30 and 300 wide, the centre is 180: the price moves to 202 and
        // the icon's place goes to 128. The resize below creates index 5.
        f.objects[4].x = static_cast<std::int16_t>(f.objects[4].x + 22);
        f.objects.resize(6);
        f.objects[5] = b.place(x + w / 2 - 52, 22);
        return f;
    };
    b.setFrame(15, 8, priced(textButton(b, -330, -55, 300, 110, kButtonPlain, "CHANGE", -22, 4, 22), -330, 300));
    b.setFrame(15, 9, priced(textButton(b, 30, -55, 300, 110, kButtonYes, "START", -22, 4, 22), 30, 300));
    // STOP has no price, so it skips priced() and its text stays centred. It spans x -150 to 150
    // and overlaps both CHANGE and START, so it takes their place instead of joining them.
    b.setFrame(15, 10, textButton(b, -150, -55, 300, 110, kButtonNo, "STOP", -22, 4, 22));
}

// --- Ruins: "velmarch_menu1" rows 8 and 9

void addRuinsRows(Builder& b) {
    {
        GapFrame back;
        back.objects = {b.rect(-360, 120, 720, 1130, Rgb{30, 25, 16}), b.rect(-20, 200, 40, 900, Rgb{38, 32, 20}),
                        b.rect(-300, 470, 600, 30, Rgb{38, 32, 20}), b.rect(-300, 770, 600, 30, Rgb{38, 32, 20})};
        b.setFrame(8, 0, back);
    }
    {
        // The panel has the same box as the one from header() but carries two counts: the gold
        // mark at 2 goes with place 4 and text 6, the ticket-coloured one at 3 with place 7 and
        // text 9.
        std::map<int, GapObject> o;
        o[0] = b.rect(-340, 20, 680, 90, kPanel, 95);
        o[1] = b.text("RUINS", 32, -270, 65, kLight);
        o[2] = b.rect(-188, 47, 36, 36, kCastleGroundsGold);
        o[3] = b.rect(72, 47, 36, 36, kTicket);
        o[4] = b.place(-120, 65);
        o[6] = b.text("", 28, -50, 65);
        o[7] = b.place(140, 65);
        o[9] = b.text("", 28, 210, 65);
        const int xs[] = {-170, 170};
        // Six places in two columns and three rows, numbered row by row: i = 3 is object 15 at
        // (170, 630). The rows at y 330, 630 and 930 leave the two cross paths of frame 0 running
        // between them.
        for (int i = 0; i < 6; ++i) o[12 + i] = b.place(xs[i % 2], 330 + 300 * (i / 2));
        b.setFrame(8, 1, b.indexed(o));
    }
    {
        const Rgb looks[] = {Rgb{48, 40, 30}, Rgb{40, 44, 36}, Rgb{44, 36, 44},
                             Rgb{36, 40, 48}, Rgb{50, 44, 28}, Rgb{42, 34, 34}};
        GapFrame pictures;
        for (const Rgb& c : looks) {
            // Each look adds two objects on one rectangle, a lighter one at 2i and the plain one
            // at 2i + 1, so look 3 is objects 6 and 7. The additions are done in int, and the
            // casts are needed because braces refuse narrowing. The largest channel here is 50 +
            // 20 = 70, well within a byte.
            pictures.objects.push_back(
                b.rect(-130, -110, 260, 200,
                       Rgb{static_cast<std::uint8_t>(c.r + 20), static_cast<std::uint8_t>(c.g + 18),
                           static_cast<std::uint8_t>(c.b + 8)}));
            pictures.objects.push_back(b.rect(-130, -110, 260, 200, c));
        }
        pictures.areas = {castleGroundsBox(-130, -110, 260, 200)};
        b.setFrame(8, 2, pictures);
    }
    // The name plate starts at y 92, just under the ruin's picture, which ends at 90. It has its
    // own area because the picture's area does not reach it.
    b.setFrame(8, 3,
               castleGroundsWithArea(b.indexed({{0, b.rect(-130, 92, 260, 44, kBar)}, {1, b.text("", 26, 0, 114, kLight)}}),
                        castleGroundsBox(-130, 92, 260, 44)));
    b.setFrame(8, 4, b.indexed({{0, b.rect(-70, -104, 140, 36, kButtonYes)}, {1, b.text("DONE", 22, 0, -86)}}));
    b.setFrame(8, 5, b.indexed({{0, b.rect(-90, 40, 180, 42, kPanel, 90)}, {1, b.text("", 24, 0, 61)}}));

    // Row 9: the ruin's popup, from the screen centre.
    auto panel = [&b](const std::string& title) {
        std::map<int, GapObject> o;
        o[0] = b.rect(-330, -570, 660, 1020, kPanel, 97);
        o[1] = b.rect(-330, -570, 660, 70, kBar);
        o[2] = b.text(title, 32, 0, -535, kLight);
        o[3] = b.text("Rewards", 20, -250, -484, kLight);
        return o;
    };
    const int iconX[] = {-180, -60, 60, 180};
    {
        std::map<int, GapObject> o = panel("EXPEDITION");
        o[4] = b.rect(-310, 176, 620, 218, Rgb{8, 10, 20});
        // Four reward rows, 88 pixels apart, at y -430, -342, -254 and -166, as objects 10 to 13.
        for (int k = 0; k < 4; ++k) o[10 + k] = b.place(-250, -430 + 88 * k);
        b.setFrame(9, 0, castleGroundsWithArea(b.indexed(o), castleGroundsBox(-310, 180, 620, 210)));
    }
    {
        std::map<int, GapObject> o = panel("EXPEDITION");
        // Replaces the "Rewards" label that panel() put at object 3, since the rewards of this
        // popup stand lower down.
        o[3] = b.text("Rewards so far", 20, 0, 118, kLight);
        o[4] = b.text("Time left", 22, 0, 60, kLight);
        for (int k = 0; k < 4; ++k) {
            // Pictures take objects 9 to 12 and their counts 14 to 17, on either side of the time
            // at 13. A fifth reward would collide with that text.
            o[9 + k] = b.place(iconX[k], 200);
            o[14 + k] = b.text("", 24, iconX[k], 274);
        }
        o[13] = b.text("", 30, 0, 94);
        b.setFrame(9, 1, b.indexed(o));
    }
    b.setFrame(9, 2,
               castleGroundsWithArea(b.indexed({{0, b.rect(-250, 10, 500, 28, kGreen)}, {1, b.text("", 20, 0, 24)}}),
                        castleGroundsBox(-250, 10, 500, 28)));
    b.setFrame(9, 3, b.button(-320, 70, 300, 80, kButtonPlain, "AD: SHORTEN REST", 22));
    b.setFrame(9, 4, b.button(20, 70, 300, 80, kTicket, "TIME TICKETS", 24));
    // START is centred on the same line as frames 3 and 4 and overlaps both, so it is shown in
    // their stead. Frames 6 and 7 below likewise share one box.
    b.setFrame(9, 5, b.button(-150, 70, 300, 80, kButtonYes, "START", 30));
    b.setFrame(9, 6, b.button(-150, 300, 300, 80, kButtonPlain, "COLLECT NOW", 28));
    b.setFrame(9, 7, b.button(-150, 300, 300, 80, kButtonYes, "COLLECT", 30));
    // The unit card is 140 by 190, centred on its origin. The covers in frames 17 and 19 repeat
    // this rectangle and have to change with it.
    b.setFrame(9, 14, castleGroundsWithArea(b.indexed({{0, b.rect(-70, -95, 140, 190, kBar)}}), castleGroundsBox(-70, -95, 140, 190)));
    b.setFrame(9, 15, b.indexed({{0, b.text("FREE", 18, 0, 84, Rgb{50, 90, 50})}}));
    b.setFrame(9, 17, b.indexed({{0, b.rect(-70, -95, 140, 190, kCastleGroundsDark, 60)}, {1, b.text("AWAY", 22, 0, 0)}}));
    b.setFrame(9, 18,
               b.indexed({{0, b.rect(-66, 36, 132, 56, kCastleGroundsDark, 70)},
                          {1, b.text("REST", 16, 0, 50, kLight)},
                          {3, b.text("", 18, 0, 74)}}));
    b.setFrame(9, 19, b.indexed({{0, b.rect(-70, -95, 140, 190, kCastleGroundsDark, 70)}, {1, b.text("LOCKED", 18, 0, 0, kCastleGroundsGrey)}}));
    // The gold rectangle is 6 pixels larger than the card on each side, which leaves a rim around
    // it. The area stays that of the plain card in frame 14.
    b.setFrame(9, 20,
               castleGroundsWithArea(b.indexed({{0, b.rect(-76, -101, 152, 202, kCastleGroundsGold)}, {1, b.rect(-70, -95, 140, 190, kBar)}}),
                        castleGroundsBox(-70, -95, 140, 190)));
    b.setFrame(
        9, 21,
        b.indexed(
            {{0, b.rect(-250, 10, 500, 28, kCastleGroundsGrey)}, {2, b.text("", 30, 0, -70)}, {4, b.text("", 24, 0, -32, kLight)}}));
    // The large line at y -70 is object 5 here but object 2 in frame 21, while the smaller one at
    // y -32 is object 4 in both. Code that fills these frames has to use the right number for
    // each.
    b.setFrame(9, 22,
               b.indexed({{4, b.text("", 24, 0, -32, kLight)},
                          {5, b.text("", 30, 0, -70)},
                          {7, b.text("", 24, 0, 20, Rgb{50, 90, 50})}}));
    b.setFrame(9, 23, b.button(262, -562, 56, 56, kButtonNo, "X", 30));
}

// A frame the screens name, only when no other writer made it.
void setIfEmpty(Builder& b, int row, int frame, GapFrame f) {
    // The first writer wins: a frame that has objects is kept, while one that is absent or has no
    // objects is written, areas included. The size is tested before the index, so a short row is
    // not read past its end. This guards only against earlier writers; a later setFrame on the
    // same frame still replaces it.
    std::vector<GapFrame>& frames = b.frames(row);
    if (static_cast<int>(frames.size()) > frame && !frames[static_cast<std::size_t>(frame)].objects.empty()) return;
    b.setFrame(row, frame, std::move(f));
}

}  // namespace

void addCastleGroundsMenuRows(Builder& b) {
    // (2, 0): the touch area of a unit icon in the houses' unit popup.
    setIfEmpty(b, 2, 0, castleGroundsWithArea(b.indexed({{0, b.place(0, 0)}}), castleGroundsBox(-50, -50, 100, 100)));
}

// The three writers fill separate rows, 8 and 9, 15, and 16, so their order does not matter. The
// shared row 3 goes through setIfEmpty.
void addCastleGroundsMenu1Rows(Builder& b) {
    // (3, 8): the buildings' help button, in the header's right end.
    setIfEmpty(b, 3, 8, b.button(282, 37, 52, 56, kButtonPlain, "?", 30));
    addRuinsRows(b);
    addShrineRows(b);
    addHouseRows(b);
}

// Rows 17, 18, 22 and 27 are written directly, without the check that setIfEmpty makes for frames
// of other writers.
void addCastleGroundsMenu2Rows(Builder& b) { addNestRows(b); }

void addCastleGroundsUnitRows(Builder& b) {
    // (1, 16): the mark of an empty house.
    setIfEmpty(b, 1, 16, b.indexed({{0, b.rect(-32, -32, 64, 64, kButtonPlain)}, {1, b.text("+", 44, 0, 0, kLight)}}));
}

void addCastleGroundsTreasureRows(Builder& b) {
    // Row 39: the shrine's glow while a period runs.
    std::vector<GapFrame> glow;
    for (int f = 0; f < 4; ++f) {
        // The strength rises and falls as 25, 35, 35, 25, so the loop closes smoothly. The wash
        // over the whole field uses a third of it in integer division: 8, 11, 11, 8.
        const auto a = static_cast<std::uint8_t>(25 + 10 * (f < 2 ? f : 3 - f));
        GapFrame frame;
        frame.objects = {b.rect(-360, 120, 720, 1130, kCastleGroundsGold, static_cast<std::uint8_t>(a / 3)),
                         b.rect(-190, 870, 380, 26, kCastleGroundsGold), b.rect(-150, 896, 300, 200, Rgb{60, 50, 24}),
                         b.rect(-60, 960, 120, 136, Rgb{95, 85, 50}, a), b.rect(-210, 1096, 420, 30, kCastleGroundsGold)};
        glow.push_back(frame);
    }
    b.set(39, glow, 150);
}

void writeCastleGroundsAnimations(const std::string& root) {
    // The houses' monsters: row 0 standing, 1 walking, 7 falling. They stand 130 design pixels
    // under their lane's point, on the entry's ground.
    const Rgb skins[] = {Rgb{35, 60, 30}, Rgb{60, 35, 60}, Rgb{65, 45, 25}};
    for (int m = 0; m < 3; ++m) {
        // A fresh builder for each monster keeps the rows of one out of the next one's file.
        Builder b(8);
        std::vector<GapFrame> walk;
        for (int f = 0; f < 2; ++f) {
            GapFrame frame;
            // The body ends at y 116 and the feet at 130, the ground line named above. The feet
            // stand apart at x -24 and 10 in frame 0 and come together at -8 and -6 in frame 1.
            frame.objects = {b.rect(-28, 60, 56, 56, skins[m]), b.rect(4, 70, 12, 12, kLight),
                             b.rect(-24 + 16 * f, 116, 14, 14, skins[m]), b.rect(10 - 16 * f, 116, 14, 14, skins[m])};
            walk.push_back(frame);
        }
        std::vector<GapFrame> fall;
        for (int f = 0; f < 3; ++f) {
            GapFrame frame;
            // The body flattens onto the ground: top and height change by the same 18, so the
            // bottom stays at 130, while the width goes 56, 76, 96 and the strength 100, 70, 40.
            // The formulas hold up to f = 3; at f = 4 height and strength would be negative.
            frame.objects = {b.rect(-28 - 10 * f, 74 + 18 * f, 56 + 20 * f, 56 - 18 * f, skins[m],
                                    static_cast<std::uint8_t>(100 - 30 * f))};
            fall.push_back(frame);
        }
        // Standing is the first walking frame alone, so a monster that sets off does not change
        // its pose at once.
        b.set(0, {walk[0]});
        b.set(1, walk, 200);
        b.set(7, fall, 200);
        // The files are numbered from 1, so skin 0 goes to "tamsel_mon01". The fixed 0 in the name
        // keeps two digits for up to nine monsters.
        testsupport::writeGapFile(root, "tamsel_mon0" + std::to_string(m + 1), b.layout());
    }
}

}  // namespace host
