/*
 * Builds a buff's type, numbers and texts from the table its source kind points to. calBaseStat is
 * the entry: the owner first sets SOURCE, DATA_ID and, where the kind uses them, LEVEL, STEP or
 * TYPE, and the switch fills the slots directly or through one of the cal methods. Type texts
 * become numbers through setBuffType, which relies on the order of kTypeNames. Unless the type is
 * none or the source is research, setDesc then makes the shown text from the stored slots, so it
 * comes last.
 */
#include "player/BuffInfo.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/RXRandomUtility.h"
#include "engine/RXUtil.h"
#include "graphics/RXGraphics.h"
#include "player/PlayerBattleInfo.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {

// Type numbers 0 to 68 by index.
constexpr const char* kTypeNames[] = {BuffInfo::BUFF_MAXHP,
                                      BuffInfo::BUFF_SPEED,
                                      BuffInfo::BUFF_DAMAGE_REFLECT,
                                      BuffInfo::BUFF_FLAME,
                                      BuffInfo::BUFF_POISON,
                                      BuffInfo::BUFF_CRI_POISON,
                                      BuffInfo::BUFF_DMG,
                                      BuffInfo::BUFF_DMG_RED,
                                      BuffInfo::BUFF_PER_SEC_HEAL,
                                      BuffInfo::BUFF_SKILL_POW,
                                      BuffInfo::BUFF_SKILL_DMG_RED,
                                      BuffInfo::BUFF_SHIELD,
                                      BuffInfo::BUFF_PARTY_DMG_RED,
                                      BuffInfo::BUFF_PARTY_ATT_POW,
                                      BuffInfo::BUFF_CHAIN_DMG_RED,
                                      BuffInfo::BUFF_COUNTER_DMG_RED,
                                      BuffInfo::BUFF_STUN_RES,
                                      BuffInfo::BUFF_CRI_RES,
                                      BuffInfo::BUFF_HEAL_POW,
                                      BuffInfo::BUFF_BOSS_ATT_POW,
                                      BuffInfo::BUFF_BOSS_DMG_RED,
                                      BuffInfo::BUFF_HP,
                                      BuffInfo::BUFF_ATT,
                                      BuffInfo::BUFF_DEF,
                                      BuffInfo::BUFF_DEF_BONUS,
                                      BuffInfo::BUFF_ATT_BONUS,
                                      BuffInfo::BUFF_HP_BONUS,
                                      BuffInfo::BUFF_HP_GEM,
                                      BuffInfo::BUFF_DEF_GEM,
                                      BuffInfo::BUFF_ATT_GEM,
                                      BuffInfo::BUFF_HP_RATIO_DMG_RED,
                                      BuffInfo::BUFF_NORMAL_ATT_POW,
                                      BuffInfo::BUFF_COUNTER_ATT_POW,
                                      BuffInfo::BUFF_HP_RATIO_DMG,
                                      BuffInfo::BUFF_NORMAL_DMG_RED,
                                      BuffInfo::BUFF_NORMAL_ATT_SPD,
                                      BuffInfo::BUFF_CRI_POW,
                                      BuffInfo::BUFF_CHAIN_ATT_POW,
                                      BuffInfo::BUFF_SKILL_COOL_TIME,
                                      BuffInfo::BUFF_NORMAL_ATT_POW_STUN,
                                      BuffInfo::BUFF_SKILL_CRI_POW,
                                      BuffInfo::BUFF_STUN_ENEMY_DMG,
                                      BuffInfo::BUFF_DODGE_RES,
                                      BuffInfo::BUFF_HP_REGEN,
                                      BuffInfo::BUFF_EXTRA_ATT_POW,
                                      BuffInfo::BUFF_MOVE_SPD,
                                      BuffInfo::BUFF_NORMAL_ATT_POW_DODGE,
                                      BuffInfo::BUFF_BOSS_STAGE_SHIELD,
                                      BuffInfo::BUFF_BATTLE_START_POW,
                                      BuffInfo::BUFF_CRI_NORMAL_ATT_POW,
                                      BuffInfo::BUFF_HP_ABSORB,
                                      BuffInfo::BUFF_CRI_RATE,
                                      BuffInfo::BUFF_HEAL_RATE,
                                      BuffInfo::BUFF_CRI_CHAIN_ATT_RATE,
                                      BuffInfo::BUFF_DODGE_RATE,
                                      BuffInfo::BUFF_STUN_RATE,
                                      BuffInfo::BUFF_COUNTER_ATT_RATE,
                                      BuffInfo::BUFF_CHAIN_ATT_RATE,
                                      BuffInfo::BUFF_NORMAL_ATT_MAXHP_DMG_RATE,
                                      BuffInfo::BUFF_CHAIN_ATT_CRI_RATE,
                                      BuffInfo::BUFF_SKILL_CRI_RATE,
                                      BuffInfo::BUFF_ACTIVE_SKILL_STUN_RATE,
                                      BuffInfo::BUFF_COUNTER_ATT_CRI_RATE,
                                      BuffInfo::BUFF_STUN,
                                      BuffInfo::BUFF_MAX_BLOCK_MOVE_CNT,
                                      BuffInfo::BUFF_BLOCK_MOVE_CHARGE_TIME,
                                      BuffInfo::BUFF_OFFLINE_REWARD_VALUE,
                                      BuffInfo::BUFF_REWARD_ORE_VALUE,
                                      BuffInfo::BUFF_MAX_OFFLINE_TIME};
// Catches a name added or removed without moving TYPE_LAST. It cannot catch two names swapped,
// which would silently change their type numbers.
static_assert(sizeof(kTypeNames) / sizeof(kTypeNames[0]) == BuffInfo::TYPE_LAST + 1);

// This and kChainAttPow are positions in kTypeNames and have to move with it.
constexpr int kDamageReflect = 2;
constexpr int kChainAttPow = 37;
// Put in DISPLAY by the sources that carry their number in another slot.
constexpr int kNoSecondValue = 10000;
// Reduction types, kept negative.
constexpr int kReductions[] = {7, 10, 12, 14, 15, 20, 34};

bool isFlat(int type) { return type == BuffInfo::TYPE_HP || type == BuffInfo::TYPE_ATT || type == BuffInfo::TYPE_DEF; }
bool isRate(int type) { return type >= BuffInfo::TYPE_FIRST_RATE && type <= BuffInfo::TYPE_LAST_RATE; }
// Membership decides both the sign of the stored VALUE and the text, see setDesc().
bool isReduction(int type) {
    for (int t : kReductions) {
        if (t == type) return true;
    }
    return false;
}

// The input is in hundredths of a percent: 1250 gives "12.50%".
std::string percentText(float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(v / 100.0f));
    return text;
}

const char* const kPartyEffectTable = "unitpartyeffect";
const char* const kSpecialWeaponTable = "specialweaponability";
const char* const kTypeNameTable = "string_bufftype_en";
const char* const kGemMainTable = "gemdefaultstat";
const char* const kGemSubTable = "gemsubability";
const char* const kWingLevelTable = "winglvuptable";
const char* const kWingTable = "wingdata";
const char* const kSpecialWingTable = "specialwingability";
// UI string row of a pet skill slot without a skill.
constexpr int kNoSkillDescRow = 1836;

// A value in hundredths as "%.2f" of its hundredth part.
std::string decimalText(int v) {
    // Same scale as percentText but without the percent sign: 1250 gives "12.50". calDragonSkill
    // puts it into a description's placeholder.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(static_cast<float>(v) / 100.0f));
    return text;
}

std::string typeDisplayName(int type) {
    // The type number indexes the name table directly, so that table has to keep the order of
    // kTypeNames. No type is answered before the lookup.
    return type == BuffInfo::TYPE_NONE ? std::string()
                                       : TableRegistry::Instance()->getTable(kTypeNameTable).getString(type);
}

}  // namespace

int setBuffType(std::string name) {
    if (name.empty() || name == "NONE") return BuffInfo::TYPE_NONE;
    // A second accepted spelling, mapped to type 37 ahead of the search.
    if (name == "CHAN_ATT_POW") return kChainAttPow;
    for (int type = 0; type <= BuffInfo::TYPE_LAST; ++type) {
        if (name == kTypeNames[type]) return type;
    }
    // A name that matches nothing becomes type 2, not TYPE_NONE, so the caller cannot tell it from
    // a real damage reflect.
    return kDamageReflect;
}

const char* BuffInfo::typeName(int type) {
    if (type == TYPE_NONE) return "NONE";
    // Keeps the index inside kTypeNames; a number outside it gives an empty text.
    if (type < 0 || type > TYPE_LAST) return "";
    return kTypeNames[type];
}

BuffInfo::BuffInfo() {
    setStat(SLOT_COUNT);
    set(TYPE, TYPE_NONE);
}

// Sets the type number and its display name together, so the two cannot drift apart. An empty text
// gives TYPE_NONE and an empty name.
void BuffInfo::setTypeFromName(const std::string& typeText) {
    const int type = setBuffType(typeText);
    set(TYPE, type);
    name = typeDisplayName(type);
}

// Resets the three side slots for sources whose tables give no target or duration. VALUE and
// DISPLAY are left to the caller.
void BuffInfo::setPlainSlots() {
    set(EXTRA, -1);
    set(TARGET, 0);
    set(DURATION, -1);
}

// The meaning of k depends on the source: the effect within a row for skills, costumes and party
// effects, the part to build for wings and god weapons, the table row for gems, and for dragon
// skills whether to roll new values.
void BuffInfo::calBaseStat(int k) {
    TableRegistry* tables = TableRegistry::Instance();
    const int id = getInt(DATA_ID);
    const int kind = getInt(SOURCE);
    switch (kind) {
        case SOURCE_HERO_ACTIVE_SKILL:
            // Each effect takes four columns: k = 0 reads 12 to 15, k = 1 reads 16 to 19. The type
            // names lie apart, in text columns k.
            setTypeFromName(tables->getStrData(id, k));
            set(TARGET, tables->getData(id, 4 * k + 12));
            set(DURATION, tables->getData(id, 4 * k + 13));
            set(VALUE, tables->getData(id, 4 * k + 14));
            set(DISPLAY, tables->getData(id, 4 * k + 15));
            break;
        case SOURCE_JOB_PASSIVE_SKILL:
            // The effects are three columns apart, with DISPLAY ahead of VALUE: k = 1 reads
            // DISPLAY from 7 and VALUE from 8.
            setTypeFromName(tables->getStrData(id, k));
            setPlainSlots();
            set(VALUE, tables->getData(id, 3 * k + 5));
            set(DISPLAY, tables->getData(id, 3 * k + 4));
            break;
        case SOURCE_RUNE:
            // One effect per row, so k is not used.
            setTypeFromName(tables->getStrData(id, 0));
            setPlainSlots();
            set(VALUE, tables->getData(id, 7));
            set(DISPLAY, tables->getData(id, 6));
            break;
        case SOURCE_WING:
            // The three parts have separate tables: 0 the account's wing level, 1 the wing itself,
            // 2 its special ability. Another k changes no slot here.
            if (k == 0) {
                calWingLevel();
            } else if (k == 1) {
                calWing();
            } else if (k == 2) {
                calWingSpecial();
            }
            break;
        case SOURCE_GOD_WEAPON:
            // Part 0 is the weapon's own row below; any other k builds the special ability from
            // its level table.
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
        case SOURCE_GEM_MAIN:
        case SOURCE_GEM_SUB:
            // Row k of the table; the owner keeps the value.
            setTypeFromName(tables->getTable(kind == SOURCE_GEM_MAIN ? kGemMainTable : kGemSubTable).getString(k, 0));
            setPlainSlots();
            set(DISPLAY, kNoSecondValue);
            break;
        case SOURCE_GEM_SET:
            // Type and VALUE are left as the owner put them; only the side slots and DISPLAY are
            // written.
            setPlainSlots();
            set(DISPLAY, kNoSecondValue);
            break;
        case SOURCE_SHRINE:
            // The owner has already set TYPE as a number, so only the display name is derived from
            // it.
            name = typeDisplayName(getInt(TYPE));
            setPlainSlots();
            set(DISPLAY, kNoSecondValue);
            break;
        case SOURCE_RESEARCH:
            calResearch();
            break;
        case SOURCE_WING_TRAIT: {
            setTypeFromName(tables->getStrData(id, 0));
            setPlainSlots();
            const int level = getInt(LEVEL);
            const int step = getInt(STEP);
            // Level 0 is handled apart, since the formula would give base minus step. Level 1
            // gives the base itself: with base 500 and step 50, level 3 gives 500 + 2 * 50 = 600.
            if (level == 0) {
                set(VALUE, 0);
                set(DISPLAY, 0);
            } else {
                set(VALUE, tables->getData(id, 13) + (level - 1) * step);
                set(DISPLAY, tables->getData(id, 12) + (level - 1) * step);
            }
            break;
        }
        case SOURCE_COSTUME:
            // Two columns per effect, VALUE first: k = 1 reads VALUE from 10 and DISPLAY from 11.
            setTypeFromName(tables->getStrData(id, k));
            setPlainSlots();
            set(VALUE, tables->getData(id, 2 * k + 8));
            set(DISPLAY, tables->getData(id, 2 * k + 9));
            break;
        case SOURCE_DRAGON_SKILL:
            calDragonSkill(k);
            break;
        case SOURCE_PARTY_EFFECT: {
            // Effects are three columns apart in the order target, DISPLAY, VALUE: k = 1 reads 4,
            // 5 and 6.
            const RXExcel& table = tables->getTable(kPartyEffectTable);
            const int row = table.findRow(0, id);
            // No row: the type name reads empty and nothing further is read.
            setTypeFromName(row < 0 ? std::string() : table.getString(row, k));
            if (row < 0) break;
            set(EXTRA, -1);
            set(TARGET, table.getInt(row, 3 * k + 1));
            set(DURATION, -1);
            set(VALUE, table.getInt(row, 3 * k + 3));
            set(DISPLAY, table.getInt(row, 3 * k + 2));
            break;
        }
        default:
            // Vehicles set type and values themselves; other kinds are never built.
            break;
    }
    // Runs after the switch because it reads the slots the case has just stored, and it also turns
    // reductions negative. A new case should therefore leave by break, not return.
    if (getInt(TYPE) != TYPE_NONE && kind != SOURCE_RESEARCH) setDesc();
}

// Takes the level from the account's WING_LEVEL, not from this buff's own LEVEL slot.
void BuffInfo::calWingLevel() {
    const RXExcel& table = TableRegistry::Instance()->getTable(kWingLevelTable);
    PlayerBattleInfo* account = UserDataManager::Instance()->getPlayerBattleInfo();
    const long long stored = account ? account->get(PlayerBattleInfo::WING_LEVEL).get() : 0;
    // A stored 0, or no account, counts as level 1. Clamping comes before the narrowing to int, so
    // a huge stored value cannot wrap round.
    int level = stored == 0 ? 1 : static_cast<int>(std::clamp<long long>(stored, INT_MIN, INT_MAX));
    // Levels past the table use its last row: with 100 as the last level, 120 reads the row of
    // 100.
    if (table.rowCount > 0) level = std::min(level, table.getInt(table.rowCount - 1, 0));
    const int row = table.findRow(0, level);
    setTypeFromName(row < 0 ? std::string() : table.getString(row, 0));
    // The empty text has already set TYPE_NONE, so calBaseStat makes no text; the other slots keep
    // what they held.
    if (row < 0) return;
    setPlainSlots();
    set(VALUE, table.getInt(row, 2));
    set(DISPLAY, kNoSecondValue);
    descRow = static_cast<std::uint16_t>(table.getInt(row, 5));
}

void BuffInfo::calWing() {
    const RXExcel& table = TableRegistry::Instance()->getTable(kWingTable);
    const int row = table.findRow(0, getInt(DATA_ID));
    if (row < 0) {
        set(TYPE, TYPE_NONE);
        return;
    }
    // Here DISPLAY (column 9) comes before VALUE (column 10) in the table.
    setTypeFromName(table.getString(row, 1));
    set(EXTRA, -1);
    set(TARGET, table.getInt(row, 7));
    set(DURATION, table.getInt(row, 8));
    set(VALUE, table.getInt(row, 10));
    set(DISPLAY, table.getInt(row, 9));
    descRow = static_cast<std::uint16_t>(table.getInt(row, 11));
}

// Finds the first row matching both id and level, since an id has one row per level. It scans the
// whole table and returns -1 without a match, which the callers also use to notice the last level.
int BuffInfo::findLevelRow(const RXExcel& table, int id, int level) {
    for (int row = 0; row < table.rowCount; ++row) {
        if (table.getInt(row, 0) == id && table.getInt(row, 1) == level) return row;
    }
    return -1;
}

void BuffInfo::calWingSpecial() {
    const RXExcel& table = TableRegistry::Instance()->getTable(kSpecialWingTable);
    const int id = getInt(DATA_ID);
    // A level below 1 is shown as level 1, with level 2 as the next.
    const int level = std::max(getInt(LEVEL), 1);
    set(VALUE, 0);
    set(DISPLAY, 0);
    const int row = findLevelRow(table, id, level);
    if (row >= 0) {
        setTypeFromName(table.getString(row, 0));
        set(EXTRA, -1);
        set(DURATION, 1000);
        // The row's number is in column 2 or column 3, and a non-zero column 2 wins. With 250 and
        // 0, DISPLAY becomes 250; with 0 and 300, VALUE becomes 300. The other slot keeps the 0
        // set above.
        const int a = table.getInt(row, 2);
        const int b = table.getInt(row, 3);
        if (a != 0) {
            set(DISPLAY, a);
        } else {
            set(VALUE, b);
        }
        // Needs the type set above to choose the format, and has to be filled before the
        // last-level case below copies it.
        valueText = setDesc(a != 0 ? a : b);
    }
    const int next = findLevelRow(table, id, level + 1);
    if (next < 0) {
        // The last level shows its own value again.
        nextValueText = valueText;
    } else {
        // The same column choice as for the current level, but only the text is made; the slots
        // stay at the current level.
        const int a = table.getInt(next, 2);
        nextValueText = setDesc(a != 0 ? a : table.getInt(next, 3));
    }
}

void BuffInfo::calResearch() {
    TableRegistry* tables = TableRegistry::Instance();
    const int id = getInt(DATA_ID);
    // The raw table text serves as the name too, instead of the display name the other sources
    // look up.
    const std::string typeText = tables->getStrData(id, 0);
    set(TYPE, setBuffType(typeText));
    name = typeText;
    set(EXTRA, -1);
    set(TARGET, 0);
    const int v = tables->getData(id, 8);
    const int level = getInt(LEVEL);
    // This type keeps its result in DURATION instead of VALUE. The division comes before the
    // multiplication, so the remainder is lost per level: 1500 at level 3 gives 1 * 3 = 3, not 4.
    if (getInt(TYPE) == TYPE_MAX_OFFLINE_TIME) {
        set(DURATION, (v / 1000) * level);
        set(DISPLAY, kNoSecondValue);
        set(VALUE, 0);
    } else {
        set(DURATION, -1);
        set(VALUE, v * level);
        set(DISPLAY, kNoSecondValue);
    }
}

void BuffInfo::calDragonSkill(int k) {
    TableRegistry* tables = TableRegistry::Instance();
    const int id = getInt(DATA_ID);
    // Id 0 is a slot without a skill; it ends with the fallback description below.
    if (id == 0) {
        set(TYPE, TYPE_NONE);
    } else {
        setTypeFromName(tables->getStrData(id, 0));
        set(TARGET, 0);
        set(DURATION, -1);
        set(EXTRA, tables->getData(id, 1));
        // Any other k keeps the VALUE and DISPLAY already held, so refreshing a skill's type and
        // texts does not change its rolled numbers.
        if (k == 1) {
            // A new skill: the values are rolled within the row's range and rounded down
            // to its step.
            auto roll = [&](int lowColumn, int highColumn, int stepColumn) {
                const int low = tables->getData(id, lowColumn);
                const int high = tables->getData(id, highColumn);
                // The bounds are put in order first, so a row listing them the other way round, as
                // negative ranges may, still gives a proper range.
                const int r = RXRandomUtility::getRandomIntValue(std::min(low, high), std::max(low, high),
                                                                 RXRandomUtility::m_randomEngine);
                const int step = tables->getData(id, stepColumn);
                // Integer division cuts towards zero: with step 50, 1237 becomes 1200 and -1237
                // becomes -1200. A roll can thus end below the low bound when that is no multiple
                // of the step: low 120 and roll 130 give 100. Step 0 gives 0 and avoids dividing
                // by zero.
                return step == 0 ? 0 : (r / step) * step;
            };
            // A non-zero low bound in column 4 marks a skill rolled into DISPLAY; otherwise
            // columns 7 to 9 are rolled into VALUE. The unused slot is set to 0, which the choice
            // of placeholder below relies on.
            if (tables->getData(id, 4) != 0) {
                set(DISPLAY, roll(4, 5, 6));
                set(VALUE, 0);
            } else {
                set(VALUE, roll(7, 8, 9));
                set(DISPLAY, 0);
            }
        }
    }
    desc.clear();
    if (getInt(TYPE) == TYPE_NONE) {
        desc = RXGraphics::Instance()->getStrData(kNoSkillDescRow);
        return;
    }
    desc = tables->getDesc(id);
    // A positive DISPLAY fills "[RATE]", otherwise VALUE fills "[POW]". The sign is dropped
    // because setDesc keeps reductions negative: -1250 is written as "12.50".
    if (getInt(DISPLAY) > 0) {
        desc = RXUtil::replaceString(desc, "[RATE]", decimalText(getInt(DISPLAY)));
    } else {
        desc = RXUtil::replaceString(desc, "[POW]", decimalText(std::abs(getInt(VALUE))));
    }
}

void BuffInfo::calGodWeaponSpecial() {
    const RXExcel& table = TableRegistry::Instance()->getTable(kSpecialWeaponTable);
    const int id = getInt(DATA_ID);
    const int level = getInt(LEVEL);
    auto findLevel = [&](int lv) { return findLevelRow(table, id, lv); };
    // Level 0 is looked up like the others: with a row of its own, the type is known while both
    // numbers stay 0.
    const int row = findLevel(level);
    if (row < 0) {
        set(TYPE, TYPE_NONE);
    } else {
        setTypeFromName(table.getString(row, 0));
        setPlainSlots();
        set(VALUE, level == 0 ? 0 : table.getInt(row, 3));
        set(DISPLAY, level == 0 ? 0 : table.getInt(row, 2));
    }
    const int next = findLevel(level + 1);
    if (next < 0) {
        // Without a row for the following level, the text says so instead of repeating the current
        // value as the wing's does.
        nextValueText = "MAX";
    } else {
        // The column follows the type, not which one is filled: from TYPE_FIRST_RATE up column 2,
        // below it column 3. TYPE therefore has to be set before this line.
        nextValueText = setDesc(getInt(TYPE) >= TYPE_FIRST_RATE ? table.getInt(next, 2) : table.getInt(next, 3));
    }
}

// Makes valueText from the stored slots: flat types as a whole number from VALUE, rates as a
// percentage from DISPLAY, the rest as a percentage from VALUE without its sign.
void BuffInfo::setDesc() {
    const int type = getInt(TYPE);
    if (isFlat(type)) {
        valueText = get(VALUE).str();
        return;
    }
    float v = 0.0f;
    if (isReduction(type)) {
        // Changes the stored slot, not just the text: 500 becomes -500 and shows as "5.00%".
        // Running it again leaves -500 alone.
        if (get(VALUE) > 0) set(VALUE, RXInteger(0) - get(VALUE));
        v = std::fabs(static_cast<float>(getInt(VALUE)));
    } else if (isRate(type)) {
        v = static_cast<float>(getInt(DISPLAY));
    } else {
        v = std::fabs(static_cast<float>(getInt(VALUE)));
    }
    valueText = percentText(v);
}

// Formats a number given by the caller by the current TYPE without changing any slot, which lets
// the next level be shown beside the current one.
std::string BuffInfo::setDesc(int value) {
    if (isFlat(getInt(TYPE))) return std::to_string(value);
    return percentText(std::fabs(static_cast<float>(value)));
}

void BuffInfo::copyTo(BuffInfo* other) {
    if (!other || other == this) return;
    // The two may hold different numbers of slots, so only those present in both are copied.
    const int count = std::min(getCount(), other->getCount());
    for (int i = 0; i < count; ++i) {
        other->set(i, get(i));
        other->flag(i) = flag(i);
    }
    // The type name and texts are copied as they are, so the target needs no calBaseStat to show
    // them; nextValueText and descRow are not carried over.
    other->name = name;
    other->desc = desc;
    other->valueText = valueText;
}
