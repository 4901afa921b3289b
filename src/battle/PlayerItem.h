#pragma once
#include "battle/Player.h"

// A pickup on the battlefield, drawn from the HUD animation: it appears, waits 5 s of battle
// time (held while a tutorial runs) and expires, or is picked up by the first own actor that
// reaches it, easing toward the hero while the hero is near. Picking up grants nothing by
// itself. Nothing in the battle spawns one (the manager's addItem has no caller). Frame thread.
class PlayerItem : public Player {
public:
    static constexpr int kAppearRow = 44;
    static constexpr int kIdleRow = 45;
    static constexpr int kRemoveRow = 46;
    static constexpr int kExpireRow = 47;
    static constexpr int kTutorialRow = 63;
    static constexpr float kLifeSeconds = 5.0f;
    static constexpr float kPullRange = 250.0f;
    static constexpr float kPullRate = 5.0f;

    PlayerItem();

    using Player::init;
    void init(int id);
    void paint() override;
    void setMotion(int m) override;
    void drawMotionIdle() override;
    void drawMotionDie() override;
    void drawMotionRemove() override;
    void drawMotionGen() override;
    void setAni(int, int) {}
    // Whether an own actor picked it up this frame.
    bool checkGet();

    int value = 0;
    AREAINFO* pickArea = nullptr;
};
