#pragma once
#include <cstdint>
#include <string>

#include "player/Stat.h"

class RXExcel;

// The ability type of a name: the vocabulary below, "CHAN_ATT_POW" as 37, -1 for "" and
// "NONE", 2 ("DMG_REF") for any other name. Exact, case-sensitive comparison.
int setBuffType(std::string name);

// One ability: what a source (costume, unit party effect, god weapon, pet, gem, rune, wing,
// castle research, vehicle) adds to a record. Its owner sets source kind, data id and level,
// then calBaseStat(k) fills type, target and values from the source's table. Values are in
// hundredths of a percent except the flat types 21 to 23; the reduction types are kept
// negative; the rate types 51 to 62 carry their value in slot 8.
// Held by value in records or by pointer in lists; frame thread; no lock.
class BuffInfo : public Stat {
public:
    enum SLOT : int {
        TYPE = 0,
        SOURCE = 1,
        LEVEL = 2,
        DATA_ID = 3,
        TARGET = 4,
        VALUE = 5,
        DURATION = 6,
        EXTRA = 7,
        DISPLAY = 8,
        STEP = 9,
        SLOT_COUNT = 10
    };
    // Whom an ability is summed into; 0 for the abilities of a record.
    enum ETARGET : int { TARGET_SELF = 0 };
    // Where an ability comes from; the data-id kind codes where the source has a data id.
    enum SOURCE_KIND : int {
        SOURCE_VEHICLE = 4,
        SOURCE_HERO_ACTIVE_SKILL = 8,
        SOURCE_JOB_PASSIVE_SKILL = 9,
        SOURCE_RUNE = 10,
        SOURCE_WING = 11,
        SOURCE_GOD_WEAPON = 12,
        SOURCE_GEM_MAIN = 14,
        SOURCE_GEM_SUB = 15,
        SOURCE_GEM_SET = 16,
        SOURCE_DRAGON_SKILL = 19,
        SOURCE_RESEARCH = 21,
        SOURCE_WING_TRAIT = 22,
        SOURCE_SHRINE = 24,
        SOURCE_COSTUME = 30,
        SOURCE_PARTY_EFFECT = 39
    };
    // Type numbers the records treat apart.
    enum TYPE_CODE : int {
        TYPE_NONE = -1,
        TYPE_HP = 21,
        TYPE_ATT = 22,
        TYPE_DEF = 23,
        TYPE_EXTRA_ATT_POW = 44,
        TYPE_FIRST_RATE = 51,
        TYPE_LAST_RATE = 62,
        TYPE_MAX_OFFLINE_TIME = 68,
        TYPE_LAST = 68
    };

    // Name texts of the types -1 to 68 and of "CHAN_ATT_POW".
    static constexpr const char* BUFF_NONE = "NONE";
    static constexpr const char* BUFF_MAXHP = "MAXHP";
    static constexpr const char* BUFF_SPEED = "SPEED";
    static constexpr const char* BUFF_DAMAGE_REFLECT = "DMG_REF";
    static constexpr const char* BUFF_FLAME = "FLAME";
    static constexpr const char* BUFF_POISON = "POISON";
    static constexpr const char* BUFF_CRI_POISON = "CRI_POISON";
    static constexpr const char* BUFF_DMG = "DMG";
    static constexpr const char* BUFF_DMG_RED = "DMG_RED";
    static constexpr const char* BUFF_PER_SEC_HEAL = "PER_SEC_HEAL";
    static constexpr const char* BUFF_SKILL_POW = "SKILL_POW";
    static constexpr const char* BUFF_SKILL_DMG_RED = "SKILL_DMG_RED";
    static constexpr const char* BUFF_SHIELD = "SHIELD";
    static constexpr const char* BUFF_PARTY_DMG_RED = "PARTY_DMG_RED";
    static constexpr const char* BUFF_PARTY_ATT_POW = "PARTY_ATT_POW";
    static constexpr const char* BUFF_CHAIN_DMG_RED = "CHAIN_DMG_RED";
    static constexpr const char* BUFF_COUNTER_DMG_RED = "COUNTER_DMG_RED";
    static constexpr const char* BUFF_STUN_RES = "STUN_RES";
    static constexpr const char* BUFF_CRI_RES = "CRI_RES";
    static constexpr const char* BUFF_HEAL_POW = "HEAL_POW";
    static constexpr const char* BUFF_BOSS_ATT_POW = "BOSS_ATT_POW";
    static constexpr const char* BUFF_BOSS_DMG_RED = "BOSS_DMG_RED";
    static constexpr const char* BUFF_HP = "HP";
    static constexpr const char* BUFF_ATT = "ATT";
    static constexpr const char* BUFF_DEF = "DEF";
    static constexpr const char* BUFF_DEF_BONUS = "DEF_BONUS";
    static constexpr const char* BUFF_ATT_BONUS = "ATT_BONUS";
    static constexpr const char* BUFF_HP_BONUS = "HP_BONUS";
    static constexpr const char* BUFF_HP_GEM = "HP_GEM";
    static constexpr const char* BUFF_DEF_GEM = "DEF_GEM";
    static constexpr const char* BUFF_ATT_GEM = "ATT_GEM";
    static constexpr const char* BUFF_HP_RATIO_DMG_RED = "HP_RATIO_DMG_RED";
    static constexpr const char* BUFF_NORMAL_ATT_POW = "NORMAL_ATT_POW";
    static constexpr const char* BUFF_COUNTER_ATT_POW = "COUNTER_ATT_POW";
    static constexpr const char* BUFF_HP_RATIO_DMG = "HP_RATIO_DMG";
    static constexpr const char* BUFF_NORMAL_DMG_RED = "NORMAL_DMG_RED";
    static constexpr const char* BUFF_NORMAL_ATT_SPD = "NORMAL_ATT_SPD";
    static constexpr const char* BUFF_CRI_POW = "CRI_POW";
    static constexpr const char* BUFF_CHAIN_ATT_POW = "CHAIN_ATT_POW";
    static constexpr const char* BUFF_SKILL_COOL_TIME = "SKILL_COOL_TIME";
    static constexpr const char* BUFF_NORMAL_ATT_POW_STUN = "NORMAL_ATT_POW_STUN";
    static constexpr const char* BUFF_SKILL_CRI_POW = "SKILL_CRI_POW";
    static constexpr const char* BUFF_STUN_ENEMY_DMG = "STUN_ENEMY_DMG";
    static constexpr const char* BUFF_DODGE_RES = "DODGE_RES";
    static constexpr const char* BUFF_HP_REGEN = "HP_REGEN";
    static constexpr const char* BUFF_EXTRA_ATT_POW = "EXTRA_ATT_POW";
    static constexpr const char* BUFF_MOVE_SPD = "MOVE_SPD";
    static constexpr const char* BUFF_NORMAL_ATT_POW_DODGE = "NORMAL_ATT_POW_DODGE";
    static constexpr const char* BUFF_BOSS_STAGE_SHIELD = "BOSS_STAGE_SHIELD";
    static constexpr const char* BUFF_BATTLE_START_POW = "BATTLE_START_POW";
    static constexpr const char* BUFF_CRI_NORMAL_ATT_POW = "CRI_NORMAL_ATT_POW";
    static constexpr const char* BUFF_HP_ABSORB = "HP_ABS";
    static constexpr const char* BUFF_CRI_RATE = "CRI_RATE";
    static constexpr const char* BUFF_HEAL_RATE = "HEAL_RATE";
    static constexpr const char* BUFF_CRI_CHAIN_ATT_RATE = "CRI_CHAIN_ATT_RATE";
    static constexpr const char* BUFF_DODGE_RATE = "DODGE_RATE";
    static constexpr const char* BUFF_STUN_RATE = "STUN_RATE";
    static constexpr const char* BUFF_COUNTER_ATT_RATE = "COUNTER_ATT_RATE";
    static constexpr const char* BUFF_CHAIN_ATT_RATE = "CHAIN_ATT_RATE";
    static constexpr const char* BUFF_NORMAL_ATT_MAXHP_DMG_RATE = "NORMAL_ATT_MAXHP_DMG_RATE";
    static constexpr const char* BUFF_CHAIN_ATT_CRI_RATE = "CHAIN_ATT_CRI_RATE";
    static constexpr const char* BUFF_SKILL_CRI_RATE = "SKILL_CRI_RATE";
    static constexpr const char* BUFF_ACTIVE_SKILL_STUN_RATE = "ACTIVE_SKILL_STUN_RATE";
    static constexpr const char* BUFF_COUNTER_ATT_CRI_RATE = "COUNTER_ATT_CRI_RATE";
    static constexpr const char* BUFF_STUN = "STUN";
    static constexpr const char* BUFF_MAX_BLOCK_MOVE_CNT = "MAX_BLOCK_MOVE_CNT";
    static constexpr const char* BUFF_BLOCK_MOVE_CHARGE_TIME = "BLOCK_MOVE_CHARGE_TIME";
    static constexpr const char* BUFF_OFFLINE_REWARD_VALUE = "OFFLINE_REWARD_VALUE";
    static constexpr const char* BUFF_REWARD_ORE_VALUE = "REWARD_ORE_VALUE";
    static constexpr const char* BUFF_MAX_OFFLINE_TIME = "MAX_OFFLINE_TIME";
    static constexpr const char* BUFF_CHAN_ATT_POW = "CHAN_ATT_POW";
    // Names outside the vocabulary: setBuffType gives them 2.
    static constexpr const char* BUFF_DAMAGE = "DAMAGE";
    static constexpr const char* BUFF_ATT_STUN = "ATT_STUN";
    static constexpr const char* BUFF_RES_STUN = "RES_STUN";
    static constexpr const char* BUFF_RES_CONFUSE = "RES_CONFUSE";
    static constexpr const char* BUFF_RES_FREEZE = "RES_FREEZE";
    static constexpr const char* BUFF_ATT_POISON = "ATT_POISON";
    static constexpr const char* BUFF_HP_DEF = "HP_DEF";
    static constexpr const char* BUFF_HP_ATT = "HP_ATT";
    static constexpr const char* BUFF_HP_CRI = "HP_CRI";
    static constexpr const char* BUFF_ATT_DEF = "ATT_DEF";
    static constexpr const char* BUFF_ATT_ATT = "ATT_ATT";
    static constexpr const char* BUFF_ATT_FLAME = "ATT_FLAME";

    // The name text of a type 0 to 68 ("NONE" for -1, "" outside).
    static const char* typeName(int type);

    BuffInfo();

    // Fills type, target, values and texts from the source's table for data id, level and k:
    // the ability's index in the row (kinds 8, 9, 30, 39), the sub-source (11: 0 the account
    // wing level, 1 the wing, 2 its special ability; 12: 0 the weapon, other its special
    // ability), the table row (14, 15) or, for 19, 1 to roll the values. Kinds 4, 16 and 24
    // take type and values from the owner. A missing row reads -1 cells (type "" gives -1).
    void calBaseStat(int k);
    // Builds the texts; values are untouched.
    void toString() {}
    // valueText from the values; a positive reduction is negated first.
    void setDesc();
    // The text setDesc would show for value, the record untouched.
    std::string setDesc(int value);
    // Value slots and flags into other; names and the two texts too unless other is this.
    void copyTo(BuffInfo* other);

    // Pet abilities only: the instance id.
    std::uint64_t uniqueId = 0;
    std::string desc;
    std::string valueText;
    std::string nextValueText;
    // Row of "string_wingabilitydesc" for wing abilities.
    std::uint16_t descRow = 0;

private:
    void setTypeFromName(const std::string& typeText);
    void setPlainSlots();
    void calGodWeaponSpecial();
    void calWingLevel();
    void calWing();
    void calWingSpecial();
    void calResearch();
    void calDragonSkill(int k);
    static int findLevelRow(const RXExcel& table, int id, int level);
};
