#pragma once
// The hero battle's record: a battle deck record (five slots, local file "qrvnSlotHero.dat")
// with the five opponents a ranking fills, the actors of both sides, the reload time of the
// opponent list and a local binary file. Owned by the player state for the whole run; frame
// thread only (the battle core fills the actor rows).
//
// The file is scrambled as a whole with CCipher (a scrambler of the format, not protection).
// This writer stamps version 5; the reader also takes the versions 0 to 4 older writers left.
// Every read is checked against the bytes that are there, and a version-5 file must match its
// CRC-32: a short or damaged file fails the load with false and changes nothing.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerInfo.h"

class Player;

// One opponent: another player's five units with the ranking row they came from.
struct EnemyInfo {
    static constexpr int kUnits = 5;
    // The ranking score split in two: score / 100 and score % 100.
    int scoreHigh = 0;
    int rank = 0;
    int scoreLow = 0;
    std::string userId;
    // The opponent's deck text as the ranking service returned it.
    std::string extra;
    unsigned char flagA = 0;
    // Set once the player has beaten this opponent.
    unsigned char beaten = 0;
    unsigned char flagC = 0;
    std::array<unsigned char, kUnits> enemyDown{};
    std::array<unsigned char, kUnits> myDown{};
    // On the heap: a unit record with its tickers is large.
    std::vector<PlayerInfo> units = std::vector<PlayerInfo>(kUnits);
};

class HeroBattleInfo : public NormalBattleInfo {
public:
    static constexpr int kOpponents = 5;
    using Opponent = EnemyInfo;
    static constexpr const char* kFileName = "qrvnSlotHero.dat";
    // What this writer stamps, and the buffer the file is built in.
    static constexpr int kFileVersion = 5;
    static constexpr std::size_t kFileBuffer = 12000;
    // Opponent texts are cut to this on write, so the file stays inside its buffer.
    static constexpr std::size_t kMaxText = 1000;
    // The ranking is fetched again once this many ticks have passed (a little over 600 s).
    static constexpr unsigned long long kRankingRefreshTicks = 6009999999ULL;

    HeroBattleInfo();
    ~HeroBattleInfo() override = default;

    bool load() override;
    using NormalBattleInfo::load;
    void save() override;

    // False only on weekday 6 between 00:00 and 01:59 of the game clock.
    bool canBattle() const;
    // The end of the current quarter of the game day, in seconds from the day's start.
    int getResetTime() const;
    int getRemainTimeToReloadBattleInfo() const;
    // (reload time - day start) below getResetTime(): true for a reload time on an earlier
    // day. The reload time is meant to hold the end of the quarter the list was drawn in.
    bool canResetToReloadBattleInfo() const;
    bool canReciveRanking() const;

    // The plain (unscrambled) file bytes of the current state, and their reader: false when a
    // field runs past the bytes, a count does not fit, or a version-5 CRC does not match; the
    // record changes only when the whole file reads.
    std::vector<unsigned char> writeFile();
    bool readFile(const unsigned char* plain, std::size_t size);

    std::array<EnemyInfo, kOpponents> opponents;
    std::array<Player*, kOpponents> myTeam{};
    std::array<Player*, kOpponents> enemyTeam{};
    _FILETIME reloadTime{};
    EnemyInfo* currentEnemy = nullptr;
    // Set while an opponent list is held.
    unsigned char loaded = 0;
    unsigned char secondFlag = 0;
};
