// The sample battle maps: one layered map per look (the stage's and the special modes').
#include "SampleBattleMapAnimations.h"

#include <vector>

namespace host {
namespace {

// A map's size and walk band (from the map's middle, y down), as the battle map reads them.
constexpr int kMapWidth = 1600;
constexpr int kMapHeight = 900;
constexpr int kWalkTop = 60;
constexpr int kWalkBottom = 260;
// Wide enough for the five waves of a stage (1,500 px apart) at any zoom.
constexpr int kLayerLeft = -3000;
constexpr int kLayerWidth = 32000;
// The band's top line: the ground starts just above it.
constexpr int kBand = kMapHeight / 2 + kWalkTop;

// A strip across the whole layer, in tiles: a single quad that wide is not drawn whole.
void strip(Builder& b, std::vector<GapObject>& into, int y, int h, Rgb c, std::uint8_t alpha = 100) {
    constexpr int kTile = 2000;
    for (int x = kLayerLeft; x < kLayerLeft + kLayerWidth; x += kTile) into.push_back(b.rect(x, y, kTile, h, c, alpha));
}

// One layer row: its objects, drawn over the actors or under them, scrolling at factor
// percent of the field (100 moves with it).
GapRow layer(std::vector<GapObject> objects, bool up, int factor) {
    GapFrame f;
    f.objects = std::move(objects);
    GapRow r = Builder::row({f});
    r.flag = up ? 1 : 0;
    r.value = factor;
    return r;
}

// Scenery behind the field (middle layer, scrolls at 60 %) and in front of it.
void addScenery(Builder& b, const MapLook& m, std::vector<GapObject>& far, std::vector<GapObject>& middle,
                std::vector<GapObject>& ground, std::vector<GapObject>& front) {
    switch (m.scenery) {
        case MapScenery::Hills:
            break;
        case MapScenery::DeadWood:
            far.push_back(b.rect(kLayerLeft + 2400, kBand - 520, 120, 120, m.accent, 85));
            for (int k = 0; k < 36; ++k) {
                const int x = kLayerLeft + 900 * k + (k % 3) * 170;
                const int h = 300 + (k % 4) * 60;
                middle.push_back(b.rect(x, kBand - h, 34, h, m.prop));
                middle.push_back(b.rect(x - 70 + (k % 2) * 40, kBand - h + 40, 110, 14, m.prop));
                middle.push_back(b.rect(x + 20, kBand - h + 110, 90, 12, m.prop));
            }
            for (int k = 0; k < 30; ++k) front.push_back(b.rect(kLayerLeft + 1100 * k, kBand + kWalkBottom + 4, 60, 90, m.prop));
            break;
        case MapScenery::TowerHall:
            for (int row = 0; row < 6; ++row)
                for (int k = 0; k < 40; ++k)
                    far.push_back(b.rect(kLayerLeft + 820 * k + (row % 2) * 400, kBand - 80 - 80 * row, 780, 72, m.hills));
            for (int k = 0; k < 30; ++k) {
                const int x = kLayerLeft + 1100 * k;
                middle.push_back(b.rect(x, kBand - 560, 90, 560, m.prop));
                middle.push_back(b.rect(x - 20, kBand - 580, 130, 30, m.accent));
                middle.push_back(b.rect(x + 30, kBand - 400, 30, 40, Rgb{95, 70, 20}, 90));
            }
            for (int k = 0; k < 60; ++k) ground.push_back(b.rect(kLayerLeft + 540 * k, kBand - 20, 4, kMapHeight, m.hills));
            break;
        case MapScenery::IceCave:
            for (int k = 0; k < 60; ++k) {
                const int w = 60 + (k % 3) * 30;
                const int h = 120 + (k % 5) * 50;
                far.push_back(b.rect(kLayerLeft + 540 * k, -400, w, 400 + h, m.prop, 90));
            }
            for (int k = 0; k < 40; ++k) {
                const int h = 90 + (k % 4) * 60;
                middle.push_back(b.rect(kLayerLeft + 800 * k + 200, kBand - h, 50 + (k % 2) * 30, h, m.accent, 80));
            }
            for (int k = 0; k < 40; ++k) ground.push_back(b.rect(kLayerLeft + 800 * k, kBand + 60 + (k % 3) * 50, 300, 6, m.accent, 60));
            break;
        case MapScenery::Mine:
            for (int k = 0; k < 50; ++k)
                far.push_back(b.rect(kLayerLeft + 640 * k, kBand - 420 + (k % 4) * 40, 560, 140, m.hills));
            for (int k = 0; k < 30; ++k) {
                const int x = kLayerLeft + 1200 * k;
                middle.push_back(b.rect(x, kBand - 420, 40, 420, m.prop));
                middle.push_back(b.rect(x + 360, kBand - 420, 40, 420, m.prop));
                middle.push_back(b.rect(x - 20, kBand - 440, 440, 36, m.prop));
                middle.push_back(b.rect(x + 180, kBand - 300, 22, 22, m.accent));
                middle.push_back(b.rect(x + 600, kBand - 200, 16, 16, m.accent));
            }
            for (int k = 0; k < 80; ++k) ground.push_back(b.rect(kLayerLeft + 400 * k, kBand + 200, 200, 8, m.prop));
            break;
        case MapScenery::Colosseum:
            for (int tier = 0; tier < 4; ++tier) strip(b, far, kBand - 140 - 110 * tier, 90, tier % 2 ? m.hills : m.prop);
            for (int k = 0; k < 200; ++k)
                far.push_back(b.rect(kLayerLeft + 160 * k + (k % 3) * 30, kBand - 190 - 110 * (k % 4), 24, 30, m.grass, 80));
            for (int k = 0; k < 30; ++k) {
                const Rgb flag = k % 2 ? m.accent : Rgb{25, 35, 80};
                middle.push_back(b.rect(kLayerLeft + 1000 * k, kBand - 620, 12, 300, m.prop));
                middle.push_back(b.rect(kLayerLeft + 1000 * k + 12, kBand - 620, 120, 160, flag));
            }
            for (int k = 0; k < 40; ++k) ground.push_back(b.rect(kLayerLeft + 800 * k, kBand + 120 + (k % 3) * 40, 260, 6, m.grass, 70));
            break;
    }
}

}  // namespace

GapLayout battleMapLayout(const MapLook& m) {
    Builder b(0);
    // The far sky and hills barely move; the ground moves with the field.
    std::vector<GapObject> sky;
    strip(b, sky, -400, kBand + 400, m.sky);
    for (int k = 0; k < 12; ++k)
        sky.push_back(b.rect(kLayerLeft + 2600 * k, kBand - 140 - (k % 3) * 40, 2200, 160 + (k % 3) * 40, m.hills));
    std::vector<GapObject> ground;
    strip(b, ground, kBand - 20, kMapHeight, m.ground);
    strip(b, ground, kBand - 24, 6, m.grass);
    for (int k = 0; k < 40; ++k) ground.push_back(b.rect(kLayerLeft + 800 * k, kBand + 90 + (k % 4) * 30, 240, 8, m.hills));
    std::vector<GapObject> grass;
    for (int k = 0; k < 48; ++k)
        grass.push_back(b.rect(kLayerLeft + 660 * k, kBand + kWalkBottom - 10 + (k % 5) * 6, 180, 26, m.grass));
    std::vector<GapObject> middle;
    addScenery(b, m, sky, middle, ground, grass);
    // Parameters are made as the objects are: take the builder's after making them.
    GapLayout layout = b.layout();
    layout.headerA = {kMapWidth, kMapHeight, kWalkTop, kWalkBottom};
    layout.rows = {layer(sky, false, 20)};
    if (!middle.empty()) layout.rows.push_back(layer(middle, false, 60));
    layout.rows.push_back(layer(ground, false, 100));
    layout.rows.push_back(layer(grass, true, 100));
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
