#pragma once
#include <array>
#include <memory>
#include <vector>

#include "guild/GuildDungeonInfo.h"
#include "player/BattleRankingInfo.h"

namespace Json {
class Value;
}

// The seven guild dungeons, the one the guild is at, and the guild dungeon damage board with
// the player's own row. Owned by the player state; frame thread.
class GuildDungeonManager {
public:
    static constexpr int kDungeons = 7;

    GuildDungeonManager() { init(); }
    ~GuildDungeonManager() { releaseRankers(); }
    GuildDungeonManager(const GuildDungeonManager&) = delete;
    GuildDungeonManager& operator=(const GuildDungeonManager&) = delete;

    void init();
    // Null outside 0 to 6.
    GuildDungeonInfo* getDungeon(int index) {
        return index >= 0 && index < kDungeons ? dungeons[static_cast<std::size_t>(index)].get() : nullptr;
    }
    // Replaces the damage board: one row per element, rank = position + 1, "nickname",
    // "account_id" and "dungeon_damage_amount" (a decimal text, the score). The player's row
    // becomes myRanker. Anything but an array leaves an empty board.
    void setGuildDungeonRankers(const Json::Value& rankers);
    void releaseRankers();
    void checkUpgrade() {}

    std::array<std::unique_ptr<GuildDungeonInfo>, kDungeons> dungeons;
    int currentIndex = 0;
    std::vector<BattleRankingInfo*> rankers;
    BattleRankingInfo* myRanker = nullptr;
    unsigned char notice = 0;
};
