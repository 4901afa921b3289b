// Player: the motion state machine (setMotion, the death's bookkeeping and drops) and the
// motion draws of the plain actor.
#include <string>

#include "battle/BattleModeHooks.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXSound.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "player/ItemInfo.h"
#include "player/StageInfo.h"
#include "player/UserDataManager.h"

namespace {

// Units whose corpse leaves as soon as the die row has played.
bool leavesWithoutFading(int id) { return id == 10023 || id == 10030 || id == 10134 || id == 10136; }
// Units that jump to the nearest opponent ahead after the second attack's lead-in.
bool jumpsToTarget(int id) { return id == 10035 || id == 10047 || id == 12007 || id == 11009; }
// Modes whose hero death ends the battle.
bool heroDeathLoses(int mode) {
    switch (mode) {
        case 0:
        case 8:
        case 9:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
        case 24:
            return true;
        default:
            return false;
    }
}

// Appears on row 13 and leaves on row 12, whatever its kind.
constexpr int kUnitAltGen = 1809;
constexpr int kUnitLateGen = 1021;
constexpr int kUnitSecondDie = 10055;
// The die row's sound of the hero of slot 50 is its data id plus this.
constexpr int kHeroDeathSound = 300000;
constexpr float kHeroDeathSlowdown = 0.3f;
// The ledger's tag of what a stage kill drops (keys, gold).
constexpr const char* kKillDropTag = "KILL";
// Rows an animation needs for its remove row (14).
constexpr int kRemoveRow = 14;

// A drop is granted when this roll lies below the reward's extra, so extra counts in
// ten-thousandths: 2500 grants about one time in four, 0 never.
int playerMotionRoll() { return RXRandomUtility::getRandomIntValue(0, 9999, RXRandomUtility::m_randomEngine); }

}  // namespace

// Switches the actor to motion m, or to what its condition forces on it, and prepares ticker,
// sound and attack entries; the drawMotion methods then play the rows and call back here when a
// row ends. A request made while canChangeMotion is 0 or the animation is paused is dropped, not
// queued, so a caller that needs the change has to ask again.
void Player::setMotion(int m) {
    const int mode = GameManager::Instance()->stageInfo.battleMode;
    // The hero battles let a death through whatever locks the actor.
    if (m == DIE && motion != DIE && (mode == 1 || mode == 10 || mode == 13)) canChangeMotion = 1;
    if (!canChangeMotion || graphics->getAniPause()) return;
    // An actor out of HP dies whatever was asked for: a WALK at 0 HP becomes DIE. The test comes
    // before the switch so that the death's bookkeeping runs too.
    if (get(HP) <= 0 && motion != DIE) m = DIE;
    if (m == -1) m = IDLE;
    attackGap = 0.0f;
    // The drawMotion methods with several steps start from 0; a step left over from the last
    // motion would skip the lead-in.
    motionStep = 0;
    motionRepeat = 0;
    motion = m;
    // A slot boss left of the screen's centre stands instead of walking on. Both variables change,
    // since the switch reads m while motion is what stays on the actor.
    if (m == WALK && isSlotBoss() && mapPos.x < graphics->centerX) motion = m = IDLE;
    // Undoes the speed of a normal attack or of dying, which would otherwise carry over into this
    // motion.
    bodyTicker.setSpeed(kTickerSpeed);
    switch (m) {
        case IDLE:
            graphics->resetTicker(&bodyTicker, 1);
            break;
        case ATTACK_1:
            graphics->resetTicker(&bodyTicker, 1);
            // ATTACK1_SPEED counts in ten-thousandths: 12000 with a factor of 1 plays the rows at
            // 1.2. The speed holds until drawMotionAttack_1 ends its last row or the next
            // setMotion resets it.
            bodyTicker.setSpeed(abilityFactor[kAbilityNormalAttackSpeed] * static_cast<float>(getInt(ATTACK1_SPEED)) /
                                10000.0f);
            rearmAttackInfo(12);
            setRandomAttack();
            break;
        case ATTACK_2:
            graphics->resetTicker(&bodyTicker, 1);
            rearmAttackInfo(13);
            // The slot that drawMotionAttack_2 hits with: 1 below role 0, 0 above it. Role 0 gets
            // no banner, as startBanner returns for it.
            startBanner(role() < 0 ? 1 : 0);
            setRandomAttack();
            playEffect();
            break;
        case ATTACK_3:
            graphics->resetTicker(&bodyTicker, 1);
            rearmAttackInfo(14);
            playEffect();
            break;
        case STUN:
            showEmoticon(kEmoticonStunned);
            graphics->resetTicker(&bodyTicker, -1);
            break;
        case DIE: {
            canChangeMotion = 0;
            graphics->resetTicker(&bodyTicker, 1);
            bodyTicker.setSpeed(kTickerSpeed);
            GameManager* scene = GameManager::Instance();
            const bool slotHero = isSlotHero();
            // With removeDelay still above 0 the death brings no bookkeeping, drops or change of
            // speed; the row, the sound and the lost battle below still apply.
            if (removeDelay <= 0.0f) {
                scene->procEnemyDie(this);
                if (!slotHero) {
                    UserDataManager* user = UserDataManager::Instance();
                    ItemInfo* items = user->getItemInfo();
                    if (mode == 0 && side == 1 && items) {
                        const ItemInfo::Reason tagged(kKillDropTag);
                        const auto& dropEffect = user->getBattleModeHooks().dropEffect;
                        const float s = graphics->scale;
                        // Keys from the second reward entry, then gold from the first; each
                        // effect shows what its own drop granted.
                        const REWARD_INFO& keys = scene->stageInfo.rewards[1];
                        if (playerMotionRoll() < static_cast<int>(static_cast<unsigned short>(keys.extra))) {
                            items->add(ItemInfo::MAGIC_BOX, keys.amount);
                            if (dropEffect)
                                dropEffect(3, screenPos, platform::Vec2(graphics->centerX, graphics->height - 120.0f * s),
                                           1, 1, keys.amount.getInt());
                        }
                        // Rolled anew, so one kill can grant keys, gold, both or neither.
                        const REWARD_INFO& gold = scene->stageInfo.rewards[0];
                        if (playerMotionRoll() < static_cast<int>(static_cast<unsigned short>(gold.extra))) {
                            items->add(ItemInfo::GOLD, gold.amount);
                            if (dropEffect)
                                dropEffect(2, screenPos, platform::Vec2(30.0f * s, 160.0f * s), 1, 1,
                                           gold.amount.getInt());
                        }
                    }
                    bodyTicker.setSpeed(kDyingTickerSpeed);
                } else if (mode == 0 && manager() && !manager()->slots[PlayerManager::kUnusedSlot]) {
                    // Mode 0 slows the scene's animation for the hero's death, unless kUnusedSlot
                    // holds an actor.
                    scene->setAnimationSpeed(kHeroDeathSlowdown);
                }
            }
            motionRow = dieRow();
            if (kind() == KIND_HERO && slotHero)
                RXSound::Instance()->playEffect(std::to_string(dataId() + kHeroDeathSound) + ".mp3");
            // Stands outside the removeDelay test: the battle is lost even when the bookkeeping
            // was left out.
            if (slotHero && heroDeathLoses(mode)) scene->setState(GameManager::kStateLost);
            break;
        }
        case SKILL_1:
        case SKILL_2:
        case SKILL_3:
            graphics->resetTicker(&bodyTicker, 1);
            // SKILL_3 shares the ticker, the random attack and the effect but rearms no entry and
            // starts no banner.
            if (m == SKILL_2) {
                rearmAttackInfo(7);
                resetDelay(TIMER_SKILL_1);
                startBanner(2);
            } else if (m == SKILL_1) {
                rearmAttackInfo(6);
                startBanner(role() < 0 ? 2 : 1);
            }
            setRandomAttack();
            playEffect();
            break;
        case APPEAR:
        case BOSS_APPEAR:
        case REMOVE:
            graphics->resetTicker(&bodyTicker, 1);
            break;
        case VICTORY:
            graphics->resetTicker(&bodyTicker, 1);
            showEmoticon(kEmoticonVictory);
            break;
        default:
            // Walk and the numbers above remove loop.
            graphics->resetTicker(&bodyTicker, -1);
            break;
    }
}

// Shows the banner of a skill slot for side 0 actors whose role isn't 0. A slot named NONE still
// becomes bannerIndex but starts neither ticker nor banner.
void Player::startBanner(int slot) {
    if (side != 0 || role() == 0) return;
    bannerIndex = slot;
    if (skillSlots[static_cast<std::size_t>(slot)].name != "NONE") {
        graphics->resetTicker(&bannerTicker, 1);
        bannerOn = 1;
    }
}

int Player::dieRow() {
    switch (kind()) {
        case KIND_HERO:
            return 25;
        case KIND_ENEMY:
            return dataId() == kUnitSecondDie ? 12 : 7;
        case KIND_UNIT:
            // Role 2 dies on row 7, role 0 on row 25 like a hero, and the rest on row 12.
            return role() == 2 ? 7 : role() == 0 ? 25 : 12;
        default:
            return motionRow;
    }
}

// --- Motion draws

void Player::drawMotionIdle() {
    const bool playing = GameManager::Instance()->state > 20;
    // drawBody returns true when the ticker's pass is over. An autoPlay actor decides only then,
    // so its idle row plays out before it attacks; side 1 walks on if there's nothing to attack,
    // side 0 keeps idling.
    if (drawBody(0)) {
        graphics->resetTicker(&bodyTicker, 1);
        if (playing && autoPlay) {
            const int c = canAttack();
            if (c != -1 && c != 0)
                setMotion(c);
            else if (side == 1)
                setMotion(WALK);
        }
    }
    if (!autoPlay) {
        attackGap = 0.0f;
        const int c = canAttack();
        if (c != -1 && c != 0 && c != 1 && playing) setMotion(c);
    }
    setMove();
}

void Player::drawMotionWalk() {
    // walk reads the move value of motionRow's frame, so the row must be set before setMove.
    motionRow = 1;
    setMove();
    drawBody(1);
    const int c = canAttack();
    if (c != -1 && c != 1) setMotion(c);
}

// Plays row 4 as lead-in, row 5 for the hits and row 6 as recovery. Row 5 repeats while canAttack
// keeps returning this motion.
void Player::drawMotionAttack_1() {
    // From role 1 up the normal attack hits without a skill record, which leaves slot 0 to the
    // second attack.
    SkillInfo* skill = role() < 1 ? &skillSlots[0] : nullptr;
    switch (motionStep) {
        case 0:
            checkHit(12, skill);
            if (drawBody(4)) {
                motionStep = 1;
                graphics->resetTicker(&bodyTicker, 1);
                rearmAttackInfo(0);
                rearmAttackInfo(12);
            }
            break;
        case 1:
            checkHit(0, skill);
            if (drawBody(5)) {
                graphics->resetTicker(&bodyTicker, 1);
                rearmAttackInfo(0);
                attackGap = 0.0f;
                nextMotion = canAttack();
                // The same attack again keeps hitting without the recovery row.
                if (nextMotion != motion) motionStep = 2;
            }
            break;
        default:
            if (drawBody(6)) {
                // Set here as well, because setMotion returns before it touches the speed if the
                // actor is locked or paused.
                bodyTicker.setSpeed(kTickerSpeed);
                setMotion(nextMotion == -1 ? restMotion() : nextMotion);
            }
            break;
    }
    procKnockBack();
}

// Built around the row r of attack entry 1: lead-in r - 1, hits r, recovery r + 1, so r = 9 plays
// rows 8, 9 and 10. An r of 0 has no lead-in row and sends the actor walking.
void Player::drawMotionAttack_2() {
    const int r = attackInfo[1].row;
    SkillInfo* skill = role() >= 1 ? &skillSlots[0] : &skillSlots[1];
    switch (motionStep) {
        case 0:
            if (r - 1 < 0) {
                setMotion(WALK);
                return;
            }
            checkHit(13, skill);
            if (drawBody(r - 1)) {
                motionStep = 1;
                graphics->resetTicker(&bodyTicker, 1);
                rearmAttackInfo(1);
                if (jumpsToTarget(dataId()) && manager()) {
                    // Searches the opposing side; if the target found is already dying, the actor
                    // strikes from where it stands.
                    Player* target = manager()->findNearbyPlayer(this, side == 0 ? 1 : 0);
                    if (target && target->motion != DIE) mapPos.x = target->mapPos.x;
                }
            }
            break;
        case 1:
            checkHit(1, skill);
            if (drawBody(r)) {
                rearmAttackInfo(1);
                graphics->resetTicker(&bodyTicker, 1);
                attackGap = 0.0f;
                nextMotion = canAttack();
                if (nextMotion != motion) motionStep = 2;
            }
            break;
        default:
            if (drawBody(r + 1)) {
                bodyTicker.setSpeed(kTickerSpeed);
                setMotion(restMotion());
            }
            break;
    }
    // Drops a pending push first, so procKnockBack has nothing to do for side 0: its actors hold
    // their ground in this attack while side 1 can still slide.
    if (side == 0) resetKnockBack();
    procKnockBack();
}

// Plays the rows of attack entries 6, 3 and 9 once each, with no repeat of the middle row, and
// then rests.
void Player::drawMotionSkill_1() {
    SkillInfo* skill = role() >= 1 ? &skillSlots[1] : &skillSlots[2];
    switch (motionStep) {
        case 0:
            checkHit(6, skill);
            if (drawBody(attackInfo[6].row)) {
                motionStep = 1;
                graphics->resetTicker(&bodyTicker, 1);
                resetAttackInfo(3);
                rearmAttackInfo(6);
            }
            break;
        case 1:
            checkHit(3, skill);
            if (drawBody(attackInfo[3].row)) {
                resetAttackInfo(3);
                resetAttackInfo(9);
                graphics->resetTicker(&bodyTicker, 1);
                motionStep = 2;
            }
            break;
        default:
            checkHit(9, skill);
            if (drawBody(attackInfo[9].row)) {
                setMotion(restMotion());
                resetAttackInfo(9);
            }
            break;
    }
    if (side == 0) resetKnockBack();
    procKnockBack();
}

void Player::drawMotionStun() {
    const int k = kind();
    int row = motionRow;
    if (k == KIND_HERO || ((k == KIND_UNIT || k == KIND_ENEMY) && role() == 0))
        row = 3;
    else if (k == KIND_UNIT || k == KIND_ENEMY)
        row = 2;
    drawBody(row);
    if (delayProc(TIMER_STUN)) {
        if (k == KIND_UNIT || k == KIND_ENEMY)
            setMotion(WALK);
        else if (k == KIND_HERO)
            setMotion(IDLE);
    }
    // setMotion ignores a locked actor, so the lock is opened first; without that a stunned actor
    // could stay at 0 HP.
    if (get(HP) <= 0) {
        canChangeMotion = 1;
        setMotion(DIE);
    }
}

// Plays the die row once, then fades the body over one second of battle time. A slot hero isn't
// removed by the fade, and the ids of leavesWithoutFading are marked for removal as soon as the
// row ends.
void Player::drawMotionDie() {
    if (motionStep == 0) {
        if (drawBody(motionRow)) {
            fade = 1.0f;
            motionStep = 1;
            if (leavesWithoutFading(dataId())) removeNow = 1;
        }
    } else {
        fade -= battleDt();
        graphics->setAlphaF(fade);
        drawBody(motionRow);
        if (fade < 0.0f && !isSlotHero()) removeNow = 1;
        graphics->setAlphaF(1.0f);
    }
    setMove();
}

void Player::drawMotionGen() {
    const int id = dataId();
    int row = motionRow;
    if (kind() == KIND_HERO) row = 13;
    if (kind() == KIND_UNIT || kind() == KIND_ENEMY) row = 0;
    // The ids come after the kinds and so override them: unit 1021 appears on row 25 instead of
    // row 0.
    if (id == kUnitAltGen) row = 13;
    if (id == kUnitLateGen) row = 25;
    if (drawBody(row)) {
        if (GameManager::Instance()->state < GameManager::kStatePlaying)
            setMotion(IDLE);
        else
            setMotion(autoPlay ? WALK : IDLE);
    }
}

void Player::drawMotionBossGen() {
    // Without an animation there's no row whose end could lead to IDLE, so the actor stays in this
    // motion.
    if (!animation) return;
    int row = 1;
    if (animation->name == "rozade9") row = 11;
    if (animation->name == "boss03") row = 17;
    if (drawBody(row)) setMotion(IDLE);
    setMove();
}

void Player::drawMotionVictory() {
    if (kind() == KIND_ENEMY) {
        drawMotionIdle();
        return;
    }
    if (motionStep == 0) {
        if (drawBody(10)) {
            motionStep = 1;
            graphics->resetTicker(&bodyTicker, -1);
        }
    } else {
        drawBody(11);
    }
}

void Player::drawMotionRemove() {
    // Row 14 needs at least 15 rows; an animation with 14 ends at row 13 and takes the death
    // instead.
    int row = kRemoveRow;
    if (dataId() == kUnitAltGen) {
        row = 12;
    } else if (!animation || static_cast<int>(animation->rows.size()) <= kRemoveRow) {
        // Without a remove row the actor dies instead.
        setMotion(DIE);
        drawBody(0);
        return;
    }
    if (drawBody(row)) removeNow = 1;
}
