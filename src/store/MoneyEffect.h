#pragma once
#include <string>

#include "graphics/RXTicker.h"
#include "platform/Geometry.h"

// One small flying icon that shows where a gain goes: the gold (kind 0) and account
// experience (kind 1) of a gear sale scatter out of the magic box and fly to the top left
// under a "+amount" label; gold (kind 2) and box keys (kind 3) dropped by enemies fly straight
// from the enemy to the gold counter or the box. Positions are screen pixels (y downwards).
// The magic box owns the live effects (MagicBoxManager::moneyEffects), creates them and draws
// them after the box; each moves and draws itself until draw() reports it finished. Frame
// thread. A plain record: no virtual operations.
struct MoneyEffect {
    enum Kind : unsigned char { kSaleGold = 0, kSaleExp = 1, kDropGold = 2, kDropKey = 3 };
    enum Phase : unsigned char { kWaiting = 0, kScattering = 1, kFlyingHome = 2 };

    float heading = 0.0f;  // radians
    float speed = 0.0f;
    platform::Vec2 labelPosition;
    platform::Vec2 position;
    platform::Vec2 target;
    float turnRate = 0.0f;  // largest heading change per frame
    unsigned char kind = 0;
    RXTicker iconTicker;
    RXTicker labelTicker;
    unsigned char phase = kWaiting;
    float timer = 0.0f;  // seconds; also the icon's size while flying home
    int amount = 0;
    // "+amount", made when the label first shows and again only if the amount changes: the
    // label is drawn every frame the effect flies home.
    std::string labelText;
    int labelAmount = 0;

    // Kept for callers; does nothing.
    void init() {}
    // Moves (and for the sale kinds, steps through the phases) by the renderer's frame time
    // and draws; true once the icon has passed its target's height.
    bool draw();
    // The homing flight of one frame: a wait while the timer is at or above 1, then a step
    // along the heading, which turns towards the target by at most the turn rate.
    void flightStep(float dt);
};
