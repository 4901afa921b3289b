/*
 * Runs a hero's motions frame by frame. paint sets the costume on the shared graphics object and
 * calls the draw method of the current motion, which moves the hero, tests for hits, draws the
 * body and, when a row has played out, asks canAttack what comes next. Longer motions pass through
 * a wind-up, a strike and a recovery counted by motionStep. Skills must be started through
 * doSkill, which begins the cooldown and locks the motion until drawSkillDefault finishes the
 * recovery.
 */
#include "battle/PlayerHero.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/PlayerManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "player/RXShell.h"

namespace {

constexpr float kHiddenX = -9999.0f;
constexpr const char* kHeroAniName = "hero1";

bool playing() { return GameManager::Instance()->state > 20; }

}  // namespace

PlayerHero::PlayerHero() {
    canChangeMotion = 1;
    bodyTicker.setSpeed(kTickerSpeed);
    layerTickers[0].setSpeed(kTickerSpeed);
    wingTicker.setSpeed(kTickerSpeed);
    bannerIndex = 0;
    bannerOn = 0;
    bannerTicker.reset(1);
    rangedJob = 0;
}

PlayerHero::~PlayerHero() = default;

// The index is clamped to 0 to 2 and the hero's own slot stands in when no reference is set, so
// the result is never null.
SkillInfo* PlayerHero::skill(int i) {
    const std::size_t k = static_cast<std::size_t>(std::clamp(i, 0, 2));
    return skillRefs[k] ? skillRefs[k] : &skillSlots[k];
}

// Skill motions are sent through doSkill, because a bare setMotion would start no cooldown and
// leave bannerIndex on the previous skill. A choice of -1 changes nothing.
void PlayerHero::choose(int c) {
    if (c >= SKILL_1 && c <= SKILL_3)
        doSkill(c - SKILL_1);
    else if (c != -1)
        setMotion(c);
}

// Called from idle and walking, this catches HP that reached 0 without a DIE from setHit, for
// instance after a failed revive roll. The motion lock is opened first so that it cannot stand in
// the way.
void PlayerHero::dieWhenSpent() {
    if (get(HP) > 0) return;
    canChangeMotion = 1;
    setMotion(DIE);
}

// --- The frame

void PlayerHero::paint() {
    beginPaint();
    graphics->setAniCostume(costumeOverride != 0 ? costumeOverride : getInt(COSTUME));
    graphics->setCostumeCapIdx(capLook);
    graphics->setCostumeWeapon(weaponLook);
    graphics->setCostumeAccessory(accessoryLook);
    graphics->setWingIdx(wingIndex);
    drawMotion();
    // The graphics object is shared with the other actors, so the hero's look is taken off again
    // before anything else is drawn.
    graphics->setCostumeCapIdx(0);
    graphics->setCostumeWeapon(0);
    graphics->setCostumeAccessory(0);
    graphics->setWingIdx(-1);
    // The hero's buffs and texts draw unmirrored.
    graphics->setAniFlip(false);
    endPaint();

    if (bannerOn) drawBanner(getMsgPos(1), skill(bannerIndex)->name);
}

void PlayerHero::drawMotionSkill_1() { drawSkillDefault(1); }

void PlayerHero::drawOtherMotion() {
    switch (motion) {
        case ATTACK_3:
            drawMotionAttack_3();
            break;
        case SKILL_2:
        case SKILL_3:
            drawSkillDefault(1);
            break;
        case HIDDEN:
            // Only the screen position is moved away; the place on the map is kept.
            screenPos.x = kHiddenX;
            break;
        default:
            break;
    }
}

void PlayerHero::prePaint() {
    if (motion < SKILL_1 || motion > SKILL_3) return;
    // The casting circle, under every actor.
    graphics->setAniSize(zoom() * sizeFactor);
    graphics->drawAni(graphics->commonUI, screenPos, kCastRow, &emoticonTicker);
    graphics->setAniSize(1.0f);
}

bool PlayerHero::drawAni(RXAnimationInfo* ani, float x, float y, int row, RXTicker* ticker, bool draw) {
    // Sound and shake are tied to the frame change, so a frame held over several draws sets them
    // off once.
    if (ani && ticker && ticker->frameChanged) {
        fireSound(ani, row, ticker);
        // The shake is the hero's own animation's, whatever animation is drawn.
        fireShake(animation, row, ticker->frame);
    }
    return graphics->drawAni(ani, x, y, row, ticker, draw);
}

void PlayerHero::setMove() {
    // A cast cannot be pushed: starting a skill drops any knock-back still running.
    if (motion >= SKILL_1 && motion <= SKILL_3) resetKnockBack();
    if (knockBackOn) {
        knockBackTime -= battleDt();
        // Covers a fraction of the remaining way each frame: at a step of 0.2, a distance of 100
        // shrinks to 80 and then 64. The clamp keeps a long frame from overshooting the target.
        // The push ends when its time is up or the rest is under one scale unit, and walking waits
        // until then.
        const float step = std::clamp(battleDt() * knockBackRate, 0.0f, 1.0f);
        setPos(mapPos.x + (knockBackTargetX - mapPos.x) * step, mapPos.y);
        if (knockBackTime < 0.0f || std::abs(mapPos.x - knockBackTargetX) < graphics->scale) knockBackOn = 0;
        return;
    }
    walk();
}

// --- Skills

int PlayerHero::doSkill(int i) {
    if (motion > STUN || i < 0 || i > 2) return 0;
    bannerIndex = i;
    // All three skills share the motion SKILL_1, and bannerIndex tells drawSkillDefault which one
    // is being cast.
    setMotion(SKILL_1);
    if (motion != SKILL_1) return 0;  // the request was refused (animations paused)
    // The lock and the cooldown follow the check above, so a refused request neither freezes the
    // hero nor uses up the skill.
    canChangeMotion = 0;
    SkillInfo* s = skill(i);
    s->remainingCooldown = s->cooldownSeconds;
    resetAttackInfo(i + 6);
    if (side == 0) {
        bannerOn = 1;
        graphics->resetTicker(&bannerTicker, 1);
        if (i == 2 && isSlotHero()) RXShell::get().hudHeroSkillEffect();
    }
    return 1;
}

// Skill i uses hit slots i + 6, i + 3 and i + 9 for wind-up, strike and recovery; skill 1 uses 7,
// 4 and 10. The rows are r - 1, r and r + 1 around the strike's row, and the strike plays n times.
// The return value is the number of the step that ended in this frame, or kNotCast.
int PlayerHero::drawSkillDefault(int n) {
    const int i = std::clamp(bannerIndex, 0, 2);
    const int r = attackInfo[static_cast<std::size_t>(i + 3)].row;
    setMove();
    SkillInfo* s = skill(i);
    switch (motionStep) {
        case 0:
            checkHit(i + 6, s);
            if (drawBody(r - 1)) {
                motionStep = 1;
                graphics->resetTicker(&bodyTicker, 1);
                resetAttackInfo(i + 6);
                return 0;
            }
            break;
        case 1:
            checkHit(i + 3, s);
            if (drawBody(r)) {
                graphics->resetTicker(&bodyTicker, 1);
                resetAttackInfo(i + 3);
                resetAttackInfo(i + 9);
                if (++motionRepeat == n) motionStep = 2;
                return 1;
            }
            break;
        default:
            checkHit(i + 9, s);
            if (drawBody(r + 1)) {
                // Undoes the lock set by doSkill, and has to come before the request for the rest
                // motion.
                canChangeMotion = 1;
                setMotion(restMotion());
                resetAttackInfo(i + 9);
                return 2;
            }
            break;
    }
    return kNotCast;
}

// --- Motion draws

void PlayerHero::drawMotionIdle() {
    if (drawBody(0)) graphics->resetTicker(&bodyTicker, 1);
    if (playing()) {
        if (autoPlay) {
            const int c = canAttack();
            if (c != -1 && c != 0)
                choose(c);
            else if (side == 1)
                setMotion(WALK);
        } else {
            // Under the player's control the hero hits what comes into reach but neither
            // walks nor casts by itself.
            attackGap = 0.0f;
            const int c = canAttack();
            if (c != -1 && c != 0 && c != 1) choose(c);
        }
    }
    setMove();
    dieWhenSpent();
}

void PlayerHero::drawMotionWalk() {
    motionRow = 1;
    setMove();
    if (autoPlay && playing()) {
        const int mode = GameManager::Instance()->stageInfo.battleMode;
        const MapManager* m = map();
        // In mode 2 an automatic hero stops short of the right edge: with a scale of 2 and a map
        // 3000 wide it goes idle beyond 2800.
        if (mode == 2 && m && mapPos.x > m->mapWidth - 100.0f * graphics->scale) {
            setMotion(IDLE);
        } else {
            const int c = canAttack();
            if (c != -1 && c != 1) choose(c);
        }
    }
    drawBody(1);
    dieWhenSpent();
}

void PlayerHero::drawMotionAttack_1() {
    switch (motionStep) {
        case 0:
            checkHit(12, nullptr);
            if (drawBody(5)) {
                motionStep = 1;
                graphics->resetTicker(&bodyTicker, 1);
                resetAttackInfo(0);
            }
            break;
        case 1:
            checkHit(0, nullptr);
            if (drawBody(rangedJob ? 9 : 6)) {
                graphics->resetTicker(&bodyTicker, 1);
                attackGap = 0.0f;
                resetAttackInfo(0);
                nextMotion = canAttack();
                // The strike row repeats for as long as canAttack returns the same attack. A slot
                // boss is the exception: it plays the recovery and then begins the attack again
                // from its wind-up.
                if (isSlotBoss() && nextMotion == motion) {
                    motionStep = 2;
                    nextMotion = ATTACK_1;
                } else if (nextMotion != motion) {
                    motionStep = 2;
                }
            }
            break;
        default:
            if (drawBody(7)) {
                const int c = nextMotion;
                // The stored choice is cleared before it is acted on, so it cannot be used a
                // second time.
                nextMotion = -1;
                if (c == -1)
                    setMotion(restMotion());
                else if (c >= SKILL_1 && c <= SKILL_3)
                    doSkill(c - SKILL_1);
                else
                    setMotion(c == WALK && !autoPlay ? IDLE : c);
            }
            break;
    }
}

void PlayerHero::drawMotionAttack_2() {
    switch (motionStep) {
        case 0:
            if (drawBody(8)) {
                motionStep = 1;
                graphics->resetTicker(&bodyTicker, 1);
                resetAttackInfo(1);
            }
            break;
        case 1:
            checkHit(1, nullptr);
            if (drawBody(9)) {
                graphics->resetTicker(&bodyTicker, 1);
                resetAttackInfo(1);
                attackGap = 0.0f;
                nextMotion = canAttack();
                // As in the first attack, the strike repeats until the choice changes, and the
                // recovery then leads into the stored motion.
                if (nextMotion != motion) motionStep = 2;
            }
            break;
        default:
            if (drawBody(10)) {
                const int c = nextMotion;
                nextMotion = -1;
                if (c == -1)
                    setMotion(restMotion());
                else
                    choose(c);
            }
            break;
    }
    setMove();
}

void PlayerHero::drawMotionAttack_3() {
    setMove();
    switch (motionStep) {
        case 0:
            if (drawBody(22)) {
                motionStep = 1;
                graphics->resetTicker(&bodyTicker, 1);
                resetAttackInfo(2);  // also restarts the first attack's cooldown
            }
            break;
        case 1:
            checkHit(2, nullptr);
            if (drawBody(23)) {
                graphics->resetTicker(&bodyTicker, 1);
                resetAttackInfo(2);
                attackGap = 0.0f;
                // This attack strikes once and does not loop; what follows is chosen only after
                // the recovery has played.
                motionStep = 2;
            }
            break;
        default:
            if (drawBody(24)) {
                const int c = canAttack();
                if (c == -1)
                    setMotion(restMotion());
                else
                    choose(c);
            }
            break;
    }
}

void PlayerHero::drawMotionGen() {
    canChangeMotion = 0;
    if (drawBody(26)) {
        canChangeMotion = 1;
        // addDamage ignores hits while this flag is set, so the hero can be hurt only once the
        // appearance is over.
        appearInvulnerable = 0;
        setMotion(IDLE);
    }
}

void PlayerHero::drawMotionVictory() {
    // Nothing in this method opens the lock again, so the pose holds: row 20 plays once and row 21
    // then runs on.
    canChangeMotion = 0;
    if (motionStep == 0) {
        if (drawBody(20)) {
            motionStep = 1;
            graphics->resetTicker(&bodyTicker, -1);
        }
    } else {
        drawBody(21);
    }
}

void PlayerHero::drawMotionDie() {
    RXAnimationInfo* ani = animation;
    int row = kOwnDieRow;
    if (animation && animation->name.find(kHeroAniName) != std::string::npos) {
        // The shared animation is fetched once and kept, and looked up again only if the kept one
        // has another name.
        if ((!heroAni || heroAni->name != kHeroAniName) && manager()) heroAni = manager()->getPlayerAni(kHeroAniName);
        ani = heroAni;
        row = kHeroDieRow;
    }
    setMove();
    motionRow = row;
    if (motionStep == 0) {
        // The fade starts only when the death row has played out.
        if (drawAni(ani, screenPos.x, screenPos.y, row, &bodyTicker, true)) {
            fade = 1.0f;
            motionStep = 1;
        }
        return;
    }
    graphics->setAlphaF(2.0f * fade);  // opaque for the first half second
    drawAni(ani, screenPos.x, screenPos.y, row, &bodyTicker, true);
    fade -= battleDt();
    // Slot heroes are not marked for removal, so they remain available after death.
    if (fade < 0.0f && !isSlotHero()) removeNow = 1;
    // Full opacity is restored because the setting would otherwise carry over to whatever is drawn
    // next.
    graphics->setAlphaF(1.0f);
}

void PlayerHero::drawMotionRemove() {
    if (drawBody(27)) removeNow = 1;
}
