#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/RXInteger.h"
#include "engine/RXThread.h"
#include "engine/RXTime.h"
#include "graphics/RXTicker.h"
#include "player/BattleRankingInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/REWARD_INFO.h"

// The world boss: a normal-battle deck record (its third, built with init(7)) with the boss's health from
// "share_boss", a phase timer that makes the boss hit harder over time, a 180-second limit, two reward sets and the
// board "worldboss" with its own request thread. Nothing in the game starts its battle or its requests yet.
// Owned by the player state. Frame thread, except run(): it only transfers, and hands the list writes and the
// follow-up actions back to the frame thread. A starter refuses (false, logged) while the request client is busy.
class WorldBossBattleInfo : public NormalBattleInfo {
public:
    enum class RequestKind : int { SendScore = 0, GetRanking = 1, GetMyRanking = 2 };
    static constexpr const char* kBoard = "worldboss";
    static constexpr int kFirstBoard = 17001;
    static constexpr int kSecondBoard = 17002;
    static constexpr float kBattleSeconds = 180.0f;
    static constexpr int kRewards = 4;
    // A fetched board is kept this long before the next fetch (in ticks: 600.9999999 s).
    static constexpr long long kRankingKeepTicks = 6009999999LL;

    WorldBossBattleInfo();
    ~WorldBossBattleInfo();

    void init(int decks) override { NormalBattleInfo::init(decks); }
    void reset() override { NormalBattleInfo::reset(); }

    // "share_boss" row 0; board 17002 when second, else 17001; phase 0, the countdown at the first interval, 180 s.
    void loadWorldBossInfo(unsigned char second);
    // One battle frame: the phase countdown (each phase multiplies the boss's attack) and the battle time.
    void procBattle();
    // Not on Saturday 00:00 to 01:59 of the game clock.
    bool canBattle() const;
    // The list is empty or the last fetch is older than the keep time.
    bool canReciveRanking() const;

    // The board's requests over this record's own worker; requestStarted tells whether the
    // starter was taken (false while the request client is busy).
    using NormalBattleInfo::doNetSendScore;
    void doNetSendScore();
    void doNetGetRanking() override;
    void doNetGetMyRanking() override;
    bool requestStarted = false;
    int run() override;

    // The queued follow-ups, run on the frame thread after a successful request.
    void resetActions();
    void addAction(std::function<void()> action);
    void procActions();

    std::string fileName;

    _FILETIME lastRankingTime;
    std::atomic<int> requestKind{0};
    std::vector<BattleRankingInfo*> topRankers;
    BattleRankingInfo myRanking;
    int inUse = 0;
    int boardId = kFirstBoard;
    std::array<REWARD_INFO, kRewards> rewards;
    std::array<REWARD_INFO, kRewards> secondRewards;
    RXTicker phaseTicker;
    float firstInterval = 0.0f;
    // Per 10,000, as the table has them.
    float attackFactor = 0.0f;
    float intervalStep = 0.0f;
    float attackFactorStep = 0.0f;
    float minInterval = 0.0f;
    float intervalBase = 0.0f;
    int phase = 0;
    float phaseCountdown = 0.0f;
    unsigned char phaseChanged = 0;
    float battleTimeLeft = 0.0f;
    RXInteger bossHealth;
    RXInteger damage;
    RXInteger damageBeforeHit;
    RXInteger unusedA;
    RXInteger unusedB;

private:
    bool startRequest(RequestKind kind);
    std::mutex m_actionsMutex;
    std::vector<std::function<void()>> m_actions;
};
