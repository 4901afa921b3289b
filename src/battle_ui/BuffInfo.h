#pragma once
#include <cstdint>
#include <string>

#include "player/Stat.h"

// One ability: what a source (costume, unit party effect, god weapon, pet, gem) adds to a
// record. So far the slots the player-state records read and write; the ability tables
// and texts come with the skill screens.
// Frame thread; no lock.
class BuffInfo : public Stat {
public:
    enum SLOT : int {
        TYPE = 0,
        SOURCE = 1,
        LEVEL = 2,
        DATA_ID = 3,
        TARGET = 4,
        VALUE = 5,
        DISPLAY = 8,
        SLOT_COUNT = 9
    };
    // Whom an ability is summed into; 0 for the abilities of a record.
    enum ETARGET : int { TARGET_SELF = 0 };

    BuffInfo();

    // Type and value from the source's table for data id, level and ability index k. The
    // source tables are not read yet: the type stays as it is (-1 = none).
    void calBaseStat(int k);
    // Builds the texts; values are untouched.
    void toString() {}
    void setDesc() {}

    // Pet abilities only: the instance id.
    std::uint64_t uniqueId = 0;
    std::string desc;
};
