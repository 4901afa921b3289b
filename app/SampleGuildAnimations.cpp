#include "SampleGuildAnimations.h"

#include <string>

namespace host {

namespace {

GapArea guildArea(int x, int y, int w, int h) { return Builder::area(x, y, w, h); }

// The map covers the screen even at the smallest zoom (0.7), drawn from its centre.
constexpr int kMapW = 1100, kMapH = 2100;

struct Building {
    int x, y;
    const char* name;
    Rgb colour;
    int w = 220;
};

// The office and the shop stand narrower and nearer the road, clear of the lobby's side buttons
// (the missions and chat on the left, the ranking and war shop on the right).
const Building kBuildings[] = {
    {-150, -380, "OFFICE", Rgb{60, 46, 28}, 180}, {150, -380, "SHOP", Rgb{28, 52, 70}, 180},
    {0, -120, "GUILD WAR", Rgb{70, 26, 24}}, {-220, 200, "BOSS", Rgb{50, 30, 64}},
    {220, 200, "DUNGEON", Rgb{30, 50, 36}},
};

}  // namespace

void addGuildMenu1Rows(Builder& b) {
    GapFrame map;
    map.objects.push_back(b.rect(-kMapW / 2, -kMapH / 2, kMapW, kMapH, Rgb{26, 40, 24}));
    map.objects.push_back(b.rect(-40, -kMapH / 2, 80, kMapH, Rgb{46, 42, 34}));
    map.objects.push_back(b.rect(-kMapW / 2, -20, kMapW, 40, Rgb{46, 42, 34}));
    while (map.objects.size() < 17) map.objects.push_back(b.place(0, 0));
    // Two waypoints per walker, along the roads.
    const int waypoints[5][4] = {
        {-300, 20, -80, 20}, {80, 20, 300, 20}, {0, -300, 0, -60}, {0, 80, 0, 320}, {-160, 420, 160, 420}};
    for (const auto& w : waypoints) {
        map.objects.push_back(b.place(w[0], w[1]));
        map.objects.push_back(b.place(w[2], w[3]));
    }
    map.areas = {guildArea(-kMapW / 2, -kMapH / 2, kMapW, kMapH)};
    b.setFrame(52, 0, map);

    for (int i = 0; i < 5; ++i) {
        const Building& d = kBuildings[i];
        GapFrame f = b.button(d.x - d.w / 2, d.y - 70, d.w, 140, d.colour, d.name, 28);
        f.objects.insert(f.objects.begin(), b.place(d.x, d.y - 70));
        b.setFrame(60, i, f);
    }

    // The header plate under the guild's icon, and the experience bar below it.
    GapFrame plate;
    while (plate.objects.size() < 5) plate.objects.push_back(b.place(0, 0));
    plate.objects[0] = b.rect(140, 130, 420, 90, kBar);
    plate.objects.push_back(b.text("", 28, 200, 152, kWhite));
    plate.objects.push_back(b.text("", 34, 380, 152, kWhite));
    b.setFrame(53, 22, plate);
    GapFrame bar;
    bar.objects = {b.rect(150, 190, 400, 20, Rgb{80, 64, 20}), b.text("", 20, 350, 200, kWhite)};
    bar.areas = {guildArea(150, 190, 400, 20)};
    b.setFrame(53, 23, bar);
}

}  // namespace host
