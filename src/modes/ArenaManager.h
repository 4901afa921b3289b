#pragma once
#include <json/json.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/ArenaPlayerInfo.h"
#include "engine/RXCryptoInteger.h"
#include "engine/RXExcel.h"
#include "engine/RXTime.h"
#include "platform/Geometry.h"
#include "player/ItemInfo.h"
#include "player/REWARD_INFO.h"

class Player;

// One league of "arenaleaguetable": its row, name, icon, display number and, for the current
// league only, the season rewards and the daily rank rewards.
struct DailyRankReward {
    int firstRank = 0;
    int lastRank = 0;
    int rewardCount = 0;
    std::array<REWARD_INFO, 6> rewards;
};

struct LeagueInfo {
    int row = -1;
    std::string name;
    int icon = 0;
    int displayNumber = 0;
    int seasonRewardCount = 0;
    std::array<REWARD_INFO, 6> seasonRewards;
    std::vector<std::unique_ptr<DailyRankReward>> dailyRankRewards;
    std::vector<std::shared_ptr<ArenaPlayerInfo>> topRankers;
};

// One finished arena battle.
struct ArenaBattleLog {
    unsigned long long accountId = 0;
    int level = 0;
    int job = 0;
    int rank = 0;
    RXInteger power;
    std::string nickname;
    bool won = false;
};

// One goods of "arenashop" (ArenaShopGoods.cpp): bought once per reset period.
class ArenaShopGoods {
public:
    // Reset kinds: daily at the game clock's midnight, weekly at the season's end.
    static constexpr int kDaily = 0;
    static constexpr int kWeekly = 1;

    // The price item held covers the price.
    bool isCanBuyGoods() const;
    bool isCanBuyNotExist() const { return !bought; }
    // Pays, logs (type 10), grants through the lobby's reward popup ("ABuyG") and saves; does
    // nothing when short or already bought.
    void doBuyGoods();

    int resetKind = 0;
    RXCryptoInteger priceItem;
    RXCryptoInteger priceAmount;
    REWARD_INFO goods;
    bool bought = false;
};

// The arena between screens and runs of the app: tickets and their refill clock, the season
// and daily-ranking clocks, the own record and the chosen opponent with the points a win or a
// loss is worth, the current league and every league with its top rankers, the overall top
// rankers, the offered enemies, the battle log, the per-battle rewards and the shop; also the
// fielded sides and the time left of the arena battle, which the guild war uses too.
//
// Frame thread, except init and load, which the login handling runs on its worker while the
// title runs, before any arena screen exists. The ranking readers hand their results over on
// the frame thread. Saves "arena": {"TIMER": [next ticket, daily shop, weekly shop ticks],
// "SHOP": [bought flags in table order], "LOG": [[account id, level, job, power text,
// nickname, won 1/0, rank]...], "FIGHT" and "SCORE" (below), "OWN": the own record's score
// when above 0}.
//
// Index: clocks, tickets, points, battle start, leagues, save ..... ArenaManager.cpp
//        the shop's goods and reset checks ......................... ArenaShopGoods.cpp
//        the army painter drawPlayer ............................... LobbyArenaPlayer.cpp
class ArenaManager {
public:
    static constexpr int kTeamSize = 8;
    static constexpr int kBattleTimeLimit = 120;
    // The daily quests' kind that counts arena battles.
    static constexpr int kDailyQuestArenaBattles = 7;
    // Asset 300011 is the shop's currency; more than this many held lights the shop badge.
    static constexpr int kShopCurrency = ItemInfo::ARENA_COIN;
    static constexpr int kShopBadgeAbove = 24;
    // A ranking older than this is asked for again by the lobby's arena button.
    static constexpr int kRankingRefreshSeconds = 301;

    ArenaManager();
    ~ArenaManager();

    // Tables and clocks of a login.
    void init();
    bool load(Json::Value& document);
    // The same document from the application file "arena.json"; nothing calls it.
    bool load();
    void save();
    Json::Value saveDocument() const;
    void proc() {}
    // Notices and the periodic refill and shop resets; nothing while the arena is closed.
    void checkUpgrade();

    int getTickets() const;
    bool isCanBattle() const { return getTickets() > 0; }
    bool isTicketFull() const { return getTickets() >= maxTickets; }
    // Seconds to the next ticket; a reached deadline refills (and empties the battle log).
    long long getTicketGenRemainTime();
    bool doUseTicket();
    long long getSeasonEndRemainTime();
    long long getDailyRankingRemainTime();
    void setBattlePoint();
    // Starts the arena battle (mode 22) against the opponent and reports the progress, unless
    // it resumes the opponent's fight whose start was counted already (resumesFight).
    void setBattle();
    // A fight cut off before its result (the game went back to the title, the app closed) is
    // owed: the next fight against the same opponent spends no ticket and counts no start,
    // so a start counts once and its result comes once. The result screens end it.
    bool resumesFight() const { return startedFight != 0 && opponent && opponent->accountId == startedFight; }
    void endFight() { startedFight = 0; }
    // The fight's result came: its per-battle rewards are granted (counted under their own
    // ledger tag) and the fight ends. The rewards granted, for the result screen to show.
    std::vector<REWARD_INFO> grantFightRewards();
    // Then the score moves by the result's points (never below 0 after a loss) and is owed to
    // the board, the ranking's upload is asked for (reportRanking) and the arena saved.
    void closeFight(bool won, const std::function<void()>& reportRanking);
    // A result's score is owed to the board "herowar" from the result screen until a ranking
    // update carrying it is answered; saved as "SCORE", so a failed upload (or one whose reply
    // was lost) is sent again at the next arena entry, after a restart too. The board keeps
    // the score sent, so sending it twice counts the result once.
    void oweScore();
    bool owesScore() const { return owedScore.has_value(); }
    // A ranking update of "herowar" carrying score was answered: what it carried is owed no more.
    void scoreSent(unsigned long long score);
    // The own record's score as the board takes it (toBoardScore).
    unsigned long long boardScore() const;
    // A score as a ranking board takes it, unsigned 64-bit: 0 below zero, the largest value
    // beyond 64 bits.
    static unsigned long long toBoardScore(const RXInteger& score);
    void addBattleLog(std::shared_ptr<ArenaPlayerInfo> player, unsigned char won);
    void resetBattleLogs() { battleLogs.clear(); }
    // The league the server reports; a number no table row holds leaves the current league.
    void initLeagueInfo(int league);
    // One array of rows {"score", "rank", "nickname", "account_id", "herowar_deck"} per league
    // row; groups past the leagues are ignored; a power above the limit is lowered to it.
    void setTopRankersPerLeague(const Json::Value& leagues);
    void setDailyRankRewardValue(DailyRankReward* reward, int group);
    static void setDailyRankRangeValue(DailyRankReward* reward, int column);
    // Shop reset checks (ArenaShopGoods.cpp): seconds left, or the reset done and 0 or less.
    long long getRemainShopResetTime(int kind);
    void shopGoodsBuyReset(int kind);
    // The army of a loaded record at pos (LobbyArenaPlayer.cpp); tickers for the hero, a
    // spare one, the god weapon and the pet. The hero plays its animation row `motion`
    // (0 standing, 1 walking); the companions always stand.
    void drawPlayer(std::shared_ptr<ArenaPlayerInfo> player, platform::Vec2 pos, float scale, RXTicker* hero,
                    RXTicker* spare, RXTicker* godWeapon, RXTicker* pet, int motion = 0);
    // The hero's size in those figures, against the scale the caller gives.
    static constexpr float kFigureHeroSize = 1.5f;

    std::vector<std::shared_ptr<ArenaPlayerInfo>> topRankers;
    std::vector<std::shared_ptr<ArenaPlayerInfo>> enemies;
    std::vector<std::unique_ptr<ArenaBattleLog>> battleLogs;
    std::shared_ptr<ArenaPlayerInfo> myInfo;
    std::shared_ptr<ArenaPlayerInfo> opponent;
    // The opponent's account id of the fight started and not ended (0 none); saved as "FIGHT".
    unsigned long long startedFight = 0;
    // The score owed to the board (oweScore); saved as "SCORE".
    std::optional<unsigned long long> owedScore;
    bool arenaBadge = false;
    // Set by the content pass (content 38).
    unsigned char open = 0;
    bool shopBadge = false;
    int ticketItem = 0;
    int maxTickets = 0;
    int refillPeriodMs = 0;
    int battleTimeLimit = kBattleTimeLimit;
    float battleTimeLeft = 0.0f;
    int battleRewardCount = 0;
    std::array<REWARD_INFO, 6> battleRewards;
    std::array<Player*, kTeamSize> opponentTeam{};
    std::array<Player*, kTeamSize> playerTeam{};
    platform::Vec2 opponentOrigin;
    platform::Vec2 playerOrigin;
    std::unique_ptr<LeagueInfo> currentLeague;
    // Every table row, the last row first.
    std::vector<std::unique_ptr<LeagueInfo>> leagues;
    std::vector<std::unique_ptr<ArenaShopGoods>> shopGoods;
    _FILETIME seasonEndTime{};
    _FILETIME nextTicketTime{};
    _FILETIME dailyRankingTime{};
    int currentLeagueRow = -1;
    int acknowledgedLeagueRow = -1;
    _FILETIME dailyShopResetTime{};
    _FILETIME weeklyShopResetTime{};
    int winPoints = 0;
    // Zero or below.
    int lossPoints = 0;
    // Game-clock time of the last top-ranker fetch.
    _FILETIME topRankersTime{};
    // 0 none, 1 up to a higher row, 2 down to a lower one.
    unsigned char leagueChangeKind = 0;
    bool leagueChangePending = false;
    // The league number the server last reported.
    int league = 0;
    // The refill period in seconds, never below 1.
    long long refillPeriodSeconds() const;

private:
    // Read by init: initLeagueInfo runs later, on the ranking replies.
    RXExcel m_leagueTable;
    RXExcel m_leagueNames;
    void readRewards(int group, std::array<REWARD_INFO, 6>& rewards, int& count) const;
    void buildShop();
    void buildLeagues();
};
