#pragma once
#include <array>
#include <memory>

#include "battle/Bullet.h"

class Player;
class RXAnimationInfo;

// The battle's 50 projectile slots: findEmtpy gives a new projectile or null when all are in
// use (the launch then does nothing); paint flies, hits and draws them in slot order and
// deletes the finished ones. The battle scene creates it at loading step 40 and deletes it
// with the battle. Frame thread only.
class BulletManager {
public:
    static constexpr int kSlots = 50;
    static constexpr const char* kAnimationName = "cannonball";

    BulletManager() = default;
    ~BulletManager();
    BulletManager(const BulletManager&) = delete;
    BulletManager& operator=(const BulletManager&) = delete;

    // Takes "cannonball" from the renderer's cache (or loads and locks it); empties the slots.
    void init();
    Bullet* findEmtpy();
    void paint();
    // An actor left the field: projectiles forget it as owner or target.
    void checkOwner(Player* actor);
    void removeAll();
    int liveCount() const;

    RXAnimationInfo* animation = nullptr;
    int count = 0;
    std::array<std::unique_ptr<Bullet>, kSlots> slots;
    std::array<int, kSlots> drawOrder{};
};
