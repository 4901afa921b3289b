// Player: damage resolution — the attacker's damage record (getDamage), the target's defence
// and rolls (setDamage), the melee exchange with what follows a hit (setHit) and the HP change
// with the boss records of the guild and dungeon battles (addDamage).
#include <algorithm>
#include <climits>

#include "battle/BattleModeHooks.h"
#include "battle/FXManager.h"
#include "battle/GameManager.h"
#include "battle/GameMessageManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "engine/RXRandomUtility.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "player/UserDataManager.h"

namespace {

// Stat slots of the damage code (rates per 10,000).
enum : int {
    CRI_RATE = 15,
    DODGE = 18,
    SKILL_POWER = 28,
    CRI_POWER = 29,
    CHAIN_POWER = 30,
    COUNTER_POWER = 31,
    SKILL_CRI_POWER = 32,
    LIFE_STEAL_SHARE = 34,
    PERIODIC_POWER = 36,
    CHAIN_RATE = 41,
    COUNTER_RATE = 42,
    STUN_RESIST = 43,
    ACCURACY = 44,
    CRI_RESIST = 45,
    NORMAL_TAKEN = 46,
    CHAIN_TAKEN = 47,
    COUNTER_TAKEN = 48,
    DAMAGE_TAKEN = 49,
    SKILL_CRI_RATE = 50,
    SKILL_TAKEN = 51,
    BOSS_TAKEN = 52,
    AUTO_ENEMY_TAKEN = 53,
    LIFE_STEAL_RATE = 54,
    SKILL_STUN_RATE = 57,
    STUNNED_BONUS = 59,
    CRI_CHAIN_RATE = 60,
    STUN_RATE = 64,
    DEALT = 67,
    CHAIN_CRI_RATE = 68,
    PERIODIC_EVERY = 75,
    CRI_POISON = 78
};
// Ability factor types the damage code reads.
enum : int {
    F_DMG_RED = 7,
    F_SKILL_POW = 9,
    F_NORMAL_ATT_POW = 31,
    F_CRI_POW = 36,
    F_CHAIN_ATT_POW = 37,
    F_SKILL_CRI_POW = 40,
    F_STUN_ENEMY_DMG = 41,
    F_CRI_NORMAL_ATT_POW = 49,
    F_HP_ABS = 50,
    F_CRI_RATE = 51,
    F_CRI_CHAIN_ATT_RATE = 53,
    F_DODGE_RATE = 54,
    F_STUN_RATE = 55,
    F_COUNTER_ATT_RATE = 56,
    F_CHAIN_ATT_RATE = 57,
    F_CHAIN_ATT_CRI_RATE = 59,
    F_SKILL_CRI_RATE = 60,
    F_ACTIVE_SKILL_STUN_RATE = 61
};
constexpr int kPoisonType = 4;
constexpr int kCritPoisonMs = 10000;
constexpr float kStunSeconds = 3.0f;
constexpr int kLowHpPercent = 30;
constexpr int kLifeStealRow = 25;
constexpr float kLifeStealSeconds = 2.0f;
constexpr float kLifeStealSize = 2.0f;
constexpr int kThornsKnockBack = 10;

// Uniform over 0 to 9999, so a test written "rate > roll" succeeds with a chance of rate in
// 10,000: a rate of 0 or less fails every time and 10,000 or more succeeds every time.
int playerDamageRoll() { return RXRandomUtility::getRandomIntValue(0, 9999, RXRandomUtility::m_randomEngine); }

// 10,000 is the neutral value, giving a factor of 1. A multiplier slot holding 0 turns the whole
// product into 0, so such slots must be filled even when they change nothing.
float per10k(int v) { return static_cast<float>(v) / 10000.0f; }

// Adds the ability's share to the stat in float and then drops the fraction: 150.7 with a stat of
// 300 gives a rate of 450.
int truncRate(float f, int stat) { return static_cast<int>(f + static_cast<float>(stat)); }

// Uniform in 0 .. bound - 1 (bound at least 1), with the 64-bit draw when the bound is past an
// int: idle-game attacks are far larger than the 32-bit range.
RXInteger drawBelow(const RXInteger& bound) {
    if (bound <= INT_MAX)
        return RXInteger(
            RXRandomUtility::getRandomIntValue(0, static_cast<int>(bound.get()) - 1, RXRandomUtility::m_randomEngine));
    const long long top = bound.get();  // clamped to the 64-bit range
    return RXInteger(RXRandomUtility::getRandomLongValue(0, top - 1, RXRandomUtility::m_randomEngine));
}

GameMessageManager* playerDamageMessages() { return GameManager::Instance()->gameMessageManager.get(); }

void floatNumber(const RXInteger& value, Player* at, Player* attacker) {
    if (GameMessageManager* m = playerDamageMessages()) m->addDamageMessage(value, 0, at, at->getMsgPos(0), attacker);
}

}  // namespace

long long Player::meterValue(const RXInteger& v) { return v.get(); }

// Reads the animation data of the frame named by motionRow and hitFrame, so both must already
// describe the frame that lands the hit when getDamage or setHit runs.
int Player::hitValue(int k) { return graphics->getFrameInfo(animation, motionRow, hitFrame, k); }

// --- The attacker's record

void Player::getDamage(DAMAGEINFO* d, SkillInfo* skill) {
    if (!d) return;
    const auto& f = abilityFactor;
    const RXInteger a = get(ATTACK);
    // An attack of 1000 gives a spread of 50, so the hit rolls 951 to 1000. Below 20 the spread is
    // 0 and the attack is used as it is, which also keeps drawBelow from getting a bound under 1.
    const RXInteger spread = a / 20;  // trunc(a x 0.05) for a positive attack
    d->damage = spread >= 1 ? a - drawBelow(spread) : a;
    d->level = level;
    d->isSkill = 0;
    d->stunned = 0;
    d->chainRate = 0;
    d->chainPower = 0.0f;
    d->stunnedBonus = 0.0f;
    d->critPoison = 0;
    // A skill with id -1 counts as no skill, and the plain-hit branch is taken.
    if (skill && skill->getInt(SkillInfo::ID) > -1) {
        d->isSkill = 1;
        d->critRate = truncRate(f[F_SKILL_CRI_RATE], getInt(SKILL_CRI_RATE));
        d->critPower = f[F_SKILL_CRI_POW] * per10k(getInt(SKILL_CRI_POWER));
        d->stunRate = truncRate(f[F_ACTIVE_SKILL_STUN_RATE], getInt(SKILL_STUN_RATE));
        d->stunnedBonus = f[F_STUN_ENEMY_DMG] * per10k(getInt(STUNNED_BONUS));
        // Skills do not chain: with these two rates and chainRate at 0, no roll in setDamage can
        // set the chain flag.
        d->critChainRate = 0;
        d->chainCritRate = 0;
        // Only heroes scale by the skill's ratio. A ratio of 25000 with a skill power of 12000
        // gives 2.5 x 1.2 = 3 times the attack, before the ability factor.
        if (kind() == KIND_HERO)
            d->damage = d->damage * (f[F_SKILL_POW] *
                                     (per10k(skill->getInt(SkillInfo::DAMAGE_RATIO)) * per10k(getInt(SKILL_POWER))));
        d->chainPower = 1.0f;
    } else {
        d->critRate = truncRate(f[F_CRI_RATE], getInt(CRI_RATE));
        d->critPower = f[F_CRI_POW] * per10k(getInt(CRI_POWER));
        d->chainRate = truncRate(f[F_CHAIN_ATT_RATE], getInt(CHAIN_RATE));
        d->chainPower = f[F_CHAIN_ATT_POW] * per10k(getInt(CHAIN_POWER));
        d->chainCritRate = truncRate(f[F_CHAIN_ATT_CRI_RATE], getInt(CHAIN_CRI_RATE));
        d->critChainRate = truncRate(f[F_CRI_CHAIN_ATT_RATE], getInt(CRI_CHAIN_RATE));
        d->stunRate = truncRate(f[F_STUN_RATE], getInt(STUN_RATE));
        d->stunnedBonus = f[F_STUN_ENEMY_DMG] * per10k(getInt(STUNNED_BONUS));
        d->damage = d->damage * (f[F_NORMAL_ATT_POW] * f[F_CRI_NORMAL_ATT_POW]);
        d->critPoison = getInt(CRI_POISON);
        const int every = getInt(PERIODIC_EVERY);
        if (every > 0) {
            // An 8-bit counter: every stat-75-th plain hit is a power hit.
            periodicCounter = static_cast<std::uint8_t>(periodicCounter - 1);
            // With a period of 5 the counter is reloaded to 5 and the next hits count 4, 3, 2, 1,
            // 0, so the fifth one is multiplied. The reload must stay in this branch, or the 8-bit
            // value would wrap to 255 on the next hit.
            if (periodicCounter == 0) {
                periodicCounter = every;
                d->damage = d->damage * per10k(getInt(PERIODIC_POWER));
            }
        }
    }
    d->hitRatio = per10k(hitValue(FV_HIT_SHARE));
    d->knockBack = graphics->scale * static_cast<float>(hitValue(FV_KNOCK_BACK));
    // Keeps the attacker's own figure, because setHit may scale damage for the target's
    // resistances afterwards.
    d->baseDamage = d->damage;
    d->dealtRate = per10k(getInt(DEALT));
    // A frame that states no share deals the full hit; without this its damage would be multiplied
    // by 0 in setDamage.
    if (d->hitRatio == 0.0f) d->hitRatio = 1.0f;
}

// --- The target's resolution

void Player::setDamage(DAMAGEINFO* d) {
    if (!d) return;
    d->finalDamage = 0;
    // The results are cleared before the early return, so a record without damage does not keep
    // the outcome of an earlier target.
    d->dodged = d->chained = d->critical = d->countered = 0;
    if (d->damage <= 0) return;
    const auto& f = abilityFactor;

    // Defence: nearly all of a small hit, at most about 30 x D of a large one. Whole-number
    // arithmetic on big integers, so idle-game numbers neither overflow nor lose digits.
    const RXInteger& raw = d->damage;
    // A floor of 1 keeps the divisor below positive even when raw / 30 rounds to 0.
    const RXInteger defence = get(DEFENCE) > 1 ? get(DEFENCE) : RXInteger(1);
    // Raw 3000 against defence 100 cuts 300000 / 200 = 1500. Raw 300000 cuts 30000000 / 10100 =
    // 2970, close to the ceiling of 30 x 100. Below 30 raw, raw / 30 is 0 and the cut equals the
    // whole hit.
    RXInteger cut = raw * defence / (defence + raw / 30);
    if (cut < 1) cut = 1;
    RXInteger& fin = d->finalDamage;
    fin = raw - cut;

    fin *= d->hitRatio;
    fin *= per10k(getInt(d->isSkill ? SKILL_TAKEN : NORMAL_TAKEN));
    float g = per10k(getInt(DAMAGE_TAKEN));
    // The reduction factor counts only strictly between 0 and 1; at 0, or at 1 and above, it
    // leaves the hit unchanged.
    if (f[F_DMG_RED] > 0.0f && f[F_DMG_RED] < 1.0f) g *= f[F_DMG_RED];
    fin *= g;
    fin *= d->dealtRate;

    // The bonus goes to hits on a target that is already stunned. The hit that causes the stun
    // does not get it, and a stunned target is not rolled for a new stun. A bonus of 0 is read as
    // a factor of 1.
    if (stunned) {
        if (d->stunnedBonus == 0.0f) d->stunnedBonus = 1.0f;
        fin *= d->stunnedBonus;
    } else if (d->stunRate - getInt(STUN_RESIST) > playerDamageRoll()) {
        d->stunned = 1;
        stunned = 1;
        setDelay(TIMER_STUN, kStunSeconds, 1);
        setMotion(STUN);
    }
    // Only raises a flag and leaves the damage alone. It is rolled before the dodge, so a dodged
    // hit can still be marked as countered.
    if (getInt(COUNTER_RATE) + static_cast<int>(f[F_COUNTER_ATT_RATE]) > playerDamageRoll()) d->countered = 1;
    // The order of the rolls sets the rules: a chained hit takes its critical chance from
    // chainCritRate and skips the ordinary critical roll, and a hit that is chained or critical
    // skips the dodge roll below.
    if (d->chainRate > playerDamageRoll()) {
        d->chained = 1;
        fin *= d->chainPower * per10k(getInt(CHAIN_TAKEN));
        if (d->chainCritRate > playerDamageRoll()) {
            d->critical = 1;
            fin *= d->critPower;
        }
    }
    if (!d->chained && d->critRate - getInt(CRI_RESIST) > playerDamageRoll()) {
        d->critical = 1;
        fin *= d->critPower;
    }
    if (!d->critical && !d->chained && getInt(DODGE) + static_cast<int>(f[F_DODGE_RATE]) - getInt(ACCURACY) > playerDamageRoll()) {
        d->dodged = 1;
        fin = 0;
    }
    if (fin <= 0) fin = 0;
    if (d->critical) {
        // getDamage leaves critPoison at 0 for skills, so only plain criticals poison. This
        // happens before the shield is looked at, so a shielded target is poisoned too.
        if (d->critPoison > 0) {
            BuffInfo poison;
            poison.set(BuffInfo::TYPE, kPoisonType);
            poison.set(BuffInfo::DURATION, kCritPoisonMs);
            poison.set(BuffInfo::VALUE, d->critPoison);
            addBuff(&poison, d);
        }
        // An ordinary critical may still turn into a chain, and the two factors multiply: critical
        // power 2 and chain power 1.5 give 3 times the damage, with the target's chain rate
        // neutral.
        if (!d->chained && d->critChainRate > playerDamageRoll()) {
            d->chained = 1;
            fin *= d->chainPower * per10k(getInt(CHAIN_TAKEN));
        }
    }
    // A running shield takes the whole hit, whatever its amount; one driven below 0 ends at
    // the next buff tick.
    if (f[kAbilityShield] == 0.0f) {
        // Each running shield buff is charged the full hit, not a part of it. A shield of 500 hit
        // for 800 drops to -300 and gets no time left, yet the target takes 0. The critical, chain
        // and stun flags stay set.
        for (auto& b : buffs) {
            if (b->type != kAbilityShield) continue;
            b->damageRecord.damage -= fin;
            if (b->damageRecord.damage < 0) b->timeLeft = 0.0f;
        }
        fin = 0;
    }
}

// --- The melee exchange

void Player::setHit(int record, Player* t, SkillInfo* skill) {
    if (!t || t->motion == DIE) return;
    DAMAGEINFO* d = &damageRecord;
    GameMessageManager* msgs = playerDamageMessages();
    // This roll comes before setDamage, so it can void a hit that would have been critical or
    // chained. The early return skips the damage, the buffs, the knock-back and the thorns.
    if (t->getInt(DODGE) + static_cast<int>(t->abilityFactor[F_DODGE_RATE]) - getInt(ACCURACY) > playerDamageRoll()) {
        d->dodged = 1;
        if (msgs) msgs->addDamageMessage(RXInteger(0), d->critical, t, t->getMsgPos(0), this);
        return;
    }
    // Applied to the record before setDamage reads it, so the defence formula works on the scaled
    // hit. Only attackers of side 1 striking a slot hero are affected.
    if (d->damage > 0 && side == 1 && t->isSlotHero()) {
        if (isBoss)
            d->damage *= per10k(t->getInt(BOSS_TAKEN));
        else if (autoPlay && !ordinaryEnemy)
            d->damage *= per10k(t->getInt(AUTO_ENEMY_TAKEN));
    }
    t->setDamage(d);
    // A counter is scaled after the target has resolved it, so defence has already been taken off,
    // and a dodged or shielded counter stays at 0.
    if (record == kCounterRecord) {
        d->finalDamage *= per10k(getInt(COUNTER_POWER));
        d->finalDamage *= per10k(t->getInt(COUNTER_TAKEN));
    }
    if (skill && skill->getInt(SkillInfo::ID) > -1) {
        // The meters take the resolved hit, including whatever exceeds the target's remaining HP.
        skill->damageTotal += meterValue(d->finalDamage);
    } else {
        damageDealt += meterValue(d->finalDamage);
        if (getInt(LIFE_STEAL_RATE) > playerDamageRoll()) {
            // The heal is a share of the attacker's own maximum HP and does not depend on the hit:
            // 50000 HP with a share of 200 gives 1000.
            const RXInteger heal = get(MAX_HP) * get(LIFE_STEAL_SHARE) / 10000;
            addDamage(heal);
            floatNumber(heal, this, this);
            if (FXManager* fx = GameManager::Instance()->fxManager.get())
                fx->addFX(FX::KIND_NORMAL, nullptr, kLifeStealRow, kLifeStealSeconds, &mapPos, kLifeStealSize, 0, 1.0f);
        }
    }

    // A negative amount is a loss. A hit of 0 is still passed on, so addDamage marks the target as
    // hit.
    const bool died = t->addDamage(RXInteger(0) - d->finalDamage);
    if (died) {
        if (t->reviveAbility) {
            if (t->reviveAbility->getInt(BuffInfo::DISPLAY) > playerDamageRoll()) {
                // A value of 3000 becomes 30 percent, so a target with 2000 maximum HP comes back
                // with 600.
                const int percent = t->reviveAbility->getInt(BuffInfo::VALUE) / 100;
                t->addDamage(t->get(MAX_HP) * percent / 100);
            }
        } else {
            t->setMotion(DIE);
            t->knockable = 1;
            // These abilities go to the killer itself, not to the fallen target.
            for (BuffInfo* ability : onKillAbilities)
                if (ability) applyBuff(ability, d, this);
        }
        // The ability is spent by the first death, whether or not its roll succeeded.
        t->reviveAbility = nullptr;
    }

    if (t->get(MAX_HP) > 0) {
        // Whole percent, measured after a possible revival. 299 of 1000 HP gives 29 and fires each
        // unused ability once; 300 gives 30 and re-arms them all. The test on maximum HP prevents
        // a division by zero.
        const RXInteger percent = t->get(HP) * 100 / t->get(MAX_HP);
        if (percent < kLowHpPercent) {
            for (int i = 0; i < kLowHpAbilities; ++i) {
                BuffInfo* ability = t->lowHpAbilities[static_cast<std::size_t>(i)];
                if (!ability || t->lowHpUsed[static_cast<std::size_t>(i)]) continue;
                t->applyBuff(ability, d, this);
                t->lowHpUsed[static_cast<std::size_t>(i)] = 1;
            }
        } else {
            t->lowHpUsed.fill(0);
        }
    }

    const float loadScale = animation ? animation->loadScale : 1.0f;
    const int push = static_cast<int>(loadScale * static_cast<float>(hitValue(FV_KNOCK_BACK)));
    if (t->knockable) {
        // A critical doubles the push. A target killed just above was made knockable, so its body
        // is thrown as well.
        const int v = push * (d->critical ? 2 : 1);
        if (v > 0) t->setKnockBack(static_cast<float>(v), -1.0f);
    }

    if (skill && skill->getInt(SkillInfo::ID) != -1) {
        t->applyBuff(skill, d, this);
    } else {
        for (BuffInfo* ability : onHitAbilities)
            if (ability) t->applyBuff(ability, d, this);
    }
    if (msgs) msgs->addDamageMessage(d, t, this);

    // Thorns: the target sends a share of the hit back.
    if (t->dmgRefRate > 0.0f) {
        // A hit of 400 at a rate of 0.25 returns -100. It goes straight to addDamage, so the
        // attacker's defence and dodge are not consulted and the reflected damage cannot set off
        // thorns in turn.
        const RXInteger amount = RXInteger(0) - d->finalDamage * t->dmgRefRate;
        if (amount < 0) {
            floatNumber(amount, this, this);
            if (addDamage(amount)) {
                setMotion(DIE);
                knockable = 1;
                setKnockBack(static_cast<float>(kThornsKnockBack * push), -1.0f);
            }
        }
    }

    // Drain, only from an attack motion.
    if ((motion == ATTACK_1 || motion == ATTACK_2) && t->lastDamage > 0) {
        // Each ratio heals and shows its own number: a loss of 400 at 0.1 and 0.05 heals 40 and
        // then 20. lastDamage is 0 if the target ignored the hit or was healed by a revival, which
        // skips the drain.
        for (float ratio : {hpAbsRate, abilityFactor[F_HP_ABS]}) {
            if (!(ratio > 0.0f)) continue;
            const RXInteger heal = t->lastDamage * ratio;
            floatNumber(heal, this, this);
            addDamage(heal);
        }
    }
}

// --- The HP change

bool Player::addDamage(const RXInteger& amount) {
    // Cleared first, so that after a heal or an ignored hit the drain in setHit finds nothing to
    // draw from.
    lastDamage = 0;
    // An amount of 0 counts as a hit as well. An invulnerable player is still marked as hit but
    // loses nothing and is reported as not dead.
    if (amount <= 0) {
        wasHit = 1;
        if (invulnerable || appearInvulnerable) return false;
    }
    GameManager* scene = GameManager::Instance();
    const int mode = scene->stageInfo.battleMode;
    const bool boss = isSlotBoss();
    const RXInteger taken = RXInteger(0) - amount;
    const BattleModeHooks::BossTally& tally = scene->bossTally;
    // Without takePhases, or for a boss of another side in mode 9, the branch is passed over and
    // HP changes normally.
    if ((mode == 9 || mode == 17) && boss && tally.takePhases && (mode == 17 || side == 1)) {
        // The boss's HP never falls: the hit goes to the battle's total and its phases.
        RXInteger total;
        if (tally.addDamage) total = tally.addDamage(taken);
        scene->bossHitShown = 1;
        if (mode == 9 && tally.addDamage) {
            if (const auto& sink = UserDataManager::Instance()->getBattleModeHooks().guildBossDamage) sink(total);
        }
        // Heals reach the total above as negative damage, but only real hits use up phases. Each
        // phase multiplies both stats again: two phases at a growth of 1.1 leave about 1.21 times
        // the attack and defence.
        if (amount < 0) {
            float growth = 1.0f;
            const int used = tally.takePhases(taken, growth);
            for (int i = 0; i < used; ++i) {
                set(ATTACK, get(ATTACK) * growth);
                set(DEFENCE, get(DEFENCE) * growth);
            }
        }
    } else if (mode == 8 && boss && side == 1 && tally.addDamage) {
        // Here the hit counts twice on purpose of the two records: once in the battle's total and
        // once against the boss's own HP.
        tally.addDamage(taken);
        get(HP) += amount;
    } else {
        get(HP) += amount;
    }
    // Holds the full loss even when it exceeds the HP that was left.
    if (amount < 0) lastDamage = taken;
    hpBarDirty = 1;
    if (get(HP) > get(MAX_HP)) set(HP, get(MAX_HP));
    if (amount < 0) hitFlashLevel = 0.0f;
    // HP stays between 0 and the maximum for readers, and the return value reports a player whose
    // HP is now 0.
    if (get(HP) < 0) set(HP, 0);
    return get(HP) <= 0;
}
