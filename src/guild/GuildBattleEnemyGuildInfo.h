#pragma once
#include <json/json.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXCryptoInteger.h"
#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "guild/GuildMemberInfo.h"
#include "player/BattleRankingInfo.h"
#include "player/REWARD_INFO.h"

class ArenaPlayerInfo;

// The guild war record: the opponent guild the server matched (id, look, name, members with
// their battle data records), both guilds' war points, the day's tries, the seven round
// opponents with their results, the point rule's table values and the rewards of a won battle,
// and the server's guild war board.
//
// War windows are minutes 10 to 50 of every game-clock hour that is not a multiple of four; the
// round is the hour modulo 4. The tries refill at the first check inside a window of a new day.
// The "WAR" object of the guild document carries the war id, the day stamp, the tries left,
// the opponent guild id and the seven picks. Created by the guild record's init and kept for
// the run; frame thread.
class GuildBattleEnemyGuildInfo {
public:
    static constexpr int kRoundSlots = 7;
    static constexpr int kDefaultTries = 5;
    // Result marks of a slot and of an opponent's record.
    static constexpr int kNotFought = 0;
    static constexpr int kWon = 1;
    static constexpr int kLost = 2;
    // What a battle can win or lose, whatever the power ratio.
    static constexpr int kMinWinPoint = 5;
    static constexpr int kMaxWinPoint = 60;
    static constexpr int kMinLosePoint = 5;
    static constexpr int kMaxLosePoint = 30;

    GuildBattleEnemyGuildInfo();
    ~GuildBattleEnemyGuildInfo();
    GuildBattleEnemyGuildInfo(const GuildBattleEnemyGuildInfo&) = delete;
    GuildBattleEnemyGuildInfo& operator=(const GuildBattleEnemyGuildInfo&) = delete;

    // Reads "guildwar" row 0 (tries, win reward group, win and loss bases) and the win rewards.
    void init();
    // Whether a war window is open now; sets round.
    bool isValidDay();
    // The window check, the daily refill (only inside a window) and warNotice.
    void checkUpgrade();
    // Rebuilds roundPlayers from the saved picks or by the slot rule; enemyPlayers must be
    // sorted by power, strongest first. Saves the guild document after every slot.
    void getRoundPlayerInfo();
    // The picks and results zeroed, the tries back at tryMax.
    void resetRoundPlayerInfo();
    void releaseMemberList();
    void releaseRanking();
    // Seconds until the coming Monday 00:00 of the game clock (1 second to 7 days).
    long long getRemainTime() const;
    // Seconds until the next game-clock midnight.
    long long getRemainRoundTime() const;
    bool canBattle() const { return tryCount > 0; }
    void clearRoundInfo() { roundPlayers.clear(); }
    // Fills enemyMembers and enemyPlayers from an array of {"account_id", "nickname", "type",
    // "point"}; anything but an array leaves them empty.
    void setMembersInfo(const Json::Value& members);

    // The point rule for an opponent of power enemyPower against ownPower, floor arithmetic:
    // winPoint = winPointBase x (E x 10000 / P) / 10000 within 5..60, losePoint = -(losePointBase
    // x (P x 10000 / E) / 10000 within 5..30). A power of 0 gives the bound its ratio tends to.
    void setBattlePoints(const RXInteger& ownPower, const RXInteger& enemyPower);
    // Chooses the next opponent and sets the points against the player's total power.
    void selectOpponent(const std::shared_ptr<ArenaPlayerInfo>& opponent);
    // A battle's outcome against selectedOpponent, in the records: the guild's and the player's
    // own war points (never below 0 on a loss), the opponent's mark and its slot's result; the
    // guild document is saved and an upload asked for. A win first grants winRewards and returns
    // them, for the result screen to show; the report is the result screen's.
    std::vector<REWARD_INFO> doBattleWon();
    void doBattleLost();

    // The "WAR" object of the guild document, and back: a field missing or of the wrong kind
    // reads its default; "ENEMY" past the seventh pair is ignored, missing pairs stay 0.
    Json::Value saveJson() const;
    void loadJson(const Json::Value& war);

    long long enemyGuildId = -1;
    std::uint8_t enemyGuildFlag = 0;
    std::uint8_t enemyGuildEmblem = 0;
    std::string enemyGuildName;
    _FILETIME dayStamp{};
    std::shared_ptr<ArenaPlayerInfo> selectedOpponent;
    RXCryptoInteger tryCount{kDefaultTries};
    RXCryptoInteger tryMax{kDefaultTries};
    RXCryptoInteger myGuildWarPoint;
    RXCryptoInteger enemyGuildWarPoint;
    unsigned int warId = 0;
    std::vector<std::unique_ptr<GuildMemberInfo>> enemyMembers;
    std::vector<std::shared_ptr<ArenaPlayerInfo>> enemyPlayers;
    std::vector<std::shared_ptr<ArenaPlayerInfo>> roundPlayers;
    std::array<unsigned long long, kRoundSlots> roundPlayerIds{};
    std::array<int, kRoundSlots> roundResults{};
    unsigned char warNotice = 0;
    std::vector<std::unique_ptr<REWARD_INFO>> winRewards;
    RXCryptoInteger winPoint;
    RXCryptoInteger losePoint;
    RXCryptoInteger winPointBase;
    RXCryptoInteger losePointBase;
    int round = 0;
    int shownRound = 0;
    // Owned rows; numbered by position on screen.
    std::vector<BattleRankingInfo*> guildWarRanking;

private:
    static void saveGuild();
    int slotOf(unsigned long long accountId) const;
};
