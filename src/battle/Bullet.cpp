// Bullet: one projectile — start, aim, flight, hits, drawing and its hit on one actor.
#include "battle/Bullet.h"

#include <algorithm>
#include <cmath>

#include "battle/BulletManager.h"
#include "battle/FXManager.h"
#include "battle/GameManager.h"
#include "battle/GameMessageManager.h"
#include "battle/MapManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "engine/RXMath.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXSound.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"

namespace {

// Moves, draws and resolves one projectile. init resets the shot, setTargetPos aims it, and paint
// then does the whole frame: flight, hit tests, drawing, and the answer whether the shot is done.
// hitCheck hands an actor it reaches straight to setHit, which applies damage, counters,
// knock-back, buffs and life drain. A SPAWNER neither flies nor hits; it stays in place and starts
// effects as its animation advances. The shot's damageRecord is shared by all these steps and
// copied into the effects they start.
constexpr float kPi = 3.14159265f;
constexpr float kTurnGrowth = 1.0f;
constexpr float kOffScreen = 100.0f;
constexpr int kKnockChancePercent = 30;
constexpr float kSmallKnockBack = 50.0f;
constexpr float kSmallKnockSeconds = 0.2f;
constexpr int kSpawnerScatterRow = 19;
constexpr int kSpawnerScatterFrom = 10;
constexpr int kBlockingUnit = 3;
constexpr int kBlockingMotion = 7;
constexpr int kHpAbsFactor = 50;

int uniform(int a, int b) { return RXRandomUtility::getRandomIntValue(a, b, RXRandomUtility::m_randomEngine); }
// Both bounds of uniform can be drawn, hence n - 1. An empty range gives 0, so an area without
// width is no special case.
int below(int n) { return n < 1 ? 0 : uniform(0, n - 1); }

}  // namespace

Bullet::Bullet() {
    skill.set(SkillInfo::ID, -1);
    ticker.setSpeed(2.0f);
}

// Only the side is taken from the firing actor; owner, target and homing are cleared, so they have
// to be set after this call. Without an owner a hit still does damage, but drains no life and
// draws no counter.
void Bullet::init(int k, RXAnimationInfo* ani, int r, platform::Vec2 p, Player* from) {
    drawScale = 1.0f;
    homing = 0;
    speed = 1.0f;
    heading = 0.0f;
    turnRate = 0.1f;
    kind = k;
    damageRecord.damage = 0;
    alive = 1;
    side = from ? from->side : 0;
    GameManager* scene = GameManager::Instance();
    // Falls back to the bullet manager's shared animation. The result can still be null, which is
    // why paint and spawn test it before asking for areas.
    animation = ani ? ani : (scene->bulletManager ? scene->bulletManager->animation : nullptr);
    row = r;
    position = p;
    ticker.reset(1);
    ticker.reset(-1);
    finished = 0;
    owner = nullptr;
    rotates = 1;
    if (k == SPAWNER) {
        facing = 1;
        rotates = 0;
    }
    directDamage = 1;
    target = nullptr;
    effectAnimation = scene->fxManager ? scene->fxManager->animation : nullptr;
    costume = 0;
}

void Bullet::setTargetPos(platform::Vec2 point) {
    aimPoint = point;
    heading = std::atan2(point.y - position.y, point.x - position.x);
    if (straightKind()) {
        // Across the field: kept close to horizontal.
        const int d = static_cast<int>(heading * 180.0f / kPi);
        if (point.x < position.x) {
            if (d > 190) heading = 190.0f * kPi / 180.0f;
            if (d <= 174) heading = 175.0f * kPi / 180.0f;
        } else {
            // Compared in whole degrees: a heading of 45 becomes 10 and one of -20 becomes -5,
            // while 10.9 is cut to 10 and stays as it is.
            if (d > 10) heading = 10.0f * kPi / 180.0f;
            if (d < -5) heading = -5.0f * kPi / 180.0f;
        }
    }
    const float dx = point.x - position.x, dy = point.y - position.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    // A nearer target gets a faster turn: at scale 1 a distance of 300 gives 0.1 and one of 100
    // gives 0.3. At distance 0 the old rate stays, which avoids dividing by zero.
    turnRate = dist > 0.0f ? RXGraphics::Instance()->scale * 30.0f / dist : turnRate;
}

void Bullet::fly(float dt) {
    if (homing && target) {
        // The aim follows the centre of the target's hit area, scaled by its size, and falls back
        // to its map position when there is no area.
        const AREARECT* c = target->rectOf(target->hitArea);
        const float s = target->sizeFactor;
        aimPoint = platform::Vec2(target->mapPos.x + (c ? c->centerX : 0.0f) * s,
                                  target->mapPos.y + (c ? c->centerY : 0.0f) * s);
        const float wanted = std::atan2(aimPoint.y - position.y, aimPoint.x - position.x);
        const float diff = RX::wrapAngle(wanted - heading);
        // Limits the turn of one frame: at a turnRate of 2 and a 0.02 s frame the heading changes
        // by at most 0.04 radians, so the shot flies a curve.
        const float limit = turnRate * dt;
        heading = RX::wrapAngle(heading + std::clamp(diff, -limit, limit));
        position.x += std::cos(heading) * speed * dt;
        position.y += std::sin(heading) * speed * dt;
        // Once a frame: a missed homing shot tightens its turn until it finds its target.
        turnRate += kTurnGrowth;
        // Checked after the move; from the next frame on the shot flies straight along its last
        // heading.
        if (target->motion == Player::DIE) target = nullptr;
    } else {
        position.x += std::cos(heading) * speed * dt;
        position.y += std::sin(heading) * speed * dt;
    }
}

// Free places in the list hold null, so a null actor would match one of them. hitCheck turns null
// away before asking.
bool Bullet::inHitList(const Player* actor) const {
    return std::find(hitList.begin(), hitList.end(), actor) != hitList.end();
}

void Bullet::spawn() {
    RXGraphics* g = RXGraphics::Instance();
    FXManager* fx = GameManager::Instance()->fxManager.get();
    // Acting only when the ticker enters a new animation frame ties the number of effects to the
    // animation, not to the drawing rate.
    if (!fx || !ticker.frameChanged || !animation) return;
    const int f = ticker.frame;
    auto started = [&](FX* e) {
        if (!e) return;
        e->side = side;
        e->damageRecord = damageRecord;
        e->skill = skill;
        e->owner = owner;
    };
    if (row != kSpawnerScatterRow) {
        AREAINFO* a = g->getArea(animation, row, f, 0);
        // An animation frame without an area starts no effect, so the areas decide when and where
        // effects appear.
        if (!a) return;
        const platform::Vec2 at(position.x + (facing ? a->flipRect.centerX : a->rect.centerX), position.y);
        started(fx->addFX(FX::KIND_NORMAL, effectAnimation, effectRow, FX::kOnePlay, &at, effectSize, 0, 1.0f));
    } else if (f >= kSpawnerScatterFrom) {
        const float l = animation->loadScale;
        const float sign = uniform(0, 1) ? 100.0f : -100.0f;
        // Scatters around a point 360 to one side of the spawner. With side 1, loadScale 1, a roll
        // of 2 and a positive sign, x is -360 + 200 = -160 from the spawner; y is -50, 0 or +50.
        const platform::Vec2 at(
            position.x + (side == 1 ? -360.0f : 360.0f) + l * static_cast<float>(uniform(1, 3)) * sign,
            position.y - 50.0f * l + l * 50.0f * static_cast<float>(uniform(0, 2)));
        // These effects get neither damage record, skill nor owner, unlike those set up by
        // started.
        if (FX* e = fx->addFX(FX::KIND_NORMAL, effectAnimation, effectRow, FX::kOnePlay, &at, 1.0f, 0, 1.0f)) {
            e->side = side;
            e->deal = 0;
        }
    }
}

// Call once a frame, since drawing also advances the shot. While animations are paused it is still
// drawn but neither moves nor hits. True means the shot is finished.
bool Bullet::paint() {
    RXGraphics* g = RXGraphics::Instance();
    GameManager* scene = GameManager::Instance();
    const bool paused = g->getAniPause();
    if (!paused && !finished && kind != SPAWNER) fly(g->frameTime);
    const MapManager* cam = scene->mapManager.get();
    screenPos = cam ? cam->toScreen(position) : position;

    if (alive) {
        PlayerManager* m = scene->playerManager.get();
        if (!paused && !finished && kind != SPAWNER && m && animation) {
            // Taken from animation frame 0 whatever frame is showing, so the hit area does not
            // change as the animation plays.
            AREAINFO* a = g->getArea(animation, row, 0, 0);
            const AREARECT* area = a ? (facing ? &a->flipRect : &a->rect) : nullptr;
            if (area) {
                const int mode = scene->stageInfo.battleMode;
                auto test = [&](Player* c) {
                    if (!hitCheck(c, area)) return;
                    if (FXManager* fx = scene->fxManager.get()) {
                        const AREARECT* h = c->rectOf(c->hitArea);
                        const platform::Vec2 at(
                            c->mapPos.x + h->x + static_cast<float>(below(static_cast<int>(h->width))),
                            c->mapPos.y + h->y + static_cast<float>(below(static_cast<int>(h->height))));
                        if (FX* e = fx->addFX(FX::KIND_NORMAL, effectAnimation, effectRow, FX::kOnePlay, &at, 1.0f, 0,
                                              1.0f)) {
                            e->side = side;
                            // Copied after hitCheck has run setHit, so the effect carries the
                            // record as the hit left it.
                            e->damageRecord = damageRecord;
                            e->skill = skill;
                            e->owner = owner;
                        }
                    }
                    // The rest of this frame still runs, so the shot is drawn once more at the
                    // point of impact before paint reports it done.
                    alive = 0;
                };
                // In these two modes only the one actor named by versusTarget can be hit. It may
                // be null, as may the hero slot below; hitCheck refuses both.
                if (mode == 22 || mode == 23) {
                    test(m->versusTarget(side));
                } else if (side == 1) {
                    test(m->slots[PlayerManager::kHeroSlot]);
                } else {
                    // Every candidate of the frame: a shot can hit overlapping actors at once.
                    for (int e = 0; e < m->enemyCount; ++e) test(m->getEnemy(e));
                }
            }
        }
        if (rotates)
            g->setAniRotate(heading * 180.0f / kPi);
        else
            g->setAniFlip(facing != 0);
        g->setAniSize((cam ? cam->zoom : 1.0f) * drawScale);
        g->setAniCostume(costume);
        if (kind == SPAWNER) {
            if (!finished) {
                spawn();
                if (g->drawAni(animation, screenPos, row, &ticker, true)) {
                    finished = 1;
                    ticker.stopParticle();
                }
            } else if (!paused) {
                // The trail dies out by itself; no emitters are kept here, so it ends now.
                alive = 0;
            }
        } else {
            scene->drawAni(animation, screenPos.x, screenPos.y, row, &ticker, true);
        }
        // Rotation, flip, size and costume are set on the shared RXGraphics instance, so they go
        // back to neutral here and do not carry over to the next thing drawn.
        g->setAniRotate(0.0f);
        g->setAniFlip(false);
        g->setAniSize(1.0f);
        g->setAniCostume(0);
    }
    // Only x is tested: at scale 1 and a width of 1280 the shot ends below -100 or above 1380.
    if (screenPos.x < -kOffScreen * g->scale || screenPos.x > g->width + kOffScreen * g->scale) {
        alive = 0;
        return true;
    }
    return alive == 0;
}

// More than a test: true means that setHit has already applied the damage, so the caller must not
// apply it again.
bool Bullet::hitCheck(Player* actor, const AREARECT* area) {
    if (!actor || actor == owner || actor->motion == Player::DIE) return false;
    if (inHitList(actor)) {
        if (straightKind() && maxTargets == 0) alive = 0;
        return false;
    }
    const AREARECT* h = actor->rectOf(actor->hitArea);
    if (!h || !area) return false;
    const float s = actor->sizeFactor;
    // The shot's area grows with the actor's size. At position 500, an area from -20 with width 40
    // covers 480 to 520 for size 1 and 460 to 540 for size 2. The actor's map x must lie strictly
    // inside; height plays no part.
    const float left = position.x + area->x * s, right = left + area->width * s;
    if (!(left < actor->mapPos.x && actor->mapPos.x < right)) return false;
    // Straight shots also hit actors for which canHit is false.
    if (!straightKind() && !actor->canHit()) return false;
    setHit(actor);
    return true;
}

void Bullet::drainFor(const RXInteger& amount) {
    if (!owner) return;
    GameMessageManager* msgs = GameManager::Instance()->gameMessageManager.get();
    // The two rates are paid out separately, each with its own message and heal.
    for (float ratio : {owner->hpAbsRate, owner->abilityFactor[kHpAbsFactor]}) {
        if (!(ratio > 0.0f)) continue;
        // Multiplying before dividing keeps small hits from draining nothing: 60 at a ratio of
        // 0.25 gives 60 * 25 / 100 = 15, while 60 / 100 first would give 0. Ratios are cut to
        // whole percents.
        const RXInteger heal = amount * static_cast<int>(ratio * 100.0f) / 100;
        if (msgs) msgs->addDamageMessage(heal, 0, owner, owner->getMsgPos(0), owner);
        owner->addDamage(heal);
    }
}

void Bullet::setHit(Player* actor) {
    GameManager* scene = GameManager::Instance();
    PlayerManager* m = scene->playerManager.get();
    Player* hero = m ? m->slots[PlayerManager::kHeroSlot] : nullptr;
    if (owner && owner->side == 1 && actor == hero) {
        // 10,000 leaves the damage as it is and 8,000 turns 500 into 400. It has to happen before
        // setDamage receives the record.
        if (owner->isBoss)
            damageRecord.damage *= static_cast<float>(actor->getInt(52)) / 10000.0f;
        else if (owner->autoPlay)
            damageRecord.damage *= static_cast<float>(actor->getInt(53)) / 10000.0f;
    }
    actor->setDamage(&damageRecord);
    GameMessageManager* msgs = scene->gameMessageManager.get();
    if (msgs) msgs->addDamageMessage(&damageRecord, actor, owner);

    if (damageRecord.countered && owner) {
        // The first counter lands on the opposing hero in the versus modes. Elsewhere it lands on
        // the shooter itself if that is on side 1, otherwise on the player's hero, even when a
        // unit fired the shot.
        Player* receiver = nullptr;
        const int mode = scene->stageInfo.battleMode;
        if (mode == 22 || mode == 23) {
            if (owner->side == 1) {
                for (int e = 0; m && e < m->enemyCount && !receiver; ++e)
                    if (Player* p = m->getEnemy(e); p && p->kind() == Player::KIND_HERO) receiver = p;
            } else {
                receiver = hero;
            }
        } else {
            receiver = owner->side == 1 ? owner : hero;
        }
        if (receiver) {
            // The counter is worked out in the actor's own record, so the shot's record keeps its
            // values for the steps below.
            actor->getDamage(&actor->damageRecord, nullptr);
            actor->setHit(Player::kCounterRecord, receiver, nullptr);
        }
        // The second counter: a unit's hero answers for it.
        Player* second = actor->kind() == Player::KIND_UNIT ? hero : actor;
        if (second && owner) {
            second->getDamage(&second->damageRecord, nullptr);
            second->setHit(Player::kCounterRecord, owner, nullptr);
        }
    }

    // A chained projectile hit counts twice; the floating texts show it once.
    const RXInteger taken = damageRecord.finalDamage * (damageRecord.chained ? 2 : 1);
    if (owner) {
        // Counts the full hit, even when the actor had less HP left.
        owner->damageDealt += Player::meterValue(taken);
        if (owner == hero) RXSound::Instance()->playEffect("hit.mp3");
    }
    // addDamage takes a signed change: negative for a hit, positive for the heal in drainFor.
    const bool died = actor->addDamage(RXInteger(0) - taken);
    // A killing hit pushes three times as far, and neither applies buffs nor drains life.
    if (died) {
        actor->setMotion(Player::DIE);
        actor->setKnockBack(actor->getKnockBackLen(damageRecord.knockBack * 3.0f), -1.0f);
        actor->hpBarDirty = 0;
    } else if (!damageRecord.dodged) {
        if (damageRecord.critical)
            actor->setKnockBack(actor->getKnockBackLen(damageRecord.knockBack), -1.0f);
        else if (uniform(0, 99) < kKnockChancePercent)
            actor->setKnockBack(actor->getKnockBackLen(RXGraphics::Instance()->scale * kSmallKnockBack),
                                kSmallKnockSeconds);
        actor->applyBuff(&skill, &damageRecord, nullptr);
        // Uses the single hit: a chained hit of 300 takes 600 HP but drains from 300.
        drainFor(damageRecord.finalDamage);
    }
    // Comes after the damage, so a shielded or blocking actor still takes this hit while the
    // straight shot ends on it.
    if (straightKind() &&
        (actor->getShieldBuffLive() || (actor->dataId() == kBlockingUnit && actor->motion == kBlockingMotion)))
        alive = 0;
    // Takes the first free place so that inHitList refuses a second hit on this actor. When the
    // list is full, the actor is not recorded.
    for (Player*& entry : hitList)
        if (!entry) {
            entry = actor;
            break;
        }
}
