#pragma once
#include <memory>
#include <vector>

#include "battle/FX.h"

class Player;
class RXAnimationInfo;

// The battle's pool of effects: 50 made up front, reused, grown when all are busy up to a cap
// that normal play never reaches (a runaway caller gets null, not unbounded memory). addFX
// starts one; paint draws them every playing frame. The battle scene creates it at loading
// step 30 with the shared effect animation and deletes it with the battle. Frame thread only.
class FXManager {
public:
    static constexpr int kPoolStart = 50;
    static constexpr int kPoolCap = 512;
    // The shared effect animation: the same one serves the skill rows and the hit sparks.
    static constexpr const char* kAnimationName = "skill";

    FXManager() = default;
    ~FXManager();
    FXManager(const FXManager&) = delete;
    FXManager& operator=(const FXManager&) = delete;

    // Takes the shared animation from the renderer's cache (or loads and locks it), then
    // fills the pool.
    void init();
    // The first free effect; grows the pool when all are busy; null at the cap.
    FX* findEmtpy();
    // Null for a non-entrance kind whose row is not a row of the animation (the shared one
    // when none is given).
    FX* addFX(int kind, RXAnimationInfo* animation, int row, float duration, const platform::Vec2* position, float size,
              std::uint8_t follow, float speed);
    void paint();
    // An actor left the field: the effects forget it.
    void checkPlayer(Player* actor);
    void removeAll();
    int inUseCount() const;

    RXAnimationInfo* animation = nullptr;
    RXAnimationInfo* secondAnimation = nullptr;
    std::vector<std::unique_ptr<FX>> pool;
};
