#pragma once
// The hero-battle deck record: a normal-battle deck record with the legacy local file name,
// the five opponents the leaderboard fills, the stored status byte and each opponent's flag
// byte that the hero-battle badge reads. Owned by the player state (its fourth record, built
// with init(5)); frame thread only.
#include <array>
#include <string>

#include "engine/RXTime.h"
#include "growth/NormalBattleInfo.h"

class HeroBattleInfo : public NormalBattleInfo {
public:
    static constexpr int kOpponents = 5;
    // The opponents may be drawn again once per quarter of the game day.
    static constexpr int kReloadStepHours = 6;

    struct Opponent {
        // The leaderboard score split in two: score / 100 and score % 100.
        int scoreHigh = 0;
        int scoreLow = 0;
        int rank = 0;
        std::string userId;
        // The opponent's deck text as the leaderboard keeps it.
        std::string extra;
        // Set once this opponent has been fought.
        unsigned char flag = 0;
    };

    void init(int decks) override;
    // Empty decks, no opponents, status cleared.
    void reset() override;

    // Whether the opponents may be drawn again: never drawn, or drawn in an earlier
    // six-hour step of the game clock.
    bool canResetToReloadBattleInfo() const;
    // Closed only on weekday 6 during game-clock hours 0 and 1 (the weekly settlement).
    bool canBattle() const;

    std::array<Opponent, kOpponents> opponents{};
    std::string fileName;
    // Set once the current opponents were drawn.
    unsigned char status = 0;
    // When the opponents were last drawn (game clock; 0 = never).
    _FILETIME reloadTime{};
};
