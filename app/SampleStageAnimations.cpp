// The sample animations of the normal stage: its actors and battle maps.
#include "SampleStageAnimations.h"

#include <string>
#include <vector>

#include "SampleBuilder.h"
#include "support/BattleAnimations.h"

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

struct MapLook {
    int theme;
    Rgb sky, hills, ground, grass;
};

constexpr MapLook kMaps[] = {
    {1, Rgb{18, 28, 45}, Rgb{16, 30, 22}, Rgb{30, 26, 16}, Rgb{18, 40, 16}},
    {3, Rgb{30, 18, 30}, Rgb{28, 20, 26}, Rgb{26, 22, 24}, Rgb{34, 22, 30}},
};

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

GapLayout battleMap(const MapLook& m) {
    Builder b(0);
    GapLayout layout = b.layout();
    const int band = kMapHeight / 2 + kWalkTop;
    // The far sky and hills barely move; the ground moves with the field.
    std::vector<GapObject> sky = {b.rect(kLayerLeft, -400, kLayerWidth, band + 400, m.sky)};
    for (int k = 0; k < 12; ++k)
        sky.push_back(b.rect(kLayerLeft + 2600 * k, band - 140 - (k % 3) * 40, 2200, 160 + (k % 3) * 40, m.hills));
    std::vector<GapObject> ground = {b.rect(kLayerLeft, band - 20, kLayerWidth, kMapHeight, m.ground),
                                     b.rect(kLayerLeft, band - 24, kLayerWidth, 6, m.grass)};
    for (int k = 0; k < 40; ++k) ground.push_back(b.rect(kLayerLeft + 800 * k, band + 90 + (k % 4) * 30, 240, 8, m.hills));
    std::vector<GapObject> grass;
    for (int k = 0; k < 48; ++k)
        grass.push_back(b.rect(kLayerLeft + 660 * k, band + kWalkBottom - 10 + (k % 5) * 6, 180, 26, m.grass));
    // Parameters are made as the objects are: take the builder's after making them.
    layout = b.layout();
    layout.headerA = {kMapWidth, kMapHeight, kWalkTop, kWalkBottom};
    layout.rows = {layer(sky, false, 20), layer(ground, false, 100), layer(grass, true, 100)};
    return layout;
}

}  // namespace

void writeSampleStageAnimations(const std::string& root) {
    // The battle's sheet and effects, then the sample tables' actors, whose hit frames strike.
    testsupport::writeBattleAnimations(root);
    // Unit 1004 fights with enemy art (its role 2 turns it round).
    testsupport::writeHittingActors(root, "hero", {"unit_1001", "unit_1002", "unit_1003"},
                                    {"enemy_slime", "enemy_archer", "enemy_ogre", "unit_1004"});
    for (const MapLook& m : kMaps) testsupport::writeGapFile(root, "MAP_" + std::to_string(m.theme), battleMap(m));
}

}  // namespace host
