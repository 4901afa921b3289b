#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/Player.h"
#include "graphics/RXTicker.h"
#include "platform/Geometry.h"
#include "player/PlayerInfo.h"

class ArenaPlayerInfo;
class BuffInfo;
class PlayerBattleInfo;
class PlayerHero;
class RXAnimationInfo;
class RXGraphics;
class Stat;

// The actors of the one running battle. Slots 0 to 49 hold the actors on the field and own
// them; 50 (the player's hero), 52 (the boss), 53 and 54 (two actors of the mana-stone
// dungeon) are references into them, and 51 is only ever cleared. Plain actors come from a
// pool of 50 that grows when it runs dry, so waves of enemies allocate nothing after the first
// 50. Animations are cached by name, 150 at most, and kept for the battle. Each frame
// calDrawOrder takes off the actors that asked to leave (a kill or a freed deck slot each),
// rebuilds the side lists and the draw order, and the paint passes run in that order with the
// camera's focus actor last. Spawns return null when no slot is free. The battle scene holds
// the one instance from loading step 25 to its release. Frame thread only.
//
// Index of this class:
//   creation, cache, removal, lookups, passes, draw order ...... PlayerManager.cpp
//   spawns, positions, the lobby's re-initialisation, passives . PlayerManagerSpawn.cpp
//   the own armies; the other modes' armies through their hooks . PlayerManagerArmy.cpp
class PlayerManager {
public:
    static constexpr int kFieldSlots = 50;
    static constexpr int kSlots = 55;
    static constexpr int kHeroSlot = 50;
    static constexpr int kUnusedSlot = 51;
    static constexpr int kBossSlot = 52;
    static constexpr int kManaStoneSlotA = 53;
    static constexpr int kManaStoneSlotB = 54;
    static constexpr int kPoolStart = 50;
    static constexpr int kAniCache = 150;
    // Living enemies sort after every own actor and every corpse.
    static constexpr float kEnemyDrawKey = 10000.0f;
    static constexpr int kNoSlot = -1;

    // The manager of the running battle, or null when no battle holds one.
    static PlayerManager* getActive();
    // The battle scene's manager while a battle runs; null when it ends.
    static void setActive(PlayerManager* manager);

    PlayerManager();
    ~PlayerManager();
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    // Between two stages: the references go, the field actors are given back.
    void releasePlayer();
    void init();
    void initDummyPlayer(int n);
    Player* addEmptyPlayer();
    void removeDummyPlayer();

    // --- Spawns (PlayerManagerSpawn.cpp); null when no field slot is free
    Player* addHero(PlayerBattleInfo* profile, PlayerInfo* record, const platform::Vec2* pos, bool autoPlay,
                    bool enemySide);
    Player* addHero(int id, int level, const platform::Vec2* pos, bool autoPlay);
    // Null also for an id that is not an enemy's.
    Player* addEnemy(int id, int level, float statScale, const platform::Vec2* pos);
    Player* addArmy(PlayerInfo* record, const platform::Vec2* pos, unsigned char enemySide);
    // A summon: null for the ids 1501 and 1502.
    Player* addArmy(int id, int level, const platform::Vec2* pos, unsigned char enemySide);
    Player* addItem(int id, const platform::Vec2* pos, int value);
    // The first free pool actor; the pool grows when none is free. Its in-use flag stays clear.
    Player* findEmptyPlayer();
    void slotPlayerJoinNormalBattle(int deck, int slot);
    // The player's army of the normal stage and the dungeons that share it (PlayerManagerArmy.cpp):
    // the hero (slot 50), the god-weapon unit, the deck and the pet in formation around x =
    // 400 x the map's load scale, or the scene's walk target x when atWalkTarget.
    void addMyTeamForNormalBattle(bool atWalkTarget);
    // Its pieces, shared with the other modes' armies: the player's hero at start (level,
    // stats, slot 50, wing, job, costume looks), the unit carrying the active god weapon at
    // start x + its place (null without one), the equipped pet at start x + its place.
    Player* addPlayerHero(const platform::Vec2& start);
    Player* addGodWeaponCarrier(float startX);
    Player* addPlayerPet(float startX);

    // --- The other modes' armies (PlayerManagerArmy.cpp): each is the mode's own builder
    // (modes/ModeArmies.cpp), reached through the player state's battle hooks.
    // Mana stone: the hero and up to two allies 180 unscaled pixels above and below it, the
    // allies invulnerable in slots 53 and 54.
    void addMyTeamForManaStoneDungeon();
    // Arena and guild war: the two mirrored armies 370 x scale either side of the camera; the
    // guild war's opponent is the arena manager's too (its starter puts it there).
    void addPlayerForArenaBattle();
    void addPlayerForGuildBattle();
    void addMyTeamForArenaBattle(float x);
    void addEnemyForArenaBattle(float x, const std::shared_ptr<ArenaPlayerInfo>& opponent);
    // Tower: the hero at its carried HP share, the god weapon, the two tower units, the pet.
    void addPlayerForInfinityTowerBattle();
    void addMyTeamForInfinityTowerBattle(float x);
    float addEnemyForInfinityTowerBattle(float x) { return x; }
    // Guild boss and guild dungeon: the normal army, each actor also written into the guild
    // record's army list by place.
    void addPlayerForGuildBossBattle();
    void addPlayerForGuildDungeonBattle();

    // --- Removal
    void removeImmediatelyPlayer(Player* actor);
    void removePlayer(Player* actor) { giveBack(actor); }
    // Every reference to a leaving actor is forgotten.
    void checkTarget(Player* actor);

    // --- Lookups
    Player* getEnemy(int i) const { return listed(enemyList, enemyCount, i); }
    Player* getHero(int i) const { return listed(ownList, ownCount, i); }
    Player* getItem(int i) const { return listed(itemList, itemCount, i); }
    Player* getPlayer(int i) const {
        return i >= 0 && i < drawCount ? slots[static_cast<std::size_t>(drawList[static_cast<std::size_t>(i)].slot)]
                                       : nullptr;
    }
    bool isEnemayAllDead() const;
    // The one a shot of side hits in a one-on-one battle: the own hero for side 1, else the first
    // enemy hero.
    Player* versusTarget(int side) const;
    Player* findTeamPlayer(int id);
    Player* findNearbyPlayer(Player* from, unsigned char enemySide);
    Player* findRndPlayer(Player* from, unsigned char enemySide);
    int getPosIdx(Player* actor);
    // The cached animation of that name, loaded into the first free entry; null when the name
    // is not a plain file name, the file is missing or all 150 entries are taken.
    RXAnimationInfo* getPlayerAni(const std::string& name);

    // --- Positions (battle-world coordinates)
    // The centre line of the map's walk band; the map's load scale (the renderer's without a map).
    float bandCentre() const;
    float mapLoadScale() const;
    float getStagePosX(int place) const;
    float getGenStagePosY(int place) const;
    float getGenPosY();
    float getGenPosY2() const;
    float getGenPosYInHeroBattle(int row, int kind) const;

    // --- Frame passes, in this order: prePaint, paint, postPaint, later drawPlayerHP
    void prePaint();
    void paint();
    void postPaint();
    void drawPlayerHP();
    void drawPlayerMapPos();
    void calDrawOrder();

    void setHeroAutoPlay(unsigned char on);
    // After lobby changes: the on-field hero and units are re-initialised from their records.
    void updatePlayers();
    // A passive ability applied to actor stats; a zero divisor leaves the stat unchanged.
    void calPassiveSkillStat(BuffInfo* ability, Stat* stats);
    void calPassiveSkill(BuffInfo* ability, Player* actor);
    void calPassiveStat(PlayerInfo*, unsigned char, Player*) {}
    void calPassiveStat(PlayerHero*, Player*) {}
    void calHeroPassiveStat(Player*) {}
    void touchPressEvent(float, float, int) {}
    void touchReleaseEvent(float, float, int) {}
    void touchMoveEvent(float, float, int) {}

    struct DrawEntry {
        int slot = 0;
        int key = 0;
    };

    RXTicker ticker;
    RXGraphics* graphics = nullptr;
    std::vector<std::string> scheduleKeys;
    std::array<Player*, kSlots> slots{};
    PlayerInfo scratchRecord;
    int drawCount = 0;
    int enemyCount = 0;
    int ownCount = 0;
    int itemCount = 0;
    int genCounter = 0;
    float battleTime = 0.0f;
    unsigned char orderDirty = 0;
    std::array<RXAnimationInfo*, kAniCache> aniCache{};
    std::array<DrawEntry, kFieldSlots> drawList{};
    std::array<int, kFieldSlots> enemyList{};
    std::array<int, kFieldSlots> ownList{};
    std::array<int, kFieldSlots> itemList{};
    std::vector<std::unique_ptr<Player>> pool;
    float enemyFrontX = 0.0f;
    float ownFrontX = 0.0f;
    // "common_hero", in the renderer's own cache.
    RXAnimationInfo* commonHeroAni = nullptr;
    // How often updatePlayers was asked for.
    int refreshCount = 0;
    // The draw order sorted with the full bubble sort the order was first specified with; the
    // stable sort gives the same order (benchmarks compare the two).
    bool bubbleSortDrawList = false;

private:
    Player* listed(const std::array<int, kFieldSlots>& list, int n, int i) const {
        return i >= 0 && i < n ? slots[static_cast<std::size_t>(list[static_cast<std::size_t>(i)])] : nullptr;
    }
    int firstFreeSlot() const;
    bool isPooled(const Player* actor) const;
    // A pooled actor goes back to the pool, any other is destroyed.
    void giveBack(Player* actor);
    // The passes in draw order with the camera's focus actor last.
    template <class Pass>
    void inDrawOrder(Pass pass);
    // The removal of calDrawOrder: kill count or freed deck slot, references, give back.
    void takeOff(int slot);
    // Common to every spawn: slot, init, dirty order, vulnerable.
    Player* place(Player* actor, int slot, PlayerInfo* record, const platform::Vec2& pos);
    float bandTop() const;
    float bandBottom() const;
    float mapWidth() const;
    void copySkills(Player* actor, PlayerInfo* record, bool startTimers);
    void setHeroAttackInfo(Player* actor);
    void playJoinSound(Player* actor, PlayerInfo* record);
};
