#pragma once
#include <cstdint>
#include <string>

#include "battle/DAMAGEINFO.h"
#include "graphics/RXTicker.h"

class RXAnimationInfo;

// One running ability on an actor (at most one per ability type): it ticks damage or healing
// over time, shows a shield or a tint, and when its time runs out puts the actor's factor of
// its type back to the start value. The actor owns its list. Frame thread only.
struct Buff {
    int type = -1;
    std::uint8_t active = 0;
    float duration = 0.0f;
    float timeLeft = 0.0f;
    RXTicker effectTicker;
    RXTicker shieldTicker;
    int effectRow = -1;
    RXAnimationInfo* effectAnimation = nullptr;
    // damage: the amount a tick applies, or the shield's remaining amount.
    DAMAGEINFO damageRecord;
    float tickTimer = 1.0f;
    std::uint8_t tickToggle = 0;
    int value = 0;
    std::string text;
    std::uint8_t debuff = 0;
};

// A rising text over an actor; queued texts wait their delay (plain frame time) first.
struct BuffText {
    std::uint8_t shown = 1;
    std::uint8_t weak = 0;
    std::string text;
    float time = 0.0f;
    float alpha = 1.0f;
    float delay = 0.0f;
};

// What addBuff hands setBuff: the type, duration, effect and per-tick amount of one ability.
struct BuffTemplate {
    int type = -1;
    float duration = 0.0f;
    int effectRow = -1;
    RXAnimationInfo* effectAnimation = nullptr;
    RXInteger damage;
    int value = 0;
};
