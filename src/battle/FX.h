#pragma once
#include <cstdint>

#include "battle/DAMAGEINFO.h"
#include "battle/Player.h"
#include "graphics/RXTicker.h"
#include "platform/Geometry.h"
#include "player/SkillInfo.h"

class Player;
class RXAnimationInfo;
class RXGraphics;

// One animation played on the battlefield (sparks, skill animations, impact marks). Besides
// drawing, an effect can carry a damage record and hit the actors its own frames touch on its
// own timed hit frames; its frames can shake or zoom the camera and play sounds. The effect
// manager owns it and reuses it. Frame thread only.
class FX {
public:
    enum KIND : int { KIND_NORMAL = 0, KIND_ENTRANCE = 4 };
    // A duration of this many seconds lives until the first play of the row ends.
    static constexpr float kOnePlay = 9999.0f;

    FX();
    FX(const FX&) = delete;
    FX& operator=(const FX&) = delete;

    void init(int kind, RXAnimationInfo* animation, int row, float duration, const platform::Vec2* position, float size,
              std::uint8_t follow, float speed);
    void setCanHitCheck(std::uint8_t on);
    // The hit frames of a row: every frame whose area 0 exists and is not a play-only mark.
    void setAttackInfo(int row);
    // One frame; true when the effect is done.
    bool paint();
    void setHit(Player* actor);
    bool drawAni(RXAnimationInfo* ani, platform::Vec2 point, int row, RXTicker* ticker, bool draw);

    std::uint8_t hitCheck = 0;
    std::uint8_t inUse = 0;
    std::uint8_t buffApplied = 0;
    int kind = 0;
    int row = 0;
    int phase = 0;
    float size = 1.0f;
    std::uint8_t maxTargets = 0;
    std::uint8_t follow = 0;
    std::uint8_t alive = 0;
    std::uint8_t side = 0;
    std::uint8_t deal = 1;
    std::uint8_t hitsDone = 0;
    std::uint8_t facing = 0;
    platform::Vec2 position;
    platform::Vec2 screenPos;
    Player* owner = nullptr;
    Player* entranceActor = nullptr;
    DAMAGEINFO damageRecord;
    SkillInfo skill;
    SkillInfo* skillTotal = nullptr;
    RXAnimationInfo* animation = nullptr;
    RXTicker ticker;
    RXGraphics* renderer = nullptr;
    float duration = 0.0f;
    float age = 0.0f;
    int costume = 0;
    Player::AttackInfo hitSchedule;

private:
    bool drawNormalFX();
    void runHits();
};
