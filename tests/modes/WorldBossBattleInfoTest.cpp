/*
 * Checks the world boss record on its own under a set clock, then as a client of the local game
 * server. The first group loads boss rows, steps the battle frame by frame through the game and
 * graphics singletons, and asks at given times whether the boss is open. The second starts a
 * request, waits for its thread and then runs the scheduler, because the outcome reaches the
 * record through that queue. The counts given to the wait are running totals, so they rise with
 * each request of a test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "battle/GameManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "graphics/RXGraphics.h"
#include "modes/TowerFixture.h"
#include "modes/WorldBossBattleInfo.h"
#include "online/RequestTestFixture.h"

namespace {

using towertest::TowerFixture;

class WorldBossRecord : public TowerFixture {
protected:
    WorldBossBattleInfo* boss() { return state()->getWorldBossBattleInfo(); }
};

// Row 1 gives board 17002 and row 0 gives 17001, so the argument is a row index and not a board
// id. A second load on the same record replaces the first.
TEST_F(WorldBossRecord, LoadingReadsTheSharedBossRow) {
    WorldBossBattleInfo* b = boss();
    b->loadWorldBossInfo(1);
    EXPECT_EQ(b->inUse, 1);
    EXPECT_EQ(b->boardId, 17002);
    EXPECT_EQ(b->bossHealth, RXInteger(5000000LL));
    EXPECT_FLOAT_EQ(b->phaseCountdown, 20.0f);
    EXPECT_FLOAT_EQ(b->battleTimeLeft, 180.0f);
    EXPECT_EQ(b->rewards[1].itemId, 300002);
    EXPECT_EQ(b->rewards[1].amount, 200);
    EXPECT_EQ(b->secondRewards[1].itemId, 0);
    EXPECT_EQ(b->secondRewards[1].amount, 60);
    b->loadWorldBossInfo(0);
    EXPECT_EQ(b->boardId, 17001);
}

// A frame is half a second. The first phase lasts 20 seconds and the later ones shrink by two down
// to 8, so the changes fall at 20, 38, 54, 68, 80, 90, 98 and 106 seconds. The first loop covers
// 110 seconds, enough for the seven that are checked.
TEST_F(WorldBossRecord, PhasesShortenToTheMinimumAndTheAttackCompounds) {
    WorldBossBattleInfo* b = boss();
    b->loadWorldBossInfo(0);
    GameManager* game = GameManager::Instance();
    game->playerManager = std::make_unique<PlayerManager>();
    auto* actor = new Player();
    actor->set(Player::ATTACK, 10000);
    game->playerManager->slots[GameManager::kBossSlot] = actor;
    RXGraphics* g = RXGraphics::Instance();
    g->frameTime = 0.5f;
    g->battleTimeScale = 1.0f;

    std::vector<float> intervals;
    std::vector<long long> attacks;
    for (int frame = 0; frame < 2 * 110; ++frame) {
        const int before = b->phase;
        b->procBattle();
        if (b->phase != before) {
            intervals.push_back(b->phaseCountdown);
            attacks.push_back(actor->get(Player::ATTACK).getInt64());
        }
    }
    ASSERT_GE(intervals.size(), 7u);
    const std::vector<float> expected{18, 16, 14, 12, 10, 8, 8};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(intervals[i], expected[i]) << i;
    // Factor 15,000 + 1,000 per phase, per 10,000: x1.6, then x1.7 of that.
    EXPECT_EQ(attacks[0], 16000);
    EXPECT_EQ(attacks[1], 27200);
    EXPECT_EQ(game->state == GameManager::kStateLost, false);

    // The 180 seconds run out.
    for (int frame = 0; frame < 2 * 71; ++frame) b->procBattle();
    // The two loops add up to 110 + 71 = 181 seconds, just past the 180 that were loaded.
    EXPECT_EQ(game->state, GameManager::kStateLost);
    // The test owns the actor, so the slot is cleared before the delete and the manager is not
    // left with a dangling pointer.
    game->playerManager->slots[GameManager::kBossSlot] = nullptr;
    delete actor;
    g->frameTime = 0.0f;
}

// The cases stand on both sides of each edge: Friday 23:59 and Saturday 02:00 are open, Saturday
// 00:00 and 01:59 closed. Sunday 00:30 shows that the hour by itself does not close the boss.
TEST_F(WorldBossRecord, SaturdaysFirstTwoHoursAreClosed) {
    struct Case {
        int day, hour, minute;
        bool open;
    };
    // 2026-01-03 is a Saturday.
    for (const Case& c : {Case{3, 0, 0, false}, Case{3, 1, 59, false}, Case{3, 2, 0, true}, Case{2, 23, 59, true},
                          Case{4, 0, 30, true}}) {
        at(2026, 1, c.day, c.hour, c.minute, 0);
        EXPECT_EQ(boss()->canBattle(), c.open) << c.day << " " << c.hour << ":" << c.minute;
    }
}

}  // namespace

namespace onlinetest {
namespace {

class WorldBossRequests : public RequestFixture {
protected:
    WorldBossBattleInfo* boss() { return state->getWorldBossBattleInfo(); }
    // Waits for the record's thread to hand its outcome over, then drains it as a frame does.
    void finish(int runs) {
        // The wait has to come first: a queue drained before the thread has posted would leave the
        // record unchanged.
        ASSERT_TRUE(boss()->waitFinished(runs, std::chrono::seconds(20)));
        platform::Scheduler::getInstance()->runPending();
    }
    void TearDown() override {
        EXPECT_TRUE(boss()->waitFinished(boss()->finishedRuns(), std::chrono::seconds(20)));
        platform::Scheduler::getInstance()->discardPending();
        app::RelTime.clear();  // the login learnt the server's clock
    }
};

TEST_F(WorldBossRequests, AFetchHoldsTheBoardForTenMinutesAndAScoreUploadFreesIt) {
    logIn();
    state->rankPowerLimit = RXInteger(1000);
    WorldBossBattleInfo* b = boss();
    server.server().api().withState([&](gameserver::State& s) {
        s.rankings["worldboss"][state->accountId] = 900;
        s.account(state->accountId)->decks["worldboss_deck"] = R"({"SIMPLE":[3,2,"10"]})";
        return 0;
    });
    EXPECT_TRUE(b->canReciveRanking());
    {
        // Held, so the client is still busy when it is looked at.
        testsupport::HeldReply held(server.server(), "/api/v1/ranking/get/toprankers");
        b->doNetGetMyRanking();
        ASSERT_TRUE(b->requestStarted);
        ASSERT_TRUE(held.arrived()) << "the board's fetch reached the server";
        EXPECT_TRUE(client->busy);
    }
    finish(1);
    EXPECT_FALSE(client->busy);
    ASSERT_EQ(b->topRankers.size(), 1u);
    EXPECT_EQ(b->myRanking.rank, 1);
    EXPECT_FALSE(b->canReciveRanking());
    // At exactly 600 seconds the board is still held; at 602 it is free. The clock then goes back,
    // so the next fetch starts a hold of its own.
    clock.clock().setMicros((onlinetest::kNow + 600) * 1000000);
    EXPECT_FALSE(b->canReciveRanking());
    clock.clock().setMicros((onlinetest::kNow + 602) * 1000000);
    EXPECT_TRUE(b->canReciveRanking());

    clock.clock().setMicros(onlinetest::kNow * 1000000);
    b->doNetGetMyRanking();
    ASSERT_TRUE(b->requestStarted);
    finish(2);
    EXPECT_FALSE(b->canReciveRanking());
    // The upload takes its score from the record's own ranking entry, and 1234 replaces the 900
    // seeded on the server's board.
    b->myRanking.score = 1234;
    b->doNetSendScore();
    ASSERT_TRUE(b->requestStarted);
    finish(3);
    EXPECT_TRUE(b->canReciveRanking());
    const auto board = server.server().api().withState([&](gameserver::State& s) { return s.rankings["worldboss"]; });
    EXPECT_EQ(board.at(state->accountId), 1234u);
}

TEST_F(WorldBossRequests, AFailedRequestClearsBusyAndRunsNoFollowUp) {
    logIn();
    WorldBossBattleInfo* b = boss();
    gameserver::ScriptedReply refused;
    refused.body = R"({"result":5})";
    server.server().scripts().add("/api/v1/ranking/update", refused);
    testsupport::HeldReply held(server.server(), "/api/v1/ranking/update");
    b->doNetSendScore();
    ASSERT_TRUE(b->requestStarted);
    int followed = 0;
    // Added while the upload is held, so it belongs to the running request. The refusal with
    // result 5 drops it, and the count stays 0 after the queue is drained.
    b->addAction([&] { ++followed; });
    // While it runs a second request is refused.
    b->doNetGetRanking();
    EXPECT_FALSE(b->requestStarted);
    held.open();
    finish(1);
    EXPECT_FALSE(client->busy);
    EXPECT_EQ(followed, 0);
    b->doNetGetRanking();
    EXPECT_TRUE(b->requestStarted);  // no transfer: ends at once
    finish(2);
    EXPECT_FALSE(client->busy);
}

}  // namespace
}  // namespace onlinetest
