#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/RXCryptoInteger.h"
#include "graphics/RXTicker.h"
#include "player/BuffInfo.h"
#include "player/SkillInfo.h"
#include "player/Stat.h"

class ArenaPlayerInfo;
class PlayerBattleInfo;
class UserDataManagerBase;

// One hero, unit, enemy hero, god weapon or pet: 99 stat slots (data id in 0, kind in 1)
// with the growth state beside them. Its owner sets data id, kind and level, then
// calBaseStat fills the slots; every growth step ends with a new calBaseStat.
// Owned by the account profile's lists or the manager that made it; frame thread.
//
// Index of this class:
//   records, levels, badges, power ...... PlayerInfo.cpp
//   stat computation by kind, abilities . PlayerInfoStat.cpp
//   the own hero's stat sources ......... PlayerInfoHero.cpp
class PlayerInfo : public Stat {
public:
    enum ESTAT : int {
        DATA_ID = 0,
        KIND = 1,
        GRADE = 6,
        LOOK = 4,
        CRI_RATE = 15,
        DODGE_RATE = 18,
        CRI_POW = 29,
        ATTACK = 38,
        ATTACK_SPEED = 40,
        COOLDOWN_RATE = 55,
        SOUND = 69,
        HP = 70,
        MAX_HP = 71,
        DEFENCE = 73,
        OPENED = 83,
        NEW_OBTAINED = 84,
        HERO_BONUS = 86,
        HP_RATE = 88,
        DEFENCE_RATE = 89,
        ATTACK_RATE = 90,
        STAT_COUNT = 99
    };
    enum KIND_CODE : int { KIND_HERO = 1, KIND_UNIT = 2, KIND_ENEMY_HERO = 3, KIND_GOD_WEAPON = 12, KIND_PET = 18 };
    enum BADGE : int { BADGE_LEVELUP = 0, BADGE_ANY = 5, BADGE_COUNT = 6 };
    // The hero slots a battle snapshot carries, in its "STAT" order, which other players'
    // clients read back in the same order (54 appears twice). Writer and reader share it.
    static constexpr int kSnapshotSlotCount = 34;
    static constexpr int kSnapshotSlots[kSnapshotSlotCount] = {71, 38, 73, 40, 21, 15, 41, 42, 64, 18, 54, 43,
                                                               44, 29, 45, 26, 46, 30, 47, 31, 48, 49, 50, 32,
                                                               28, 51, 35, 52, 33, 53, 54, 34, 66, 67};

    // A hero's three skills, made at their first use: most records (units, enemies) never
    // touch them, and inline they were three quarters of a record. Copies copy the skills.
    class SkillSlots {
    public:
        static constexpr std::size_t kCount = 3;
        SkillSlots() = default;
        SkillSlots(const SkillSlots& other);
        SkillSlots& operator=(const SkillSlots& other);
        SkillInfo& operator[](std::size_t i) { return made()[i]; }
        const SkillInfo& operator[](std::size_t i) const { return made()[i]; }
        SkillInfo* begin() { return made().data(); }
        SkillInfo* end() { return made().data() + kCount; }
        const SkillInfo* begin() const { return made().data(); }
        const SkillInfo* end() const { return made().data() + kCount; }
        static constexpr std::size_t size() { return kCount; }

    private:
        std::array<SkillInfo, kCount>& made() const;
        mutable std::unique_ptr<std::array<SkillInfo, kCount>> m_skills;
    };

    PlayerInfo();
    ~PlayerInfo() override = default;

    int getNFT_ID() const { return m_nftId; }
    void setNFT_ID(int id) { m_nftId = id; }
    int kind() { return getInt(KIND); }

    // Owned: an NFT id or a level above 0.
    bool isHave() const;
    bool initSkill() { return kind() == KIND_HERO || kind() == KIND_UNIT; }
    // Units: level at the last "unitlvup" level; god weapons and pets: at their maximum level.
    bool isMaxLevel();
    // Not at the maximum; god weapons: the level-up item held covers the count; others: the
    // copies on hand cover the need.
    bool canLevelup();
    // One level: the copies needed are spent, the surplus stays; stats recomputed.
    bool doLevelup();
    // The amount held of the level-up item; 0 when the id is not an asset id.
    int getLevelupItemOnHand();
    // An opened hero needs no level-up item.
    void setUpgradeItemInfo();
    // Badges; a null state means the player state.
    void checkCanUpgrade(UserDataManagerBase* state);
    // 38 + 73 + floor(70 / 5), display text built.
    RXInteger getPower();
    // The sound named by slot 69, when above 0.
    void playEffect();

    // Unused by the game, kept for callers: every slot, flag and skill of another record,
    // then recomputed; opened and recomputed with the badges; never openable; no cost; the
    // level at the account level.
    void paste(PlayerInfo* other);
    void doOpen(UserDataManagerBase* state, unsigned char);
    bool canOpen() { return false; }
    int getLevelupCost(int) { return 0; }
    bool isLevelUpLimit();

    // Fills the slots from the record's tables (PlayerInfoStat.cpp): a hero from its row and,
    // without an opponent, from every source of the player's own systems (PlayerInfoHero.cpp);
    // with an opponent, from that player's snapshot. Units, enemy heroes, god weapons and pets
    // scale HP, attack and defence by factor and read the hero's slots, so the hero goes
    // first. An id or level without a row reads -1 cells.
    virtual void calBaseStat(std::shared_ptr<ArenaPlayerInfo> opponent, float factor);
    virtual void toString() {}
    // Keeps the copies of the base values the battle restores.
    void saveBaseStat();
    // Brings what calBaseStat writes into the cache ahead of it: a load of many records
    // asks this for the next record while it computes the current one.
    void prefetchStats() const;
    // Adds one ability to the slot its type names, when its type is not -1 and its target
    // is target; the rate types 51 to 62 add their display value.
    void applyPassiveBuff(BuffInfo* ability, BuffInfo::ETARGET target);
    // value grown by the record's level (units and enemy heroes; other kinds: value).
    RXInteger calStat(int value, int = 0);
    // Unused by the game, kept for callers: value raised by the row's percentage columns.
    RXInteger calHeroStat(int value, int type);

    // Index in the owner's list.
    int listIndex = 0;
    SkillSlots skills;
    std::string partyEffectText;
    std::string aniName;
    // God weapons: the ability description (a row of "string_godweaponabilitydesc").
    std::string desc;
    std::uint64_t uniqueId = 0;
    unsigned char isNew = 0;
    RXCryptoInteger level;
    RXCryptoInteger expOnHand;
    RXCryptoInteger levelupProgress;
    RXCryptoInteger expNeeded;
    RXCryptoInteger levelupItem;
    RXCryptoInteger levelupItemCount;
    std::uint32_t reserved = 0;
    unsigned char byte0 = 0;
    unsigned char byte1 = 0;
    int petBonusValue = 0;
    std::string petBonusText;
    std::array<unsigned char, BADGE_COUNT> badges{};
    std::array<BuffInfo, 3> abilities;
    std::int8_t godWeaponLook = -1;
    int equippedVehicle = -1;
    std::uint8_t maxLevel = 0;
    unsigned char levelupEffect = 0;
    // The level before the last level-up-all, for its result popup.
    long long levelBefore = 0;
    // Last: the computation never touches them (prefetchStats stops before them).
    RXTicker ticker;
    RXTicker effectTicker;
    RXTicker effectTicker2;

private:
    int cell(int column) const;
    std::string coloredName();
    // The hero units, god weapons and pets take their share from: the opponent's hero or
    // the first of the profile's hero list.
    static PlayerInfo* shareHero(const std::shared_ptr<ArenaPlayerInfo>& opponent, PlayerBattleInfo* profile);
    void applyHeroShare(PlayerInfo* hero, RXInteger& attack);
    void scaleByFactor(const RXInteger& hp, const RXInteger& attack, const RXInteger& defence, float factor);
    void calHeroTableBase(const std::shared_ptr<ArenaPlayerInfo>& opponent, PlayerBattleInfo* profile);
    void calOwnHeroSources(PlayerBattleInfo* profile);
    void calHeroEnd(bool own);
    void calUnit(const std::shared_ptr<ArenaPlayerInfo>& opponent, PlayerBattleInfo* profile, float factor);
    void calEnemyHero(float factor);
    void calGodWeapon(const std::shared_ptr<ArenaPlayerInfo>& opponent, PlayerBattleInfo* profile, float factor);
    void calPet(const std::shared_ptr<ArenaPlayerInfo>& opponent, PlayerBattleInfo* profile, float factor);
    // After an own record changed: the account's power and the running battle's actors.
    static void refreshAccount();

    int m_nftId = 0;
};
