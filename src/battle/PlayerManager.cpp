// PlayerManager: creation and release, the animation cache, removal and the references a
// leaving actor takes with it, lookups, the paint passes and the draw order.
#include "battle/PlayerManager.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleModeHooks.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/PlayerHero.h"
#include "engine/RXRandomUtility.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"

namespace {

// Not owned, and the destructor leaves it alone: setActive(nullptr) has to accompany the end of
// the manager it points to.
PlayerManager* g_active = nullptr;

PlayerBattleInfo* playerManagerProfile() { return UserDataManager::Instance()->getPlayerBattleInfo(); }

NormalBattleInfo* normalDeck() {
    PlayerBattleInfo* p = playerManagerProfile();
    return p ? p->getNormalBattleInfo() : nullptr;
}

MapManager* battleMap() { return GameManager::Instance()->mapManager.get(); }

int playerManagerBattleMode() { return GameManager::Instance()->stageInfo.battleMode; }

// A float truncated toward zero into an int, as the order keys are.
int truncKey(float v) { return RXGraphics::truncToInt(v); }

// Starting value of the maximum in calDrawOrder, so ownFrontX reads -9999 while no own actor is
// alive.
constexpr float kNoOwnFront = -9999.0f;
// The enemy front starts this many map widths out: on a map 2000 wide it reads 20000 while no
// enemy is alive.
constexpr float kEnemyFrontWidths = 10.0f;
constexpr float kMaxNearby = 99999.0f;

}  // namespace

PlayerManager* PlayerManager::getActive() { return g_active; }

void PlayerManager::setActive(PlayerManager* manager) { g_active = manager; }

// --- Creation and release

PlayerManager::PlayerManager() : graphics(RXGraphics::Instance()) {
    commonHeroAni = graphics->loadAniData("common_hero", graphics->scale, true, false, true);
    pool.reserve(kPoolStart);
    // Each actor is its own allocation, so the raw pointers in slots stay valid when the vector
    // grows and moves its elements.
    for (int i = 0; i < kPoolStart; ++i) pool.push_back(std::make_unique<Player>());
    slots.fill(nullptr);
    aniCache.fill(nullptr);
    genCounter = 0;
}

PlayerManager::~PlayerManager() {
    // Only forgotten, not given back: these slots refer to actors that slots 0 to 49 own, and
    // releasing them here too would release them twice.
    for (int i = kHeroSlot; i < kSlots; ++i) slots[static_cast<std::size_t>(i)] = nullptr;
    PlayerBattleInfo* p = playerManagerProfile();
    NormalBattleInfo* deck = normalDeck();
    MapManager* map = battleMap();
    for (int i = 0; i < kFieldSlots; ++i) {
        Player*& actor = slots[static_cast<std::size_t>(i)];
        if (!actor) continue;
        // Nothing outside may keep pointing at an actor that goes.
        if (p && p->heroActor == actor) p->heroActor = nullptr;
        if (deck) {
            for (Player*& entry : deck->onField)
                if (entry == actor) entry = nullptr;
        }
        if (map && map->target == actor) map->target = nullptr;
        giveBack(actor);
        actor = nullptr;
    }
    for (RXAnimationInfo*& ani : aniCache) {
        if (ani) graphics->freeAniData(ani, true);
        ani = nullptr;
    }
    pool.clear();
    if (commonHeroAni) graphics->freeAniData(commonHeroAni, true);
}

// Empties the field but keeps the pool and the animation cache, so the next stage can reuse both.
void PlayerManager::releasePlayer() {
    slots[kHeroSlot] = slots[kUnusedSlot] = slots[kBossSlot] = nullptr;
    for (int i = 0; i < kFieldSlots; ++i) {
        Player*& actor = slots[static_cast<std::size_t>(i)];
        if (!actor) continue;
        // Has to come before giveBack, which may delete the actor while others still target it.
        checkTarget(actor);
        if (MapManager* map = battleMap(); map && map->target == actor) map->target = nullptr;
        giveBack(actor);
        actor = nullptr;
    }
    orderDirty = 1;
    // The scene layer's scheduled callbacks have no scheduler here; the keys are dropped.
    scheduleKeys.clear();
    // The lookups check their index against these counts, so they return null until calDrawOrder
    // rebuilds the lists.
    drawCount = enemyCount = ownCount = itemCount = 0;
}

// Appends to what the constructor made: after one call the pool has grown from 50 actors to 100.
void PlayerManager::init() { initDummyPlayer(kPoolStart); }

void PlayerManager::initDummyPlayer(int n) {
    for (int i = 0; i < n; ++i) pool.push_back(std::make_unique<Player>());
}

// The pool keeps ownership, so the caller must not delete the result. The actor is not on the
// field until something puts it in a slot.
Player* PlayerManager::addEmptyPlayer() {
    pool.push_back(std::make_unique<Player>());
    return pool.back().get();
}

// Covers the reference slots as well as the field, since the hero or boss slot may point at a
// pooled actor. The slots must be emptied before the pool, because isPooled finds an actor by
// looking through it.
void PlayerManager::removeDummyPlayer() {
    // Field actors from the pool go with it: their slots must not keep them.
    for (int i = 0; i < kSlots; ++i) {
        if (isPooled(slots[static_cast<std::size_t>(i)])) slots[static_cast<std::size_t>(i)] = nullptr;
    }
    pool.clear();
    orderDirty = 1;
}

// --- Animation cache

RXAnimationInfo* PlayerManager::getPlayerAni(const std::string& name) {
    // A table cell becomes part of a file name: only a plain name may reach the loader.
    if (!MapManager::isPlainName(name)) return nullptr;
    // A hit costs no load. The whole cache is searched before a free entry is taken, so one name
    // does not fill two entries.
    for (RXAnimationInfo* ani : aniCache)
        if (ani && ani->name == name) return ani;
    for (RXAnimationInfo*& ani : aniCache) {
        if (ani) continue;
        // A failed load leaves the entry null, so it stays free and the next request for that name
        // tries again.
        ani = graphics->loadAniData(name, graphics->scale, true, false, true);
        return ani;
    }
    return nullptr;
}

// --- Removal

bool PlayerManager::isPooled(const Player* actor) const {
    if (!actor) return false;
    for (const auto& p : pool)
        if (p.get() == actor) return true;
    return false;
}

// Leaves slots and outside references to the caller. A pooled actor stays allocated with its old
// fields, so a forgotten pointer to it would not dangle but would later show whichever actor
// reuses it.
void PlayerManager::giveBack(Player* actor) {
    if (!actor) return;
    if (isPooled(actor))
        actor->inUse = 0;
    else
        delete actor;
}

// Takes the lowest gap, so a newcomer can land in front of older actors in slot order, which
// decides between equal draw keys.
int PlayerManager::firstFreeSlot() const {
    for (int i = 0; i < kFieldSlots; ++i)
        if (!slots[static_cast<std::size_t>(i)]) return i;
    return kNoSlot;
}

// Clears what other field actors, the profile, the deck, the effects and the bullets hold. It does
// not touch the slots or the map's camera target, which the callers clear themselves, and it must
// run while the actor still exists.
void PlayerManager::checkTarget(Player* actor) {
    if (!actor) return;
    for (int i = 0; i < kFieldSlots; ++i) {
        Player* other = slots[static_cast<std::size_t>(i)];
        if (other && other->attackTarget == actor) other->attackTarget = nullptr;
    }
    if (PlayerBattleInfo* p = playerManagerProfile(); p && p->heroActor == actor) p->heroActor = nullptr;
    if (NormalBattleInfo* deck = normalDeck()) {
        for (Player*& entry : deck->onField)
            if (entry == actor) entry = nullptr;
    }
    GameManager* scene = GameManager::Instance();
    // Either manager may be absent, so each is asked separately.
    if (scene->fxManager) scene->fxManager->checkPlayer(actor);
    if (scene->bulletManager) scene->bulletManager->checkOwner(actor);
}

// Takes an actor off at once instead of waiting for removeNow. Unlike takeOff it counts no kill
// and does not call the actorLeft hook. An actor that is in no field slot is left untouched and is
// not given back.
void PlayerManager::removeImmediatelyPlayer(Player* actor) {
    if (!actor) return;
    for (int i = 0; i < kFieldSlots; ++i) {
        if (slots[static_cast<std::size_t>(i)] != actor) continue;
        checkTarget(actor);
        // The references go with it, or they would point at a freed or reused actor.
        for (int r = kHeroSlot; r < kSlots; ++r)
            if (slots[static_cast<std::size_t>(r)] == actor) slots[static_cast<std::size_t>(r)] = nullptr;
        if (MapManager* map = battleMap(); map && map->target == actor) map->target = nullptr;
        graphics->resetTicker(&actor->bodyTicker, -1);
        giveBack(actor);
        slots[static_cast<std::size_t>(i)] = nullptr;
        orderDirty = 1;
        // Rebuilt at once so that no list still names the emptied slot. This also takes off other
        // actors whose removeNow is set, so a caller looping over a side list must expect it to
        // change.
        calDrawOrder();
        return;
    }
}

// Expects an occupied field slot. Everything that reads the actor, from its side to the hook and
// checkTarget, has to stay ahead of giveBack, after which the pointer may be deleted.
void PlayerManager::takeOff(int slot) {
    Player* actor = slots[static_cast<std::size_t>(slot)];
    if (slots[kHeroSlot] == actor) slots[kHeroSlot] = nullptr;
    if (slots[kBossSlot] == actor) slots[kBossSlot] = nullptr;
    if (MapManager* map = battleMap(); map && map->target == actor) map->target = nullptr;
    // Every side 1 actor that leaves this way counts as a kill, whatever set its removeNow.
    if (actor->side == 1) {
        if (PlayerBattleInfo* p = playerManagerProfile()) p->killCount += 1;
    } else if (NormalBattleInfo* deck = normalDeck()) {
        // The deck slot this unit fills may field it again. Only the slot whose on-field
        // entry is this actor: a second copy of the unit keeps its own slot taken.
        auto& records = deck->getCurrDeck();
        for (int j = 0; j < deck->getSlotCount(); ++j) {
            PlayerInfo* record = records[static_cast<std::size_t>(j)];
            Player*& entry = deck->onField[static_cast<std::size_t>(j)];
            // The pointer tells two copies of a unit apart: if copies fill places 0 and 2 and the
            // second leaves, only entry 2 is cleared. An entry whose record no longer matches is
            // passed over here and cleared by pointer in checkTarget.
            if (!record || entry != actor || record->getInt(PlayerInfo::DATA_ID) != actor->dataId() ||
                record->getNFT_ID() != actor->getNFT_ID())
                continue;
            entry = nullptr;
            break;
        }
    }
    if (playerManagerBattleMode() == 19) {
        if (slots[kManaStoneSlotA] == actor) slots[kManaStoneSlotA] = nullptr;
        if (slots[kManaStoneSlotB] == actor) slots[kManaStoneSlotB] = nullptr;
    }
    // The versus modes' per-side references come with the arena's battle; slot 51 is never set.
    if (slots[kUnusedSlot] == actor) slots[kUnusedSlot] = nullptr;
    // A versus actor that leaves the field leaves the arena's side lists too: the versus frame
    // reads them every frame (a hero removed in the frame it fell was read after its deletion).
    if (const auto& actorLeft = UserDataManager::Instance()->getBattleModeHooks().actorLeft) actorLeft(actor);
    checkTarget(actor);
    graphics->resetTicker(&actor->bodyTicker, -1);
    giveBack(actor);
    slots[static_cast<std::size_t>(slot)] = nullptr;
    orderDirty = 1;
}

// --- Lookups

Player* PlayerManager::versusTarget(int side) const {
    if (side == 1) return slots[kHeroSlot];
    for (int e = 0; e < enemyCount; ++e)
        if (Player* p = getEnemy(e); p && p->kind() == Player::KIND_HERO) return p;
    return nullptr;
}

// True for an empty list too, so it cannot tell a beaten wave from one that is not listed yet.
// Corpses still playing their death do not hold it back.
bool PlayerManager::isEnemayAllDead() const {
    for (int i = 0; i < enemyCount; ++i)
        if (getEnemy(i)->motion != Player::DIE) return false;
    return true;
}

Player* PlayerManager::findTeamPlayer(int id) {
    // Searched from slot 49 down, so among several copies of a unit the one in the highest slot is
    // returned, even if it is dying.
    for (int i = kFieldSlots - 1; i >= 0; --i) {
        Player* a = slots[static_cast<std::size_t>(i)];
        if (a && a->side == 0 && a->dataId() == id) return a;
    }
    return nullptr;
}

Player* PlayerManager::findNearbyPlayer(Player* from, unsigned char enemySide) {
    if (!from) return nullptr;
    Player* best = nullptr;
    float bestDistance = kMaxNearby;
    const int n = enemySide ? enemyCount : ownCount;
    for (int i = 0; i < n; ++i) {
        Player* a = enemySide ? getEnemy(i) : getHero(i);
        // Enemies must stand strictly to the right of the searcher and own actors strictly to the
        // left. From x 300 with enemies at 250, 340 and 500, the first is behind and 340 wins at
        // distance 40. An actor at the same x, the searcher included, is not found.
        const bool ahead = enemySide ? a->mapPos.x > from->mapPos.x : a->mapPos.x < from->mapPos.x;
        if (!ahead || !a->canHit()) continue;
        const float d = std::fabs(a->mapPos.x - from->mapPos.x);
        if (d < bestDistance) {
            bestDistance = d;
            best = a;
        }
    }
    return best;
}

Player* PlayerManager::findRndPlayer(Player*, unsigned char enemySide) {
    const int n = enemySide ? enemyCount : ownCount;
    // An empty list would make the upper bound below -1, so it ends here. The pick does not ask
    // canHit, so a dying actor can come back.
    if (n <= 0) return nullptr;
    const int i = RXRandomUtility::getRandomIntValue(0, n - 1, RXRandomUtility::m_randomEngine);
    return enemySide ? getEnemy(i) : getHero(i);
}

// The hero has place 0, deck slot j has place j + 1, and -1 means no place. Only the id is
// compared, so with two copies of a unit in slots 1 and 3 both get place 2.
int PlayerManager::getPosIdx(Player* actor) {
    if (!actor) return -1;
    if (actor->kind() == Player::KIND_HERO) return 0;
    NormalBattleInfo* deck = normalDeck();
    if (!deck) return -1;
    for (int j = 0; j < deck->getSlotCount(); ++j) {
        PlayerInfo* record = deck->getSlot(j);
        if (record && record->getInt(PlayerInfo::DATA_ID) == actor->dataId()) return j + 1;
    }
    return -1;
}

// --- Passes

template <class Pass>
void PlayerManager::inDrawOrder(Pass pass) {
    const MapManager* map = battleMap();
    // Compared by address until the loop meets it in the list, so a target that is not on the
    // field is never dereferenced.
    Player* focus = map ? map->target : nullptr;
    bool focusDrawn = false;
    for (int i = 0; i < drawCount; ++i) {
        Player* a = getPlayer(i);
        if (!a) continue;
        if (a == focus) {
            focusDrawn = true;
            continue;
        }
        pass(a);
    }
    // The focus actor last, over all others; only while it is on the field.
    if (focusDrawn) pass(focus);
}

void PlayerManager::prePaint() {
    // Removals happen here, ahead of the three passes. An actor that sets removeNow while painting
    // therefore still gets its postPaint and HP bar, and leaves at the next rebuild.
    calDrawOrder();
    inDrawOrder([](Player* a) { a->prePaint(); });
}

void PlayerManager::paint() {
    // Advances once per call, so paint must run once a frame: 0.016 s at time scale 2 adds 0.032,
    // and a scale of 0 stops the battle clock.
    battleTime += graphics->frameTime * graphics->battleTimeScale;
    inDrawOrder([](Player* a) { a->paint(); });
}

void PlayerManager::postPaint() {
    inDrawOrder([](Player* a) { a->postPaint(); });
}

// Walks the plain draw order, without moving the camera's focus actor to the end. The hero gets an
// HP bar but no name from here.
void PlayerManager::drawPlayerHP() {
    for (int i = 0; i < drawCount; ++i) {
        Player* a = getPlayer(i);
        if (!a) continue;
        a->drawHP();
        if (a != slots[kHeroSlot]) a->drawNickName();
    }
}

void PlayerManager::drawPlayerMapPos() {
    // Drawn first so that the actors' marks land on top of it.
    graphics->drawAniOneFrame(RXShell::get().hudAnimation(), graphics->centerX,
                              graphics->centerY - 200.0f * graphics->scale, Player::kHudMapRow, 13, nullptr);
    for (int i = 0; i < drawCount; ++i)
        if (Player* a = getPlayer(i)) a->drawMapPos();
}

namespace {
// Stable as std::stable_sort, in place: the lists are one field's actors, sorted every frame,
// and std::stable_sort takes a heap buffer at every call.
template <class It, class Less>
void stableSortSmall(It first, It last, Less less) {
    // Insertion sort: each value moves left past the greater ones and stops at an equal one, which
    // is what keeps it stable. That needs a strict comparison; with <= equal entries would swap.
    // The cost is quadratic, which the 50 field slots keep small.
    for (It i = first; i != last; ++i) {
        auto v = *i;
        It j = i;
        for (; j != first && less(v, *(j - 1)); --j) *j = *(j - 1);
        *j = v;
    }
}
}  // namespace

// Rebuilds all lists from the field slots in one sweep. Leaving actors are taken off before they
// can be listed, so every listed slot is occupied and the code below uses getEnemy and getHero
// without null checks.
void PlayerManager::calDrawOrder() {
    drawCount = enemyCount = ownCount = itemCount = 0;
    for (int i = 0; i < kFieldSlots; ++i) {
        Player* a = slots[static_cast<std::size_t>(i)];
        if (!a) continue;
        if (a->removeNow) {
            takeOff(i);
            continue;
        }
        // Whole units only: y 312.2 and 312.9 share key 312 and keep slot order, so movement
        // within one unit does not swap two actors.
        int key = truncKey(a->mapPos.y);
        // A living enemy at y 312 gets key 10312 and is drawn after the own actors. Once it dies
        // its key falls back to 312 and it sorts among them.
        if (a->side == 1 && a->motion != Player::DIE) key = truncKey(static_cast<float>(key) + kEnemyDrawKey);
        drawList[static_cast<std::size_t>(drawCount++)] = DrawEntry{i, key};
        // A pickup is nobody's opponent or ally: it is listed on its own only.
        if (a->isItem)
            itemList[static_cast<std::size_t>(itemCount++)] = i;
        else if (a->side == 1)
            enemyList[static_cast<std::size_t>(enemyCount++)] = i;
        else
            ownList[static_cast<std::size_t>(ownCount++)] = i;
    }
    // Stable: equal x keep slot order. The first entries are each side's front.
    auto x = [this](int slot) { return slots[static_cast<std::size_t>(slot)]->mapPos.x; };
    // Ascending for enemies and descending for own actors, so index 0 is in both cases the one
    // furthest toward the other side. Corpses stay in the lists, which is why the front positions
    // below test the motion again.
    stableSortSmall(enemyList.begin(), enemyList.begin() + enemyCount, [&](int a, int b) { return x(a) < x(b); });
    stableSortSmall(ownList.begin(), ownList.begin() + ownCount, [&](int a, int b) { return x(a) > x(b); });

    const MapManager* map = battleMap();
    enemyFrontX = kEnemyFrontWidths * (map ? map->mapWidth : 0.0f);
    for (int i = 0; i < enemyCount; ++i) {
        const Player* a = getEnemy(i);
        if (a->motion != Player::DIE) enemyFrontX = std::min(enemyFrontX, a->mapPos.x);
    }
    ownFrontX = kNoOwnFront;
    for (int i = 0; i < ownCount; ++i) {
        const Player* a = getHero(i);
        if (a->motion != Player::DIE) ownFrontX = std::max(ownFrontX, a->mapPos.x);
    }

    // drawList was refilled above in slot order and stays that way when the flag is clear.
    if (!orderDirty) return;
    if (bubbleSortDrawList) {
        for (int pass = 0; pass < drawCount - 1; ++pass) {
            // Each pass carries the largest remaining key to the end, so the next can stop one
            // entry earlier. Only a strictly greater key swaps, which leaves equal keys in slot
            // order.
            for (int i = 0; i + 1 < drawCount - pass; ++i) {
                if (drawList[static_cast<std::size_t>(i)].key > drawList[static_cast<std::size_t>(i + 1)].key)
                    std::swap(drawList[static_cast<std::size_t>(i)], drawList[static_cast<std::size_t>(i + 1)]);
            }
        }
        return;
    }
    // Further up the screen first; equal keys keep slot order.
    stableSortSmall(drawList.begin(), drawList.begin() + drawCount,
                    [](const DrawEntry& a, const DrawEntry& b) { return a.key < b.key; });
}

// Without a hero nothing is stored, so the setting has to be applied again after the hero is
// placed.
void PlayerManager::setHeroAutoPlay(unsigned char on) {
    Player* hero = slots[kHeroSlot];
    if (!hero) return;
    hero->autoPlay = on;
    // Only standing and walking are exchanged; an attack, skill or death in progress is not cut
    // short.
    if (on && hero->motion == Player::IDLE) hero->setMotion(Player::WALK);
    if (!on && hero->motion == Player::WALK) hero->setMotion(Player::IDLE);
    for (int k = 0; k < 3; ++k) {
        SkillInfo& s = hero->skillSlots[static_cast<std::size_t>(k)];
        // Switching on starts each reached skill at its full cooldown, even if auto play was
        // already on, so a repeated call delays the casts again. A skill not reached has its timer
        // stopped in both cases. The three timer ids must stay consecutive, as k is added to the
        // first.
        if (on && s.getInt(SkillInfo::REACHED) == 1)
            hero->setDelay(Player::TIMER_SKILL_1 + k, s.cooldownSeconds, 1);
        else
            hero->stopDelay(Player::TIMER_SKILL_1 + k);
    }
}
