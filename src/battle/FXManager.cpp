// FXManager: the effect pool, starting effects and painting them.
#include "battle/FXManager.h"

#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"

FXManager::~FXManager() {
    // The effects hold plain pointers to the animations, so they go before those are freed.
    removeAll();
    // A renderer already gone took its cache, and the animations, with it.
    if (!RXGraphics::hasInstance()) return;
    RXGraphics* g = RXGraphics::Instance();
    for (RXAnimationInfo* a : {animation, secondAnimation})
        if (a) {
            g->lockAni(a, false);
            g->freeAniData(a, true);
        }
}

void FXManager::init() {
    RXGraphics* g = RXGraphics::Instance();
    // A repeated call keeps the animation already held, so the one lock matches the destructor's
    // one unlock.
    if (!animation) {
        animation = g->findAnimation(kAnimationName);
        if (!animation) animation = g->loadAniData(kAnimationName, g->scale, true, false, true);
        if (animation) g->lockAni(animation, true);
    }
    removeAll();
    for (int i = 0; i < kPoolStart; ++i) pool.push_back(std::make_unique<FX>());
}

// The pick is not marked here: until its inUse is set, another call returns the same effect.
FX* FXManager::findEmtpy() {
    for (auto& fx : pool)
        if (!fx->inUse) return fx.get();
    if (static_cast<int>(pool.size()) >= kPoolCap) return nullptr;
    pool.push_back(std::make_unique<FX>());
    return pool.back().get();
}

FX* FXManager::addFX(int kind, RXAnimationInfo* ani, int row, float duration, const platform::Vec2* position,
                     float size, std::uint8_t follow, float speed) {
    RXAnimationInfo* use = ani ? ani : animation;
    // An entrance skips this check and may start without an animation; for others, 52 rows allow 0
    // to 51.
    if (kind != FX::KIND_ENTRANCE && (!use || row < 0 || row >= static_cast<int>(use->rows.size()))) return nullptr;
    FX* fx = findEmtpy();
    if (!fx) return nullptr;
    fx->init(kind, use, row, duration, position, size, follow, speed);
    return fx;
}

void FXManager::paint() {
    RXGraphics* g = RXGraphics::Instance();
    const MapManager* map = GameManager::Instance()->mapManager.get();
    g->setAniColorF(1.0f, 1.0f, 1.0f);
    g->setAniSize(map ? map->zoom : 1.0f);
    // Index loop: a hit may start further effects, which can grow the pool.
    for (std::size_t i = 0; i < pool.size(); ++i) {
        // Growing the pool moves the owning pointers, not the effects, so this one stays valid
        // while it paints; clearing the pool from within its paint would destroy it.
        FX* fx = pool[i].get();
        if (fx->inUse && fx->paint()) fx->inUse = 0;
    }
    g->setAniSize(1.0f);
}

// The effects play on without the actor; only their pointers to it are cleared.
void FXManager::checkPlayer(Player* actor) {
    for (auto& fx : pool) {
        if (!fx->inUse) continue;
        if (fx->entranceActor == actor) fx->entranceActor = nullptr;
        if (fx->owner == actor) fx->owner = nullptr;
    }
}

// Destroys running effects too, so pointers from addFX end here; later starts grow the pool one by
// one.
void FXManager::removeAll() { pool.clear(); }

int FXManager::inUseCount() const {
    int n = 0;
    for (const auto& fx : pool) n += fx->inUse ? 1 : 0;
    return n;
}
