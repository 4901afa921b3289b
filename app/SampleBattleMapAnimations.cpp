// The sample battle maps: one layered map per look (the stage's and the special modes').
#include "SampleBattleMapAnimations.h"

#include <stdexcept>
#include <vector>

namespace host {
namespace {

// A map's size and walk band, as the battle map reads them (header values).
constexpr int kMapWidth = 1600;
// The battle map rests its camera at half the map's height: this height puts the actors' line
// below the HUD's plates and bars on a tall screen.
constexpr int kMapHeight = 1500;
// How far the ground runs on below the band's line. Fights whose lobby draws only a bottom bar
// (the arena, the guild war, the guild and dungeon fights) show the map down to that bar: at the
// smallest zoom (0.45) this reaches past the bottom of a screen twice as tall as the design's.
constexpr int kGroundDepth = 4000;
// How far the sky reaches up from the band's line: past the top of a tall screen (720 x 1600 puts
// the line some 500 pixels down) at the smallest zoom.
constexpr int kSkyHeight = 3000;
// The walk band: a wave's enemies enter on rows a sixth of its height apart, so it is deep
// enough that neighbouring rows' HP bars stand clear of each other at the smallest zoom.
constexpr int kWalkTop = 60;
constexpr int kWalkBottom = 420;
// Every layer is one tile that the battle map repeats across the screen: its first object sets
// the tile's left edge and width (kTileLeft, kTile), the others stand inside it.
constexpr int kTileLeft = -800;
constexpr int kTile = 1600;
// The band's top line: the ground starts just above it. The battle map puts the actors' line
// (the middle of the walk band) at the layers' y of (walk top + walk bottom) / 2.
constexpr int kBand = kWalkTop;
// A frame holds at most 255 objects (its count is one byte): a look that needs more is a
// writer's mistake, so it stops the content build.
constexpr std::size_t kMaxObjects = 255;

// One layer row: its objects, drawn over the actors or under them, scrolling at factor
// percent of the field (100 moves with it).
GapRow layer(std::vector<GapObject> objects, bool up, int factor) {
    if (objects.size() > kMaxObjects) throw std::length_error("a map layer holds more than 255 objects");
    GapFrame f;
    f.objects = std::move(objects);
    GapRow r = Builder::row({f});
    r.flag = up ? 1 : 0;
    r.value = factor;
    return r;
}

// x of the k-th of n places spread across a tile.
int across(int k, int n) { return kTileLeft + kTile * k / n; }

// Scenery behind the field (far: the backdrop, middle: scrolls at 60 %), on the ground and in
// front of the actors.
void addScenery(Builder& b, const MapLook& m, std::vector<GapObject>& far, std::vector<GapObject>& middle,
                std::vector<GapObject>& ground, std::vector<GapObject>& front) {
    switch (m.scenery) {
        case MapScenery::Hills:
            break;
        case MapScenery::DeadWood:
            far.push_back(b.rect(300, kBand - 560, 110, 110, m.accent, 85));
            for (int k = 0; k < 3; ++k) {
                const int x = across(k, 3) + 180 + (k % 2) * 120;
                const int h = 330 + (k % 3) * 70;
                middle.push_back(b.rect(x, kBand - h, 36, h + 10, m.prop));
                middle.push_back(b.rect(x - 80 + (k % 2) * 40, kBand - h + 50, 120, 14, m.prop));
                middle.push_back(b.rect(x + 20, kBand - h + 130, 100, 12, m.prop));
                middle.push_back(b.rect(x - 50, kBand - h + 200, 60, 10, m.prop));
            }
            for (int k = 0; k < 2; ++k) front.push_back(b.rect(across(k, 2) + 300, kBand + kWalkBottom - 20, 70, 120, m.prop));
            break;
        case MapScenery::TowerHall:
            for (int row = 0; row < 7; ++row)
                for (int k = 0; k < 4; ++k)
                    far.push_back(b.rect(across(k, 4) + (row % 2) * 200, kBand - 90 - 84 * row, 380, 76, m.hills));
            for (int k = 0; k < 2; ++k) {
                const int x = across(k, 2) + 300;
                middle.push_back(b.rect(x, kBand - 620, 100, 640, m.prop));
                middle.push_back(b.rect(x - 24, kBand - 640, 148, 34, m.accent));
                middle.push_back(b.rect(x - 24, kBand - 10, 148, 30, m.accent));
                middle.push_back(b.rect(x + 34, kBand - 420, 32, 44, Rgb{95, 70, 20}, 90));
                middle.push_back(b.rect(x + 40, kBand - 448, 20, 26, Rgb{100, 50, 10}, 80));
            }
            for (int k = 0; k < 4; ++k) ground.push_back(b.rect(across(k, 4), kBand - 20, 4, kGroundDepth, m.hills));
            break;
        case MapScenery::IceCave:
            for (int k = 0; k < 8; ++k) {
                const int w = 70 + (k % 3) * 40;
                const int h = 140 + (k % 5) * 60;
                far.push_back(b.rect(across(k, 8), kBand - 900, w, 400 + h, m.prop, 90));
            }
            for (int k = 0; k < 4; ++k) {
                const int h = 110 + (k % 3) * 70;
                middle.push_back(b.rect(across(k, 4) + 150, kBand - h + 10, 50 + (k % 2) * 30, h, m.accent, 80));
            }
            for (int k = 0; k < 3; ++k) ground.push_back(b.rect(across(k, 3) + 80, kBand + 60 + (k % 3) * 60, 320, 6, m.accent, 60));
            break;
        case MapScenery::Mine:
            for (int k = 0; k < 4; ++k) far.push_back(b.rect(across(k, 4), kBand - 440 + (k % 3) * 50, 380, 150, m.hills));
            {
                const int x = kTileLeft + 400;
                middle.push_back(b.rect(x, kBand - 430, 44, 450, m.prop));
                middle.push_back(b.rect(x + 440, kBand - 430, 44, 450, m.prop));
                middle.push_back(b.rect(x - 30, kBand - 456, 544, 40, m.prop));
                middle.push_back(b.rect(x + 200, kBand - 330, 24, 24, m.accent));
                middle.push_back(b.rect(x + 760, kBand - 210, 18, 18, m.accent));
                middle.push_back(b.rect(x + 960, kBand - 380, 20, 20, m.accent));
            }
            for (int k = 0; k < 4; ++k) ground.push_back(b.rect(across(k, 4), kBand + 200, 220, 8, m.prop));
            break;
        case MapScenery::Colosseum:
            for (int tier = 0; tier < 4; ++tier)
                far.push_back(b.rect(kTileLeft, kBand - 150 - 110 * tier, kTile, 96, tier % 2 ? m.hills : m.prop));
            for (int k = 0; k < 24; ++k)
                far.push_back(b.rect(across(k, 24) + (k % 3) * 20, kBand - 200 - 110 * (k % 4), 26, 34, m.grass, 85));
            for (int k = 0; k < 2; ++k) {
                const Rgb flag = k % 2 ? m.accent : Rgb{25, 35, 80};
                middle.push_back(b.rect(across(k, 2) + 200, kBand - 640, 12, 320, m.prop));
                middle.push_back(b.rect(across(k, 2) + 212, kBand - 640, 130, 170, flag));
            }
            for (int k = 0; k < 3; ++k) ground.push_back(b.rect(across(k, 3) + 60, kBand + 120 + (k % 3) * 50, 280, 6, m.grass, 70));
            break;
    }
}

}  // namespace

GapLayout battleMapLayout(const MapLook& m) {
    Builder b(0);
    // The far sky and hills barely move; the ground moves with the field.
    std::vector<GapObject> sky = {b.rect(kTileLeft, kBand - kSkyHeight, kTile, kSkyHeight, m.sky)};
    for (int k = 0; k < 2; ++k)
        sky.push_back(b.rect(across(k, 2), kBand - 150 - k * 50, 900, 170 + k * 50, m.hills));
    std::vector<GapObject> ground = {b.rect(kTileLeft, kBand - 20, kTile, kGroundDepth, m.ground),
                                     b.rect(kTileLeft, kBand - 24, kTile, 6, m.grass)};
    for (int k = 0; k < 2; ++k) ground.push_back(b.rect(across(k, 2) + 200, kBand + 90 + k * 60, 240, 8, m.hills));
    // The front layer's first object only sets the tile: it has no height.
    std::vector<GapObject> front = {b.rect(kTileLeft, kBand + kWalkBottom, kTile, 0, m.grass)};
    for (int k = 0; k < 3; ++k) front.push_back(b.rect(across(k, 3) + 60, kBand + kWalkBottom - 10 + k * 6, 180, 26, m.grass));
    std::vector<GapObject> middle = {b.rect(kTileLeft, kBand, kTile, 0, m.sky)};
    addScenery(b, m, sky, middle, ground, front);
    // Parameters are made as the objects are: take the builder's after making them.
    GapLayout layout = b.layout();
    layout.headerA = {kMapWidth, kMapHeight, kWalkTop, kWalkBottom};
    layout.rows = {layer(sky, false, 20)};
    if (middle.size() > 1) layout.rows.push_back(layer(middle, false, 60));
    layout.rows.push_back(layer(ground, false, 100));
    layout.rows.push_back(layer(front, true, 100));
    return layout;
}

void writeBattleMap(const std::string& root, const MapLook& look) {
    testsupport::writeGapFile(root, "MAP_" + std::to_string(look.theme), battleMapLayout(look));
}

void writeSampleModeMaps(const std::string& root) {
    const MapLook maps[] = {
        // Witch house, Thor's vault and the dragon: dead wood under a pale moon.
        {7, Rgb{14, 10, 24}, Rgb{20, 12, 28}, Rgb{18, 14, 18}, Rgb{26, 20, 34}, MapScenery::DeadWood,
         Rgb{8, 6, 10}, Rgb{85, 85, 70}},
        // The infinity tower: a brick hall with torches on its pillars.
        {8, Rgb{10, 10, 16}, Rgb{22, 20, 26}, Rgb{26, 24, 30}, Rgb{40, 36, 44}, MapScenery::TowerHall,
         Rgb{32, 30, 38}, Rgb{48, 44, 54}},
        // Fenrir, the mana stone and the guild fights: an ice cave.
        {9, Rgb{8, 16, 28}, Rgb{14, 26, 40}, Rgb{30, 40, 52}, Rgb{60, 75, 90}, MapScenery::IceCave,
         Rgb{20, 34, 50}, Rgb{55, 80, 95}},
        // The dia mine and the trial: a mine with timber frames and glinting gems.
        {10, Rgb{12, 9, 6}, Rgb{22, 16, 10}, Rgb{28, 20, 12}, Rgb{36, 28, 18}, MapScenery::Mine,
         Rgb{40, 26, 12}, Rgb{40, 85, 95}},
        // The arena and the guild war: a colosseum's sand floor before its stands.
        {11, Rgb{30, 40, 62}, Rgb{42, 34, 26}, Rgb{62, 52, 34}, Rgb{70, 60, 40}, MapScenery::Colosseum,
         Rgb{34, 28, 22}, Rgb{75, 20, 20}},
    };
    for (const MapLook& m : maps) writeBattleMap(root, m);
}

}  // namespace host
