#pragma once
#include <memory>
#include <vector>

#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "guild/GuildDungeonInfo.h"
#include "guild/GuildRankReward.h"
#include "player/BattleRankingInfo.h"

namespace Json {
class Value;
}

// The seven guild dungeons, the one the guild is at (activeDungeon, from the server), the
// guild dungeon tickets (asset 300049; the guild's daily shop reset sets them to dailyTickets),
// the kill rank rewards and the guild's dungeon damage board with the player's own row. Levels
// and HP come only from the server; only a fight's owed rewards are saved (in the "guild"
// document, GuildInfo::save). Owned by the player state; frame thread.
class GuildDungeonManager {
public:
    static constexpr int kDungeons = GUILD_DUNGEON_COUNT;

    GuildDungeonManager() { init(); }
    ~GuildDungeonManager() { releaseGuildDungeonRankers(); }
    GuildDungeonManager(const GuildDungeonManager&) = delete;
    GuildDungeonManager& operator=(const GuildDungeonManager&) = delete;

    // Reads "guilddungeonbasedata" and "guilddungeonkillrankreward" and builds the seven dungeons.
    void init();
    // Null outside 0 to 6.
    GuildDungeonInfo* getDungeon(int kind) {
        return kind >= 0 && kind < kDungeons ? dungeons[static_cast<std::size_t>(kind)].get() : nullptr;
    }
    // min(rewardBase + rewardStep x (L - 1) / 1000 + damage / damageDivisor,
    //     rewardCap + (L - 1) x rewardCap x capGrowth / 1000) at the dungeon's level L; a divisor
    // of 0 or less drops the damage term. 0 without a dungeon.
    RXInteger getBattleRewardAmount(GuildDungeonInfo* dungeon, const RXInteger& damage) const;
    int getTicketCount() const;
    bool canBattle() const { return getTicketCount() > 0; }
    // One ticket taken when one is held; the counters saved.
    void doTicketDeduction();
    void setTicketCount(int count);
    // Raises the tickets to dailyTickets when below.
    void resetTicket();
    void procTime() {}
    // The open dungeon's boss HP is gone (true without an open dungeon).
    bool isBossDead() const;
    // Seconds until the next game-clock day (the ticket refill).
    long long getRemainTimeToDisPlay() const;
    // notice = a ticket is held.
    void checkUpgrade() { notice = canBattle() ? 1 : 0; }
    // Replaces the damage board: one row per element, rank = position + 1, "nickname",
    // "account_id" (64-bit) and "dungeon_damage_amount" (a decimal text, the score). The
    // player's row becomes myRanker. Anything but an array leaves an empty board.
    void setGuildDungeonRankers(const Json::Value& rankers);
    void releaseGuildDungeonRankers();

    std::vector<std::unique_ptr<GuildDungeonInfo>> dungeons;
    GuildDungeonInfo* openDungeon = nullptr;
    std::vector<std::unique_ptr<GuildRankReward>> killRankRewards;
    // A finished fight's rewards owed to the player until the dungeon screen grants them (the
    // dungeon with mustReward set earned them). The guild record saves them with its document,
    // so a restart between the result and the grant keeps them.
    std::vector<std::unique_ptr<REWARD_INFO>> pendingRewards;
    std::vector<BattleRankingInfo*> rankers;
    BattleRankingInfo* myRanker = nullptr;
    int activeDungeon = 0;
    int battleTime = 0;
    int baseColumn1 = 0;
    int dailyTickets = 0;
    _FILETIME resetDay{};
    unsigned char notice = 0;
};
