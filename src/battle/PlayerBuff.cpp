// Player: buffs — the ability factor table, abilities applied to actors (applyBuff, addBuff,
// setBuff), the per-frame tick, the tints and the shield, the rising buff texts and the
// lifetime of summoned actors.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/FXManager.h"
#include "battle/GameManager.h"
#include "battle/GameMessageManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "engine/RXRandomUtility.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

enum : int {
    T_FLAME = 3,
    T_POISON = 4,
    T_PER_SEC_HEAL = 8,
    T_SHIELD = 11,
    T_HP_ABS = 50,
    T_STUN_RATE = 55,
    T_STUN = 63
};
constexpr int kStunResist = 43;
constexpr float kTickSeconds = 1.0f;
constexpr int kHealRow = 25;
constexpr int kShieldRow = 44;
constexpr int kBuffTextRow = 96;
constexpr int kWeakBuffTextRow = 95;
constexpr float kBuffTextSeconds = 2.0f;
constexpr float kBuffTextRise = 30.0f;
constexpr int kSummonDies1 = 1014;
constexpr int kSummonDies2 = 1021;

// The reductions, whose values are stored negative.
bool isReduction(int t) { return t == 7 || t == 10 || t == 12 || t == 14 || t == 15 || t == 20 || t == 34; }
bool validType(int t) { return t >= 0 && t < Player::kAbilityTypes; }
// Decides the minus sign and the weak colour row. Multipliers are weak below 10000, which covers
// negative reductions, and additive values are weak below 0. Types under 8 never count as weak.
bool weakOf(int t, int v) { return t < 8 ? false : t < Player::kFirstAdditiveAbility + 1 ? v < 10000 : v < 0; }

int roll() { return RXRandomUtility::getRandomIntValue(0, 9999, RXRandomUtility::m_randomEngine); }

}  // namespace

void Player::initBuff() {
    // Multiplying factors start at 1 and additive ones at 0, the values that change nothing.
    buffs.clear();
    buffTexts.clear();
    for (int i = 0; i < kAbilityTypes; ++i)
        abilityFactor[static_cast<std::size_t>(i)] = i < kFirstAdditiveAbility ? 1.0f : 0.0f;
}

// setBuff relies on this to keep one buff per type. The pointer stays valid while the list grows,
// but not after the buff is erased.
Buff* Player::findBuff(int type) {
    for (auto& b : buffs)
        if (b->type == type) return b.get();
    return nullptr;
}

// --- Applying abilities

void Player::applyBuff(BuffInfo* ability, DAMAGEINFO* record, Player* caster) {
    if (!ability || ability->getInt(BuffInfo::TYPE) == -1) return;
    // Target 0 means the caster. Without a caster the ability falls back to this actor.
    Player* receiver = ability->getInt(BuffInfo::TARGET) == 0 && caster ? caster : this;
    receiver->addBuff(ability, record);
}

void Player::applyBuff(SkillInfo* skill, DAMAGEINFO* record, Player* caster) {
    if (!skill || skill->getInt(SkillInfo::ID) == -1) return;
    const int n = skill->getInt(SkillInfo::KIND) == SkillInfo::KIND_ETC ? 2 : 4;
    for (int i = 0; i < n; ++i) {
        BuffInfo* ability = &skill->passives[static_cast<std::size_t>(i)];
        if (ability->getInt(BuffInfo::TYPE) == -1) continue;
        const int target = ability->getInt(BuffInfo::TARGET);
        if (target == 0 && caster) {
            caster->addBuff(ability, record);
        } else if (target == 2) {
            // The deck's units on the field, each once.
            PlayerManager* m = manager();
            PlayerBattleInfo* info = UserDataManager::Instance()->getPlayerBattleInfo();
            NormalBattleInfo* deck = info ? info->getNormalBattleInfo() : nullptr;
            if (!m || !deck) continue;
            for (int j = 0; j < m->ownCount; ++j) {
                Player* actor = m->getHero(j);
                if (!actor) continue;
                // Only actors whose id is in one of the deck's slots receive the ability; other
                // units on the own side are passed over. Leaving the loop at the first match keeps
                // a unit held in two slots from receiving it twice.
                for (int s = 0; s < deck->getSlotCount(); ++s) {
                    PlayerInfo* unit = deck->getSlot(s);
                    if (unit && unit->getInt(DATA_ID) == actor->dataId()) {
                        actor->addBuff(ability, record);
                        break;
                    }
                }
            }
        } else {
            addBuff(ability, record);
        }
    }
}

void Player::addBuff(BuffInfo* ability, DAMAGEINFO* record) {
    if (!ability) return;
    const int t = ability->getInt(BuffInfo::TYPE);
    if (t == -1) return;
    // A live shield turns away burning, poison and both stun types before any factor or buff
    // changes.
    if ((t == T_FLAME || t == T_POISON || t == T_STUN_RATE || t == T_STUN) && getShieldBuffLive()) return;
    // The resistance is in ten-thousandths: with 3000, rolls from 0 to 6999 stun, a chance of 70
    // percent. At 10000 or more no roll can succeed. A stun that lands is held by its own timer
    // and motion, so it adds no entry to buffs.
    if (t == T_STUN && 10000 - getInt(kStunResist) > roll()) {
        stunned = 1;
        setDelay(TIMER_STUN, static_cast<float>(ability->getInt(BuffInfo::DURATION)) / 1000.0f, 1);
        setMotion(STUN);
        return;
    }
    const int value = ability->getInt(BuffInfo::VALUE);
    // A type outside the table (a damaged record) changes no factor.
    if (validType(t)) {
        // Every application adds to the factor, so two abilities of 12000 take it from 1.0 to 1.4,
        // while setBuff keeps a single entry and restarts its time.
        float& f = abilityFactor[static_cast<std::size_t>(t)];
        if (isReduction(t))
            f += static_cast<float>(value) / 10000.0f;
        else if (t < kFirstAdditiveAbility + 1)
            f += static_cast<float>(value - 10000) / 10000.0f;
        else
            f += static_cast<float>(ability->getInt(BuffInfo::DISPLAY));
    }
    BuffTemplate tmpl;
    tmpl.type = t;
    tmpl.duration = static_cast<float>(ability->getInt(BuffInfo::DURATION)) / 1000.0f;
    tmpl.effectRow = ability->getInt(BuffInfo::EXTRA);
    tmpl.effectAnimation = hudAni();
    if (t != T_HP_ABS) {
        tmpl.value = value;
        // For burning and poison this is the loss per tick, a share of the hit that caused it:
        // damage 500 with value 2000 gives 100. Without a record the damage stays at its default.
        if (record) tmpl.damage = record->damage * value / 10000;
        if (t == T_SHIELD) {
            abilityFactor[T_SHIELD] = 1.0f;
            tmpl.damage = get(MAX_HP) * value / 10000;
        } else if (t == T_PER_SEC_HEAL) {
            // The heal depends on the receiver's maximum and not on the hit: 20000 hit points with
            // value 500 restore 1000 per tick.
            tmpl.damage = get(MAX_HP) * value / 10000;
        }
    }
    // Runs after the factor has changed, because the text made in setBuff and showBuffText reads
    // the new factor. Renewing a running buff shows no second text.
    if (setBuff(ability, tmpl)) showBuffText(ability);
}

// Creates the buff or restarts the one of the same type. A renewal replaces time, value and damage
// instead of adding to them, and the tick timer also starts over. Returns true only for a new
// buff.
bool Player::setBuff(BuffInfo* ability, const BuffTemplate& tmpl) {
    Buff* b = findBuff(tmpl.type);
    const bool fresh = b == nullptr;
    if (fresh) {
        buffs.push_back(std::make_unique<Buff>());
        b = buffs.back().get();
    }
    b->debuff = 0;
    b->type = tmpl.type;
    b->duration = b->timeLeft = tmpl.duration;
    b->value = ability->getInt(BuffInfo::VALUE);
    // Cleared before the new damage is written, so nothing from an earlier application remains in
    // the record.
    b->damageRecord.clear();
    b->effectTicker.reset(1);
    b->effectRow = -1;
    b->damageRecord.damage = tmpl.damage;
    b->tickTimer = kTickSeconds;
    b->tickToggle = 0;
    if (animation) {
        if (tmpl.type == T_SHIELD) {
            // The shield draws from the shared effect animation ("skill").
            FXManager* fx = GameManager::Instance()->fxManager.get();
            b->effectAnimation =
                fx && fx->animation ? fx->animation : graphics->findAnimation(FXManager::kAnimationName);
            abilityFactor[T_SHIELD] = 0.0f;
        } else {
            b->effectAnimation = tmpl.effectAnimation;
            b->effectRow = tmpl.effectRow;
        }
    }
    b->active = 1;
    b->debuff = weakOf(tmpl.type, b->value) ? 1 : 0;
    b->text = getBuffText(ability);
    return fresh;
}

// --- The frame

void Player::procBuff() {
    const float dt = battleDt();
    for (std::size_t i = 0; i < buffs.size();) {
        Buff& b = *buffs[i];
        // The time is reduced before the tick is handled and checked after it, so a buff can still
        // tick in the frame in which it ends.
        b.timeLeft -= dt;
        if (b.active && (b.type == T_FLAME || b.type == T_POISON || b.type == T_PER_SEC_HEAL)) {
            b.tickTimer -= dt;
            if (b.tickTimer < 0.0f && b.damageRecord.damage > 0) {
                // The timer is set and not increased, so what it overshot is dropped. With frames
                // of 0.3 seconds a tick comes after four frames, every 1.2 seconds.
                b.tickTimer = kTickSeconds;
                GameMessageManager* msgs = GameManager::Instance()->gameMessageManager.get();
                if (b.type == T_PER_SEC_HEAL) {
                    const RXInteger heal = b.damageRecord.damage;
                    addDamage(heal);
                    if (msgs) msgs->addDamageMessage(heal, 0, this, getMsgPos(0), this);
                    if (FXManager* fx = GameManager::Instance()->fxManager.get())
                        fx->addFX(FX::KIND_NORMAL, nullptr, kHealRow, 2.0f, &mapPos, 2.0f, 0, 1.0f);
                } else {
                    b.tickToggle ^= 1;
                    // addDamage expects a loss as a negative number. Its result is true when the
                    // loss was fatal, and the buff then stops ticking.
                    const RXInteger loss = RXInteger(0) - b.damageRecord.damage;
                    if (msgs) msgs->addDamageMessage(loss, 0, this, getMsgPos(0), this);
                    if (addDamage(loss)) {
                        setMotion(DIE);
                        b.active = 0;
                    }
                }
            }
        }
        // The factor is put back to its neutral value and not reduced by this buff's share, so
        // everything stacked under the type ends together.
        if (b.timeLeft < 0.0f) {
            if (validType(b.type))
                abilityFactor[static_cast<std::size_t>(b.type)] = b.type < kFirstAdditiveAbility + 1 ? 1.0f : 0.0f;
            if (b.type == T_HP_ABS) abilityFactor[T_HP_ABS] = 0.0f;
            buffs.erase(buffs.begin() + static_cast<std::ptrdiff_t>(i));
            // Skipping the increment matters: the erase shifts the next buff to index i, and it
            // would miss this frame otherwise.
            continue;  // the next buff moved into this place
        }
        ++i;
    }
}

void Player::preDrawBuff() {
    if (!isSlotBoss()) {
        // Fades the hit flash. The level moves towards 1 by a part of the remaining distance: with
        // a step of 0.02 seconds k is 0.1, and a level of 0 goes to 0.1 and then 0.19. Green and
        // blue follow it, so the actor turns from red back to its own colours. Capping k at 1
        // keeps a long frame from overshooting.
        const float k = std::min(5.0f * battleDt(), 1.0f);
        const float f = k + std::clamp(hitFlashLevel, 0.0f, 1.0f) * (1.0f - k);
        hitFlashLevel = f;
        graphics->setAniColorF(1.0f, f, f);
    }
    for (auto& b : buffs) {
        if (!b->active) continue;
        // Each call replaces the colour set before, so a poison or burn tint hides the hit flash,
        // and of two such buffs the later one in the list shows.
        if (b->type == T_POISON) graphics->setAniColorF(0.0f, 1.0f, 0.0f);
        if (b->type == T_FLAME) graphics->setAniColorF(1.0f, 1.0f, 0.6f);
    }
}

void Player::postDrawBuff() {
    for (auto& b : buffs) {
        if (!b->active) continue;
        if (b->type == T_FLAME || b->type == T_POISON) graphics->setAniColorF(1.0f, 1.0f, 1.0f);
        if (b->type == T_SHIELD && b->effectAnimation) {
            // The size is shared drawing state. It is doubled for the shield only and put back, so
            // later drawing keeps its scale.
            const float size = graphics->aniSize;
            graphics->setAniSize(size * 2.0f);
            drawAni(b->effectAnimation, screenPos, kShieldRow, &b->shieldTicker, true);
            graphics->setAniSize(size);
        }
    }
    // Undoes the tint from preDrawBuff, which would otherwise carry over to whatever is drawn
    // next.
    graphics->setAniColorF(1.0f, 1.0f, 1.0f);
}

void Player::procMainTainTime() {
    // Zero stands for no time limit. Once the delay has dropped below zero this line also keeps
    // the end motion from being started again.
    if (removeDelay <= 0.0f) return;
    removeDelay -= battleDt();
    if (removeDelay < 0.0f) {
        const int id = dataId();
        setMotion(id == kSummonDies1 || id == kSummonDies2 ? DIE : REMOVE);
    }
}

// --- Buff texts

std::string Player::getBuffText(BuffInfo* ability) {
    const int t = ability->getInt(BuffInfo::TYPE);
    const int v = ability->getInt(BuffInfo::VALUE);
    const std::string& name = ability->name;
    // These types are shown by name alone, since their effect is an amount or a state and not a
    // percentage.
    if (t == T_PER_SEC_HEAL || t == T_SHIELD || t == T_FLAME || t == T_POISON || !validType(t)) return name;
    // Shows the total factor of the type, not this ability's share. A factor of 1.2 gives
    // "+20.0%", and an additive factor of 1500 gives 15.0. Reductions are rounded to whole
    // percent.
    const float f = abilityFactor[static_cast<std::size_t>(t)];
    float b;
    if (isReduction(t))
        b = std::round(std::fabs(1.0f - f) * 100.0f);
    else if (t < kFirstAdditiveAbility + 1)
        b = std::fabs(f * 100.0f - 100.0f);
    else
        b = std::fabs(f / 100.0f);
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(b));
    return name + " " + (weakOf(t, v) ? "-" : "+") + number + "%";
}

void Player::showBuffText(BuffInfo* ability) {
    auto text = std::make_unique<BuffText>();
    const int t = ability->getInt(BuffInfo::TYPE);
    text->weak = t < 8 || t == T_SHIELD ? 0 : weakOf(t, ability->getInt(BuffInfo::VALUE)) ? 1 : 0;
    text->text = getBuffText(ability);
    // Texts queue one second apart.
    text->delay = static_cast<float>(buffTexts.size());
    buffTexts.push_back(std::move(text));
}

void Player::drawBuffText() {
    // Buff texts run on plain frame time, as the floating texts' delays do.
    const float dt = graphics->frameTime;
    RXAnimationInfo* hud = hudAni();
    for (std::size_t i = 0; i < buffTexts.size();) {
        BuffText& t = *buffTexts[i];
        // An expired text is only marked when its time runs out and is removed here on the next
        // call, before anything else touches it.
        if (!t.shown) {
            buffTexts.erase(buffTexts.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        // All delays count down side by side, so a text queued behind two others starts with 2
        // seconds and follows them in turn.
        if (t.delay >= 0.0f) {
            t.delay -= dt;
            continue;
        }
        const float x = screenPos.x, y = screenPos.y + headOffset();
        t.time += dt;
        graphics->setAlphaF(t.alpha);
        if (t.time < kBuffTextSeconds) {
            const int r = t.weak ? kWeakBuffTextRow : kBuffTextRow;
            // The texts share these rows, so the string has to be set right before the row is
            // drawn.
            graphics->setObjStr(hud, r, 0, 0, t.text);
            graphics->drawAniOneFrame(hud, x, y - kBuffTextRise * t.time, r, 0, nullptr);
        } else {
            t.shown = 0;
        }
        // Full strength for the first second, then fading to nothing at the second: 1.5 seconds
        // gives 0.5. The value is used on the next call, because this frame has already been
        // drawn.
        t.alpha = t.time > 1.0f ? 2.0f - t.time : 1.0f;
        if (t.alpha < 0.01f) t.alpha = 0.0f;
    }
    graphics->setAniColorF(1.0f, 1.0f, 1.0f);
    // Alpha is shared drawing state as well. Left at a faded value it would make later drawing
    // transparent.
    graphics->setAlphaF(1.0f);
}
