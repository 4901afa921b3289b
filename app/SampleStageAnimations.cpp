// The sample animations of the normal stage: its actors and battle maps.
#include "SampleStageAnimations.h"

#include <string>
#include <vector>

#include "SampleBattleActorAnimations.h"
#include "SampleBattleMapAnimations.h"
#include "SampleBuilder.h"
#include "support/BattleAnimations.h"

namespace host {
namespace {

constexpr MapLook kMaps[] = {
    {1, Rgb{18, 28, 45}, Rgb{16, 30, 22}, Rgb{30, 26, 16}, Rgb{18, 40, 16}},
    {3, Rgb{30, 18, 30}, Rgb{28, 20, 26}, Rgb{26, 22, 24}, Rgb{34, 22, 30}},
};

}  // namespace

void writeSampleStageAnimations(const std::string& root) {
    // The battle's sheet and effects, then the sample tables' actors, whose hit frames strike.
    testsupport::writeBattleAnimations(root);
    // Unit 1004 fights with enemy art (its role 2 turns it round).
    writeSampleBattleActors(root);
    for (const MapLook& m : kMaps) writeBattleMap(root, m);
}

}  // namespace host
