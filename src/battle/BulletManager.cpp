// BulletManager: the 50 projectile slots, painting in slot order, owner bookkeeping.
#include "battle/BulletManager.h"

#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"

// Projectiles go first, while the animation they may point to is still loaded. The lock taken in
// init is then released before the data is freed.
BulletManager::~BulletManager() {
    removeAll();
    if (animation && RXGraphics::hasInstance()) {
        RXGraphics* g = RXGraphics::Instance();
        g->lockAni(animation, false);
        g->freeAniData(animation, true);
    }
}

void BulletManager::init() {
    RXGraphics* g = RXGraphics::Instance();
    // A repeated init keeps the animation it already has, so the single unlock in the destructor
    // matches a single lock. After a failed load the pointer stays null and the next init tries
    // again.
    if (!animation) {
        animation = g->findAnimation(kAnimationName);
        if (!animation) animation = g->loadAniData(kAnimationName, g->scale, true, false, true);
        if (animation) g->lockAni(animation, true);
    }
    removeAll();
}

Bullet* BulletManager::findEmtpy() {
    for (auto& slot : slots) {
        if (slot) continue;
        slot = std::make_unique<Bullet>();
        return slot.get();
    }
    return nullptr;
}

void BulletManager::paint() {
    RXGraphics* g = RXGraphics::Instance();
    const MapManager* map = GameManager::Instance()->mapManager.get();
    g->setAniSize(map ? map->zoom : 1.0f);
    // Lists the occupied slots before painting: with slots 0 and 2 in use, drawOrder starts 0, 2
    // and count is 2. A projectile launched during painting into an unlisted slot waits for the
    // next frame.
    count = 0;
    for (int i = 0; i < kSlots; ++i)
        if (slots[static_cast<std::size_t>(i)]) drawOrder[static_cast<std::size_t>(count++)] = i;
    for (int k = 0; k < count; ++k) {
        auto& slot = slots[static_cast<std::size_t>(drawOrder[static_cast<std::size_t>(k)])];
        if (slot && slot->paint()) slot.reset();
    }
    g->setAniSize(1.0f);
}

void BulletManager::checkOwner(Player* actor) {
    for (auto& b : slots) {
        if (!b) continue;
        if (b->owner == actor)
            b->owner = nullptr;
        else if (b->target == actor)
            b->target = nullptr;
        // The hit list only compares pointers, but a freed actor's address can be reused.
        for (Player*& entry : b->hitList)
            if (entry == actor) entry = nullptr;
    }
}

void BulletManager::removeAll() {
    for (auto& b : slots) b.reset();
    count = 0;
}

// Counts the slots as they are now, whereas count dates from the last paint.
int BulletManager::liveCount() const {
    int n = 0;
    for (const auto& b : slots) n += b ? 1 : 0;
    return n;
}
