// The sample rows of the hero screen: its information tab, skills tab, skill detail, deck
// entries, job-reset popup and level-up effects.
#include "SampleHeroAnimations.h"

#include <algorithm>

namespace host {
namespace {

constexpr Rgb kHeroDark{8, 10, 20};
constexpr Rgb kFill{30, 70, 40};
constexpr Rgb kHeroExp{30, 55, 85};

void heroSetFrame(Builder& b, int row, int frame, GapFrame f) {
    std::vector<GapFrame>& frames = b.frames(row);
    if (static_cast<int>(frames.size()) <= frame) frames.resize(static_cast<std::size_t>(frame) + 1);
    frames[static_cast<std::size_t>(frame)] = std::move(f);
}

// A place: an object that draws nothing, whose position a screen reads.
GapObject point(Builder& b, int x, int y) { return b.rect(x, y, 0, 0, kPanel); }

GapArea heroBox(int x, int y, int w, int h) {
    return GapArea{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + w),
                   static_cast<std::int16_t>(y + h), 0};
}

// A button whose object 0 is its centre (where the tutorial's hand points), then its face and
// caption.
GapFrame centredButton(Builder& b, int x, int y, int w, int h, Rgb c, const std::string& caption, int size = 26) {
    GapFrame f;
    f.objects = {point(b, x + w / 2, y + h / 2), b.rect(x, y, w, h, c), b.rect(x, y + h - 4, w, 4, kEdge),
                 b.text(caption, size, x + w / 2, y + h / 2)};
    f.areas = {heroBox(x, y, w, h)};
    return f;
}

// A frame holding `count` places, filled in by the caller.
GapFrame places(Builder& b, int count) {
    GapFrame f;
    for (int i = 0; i < count; ++i) f.objects.push_back(point(b, 0, 0));
    return f;
}

// An effect that grows and fades.
std::vector<GapFrame> heroBurst(Builder& b, int count, int from, int to, Rgb c, int alpha) {
    std::vector<GapFrame> frames;
    for (int f = 0; f < count; ++f) {
        const int half = from + (to - from) * f / std::max(1, count - 1);
        GapFrame frame;
        frame.objects = {b.rect(-half, -half, 2 * half, 2 * half, c, static_cast<std::uint8_t>(alpha - alpha * f / count))};
        frames.push_back(frame);
    }
    return frames;
}

// Row 23, the information tab. Drawn from the layout origin (the top centre) but for the
// tabs and the job buttons (frames 4, 5, 7 to 10, 12, 13, 15), which are drawn from the
// bottom centre.
void infoRows(Builder& b) {
    GapFrame job = places(b, 15);
    // The tab's backdrop first: the job panel is drawn before the rest of the tab.
    job.objects[0] = b.rect(-360, 190, 720, 1070, kPanel);
    // The job panel runs from under the experience bar down to the job buttons.
    job.objects[1] = b.rect(-340, 770, 680, 380, kBar, 60);
    job.objects[2] = b.rect(-340, 770, 680, 4, kEdge);
    // The figure's and the gear's panels start just under the tabs' line, leaving no bare band.
    job.objects[3] = b.rect(-340, 205, 330, 497, kHeroDark, 80);  // behind the figure
    job.objects[4] = b.rect(-5, 205, 345, 345, kHeroDark, 80);    // behind the gear
    job.objects[10] = b.text("", 34, 0, 855, kLight);
    job.objects[14] = b.text("", 24, 0, 895);
    heroSetFrame(b, 23, 0, job);

    GapFrame back;
    back.objects = {b.rect(-340, 712, 680, 44, kBar, 90), b.rect(-300, 720, 600, 28, kHeroDark)};
    heroSetFrame(b, 23, 2, back);
    GapFrame exp;
    exp.objects = {b.rect(-300, 720, 600, 28, kHeroExp), b.text("", 24, 0, 734)};
    exp.areas = {heroBox(-300, 720, 600, 28)};
    heroSetFrame(b, 23, 3, exp);

    // The two tabs, just under the main header; frame 9's object 0 is the tutorial's place for
    // the skills tab.
    heroSetFrame(b, 23, 7, centredButton(b, -298, -1275, 116, 60, kButtonYes, "INFO", 24));
    heroSetFrame(b, 23, 8, centredButton(b, -298, -1275, 116, 60, kButtonPlain, "INFO", 24));
    heroSetFrame(b, 23, 9, centredButton(b, -178, -1275, 116, 60, kButtonYes, "SKILLS", 24));
    heroSetFrame(b, 23, 10, centredButton(b, -178, -1275, 116, 60, kButtonPlain, "SKILLS", 24));
    GapFrame strip;
    strip.objects = {b.rect(-360, -1213, 720, 3, kEdge)};
    heroSetFrame(b, 23, 15, strip);

    // Places: 0-8 the gear (three rows of three), 9-12 the rune, god-weapon, wing and vehicle,
    // 13-17 the job passives, 18 the hero skill, 19 the name, 20 the level, 21 the job line,
    // 22 the figure's feet, 23 the pet.
    GapFrame p = places(b, 24);
    for (int i = 0; i < 9; ++i) p.objects[static_cast<std::size_t>(i)] = point(b, 52 + 110 * (i % 3), 265 + 110 * (i / 3));
    for (int i = 0; i < 4; ++i) p.objects[static_cast<std::size_t>(9 + i)] = point(b, -290 + 110 * i, 655);
    for (int i = 0; i < 5; ++i) p.objects[static_cast<std::size_t>(13 + i)] = point(b, -150 + 110 * i, 1015);
    p.objects[18] = point(b, -275, 1015);
    p.objects[19] = b.text("", 34, -175, 262, kLight);
    p.objects[20] = b.text("", 28, -175, 304);
    p.objects[21] = b.text("", 26, 0, 940, Rgb{95, 85, 55});
    p.objects[22] = point(b, -175, 600);
    p.objects[23] = b.text("PET", 20, 150, 655, kLight);
    heroSetFrame(b, 23, 11, p);

    heroSetFrame(b, 23, 12, centredButton(b, -330, -235, 300, 75, kButtonNo, "RESET JOB"));
    heroSetFrame(b, 23, 4, centredButton(b, -330, -233, 300, 75, Rgb{30, 14, 14}, "RESET JOB"));
    heroSetFrame(b, 23, 13, centredButton(b, 30, -235, 300, 75, kButtonYes, "CHANGE JOB"));
    heroSetFrame(b, 23, 5, centredButton(b, 30, -233, 300, 75, Rgb{14, 30, 18}, "CHANGE JOB"));

    // Row 18: the slot pictures 0-15 are shared with another player's profile, which draws the
    // same places (SampleInfoAnimations); the pet's place is the hero screen's alone.
    GapFrame pet;
    pet.objects = {b.rect(-50, -50, 100, 100, kBar), b.text("PET", 22, 0, 0, kLight)};
    heroSetFrame(b, 18, 16, pet);
}

// Row 21, the skills tab, from the layout origin; row 3 frames 0 and 6; row 8, the decks;
// row 13, the skill detail (from the screen centre).
void skillRows(Builder& b) {
    GapFrame panel;
    panel.objects = {b.rect(-350, 193, 700, 1065, kPanel, 88)};
    heroSetFrame(b, 21, 0, panel);
    GapFrame header = places(b, 2);
    // The deck's title and slots close under the panel's top; the list stands from the bonus line.
    header.objects[1] = b.text("", 32, -200, 255, kLight);
    heroSetFrame(b, 21, 1, header);
    heroSetFrame(b, 21, 2, b.button(150, 232, 190, 48, kButtonPlain, "DECKS", 24));
    GapFrame slots = places(b, 5);
    for (int j = 0; j < 5; ++j) slots.objects[static_cast<std::size_t>(j)] = point(b, -240 + 120 * j, 362);
    heroSetFrame(b, 21, 3, slots);
    GapFrame bonus = places(b, 3);
    bonus.objects[0] = point(b, 0, 470);
    bonus.objects[2] = b.text("", 26, 0, 482, Rgb{95, 85, 55});
    heroSetFrame(b, 21, 4, bonus);
    GapFrame list;
    list.objects = {b.rect(-350, 0, 700, 660, kHeroDark, 75), b.rect(-350, -3, 700, 3, kEdge), b.rect(-350, 0, 700, 3, kEdge)};
    heroSetFrame(b, 21, 5, list);
    heroSetFrame(b, 21, 12, centredButton(b, -330, 1188, 310, 64, kButtonYes, "EQUIP ALL"));
    heroSetFrame(b, 21, 6, centredButton(b, -330, 1190, 310, 64, Rgb{14, 30, 18}, "EQUIP ALL"));
    heroSetFrame(b, 21, 13, centredButton(b, 20, 1188, 310, 64, kButtonPlain, "LEVEL UP ALL"));
    heroSetFrame(b, 21, 7, centredButton(b, 20, 1190, 310, 64, Rgb{16, 20, 38}, "LEVEL UP ALL"));

    GapFrame mark;
    mark.objects = {point(b, 0, 0), b.text("-", 40, 0, 0, Rgb{40, 40, 50}), b.text("", 20, 0, 0, kLight),
                    b.text("", 18, 0, 0, Rgb{95, 60, 60})};
    mark.areas = {heroBox(-55, -55, 110, 110)};
    heroSetFrame(b, 3, 0, mark);
    GapFrame equipped;
    equipped.objects = {b.rect(-14, -14, 28, 28, Rgb{80, 65, 20}), b.text("E", 20, 0, 0, kPanel)};
    heroSetFrame(b, 3, 6, equipped);

    // Row 8: frame 7 a deck entry (area 0 its size; objects 3j + 2 the slots' places, 17 the
    // title), 5 the choose button, 6 the in-use mark, 9 object 2 a slot's back, 10 an empty mark.
    GapFrame entry = places(b, 18);
    entry.objects[0] = b.rect(-340, -75, 680, 150, kPanel, 95);
    for (int j = 0; j < 5; ++j) entry.objects[static_cast<std::size_t>(3 * j + 2)] = point(b, -240 + 120 * j, 18);
    entry.objects[16] = b.rect(-340, -75, 680, 3, kEdge);
    entry.objects[17] = b.text("", 28, -270, -52, kLight);
    entry.areas = {heroBox(-340, -75, 680, 150)};
    heroSetFrame(b, 8, 7, entry);
    heroSetFrame(b, 8, 5, b.button(170, -70, 160, 40, kButtonYes, "SELECT", 22));
    GapFrame inUse;
    inUse.objects = {b.rect(170, -70, 160, 40, Rgb{55, 45, 15}), b.text("IN USE", 22, 250, -50, kLight)};
    heroSetFrame(b, 8, 6, inUse);
    GapFrame slotBack = places(b, 3);
    slotBack.objects[2] = b.rect(-52, -52, 104, 104, kHeroDark);
    heroSetFrame(b, 8, 9, slotBack);
    GapFrame empty;
    empty.objects = {b.rect(-38, -38, 76, 76, kBar, 70), b.text("+", 40, 0, 0, Rgb{45, 45, 60})};
    heroSetFrame(b, 8, 10, empty);

    // Row 13: 0 the panel with the count bar's back, 1 the bar's fill (area 0 its room), 2 the
    // equip button (object 1 its label), 3 the level-up button, 4 the texts (0 the icon's
    // place, 2 name, 3 grade, 4 level, 5 copies, 6 description, 8 cooldown, 9 bonus, 10 the
    // cooldown's caption).
    GapFrame detail;
    detail.objects = {b.rect(-300, -380, 600, 760, kPanel, 97), b.rect(-300, -380, 600, 6, kEdge),
                      b.rect(-200, -160, 400, 26, kHeroDark)};
    GapFrame fill;
    fill.objects = {b.rect(-200, -160, 400, 26, kFill)};
    fill.areas = {heroBox(-200, -160, 400, 26)};
    GapFrame texts = places(b, 10);
    texts.objects[0] = point(b, -190, -270);
    texts.objects[2] = b.text("", 36, 60, -305, kLight);
    texts.objects[3] = b.text("", 28, 60, -258);
    texts.objects[4] = b.text("", 28, 60, -215);
    texts.objects[5] = b.text("", 22, 0, -147);
    texts.objects[6] = b.text("", 26, 0, -70);
    texts.objects[8] = b.text("", 26, 70, 40);
    // The cooldown's caption, beside the time the popups write into object 8.
    texts.objects.push_back(b.text("Cooldown", 26, -70, 40, Rgb{150, 160, 190}));
    texts.objects[9] = b.text("", 26, 0, 100, Rgb{95, 85, 55});
    // Frame 0's area is the panel: the lobby's skill popup closes on a tap outside it. Frames 5
    // to 7 are the lobby's own (its panels and close button).
    detail.areas = {heroBox(-300, -380, 600, 760)};
    heroSetFrame(b, 13, 0, detail);
    heroSetFrame(b, 13, 1, fill);
    heroSetFrame(b, 13, 2, b.button(-270, 230, 250, 80, kButtonYes, ""));
    heroSetFrame(b, 13, 3, b.button(20, 230, 250, 80, kButtonPlain, "LEVEL UP"));
    heroSetFrame(b, 13, 4, texts);
}

}  // namespace

void addHeroMenuRows(Builder& b) {
    infoRows(b);
    skillRows(b);
}

void addHeroMenu1Rows(Builder& b) {
    GapFrame popup;
    popup.objects = {b.rect(-280, -200, 560, 400, kPanel, 97), b.rect(-280, -200, 560, 70, kBar),
                     b.text("RESET JOB", 38, 0, -165, kLight), b.text("Back to the first job.", 28, 0, -70),
                     b.text("Price: 4,000 jewels", 28, 0, -20, Rgb{95, 85, 55})};
    b.set(2, {popup, b.button(-260, 80, 240, 80, kButtonYes, "RESET"), b.button(20, 80, 240, 80, kButtonNo, "CANCEL")});
}

void addHeroUnitMenuRows(Builder& b) {
    GapFrame open;
    open.objects = {b.rect(-42, -42, 84, 84, kBar, 70), b.text("+", 44, 0, 0, Rgb{45, 45, 60})};
    heroSetFrame(b, 1, 16, open);
}

void addHeroTreasureRows(Builder& b) {
    std::vector<GapFrame> frames;
    for (int f = 0; f < 4; ++f) {
        GapFrame frame;
        frame.objects = {b.rect(-11, -11 - f, 22, 22, Rgb{25, 75, 30}), b.text("^", 22, 0, -f, kWhite)};
        frames.push_back(frame);
    }
    b.set(29, frames, 90);
}

void addHeroCommonUiRows(Builder& b) {
    std::vector<GapFrame>& cells = b.frames(58);
    if (cells.empty()) cells.resize(1);
    std::vector<GapObject>& objects = cells[0].objects;
    while (objects.size() < 3) objects.push_back(point(b, 0, 0));
    objects.resize(3);
    // The count bar hangs below the skill's icon, clear of the level at the icon's foot.
    objects.push_back(b.rect(-55, 40, 110, 14, kHeroDark));
    objects.push_back(b.rect(-55, 40, 110, 14, kFill));
    objects.push_back(b.text("", 18, 0, 47));
}

void writeHeroEffects(const std::string& root) {
    Builder b(2);
    b.set(0, heroBurst(b, 6, 20, 60, kWhite, 70), 40);
    b.set(1, heroBurst(b, 8, 30, 80, kWhite, 60), 40);
    testsupport::writeGapFile(root, "etc_fx", b.layout());
}

}  // namespace host
