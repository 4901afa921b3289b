// The infinity tower's sample sheet and its rows of the shared menus.
#include "SampleTowerAnimations.h"

#include "support/AniWriter.h"

namespace host {

namespace {

constexpr Rgb kNight{6, 8, 16};
constexpr Rgb kStone{16, 18, 30};
constexpr Rgb kGround{34, 28, 18};
constexpr Rgb kFloorPlate{20, 24, 42};
constexpr Rgb kGold{86, 70, 28};
constexpr Rgb kHealthBack{26, 10, 10};
constexpr Rgb kHealth{78, 18, 18};

GapArea area(int x, int y, int w, int h) {
    return GapArea{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + w),
                   static_cast<std::int16_t>(y + h), 0};
}

GapFrame withArea(GapFrame f, GapArea a) {
    f.areas = {a};
    return f;
}

// A floor's look: its caption, its number (text 2), the reward icon's place (4) and, above the
// hero's floor, the lock over the icon (5).
GapFrame floorLook(Builder& b, Rgb stripe, Rgb number, bool locked, const char* tag) {
    std::map<int, GapObject> o{{0, b.rect(-160, -60, 10, 120, stripe)},
                               {1, b.text("FLOOR", 18, -80, -36, kLight)},
                               {2, b.text("", 46, -80, 8, number)},
                               {3, b.text(tag, 18, -80, 44, stripe)},
                               {4, b.place(80, 6)}};
    if (locked) o[5] = b.rect(46, -28, 68, 68, Rgb{8, 8, 12}, 70);
    return b.indexed(o);
}

void mainView(Builder& b) {
    std::vector<GapFrame> f(21);
    f[0] = b.indexed({{0, b.rect(-360, 0, 720, 1400, kNight)},
                      {1, b.rect(-330, 150, 360, 1060, kStone)},
                      {5, b.place(-118, 10)}});
    // The title plate: over the tab, and the tower battle's overlay draws it too.
    f[2] = b.indexed({{0, b.rect(-360, 40, 720, 96, kBar)}, {1, b.text("INFINITY TOWER", 42, 0, 88, kGold)}});
    // The list leaves 360 of the 1400 design rows free (title, rails and bottom bar).
    f[3] = withArea(b.indexed({{0, b.text("SEASON ENDS IN", 20, 200, 292, kLight)}}), area(-360, 0, 1, 360));
    f[4] = floorLook(b, Rgb{30, 30, 34}, Rgb{46, 46, 50}, true, "");
    f[5] = floorLook(b, kGold, kGold, false, "NOW");
    f[6] = floorLook(b, kButtonYes, kWhite, false, "");
    f[7] = withArea(b.indexed({{0, b.rect(-160, -62, 320, 124, kGround)}, {1, b.rect(-160, 56, 320, 6, kEdge)}}),
                    area(-160, -70, 320, 140));
    f[8] = withArea(b.indexed({{0, b.rect(-160, -62, 320, 124, kFloorPlate)}, {1, b.rect(-160, 56, 320, 6, kStone)}}),
                    area(-160, -70, 320, 140));
    f[9] = b.button(80, 1230, 240, 80, kButtonNo, "BACK", 30);
    f[10] = b.button(80, 780, 240, 80, kButtonPlain, "RANKING", 30);
    f[11] = b.button(80, 880, 240, 80, kButtonPlain, "RANK REWARDS", 26);
    f[13] = b.button(80, 1000, 240, 100, kButtonYes, "CLIMB", 38);
    f[14] = b.indexed({{0, b.rect(80, 168, 240, 96, kBar)},
                       {1, b.text("FLOORS CLEARED", 20, 200, 190, kLight)},
                       {2, b.text("", 44, 200, 232, kGold)}});
    f[15] = b.indexed({{0, b.rect(80, 274, 240, 76, kBar)}, {4, b.text("", 28, 200, 326)}});
    f[16] = b.indexed({{0, b.rect(140, 370, 120, 120, kEdge)},
                       {1, b.rect(140, 484, 120, 6, kGold)},
                       {2, b.place(200, 430)}});
    f[17] = withArea(b.indexed({{0, b.rect(80, 540, 240, 30, kHealthBack)},
                                {1, b.rect(80, 540, 240, 30, kHealth)},
                                {2, b.text("", 26, 200, 592)},
                                {3, b.text("HEALTH", 18, 200, 528, kLight)}}),
                     area(80, 540, 240, 30));
    for (int s = 0; s < 2; ++s) {
        const int x = s == 0 ? 80 : 210;
        GapFrame slot = b.button(x, 620, 110, 110, kButtonPlain, "+", 44);
        slot.objects.push_back(b.place(x + 55, 675));
        slot.objects.push_back(b.text(s == 0 ? "UNIT 1" : "UNIT 2", 18, x + 55, 748, kLight));
        f[static_cast<std::size_t>(18 + s)] = slot;
    }
    // The side panel, and the ladder's rails over the list's edges.
    f[20] = b.indexed({{0, b.rect(60, 150, 280, 1060, kPanel, 90)},
                       {1, b.rect(60, 150, 4, 1060, kEdge)},
                       {2, b.rect(-336, 146, 372, 8, kEdge)},
                       {3, b.rect(-336, 1206, 372, 8, kEdge)}});
    b.set(0, f);
}

// The popups' panels, from the screen centre; the screen lays their contents out itself.
void popups(Builder& b) {
    auto panel = [&b](const char* title) {
        return withArea(b.indexed({{0, b.rect(-300, -500, 600, 1000, kPanel, 97)},
                                   {1, b.rect(-300, -500, 600, 8, kEdge)},
                                   {2, b.text(title, 40, 0, -460, kGold)}}),
                        area(-280, -380, 560, 820));
    };
    std::vector<GapFrame> units(4);
    units[0] = panel("TOWER UNITS");
    units[3] = b.button(210, -490, 80, 60, kButtonNo, "X", 36);
    b.set(1, units);
    b.set(2, {panel("TOWER SHOP")});
    b.set(4, {panel("RANK REWARDS")});
    b.set(5, {panel("TOP 3")});
}

}  // namespace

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
