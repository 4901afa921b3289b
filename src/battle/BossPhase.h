#pragma once
#include <cstdint>

#include "engine/RXInteger.h"

// The health phases of a boss whose own HP never falls (guild boss, the first dungeon's
// boss): every hit adds to the total and eats into the phase HP; a hit that uses the phase up
// starts the next, larger phase and hardens the boss. The boss's record owns the fields and
// works them for the battle (its BattleModeHooks::BossTally).
struct BossPhase {
    RXInteger total;
    RXInteger phaseHp;
    RXInteger phaseBaseHp;
    float growth = 1.0f;
    int count = 0;
    std::uint8_t changed = 0;
    // Set by every hit; the battle HUD flashes the boss plate once and clears it.
    std::uint8_t hit = 0;

    // The boss stands on the field: the first phase is its full HP.
    void start(const RXInteger& maxHp) {
        phaseHp = maxHp;
        phaseBaseHp = maxHp;
    }

    // Takes a hit (positive amount); returns how many phases it used up.
    int take(const RXInteger& amount) {
        total += amount;
        hit = 1;
        RXInteger left = amount;
        int used = 0;
        while (left > 0) {
            if (phaseHp > left) {
                phaseHp -= left;
                break;
            }
            left -= phaseHp;
            phaseBaseHp = phaseBaseHp * growth;
            // A phase of 0 HP would never end the loop.
            if (phaseBaseHp <= 0) phaseBaseHp = 1;
            phaseHp = phaseBaseHp;
            ++count;
            changed = 1;
            ++used;
        }
        return used;
    }
};
