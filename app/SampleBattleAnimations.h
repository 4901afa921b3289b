#pragma once
#include <string>

namespace host {

// The battle's shared effect animation "skill" (46 rows: a short flash on each, the healing
// sparkle on row 25 and the shield ring on row 44) and the projectile animation "cannonball"
// (4 rows, a small ball with its hit box as area 0); the special modes' maps "MAP_7" to
// "MAP_11" and the tower screen's sheet "Event8" (SampleBattleMapAnimations.h,
// SampleBattleHudAnimations.h).
void writeSampleBattleAnimations(const std::string& resourceRoot);

}  // namespace host
