#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXCryptoInteger.h"
#include "player/BattleRankingInfo.h"

class ArenaPlayerInfo;

// The guild war record as the war enter reply fills it: the war id, both guilds' war points,
// the opponent guild (id, look, name, members with their battle data records), the guild war
// board, and the seven round opponent slots with the day's tries. The war's own rules (slots
// picked, results, the hourly windows) join with the guild war screens. Owned by the guild
// record; frame thread.
class GuildBattleEnemyGuildInfo {
public:
    static constexpr int kRoundSlots = 7;
    // Tries of a day until the guild war table comes with the war screens.
    static constexpr int kDefaultTries = 3;

    struct Member {
        unsigned long long accountId = 0;
        std::string nickname;
        unsigned int point = 0;
        unsigned int guildWarPoint = 0;
        std::shared_ptr<ArenaPlayerInfo> deck;
    };

    GuildBattleEnemyGuildInfo() { resetRoundPlayerInfo(); }
    ~GuildBattleEnemyGuildInfo() { releaseBoard(); }
    GuildBattleEnemyGuildInfo(const GuildBattleEnemyGuildInfo&) = delete;
    GuildBattleEnemyGuildInfo& operator=(const GuildBattleEnemyGuildInfo&) = delete;

    // Empties the member lists.
    void releaseMemberList() {
        members.clear();
        memberDecks.clear();
    }
    // The seven round opponents cleared, the tries back at their most.
    void resetRoundPlayerInfo() {
        roundPlayerIds.fill(0);
        roundResults.fill(0);
        roundPlayers.clear();
        tryCount = tryMax;
    }
    // Frees and empties the war board.
    void releaseBoard() {
        for (BattleRankingInfo* row : board) delete row;
        board.clear();
    }

    unsigned int warId = 0;
    RXCryptoInteger myGuildWarPoint;
    unsigned long long guildId = 0;
    std::uint8_t flag = 0;
    std::uint8_t emblem = 0;
    std::string name;
    RXCryptoInteger guildWarPoint;
    std::vector<std::unique_ptr<Member>> members;
    std::vector<std::shared_ptr<ArenaPlayerInfo>> memberDecks;
    // The guild war board, owned; numbered by position on screen.
    std::vector<BattleRankingInfo*> board;

    std::array<unsigned long long, kRoundSlots> roundPlayerIds{};
    std::array<int, kRoundSlots> roundResults{};
    std::vector<std::shared_ptr<ArenaPlayerInfo>> roundPlayers;
    int tryMax = kDefaultTries;
    int tryCount = kDefaultTries;
};
