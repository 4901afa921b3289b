// The sample animations' rows of the gear strip, the gear information popups and the gear-slot enchant.
#include "SampleGearAnimations.h"

#include <string>

namespace host {
namespace {

constexpr Rgb kSlot{18, 22, 40};
constexpr Rgb kGearGold{85, 70, 25};
constexpr Rgb kGearDim{0, 0, 0};

// Puts one frame into a row and keeps the others. A row that is too short grows to frame + 1, and
// the numbers skipped over become empty frames: setting frame 18 on a row of 6 leaves 6 to 17
// empty. A frame that already exists is replaced. The number must not be negative, as it is used
// directly as an index.
void setFrame(Builder& b, int row, int frame, GapFrame f) {
    std::vector<GapFrame>& frames = b.frames(row);
    if (static_cast<int>(frames.size()) <= frame) frames.resize(static_cast<std::size_t>(frame) + 1);
    frames[static_cast<std::size_t>(frame)] = std::move(f);
}

// A place marker: an object of no size whose position the code reads.
GapObject marker(Builder& b, int x, int y) { return b.rect(x, y, 0, 0, kSlot); }

// A slot back centred on (x, y), with a caption under its middle when given.
void slotBack(Builder& b, GapFrame& f, int x, int y, const std::string& caption = "") {
    // The edge strip lies inside the square, on its last 4 units (y + 38 to y + 42), so a slot
    // stays 84 high.
    f.objects.push_back(b.rect(x - 42, y - 42, 84, 84, kSlot, 85));
    f.objects.push_back(b.rect(x - 42, y + 38, 84, 4, kEdge));
    // A slot with a caption adds three objects and one without adds two. Object numbers after a
    // slot back therefore depend on the captions, which is why callers add the position markers
    // first.
    if (!caption.empty()) f.objects.push_back(b.text(caption, 20, x, y, kLight));
}

// Five stat lines from object `first` on: label left of cx, value right of it.
void statLines(Builder& b, GapFrame& f, int cx, int y) {
    // Adds ten objects at the current end of the frame, label and value in turn, so the caller
    // must bring the frame to the wanted length first. With the first at 11, line i = 2 has its
    // label at 15 and its value at 16, both 80 below y.
    for (int i = 0; i < 5; ++i) {
        f.objects.push_back(b.text("", 24, cx - 80, y + 40 * i, kLight));
        f.objects.push_back(b.text("", 24, cx + 80, y + 40 * i));
    }
}

// Objects padded with markers up to index n (exclusive).
void padTo(Builder& b, GapFrame& f, std::size_t n) {
    while (f.objects.size() < n) f.objects.push_back(marker(b, 0, 0));
}

// Returns exactly four objects, numbers 0 to 3: back, title bar, rule and title. Callers append
// from number 4 on. The title is put at the middle of the 56 high bar, hence y + 28.
GapFrame gearPanel(Builder& b, int x, int y, int w, int h, const std::string& title) {
    GapFrame f;
    f.objects = {b.rect(x, y, w, h, kPanel, 95), b.rect(x, y, w, 56, kBar), b.rect(x, y + 56, w, 3, kEdge),
                 b.text(title, 32, x + w / 2, y + 28, kLight)};
    return f;
}

// Gear places of the strip: seven down the left, two and the growth contents down the right.
// The left column starts below the header's attendance button and ends above the arena's.
constexpr int kColumnX = 312;
constexpr int kTop = -254;
// Slots are 84 high, so a step of 88 leaves 4 between them. The seven centres of the left column
// run from -254 to -254 + 6 * 88 = 274.
constexpr int kStep = 88;

}  // namespace

void addGearMenuRows(Builder& b) {
    GapFrame strip;
    // All twelve markers come before any slot back so that their numbers equal the place numbers:
    // 0 to 6 down the left, 7 to 11 down the right. Right place j = 2 is object 9, drawn with the
    // RUNE back. Backs start at object 12.
    for (int j = 0; j < 7; ++j) strip.objects.push_back(marker(b, -kColumnX, kTop + kStep * j));
    for (int j = 0; j < 5; ++j) strip.objects.push_back(marker(b, kColumnX, kTop + kStep * j));
    for (int j = 0; j < 7; ++j) slotBack(b, strip, -kColumnX, kTop + kStep * j);
    slotBack(b, strip, kColumnX, kTop);
    slotBack(b, strip, kColumnX, kTop + kStep);
    slotBack(b, strip, kColumnX, kTop + kStep * 2, "RUNE");
    slotBack(b, strip, kColumnX, kTop + kStep * 3, "GOD W.");
    slotBack(b, strip, kColumnX, kTop + kStep * 4, "WING");
    setFrame(b, 0, 2, strip);

    GapFrame vehicle;
    vehicle.objects.push_back(marker(b, kColumnX, kTop + kStep * 5));
    slotBack(b, vehicle, kColumnX, kTop + kStep * 5, "RIDE");
    setFrame(b, 0, 18, vehicle);
    GapFrame vehiclePet;
    // The number of the vehicle's place differs between the two frames: it is object 0 in frame
    // 18, but here object 0 is the pet's place and the vehicle's is object 2. Object 1 is a marker
    // that keeps it there.
    vehiclePet.objects = {marker(b, kColumnX, kTop + kStep * 6), marker(b, 0, 0), marker(b, kColumnX, kTop + kStep * 5)};
    slotBack(b, vehiclePet, kColumnX, kTop + kStep * 5, "RIDE");
    slotBack(b, vehiclePet, kColumnX, kTop + kStep * 6, "PET");
    setFrame(b, 0, 19, vehiclePet);
    // Seven steps down the right column give y 362, less 40 for the top edge: the button spans 322
    // to 382, just below the pet slot, which ends at 316.
    setFrame(b, 0, 5, b.button(kColumnX - 46, kTop + kStep * 7 - 40, 92, 60, kButtonPlain, "STATS", 22));

    GapFrame lock;
    // The marker takes number 0 so that the dark cover is object 1. At 92 it reaches 4 past an 84
    // slot on each side.
    lock.objects = {marker(b, 0, 0), b.rect(-46, -46, 92, 92, kGearDim, 75)};
    setFrame(b, 3, 0, lock);

    std::vector<GapFrame> effect;
    for (int f = 0; f < 8; ++f) {
        GapFrame frame;
        // The square grows from 60 to 200 wide while the last argument falls from 80 to 80 - 7 * 9
        // = 17. That value is cast to an unsigned byte, so it must not go below zero: a tenth
        // frame (f = 9) would give -1 and wrap to 255.
        const int half = 30 + f * 10;
        frame.objects = {b.rect(-half, -half, half * 2, half * 2, kGearGold, static_cast<std::uint8_t>(80 - f * 9))};
        effect.push_back(frame);
    }
    b.set(16, effect, 60);

    // Popup 20: objects 0 and 1 the panel, 2 the grade, 3 the name, 10 the icon's place,
    // 11-20 the stat lines; frame 1 the close button.
    GapFrame info;
    info.objects = {b.rect(-260, -300, 520, 600, kPanel, 95), b.rect(-260, -300, 520, 4, kEdge),
                    b.text("", 30, 0, -250, kLight), b.text("", 28, 0, -60)};
    // Four objects are in place, so this adds six markers, 4 to 9, and the icon's marker then
    // becomes object 10. A further text above this line takes the place of one marker and moves
    // nothing after it.
    padTo(b, info, 10);
    info.objects.push_back(marker(b, 0, -160));
    statLines(b, info, 0, 0);
    setFrame(b, 36, 0, info);
    setFrame(b, 36, 1, b.button(190, -290, 60, 60, kButtonNo, "X", 30));
}

// Row 0 holds one popup in two forms and a plain one: frames 0 to 4 compare the current gear on
// the left with the next on the right, frames 6 to 10 show a single centred column marked MAX, and
// frames 12 and 13 are the view without an enchant button.
void addGearMenu2Rows(Builder& b) {
    // --- Row 0: the gear enchant information (popup 36), drawn at the screen centre.
    setFrame(b, 0, 0, gearPanel(b, -330, -420, 660, 840, "GEAR ENCHANT"));
    GapFrame current;
    current.objects = {b.text("", 28, -160, -150, kLight), b.text("", 26, -160, -110),
                       b.text("", 26, -160, -70, kGearGold)};
    statLines(b, current, -160, -20);
    setFrame(b, 0, 1, current);
    GapFrame next;
    // This frame carries both icon places, object 0 on the left and 3 on the right, so its stat
    // lines start at object 5, while those of the current gear start at 3.
    next.objects = {marker(b, -160, -270), b.text("", 28, 160, -150, kLight), b.text("", 26, 160, -110),
                    marker(b, 160, -270), b.text("", 26, 160, -70, kGearGold)};
    statLines(b, next, 160, -20);
    // Added last so that the stat lines keep the numbers 5 to 14; the arrow is object 15.
    next.objects.push_back(b.text(">", 60, 0, -270, kGearGold));
    setFrame(b, 0, 2, next);
    setFrame(b, 0, 3, b.button(-120, 300, 240, 80, kButtonYes, "ENCHANT"));
    setFrame(b, 0, 4, b.button(260, -410, 60, 50, kButtonNo, "X", 30));
    setFrame(b, 0, 6, gearPanel(b, -330, -420, 660, 840, "GEAR ENCHANT"));
    GapFrame maxTexts;
    maxTexts.objects = {b.text("", 28, 0, -150, kLight), b.text("", 26, 0, -110), b.text("", 26, 0, -70, kGearGold)};
    statLines(b, maxTexts, 0, -20);
    setFrame(b, 0, 7, maxTexts);
    GapFrame maxIcon;
    maxIcon.objects = {marker(b, 0, -270), b.text("MAX", 30, 110, -270, kGearGold)};
    setFrame(b, 0, 8, maxIcon);
    setFrame(b, 0, 9, b.button(-120, 300, 240, 80, kButtonYes, "ENCHANT"));
    setFrame(b, 0, 10, b.button(260, -410, 60, 50, kButtonNo, "X", 30));
    GapFrame lock;
    // Drawn from its top left corner, not its middle. Placed at (-120, 300), it covers the 240 by
    // 80 ENCHANT button exactly.
    lock.objects = {b.rect(0, 0, 240, 80, kGearDim, 70), b.text("LOCKED", 26, 120, 40, kLight)};
    setFrame(b, 0, 11, lock);
    // The plain view: objects 0-3 the panel, 4 the grade, 5 the name, 9 the icon's place,
    // 10-19 the stat lines.
    GapFrame plain = gearPanel(b, -300, -330, 600, 660, "GEAR");
    plain.objects.push_back(b.text("", 28, 0, -150, kLight));
    plain.objects.push_back(b.text("", 26, 0, -110));
    padTo(b, plain, 9);
    plain.objects.push_back(marker(b, 0, -200));
    statLines(b, plain, 0, -40);
    setFrame(b, 0, 12, plain);
    setFrame(b, 0, 13, b.button(230, -320, 60, 50, kButtonNo, "X", 30));

    // --- Rows 1 to 8: the gear-slot enchant (popup 37), drawn 50 above the centre.
    GapFrame backdrop = gearPanel(b, -330, -560, 660, 1120, "SLOT ENCHANT");
    // Object 4, a bar from y -495 to -445 whose middle is -470, the height of the texts in frame
    // 3.
    backdrop.objects.push_back(b.rect(-310, -495, 620, 50, kBar));
    setFrame(b, 1, 0, backdrop);
    GapFrame enchant = b.button(-120, 400, 240, 80, kButtonYes, "ENCHANT");
    setFrame(b, 1, 1, enchant);
    GapFrame price;
    // The two values are objects 1 and 4, but the cost stands before its caption and the chance
    // after its own.
    price.objects = {b.rect(-300, 310, 600, 70, kBar), b.text("", 28, -120, 345, kGearGold), b.text("COST", 22, -230, 345),
                     b.text("CHANCE", 22, 80, 345), b.text("", 28, 200, 345)};
    setFrame(b, 1, 2, price);
    GapFrame held;
    held.objects = {marker(b, 215, -460), b.text("", 28, 130, -470), b.text("STONES", 22, 20, -470, kLight),
                    marker(b, 0, 0), b.text("", 26, -170, -470, kLight)};
    setFrame(b, 1, 3, held);
    GapFrame level;
    level.objects = {b.rect(-300, 120, 600, 150, kBar), b.rect(-300, 120, 600, 3, kEdge), b.text("NOW", 22, -150, 145),
                     b.text("NEXT", 22, 150, 145), b.text("", 34, -150, 190, kLight), b.text("", 34, 150, 190, kLight),
                     b.text("", 26, -150, 240, kGearGold), b.text("", 26, 150, 240, kGearGold), b.text(">", 50, 0, 200, kGearGold)};
    setFrame(b, 1, 4, level);
    GapFrame slots;
    // A grid of three by three, filled row by row: w = 5 is column 2, row 1, at (-20, -255).
    // Markers are objects 0 to 8 and the backs 9 to 17, so the large slot's marker is object 18.
    for (int w = 0; w < 9; ++w) slots.objects.push_back(marker(b, -230 + (w % 3) * 105, -360 + (w / 3) * 105));
    for (int w = 0; w < 9; ++w) slots.objects.push_back(b.rect(-230 + (w % 3) * 105 - 48, -360 + (w / 3) * 105 - 48,
                                                               96, 96, kSlot, 85));
    slots.objects.push_back(marker(b, 170, -255));
    slots.objects.push_back(b.rect(170 - 70, -255 - 70, 140, 140, kSlot, 85));
    setFrame(b, 1, 5, slots);
    GapFrame selection;
    // Four bars, not a filled square, so the slot inside stays visible. The 104 frame reaches 4
    // past a 96 slot back on each side.
    selection.objects = {b.rect(-52, -52, 104, 6, kGearGold), b.rect(-52, 46, 104, 6, kGearGold), b.rect(-52, -52, 6, 104, kGearGold),
                         b.rect(46, -52, 6, 104, kGearGold)};
    setFrame(b, 1, 6, selection);
    GapFrame slotArea;
    // GapArea takes two corners here, not a corner and a size. The 100 square is smaller than the
    // grid step of 105, so the areas of neighbouring slots do not overlap.
    slotArea.areas = {GapArea{-50, -50, 50, 50, 0}};
    setFrame(b, 1, 7, slotArea);
    setFrame(b, 1, 8, b.button(260, -550, 60, 50, kButtonNo, "X", 30));
    setFrame(b, 1, 10, b.button(-320, -550, 50, 50, kButtonPlain, "?", 28));
    setFrame(b, 1, 15, b.button(250, -490, 70, 40, kButtonPlain, "SHOP", 20));

    // An empty slot names the gear it takes (slot n, the base names of "string_gearname").
    std::vector<GapFrame> empty;
    const char* slotNames[9] = {"BLADE", "HELM", "ARMOR", "GLOVES", "BOOTS", "SHIELD", "RING", "AMULET", "BELT"};
    for (int s = 0; s < 9; ++s) {
        GapFrame f;
        f.objects = {b.rect(-40, -40, 80, 80, Rgb{30, 30, 40}), b.text(slotNames[s], 20, 0, 0)};
        empty.push_back(f);
    }
    b.set(2, empty);

    std::vector<GapFrame> enchanting;
    for (int f = 0; f < 12; ++f) {
        GapFrame frame;
        // Grows from 80 to 388 wide over the twelve frames as the last argument falls from 70 to
        // 15; the caption is the same on each, so it stands still.
        const int half = 40 + f * 14;
        frame.objects = {b.rect(-half, -half, half * 2, half * 2, kGearGold, static_cast<std::uint8_t>(70 - f * 5)),
                         b.text("ENCHANTING", 40, 0, 0, kLight)};
        enchanting.push_back(frame);
    }
    b.set(3, enchanting, 90);

    for (const bool success : {true, false}) {
        std::vector<GapFrame> frames;
        for (int f = 0; f < 6; ++f) {
            GapFrame frame;
            frame.objects = {b.rect(-260, -330, 520, 390, kPanel, 98),
                             b.rect(-260, -330, 520, 6, success ? kButtonYes : kButtonNo),
                             b.text(success ? "SUCCESS!" : "FAILED", 52, 0, -275, success ? kGearGold : Rgb{90, 40, 40}),
                             b.text("BONUS", 24, 0, -50, kLight)};
            // The result text and the icon's place have fixed numbers that differ by outcome:
            // objects 10 and 13 on success, 9 and 12 on failure. Padding fills the gaps, and the
            // four objects above must not grow past these numbers.
            padTo(b, frame, success ? 10 : 9);
            frame.objects.push_back(b.text("", 32, 0, 0, kGearGold));
            padTo(b, frame, success ? 13 : 12);
            frame.objects.push_back(marker(b, 0, -160));
            frames.push_back(frame);
        }
        b.set(success ? 4 : 5, frames, 80);
    }

    std::vector<GapFrame> glow;
    for (int f = 0; f < 8; ++f) {
        GapFrame frame;
        // Swells and shrinks so that the loop closes without a jump: half goes 72, 75, 78, 81, 84,
        // 81, 78, 75 and back to 72. The bars are centred on the large slot at (170, -255), whose
        // half width is 70, so they stay outside it.
        const int half = 72 + (f < 4 ? f : 8 - f) * 3;
        frame.objects = {b.rect(170 - half, -255 - half, half * 2, 5, kGearGold), b.rect(170 - half, -255 + half - 5, half * 2, 5, kGearGold)};
        glow.push_back(frame);
    }
    b.set(7, glow, 80);

    std::vector<GapFrame> badges;
    for (int grade = 0; grade < 12; ++grade) {
        GapFrame f;
        // Grade 0 has its own grey, and from grade 1 the first component rises by 6 a grade, from
        // 26 to 86 at grade 11. The badge keeps to the upper right corner of a slot.
        const Rgb c = grade == 0 ? Rgb{40, 40, 48} : Rgb{static_cast<std::uint8_t>(20 + grade * 6), 30, 60};
        f.objects = {b.rect(10, -50, 40, 30, c), b.rect(10, -23, 40, 3, kEdge), b.text("", 24, 30, -35)};
        badges.push_back(f);
    }
    b.set(8, badges);
}

}  // namespace host
