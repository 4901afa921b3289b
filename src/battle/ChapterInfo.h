#pragma once
#include <array>
#include <cstdint>
#include <string>

// One chapter of a stage difficulty, a row of "chapterinfo": its name and, per stage 0 to 9,
// the enemy level and the enemy stat scale in ten-thousandths. The battle scene holds the ten
// chapters of the difficulty it loaded. Plain record; frame thread.
struct ChapterInfo {
    static constexpr int kStages = 10;

    std::int16_t difficulty = 0;
    std::array<std::uint32_t, kStages> stageScale{};
    std::array<std::uint32_t, kStages> stageLevel{};
    std::string name;
    // Name + " <chapter>-<stage>" (both from 1) of the stage last built in this chapter.
    std::string stageTitle;
};
