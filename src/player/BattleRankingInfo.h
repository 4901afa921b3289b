#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/RXCryptoInteger.h"
#include "engine/RXInteger.h"

// One row of a ranking board as the ranking, guild and world-boss replies fill it: the score
// (held and shown), the 1-based rank (0 until filled), the ranked player's or guild's name and
// id (a guild id on the guild boards), the small profile (level, job, three further values,
// power) with up to five unit and five skill ids, and the guild look (flag, emblem, member
// count). Unset ids are -1. Owned by whoever keeps the board; frame thread.
struct BattleRankingInfo {
    static constexpr int kDeckSlots = 5;
    static constexpr int kProfileValues = 3;

    RXCryptoInteger score;
    // The score again, with its display text rebuilt at each change.
    RXInteger scoreDisplay;
    int rank = 0;
    int country = 0;
    std::string nickname;
    unsigned long long accountId = 0;
    int level = 0;
    int job = 0;
    // Items 2 to 4 of a full profile's "BASE" array.
    std::array<int, kProfileValues> profileValues{-1, -1, -1};
    RXInteger power;
    std::string profileText;
    std::array<int, kDeckSlots> unitIds{-1, -1, -1, -1, -1};
    std::array<int, kDeckSlots> skillIds{-1, -1, -1, -1, -1};
    std::int16_t flag = 0;
    std::int16_t emblem = 0;
    std::uint8_t memberCount = 0;

    // The held score and the shown one from a decimal text (a text that is no number reads 0).
    void setScore(const std::string& decimal);
    // The profile text of a ranked player: level, job, the further values, power and the
    // unit and skill ids all start at 0; a text that is not JSON leaves them so. Without a
    // non-empty "SIMPLE" array the full form's "BASE" items 0 to 4 and 5 (power, a decimal
    // text or a number), the first item of each of the first five "UNIT" and "SKILL" entries;
    // else "SIMPLE" items 0, 1 and 2 (power). What is missing or of the wrong kind reads 0.
    void setDeckPlayerInfo(const std::string& profile);
};
