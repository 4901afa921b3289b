#pragma once
#include <json/json.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "guild/GuildBattleEnemyGuildInfo.h"
#include "guild/GuildDailyMission.h"
#include "guild/GuildMemberInfo.h"
#include "online/NetDataManager.h"
#include "player/BattleRankingInfo.h"
#include "player/KeptDocument.h"
#include "player/Stat.h"

class ArenaPlayerInfo;

// The player's guild record: the guild (id, 0 = not in a guild; name, look, notice, exp and
// level from "guildexp"), its members with their battle data records, the recommended or
// searched guilds, the guild boss boards, the "guild_exp" board with the guild's own row, the
// guild war record and the timers (timer 2: when the player last left a guild, which starts
// the six-hour wait before another create or join).
// The save document carries "GUILD", "STAT" and "TIMER"; every other key of the downloaded
// "guild" document is kept as the server sent it until its owner's rules are built, so a
// download and the next upload round-trip it. Frame thread: the guild replies are read on the
// request worker and applied here before their success action.
class GuildInfo : public Stat {
public:
    enum STAT : int {
        LEVEL = 0,
        EXP = 1,
        MY_TYPE = 2,
        WINDOW_USES = 3,
        DONATIONS = 4,
        BEST_BOSS_DAMAGE = 5,
        STATS = 6
    };
    static constexpr int kTimers = 6;
    static constexpr int kTimerLeft = 2;
    // Seconds after leaving a guild before another can be created or joined.
    static constexpr int kRejoinWaitSeconds = 21600;

    GuildInfo();
    ~GuildInfo() override;
    GuildInfo(const GuildInfo&) = delete;
    GuildInfo& operator=(const GuildInfo&) = delete;

    // Missing "GUILD" (or null): false, nothing read.
    bool load(Json::Value& document);
    // Nothing while guildId is 0.
    void save() const;

    // The progress entry the rest of the game reports through: outside a guild nothing; else
    // every pool mission of that kind not yet rewarded gains amount, capped at its goal, and the
    // record is saved when one matched.
    void guildMissionValueIncrease(int kind, int amount);

    // Stat 1 = exp, stat 0 = the level of the first "guildexp" row whose column 2 (the
    // ceiling) is at least exp; past the last row its level, and the exp is lowered to that
    // ceiling. An empty table leaves level 0.
    void setExp(int exp);
    // The level for an exp value, changing nothing.
    int getLevel(long long exp) const;
    // Kind 2: seconds left of the six hours after the last leave (negative once passed).
    // Other kinds come with the guild screens and read 0.
    long long getRemainTime(int kind) const;

    // Replaces the members from an array of {"account_id", "nickname", "type", "point",
    // "guildwar_point", "last_logintime"}; the player's own entry gives stat 2.
    void setMembersInfo(const Json::Value& members);
    void releaseMemberList();
    // Replaces the guild list from an array of {"id", "name", "member_count", "emblem",
    // "flag", "exp"}.
    void setGuildListInfo(const Json::Value& guilds);
    // The first member with that account id, or null.
    GuildMemberInfo* findMember(unsigned long long accountId);
    // The guild boss member board: rank = position + 1, "nickname", "account_id",
    // "boss_damage_amount" (score); the player's own row is remembered.
    void setGuildBossRankers(const Json::Value& rankers);
    // The guild boss board of guilds: the own guild first (rank as given, the damage text,
    // also the guild's boss damage total), then each element with rank = its position from 0.
    void setGuildBossGuildRanks(const Json::Value& rankers, int myRanking, const std::string& damage);
    void releaseGuildRankers();

    // Not in a guild; the timers a day back; the lists emptied.
    void init();
    void checkUpgrade() {}

    unsigned int guildId = 0;
    std::uint8_t flag = 0;
    std::uint8_t emblem = 0;
    std::uint8_t maxMembers = 30;
    std::string guildName;
    std::string notice;
    std::array<_FILETIME, kTimers> timers{};
    _FILETIME infoRefreshTime{};
    int levelExpCeiling = 0;
    int prevExpCeiling = 0;
    std::vector<std::unique_ptr<GuildListInfo>> guildList;
    std::vector<std::unique_ptr<GuildMemberInfo>> members;
    std::vector<std::shared_ptr<ArenaPlayerInfo>> memberDecks;
    RXInteger myGuildBossDamage;
    std::vector<std::unique_ptr<BattleRankingInfo>> guildBossRankers;
    BattleRankingInfo* myGuildBossRanker = nullptr;
    std::vector<std::unique_ptr<GuildRankingInfo>> guildBossGuildRanks;
    // The "guild_exp" board (owned rows) and the guild's own row, which the war enter reply
    // also writes.
    std::vector<BattleRankingInfo*> guildRankers;
    BattleRankingInfo myGuildRanking;
    std::unique_ptr<GuildBattleEnemyGuildInfo> enemyGuild;
    // Every mission of the pool; the table that fills it comes with the guild's missions.
    std::vector<std::shared_ptr<GuildDailyMission>> missionPool;

private:
    KeptDocument m_document{NetDataManager::SAVE_FILE_NAME_guild};
};
