#pragma once
#include <cstdint>
#include <string>

#include "player/Stat.h"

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
    // Source kinds whose tables are read so far.
    enum SOURCE_KIND : int { SOURCE_GOD_WEAPON = 12, SOURCE_COSTUME = 30, SOURCE_PARTY_EFFECT = 39 };
    // Type numbers the records treat apart.
    enum TYPE_CODE : int {
        TYPE_NONE = -1,
        TYPE_HP = 21,
        TYPE_ATT = 22,
        TYPE_DEF = 23,
        TYPE_EXTRA_ATT_POW = 44,
        TYPE_FIRST_RATE = 51,
        TYPE_LAST_RATE = 62,
        TYPE_LAST = 68
    };

    // The name text of a type 0 to 68 ("NONE" for -1, "" outside).
    static const char* typeName(int type);

    BuffInfo();

    // Fills type, target and values from the source's table for data id, level and k
    // (kind 12: k = 0 the weapon's own ability, other k its special ability by level;
    // kinds 30 and 39: the ability's index in the row). Other kinds are not read yet and
    // keep what they hold. A missing row reads -1 cells (type "" gives -1).
    void calBaseStat(int k);
    // Builds the texts; values are untouched.
    void toString() {}
    // valueText from the values; a positive reduction is negated first.
    void setDesc();
    // The text setDesc would show for value, the record untouched.
    std::string setDesc(int value);

    // Pet abilities only: the instance id.
    std::uint64_t uniqueId = 0;
    std::string desc;
    std::string valueText;
    std::string nextValueText;

private:
    void setTypeFromName(const std::string& typeText);
    void setPlainSlots();
    void calGodWeaponSpecial();
};
