/*
 * Runs the world boss's timed battle and the requests to its ranking board. loadWorldBossInfo sets
 * the pace, the rewards and both clocks, so it has to come before procBattle, which counts the
 * clocks down frame by frame. A request starts in startRequest, which claims the shared client and
 * queues the follow-ups, and goes on in run, which transfers behind a gate. The result then
 * returns to the frame thread, where the fetched data is applied before the queued actions run; a
 * failure drops the queue.
 */
#include "modes/WorldBossBattleInfo.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "battle/Player.h"
#include "engine/RXExcel.h"
#include "graphics/RXGraphics.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "online/TransferGate.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "player/UserDataManager.h"

namespace {

constexpr float kPerTenThousand = 10000.0f;
constexpr int kSaturday = 6;
constexpr int kClosedUntilHour = 2;

// Columns of "share_boss" row 0.
enum ShareBossColumn : int {
    kHealthMillions = 2,
    kFirstIntervalMs = 8,
    kAttackFactor = 9,
    kIntervalBaseMs = 10,
    kMinIntervalMs = 11,
    kIntervalStepMs = 12,
    kAttackFactorStep = 13,
};
// Text columns: the first set's ids and amounts, the second set's amounts.
enum ShareBossText : int { kRewardIds = 0, kRewardAmounts = 1, kSecondAmounts = 2 };

// The table holds whole milliseconds, while the battle counts in seconds: 1500 becomes 1.5.
float seconds(int ms) { return static_cast<float>(ms) / 1000.0f; }

}  // namespace

// A day back is far beyond the keep time, so a new record never counts as freshly fetched.
WorldBossBattleInfo::WorldBossBattleInfo() { lastRankingTime = app::FTAddDay(app::FTGetNow(), -1); }

WorldBossBattleInfo::~WorldBossBattleInfo() {
    // The list owns its rows through plain pointers, so code that removes a row also has to delete
    // it.
    for (BattleRankingInfo* row : topRankers) delete row;
}

void WorldBossBattleInfo::loadWorldBossInfo(unsigned char second) {
    inUse = 1;
    boardId = second ? kSecondBoard : kFirstBoard;
    RXExcel table;
    table.load("share_boss", 0);
    // The table counts in millions, so 250 means 250,000,000. The product is formed in RXInteger
    // because 3000 million would already overflow an int.
    bossHealth = RXInteger(static_cast<long long>(table.getInt(0, kHealthMillions))) * RXInteger(1000000LL);
    firstInterval = seconds(table.getInt(0, kFirstIntervalMs));
    attackFactor = static_cast<float>(table.getInt(0, kAttackFactor));
    intervalBase = seconds(table.getInt(0, kIntervalBaseMs));
    minInterval = seconds(table.getInt(0, kMinIntervalMs));
    intervalStep = seconds(table.getInt(0, kIntervalStepMs));
    attackFactorStep = static_cast<float>(table.getInt(0, kAttackFactorStep));
    for (int k = 0; k < kRewards; ++k) {
        rewards[k].itemId = table.getIntInString(0, kRewardIds, k);
        rewards[k].amount = table.getIntInString(0, kRewardAmounts, k);
        // The table gives only amounts for the second set, so its item ids are set to 0.
        secondRewards[k].itemId = 0;
        secondRewards[k].amount = table.getIntInString(0, kSecondAmounts, k);
    }
    damage = RXInteger(0LL);
    damageBeforeHit = RXInteger(0LL);
    phase = 0;
    phaseCountdown = firstInterval;
    battleTimeLeft = kBattleSeconds;
}

void WorldBossBattleInfo::procBattle() {
    RXGraphics* g = RXGraphics::Instance();
    // Both clocks run on scaled time: at a battle speed of 2 the phases and the time limit pass
    // twice as fast.
    const float t = g->frameTime * g->battleTimeScale;
    phaseCountdown -= t;
    if (phaseCountdown < 0.0f) {
        phaseChanged = 1;
        phaseTicker.reset(-1);
        phase += 1;
        // The wait shrinks with each phase down to a floor. With a base of 30 s, a step of 2 s and
        // a minimum of 10 s, phase 1 lasts 28 s, phase 5 lasts 20 s, and from phase 10 on it stays
        // at 10 s.
        phaseCountdown = std::max(intervalBase - intervalStep * static_cast<float>(phase), minInterval);
        if (Player* boss = GameManager::Instance()->getActor(GameManager::kBossSlot)) {
            // The factor is per 10,000: 15,000 makes the boss hit half as hard again.
            const float factor = (attackFactor + attackFactorStep * static_cast<float>(phase)) / kPerTenThousand;
            // The factor applies to the current attack, so the phases compound. With a factor of
            // 10,000 and a step of 2,500, an attack of 1000 becomes 1250 in phase 1 and 1875 in
            // phase 2.
            const double attack = boss->get(Player::ATTACK).getDouble() * factor;
            boss->set(Player::ATTACK, static_cast<long long>(attack));
        }
    }
    battleTimeLeft -= t;
    if (battleTimeLeft < 0.0f) GameManager::Instance()->setState(GameManager::kStateLost);
}

bool WorldBossBattleInfo::canBattle() const {
    int weekday = 0, hour = 0;
    app::FTSeperate2(app::FTGetNow(), weekday, hour);
    return !(weekday == kSaturday && hour < kClosedUntilHour);
}

bool WorldBossBattleInfo::canReciveRanking() const {
    if (topRankers.empty()) return true;
    return app::LocalFileTimeSubtract(app::FTGetNow(), lastRankingTime) > kRankingKeepTicks;
}

void WorldBossBattleInfo::resetActions() {
    std::lock_guard<std::mutex> lock(m_actionsMutex);
    m_actions.clear();
}

void WorldBossBattleInfo::addAction(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(m_actionsMutex);
    m_actions.push_back(std::move(action));
}

void WorldBossBattleInfo::procActions() {
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard<std::mutex> lock(m_actionsMutex);
        // The queue is taken out under the lock and run without it. An action that calls addAction
        // would otherwise block on the mutex its own thread holds; what it adds waits for the next
        // procActions.
        actions.swap(m_actions);
    }
    for (auto& action : actions)
        if (action) action();
}

bool WorldBossBattleInfo::startRequest(RequestKind kind) {
    HttpRequestInfo* client = HttpRequestInfo::Instance();
    bool expected = false;
    // One request at a time on the client: a second would share its error fields.
    if (!client || !client->busy.compare_exchange_strong(expected, true)) {
        platform::log("world boss: request not started: the request client is busy");
        return false;
    }
    requestKind = static_cast<int>(kind);
    // Follow-ups left from an earlier request must not run with this one. The kind and the queue
    // are both set before start(), because the worker may finish at any moment after it.
    resetActions();
    if (kind == RequestKind::SendScore) {
        addAction([] {
            if (HttpManager* http = UserDataManager::Instance()->getHttpManager()) http->doNetSendUploadSaveData();
        });
    }
    if (!start()) {
        // The claim is given back when no worker was started, since run() would otherwise be the
        // one to release it.
        client->busy = false;
        return false;
    }
    return true;
}

void WorldBossBattleInfo::doNetSendScore() { requestStarted = startRequest(RequestKind::SendScore); }
void WorldBossBattleInfo::doNetGetRanking() { requestStarted = startRequest(RequestKind::GetRanking); }
void WorldBossBattleInfo::doNetGetMyRanking() { requestStarted = startRequest(RequestKind::GetMyRanking); }

int WorldBossBattleInfo::run() {
    HttpRequestInfo* client = HttpRequestInfo::Instance();
    HttpRequestInfo::ApplyStep apply;
    bool ok = true;
    {
        // The gate is held for the transfer only and is released at the end of this block, before
        // the result is handed on.
        std::unique_lock<std::mutex> gate = TransferGate::Instance().acquire();
        switch (static_cast<RequestKind>(requestKind.load())) {
            case RequestKind::SendScore:
                ok = client->httpRequestUpdateMyRankingScore(kBoard, &myRanking, &apply);
                break;
            case RequestKind::GetMyRanking:
                ok = client->httpRequestGetTopRankers(kBoard, &topRankers, &myRanking, &apply);
                break;
            case RequestKind::GetRanking:
                break;
        }
    }
    const RequestKind kind = static_cast<RequestKind>(requestKind.load());
    // The error text is copied while the client is still claimed, because the next request may
    // overwrite it before the frame thread logs it.
    const std::string error = ok ? std::string() : client->errorText;
    // The frame thread writes the rows and the fetch time, then the follow-ups run.
    platform::Scheduler::getInstance()->performFunctionInFrameThread([this, ok, kind, apply, error] {
        if (!ok) {
            resetActions();
            platform::log("world boss: request failed: " + error);
            return;
        }
        if (apply) apply();
        // A sent score can change the board, so the fetch time is put a day back and
        // canReciveRanking allows a new fetch at once.
        if (kind == RequestKind::SendScore) lastRankingTime = app::FTAddDay(app::FTGetNow(), -1);
        if (kind == RequestKind::GetMyRanking) lastRankingTime = app::FTGetNow();
        procActions();
    });
    // Cleared whatever happened, so a failure never leaves the client locked.
    client->busy = false;
    return ok ? 0 : 1;
}
