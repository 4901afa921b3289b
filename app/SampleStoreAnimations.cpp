#include "SampleStoreAnimations.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace host {

namespace {

constexpr Rgb kUnitGlow{80, 50, 20};
constexpr Rgb kSkillGlow{30, 50, 90};
constexpr Rgb kStoreGold{90, 70, 20};
constexpr int kRowStore = 17, kRowResult = 25;

// A square that grows from `from` to `to` half sizes around (x, y), fading out.
std::vector<GapFrame> grow(Builder& b, int count, int x, int y, int from, int to, Rgb c, int alpha = 80) {
    std::vector<GapFrame> frames;
    for (int f = 0; f < count; ++f) {
        // Integer steps that land exactly on `to` in the last frame: 8 frames from 20 to 200 give
        // 20, 45 and so on up to 200. A `from` above `to` makes the square shrink instead. The max
        // keeps a single frame from dividing by zero.
        const int half = from + (to - from) * f / std::max(1, count - 1);
        GapFrame frame;
        // Dividing by count + 1 leaves the last frame faintly visible: with 8 frames and alpha 80
        // it still has 80 - 62 = 18.
        frame.objects = {b.rect(x - half, y - half, 2 * half, 2 * half, c,
                                static_cast<std::uint8_t>(alpha - alpha * f / (count + 1)))};
        frames.push_back(frame);
    }
    return frames;
}

// A summoning circle at (0, y): a ring of four bars and a core.
GapFrame gate(Builder& b, int y, int size, Rgb c) {
    GapFrame f;
    // The order is the drawing list: dark backing, top, bottom, left and right bars, then the
    // core, a third of the size to each side. The bars lie inside the square, so the outer edge
    // stays at `size`.
    f.objects = {b.rect(-size, y - size, 2 * size, 2 * size, kPanel, 90), b.rect(-size, y - size, 2 * size, 8, c),
                 b.rect(-size, y + size - 8, 2 * size, 8, c), b.rect(-size, y - size, 8, 2 * size, c),
                 b.rect(size - 8, y - size, 8, 2 * size, c), b.rect(-size / 3, y - size / 3, 2 * size / 3, 2 * size / 3, c, 60)};
    return f;
}

// The bars run from -360 to 1080, so their middle is 360, where the title is centred too. The last
// rectangle is a faint tint that tells the two summon pages apart.
GapFrame storePanel(Builder& b, const std::string& title, Rgb c) {
    GapFrame f;
    // The backdrop and the full-width bars reach past the design's sides (the panel is drawn
    // from its top left corner), so that they meet the view's sides on a scaled-down view; the
    // backdrop reaches past its top and bottom too, for the taller phone's margins around the
    // panel (the screen keeps it below the main header, the bottom bar goes over it).
    f.objects = {b.rect(-360, -290, 1440, 1760, kPanel, 97), b.rect(-360, 280, 1440, 4, kEdge),
                 b.text(title, 40, 360, 310, kLight), b.rect(60, 340, 600, 460, c, 25)};
    return f;
}

GapFrame button(Builder& b, int x, int y, int w, int h, Rgb c, const std::string& caption) {
    return b.button(x, y, w, h, c, caption, 30);
}

}  // namespace

// Frames of row 17 are separate parts of one screen, not steps of an animation, so their positions
// must fit each other.
void addStoreMenu1Rows(Builder& b) {
    b.setFrame(kRowStore, 0, storePanel(b, "SKILL SUMMON", kSkillGlow));
    b.setFrame(kRowStore, 1, storePanel(b, "UNIT SUMMON", kUnitGlow));
    // Objects 3 and 6 are skipped, so the three amounts are objects 2, 5 and 8. Each amount stands
    // 90 right of its icon's place, and the columns are 230 apart.
    b.setFrame(kRowStore, 2,
               b.indexed({{0, b.rect(-360, 112, 1440, 64, kBar)},
                          {1, b.place(70, 144)},
                          {2, b.text("0", 30, 160, 144)},
                          {4, b.place(300, 144)},
                          {5, b.text("0", 30, 390, 144)},
                          {7, b.place(530, 144)},
                          {8, b.text("0", 30, 620, 144)}}));
    GapFrame offer;
    offer.objects = {b.rect(40, 900, 640, 190, kBar), b.rect(40, 900, 640, 4, kEdge)};
    b.setFrame(kRowStore, 3, offer);
    // Both frames share one plate, which lies behind the two offer buttons of frames 7 and 8.
    b.setFrame(kRowStore, 4, offer);
    // The tabs and the lower buttons come in pairs of frames (5 and 21, 6 and 22, 13 and 17, 14
    // and 18) with the same box and caption but another colour. Move both of a pair together, or
    // the button jumps when one replaces the other.
    b.setFrame(kRowStore, 5, button(b, 40, 190, 310, 76, kButtonYes, "SKILLS"));
    b.setFrame(kRowStore, 21, button(b, 40, 190, 310, 76, kButtonPlain, "SKILLS"));
    b.setFrame(kRowStore, 6, button(b, 370, 190, 310, 76, kButtonYes, "UNITS"));
    b.setFrame(kRowStore, 22, button(b, 370, 190, 310, 76, kButtonPlain, "UNITS"));
    GapFrame ad = button(b, 70, 930, 260, 130, kButtonPlain, "FREE");
    // Replaces the caption, which must be object 1, with one near the top edge: the button spans
    // 930 to 1060, and the lines added below need the rest.
    ad.objects[1] = b.text("FREE", 30, 200, 960);
    ad.objects.push_back(b.place(200, 995));
    ad.objects.push_back(b.text("x15", 34, 200, 1000, kLight));
    ad.objects.push_back(b.text("0/0", 26, 200, 1040));
    b.setFrame(kRowStore, 7, ad);
    GapFrame summon = button(b, 390, 930, 260, 130, kButtonYes, "SUMMON x35");
    summon.objects[1] = b.text("SUMMON x35", 30, 520, 960);
    // Two blanks hold numbers 2 and 3 so that the amount becomes object 4; they are turned into
    // places at the origin further down. This counts on the button bringing exactly two objects,
    // plate and caption.
    summon.objects.push_back(GapObject());
    summon.objects.push_back(GapObject());
    summon.objects.push_back(b.text("x30", 34, 550, 1015, kLight));
    summon.objects[2] = b.place(0, 0);
    summon.objects[3] = b.place(0, 0);
    b.setFrame(kRowStore, 8, summon);
    b.setFrame(kRowStore, 10, b.indexed({{0, b.rect(60, 820, 600, 60, kBar)}, {1, b.text("Lv.1", 30, 110, 850, kLight)}}));
    // The bar lies inside frame 10's plate, which spans 820 to 880: both have their middle at 850,
    // and the text sits at the bar's centre, 380.
    b.setFrame(kRowStore, 11,
               b.indexed({{0, b.rect(180, 838, 400, 24, kButtonYes)}, {1, b.text("0 / 0", 26, 380, 850)}}));
    b.setFrame(kRowStore, 13, button(b, 20, 1120, 330, 70, kButtonPlain, "SUMMON"));
    b.setFrame(kRowStore, 17, button(b, 20, 1120, 330, 70, kButtonYes, "SUMMON"));
    b.setFrame(kRowStore, 14, button(b, 370, 1120, 330, 70, kButtonPlain, "CHARGE"));
    b.setFrame(kRowStore, 18, button(b, 370, 1120, 330, 70, kButtonYes, "CHARGE"));
    // The cost lines, centred on their point: tickets with diamonds (skills, units), diamonds.
    // Each amount is named by the word in the place of its icon.
    for (int frame : {23, 24}) {
        // The two frames differ only in the colour of the ticket amount: the unit tint for 24, the
        // skill tint for 23.
        b.setFrame(kRowStore, frame,
                   b.indexed({{0, b.rect(-200, -24, 400, 48, kBar)},
                              {1, b.text("JEWELS", 18, -20, 0, kLight)},
                              {2, b.text("x0", 28, 60, 0)},
                              {4, b.text("TICKETS", 18, -165, 0, kLight)},
                              {5, b.text("x0", 28, -100, 0, frame == 24 ? kUnitGlow : kSkillGlow)}}));
    }
    // Jewels alone on a narrower plate; word and amount keep the object numbers 1 and 2 they have
    // in frames 23 and 24.
    b.setFrame(kRowStore, 25,
               b.indexed({{0, b.rect(-120, -24, 240, 48, kBar)},
                          {1, b.text("JEWELS", 18, -60, 0, kLight)},
                          {2, b.text("x0", 28, 20, 0)}}));

    // The summon animations, around (0, 450) from their point.
    b.set(18, grow(b, 8, 0, 450, 20, 200, kUnitGlow), 40);
    b.set(19, {gate(b, 450, 200, kUnitGlow)});
    b.set(20, grow(b, 12, 0, 450, 200, 330, kStoreGold, 90), 40);
    b.set(21, grow(b, 8, 0, 450, 20, 200, kSkillGlow), 40);
    b.set(22, {gate(b, 450, 200, kSkillGlow)});
    b.set(23, grow(b, 12, 0, 450, 200, 330, kWhite, 90), 40);
    std::vector<GapFrame> sparkle;
    for (int f = 0; f < 6; ++f) {
        GapFrame frame;
        // Two small squares drift towards each other, 15 units a frame: the left one from -230 to
        // -155, the right one from 210 to 135.
        frame.objects = {b.rect(-230 + 15 * f, 270, 6, 6, kLight), b.rect(210 - 15 * f, 620, 6, 6, kLight)};
        sparkle.push_back(frame);
    }
    b.set(24, sparkle, 120);

    // The result screens.
    GapFrame backdrop;
    // No title: the currency strip and the summon level's bar fill the panel's top.
    backdrop.objects = {b.rect(-360, -290, 1440, 1760, kPanel, 97)};
    // The same rectangle as the store panel's backdrop, so the background does not shift between
    // the two screens.
    b.setFrame(kRowResult, 0, backdrop);
    GapFrame bottom;
    bottom.objects = {b.rect(-360, 1100, 1440, 4, kEdge)};
    b.setFrame(kRowResult, 1, bottom);
    // Objects 2, 5 and 8 are skipped here; the amounts are 3, 6 and 9, unlike in the store's own
    // currency strip.
    b.setFrame(kRowResult, 2,
               // Each amount under the name of what it counts.
               b.indexed({{0, b.rect(-360, 112, 1440, 50, kBar)},
                          {1, b.text("JEWELS", 14, 120, 122, kLight)},
                          {3, b.text("0", 24, 120, 148)},
                          {4, b.text("UNIT TICKETS", 14, 360, 122, kLight)},
                          {6, b.text("0", 24, 360, 148)},
                          {7, b.text("SKILL TICKETS", 14, 600, 122, kLight)},
                          {9, b.text("0", 24, 600, 148)}}));
    // Unlike in the store, where they are frames 10 and 11, the level plate and its bar share one
    // frame here.
    b.setFrame(kRowResult, 4,
               b.indexed({{0, b.rect(60, 195, 600, 40, kBar)},
                          {1, b.rect(200, 203, 400, 24, kButtonYes)},
                          {2, b.text("Lv.1", 28, 130, 215, kLight)},
                          {3, b.text("0 / 0", 24, 400, 215)}}));
    b.setFrame(kRowResult, 5, b.indexed({{1, b.place(400, 205)}}));
    b.set(67, grow(b, 8, 0, 0, 20, 120, kStoreGold, 90), 40);
}

// Two identical pairs around the drawing point: rows 31 and 34 close in from 60 to 30, rows 32 and
// 35 open from 20 to 60. All of them fade as they go.
void addStoreUpgradeRows(Builder& b) {
    b.set(31, grow(b, 8, 0, 0, 60, 30, kWhite, 90), 30);
    b.set(32, grow(b, 8, 0, 0, 20, 60, kWhite, 90), 30);
    b.set(34, grow(b, 8, 0, 0, 60, 30, kWhite, 90), 30);
    b.set(35, grow(b, 8, 0, 0, 20, 60, kWhite, 90), 30);
}

void addStorePopupRows(Builder& b) {
    b.set(37, {b.indexed({{2, b.place(0, -40)}})});
    std::vector<GapFrame> card;
    for (int f = 0; f < 4; ++f) {
        GapFrame frame = b.indexed({{0, b.rect(-260, -300, 520, 600, kPanel, 96)},
                                    {1, b.rect(-260, -300, 520, 8 + 2 * f, kStoreGold)},
                                    {2, b.text("NEW!", 44, 0, -250, kLight)},
                                    {3, b.text("", 40, 0, 220)}});
        card.push_back(frame);
    }
    b.set(68, card, 60);
}

void addStoreFxRows(Builder& b) { b.set(206, grow(b, 10, 0, 0, 80, 420, kStoreGold, 60), 40); }

// The root is joined as plain text, so it must be empty or end in a separator.
void writeStoreSounds(const std::string& root) {
    std::filesystem::create_directories(root + "res/Sound");
    for (const char* s : {"9012", "5016"}) {
        const std::string path = root + "res/Sound/" + s + ".mp3";
        // Writes just a three-byte marker with no audio, and only where no file exists, so real
        // sounds written earlier survive.
        if (!std::filesystem::exists(path)) std::ofstream(path, std::ios::binary) << "ID3";
    }
}

// A single row with one gold square centred on the drawing point, built apart from the store's
// rows above.
GapLayout aloneShop() {
    Builder b(1);
    GapFrame f;
    f.objects = {b.rect(-40, -40, 80, 80, kStoreGold)};
    b.set(0, {f});
    return b.layout();
}

}  // namespace host
