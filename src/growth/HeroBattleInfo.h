#pragma once
// The hero-battle record. So far only what the leaderboard client fills: the five opponents
// drawn for the next battles. Frame thread only.
#include <array>
#include <string>

class HeroBattleInfo {
public:
    static constexpr int kOpponents = 5;

    struct Opponent {
        // The leaderboard score split in two: score / 100 and score % 100.
        int scoreHigh = 0;
        int scoreLow = 0;
        int rank = 0;
        std::string userId;
        // The opponent's deck text as the leaderboard keeps it.
        std::string extra;
    };

    std::array<Opponent, kOpponents> opponents{};
};
