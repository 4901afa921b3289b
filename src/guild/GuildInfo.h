#pragma once
#include <json/json.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXExcel.h"
#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "guild/GuildBattleEnemyGuildInfo.h"
#include "guild/GuildBossTryInfo.h"
#include "guild/GuildDailyMission.h"
#include "guild/GuildDonation.h"
#include "guild/GuildMemberInfo.h"
#include "guild/GuildRankReward.h"
#include "guild/GuildShopGoods.h"
#include "player/BattleRankingInfo.h"
#include "player/REWARD_INFO.h"
#include "player/Stat.h"

class ArenaPlayerInfo;

// The player's guild record: the guild (id, 0 = not in a guild; name, look, notice, exp and
// level from "guildexp"), its members with their battle data records, the recommended or
// searched guilds, the guild boss boards and tickets (asset 300047, refilled one per period),
// the "guild_exp" board with the guild's own row, the donation options, both shops with their
// daily and weekly resets, the daily missions, the rank-reward tables, the guild war record and
// the notice flags.
//
// Sections: GuildInfo.cpp (init, tables, level, timers, members, boards), GuildInfoRules.cpp
// (tickets, missions, shops, notices), GuildInfoSave.cpp (the "guild" document).
//
// Stat slots: 0 level, 1 exp, 2 the player's own member type, 3 the eight-hour window's uses,
// 4 donations today, 5 the best damage of one guild boss fight. Timers: 1 the last donation,
// 2 the last leave (the six-hour wait before another create or join), 3 the end of the
// eight-hour window, 4 the start of a one-hour wait, 5 a day mark; 0 is kept only.
//
// The document "guild" is written only while in a guild; a key missing or of the wrong kind
// reads its default. Frame thread: the guild replies are read on the request worker and applied
// here before their success action.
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
    static constexpr int kTimerDonation = 1;
    static constexpr int kTimerLeft = 2;
    static constexpr int kTimerWindow = 3;
    static constexpr int kTimerHourWait = 4;
    static constexpr int kTimerDayMark = 5;
    // Seconds after leaving a guild before another can be created or joined.
    static constexpr int kRejoinWaitSeconds = 21600;
    static constexpr int kDailyMissions = 5;
    static constexpr int kMaxMembers = 30;

    // The seed of a mission draw: by default one value read from "/dev/urandom".
    using SeedSource = std::function<unsigned int()>;

    GuildInfo();
    ~GuildInfo() override;
    GuildInfo(const GuildInfo&) = delete;
    GuildInfo& operator=(const GuildInfo&) = delete;

    // Loads the tables and resets the record: not in a guild, the timers a day back, the
    // missions zeroed and a set drawn, a new guild war record.
    void init();

    // Missing "GUILD" (or null): false, nothing read.
    bool load(Json::Value& document);
    // Nothing while guildId is 0.
    void save();

    // Stat 1 = exp, stat 0 = the level of the first "guildexp" row whose column 2 (the
    // ceiling, compared unsigned) is at least exp; past the last row its level, and the exp
    // lowered to that ceiling. levelExpCeiling and prevExpCeiling end as the level's ceiling and
    // the one before it. An empty table leaves level 0.
    void setExp(int exp);
    // The level for an exp value, changing nothing.
    int getLevel(long long exp) const;
    // Seconds of a timer rule: 1 until tomorrow (and the donation count's daily reset), 2 left
    // of the six-hour wait after leaving (0 or less once passed), 3 to the end of the eight-hour
    // window, 4 left of the one-hour wait, 5 the day mark's offset in ticks; 0 for any other.
    long long getRemainTime(int kind);

    // Replaces the members from an array of {"account_id", "nickname", "type", "point",
    // "guildwar_point", "last_logintime"}; the player's own entry gives stat 2.
    void setMembersInfo(const Json::Value& members);
    void releaseMemberList();
    void initMemberList() { releaseMemberList(); }
    // Replaces the guild list from an array of {"id", "name", "member_count", "emblem",
    // "flag", "exp"}.
    void setGuildListInfo(const Json::Value& guilds);
    void releaseGuildList() { guildList.clear(); }
    void initGuildList() { guildList.clear(); }
    // The first member with that account id, or null.
    GuildMemberInfo* findMember(unsigned long long accountId);
    // to = from ordered by guild war points, highest first.
    static void sortGuildMembersByBattlePoint(std::vector<GuildMemberInfo*>& from, std::vector<GuildMemberInfo*>& to);
    // The guild boss member board: rank = position + 1, "nickname", "account_id",
    // "boss_damage_amount" (score); the player's own row is remembered.
    void setGuildBossRankers(const Json::Value& rankers);
    void releaseGuildBossRankers();
    // The guild boss board of guilds: the own guild first (rank as given, the damage text,
    // also the guild's boss damage total), then element i with rank i + 1.
    void setGuildBossGuildRanks(const Json::Value& rankers, int myRanking, const std::string& damage);
    void releaseGuildBossGuildRanks() { guildBossGuildRanks.clear(); }
    void releaseGuildRankers();

    // Boss tickets.
    bool isCanBattle() const;
    bool isTicketFull() const;
    // Refills the tickets by whole periods since ticketTime; the seconds to the next ticket,
    // or 0 (full, or just refilled).
    long long getTicketGenRemainTime();
    // Spends one ticket (false without one); from a full stock the refill period restarts now.
    bool doUseTicket();

    // Missions: the progress entry the rest of the game reports through. Outside a guild
    // nothing; else every pool mission of that kind not yet rewarded gains amount, capped at its
    // goal, and the record is saved when one matched.
    void guildMissionValueIncrease(int kind, int amount);
    // Every pool mission back to 0 and not rewarded, and a new set drawn.
    void resetMission();
    // Draws the set of five from the pool (a pool of fewer keeps the set).
    void selectRandomMissions();
    // Replaces the seed source of the draws (null restores "/dev/urandom"); for tests.
    static void setSeedSource(SeedSource source);

    // The daily shop reset when due (0), else the seconds since it (0 or just below).
    long long getShopResetRemainTime();
    // Seconds until the next game-clock day.
    long long getShopResetRemainTimeToDisPlay() const;
    // The weekly war shop reset when due (0), else the seconds until it.
    long long getBattleShopRemainTime();

    // The notice flags and the periodic resets.
    void checkUpgrade();

    std::array<_FILETIME, kTimers> timers{};
    _FILETIME shopResetDay{};
    unsigned int guildId = 0;
    std::uint8_t flag = 0;
    std::uint8_t emblem = 0;
    std::uint8_t maxMembers = kMaxMembers;
    std::string guildName;
    std::string notice;
    std::string localFileName = "guild.json";
    std::vector<std::unique_ptr<GuildDonation>> donations;
    std::vector<std::unique_ptr<GuildListInfo>> guildList;
    std::vector<std::unique_ptr<GuildMemberInfo>> members;
    std::vector<std::shared_ptr<ArenaPlayerInfo>> memberDecks;
    std::vector<std::shared_ptr<ArenaPlayerInfo>> lobbyDecks;
    std::shared_ptr<ArenaPlayerInfo> myLobbyDeck;
    // "guildbasedata": row 0 holds the creation price (columns 0, 1) and the all-missions reward
    // group (column 2).
    RXExcel baseTable;
    int levelExpCeiling = 0;
    int prevExpCeiling = 0;
    RXInteger myGuildBossDamage;
    std::vector<std::unique_ptr<BattleRankingInfo>> guildBossRankers;
    BattleRankingInfo* myGuildBossRanker = nullptr;
    std::vector<std::unique_ptr<GuildRankingInfo>> guildBossGuildRanks;
    std::vector<std::unique_ptr<GuildRankReward>> guildBossRankRewards;
    std::unique_ptr<GuildBossTryInfo> bossTry;
    std::vector<std::shared_ptr<GuildShopGoods>> shopGoods;
    REWARD_INFO allMissionReward;
    unsigned char allMissionsRewarded = 0;
    std::vector<std::shared_ptr<GuildDailyMission>> missionPool;
    std::vector<std::shared_ptr<GuildDailyMission>> dailyMissions;
    unsigned char guildNotice = 0;
    unsigned char bossTicketNotice = 0;
    unsigned char donationNotice = 0;
    unsigned char shopNotice = 0;
    unsigned char warShopNotice = 0;
    unsigned char missionNotice = 0;
    unsigned char dungeonNotice = 0;
    _FILETIME infoRefreshTime{};
    // The "guild_exp" board (owned rows) and the guild's own row, which the war enter reply
    // also writes.
    std::vector<BattleRankingInfo*> guildRankers;
    BattleRankingInfo myGuildRanking;
    std::unique_ptr<GuildBattleEnemyGuildInfo> enemyGuild;
    std::vector<std::shared_ptr<GuildShopGoods>> warShopGoods;
    _FILETIME warShopResetTime{};
    std::vector<std::unique_ptr<GuildRankReward>> warRankRewards;
    std::vector<std::unique_ptr<GuildRankReward>> warGuildRankRewards;

private:
    void loadTables();
    static unsigned int drawSeed();
};
