#pragma once
#include <string>

#include "SampleBuilder.h"

namespace host {

// The sample battle maps (SampleBattleMapAnimations.cpp). Every map is 1,600 x 1,500 with its walk
// band 60 to 260 (header values), drawn in layers that the battle map repeats as 1,600-wide
// tiles: a far backdrop that barely scrolls, a middle layer of scenery, the ground that moves
// with the field and a front layer drawn over the actors. What stands in each layer is the
// map's look.
enum class MapScenery {
    Hills,      // rolling hills (the stage maps)
    DeadWood,   // bare trees under a moon (witch house, Thor's vault, the dragon)
    TowerHall,  // brick wall and pillars (the infinity tower)
    IceCave,    // ice spikes hanging and standing (Fenrir, the mana stone, the guild fights)
    Mine,       // rock wall, timber frames and gem glints (dia mine, trial)
    Colosseum,  // the stands with banners and a sand floor (arena, guild war)
};

struct MapLook {
    int theme;
    Rgb sky, hills, ground, grass;
    MapScenery scenery = MapScenery::Hills;
    // Scenery colours (trunks, pillars, spikes, beams, banners) and a bright accent.
    Rgb prop{0, 0, 0}, accent{0, 0, 0};
};

GapLayout battleMapLayout(const MapLook& look);
void writeBattleMap(const std::string& resourceRoot, const MapLook& look);

// The maps of the special modes: "MAP_7" to "MAP_11".
void writeSampleModeMaps(const std::string& resourceRoot);

}  // namespace host
