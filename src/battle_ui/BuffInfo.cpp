/*
 * Turns an ability's source kind, data id and level into a type number, values and display text.
 * calBaseStat picks the table by source kind, has the type name translated into a number, copies
 * cells into the slots and then lets setDesc build valueText, so the owner sets kind, id and level
 * before calling it. The type has to be in place before a text is built, because it decides
 * whether a number is shown raw or as a percentage and which slot it comes from. The tables come
 * from the GameManager singleton.
 */
#include "battle_ui/BuffInfo.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "battle/GameManager.h"

namespace {

// Type numbers 0 to 68 by index.
const char* const kTypeNames[] = {"MAXHP",
                                  "SPEED",
                                  "DMG_REF",
                                  "FLAME",
                                  "POISON",
                                  "CRI_POISON",
                                  "DMG",
                                  "DMG_RED",
                                  "PER_SEC_HEAL",
                                  "SKILL_POW",
                                  "SKILL_DMG_RED",
                                  "SHIELD",
                                  "PARTY_DMG_RED",
                                  "PARTY_ATT_POW",
                                  "CHAIN_DMG_RED",
                                  "COUNTER_DMG_RED",
                                  "STUN_RES",
                                  "CRI_RES",
                                  "HEAL_POW",
                                  "BOSS_ATT_POW",
                                  "BOSS_DMG_RED",
                                  "HP",
                                  "ATT",
                                  "DEF",
                                  "DEF_BONUS",
                                  "ATT_BONUS",
                                  "HP_BONUS",
                                  "HP_GEM",
                                  "DEF_GEM",
                                  "ATT_GEM",
                                  "HP_RATIO_DMG_RED",
                                  "NORMAL_ATT_POW",
                                  "COUNTER_ATT_POW",
                                  "HP_RATIO_DMG",
                                  "NORMAL_DMG_RED",
                                  "NORMAL_ATT_SPD",
                                  "CRI_POW",
                                  "CHAIN_ATT_POW",
                                  "SKILL_COOL_TIME",
                                  "NORMAL_ATT_POW_STUN",
                                  "SKILL_CRI_POW",
                                  "STUN_ENEMY_DMG",
                                  "DODGE_RES",
                                  "HP_REGEN",
                                  "EXTRA_ATT_POW",
                                  "MOVE_SPD",
                                  "NORMAL_ATT_POW_DODGE",
                                  "BOSS_STAGE_SHIELD",
                                  "BATTLE_START_POW",
                                  "CRI_NORMAL_ATT_POW",
                                  "HP_ABS",
                                  "CRI_RATE",
                                  "HEAL_RATE",
                                  "CRI_CHAIN_ATT_RATE",
                                  "DODGE_RATE",
                                  "STUN_RATE",
                                  "COUNTER_ATT_RATE",
                                  "CHAIN_ATT_RATE",
                                  "NORMAL_ATT_MAXHP_DMG_RATE",
                                  "CHAIN_ATT_CRI_RATE",
                                  "SKILL_CRI_RATE",
                                  "ACTIVE_SKILL_STUN_RATE",
                                  "COUNTER_ATT_CRI_RATE",
                                  "STUN",
                                  "MAX_BLOCK_MOVE_CNT",
                                  "BLOCK_MOVE_CHARGE_TIME",
                                  "OFFLINE_REWARD_VALUE",
                                  "REWARD_ORE_VALUE",
                                  "MAX_OFFLINE_TIME"};
// The check covers the count, 69 names for types 0 to 68, but not the order. A name inserted in
// the middle would shift the numbers after it, which kReductions, kChainAttPow and the TYPE_CODE
// values hold as plain numbers.
static_assert(sizeof(kTypeNames) / sizeof(kTypeNames[0]) == BuffInfo::TYPE_LAST + 1);

constexpr int kDamageReflect = 2;
constexpr int kChainAttPow = 37;
constexpr int kNoSecondValue = 10000;
// Reduction types, kept negative.
constexpr int kReductions[] = {7, 10, 12, 14, 15, 20, 34};

bool isFlat(int type) { return type == BuffInfo::TYPE_HP || type == BuffInfo::TYPE_ATT || type == BuffInfo::TYPE_DEF; }
bool isRate(int type) { return type >= BuffInfo::TYPE_FIRST_RATE && type <= BuffInfo::TYPE_LAST_RATE; }
bool isReduction(int type) {
    for (int t : kReductions) {
        if (t == type) return true;
    }
    return false;
}

// Takes hundredths of a percent: 1250 gives "12.50%". A minus sign would be shown, so the setDesc
// methods pass absolute values, except for a rate's DISPLAY, which goes in as stored.
std::string percentText(float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(v / 100.0f));
    return text;
}

const char* const kPartyEffectTable = "unitpartyeffect";
const char* const kSpecialWeaponTable = "specialweaponability";
const char* const kTypeNameTable = "string_bufftype_en";

}  // namespace

int setBuffType(std::string name) {
    if (name.empty() || name == "NONE") return BuffInfo::TYPE_NONE;
    // kTypeNames spells this name with "CHAIN", so without this line the shorter spelling would
    // fall through to type 2.
    if (name == "CHAN_ATT_POW") return kChainAttPow;
    for (int type = 0; type <= BuffInfo::TYPE_LAST; ++type) {
        if (name == kTypeNames[type]) return type;
    }
    // An unmatched name still yields a real type, so calBaseStat goes on to build a text for it.
    return kDamageReflect;
}

const char* BuffInfo::typeName(int type) {
    if (type == TYPE_NONE) return "NONE";
    if (type < 0 || type > TYPE_LAST) return "";
    return kTypeNames[type];
}

// TYPE starts at -1 because 0 is a real type, MAXHP.
BuffInfo::BuffInfo() {
    setStat(SLOT_COUNT);
    set(TYPE, TYPE_NONE);
}

void BuffInfo::setTypeFromName(const std::string& typeText) {
    const int type = setBuffType(typeText);
    set(TYPE, type);
    // The type number is the lookup key in the name table. For -1 the lookup is skipped and the
    // name cleared, so no name from an earlier fill stays behind.
    name = type == TYPE_NONE ? std::string() : GameManager::Instance()->getTable(kTypeNameTable).getString(type);
}

void BuffInfo::setPlainSlots() {
    set(EXTRA, -1);
    set(TARGET, 0);
    set(DURATION, -1);
}

void BuffInfo::calBaseStat(int k) {
    GameManager* tables = GameManager::Instance();
    const int id = getInt(DATA_ID);
    switch (getInt(SOURCE)) {
        case SOURCE_GOD_WEAPON:
            if (k != 0) {
                calGodWeaponSpecial();
                break;
            }
            setTypeFromName(tables->getStrData(id, 1));
            set(TARGET, tables->getData(id, 10));
            set(DURATION, tables->getData(id, 11));
            set(VALUE, tables->getData(id, 13));
            set(DISPLAY, tables->getData(id, 12));
            break;
        case SOURCE_COSTUME:
            // The type sits in column k and the value pair further right: k = 1 reads columns 1,
            // 10 and 11, k = 2 reads 2, 12 and 13.
            setTypeFromName(tables->getStrData(id, k));
            setPlainSlots();
            set(VALUE, tables->getData(id, 2 * k + 8));
            set(DISPLAY, tables->getData(id, 2 * k + 9));
            break;
        case SOURCE_PARTY_EFFECT: {
            // Type names are in column k, followed by groups of three: k = 1 reads target, display
            // and value from columns 4, 5 and 6, k = 2 from 7, 8 and 9.
            const RXExcel& table = tables->getTable(kPartyEffectTable);
            const int row = table.findRow(0, id);
            // No row: the type name reads empty and nothing further is read.
            setTypeFromName(row < 0 ? std::string() : table.getString(row, k));
            // The type is -1 by now, which also skips setDesc below. Target, values and valueText
            // keep what an earlier call left in them.
            if (row < 0) break;
            set(EXTRA, -1);
            set(TARGET, table.getInt(row, 3 * k + 1));
            set(DURATION, -1);
            set(VALUE, table.getInt(row, 3 * k + 3));
            set(DISPLAY, table.getInt(row, 3 * k + 2));
            break;
        }
        default:
            break;
    }
    // Source kinds without a case above get here too: if their type is already set, the text is
    // rebuilt from the slots they hold.
    if (getInt(TYPE) != TYPE_NONE) setDesc();
}

void BuffInfo::calGodWeaponSpecial() {
    const RXExcel& table = GameManager::Instance()->getTable(kSpecialWeaponTable);
    const int id = getInt(DATA_ID);
    const int level = getInt(LEVEL);
    // Returns the first row matching both id and level, or -1. The same search serves the current
    // level and the next one.
    auto findLevel = [&](int lv) {
        for (int row = 0; row < table.rowCount; ++row) {
            if (table.getInt(row, 0) == id && table.getInt(row, 1) == lv) return row;
        }
        return -1;
    };
    const int row = findLevel(level);
    if (row < 0) {
        set(TYPE, TYPE_NONE);
    } else {
        setTypeFromName(table.getString(row, 0));
        // Level 0 needs a row of its own as well, but its value and display are stored as 0, so a
        // percentage type shows "0.00%".
        setPlainSlots();
        set(VALUE, level == 0 ? 0 : table.getInt(row, 3));
        set(DISPLAY, level == 0 ? 0 : table.getInt(row, 2));
    }
    // The highest level is not a constant: it is reached when the table has no row for level + 1.
    // The next text goes through setDesc(int), which leaves the current level's slots alone but
    // reads TYPE, so this has to follow the type's assignment.
    const int next = findLevel(level + 1);
    if (next < 0) {
        nextValueText = "MAX";
    } else {
        nextValueText = setDesc(getInt(TYPE) >= TYPE_FIRST_RATE ? table.getInt(next, 2) : table.getInt(next, 3));
    }
}

void BuffInfo::setDesc() {
    const int type = getInt(TYPE);
    if (isFlat(type)) {
        valueText = get(VALUE).str();
        return;
    }
    float v = 0.0f;
    if (isReduction(type)) {
        // A stored 500 becomes -500 while the text reads "5.00%". A repeated call finds the value
        // negative and leaves it, so the sign does not flip back.
        if (get(VALUE) > 0) set(VALUE, RXInteger(0) - get(VALUE));
        v = std::fabs(static_cast<float>(getInt(VALUE)));
    } else if (isRate(type)) {
        v = static_cast<float>(getInt(DISPLAY));
    } else {
        v = std::fabs(static_cast<float>(getInt(VALUE)));
    }
    valueText = percentText(v);
}

// With 250, type 22 gives "250" and type 36 gives "2.50%". A flat value keeps its sign, a
// percentage loses it.
std::string BuffInfo::setDesc(int value) {
    if (isFlat(getInt(TYPE))) return std::to_string(value);
    return percentText(std::fabs(static_cast<float>(value)));
}
