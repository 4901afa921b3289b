#pragma once
#include <cstdint>

#include "engine/RXInteger.h"

// One hit's damage record: the attacker fills it (Player::getDamage), the target resolves it
// (Player::setDamage) and the HP change follows. Every actor, projectile and effect owns one.
// Rates are per 10,000; multipliers are plain factors. A new record (and clear()) holds the
// start values: no damage, no flags, level 1, chain power 1, dealt rate 1.
struct DAMAGEINFO {
    RXInteger damage;
    float knockBack = 0.0f;
    float hitRatio = 0.0f;
    std::uint8_t chained = 0;
    int chainRate = 0;
    float chainPower = 1.0f;
    std::uint8_t critical = 0;
    int critRate = 0;
    float critPower = 0.0f;
    int critChainRate = 0;
    int critPoison = 0;
    int chainCritRate = 0;
    std::uint8_t countered = 0;
    std::uint8_t stunned = 0;
    int level = 1;
    std::uint8_t dodged = 0;
    int stunRate = 0;
    std::uint8_t isSkill = 0;
    // After the target's defence and rolls; never below 0.
    RXInteger finalDamage;
    // damage as getDamage left it: effects restore damage from it between targets.
    RXInteger baseDamage;
    float stunnedBonus = 0.0f;
    float dealtRate = 1.0f;

    void clear() { *this = DAMAGEINFO{}; }
    // Every field but the final damage (what a projectile or effect takes from its attacker).
    void copyHitFrom(const DAMAGEINFO& other) {
        RXInteger keep = finalDamage;
        *this = other;
        finalDamage = keep;
    }
};
