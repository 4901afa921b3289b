// The sample animations' rows of the header, the battle controls and panels, the battle speed popup and the flying gift.
#include "SampleBattleControlAnimations.h"

#include <algorithm>

namespace host {
namespace {

constexpr Rgb kBattleControlGold{90, 75, 20};
constexpr Rgb kBattleControlDark{8, 10, 18};
constexpr Rgb kRed{80, 20, 20};
constexpr Rgb kOwnRow{40, 55, 25};

// Only where no other screen drew the frame already.
void fillFrame(Builder& b, int r, int f, GapFrame frame) {
    std::vector<GapFrame>& frames = b.frames(r);
    if (static_cast<int>(frames.size()) > f && !frames[static_cast<std::size_t>(f)].objects.empty()) return;
    b.setFrame(r, f, std::move(frame));
}

GapArea box(int x1, int y1, int x2, int y2) {
    return GapArea{static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                   static_cast<std::int16_t>(y2), 0};
}

GapFrame withArea(GapFrame f, GapArea a) {
    f.areas = {a};
    return f;
}

// A square growing and fading out, in count frames.
std::vector<GapFrame> burst(Builder& b, int count, int from, int to, Rgb c) {
    std::vector<GapFrame> frames;
    for (int f = 0; f < count; ++f) {
        const int half = from + (to - from) * f / std::max(1, count - 1);
        GapFrame frame;
        frame.objects = {b.rect(-half, -half, 2 * half, 2 * half, c, static_cast<std::uint8_t>(80 - 60 * f / count))};
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace

void addBattleControlMenuRows(Builder& b) {
    // Row 1, drawn from the top left: the header. It runs on past the design's width, so that it
    // reaches the view's right side, where the currency buttons stand, on a scaled-down view.
    b.setFrame(1, 0,
               b.indexed({{0, b.place(60, 58)},
                          {1, b.rect(0, 0, 1440, 112, kPanel, 92)},
                          {2, b.rect(0, 110, 1440, 3, kEdge)},
                          {3, b.rect(112, 14, 230, 30, kBar)},
                          {4, b.text("", 26, 227, 29)},
                          {5, b.rect(112, 52, 230, 16, kBattleControlDark)}}));
    b.setFrame(1, 1, withArea(b.indexed({{0, b.rect(112, 52, 230, 16, kBattleControlGold)}, {1, b.text("", 16, 227, 60)}}),
                               box(112, 52, 342, 68)));
    b.setFrame(1, 2, b.indexed({{0, b.place(60, 40)}, {1, b.text("", 20, 60, 100, kLight)}}));
    // The wave bar from the top centre: back, fill, marks, one clip area per wave.
    b.setFrame(1, 4, b.indexed({{0, b.rect(-150, 140, 300, 22, kBar)}, {1, b.text("", 20, 0, 178, kLight)}}));
    b.setFrame(1, 5, b.indexed({{0, b.rect(-150, 140, 300, 22, Rgb{30, 60, 90})}}));
    {
        GapFrame marks;
        for (int k = 1; k < 5; ++k) marks.objects.push_back(b.rect(-150 + 60 * k - 1, 140, 2, 22, kEdge));
        marks.objects.push_back(b.text("BOSS", 16, 176, 151, kLight));
        b.setFrame(1, 6, marks);
    }
    for (int wave = 0; wave <= 4; ++wave) {
        GapFrame clip;
        clip.areas = {box(-150, 140, -150 + 60 * (wave + 1), 162)};
        b.setFrame(1, 8 + wave, clip);
    }
    // The currency buttons, drawn from the top right.
    b.setFrame(1, 14,
             withArea(b.indexed({{0, b.rect(-372, 18, 176, 40, kBar)},
                                 {1, b.text("G", 22, -352, 38, Rgb{95, 80, 30})},
                                 {2, b.text("", 22, -274, 38)}}),
                      box(-372, 18, -196, 58)));
    b.setFrame(1, 15,
             withArea(b.indexed({{0, b.rect(-186, 18, 176, 40, kBar)},
                                 {1, b.text("J", 22, -166, 38, Rgb{40, 80, 100})},
                                 {2, b.text("", 22, -88, 38)}}),
                      box(-186, 18, -10, 58)));
    b.setFrame(1, 17, b.indexed({{0, b.text("", 22, 0, 0, kLight)}}));

    // Row 35, the boss timer; row 72, the boss challenge of a stay on a cleared stage.
    b.setFrame(35, 0, b.indexed({{0, b.rect(-160, -14, 320, 28, kBar)}}));
    b.setFrame(35, 1, withArea(b.indexed({{0, b.rect(-156, -10, 312, 20, kRed)}}), box(-156, -10, 156, 10)));
    b.setFrame(35, 2, b.indexed({{0, b.place(0, 0)}, {1, b.text("", 20, 0, 0)}}));
    b.set(72, {b.button(-80, -28, 160, 56, kButtonNo, "BOSS!", 26), b.button(-84, -30, 168, 60, kRed, "BOSS!", 26)},
          250);

    // Row 0 (from the bottom centre): the skill bar's places, the meter button and its hint,
    // the speed badge's place.
    {
        std::map<int, GapObject> places;
        // Above the arena and tower buttons, right of them, and between the gear strip's two
        // columns (centre +-268 and beyond): the bar stands from the bottom and the strip from the
        // centre, so on a taller or shorter phone they pass each other instead of meeting.
        const int xs[7] = {-228, -152, -76, 0, 76, 152, 228};
        for (int i = 0; i < 7; ++i) places[i] = b.place(xs[i], -430);
        b.setFrame(0, 1, b.indexed(places));
    }
    // The meter button ends left of the gear strip's right column. It shows the player's total
    // power (object 1) and opens the damage meter, so its caption names the figure it shows.
    b.setFrame(0, 16,
             withArea(b.indexed({{0, b.rect(90, -540, 170, 56, kBar)},
                                 {1, b.text("", 22, 175, -502)},
                                 {2, b.text("POWER", 16, 175, -526, kLight)}}),
                      box(90, -540, 260, -484)));
    b.setFrame(0, 17, b.indexed({{0, b.rect(60, -556, 56, 24, kRed)}, {1, b.text("NEW", 16, 88, -544)}}));
    b.setFrame(0, 20, b.indexed({{0, b.place(300, -330)}}));

    // Row 3: 0 a skill's touch area and texts, 1 its plate and the job skill's mark, 3 the
    // automatic switch, 5 an empty slot's back (the open-slot mark drawn over it brings the
    // plus; 7 onwards are the grade plates).
    b.setFrame(3, 0,
             withArea(b.indexed({{0, b.place(-36, -36)},
                                 {1, b.rect(-10, -16, 20, 20, kLight)},
                                 {2, b.text("", 24, 0, 0)},
                                 {3, b.text("", 16, 0, 0, kLight)}}),
                      box(-36, -36, 36, 36)));
    b.setFrame(3, 1, b.indexed({{0, b.rect(-36, -36, 18, 18, kBattleControlGold)}, {1, b.rect(-36, -36, 72, 72, kBar)}}));
    b.setFrame(3, 3, b.button(-36, -36, 72, 72, kButtonPlain, "AUTO", 18));
    b.setFrame(3, 5, b.indexed({{0, b.rect(-36, -36, 72, 72, kBattleControlDark, 80)}}));
    {
        std::vector<GapFrame> ring;
        for (std::uint8_t alpha : {90, 40}) {
            GapFrame f;
            f.objects = {b.rect(-38, -38, 76, 4, kBattleControlGold, alpha), b.rect(-38, 34, 76, 4, kBattleControlGold, alpha),
                         b.rect(-38, -38, 4, 76, kBattleControlGold, alpha), b.rect(34, -38, 4, 76, kBattleControlGold, alpha)};
            ring.push_back(f);
        }
        b.set(73, ring, 200);
    }

    // Row 13, the skill popup from the screen centre: frames 0 to 4 (the panel's area, the
    // copies bar, the texts) are the hero screen's skill detail too (its sample rows); 5 and 7
    // the lobby's panels with and without the copies bar's back, 6 its close button.
    b.setFrame(13, 5,
             b.indexed({{0, b.rect(-300, -380, 600, 760, kPanel, 96)},
                        {1, b.rect(-300, -380, 600, 4, kEdge)},
                        {2, b.rect(-200, -160, 400, 26, kBattleControlDark)}}));
    b.setFrame(13, 7,
             b.indexed({{0, b.rect(-300, -380, 600, 640, kPanel, 96)}, {1, b.rect(-300, -380, 600, 4, kEdge)}}));
    b.setFrame(13, 6, b.button(-100, 230, 200, 64, kButtonPlain, "CLOSE", 26));

    // Row 74, the battle panels from the bottom centre.
    b.setFrame(74, 0,
             b.indexed({{0, b.rect(-360, -190, 720, 190, kPanel, 92)},
                        {1, b.rect(-360, -190, 720, 3, kEdge)},
                        {2, b.text("REWARDS", 18, -300, -176, kLight)}}));
    b.setFrame(74, 1,
             b.indexed({{0, b.rect(-80, -165, 160, 140, kBar)},
                        {3, b.place(0, -122)},
                        {4, b.text("", 18, 0, -62)},
                        {5, b.text("", 22, 0, -38)}}));
    b.setFrame(74, 2, b.button(220, -330, 130, 54, kButtonNo, "ESCAPE", 20));
    {
        std::map<int, GapObject> chests{{0, b.rect(-360, -190, 720, 190, kPanel, 92)},
                                        {1, b.rect(-360, -190, 720, 3, kEdge)},
                                        {2, b.text("CHESTS", 18, -300, -176, kLight)}};
        for (int k = 0; k < 6; ++k) chests[10 + k] = b.place(0, -122);
        b.setFrame(74, 3, b.indexed(chests));
    }
    b.setFrame(74, 14, b.indexed({{0, b.place(0, 0)}, {1, b.text("", 18, 0, 48)}}));
    b.setFrame(74, 15,
             b.indexed({{0, b.text("CHESTS LEFT", 18, -250, -26, kLight)}, {1, b.text("", 22, -130, -26)}}));
    {
        GapFrame head = b.indexed({{0, b.rect(-360, -190, 720, 190, kPanel, 92)},
                                   {1, b.rect(-360, -190, 720, 3, kEdge)},
                                   {6, b.text("", 20, -290, -172, kLight)},
                                   {8, b.place(-20, 0)},
                                   {10, b.text("", 22, -120, -172)},
                                   {11, b.text("", 20, -300, -22, kLight)},
                                   {12, b.text("", 20, -160, -22)}});
        b.setFrame(74, 4, withArea(head, box(-340, -155, 300, -45)));
    }
    for (auto [frame, colour] : {std::pair{5, kBar}, std::pair{18, kOwnRow}})
        b.setFrame(74, frame,
                 b.indexed({{0, b.rect(-320, -13, 640, 26, colour)},
                            {1, b.text("", 18, -290, 0, kLight)},
                            {2, b.text("", 18, -150, 0)},
                            {3, b.text("", 18, 160, 0)}}));
}

void addBattleControlMenu1Rows(Builder& b) {
    // --- The battle under the lobby: row 51 of the main lobby's sheet, the versus banner the
    // arena and guild war fights open with (the two sides' names in objects 8 and 9), sliding
    // in, standing, fading. It stands through most of the versus state (5 s of battle time after
    // it comes): the four standing frames hold 25 steps each, about 3 s in all. It is drawn from
    // the middle of the battle view, where the two sides walk in and spread out in their
    // formations. It stands on the open ground below the deepest walk row, clear of the stands
    // (whose pieces lie at other heights on each phone) and of the skill bar, and lets what
    // passes be seen through it.
    {
        constexpr int kBelow = 260;
        const int xs[] = {-300, -120, 0, 0, 0, 0, 0, 0};
        const std::uint8_t alphas[] = {25, 45, 65, 65, 65, 65, 45, 20};
        const int holds[] = {0, 0, 25, 25, 25, 25, 0, 0};
        for (int f = 0; f < 8; ++f) {
            const int x = xs[f];
            // Objects 0 and 1 are the places of the two guilds' emblems in the guild war.
            GapFrame frame = b.indexed({{0, b.place(-300 + x, kBelow)},
                                        {1, b.place(300 - x, kBelow)},
                                        {2, b.rect(-360 + x, kBelow - 50, 720, 100, kBattleControlDark, alphas[f])},
                                        {3, b.text("VS", 48, x, kBelow, kRed)},
                                        {4, b.rect(-360 + x, kBelow - 52, 720, 3, kEdge)},
                                        {5, b.rect(-360 + x, kBelow + 49, 720, 3, kEdge)},
                                        {8, b.text("", 28, -170 + x, kBelow)},
                                        {9, b.text("", 28, 170 - x, kBelow)}});
            frame.ticks(holds[f]);
            b.setFrame(51, f, frame);
        }
    }

    // Row 43: the header's column buttons (4, the arena, is the arena's).
    const std::pair<int, const char*> buttons[] = {{0, "QUEST"}, {2, "7 DAYS"}, {5, "OPT"}};
    for (const auto& [frame, caption] : buttons) b.setFrame(43, frame, b.button(-35, -35, 70, 70, kButtonPlain, caption, 16));
    // The right column's energy button hangs below its point, clear of the header's lower edge,
    // and is narrow enough that a tab screen drawn from that edge down covers it whole.
    b.setFrame(43, 3, b.button(-28, -14, 56, 68, kButtonPlain, "ECO", 16));
    b.set(46, burst(b, 6, 30, 60, kBattleControlGold), 40);
    // Row 64: the time pass (a week or less, more, permanent) and the tower button.
    for (int frame : {15, 16})
        b.setFrame(64, frame,
                 b.indexed({{0, b.rect(-60, -16, 120, 32, Rgb{50, 30, 70})}, {1, b.text("", 18, 0, 0)}}));
    b.setFrame(64, 17, b.indexed({{0, b.rect(-60, -16, 120, 32, Rgb{70, 50, 20})}, {1, b.text("PASS", 18, 0, 0)}}));
    b.setFrame(64, 20, b.button(-50, -40, 100, 80, kButtonNo, "TOWER", 22));
    // Row 71: the damage meter's panels (the fighters' from the top left, the skills' from the
    // top right) and one row of each. The meter stays open over a whole dungeon or guild fight,
    // so it keeps to the screen's edges and lets the fight show through: a narrow head and,
    // per row, a faint strip behind the face and the amount.
    constexpr int kMeterWidth = 210;
    constexpr std::uint8_t kMeterHeadAlpha = 55, kMeterRowAlpha = 30;
    b.setFrame(71, 0,
             b.indexed({{0, b.rect(0, 0, kMeterWidth, 76, kPanel, kMeterHeadAlpha)},
                        {1, b.text("FIGHTERS", 20, kMeterWidth / 2, 38, kLight)},
                        {2, b.rect(0, 74, kMeterWidth, 2, kEdge)}}));
    b.setFrame(71, 1,
             b.indexed({{0, b.rect(-kMeterWidth, 0, kMeterWidth, 76, kPanel, kMeterHeadAlpha)},
                        {1, b.text("SKILLS", 20, -kMeterWidth / 2, 38, kLight)},
                        {2, b.rect(-kMeterWidth, 74, kMeterWidth, 2, kEdge)}}));
    b.setFrame(71, 2,
             b.indexed({{0, b.place(28, 0)},
                        {1, b.text("", 20, 125, 0)},
                        {2, b.rect(0, -23, kMeterWidth, 46, kPanel, kMeterRowAlpha)}}));
    b.setFrame(71, 3,
             b.indexed({{0, b.place(-182, 0)},
                        {1, b.text("", 20, -85, 0)},
                        {2, b.rect(-kMeterWidth, -23, kMeterWidth, 46, kPanel, kMeterRowAlpha)}}));
}

void addBattleControlMenu2Rows(Builder& b) {
    // Row 36: the battle speed popup from the screen centre.
    b.setFrame(36, 0,
             b.indexed({{0, b.rect(-300, -260, 600, 520, kPanel, 96)},
                        {1, b.rect(-300, -260, 600, 4, kEdge)},
                        {2, b.text("BATTLE SPEED x2", 34, 0, -215, kLight)}}));
    b.setFrame(36, 1, b.indexed({{0, b.text("Watch an ad for double speed.", 20, 0, -140)}}));
    b.setFrame(36, 2, b.indexed({{0, b.text("NEXT REFILL", 20, -110, -60, kLight)}, {1, b.text("", 24, 110, -60)}}));
    {
        GapFrame start = b.button(-150, 60, 300, 80, kButtonYes, "START x2", 28);
        start.objects.push_back(b.text("", 24, 0, 20));
        b.setFrame(36, 3, start);
    }
    b.setFrame(36, 4,
             b.indexed({{0, b.text("DOUBLE SPEED ON", 26, 0, -140, kLight)},
                        {1, b.text("TIME LEFT", 20, -110, -60, kLight)},
                        {2, b.text("", 24, 110, -60)},
                        {3, b.place(0, 0)}}));
    b.setFrame(36, 5, b.indexed({{0, b.rect(-200, -10, 400, 30, kBattleControlDark)}}));
    b.setFrame(36, 6, withArea(b.indexed({{0, b.rect(-196, -6, 392, 22, kBattleControlGold)}}), box(-196, -6, 196, 16)));
    b.setFrame(36, 7, b.indexed({{0, b.rect(-200, -10, 400, 2, kEdge)}}));
    b.setFrame(36, 8, b.button(-150, 80, 300, 80, kButtonNo, "STOP", 28));
    b.setFrame(36, 9, b.button(220, -250, 60, 60, kButtonPlain, "X", 30));
    // Rows 34 and 35: the speed badge (no screen draws it).
    b.setFrame(34, 0, withArea(b.indexed({{0, b.rect(-60, -20, 120, 40, kBar)}}), box(-60, -20, 60, 20)));
    b.setFrame(34, 1, withArea(b.indexed({{0, b.rect(-56, -16, 112, 32, kBattleControlGold)}}), box(-56, -16, 56, 16)));
    b.setFrame(34, 2, b.button(-60, -20, 120, 40, kButtonPlain, "x1", 22));
    b.set(35, {b.indexed({{0, b.text("x2", 22, 0, 0)}}), b.indexed({{0, b.text("x2", 22, 0, 0, kLight)}})}, 300);
}

void addFlyBonusRows(Builder& b) {
    std::vector<GapFrame> flying;
    for (int dy : {0, -4, -8, -4}) {
        GapFrame f;
        f.objects = {b.rect(-40, -30 + dy, 80, 60, Rgb{60, 35, 15}), b.rect(-44, -40 + dy, 88, 16, kBattleControlGold),
                     b.rect(-6, -40 + dy, 12, 70, Rgb{80, 20, 30}), b.text("?", 30, 0, 5 + dy)};
        f.areas = {box(-48, -52, 48, 40)};
        flying.push_back(f);
    }
    b.set(79, flying, 120);
    b.set(81, burst(b, 6, 40, 140, kBattleControlGold), 50);
}

void addCurrencyBarRows(Builder& b) {
    fillFrame(b, 1, 13, b.indexed({{0, b.rect(-180, 0, 360, 50, kBar)}}));
    for (int frame : {1, 15, 17})
        fillFrame(b, 1, frame,
                  b.indexed({{0, b.text("G", 22, -150, 25, Rgb{95, 80, 30})}, {1, b.place(0, 0)}, {2, b.text("", 22, 0, 25)}}));
    fillFrame(b, 1, 32,
              b.indexed({{0, b.text("G", 22, -150, 25, Rgb{95, 80, 30})}, {1, b.place(0, 0)}, {2, b.text("", 22, 0, 25)}}));
    fillFrame(b, 1, 16, b.indexed({{0, b.text("SKILLS", 14, 0, 28, kLight)}}));
}

}  // namespace host
