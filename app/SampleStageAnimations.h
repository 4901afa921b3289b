#pragma once
#include <string>

namespace host {

// What the normal stage draws on the sample content: the actors the sample tables name (the
// hero "hero", the units "unit_1001" to "unit_1004", the enemies "enemy_slime",
// "enemy_archer" and "enemy_ogre"), made from the battle's actor animations so that they walk,
// strike and fall, with figures of their own (SampleBattleActorAnimations.h), and a battle map for each map theme of the sample chapters ("MAP_1",
// "MAP_3"): a sky far behind, the ground with its walk band, and grass drawn over the actors.
// Written before the other battle animations, which keep their own "game_ui", "skill",
// "cannonball" and "hero1".
void writeSampleStageAnimations(const std::string& resourceRoot);

}  // namespace host
