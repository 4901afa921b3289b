/*
 * Runs a pickup as a small state machine driven from paint: each frame draws the current motion,
 * and that draw routine may switch to the next. APPEAR hands over to IDLE once its row has played;
 * IDLE leaves through checkGet to REMOVE or through the countdown to DIE, and both end by setting
 * removeNow, on which the manager takes the actor off. The init with an id must run first, since
 * it sets the animation, pick area and countdown read later.
 */
#include "battle/PlayerItem.h"

#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXSound.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "player/RXShell.h"

namespace {
bool tutorialRuns() { return RXShell::get().dialogueRunning(); }
}  // namespace

PlayerItem::PlayerItem() { isItem = 1; }

void PlayerItem::init(int id) {
    set(KIND, KIND_PICKUP);
    set(DATA_ID, id);
    animation = hudAni();
    pickArea = graphics->getArea(animation, kIdleRow, 0, 0);
    fade = kLifeSeconds;
    isItem = 1;
    inUse = 1;
    setMotion(APPEAR);
}

void PlayerItem::setMotion(int m) {
    motion = m;
    graphics->resetTicker(&bodyTicker, m == IDLE ? -1 : 1);
}

void PlayerItem::paint() {
    setScreenPos();
    graphics->setAniSize(zoom());
    switch (motion) {
        case IDLE:
            drawMotionIdle();
            break;
        case DIE:
            drawMotionDie();
            break;
        case APPEAR:
            drawMotionGen();
            break;
        case REMOVE:
            drawMotionRemove();
            break;
        default:
            break;
    }
    if (tutorialRuns()) {
        graphics->drawAni(hudAni(), screenPos.x, screenPos.y - 50.0f * graphics->scale, kTutorialRow, &layerTickers[0]);
    } else if (manager()) {
        const Player* hero = manager()->slots[PlayerManager::kHeroSlot];
        if (hero && std::fabs(hero->mapPos.x - mapPos.x) < kPullRange * graphics->scale) {
            // Closes a share of the remaining gap, capped at all of it: a 0.02 s step gives 0.1,
            // and from 0.2 s on the factor is 1, so a long frame lands on the hero instead of
            // overshooting.
            const float f = std::min(battleDt() * kPullRate, 1.0f);
            mapPos.x += (hero->mapPos.x - mapPos.x) * f;
            mapPos.y += (hero->mapPos.y - mapPos.y) * f;
        }
    }
    graphics->setAniSize(1.0f);
}

void PlayerItem::drawMotionGen() {
    if (drawBody(kAppearRow)) setMotion(IDLE);
}

void PlayerItem::drawMotionIdle() {
    drawBody(kIdleRow);
    // Returning here keeps the countdown from replacing REMOVE with DIE in the same frame.
    if (checkGet()) return;
    if (tutorialRuns()) return;
    fade -= battleDt();
    if (fade < 0.0f) setMotion(DIE);
}

void PlayerItem::drawMotionRemove() {
    if (drawBody(kRemoveRow)) removeNow = 1;
}

void PlayerItem::drawMotionDie() {
    if (drawBody(kExpireRow)) removeNow = 1;
}

bool PlayerItem::checkGet() {
    PlayerManager* m = manager();
    if (!m) return false;
    const bool playing = GameManager::Instance()->state == GameManager::kStatePlaying;
    for (int i = 0; i < m->ownCount; ++i) {
        Player* a = m->getHero(i);
        if (!a) continue;
        const float left = mapPos.x + (pickArea ? pickArea->rect.x : 0.0f);
        const float right = left + (pickArea ? pickArea->rect.width : 0.0f);
        // Outside play the position test is skipped, so the first listed own actor collects it
        // wherever it stands. Without a pick area left equals right, and nobody passes during
        // play.
        if (playing && !(a->mapPos.x > left && a->mapPos.x < right)) continue;
        // The flying coin comes with the battle's effects; the grant is the caller's.
        setMotion(REMOVE);
        RXSound::Instance()->playEffect("99.mp3");
        return true;
    }
    return false;
}
