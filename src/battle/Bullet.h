#pragma once
#include <array>
#include <cstdint>

#include "battle/DAMAGEINFO.h"
#include "graphics/RXTicker.h"
#include "platform/Geometry.h"
#include "player/SkillInfo.h"

class Player;
class RXAnimationInfo;
struct AREARECT;

// One projectile: it flies from a launch point straight, across the field or homing on a
// target and deals its damage record to the first actors its area meets (kind 12 stays where
// it was launched and spawns effects along its own animation). The projectile manager owns
// it. Frame thread only.
class Bullet {
public:
    enum KIND : int { STRAIGHT = 2, POINT = 3, HOMING = 5, STRAIGHT_2 = 6, SPAWNER = 12 };
    static constexpr int kHitList = 10;

    Bullet();
    Bullet(const Bullet&) = delete;
    Bullet& operator=(const Bullet&) = delete;

    void init(int kind, RXAnimationInfo* animation, int row, platform::Vec2 position, Player* owner);
    void setTargetPos(platform::Vec2 point);
    // One frame; true when it is done and must be deleted.
    bool paint();
    bool hitCheck(Player* actor, const AREARECT* area);
    void setHit(Player* actor);
    bool inHitList(const Player* actor) const;

    int kind = 0;
    int row = 0;
    int effectRow = 0;
    int maxTargets = -1;
    float effectSize = 1.0f;
    SkillInfo skill;
    DAMAGEINFO damageRecord;
    std::uint8_t homing = 0;
    platform::Vec2 position;
    platform::Vec2 screenPos;
    std::uint8_t side = 0;
    platform::Vec2 aimPoint;
    Player* owner = nullptr;
    Player* target = nullptr;
    RXAnimationInfo* effectAnimation = nullptr;
    RXAnimationInfo* animation = nullptr;
    RXTicker ticker;
    float speed = 1.0f;
    float heading = 0.0f;
    float turnRate = 0.1f;
    float drawScale = 1.0f;
    std::uint8_t facing = 0;
    std::uint8_t rotates = 1;
    std::uint8_t directDamage = 1;
    std::uint8_t costume = 0;
    std::array<Player*, kHitList> hitList{};
    std::uint8_t finished = 0;
    std::uint8_t alive = 0;

private:
    bool straightKind() const { return kind == STRAIGHT || kind == STRAIGHT_2; }
    void fly(float dt);
    void spawn();
    void drainFor(const RXInteger& amount);
};
