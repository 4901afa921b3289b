#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/RXCryptoInteger.h"
#include "player/BuffInfo.h"

// One hero costume, a row of "herocostumetable2" (0 id, 1 flag, 2 linked costume, 3, 4 equip
// slot 0 to 3, 5 look, 6, 7 name row of "string_herocostumename_" + language) with its three
// abilities (source 30). Owned by the costume manager; frame thread.
class CostumeInfo {
public:
    static constexpr int kAbilitySource = 30;

    // From row `row` of the costume table; not owned.
    void init(int row);

    int id = 0;
    std::uint8_t slot = 0;
    std::uint8_t look = 0;
    std::uint8_t column6 = 0;
    std::int16_t linked = 0;
    RXCryptoInteger owned;
    std::uint8_t flag = 0;
    std::uint8_t isNew = 0;
    std::uint8_t column3 = 0;
    std::string name;
    std::array<BuffInfo, 3> abilities;
};
