#pragma once
#include <json/json.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXCryptoInteger.h"
#include "engine/RXExcel.h"
#include "engine/RXThread.h"
#include "player/BattleRankingInfo.h"
#include "player/GearInfo.h"
#include "player/GearSlotInfo.h"
#include "player/PlayerInfo.h"
#include "player/RuneInfo.h"
#include "player/WingInfo.h"
#include "player/WingTraitInfo.h"

class ArenaPlayerInfo;
class AwakenManager;
class CostumeManager;
class GemManager;
class GodWeaponManager;
class NormalBattleInfo;
class PetManager;
class SkillBattleInfo;
class SkillInfo;
class VehicleManager;

// The account's battle profile: the 14 account stats, account level and experience with
// their table bonuses, the hero's job, the hero and unit lists, gear, gear slots, runes,
// wings and wing traits, the double battle speed, and the army's sub-managers it owns.
// Saves "player_battle", "gear", "rune", "wing" and "unit".
//
// Index of this class (PlayerBattleInfo.cpp unless named):
//   set-up, level and job ............ init, calBaseStat, addAccountExp, initJob
//   lists ............................ initHeroUnit, initRune, initWing, initWingTrait, lookups
//   badges and double speed .......... checkUpgrade, battle speed
//   "player_battle" .................. save, load
//   the four documents ............... PlayerBattleInfoDocuments.cpp
//   battle snapshot .................. PlayerBattleInfoSnapshot.cpp
//
// Loaders read what they can through checked accessors: a missing key, a null, a short
// array or a value of the wrong type reads as the default and never throws. Owned by the
// player state; the thread base is never started. Frame thread; the loaders also run on
// the save download's worker before the lobby uses the profile.
class PlayerBattleInfo : public RXThread {
public:
    enum ESTAT : int {
        ACCOUNT_LEVEL = 0,
        ACCOUNT_EXP = 1,
        JOB_ID = 2,
        NEXT_JOB_LEVEL = 3,
        UNUSED_4 = 4,
        WING_LEVEL = 5,
        WING_TRAINING = 6,
        CHAPTER = 7,
        STAGE = 8,
        DIFFICULTY = 9,
        STAGE_REPEAT = 10,
        RUNE_SUMMON_LEVEL = 11,
        AD_FREE_PASS = 12,
        SPEED_CHARGES = 13,
        STAT_COUNT = 14
    };
    static constexpr int kGearSlots = 9;
    static constexpr int kRuneDecks = 5;
    static constexpr int kRunePlaces = 6;
    static constexpr int kNextJobs = 3;
    static constexpr int kHeroDisplayValues = 8;
    // Game-log type of a level-up.
    static constexpr int kLogLevelUp = 1;

    // A job the current one can change into.
    struct NextJob {
        std::int8_t id = -1;
        std::array<unsigned char, 3> bytes{};
        std::string name;
        std::string code;
        std::vector<SkillInfo*> activeSkills;
        std::vector<SkillInfo*> passiveSkills;
    };

    PlayerBattleInfo();
    ~PlayerBattleInfo();

    // --- set-up
    // A new account's profile: stats, sub-managers, gear, gear slots, double speed.
    void init();
    void release();
    // Every stat to 0, then the account level to 1.
    void reset();

    // Copies; a stat outside ESTAT reads 0 and is never written.
    RXInteger get(ESTAT stat) const;
    // The stat itself, for readers that only compare or format it (draw paths every frame).
    const RXInteger& value(ESTAT stat) const;
    void set(ESTAT stat, int v);
    void set(ESTAT stat, const RXInteger& v);
    RXInteger add(ESTAT stat, int v);
    RXInteger add(ESTAT stat, const RXInteger& v);
    RXInteger getAccountLevel() const { return get(ACCOUNT_LEVEL); }
    RXInteger getAccountExp() const { return get(ACCOUNT_EXP); }

    // Maximum level, the experience the level needs and the three bonus sums from
    // "newheroexptable".
    void calBaseStat();
    // Adds experience and levels up at most once; true on a level-up.
    bool addAccountExp(int amount);
    void initJob();
    void initHeroUnit();
    void initGodWeapon() {}
    void initRune();
    void initWingTrait();
    void initWing();
    void checkUpgrade();

    // --- records
    PlayerInfo* addHero(int dataId, unsigned char opened);
    PlayerInfo* addUnit(int dataId, unsigned char opened);
    // Null when the id is not a hero id or none matches.
    PlayerInfo* findHero(int dataId);
    PlayerInfo* findUnit(int dataId, int nftId);
    PlayerInfo* findUnit(const RXCryptoInteger& dataId, int nftId);
    // Unused by the game, kept for callers: the list takes the record over; remove deletes
    // it; the ID lookups match the unique id.
    PlayerInfo* addHero(PlayerInfo* hero);
    PlayerInfo* addUnit(PlayerInfo* unit);
    void removeHero(PlayerInfo* hero);
    void removeUnit(PlayerInfo* unit);
    PlayerInfo* findHeroID(unsigned long long uniqueId);
    PlayerInfo* findUnitID(unsigned long long uniqueId, int nftId);
    // The first hero, or null.
    PlayerInfo* getHero();
    // The hero's stats again (no opponent, factor 1).
    void recomputeHero();
    std::vector<std::unique_ptr<PlayerInfo>>& getHeroList() { return m_heroes; }
    std::vector<std::unique_ptr<PlayerInfo>>& getUnitList() { return m_units; }

    WingInfo* getEquipWing();
    WingInfo* findWingInfo(int wingId);
    WingTraitInfo* findWingTraitInfo(int traitId);
    int getWingHeroStatBonus();
    std::vector<std::unique_ptr<WingInfo>>& getWingList() { return m_wings; }
    std::vector<std::unique_ptr<WingTraitInfo>>& getWingTraitList() { return m_traits; }

    RuneInfo* findRune(int runeId);
    int getRuneHaveCount();
    // The rune in place 0 to 5 of the current deck; null outside, for an id that is not a
    // rune id, or when no rune has it.
    RuneInfo* getRuneSlotInfo(int place);
    std::vector<std::unique_ptr<RuneInfo>>& getRuneList() { return m_runes; }

    GearInfo& getGear(int slot) { return m_gears[slot]; }
    GearSlotInfo& getGearSlot(int slot) { return m_gearSlots[slot]; }

    void resetDamageMeter();

    // --- double battle speed (game clock, whole seconds)
    bool isBattleSpeedActivation();
    long long getBattleSpeedRemainTime();
    // Refills the charges when the refill time has passed.
    long long getBattleSpeedResetRemainTime();
    void doBattleSpeed2xActivation();

    // --- documents
    void save(unsigned char stampLogout);
    // False only when "stats" is not an array.
    bool load(const Json::Value& document);
    bool load() { return false; }
    void saveGear();
    bool loadGear(const Json::Value& document);
    void saveRune();
    bool loadRune(const Json::Value& document);
    void saveWing();
    bool loadWing(const Json::Value& document);
    void saveUnitData();
    bool loadUnitData(const Json::Value& document);

    // --- battle snapshot (PlayerBattleInfoSnapshot.cpp)
    // What other players fight: base, hero stats, deck, skills, gear, costumes and pet,
    // built from the current state each time; placeholders for a blocked account.
    Json::Value getPlayerBattleInfoJson();
    // The snapshot and the face information ({"SIMPLE": [level, job, power]}) as compact text.
    std::string getPlayerBattleInfoJsonData();
    std::string getPlayerFaceInfoJsonData();
    // The snapshot as the save document "player_data".
    void saveDeck();

    // --- sub-managers
    NormalBattleInfo* getNormalBattleInfo() { return m_normalBattleInfo.get(); }
    SkillBattleInfo* getSkillBattleInfo() { return m_skillBattleInfo.get(); }
    VehicleManager* getVehicleManager() { return m_vehicleManager.get(); }
    GodWeaponManager* getGodWeaponManager() { return m_godWeaponManager.get(); }
    PetManager* getPetManager() { return m_petManager.get(); }
    CostumeManager* getCostumeManager() { return m_costumeManager.get(); }
    GemManager* getGemManager() { return m_gemManager.get(); }
    AwakenManager* getAwakenManager() { return m_awakenManager.get(); }

    // --- derived level data
    int maxLevel = 0;
    RXInteger expNeeded;
    // Columns 2, 3 and 4 of the level rows up to the account level.
    std::array<RXInteger, 3> levelBonus;
    // Base HP, defence, attack, slot 40, then their sums over the equipped gear.
    std::array<RXInteger, kHeroDisplayValues> heroDisplay;
    std::uint64_t timer = 0;

    // --- job
    std::string jobName;
    std::string jobDesc;
    std::string jobCode;
    int jobLook = 0;
    int jobActorValue = 0;
    std::array<unsigned char, 2> jobSnapshotBytes{};
    int nextJobCount = 0;
    std::array<NextJob, kNextJobs> nextJobs;
    unsigned char jobChangeBadge = 0;

    // --- gear slots, runes, wings: badges and feature flags
    unsigned char gearSlotBadge = 0;
    unsigned char gearSlotOpen = 0;
    // Content 26 (runes); set by the content-unlock manager.
    unsigned char runeOpen = 0;
    int runeDeckIndex = 0;
    std::array<std::array<int, kRunePlaces>, kRuneDecks> runeDecks{};
    int equippedWing = -1;
    int normalWingCount = 0;
    unsigned char wingOpen = 0;
    // The guild content is open (the lobby's guild button draws its lock otherwise).
    unsigned char guildOpen = 0;
    unsigned char wingBadge = 0;
    unsigned char wingTraitBadge = 0;
    unsigned char wingMaterialBadge = 0;
    unsigned char wingBadgeAny = 0;
    // The first wing's hero bonus and the wing-level bonus are in force.
    bool wingBonusInForce = false;

    // --- counters the battle and the lobby keep here
    std::vector<BattleRankingInfo> stageRanking;
    BattleRankingInfo stageRankingOwn;
    // --- The combat-power board's own row ("battlepower"), sent after the mana stone fights.
    BattleRankingInfo powerRanking;
    RXCryptoInteger bestStageScore;
    unsigned int playSeconds = 0;
    float playSecondsAccumulator = 0.0f;
    RXInteger killCount;
    class Player* heroActor = nullptr;  // the battle's hero actor (the actor manager's) while a battle runs
    std::uint64_t stageRepeatStart = 0;
    std::vector<std::shared_ptr<ArenaPlayerInfo>> manaStoneOpponents;
    std::uint64_t opponentListTime = 0;
    unsigned char nicknameSet = 0;
    // What the damage meter shows, easing toward the battle's totals: 0-4 the fighter rows, 5 the
    // hero, 6-10 the deck's skill slots, 11 the job skill.
    static constexpr int kDamageMeterEntries = 12;
    std::array<std::uint64_t, kDamageMeterEntries> damageMeterValues{};
    // The account-link rewards were paid to this account ("LINK_REWARD"): they are paid once.
    unsigned char linkRewardPaid = 0;
    unsigned int reservedCounter = 0;
    // The synchronisation worker's highest average ping, carried in "info".
    double highestAveragePing = 0.0;

    // --- double battle speed
    int speedChargesPerRefill = 0;
    int speedRefillSeconds = 0;
    int speedDurationSeconds = 0;
    // Ticks on the game clock.
    std::uint64_t battleSpeedEnd = 0;
    std::uint64_t battleSpeedNextRefill = 0;

private:
    static bool valid(ESTAT stat) { return stat >= 0 && stat < STAT_COUNT; }
    void saveAwakenAndRelics(Json::Value& document);
    void loadAwakenAndRelics(const Json::Value& document);

    std::array<RXCryptoInteger, STAT_COUNT> m_stats;
    // "newheroexptable": 0 level, 1 experience needed, 2 to 4 bonus values.
    RXExcel m_expTable;
    std::vector<std::unique_ptr<PlayerInfo>> m_heroes;
    std::vector<std::unique_ptr<PlayerInfo>> m_units;
    std::array<GearInfo, kGearSlots> m_gears;
    std::array<GearSlotInfo, kGearSlots> m_gearSlots;
    std::vector<std::unique_ptr<RuneInfo>> m_runes;
    std::vector<std::unique_ptr<WingInfo>> m_wings;
    std::vector<std::unique_ptr<WingTraitInfo>> m_traits;

    std::unique_ptr<NormalBattleInfo> m_normalBattleInfo;
    std::unique_ptr<SkillBattleInfo> m_skillBattleInfo;
    // The growth sub-managers, made through the player state's GrowthHooks; the profile is their
    // one owner (shared_ptr lets them go without their classes).
    std::shared_ptr<VehicleManager> m_vehicleManager;
    std::shared_ptr<GodWeaponManager> m_godWeaponManager;
    std::shared_ptr<PetManager> m_petManager;
    std::unique_ptr<CostumeManager> m_costumeManager;
    std::shared_ptr<GemManager> m_gemManager;
    std::unique_ptr<AwakenManager> m_awakenManager;
};
