// The sample animations' rows of the main tab's widgets: the magic-box widget and popup 4.
#include "SampleMainWidgetAnimations.h"

#include <algorithm>
#include <string>

namespace host {

namespace {

constexpr Rgb kMainWidgetGold{90, 70, 20};
constexpr Rgb kMainWidgetDim{18, 20, 30};
// Must stay clear of rows 0 to 3, which openingStory fills with its pages, one row to a page.
constexpr int kOpeningSkipRow = 5;

// A button with a caption (object 1) and a further text (object 2).
GapFrame labelledButton(Builder& b, int x, int y, int w, int h, Rgb c, const std::string& caption, int textX,
                        int textY, int size = 22) {
    GapFrame f = b.button(x, y, w, h, c, caption, size);
    // The further text starts empty and is 4 larger than the caption, so a size of 18 gives a text
    // of 22. It becomes object 2 because the button already holds its face and its caption;
    // addMainWidgetMenuRows relies on those numbers when it swaps objects 1 and 2.
    f.objects.push_back(b.text("", size + 4, textX, textY));
    return f;
}

// A list row drawn from its point (the list's left edge): its face and its text (object 1).
GapFrame listRow(Builder& b, Rgb c) {
    GapFrame f;
    f.objects = {b.rect(10, -24, 500, 48, c), b.text("", 26, 260, 0)};
    // A rectangle takes a width and a height, an area its two corners: 10 + 500 = 510 and -24 + 48
    // = 24. Change both together, or the touch area leaves the drawn face.
    f.areas = {GapArea{10, -24, 510, 24, 0}};
    return f;
}


// Row 30 of "velmarch_menu1", popup 23, from the screen centre; a quest row from its list point
// (its middle); row 35 the promotion's effect.
void addPromotionRows(Builder& b) {
    std::vector<GapFrame>& rows = b.frames(30);
    // Growing only when short keeps frames that are already there. Frames 1, 13 and 15 are not
    // written below and stay as they were; the others are replaced without a check.
    if (rows.size() < 18) rows.resize(18);
    GapFrame panel = b.indexed({{0, b.rect(-320, -560, 640, 1120, kPanel, 96)},
                                {1, b.rect(-320, -560, 640, 6, kEdge)},
                                {2, b.text("PROMOTION", 40, 0, -515, kLight)},
                                {7, b.text("", 36, 0, -460)}});
    panel.areas = {GapArea{-300, -340, 300, 20, 0}};  // the quest list's window: three rows
    rows[0] = panel;
    rows[2] = b.button(-150, 40, 300, 76, kButtonYes, "PROMOTE");
    // Frames 3 and 5 share one rectangle, so a whole fill covers its track exactly, and the area
    // is that rectangle as corners (-140 + 430 = 290, -415 + 34 = -381). Frame 4's text stands at
    // its middle, x 75.
    GapFrame level = b.indexed({{0, b.rect(-140, -415, 430, 34, kMainWidgetDim)}, {1, b.text("", 30, -220, -398)}});
    level.areas = {GapArea{-140, -415, 290, -381, 0}};
    rows[3] = level;
    rows[4] = b.indexed({{0, b.text("", 24, 75, -398)}});
    rows[5] = b.indexed({{0, b.rect(-140, -415, 430, 34, Rgb{30, 70, 35})}});
    GapFrame row = b.indexed({{0, b.rect(-290, -56, 580, 112, kBar, 95)}});
    // The area is 120 high against the face's 112, which leaves 4 above and below. Three such
    // heights make the 360 of the window in frame 0.
    row.areas = {GapArea{-290, -60, 290, 60, 0}};
    rows[6] = row;
    // The quest's bar follows the same pattern: track and area here, the fill in frame 8 on the
    // same rectangle, and frame 9's object 1 at its middle (-105, 28).
    GapFrame bar = b.indexed({{0, b.rect(-270, 18, 330, 20, kMainWidgetDim)}});
    bar.areas = {GapArea{-270, 18, 60, 38, 0}};
    rows[7] = bar;
    rows[8] = b.indexed({{0, b.rect(-270, 18, 330, 20, Rgb{25, 45, 85})}});
    rows[9] = b.indexed({{0, b.text("", 24, -105, -22)}, {1, b.text("", 20, -105, 28)}});
    // Builds a claim button of five objects: face, caption, two empty markers that hold numbers 2
    // and 3, and an empty text as object 4. The caption is replaced by one at y -12, above the
    // face's middle, so that the text at y 22 has room below it.
    auto claim = [&](Rgb c, const std::string& caption) {
        GapFrame f = b.button(100, -38, 170, 76, c, caption, 22);
        f.objects.push_back(b.place(0, 0));
        f.objects.push_back(b.place(0, 0));
        f.objects.push_back(b.text("", 20, 185, 22));
        f.objects[1] = b.text(caption, 22, 185, -12);
        return f;
    };
    rows[10] = claim(kButtonYes, "CLAIM");
    rows[11] = claim(kPanel, "NOT YET");
    rows[12] = b.indexed({{0, b.rect(100, -38, 170, 76, kMainWidgetDim)}, {1, b.text("DONE", 24, 185, 0, kLight)}});
    rows[17] = b.indexed({{0, b.rect(-300, 160, 600, 300, kBar, 95)}, {1, b.text(">", 40, 0, 330, kLight)}});
    // Each stat is one line across three numbers: label i, left value 5 + i and right value 8 + i
    // share a y, 45 apart. ATK is objects 1, 6 and 9 at y 345. Frame 16 puts its two texts over
    // the same columns, x -110 and 170.
    rows[14] = b.indexed({{0, b.text("HP", 24, -250, 300, kLight)},
                          {1, b.text("ATK", 24, -250, 345, kLight)},
                          {2, b.text("DEF", 24, -250, 390, kLight)},
                          {5, b.text("", 24, -110, 300)},
                          {6, b.text("", 24, -110, 345)},
                          {7, b.text("", 24, -110, 390)},
                          {8, b.text("", 24, 170, 300)},
                          {9, b.text("", 24, 170, 345)},
                          {10, b.text("", 24, 170, 390)},
                          {15, b.place(-250, 220)},
                          {17, b.place(40, 220)}});
    rows[16] = b.indexed({{3, b.text("", 26, -110, 195, kLight)}, {5, b.text("", 26, 170, 195, kLight)}});
    std::vector<GapFrame>& effect = b.frames(35);
    // Fills the row only when it has at most one frame and that frame has no objects, so art
    // already there wins. Index 0 is read without a size check, which relies on frames() giving at
    // least one frame.
    if (effect.size() <= 1 && effect[0].objects.empty()) {
        std::vector<GapFrame> frames;
        for (int f = 0; f < 8; ++f) {
            // Over the eight frames the strip's half width grows from 30 to 205 while its opacity
            // falls from 90 to 20.
            const int r = 30 + f * 25;
            frames.push_back(b.indexed({{0, b.rect(-r, -8, 2 * r, 16, kMainWidgetGold, static_cast<std::uint8_t>(90 - f * 10))}}));
        }
        b.set(35, frames, 50);
    }
}
}  // namespace

// In row 0 this writes frames 3, 6, 7 and 9. addLobbyMainRows uses frame 0 there and
// addMagicBoxViewMenuRows frames 1, 8 and 16, so none of them collide on a shared builder.
void addMainWidgetMenuRows(Builder& b) {
    // Left of the box, above the bottom bar (from the bottom centre).
    b.setFrame(0, 6, labelledButton(b, -250, -250, 90, 90, kButtonPlain, "BOX AUTO", -205, -178, 18));
    // Has to follow setFrame, which puts the button in place. The empty text gives way to a
    // marker, at the point where row 46 draws its caption.
    b.frames(0)[6].objects[2] = b.place(-205, -215);
    b.setFrame(0, 7, b.button(-150, -250, 80, 90, kMainWidgetGold, "PROMO", 18));
    b.setFrame(0, 9, labelledButton(b, 90, -250, 130, 66, kButtonPlain, "BOX Lv", 155, -200, 18));
    // Raises the caption above the face's middle to leave the lower part to object 2, the text at
    // y -200.
    b.frames(0)[9].objects[1] = b.text("BOX Lv", 18, 155, -235);
    // Frame 3: the guide quest panel between the skill bar and the box, right of the header's
    // arena and tower buttons (which hang at x 50 and 150 at the same height).
    GapFrame guide = b.indexed({{0, b.rect(-150, -372, 400, 82, kBar, 95)},
                                {1, b.rect(-150, -372, 400, 3, kEdge)},
                                {2, b.text("", 24, 10, -348)},
                                {3, b.text("", 24, 10, -312)},
                                {4, b.text("", 20, 195, -306)},
                                {5, b.place(195, -345)},
                                {6, b.rect(-144, -366, 18, 18, kMainWidgetGold)}});
    guide.areas = {GapArea{-150, -372, 250, -290, 0}};
    b.setFrame(0, 3, guide);
    // Row 46: the automatic opening running, a light going round the button.
    if (b.frames(46).size() <= 1 && b.frames(46)[0].objects.empty()) {
        std::vector<GapFrame> running;
        for (int f = 0; f < 8; ++f) {
            GapFrame frame;
            // The light steps 0, 18, 36, 54 along the top edge and starts again at frame 4, so one
            // loop of the row shows two passes.
            const int dx = (f % 4) * 18;
            frame.objects = {b.rect(-250, -250, 90, 90, kButtonYes), b.text("BOX AUTO", 18, -205, -215),
                             b.text("ON", 18, -205, -185, kLight), b.rect(-246 + dx, -246, 14, 6, kLight)};
            running.push_back(frame);
        }
        b.set(46, running, 80);
    }
}

void addMainWidgetMenu1Rows(Builder& b) {
    std::vector<GapFrame>& rows = b.frames(29);
    // All eleven frames, 0 to 10, are assigned below, so nothing earlier in this row survives.
    if (rows.size() < 11) rows.resize(11);
    GapFrame panel;
    panel.objects = {b.rect(-300, -260, 600, 520, kPanel, 96), b.rect(-300, -260, 600, 6, kEdge)};
    panel.areas = {GapArea{-300, -260, 300, 260, 0}};
    rows[0] = panel;
    GapFrame title;
    title.objects = {b.text("AUTOMATIC OPENING", 38, 0, -215, kLight), b.text("KEEP FROM GRADE", 22, -150, -150, kLight),
                     b.text("BOXES PER OPENING", 22, -150, -30, kLight)};
    rows[10] = title;
    rows[1] = b.button(-260, 150, 240, 80, kButtonYes, "ON");
    rows[9] = b.button(20, 150, 240, 80, kButtonNo, "OFF");
    // The two settings: object 0 the face (its corner where the list opens), 1 the value.
    rows[2] = b.button(-260, -130, 520, 64, kButtonPlain, "");
    rows[3] = b.button(-260, -10, 520, 64, kButtonPlain, "");
    // The selectors' backs are opaque: the settings' faces they open over must not show through.
    GapFrame grades;
    // As wide as the setting faces (520), so the list rows, drawn from x 10 to 510, keep a margin
    // of 10 on both sides. The height is 12 * 55 + 50 = 710 here and 4 * 55 + 50 = 270 for the
    // counts.
    grades.objects = {b.rect(0, 20, 520, 12 * 55 + 50, kMainWidgetDim)};
    rows[5] = grades;
    GapFrame counts;
    counts.objects = {b.rect(0, 20, 520, 4 * 55 + 50, kMainWidgetDim)};
    rows[6] = counts;
    rows[4] = listRow(b, kButtonPlain);
    rows[7] = listRow(b, kPanel);
    GapFrame check;
    check.objects = {b.rect(470, -12, 24, 24, kButtonYes), b.text("V", 20, 482, 0)};
    rows[8] = check;

    // The promotion popup lives in the same layout, in rows 30 and 35. The rows reference is not
    // used after this call, so it need not outlive changes to other rows.
    addPromotionRows(b);

    // Row 41: the guide's arrow, bobbing down onto its button.
    if (b.frames(41).size() <= 1 && b.frames(41)[0].objects.empty()) {
        std::vector<GapFrame> arrow;
        for (int f = 0; f < 6; ++f) {
            // Gives 0, 6, 12, 18, 12, 6, which loops without a jump. At its lowest the arrow ends
            // at y -20, still above its point.
            const int d = (f < 3 ? f : 6 - f) * 6;
            arrow.push_back(b.indexed({{0, b.rect(-8, -90 + d, 16, 40, kMainWidgetGold)}, {1, b.rect(-20, -52 + d, 40, 14, kMainWidgetGold)}}));
        }
        b.set(41, arrow, 80);
    }
}

void addFullScreenUnitRows(Builder& b) {
    if (b.frames(56).size() <= 1 && b.frames(56)[0].objects.empty())
        b.set(56, {b.indexed({{0, b.text("", 34, 0, 110, kLight)},
                              {1, b.text("ENERGY SAVING", 28, 0, 1150, kLight)},
                              {2, b.text("", 44, 0, 300)},
                              {3, b.text("TAP TO RETURN", 24, 0, 1220, kLight)}})});
    std::vector<GapFrame>& pages = b.frames(150);
    if (pages.size() <= 1 && pages[0].objects.empty()) {
        std::vector<GapFrame> frames;
        // Each page adds two frames, the panel at 2 * page and its OK button at 2 * page + 1, so
        // the third page is frames 4 and 5.
        for (int page = 0; page < 3; ++page) {
            frames.push_back(b.indexed({{0, b.rect(-300, -400, 600, 800, kPanel, 96)},
                                        {1, b.text("HOW TO PLAY " + std::to_string(page + 1), 40, 0, -340, kLight)}}));
            frames.push_back(b.button(-100, 300, 200, 70, kButtonYes, "OK"));
        }
        b.set(150, frames);
    }
}

void addFullScreenTreasureRows(Builder& b) {
    std::vector<GapFrame> turning;
    for (int f = 0; f < 8; ++f) {
        // The half width runs 60, 48, 36, 24, 12, 24, 36, 48: the box narrows as if seen edge on
        // but never reaches zero. Unlike the rows above, row 75 is set without checking for
        // existing art.
        const int w = 60 - (f < 4 ? f : 8 - f) * 12;
        turning.push_back(b.indexed({{0, b.rect(-w, -50, 2 * w, 100, Rgb{55, 35, 15})},
                                     {1, b.rect(-w - 6, -70, 2 * w + 12, 26, Rgb{70, 50, 20})}}));
    }
    b.set(75, turning, 120);
}

// Works on a builder of its own and returns the finished layout, where the other functions here
// add rows to the caller's builder.
GapLayout openingStory() {
    Builder b(6);
    const char* lines[4] = {"Long ago, the sky broke.", "Monsters poured from the cracks.",
                            "One hero raised an army.", "Your march begins now."};
    for (int page = 0; page < 4; ++page) {
        std::vector<GapFrame> frames;
        for (int f = 0; f < 10; ++f) {
            // Fades the picture in from 20 by steps of 10. Frame 8 reaches 100, and the cap holds
            // frame 9 there instead of 110.
            const auto a = static_cast<std::uint8_t>(std::min(100, 20 + f * 10));
            frames.push_back(b.indexed({{0, b.rect(-720, -1600, 1440, 3200, Rgb{5, 5, 10})},
                                        {1, b.rect(-300, -300, 600, 400, Rgb{static_cast<std::uint8_t>(15 + page * 10), 20, 40}, a)},
                                        {2, b.text(lines[page], 34, 0, 200, kLight)}}));
        }
        b.set(page, frames, 100);
    }
    b.set(kOpeningSkipRow, {b.button(20, -120, 160, 70, kButtonPlain, "SKIP")});
    return b.layout();
}

}  // namespace host
