// PlayerManager: the spawns, the formation and spawn positions, the lobby's
// re-initialisation of the field and the passive abilities on actor stats.
#include <cmath>
#include <utility>

#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/PlayerHero.h"
#include "battle/PlayerItem.h"
#include "battle/PlayerManager.h"
#include "engine/RXRandomUtility.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "player/BuffInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

using Records = std::initializer_list<std::pair<int, int>>;

// Attack records {record, row} of each kind of actor.
constexpr std::pair<int, int> kHeroRecords[] = {{12, 5}, {0, 6},  {14, 22}, {2, 23}, {6, 11}, {3, 12}, {9, 13},
                                                {7, 14}, {4, 15}, {10, 16}, {8, 17}, {5, 18}, {11, 19}};
// Differs from kHeroRecords only in the third and fourth pairs: records 13 and 1 take the place of
// 14 and 2.
constexpr std::pair<int, int> kEnemyHeroRecords[] = {{12, 5}, {0, 6},  {13, 8},  {1, 9},  {6, 11}, {3, 12}, {9, 13},
                                                     {7, 14}, {4, 15}, {10, 16}, {8, 17}, {5, 18}, {11, 19}};
// The first attack's rows lie one below the heroes' (4 and 5 instead of 5 and 6), and records 8, 5
// and 11 are absent.
constexpr std::pair<int, int> kEnemyRecords[] = {{12, 4}, {0, 5},  {13, 8}, {1, 9},  {6, 11},
                                                 {3, 12}, {9, 13}, {7, 14}, {4, 15}, {10, 16}};

// Values of the enemy table's type column that addEnemy treats specially: 4 makes a self-playing
// PlayerHero, 5 only turns the enemy to facing 1, and 3 puts it on the centre line.
constexpr int kEnemyHeroType = 4;
constexpr int kEnemyFacingType = 5;
constexpr int kEnemyCentreType = 3;
constexpr int kEnemyFirstOnly = 10054;
constexpr int kEnemySecondOnly = 10055;
constexpr int kEnemyTypeColumn = 2;
constexpr int kEnemySecondAttackColumn = 12;
constexpr float kHeroSize = 0.95f;
constexpr float kEnemySize = 1.3f;
constexpr float kHeroSpawnX = 300.0f;
constexpr int kHeroVariant = 1;

bool startsWithoutSecondCooldown(int id) { return id == 11004 || id == 11012 || id == 13004; }

int playerManagerSpawnBattleMode() { return GameManager::Instance()->stageInfo.battleMode; }
bool playerManagerSpawnPlaying() { return GameManager::Instance()->state == GameManager::kStatePlaying; }

PlayerBattleInfo* playerManagerSpawnProfile() { return UserDataManager::Instance()->getPlayerBattleInfo(); }

template <std::size_t N>
void setRecords(Player* a, const std::pair<int, int> (&records)[N]) {
    for (const auto& [record, row] : records) a->setAttackInfo(record, row);
}

void setRecords(Player* a, Records records) {
    for (const auto& [record, row] : records) a->setAttackInfo(record, row);
}

// Timers 2 to 7 of a unit: all off, then the first attack ready and the healing period.
void unitTimers(Player* a) {
    for (int t = Player::TIMER_ATTACK_1; t <= Player::TIMER_HEAL; ++t) a->stopDelay(t);
    a->setDelay(Player::TIMER_ATTACK_1, 0.0f, 1);
    // The healing timer runs only for a unit with a healing value above 0; otherwise it stays
    // stopped by the loop above.
    if (a->getInt(Player::HEALING) > 0) a->setDelay(Player::TIMER_HEAL, Player::kHealPeriod, 1);
}

}  // namespace

// --- Map values

float PlayerManager::bandCentre() const {
    const MapManager* m = GameManager::Instance()->mapManager.get();
    return m ? m->centreY : 0.0f;
}
float PlayerManager::bandTop() const {
    const MapManager* m = GameManager::Instance()->mapManager.get();
    return m ? m->bandTop : 0.0f;
}
float PlayerManager::bandBottom() const {
    const MapManager* m = GameManager::Instance()->mapManager.get();
    return m ? m->bandBottom : 0.0f;
}
float PlayerManager::mapWidth() const {
    const MapManager* m = GameManager::Instance()->mapManager.get();
    return m ? m->mapWidth : 0.0f;
}
// Falls back to the graphics scale, not to 0 like the other map values, so that start positions
// multiplied by it do not collapse to x 0 before a map exists.
float PlayerManager::mapLoadScale() const {
    const MapManager* m = GameManager::Instance()->mapManager.get();
    return m ? m->loadScale : graphics->scale;
}

// --- Positions

float PlayerManager::getStagePosX(int place) const {
    // Negative offsets stand left of the start point, place 2 on it and place 6 ahead of it. At
    // scale 2, place 3 lies 640 to the left. An unknown place gives 0, the start point itself.
    constexpr float kOffsets[] = {-70.0f, -140.0f, 0.0f, -320.0f, -250.0f, -390.0f, 100.0f, -200.0f};
    if (place < 0 || place >= static_cast<int>(std::size(kOffsets))) return 0.0f;
    return kOffsets[place] * graphics->scale;
}

float PlayerManager::getGenStagePosY(int place) const {
    // Offsets from the centre line in units of v.
    constexpr float kRows[] = {0.0f, 1.0f, -1.0f, 0.0f, -1.0f, 1.0f, -0.5f, -3.0f};
    // v is half the band plus a scaled margin. With a band from 200 to 400, its centre at 300 and
    // scale 1, v is 125: place 1 stands at 425, 25 past the band's edge, and place 6 at 237.5.
    const float v = (bandBottom() - bandTop()) * 0.5f + 25.0f * graphics->scale;
    if (place < 0 || place >= static_cast<int>(std::size(kRows))) return bandCentre();
    return bandCentre() + kRows[place] * v;
}

// The distance from the centre is r + 1 sixths of the band's height: in a band 600 high, r = 1
// gives 200. Every call advances genCounter, which fixes the side here and the whole position in
// getGenPosY2.
float PlayerManager::getGenPosY() {
    const int r = RXRandomUtility::getRandomIntValue(0, 2, RXRandomUtility::m_randomEngine);
    ++genCounter;
    // Consecutive spawns alternate below and above the centre line.
    const float s = genCounter % 2 != 0 ? 1.0f : -1.0f;
    return bandCentre() + (bandBottom() - bandTop()) / 6.0f * static_cast<float>(r + 1) * s;
}

// Takes both side and distance from the counter without advancing it, so repeated calls give the
// same position until getGenPosY runs. Counter 5 gives three sixths of the band on the positive
// side.
float PlayerManager::getGenPosY2() const {
    const int n = genCounter;
    const float s = n % 2 != 0 ? 1.0f : -1.0f;
    // The double remainder keeps the step from 1 to 3 even for a negative counter: for -1 it is
    // (-1 + 3) % 3 + 1 = 3.
    return bandCentre() + (bandBottom() - bandTop()) / 6.0f * static_cast<float>(((n % 3) + 3) % 3 + 1) * s;
}

// The kind chooses how rows are spread over the band. For a band from 0 to 600, kind 2 puts rows 0
// and 1 at 150 and 450, kind 3 puts rows 0 to 2 at 0, 300 and 600, and the default steps by 200.
// The row is not clamped, so a larger one leaves the band.
float PlayerManager::getGenPosYInHeroBattle(int row, int kind) const {
    const float top = bandTop(), h = bandBottom() - bandTop();
    switch (kind) {
        case 1:
            return bandCentre();
        case 2:
            return top + h / 4.0f + static_cast<float>(row) * h / 2.0f;
        case 3:
            return top + static_cast<float>(row) * h / 2.0f;
        default:
            return top + static_cast<float>(row) * h / 3.0f;
    }
}

// --- Spawns

Player* PlayerManager::place(Player* actor, int slot, PlayerInfo* record, const platform::Vec2& pos) {
    // Shared last step of the record-based spawns: it enters the actor in its slot, initialises it
    // and marks the order as changed. Callers apply side, facing, motion and attack records
    // afterwards, so that init cannot overwrite them.
    slots[static_cast<std::size_t>(slot)] = actor;
    actor->init(record, getPlayerAni(record->aniName), &pos);
    orderDirty = 1;
    actor->invulnerable = 0;
    return actor;
}

// Fills the actor's three skill slots from the record. Only with startTimers, and only for a skill
// whose REACHED is 1, does a timer start; the other timers are explicitly stopped. The timer ids
// must be consecutive from TIMER_SKILL_1, because k is added to it.
void PlayerManager::copySkills(Player* actor, PlayerInfo* record, bool startTimers) {
    for (int k = 0; k < 3; ++k) {
        SkillInfo& s = actor->skillSlots[static_cast<std::size_t>(k)];
        s.paste(&record->skills[static_cast<std::size_t>(k)]);
        // The clamp works on the actor's slot, not on the record: a cooldown of -1 becomes 0 here
        // and the skill is ready at once.
        if (s.cooldownSeconds < 0.0f) s.cooldownSeconds = 0.0f;
        if (startTimers && s.getInt(SkillInfo::REACHED) == 1)
            actor->setDelay(Player::TIMER_SKILL_1 + k, s.cooldownSeconds, 1);
        else
            actor->stopDelay(Player::TIMER_SKILL_1 + k);
    }
    // The references point into this actor's own skillSlots, so they hold only as long as the
    // actor does. A plain Player has none and is passed over.
    if (auto* hero = dynamic_cast<PlayerHero*>(actor)) {
        for (int k = 0; k < 3; ++k)
            hero->skillRefs[static_cast<std::size_t>(k)] = &actor->skillSlots[static_cast<std::size_t>(k)];
    }
}

void PlayerManager::setHeroAttackInfo(Player* actor) {
    setRecords(actor, kHeroRecords);
    // Cleared after the records are set, so that no second area remains from them.
    actor->attackArea2 = nullptr;
}

// Sounds only during play and only for the player's own heroes. addArmy changes the kind of a role
// 2 unit before calling this, which keeps such a unit silent.
void PlayerManager::playJoinSound(Player* actor, PlayerInfo* record) {
    if (playerManagerSpawnPlaying() && actor->side == 0 && actor->kind() == Player::KIND_HERO) record->playEffect();
}

Player* PlayerManager::addHero(PlayerBattleInfo*, PlayerInfo* record, const platform::Vec2* pos, bool autoPlay,
                               bool enemySide) {
    const int slot = firstFreeSlot();
    // Checked before anything is created, so a full field or a null record leaves no actor behind.
    if (slot == kNoSlot || !record) return nullptr;
    Player* actor = record->getInt(PlayerInfo::KIND) == PlayerInfo::KIND_HERO ? new PlayerHero() : new Player();
    platform::Vec2 at;
    if (pos) {
        at = *pos;
    } else if (autoPlay) {
        // Without a given position, an auto-playing hero in battle mode 1 enters 50 units inside
        // the right edge, unscaled. In other modes x is 300 times the load scale, so 600 at a
        // scale of 2.
        at.x = playerManagerSpawnBattleMode() == 1 ? mapWidth() - 50.0f : kHeroSpawnX * mapLoadScale();
        at.y = getGenPosY();
    } else {
        at = platform::Vec2(kHeroSpawnX * mapLoadScale(), bandCentre());
    }
    place(actor, slot, record, at);
    actor->setMotion(Player::APPEAR);
    actor->pushDirection = enemySide ? 2 : 0;
    actor->projectileAim = 0;
    actor->side = actor->facing = enemySide ? 1 : 0;
    actor->knockable = 0;
    actor->autoPlay = autoPlay ? 1 : 0;
    actor->attackArea2 = nullptr;
    actor->projectileImage = -1;
    setHeroAttackInfo(actor);
    // A hero without auto-play becomes the one in kHeroSlot, besides the slot that place has
    // filled. Callers that create an auto-playing main hero must set the slot themselves.
    if (!autoPlay) slots[kHeroSlot] = actor;
    copySkills(actor, record, autoPlay);
    actor->sharedHeroAni = commonHeroAni;
    actor->damageDealt = 0;
    // A factor on top of the size the actor already has: 1.0 becomes 0.95.
    actor->sizeFactor *= kHeroSize;
    return actor;
}

// The id-based spawns share scratchRecord as their working record, so its contents last only until
// the next of them overwrites it.
Player* PlayerManager::addHero(int id, int level, const platform::Vec2* pos, bool autoPlay) {
    scratchRecord.set(PlayerInfo::DATA_ID, id);
    scratchRecord.set(PlayerInfo::KIND, PlayerInfo::KIND_HERO);
    scratchRecord.level = level;
    return addHero(playerManagerSpawnProfile(), &scratchRecord, pos, autoPlay, false);
}

Player* PlayerManager::addEnemy(int id, int level, float statScale, const platform::Vec2* pos) {
    const int slot = firstFreeSlot();
    // Ids of another data kind are refused before scratchRecord is changed.
    if (slot == kNoSlot || GameManager::getDataKind(id) != PlayerInfo::KIND_ENEMY_HERO) return nullptr;
    GameManager* tables = GameManager::Instance();
    const int type = tables->getData(id, kEnemyTypeColumn);
    scratchRecord.set(PlayerInfo::DATA_ID, id);
    scratchRecord.set(PlayerInfo::KIND, PlayerInfo::KIND_ENEMY_HERO);
    scratchRecord.level = level;
    scratchRecord.calBaseStat(nullptr, statScale);
    Player* actor = nullptr;
    if (type == kEnemyHeroType) {
        actor = new PlayerHero();
        // Field 2 is the role that addArmy reads, where 0 likewise goes with a PlayerHero.
        scratchRecord.set(2, 0);
    } else {
        actor = findEmptyPlayer();
    }
    // getGenPosY is called only when no position is given, so placed enemies do not disturb the
    // alternation of sides. The default x is the right edge of the map.
    const platform::Vec2 at = pos ? *pos : platform::Vec2(mapWidth(), getGenPosY());
    place(actor, slot, &scratchRecord, at);

    const bool heroType = type == kEnemyHeroType;
    actor->pushDirection = 2;
    // Types 4 and 5 get facing 1 with aim 0; the other types get facing 0 with aim 2.
    const bool faces = type == kEnemyHeroType || type == kEnemyFacingType;
    actor->projectileAim = faces ? 0 : 2;
    actor->facing = faces ? 1 : 0;
    actor->side = 1;
    actor->knockable = 1;
    actor->autoPlay = heroType ? 1 : 0;
    actor->ordinaryEnemy = heroType ? 0 : 1;
    actor->projectileImage = -1;
    actor->setMotion(Player::WALK);
    copySkills(actor, &scratchRecord, false);

    if (heroType) {
        setRecords(actor, kEnemyHeroRecords);
    } else if (id == kEnemyFirstOnly) {
        setRecords(actor, {{12, 4}, {0, 5}});
        actor->attackArea2 = nullptr;
    } else if (id == kEnemySecondOnly) {
        setRecords(actor, {{13, 8}, {1, 9}});
        actor->attackArea1 = nullptr;
    } else {
        setRecords(actor, kEnemyRecords);
    }
    actor->stopDelay(Player::TIMER_HEAL);
    actor->setDelay(Player::TIMER_ATTACK_1, 0.0f, 1);
    // The first attack is ready at once, the second after the table's delay, which is held in
    // milliseconds: 2500 becomes 2.5 seconds.
    actor->setDelay(Player::TIMER_ATTACK_2, static_cast<float>(tables->getData(id, kEnemySecondAttackColumn)) / 1000.0f,
                    1);
    actor->stopDelay(Player::TIMER_SKILL_1);
    actor->stopDelay(Player::TIMER_SKILL_2);
    // Has to follow the stopDelay calls, which would otherwise switch this timer off again. It
    // applies to ids 11004, 11012 and 13004.
    if (!heroType && startsWithoutSecondCooldown(id)) actor->setDelay(Player::TIMER_SKILL_2, 0.0f, 0);
    // Overrides the y of a position passed in as well; only its x is kept.
    if (type == kEnemyCentreType) actor->mapPos.y = bandCentre();
    if (playerManagerSpawnPlaying()) scratchRecord.playEffect();
    actor->sizeFactor *= kEnemySize;
    actor->wingShown = 0;
    actor->wingIndex = -1;
    actor->projectileImage = -1;
    return actor;
}

// Spawns a unit from a record whose base stats the caller has already calculated. Field 2 is its
// role: 0 makes a PlayerHero, 2 a unit with enemy art, and other values a plain pooled Player.
// Returns null on a full field or a null record.
Player* PlayerManager::addArmy(PlayerInfo* record, const platform::Vec2* pos, unsigned char enemySide) {
    const int slot = firstFreeSlot();
    if (slot == kNoSlot || !record) return nullptr;
    const int role = record->getInt(2);
    Player* actor = role == 0 ? new PlayerHero() : findEmptyPlayer();
    const platform::Vec2 at = pos ? *pos : platform::Vec2(enemySide ? mapWidth() : 0.0f, getGenPosY());
    place(actor, slot, record, at);
    actor->pushDirection = enemySide ? 2 : 0;
    actor->projectileAim = role == 2 ? 2 : 0;
    actor->setMotion(Player::IDLE);
    actor->side = enemySide ? 1 : 0;
    actor->knockable = 0;
    // Read from the actor's animation, so it has to come after place has initialised the actor.
    actor->managerHitRect = graphics->getHitRect(actor->animation, 0, 0, Player::AREA_HIT, enemySide);
    actor->autoPlay = 1;
    actor->facing = enemySide ? 1 : 0;
    actor->projectileImage = -1;
    if (role == 2) {
        // A unit that fights with enemy art: turned round and counted as an enemy kind.
        actor->facing = enemySide ? 0 : 1;
        actor->set(Player::KIND, Player::KIND_ENEMY);
    }
    unitTimers(actor);
    // Role 0 uses rows 5 and 6, as in the hero tables; other roles use rows 4 and 5, as in
    // kEnemyRecords.
    const int r = role == 0 ? 5 : 4;
    setRecords(actor, {{12, r}, {0, r + 1}});
    playJoinSound(actor, record);
    actor->initHPGauge();
    actor->damageDealt = 0;
    return actor;
}

Player* PlayerManager::addArmy(int id, int level, const platform::Vec2* pos, unsigned char enemySide) {
    // Refused in this overload only; the record overload makes no such check.
    if (id == 1501 || id == 1502) return nullptr;
    scratchRecord.set(PlayerInfo::DATA_ID, id);
    scratchRecord.set(PlayerInfo::KIND, PlayerInfo::KIND_UNIT);
    scratchRecord.level = level;
    scratchRecord.initSkill();
    // Done here because the record overload called next expects finished stats. Level and skills
    // are put in first.
    scratchRecord.calBaseStat(nullptr, 1.0f);
    return addArmy(&scratchRecord, pos, enemySide);
}

Player* PlayerManager::addItem(int id, const platform::Vec2* pos, int value) {
    const int slot = firstFreeSlot();
    if (slot == kNoSlot) return nullptr;
    auto* item = new PlayerItem();
    slots[static_cast<std::size_t>(slot)] = item;
    item->init(id);
    item->value = value;
    item->knockable = 0;
    // Only x is taken from the position; y stays as init left it.
    if (pos) item->mapPos.x = pos->x;
    orderDirty = 1;
    return item;
}

// Hands out the first pooled actor not in use and grows the pool when there is none. The pool
// keeps ownership, and growing it does not move existing actors, so pointers in the slots stay
// valid. The actor is not marked here: until inUse is set, another call can return the same one.
Player* PlayerManager::findEmptyPlayer() {
    for (const auto& p : pool)
        if (!p->inUse) return p.get();
    pool.push_back(std::make_unique<Player>());
    return pool.back().get();
}

void PlayerManager::slotPlayerJoinNormalBattle(int, int slot) {
    NormalBattleInfo* deck = playerManagerSpawnProfile() ? playerManagerSpawnProfile()->getNormalBattleInfo() : nullptr;
    PlayerInfo* record = deck ? deck->getSlot(slot) : nullptr;
    Player* hero = slots[kHeroSlot];
    if (!record || !hero) return;
    record->calBaseStat(nullptr, 1.0f);
    // The unit joins level with the hero's current x and takes only its row from the formation:
    // slot 2 is place 3, on the centre line.
    const platform::Vec2 at(hero->mapPos.x, getGenStagePosY(slot + 1));
    Player* actor = addArmy(record, &at, 0);
    if (!actor) return;
    deck->onField[static_cast<std::size_t>(slot)] = actor;
    actor->damageDealt = 0;
}

// --- The lobby's re-initialisation

void PlayerManager::updatePlayers() {
    // Counted even when the battle mode is not 0 and no actor is refreshed.
    ++refreshCount;
    if (playerManagerSpawnBattleMode() != 0) return;
    PlayerBattleInfo* p = playerManagerSpawnProfile();
    NormalBattleInfo* deck = p ? p->getNormalBattleInfo() : nullptr;
    if (!p) return;
    // Re-initialises the actors already on the field, in their slots, from the current records. An
    // actor whose data id matches neither the hero nor a deck unit is left alone.
    for (int i = 0; i < kFieldSlots; ++i) {
        Player* actor = slots[static_cast<std::size_t>(i)];
        if (!actor) continue;
        const int slotCount = deck ? deck->getSlotCount() : 0;
        // Index -1 stands for the hero and 0 upwards for the deck slots. Without a deck the count
        // is 0, so the deck pointer is never followed.
        for (int j = -1; j < slotCount; ++j) {
            PlayerInfo* record = nullptr;
            std::string aniName;
            if (j == -1) {
                record = p->getHeroList().empty() ? nullptr : p->getHeroList().front().get();
                aniName = "hero1";
            } else {
                record = deck->getSlot(j);
                if (record) aniName = record->aniName;
            }
            if (!record || record->getInt(PlayerInfo::DATA_ID) != actor->dataId()) continue;
            if (record->getInt(PlayerInfo::KIND) == PlayerInfo::KIND_HERO) {
                // Saved before init and written back at the end, so a refresh does not change the
                // hero's current HP. The unit branch below does no such restoring.
                const RXInteger hp = actor->get(Player::HP);
                actor->init(record, getPlayerAni(aniName), nullptr);
                actor->setMotion(Player::APPEAR);
                actor->pushDirection = 0;
                actor->projectileAim = 0;
                actor->knockable = 0;
                setHeroAttackInfo(actor);
                // The refreshed hero comes out without auto-play, and copySkills accordingly
                // leaves its skill timers stopped.
                actor->autoPlay = 0;
                slots[kHeroSlot] = actor;
                copySkills(actor, record, false);
                actor->sharedHeroAni = commonHeroAni;
                actor->set(Player::HP, hp);
                continue;
            }
            if (record->getInt(PlayerInfo::KIND) != PlayerInfo::KIND_UNIT) continue;
            const int role = record->getInt(2);
            actor->init(record, getPlayerAni(aniName), nullptr);
            actor->pushDirection = 0;
            actor->projectileAim = 0;
            actor->setMotion(Player::WALK);
            actor->side = 0;
            actor->knockable = 0;
            actor->managerHitRect = graphics->getHitRect(actor->animation, 0, 0, Player::AREA_HIT, 0);
            actor->autoPlay = 1;
            actor->facing = 0;
            // Replaces the aim and facing set just above, so it must stay after them.
            if (role == 2) {
                actor->projectileAim = 2;
                actor->facing = 1;
                actor->set(Player::KIND, Player::KIND_ENEMY);
            }
            unitTimers(actor);
            // Copies record skill "from" into actor slot "to" and returns that slot, so that the
            // cooldown can be read from the copy. A target of 3 copies nothing and returns null,
            // which cooldownOf turns into a delay of 0.
            auto skillTo = [&](int from, int to) -> SkillInfo* {
                // Skill slots are 0 to 2; a slot past them takes nothing.
                if (to < 0 || to > 2) return nullptr;
                SkillInfo& s = actor->skillSlots[static_cast<std::size_t>(to)];
                s.paste(&record->skills[static_cast<std::size_t>(from)]);
                return &s;
            };
            auto cooldownOf = [](SkillInfo* s) { return s ? s->cooldownSeconds : 0.0f; };
            if (role == 0) {
                setRecords(actor, {{12, 5}, {0, 6}});
                // Each skill lands one slot further on than in the record, 0 to 1 and 1 to 2. The
                // copy is made in either case; only the timer and the attack records depend on
                // canUse.
                SkillInfo* first = skillTo(0, 1);
                if (record->skills[0].canUse()) {
                    actor->setDelay(Player::TIMER_SKILL_1, cooldownOf(first), 1);
                    setRecords(actor, {{6, 11}, {3, 12}, {9, 13}});
                } else {
                    actor->stopDelay(Player::TIMER_SKILL_1);
                }
                SkillInfo* second = skillTo(1, 2);
                if (record->skills[1].canUse()) {
                    actor->setDelay(Player::TIMER_SKILL_2, cooldownOf(second), 1);
                    setRecords(actor, {{7, 14}, {4, 15}, {10, 16}});
                } else {
                    actor->stopDelay(Player::TIMER_SKILL_2);
                }
                actor->sharedHeroAni = commonHeroAni;
            } else {
                setRecords(actor, {{12, 4}, {0, 5}});
                // For the other roles the first skill drives the second attack. When reached, it
                // goes to slot 2 with rows 8 and 9, otherwise to slot 1 with rows 7 and 8; its
                // cooldown starts TIMER_ATTACK_2 either way.
                if (record->skills[0].getInt(SkillInfo::REACHED) == 1) {
                    SkillInfo* s = skillTo(0, 2);
                    setRecords(actor, {{13, 8}, {1, 9}});
                    actor->setDelay(Player::TIMER_ATTACK_2, cooldownOf(s), 1);
                } else {
                    SkillInfo* s = skillTo(0, 1);
                    setRecords(actor, {{13, 7}, {1, 8}});
                    actor->setDelay(Player::TIMER_ATTACK_2, cooldownOf(s), 1);
                }
                // Runs after the first skill's step, and the order matters: the else branch writes
                // records 13 and 1 and TIMER_ATTACK_2 again, so its values are the ones that stay.
                if (record->skills[1].getInt(SkillInfo::REACHED) == 1) {
                    SkillInfo* s = skillTo(1, 3);
                    setRecords(actor, {{6, 11}, {3, 12}, {9, 13}});
                    actor->setDelay(Player::TIMER_SKILL_1, cooldownOf(s), 1);
                } else {
                    SkillInfo* s = skillTo(1, 2);
                    setRecords(actor, {{13, 7}, {1, 8}});
                    actor->setDelay(Player::TIMER_ATTACK_2, cooldownOf(s), 1);
                }
            }
            orderDirty = 1;
            playJoinSound(actor, record);
        }
    }
}

// --- Passive abilities on actor stats

void PlayerManager::calPassiveSkill(BuffInfo* ability, Player* actor) { calPassiveSkillStat(ability, actor); }

// Applies one ability to a stat block, with the ability's type choosing the fields. The scaling
// types replace the target by a share of its current value, so applying them twice compounds.
// Unknown types and null arguments change nothing.
void PlayerManager::calPassiveSkillStat(BuffInfo* ability, Stat* stats) {
    if (!ability || !stats) return;
    const float v = static_cast<float>(ability->getInt(BuffInfo::VALUE));
    // value / 10000 x stat / base x base in single precision, truncated; a base of 0 leaves
    // the stat as it was instead of dividing by zero.
    auto scaled = [&](int target, int base) -> bool {
        const float b = static_cast<float>(stats->getInt(base));
        if (b == 0.0f) return false;
        // With value 12000, target 500 and base 400 this is 1.2 x 500 / 400 x 400 = 600. The base
        // cancels on paper, but each step rounds in single precision before the truncation, so
        // shortening the formula could shift a result by one.
        const float r = v / 10000.0f * static_cast<float>(stats->getInt(target)) / b * b;
        stats->set(target, static_cast<long long>(RXGraphics::truncToInt(r)));
        return true;
    };
    switch (ability->getInt(BuffInfo::TYPE)) {
        case 0:
            // Field 70 follows the new 71 only when the scaling took place; with a base of 0 both
            // keep their values.
            if (scaled(71, 72)) stats->set(70, stats->get(71));
            break;
        case 1:
            // The test also shuts out a negative base, which scaled alone would accept. Types 45
            // and 51 do the same with their own pairs.
            if (stats->getInt(13) > 0) scaled(12, 13);
            break;
        case 45:
            if (stats->getInt(11) > 0) scaled(10, 11);
            break;
        case 51:
            if (stats->getInt(16) > 0) scaled(15, 16);
            break;
        case 2:
            // Overwrites the field, so of several such abilities the last one applied counts.
            stats->set(66, ability->get(BuffInfo::VALUE));
            break;
        case 50:
            // Adds up over several abilities and is then capped: 9500 plus 800 gives 10300, stored
            // as 10000.
            stats->add(65, ability->getInt(BuffInfo::VALUE));
            if (stats->getInt(65) > 10000) stats->set(65, 10000);
            break;
        case 54:
            // Field 18 grows only where field 19 is above 0, and the sum has no cap here.
            if (stats->getInt(19) > 0) stats->add(18, ability->getInt(BuffInfo::VALUE));
            break;
        default:
            break;
    }
}
