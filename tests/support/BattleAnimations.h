#pragma once
#include <string>
#include <vector>

#include "support/AniWriter.h"

namespace testsupport {

// The battle's actor and HUD animations, real ".gap" files written with the project's writer
// into <root>res/Ani/, on one image sheet "battle_sheet" of 24 images (image i is 10 + i pixels wide
// and 20 high, anchored at its centre).
//
// Actor animations (frame rows, 30 ms frames, every frame one image): each row has two frames
// except row 3, which has one. Row 0 is idle, 1 walk, 4-6 and 8-10 the attacks, 11-19 the
// skills, 7, 12 and 25 the die rows, 13 and 26 appear, 14 and 27 remove; "hero1" also has the
// hero die row 31. Frame 0 of row 0 carries the areas: body (type 0) kBody, the first attack
// (1) kAttack1, the second (2) kAttack2, the manager's hit rectangle (3) and the head point
// (100) kHead. Frame values: walk frames move by kWalkStep (own art) or -kWalkStep (enemy
// art) in value 0; the second frame of the hit rows 5, 6, 9, 12, 15, 18 and 23 has attack kind
// 1 in value 2; row 4's first frame plays sound kSoundCue (value 19); row 5's first frame
// shakes the map (value 15 = 3, power kShakePower in 16, kShakeMs in 17).
//   "hero1" (32 rows), "unit_knight" (28), "enemy_slime" and "enemy_archer" (28, enemy art),
//   "boss01" and "boss03" (28, enemy art), "enemy_small" (kShortRows rows, enemy art, without
//   a second attack area and without a head point).
// "common_hero" (4 rows) and "Back_decoration" (6 rows): one image per row.
// "game_ui" (kHudRows rows of one image each) with the rows the actors read: 0 (frame 0: an
// image and text object 1), 2 (frames 0 and 1, area 0 the bar), 25 (4 frames, area 0 of frame
// 3), 41 (14 frames; frame 13 holds the minimap strip, a type-0 area), 44 to 48 the pickup, 83
// the skill-name banner (3 frames, object 1 a text), 91 to 93 emoticons (2 frames of image kEmoticonImage), 116 and
// 117 the gauges (frame 0 the empty gauge, image kGaugeEmptyImage; fills: 116 frame 1 and 117
// frame 2 image kEnemyFillImage, 117 frame 1 image kOwnFillImage; 116 frame 2 the boss frame;
// area 0 of each frame the bar kBar); the floating texts' 22, 39 and 120 (3 frames of image
// 21, the object rising 10 px a frame), 118 the digits (15 frames of image 22, area 0 a 12 x
// 16 box), 119 the words (5 frames of image 23), 95 and 96 (objects 0 and 1 texts).
// The effect animation "skill" (and the same rows as "hit_fx"): kEffectRows rows of one image,
// except kEffectHalfSecond (0.5 s, two frames), kEffectThreeHits (eight 30 ms frames, hit
// frames 0, 3 and 6 of kind 1 with area kEffectHitArea), kEffectPlayOnly (the same with
// play-only marks), kEffectCamera (a shake, then a zoom-in cue) and kEffectWideHit (one hit
// on its second frame at half share over 1200 px). Rows kEffectSpark, kEffectHeal (25) and 44
// (the shield) are plain. "cannonball": 4 rows, area 0 of each frame (-10, -10)-(10, 10).
// Fighters "unit_fighter" (melee) and "enemy_fighter" (a straight shot; both own art, which
// the enemy side draws mirrored, so it walks and reaches to the left)
// from launch point (10, -70)-(20, -60) aimed through area kAttack2): the actor rows, with
// row 5 on a time line: frames of 3 ticks (30 ms each), the hit on frame 1 (knock-back 10,
// one target, spark row kEffectSpark); row 20 two hit frames (30 and 90 ms in), 21 a hit on
// frame 0, 22 a charge (two targets, blast row kEffectThreeHits), 23 a straight and 24 a
// homing shot (speed kBulletSpeed), 19 an effect of kind 7 (row kEffectThreeHits), 17 a heal
// of half the attack (row kEffectHeal).
constexpr int kEffectRows = 46;
constexpr int kEffectSpark = 0;
constexpr int kEffectHalfSecond = 1;
constexpr int kEffectThreeHits = 2;
constexpr int kEffectPlayOnly = 3;
constexpr int kEffectCamera = 4;
constexpr int kEffectWideHit = 5;
constexpr int kEffectHeal = 25;
constexpr int kBulletSpeed = 8;
constexpr int kHeroRows = 32;
// "hero1" goes on to row 46: rows 32 to 44 plain, 45 and 46 the skill cut-in (ten frames each).
constexpr int kHeroCutInRows = 47;
constexpr int kActorRows = 28;
constexpr int kShortRows = 14;
constexpr int kHudRows = 124;
constexpr int kWalkStep = 10;
constexpr int kSoundCue = 12;
constexpr int kShakePower = 4;
constexpr int kShakeMs = 200;
// Images the actors' own rows never use (they use images 0 to 15).
constexpr int kGaugeEmptyImage = 16;
constexpr int kOwnFillImage = 17;
constexpr int kEnemyFillImage = 18;
constexpr int kEmoticonImage = 19;

struct BattleArea {
    int x1, y1, x2, y2;
};
constexpr BattleArea kBody{-30, -120, 30, 0};
constexpr BattleArea kAttack1{0, -100, 150, 0};
constexpr BattleArea kAttack2{0, -100, 300, 0};
constexpr BattleArea kHitRect{-40, -130, 40, 0};
constexpr BattleArea kHead{-5, -140, 5, -130};
constexpr BattleArea kBar{-50, -6, 50, 6};
constexpr BattleArea kEffectHitArea{-50, -100, 50, 0};

// The width of image i of "battle_sheet" (it tells drawn images apart in a draw list).
constexpr int battleImageWidth(int image) { return 10 + image; }

void writeBattleAnimations(const std::string& resourceRoot);

// Actors whose hits land: the rows of "hero1" (hero), "unit_knight" (units) and "boss01"
// (enemies, enemy art), each hit frame carrying the area it strikes as its area 0 (type 1):
// kAttack2 on the second attack's rows 8 to 10, kAttack1 on the others. They draw from
// "battle_sheet", which writeBattleAnimations writes.
// The rows of the hero those write (for a look of its own on some rows).
GapLayout hittingHeroLayout();
// The rows of a unit (own art) or an enemy (enemy art) those write, for a look of its own.
GapLayout hittingActorLayout(bool enemyArt);
void writeHittingActors(const std::string& resourceRoot, const std::string& hero,
                        const std::vector<std::string>& units, const std::vector<std::string>& enemies);

}  // namespace testsupport
