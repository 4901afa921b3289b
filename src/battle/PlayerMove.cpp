// Player: walking along the map's x axis, the walk limits of the map and the knock-back.
#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"

// Puts the actor at x on the map and applies the map's limits; the second argument is unused and y
// stays as it is. Walking and knock-back both end here, so an actor leaving the map is marked for
// removal in either case.
void Player::setPos(float x, float) {
    mapPos.x = x;
    const MapManager* m = map();
    if (!m) return;
    const int mode = GameManager::Instance()->stageInfo.battleMode;
    const float s = graphics->scale;
    if (mode == 2 && isSlotBoss()) mapPos.x = std::max(mapPos.x, graphics->centerX * 0.5f);
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires: at scale 1 a map 300 wide gives 200 and 200.
    if (mode == 7) mapPos.x = std::clamp(mapPos.x, 200.0f * s, std::max(200.0f * s, m->mapWidth - 200.0f * s));

    if (side == 1) {
        if (mapPos.x > m->mapWidth)
            mapPos.x = m->mapWidth;
        else if (mapPos.x < kLeftRemoveX)
            removeNow = 1;  // walked off the left edge
        return;
    }
    if (mapPos.x < 0.0f) mapPos.x = 0.0f;
    if (isSlotHero()) {
        mapPos.x = std::min(mapPos.x, m->mapWidth);
    } else if (mapPos.x > m->mapWidth && mode != 7) {
        removeNow = 1;  // walked off the right edge
    }
}

void Player::setMove() {
    procKnockBack();
    if (knockBackOn || graphics->getAniPause()) return;
    walk();
}

void Player::walk() {
    float speed = moveSpeed;
    // Own stragglers behind the hero catch up.
    if (side == 0 && manager()) {
        const Player* hero = manager()->slots[PlayerManager::kHeroSlot];
        if (hero && hero != this && mapPos.x < hero->mapPos.x) speed *= kStragglerBonus;
    }
    const float loadScale = animation ? animation->loadScale : 1.0f;
    // The step comes from the frame on show, so a frame with a move value of 0 keeps the actor in
    // place.
    const int step = graphics->getFrameInfo(animation, motionRow, bodyTicker.frame, FV_MOVE);
    float dx = speed * abilityFactor[kAbilityMoveSpeed] * loadScale * static_cast<float>(step) * battleDt() * 2.0f;
    if (graphics->aniFlip) dx = -dx;
    setPos(mapPos.x + dx, mapPos.y);
}

void Player::setKnockBack(float distance, float seconds) {
    if (!knockable || distance <= 0.0f || graphics->getAniPause() || isSlotBoss()) return;
    // -1 asks for the length of the row being played, whose totalTime is in milliseconds.
    if (seconds == -1.0f) {
        const RXAniFrame* single = animation ? animation->frameAt(motionRow, 0) : nullptr;
        const bool oneFrame = single && animation->rows[static_cast<std::size_t>(motionRow)].frames.size() == 1;
        if (oneFrame || !single)
            seconds = kSingleFrameKnockBack;
        else
            seconds = static_cast<float>(animation->rows[static_cast<std::size_t>(motionRow)].totalTime) / 1000.0f;
    }
    // The push is at most centerX: from x 500 with centerX 360, a distance of 900 to the left
    // lands on 140.
    const float target = mapPos.x + std::min(distance, graphics->centerX) * (pushDirection == 0 ? -1.0f : 1.0f);
    if (!(seconds > 0.0f)) {
        // No time to slide: the push lands at once rather than easing at an endless rate.
        resetKnockBack();
        setPos(target, mapPos.y);
        return;
    }
    knockBackOn = 1;
    knockBackTime = seconds;
    knockBackTargetX = target;
    knockBackRate = 5.0f / seconds;
}

void Player::procKnockBack() {
    if (!knockBackOn || graphics->getAniPause()) return;
    knockBackTime -= battleDt();
    // Covers a share of what's left, so the slide slows toward the target; the upper limit of 1
    // keeps a long frame from overshooting.
    const float step = std::clamp(battleDt() * knockBackRate * kKnockBackEase, 0.0f, 1.0f);
    setPos(mapPos.x + (knockBackTargetX - mapPos.x) * step, mapPos.y);
    // The timer also ends a slide that setPos holds back at a map limit, where the distance
    // wouldn't close.
    if (knockBackTime < 0.0f || std::fabs(mapPos.x - knockBackTargetX) < graphics->scale) knockBackOn = 0;
}

void Player::resetKnockBack() {
    knockBackOn = 0;
    knockBackTime = 0.0f;
    knockBackTargetX = mapPos.x;
    knockBackRate = 0.0f;
}
