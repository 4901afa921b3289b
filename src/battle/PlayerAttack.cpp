// Player: the attack decision (canAttack), the reach test, the hit clock of the attack
// records (checkHit) with its dispatch by attack kind, and the hit operations: melee and
// charge, projectiles and target effects, effects that hit on their own, team buffs, summons,
// pushes, pulls and effects on random opponents.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/BulletManager.h"
#include "battle/FXManager.h"
#include "battle/GameManager.h"
#include "battle/GameMessageManager.h"
#include "battle/MapManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "engine/RXRandomUtility.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"

namespace {

// Attack kinds of the hit frames (frame value 2).
enum : int {
    K_NORMAL = 1,
    K_BULLET = 2,
    K_BULLET_POINT = 3,
    K_CHARGE = 4,
    K_HOMING = 5,
    K_BULLET_2 = 6,
    K_EFFECT = 7,
    K_TEAM_BUFF = 9,
    K_GEN = 10,
    K_SINGLE = 11,
    K_SPAWNER = 12,
    K_HEAL = 14,
    K_PUSH = 15,
    K_RANDOM_EFFECTS = 16,
    K_PULL = 17
};
// Area types of the hit frames.
constexpr int kAreaTargetEffect = 98;
// An area of this type marks a point and not a reach box. doTYPE_ATT_ADD_BULLET launches one
// projectile from its centre, and doTYPE_ATT_ADD_EFFECT takes it to mean an effect that plays
// without hitting.
constexpr int kAreaLaunch = 99;
// Units whose charge leaves them standing.
constexpr int kChargeSurvivor1 = 10003;
constexpr int kChargeSurvivor2 = 10055;
// Summons with this id scatter over the width of the hit area and take their height from
// getGenPosY2. Other ids appear at the area's centre, on the owner's height.
constexpr int kGenSpread = 1809;
constexpr int kGenLate = 1021;
constexpr float kStraightSpeed = 70.0f;
// Bounds the random search for an opponent in reach, so the loop ends even when nobody stands in
// the area.
constexpr int kRandomTries = 51;
constexpr int kOwnMaxTargets = 3;
constexpr float kPlayerAttackPi = 3.14159265358979f;

// In these two modes the searches made with the arena flag see a single opponent, the other side's
// hero. canAttack searches without the flag and still sees the whole enemy list.
bool versusMode() {
    const int mode = GameManager::Instance()->stageInfo.battleMode;
    return mode == 22 || mode == 23;
}

// Uniform in 0 .. n - 1; 0 when n is below 1.
int playerAttackBelow(int n) { return n < 1 ? 0 : RXRandomUtility::getRandomIntValue(0, n - 1, RXRandomUtility::m_randomEngine); }

FXManager* effects() { return GameManager::Instance()->fxManager.get(); }

}  // namespace

// --- Areas, reach and opponents

AREARECT* Player::rectOf(AREAINFO* area) const {
    // The result points into the area itself, so it is valid only as long as the area is. A set
    // facing selects the mirrored rectangle, which is why callers add its x to mapPos.x without
    // checking the direction again.
    if (!area) return nullptr;
    return facing ? &area->flipRect : &area->rect;
}

// Compares the x axis only; height plays no part. Two boxes overlap when their widths add up to
// more than the span covering both. Boxes 100 to 150 and 140 to 180 have widths 50 + 40 = 90 and a
// span of 80, so they meet. With 150 to 190 the span is 90, and mere touching does not count. A
// missing area or player is never in reach.
bool Player::reaches(const AREARECT* a, Player* b) {
    if (!a || !b) return false;
    const AREARECT* h = b->rectOf(b->hitArea);
    if (!h) return false;
    const float wA = a->width * sizeFactor, wB = h->width * b->sizeFactor;
    const float startA = mapPos.x + a->x * sizeFactor, startB = b->mapPos.x + h->x * b->sizeFactor;
    const float span = std::trunc(std::max(startA + wA, startB + wB)) - std::trunc(std::min(startA, startB));
    return wA + wB > span;
}

// Gives the upper bound for the index passed to candidate(). Both must be called with the same
// arena flag, or the loop runs over the wrong list. The count says nothing about empty or dying
// entries, so callers test each candidate for null and, where it matters, for DIE.
int Player::candidateCount(bool arena) {
    const PlayerManager* m = manager();
    if (!m) return 0;
    if ((arena && versusMode()) || side == 1) return 1;
    return m->enemyCount;
}

Player* Player::candidate(int i, bool arena) {
    PlayerManager* m = manager();
    if (!m) return nullptr;
    if (arena && versusMode()) {
        // The index is ignored here, because candidateCount gives 1 for this case.
        if (side == 1) return m->slots[PlayerManager::kHeroSlot];
        // The opposing side's hero: the one hero among the enemies of a versus battle.
        for (int e = 0; e < m->enemyCount; ++e)
            if (Player* p = m->getEnemy(e); p && p->kind() == KIND_HERO) return p;
        return nullptr;
    }
    if (side == 1) return i == 0 ? m->slots[PlayerManager::kHeroSlot] : nullptr;
    return m->getEnemy(i);
}

// --- The attack decision

int Player::canAttack() {
    // Returns the motion to start, or -1 to leave the current one alone. DIE comes before the gap
    // test, so a unit without hit points is reported at once even while it waits between two
    // decisions.
    GameManager* scene = GameManager::Instance();
    if (scene->state < GameManager::kStatePlaying) return -1;
    if (get(HP) <= 0) return DIE;
    if (attackGap > 0.0f) return -1;
    const int mode = scene->stageInfo.battleMode;
    const bool noGap = mode == 1 || mode == 2 || mode == 5 || mode == 10 || mode == 13;
    // The gap is set before any area is tested, so a decision that finds nobody also has to wait
    // before the next search. In the listed modes it stays at 0 and every call decides.
    attackGap = noGap ? 0.0f : kAttackGap;

    static constexpr int kResults[] = {ATTACK_1, ATTACK_2, SKILL_1, SKILL_2, SKILL_3};
    const int n = candidateCount(false);
    // Returns the first match in list order, not the nearest one. A null area matches nobody,
    // since reaches() rejects it.
    auto firstInReach = [&](AREARECT* a) -> Player* {
        for (int i = 0; i < n; ++i) {
            Player* c = candidate(i, false);
            if (c && c->motion != DIE && reaches(a, c)) return c;
        }
        return nullptr;
    };
    // Runs from the last skill down to the first attack, so a ready skill with an opponent in
    // reach wins over a plain attack. Index k uses timer k + 2 and entry k of kResults: k = 4
    // means timer 6, extraAttackAreas[2] and SKILL_3.
    for (int k = 4; k >= 0; --k) {
        AREAINFO* area = k == 0   ? attackArea1
                         : k == 1 ? attackArea2
                                  : extraAttackAreas[static_cast<std::size_t>(k - 2)];
        AREARECT* a = rectOf(area);
        const int timer = k + 2;
        if (getDoneDelay(timer)) {
            // A ready attack with no area, or with nobody in reach, keeps its timer untouched and
            // hands over to the next lower one.
            if (!a) continue;
            if (Player* c = firstInReach(a)) {
                // Must be stored before the motion starts: the single hit and the heal in checkHit
                // act on attackTarget without searching again.
                attackTarget = c;
                if (k == 0)
                    resetDelayMotion(ATTACK_1);
                else
                    resetDelay(timer);
                return kResults[k];
            }
            continue;
        }
        // A cooling first attack still aims for a hero or a boss: a walker stops, an idler
        // turns to the enemy in reach.
        if (k != 0 || !(isBoss || kind() == KIND_HERO)) continue;
        if (a && motion == WALK) {
            if (n == 0) return -1;
            if (Player* c = firstInReach(a)) {
                attackTarget = c;
                return IDLE;
            }
            return -1;
        }
        if (a && motion == IDLE) {
            if (Player* c = firstInReach(a)) attackTarget = c;
            return IDLE;
        }
        return -1;
    }
    return -1;
}

// --- The hit clock and dispatch

int Player::checkHit(int record, SkillInfo* skill) {
    // Called repeatedly while an attack runs. Returns 1 when a hit frame with a valid kind came
    // due, even if it struck nobody, and 0 otherwise.
    if (record < 0 || record >= kAttackRecords) return 0;
    AttackInfo& a = attackInfo[static_cast<std::size_t>(record)];
    if (a.done) return 0;
    float& t = a.hitTimes[a.nextHit];
    // The countdown follows the battle speed and the body animation's speed, so a faster animation
    // brings its hits forward by the same factor. At speed 2 a hit time of 0.6 runs out after 0.3
    // seconds of battle time.
    t -= graphics->frameTime * graphics->battleTimeScale * bodyTicker.speed;
    if (t >= 0.0f || a.hitCount == 0) return 0;

    // hitFrame has to be taken before nextHit moves on, because the hitValue() calls below and in
    // the operations are made for this frame.
    hitFrame = a.hitFrames[a.nextHit];
    a.nextHit += 1;
    // After the last hit the record is closed and its index rewound. From then on the done test
    // above stops it until done is cleared.
    if (a.nextHit >= a.hitCount) {
        a.done = 1;
        a.nextHit = 0;
    } else {
        // Re-anchored to the animation, so a late frame fires on the next check.
        a.hitTimes[a.nextHit] = a.hitTimesBase[a.nextHit] - static_cast<float>(bodyTicker.elapsed) / 1000.0f;
    }
    const int kindOfHit = hitValue(FV_ATTACK_KIND);
    // The hit is already used up at this point, so a frame without a kind is skipped once and does
    // not hold back the following hits.
    if (kindOfHit <= 0) return 0;
    int count = hitValue(FV_TARGETS);
    // The own side strikes between 1 and 3 targets whatever the frame says: 0 becomes 1 and 5
    // becomes 3. The enemy side uses the frame value as it is.
    if (side == 0) count = std::clamp(count, 1, kOwnMaxTargets);
    AREAINFO* area0 = graphics->getArea(animation, motionRow, hitFrame, 0);
    if (!animation || !area0) return 1;
    AREARECT* hit = rectOf(area0);
    // Filled once per hit and before the dispatch, since projectiles, effects and team buffs copy
    // or read damageRecord afterwards.
    getDamage(&damageRecord, skill);

    switch (kindOfHit) {
        case K_NORMAL:
        case K_CHARGE:
            doTYPE_ATT_NORMAL(record, count, kindOfHit, skill, hit);
            break;
        case K_BULLET:
        case K_BULLET_POINT:
        case K_HOMING:
        case K_BULLET_2:
        case K_SPAWNER:
            doTYPE_ATT_ADD_BULLET(record, count, kindOfHit, skill);
            break;
        case K_EFFECT:
            doTYPE_ATT_ADD_EFFECT(skill, area0, count);
            break;
        case K_TEAM_BUFF:
            applyBuffToMyTeam(skill, hit, count);
            break;
        case K_GEN:
            doTYPE_ATT_GEN(skill, hit, hitValue(FV_HIT_SHARE), count);
            break;
        case K_SINGLE:
            // Hits the target chosen by canAttack with no new reach test, so an opponent that has
            // since stepped out of the area is still struck.
            if (attackTarget) setHit(record, attackTarget, skill);
            break;
        case K_HEAL: {
            Player* target = attackTarget;
            if (!target) break;
            const RXInteger& attack = get(ATTACK);
            // The heal varies downwards by up to a tenth. With an attack of 1000 the spread is
            // 100, the roll takes off 0 to 99 and 901 to 1000 remain. Below an attack of 10 the
            // spread is 0 and the roll is skipped, as its upper bound would be negative.
            const RXInteger spread = attack / 10;  // trunc(a x 0.1) for a positive attack
            RXInteger amount = attack;
            if (spread >= 1)
                amount -= RXInteger(
                    RXRandomUtility::getRandomLongValue(0, spread.get() - 1, RXRandomUtility::m_randomEngine));
            // The share is in ten-thousandths, so 5000 halves the amount. A share of 0 means none
            // was set and leaves the full amount.
            if (const int p = hitValue(FV_HIT_SHARE); p != 0) amount = amount * p / 10000;
            // A positive amount heals here; losses are passed to addDamage as negative numbers.
            target->addDamage(amount);
            if (GameMessageManager* msgs = GameManager::Instance()->gameMessageManager.get())
                msgs->addDamageMessage(amount, 0, target, target->getMsgPos(0), this);
            if (FXManager* fx = effects())
                fx->addFX(FX::KIND_NORMAL, nullptr, hitValue(FV_EFFECT_ROW), 1.0f, &target->mapPos, 1.0f, 0, 1.0f);
            break;
        }
        case K_PUSH:
            doTYPE_ATT_ENEMY_MOVE(hit);
            break;
        case K_RANDOM_EFFECTS:
            doTYPE_ATT_ENEMY_TARGET_ANI_ATTACK(count, hit);
            break;
        case K_PULL:
            doTYPE_ATT_ENEMY_FORCED_MOVE(count, hit);
            break;
        default:  // 8, 13 and unknown kinds fire nothing
            break;
    }
    return 1;
}

// An effect row of frame value 10: negative is a row of the actor's own animation.
namespace {
struct EffectRow {
    RXAnimationInfo* ani;
    int row;
};
// A value of -7 gives row 7 of the actor's own animation. A value of 12 gives row 12 with a null
// animation, which leaves the choice of animation to addFX.
EffectRow effectRowOf(int v, RXAnimationInfo* own) { return v < 0 ? EffectRow{own, -v} : EffectRow{nullptr, v}; }
}  // namespace

// --- Hit operations

void Player::doTYPE_ATT_NORMAL(int record, int count, int kindOfHit, SkillInfo* skill, AREARECT* area) {
    // A normal hit strikes the opponents directly, in list order, up to count. A charge uses the
    // loop only to learn whether anybody is in reach; its damage comes from the blast created
    // afterwards.
    bool found = false;
    int hits = 0;
    const int n = candidateCount(true);
    const EffectRow spark = effectRowOf(hitValue(FV_EFFECT_ROW), animation);
    const float sparkSize = static_cast<float>(hitValue(FV_EFFECT_SIZE)) / 10000.0f;
    for (int i = 0; i < n; ++i) {
        Player* c = candidate(i, true);
        if (!c || c->motion == DIE || !reaches(area, c)) continue;
        if (kindOfHit == K_CHARGE) {
            found = true;
            break;
        }
        setHit(record, c, skill);
        FXManager* fx = effects();
        if (fx && !GameManager::Instance()->lowGraphic) {
            const AREARECT* h = c->rectOf(c->hitArea);
            const float s = c->sizeFactor;
            // Each spark lands on a random point inside the target's hit area, so several hits on
            // one target do not draw on the same spot. The offset is rolled in unscaled units and
            // then multiplied by the target's size.
            const platform::Vec2 at(c->mapPos.x + s * (h->x + static_cast<float>(playerAttackBelow(static_cast<int>(h->width)))),
                                    c->mapPos.y + s * (h->y + static_cast<float>(playerAttackBelow(static_cast<int>(h->height)))));
            if (FX* e = fx->addFX(FX::KIND_NORMAL, spark.ani, spark.row, FX::kOnePlay, &at, sparkSize, 0, 1.0f))
                e->facing = facing;
        }
        // The test follows the hit, so a count of 0 or less still strikes one opponent.
        if (++hits >= count) break;
    }
    // A charge that met nobody ends here: the unit neither moves nor dies and may connect on a
    // later hit frame.
    if (kindOfHit != K_CHARGE || !found) return;
    // Moves the unit to the edge of its hit area first, because the blast is placed at mapPos.
    mapPos.x += area->x;
    if (FXManager* fx = effects()) {
        FX* blast = fx->addFX(FX::KIND_NORMAL, nullptr, hitValue(FV_EFFECT_ROW), FX::kOnePlay, &mapPos,
                              static_cast<float>(hitValue(FV_EFFECT_SIZE)) / 10000.0f, 0, 1.0f);
        if (blast) {
            // The blast gets a damage record of its own, worked out without the skill, and does
            // not share the one checkHit filled.
            getDamage(&blast->damageRecord, nullptr);
            // The limit is stored in 8 bits. Clamping keeps a count such as 300 at 255, where a
            // plain cast would wrap it to 44.
            blast->maxTargets = static_cast<std::uint8_t>(std::clamp(count, 0, 255));
            blast->owner = this;
            blast->side = side;
            blast->facing = facing;
            blast->setCanHitCheck(1);
        }
    }
    const int id = dataId();
    // The charge normally costs the unit its life. The two listed ids restart their body animation
    // at another motion step instead.
    if (id != kChargeSurvivor1 && id != kChargeSurvivor2) {
        setMotion(DIE);
    } else {
        bodyTicker.reset(1);
        motionStep = 2;
    }
}

void Player::doTYPE_ATT_ADD_BULLET(int, int count, int kindOfHit, SkillInfo* skill) {
    // Walks through all areas of the hit frame. Launch areas create projectiles, target effect
    // areas place an effect on an opponent, and the remaining ones only serve as the reach box
    // that firstHitArea looks up.
    RXAniFrame* fr = animation ? animation->frameAt(motionRow, hitFrame) : nullptr;
    if (!fr) return;
    GameManager* scene = GameManager::Instance();
    const float loadScale = animation->loadScale;
    auto firstHitArea = [&]() -> AREARECT* {
        for (AREAINFO& ar : fr->areas)
            if (ar.type <= kAreaTargetEffect) return rectOf(&ar);
        return nullptr;
    };
    // Aims at the centre of the target's hit area, or at its map position when it has none.
    auto aimAt = [](Player* c) {
        const AREARECT* h = c->rectOf(c->hitArea);
        return platform::Vec2(c->mapPos.x + (h ? h->centerX : 0.0f), c->mapPos.y + (h ? h->centerY : 0.0f));
    };
    const bool withSkill = skill && skill->getInt(SkillInfo::ID) != -1;
    for (AREAINFO& ar : fr->areas) {
        AREARECT* r = rectOf(&ar);
        if (ar.type == kAreaLaunch) {
            BulletManager* bm = scene->bulletManager.get();
            Bullet* b = bm ? bm->findEmtpy() : nullptr;
            // With no free bullet in the pool this launch is dropped, while the other areas of the
            // frame are still handled.
            if (!b) continue;
            const platform::Vec2 launch(mapPos.x + r->centerX, mapPos.y + r->centerY);
            AREARECT* hit = firstHitArea();
            const int fv8 = hitValue(FV_BULLET_ROW);
            // init comes first and the fields are set after it, so nothing assigned below can be
            // overwritten by it. A negative row value means the picture comes from the unit's own
            // animation, and its absolute value is the row.
            b->init(kindOfHit, fv8 < 0 ? animation : nullptr, 0, launch, this);
            b->speed = loadScale * static_cast<float>(hitValue(FV_BULLET_SPEED));
            b->owner = this;
            // projectileImage replaces the row of the frame unless it is -1.
            b->row = projectileImage != -1 ? projectileImage : std::abs(fv8);
            b->effectRow = hitValue(FV_EFFECT_ROW);
            b->effectSize = static_cast<float>(hitValue(FV_EFFECT_SIZE)) / 10000.0f;
            b->side = side;
            const int fv14 = hitValue(FV_BULLET_SIZE);
            // The size is in ten-thousandths and 0 or less means normal size: 15000 on a unit of
            // size 2 draws at 3.0.
            b->drawScale = sizeFactor * (fv14 > 0 ? static_cast<float>(fv14) / 10000.0f : 1.0f);
            b->maxTargets = count;
            b->facing = facing;
            b->costume = static_cast<std::uint8_t>(getInt(COSTUME));
            if (withSkill) b->skill = *skill;
            // Same sign rule as effectRowOf: a negative row is made positive and bound to the
            // unit's own animation.
            if (b->effectRow < 0) {
                b->effectRow = -b->effectRow;
                b->effectAnimation = animation;
            }
            platform::Vec2 aim = launch;
            if (hit) {
                Player* found = nullptr;
                for (int i = 0, n = candidateCount(true); i < n && !found; ++i)
                    if (Player* c = candidate(i, true); c && reaches(hit, c)) found = c;
                b->target = found;
                // With nobody in reach the shot goes to the far end of the hit area at the unit's
                // own height, and target stays null.
                aim = found ? aimAt(found) : platform::Vec2(mapPos.x + hit->x + hit->width, mapPos.y);
                b->setTargetPos(aim);
            } else if (kindOfHit == K_SPAWNER) {
                aim = mapPos;
                b->setTargetPos(aim);
            }
            // K_BULLET_POINT matches none of these branches, so it keeps the aim set above and its
            // speed without the kStraightSpeed factor.
            if (kindOfHit == K_HOMING) {
                b->homing = 1;
                // The heading is in radians. A flipped unit takes it from the line between launch
                // and aim point; an unflipped one uses the frame's angle in degrees, so 90 becomes
                // about 1.57.
                b->heading = facing ? std::atan2(aim.y - launch.y, aim.x - launch.x)
                                    : static_cast<float>(hitValue(FV_ANGLE)) * kPlayerAttackPi / 180.0f;
                b->speed *= kStraightSpeed;
                b->turnRate *= kStraightSpeed;
            } else if (kindOfHit == K_BULLET || kindOfHit == K_BULLET_2) {
                b->homing = 0;
                b->speed *= kStraightSpeed;
                bool right = facing == 0;
                if (projectileAim == 2) right = !right;
                const MapManager* m = map();
                // Replaces the aim set above. A straight shot flies level to the map edge in its
                // direction, so it can pass beyond the opponent found. Without a map the screen
                // width stands in for the right edge.
                b->setTargetPos(platform::Vec2(right ? (m ? m->mapWidth : graphics->width) : 0.0f, launch.y));
            } else if (kindOfHit == K_SPAWNER) {
                b->homing = 0;
                b->facing = facing;
                b->aimPoint.y = mapPos.y;
                b->ticker.reset(1);
            }
            // The copy has to come before the knock-back line, which then replaces the knock-back
            // with the frame's value in loaded pixels. The inner cast drops the fraction: a scale
            // of 1.5 and a value of 25 give 37.
            b->damageRecord.copyHitFrom(damageRecord);
            b->damageRecord.knockBack =
                static_cast<float>(static_cast<int>(loadScale * static_cast<float>(hitValue(FV_KNOCK_BACK))));
        } else if (ar.type == kAreaTargetEffect) {
            // Never null in this branch, because the target effect area itself already meets
            // firstHitArea's type test.
            AREARECT* hit = firstHitArea();
            platform::Vec2 at(mapPos.x + hit->x + hit->width, mapPos.y);
            for (int i = 0, n = candidateCount(true); i < n; ++i) {
                Player* c = candidate(i, true);
                if (c && c->motion != DIE && reaches(hit, c)) {
                    at = aimAt(c);
                    break;
                }
            }
            FXManager* fx = effects();
            const EffectRow er = effectRowOf(hitValue(FV_EFFECT_ROW), animation);
            FX* e = fx ? fx->addFX(FX::KIND_NORMAL, er.ani, er.row, FX::kOnePlay, &at,
                                   static_cast<float>(hitValue(FV_EFFECT_SIZE)) / 10000.0f, 0, 1.0f)
                       : nullptr;
            if (!e) continue;
            e->side = side;
            e->owner = this;
            e->facing = facing;
            e->maxTargets = static_cast<std::uint8_t>(std::clamp(count, 0, 255));
            e->damageRecord.copyHitFrom(damageRecord);
            if (skill && skill->getInt(SkillInfo::ID) > -1) e->skill = *skill;
            // Enabled last, once owner, side, target limit and damage are in place.
            e->setCanHitCheck(1);
        }
    }
}

void Player::doTYPE_ATT_ADD_EFFECT(SkillInfo* skill, AREAINFO* area, int count) {
    FXManager* fx = effects();
    const AREARECT* r = rectOf(area);
    if (!fx || !r) return;
    const platform::Vec2 at(mapPos.x + r->centerX * sizeFactor, mapPos.y + r->centerY * sizeFactor);
    float size = static_cast<float>(hitValue(FV_EFFECT_SIZE)) / 10000.0f;
    // A size of 0 counts as not set and becomes normal size; otherwise the effect would be
    // invisible.
    if (size == 0.0f) size = 1.0f;
    const EffectRow er = effectRowOf(hitValue(FV_EFFECT_ROW), animation);
    FX* e = fx->addFX(FX::KIND_NORMAL, er.ani, er.row, FX::kOnePlay, &at, size, 0, 1.0f);
    if (!e) return;
    e->size = size * sizeFactor;
    e->side = side;
    e->facing = facing;
    e->costume = getInt(COSTUME);
    e->owner = this;
    if (area->type == kAreaLaunch) return;  // plays only
    e->maxTargets = static_cast<std::uint8_t>(std::clamp(count, 0, 255));
    // With a skill the effect carries the record checkHit computed for it. Without one it gets a
    // fresh record of its own.
    if (skill && skill->getInt(SkillInfo::ID) != -1) {
        e->damageRecord = damageRecord;
        e->skill = *skill;
    } else {
        getDamage(&e->damageRecord, nullptr);
    }
    e->setCanHitCheck(1);
}

void Player::applyBuffToMyTeam(SkillInfo* skill, AREARECT* area, int count) {
    if (!skill || skill->getInt(SkillInfo::ID) == -1) return;
    PlayerManager* m = manager();
    // Skills of KIND_ETC use only the first two ability entries, the others all four. applyBuff
    // uses the same rule, so both have to change together.
    const int n = skill->getInt(SkillInfo::KIND) == SkillInfo::KIND_ETC ? 2 : 4;
    for (int i = 0; i < n; ++i) {
        BuffInfo* ability = &skill->passives[static_cast<std::size_t>(i)];
        if (ability->getInt(BuffInfo::TYPE) == -1) continue;
        const int target = ability->getInt(BuffInfo::TARGET);
        if (target == 0) {
            addBuff(ability, nullptr);
            continue;
        }
        if (!m) continue;
        // Own team: the enemy list for the enemy side, the hero for the own side; the
        // opposing team the other way round.
        const bool enemyList = (target == 1) == (side == 1);
        // From side 0, target 1 reaches the hero and target 2 the enemy list; from side 1 the two
        // swap. The count limit applies to each ability separately, and dying or distant units do
        // not use it up.
        const int receivers = enemyList ? m->enemyCount : 1;
        int given = 0;
        for (int j = 0; j < receivers && given < count; ++j) {
            Player* r = enemyList ? m->getEnemy(j) : m->slots[PlayerManager::kHeroSlot];
            if (!r || r->motion == DIE || !reaches(area, r)) continue;
            r->addBuff(ability, &damageRecord);
            ++given;
        }
    }
}

// The id comes from the frame value that other kinds use as a hit share. For kGenSpread the offset
// carries the area's x and its width in place of a height, and doScheduleGen unpacks it that way.
void Player::doTYPE_ATT_GEN(SkillInfo* skill, AREARECT* area, int id, int count) {
    platform::Vec2 offset(mapPos.x, 0.0f);
    if (area)
        offset = id == kGenSpread ? platform::Vec2(area->x, area->width) : platform::Vec2(area->centerX, area->centerY);
    for (int i = 0; i < count; ++i) doScheduleGen(this, id, offset, level, skill, side);
}

void Player::doScheduleGen(Player* owner, int id, platform::Vec2 offset, int lvl, SkillInfo* skill,
                           unsigned char onSide) {
    PlayerManager* m = manager();
    if (!m || !owner) return;
    GameManager* scene = GameManager::Instance();
    Player* made = GameManager::getDataKind(id) == KIND_ENEMY ? m->addEnemy(id, lvl, scene->stageInfo.scale, nullptr)
                                                              : m->addArmy(id, lvl, nullptr, onSide);
    if (!made) return;
    // Set here for both paths, because addEnemy is not given a side.
    made->side = onSide;
    float x = owner->mapPos.x + offset.x, y = owner->mapPos.y;
    if (id == kGenSpread) {
        x += static_cast<float>(playerAttackBelow(static_cast<int>(offset.y)));
        y = m->getGenPosY2();
    }
    made->setPos(x, y);
    if (id == kGenSpread || id == kGenLate) made->setMotion(APPEAR);
    made->facing = owner->facing;
    // Given in milliseconds, so 30000 keeps the unit for 30 seconds. With 0, procMainTainTime does
    // nothing and the unit has no time limit.
    if (skill) made->removeDelay = static_cast<float>(skill->getInt(SkillInfo::DURATION)) / 1000.0f;
}

void Player::doTYPE_ATT_ENEMY_MOVE(AREARECT* area) {
    for (int i = 0, n = candidateCount(true); i < n; ++i) {
        Player* c = candidate(i, true);
        if (!c || c->motion == DIE || !c->knockable || !reaches(area, c)) continue;
        const float u = static_cast<float>(RXRandomUtility::getRandomIntValue(0, 9, RXRandomUtility::m_randomEngine));
        // The landing point lies 0 to 45 units beyond the area's outer edge, in steps of 5. With
        // mapPos.x 200, area x 10, width 80 and a roll of 4 it is 200 + 90 + 20 = 310 before the
        // scale is added.
        const float d = facing ? mapPos.x + area->x - 5.0f * u : mapPos.x + area->x + area->width + 5.0f * u;
        c->knockBackOn = 1;
        c->knockBackTime = 1.0f;
        c->knockBackRate = 5.0f;
        c->knockBackTargetX = d + graphics->scale;
    }
}

void Player::doTYPE_ATT_ENEMY_FORCED_MOVE(int count, AREARECT* area) {
    PlayerManager* m = manager();
    int pulled = 0;
    for (int i = 0, n = candidateCount(true); i < n && pulled < count; ++i) {
        Player* c = candidate(i, true);
        if (!c || c->isSlotBoss() || c->motion == DIE || !reaches(area, c)) continue;
        // Units that cannot be knocked back resist the pull as well, except the hero, who can
        // always be pulled.
        if (!c->knockable && !(m && c == m->slots[PlayerManager::kHeroSlot])) continue;
        // Sets the position at once, without a movement. The own side pulls to the left edge of
        // the area and the enemy side to its right edge.
        c->mapPos.x = mapPos.x + (area->x + (side == 1 ? area->width : 0.0f)) * sizeFactor;
        ++pulled;
    }
}

void Player::doTYPE_ATT_ENEMY_TARGET_ANI_ATTACK(int count, AREARECT* area) {
    FXManager* fx = effects();
    if (!fx) return;
    const EffectRow er = effectRowOf(hitValue(FV_EFFECT_ROW), animation);
    const float size = static_cast<float>(hitValue(FV_EFFECT_SIZE)) / 10000.0f;
    for (int k = 0; k < count; ++k) {
        // Each effect searches anew, so one opponent can receive several of them.
        const int n = candidateCount(true);
        bool placed = false;
        platform::Vec2 at;
        for (int tries = 0; tries < kRandomTries && !placed; ++tries) {
            Player* c = candidate(playerAttackBelow(n), true);
            if (c && c->motion != DIE && reaches(area, c)) {
                at = c->mapPos;
                placed = true;
            }
        }
        if (!placed) {
            const MapManager* m = map();
            // When no try succeeds the effect still plays, at the middle of the area on the map's
            // home height.
            at = platform::Vec2(mapPos.x + area->centerX, m ? m->homeY : mapPos.y);
        }
        FX* e = fx->addFX(FX::KIND_NORMAL, er.ani, er.row, FX::kOnePlay, &at, size, 0, 1.0f);
        if (!e) continue;
        e->side = side;
        e->facing = facing;
        e->owner = this;
        e->maxTargets = static_cast<std::uint8_t>(std::clamp(count, 0, 255));
        e->damageRecord.copyHitFrom(damageRecord);
        e->setCanHitCheck(1);
    }
}
