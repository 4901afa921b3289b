#pragma once
#include <string>
#include <vector>

#include "SampleBuilder.h"

namespace host {

// The sample actors' figures (SampleBattleActorAnimations.cpp): the battle's hitting actors
// (their rows, frame values and areas unchanged) with a figure drawn over their sheet image on
// the rows 0 to 31, so a player sees who fights: legs, body, head and weapon in the actor's
// colours, walking, striking forward on the attack and skill rows and lying on the die rows.
// Own art faces right, enemy art left; a blob has no legs or weapon.
struct ActorLook {
    Rgb body, head, weapon;
    // Percent of the standard figure (60 x 125, the body area's size).
    int size = 100;
    bool blob = false;
};

GapLayout dressActor(GapLayout layout, const ActorLook& look, bool enemyArt);

// The hero's hitting layout dressed in the hero's look (blue with a golden helmet): the body rows
// of both hero animations, so the lobby's figures ("hero1") look like the one that fights.
GapLayout dressedHeroLayout();

// The hero, the units and the enemies of the sample tables, dressed.
void writeSampleBattleActors(const std::string& resourceRoot);

}  // namespace host
