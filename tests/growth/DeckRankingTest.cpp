/*
 * Runs a deck record's score upload and the ranking fetch that follows it, through a real login to
 * a loopback server. A worker carries out the request, while the error popup and the start of the
 * follow-up fetch wait for the scheduler to be drained. The tests therefore alternate between
 * waiting for a finished run and calling runPending, and check what is visible on either side of a
 * drain.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "frame/PopupManager.h"
#include "online/HttpRequestInfo.h"
#include "platform/Scheduler.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/ScopedClock.h"
#include "support/ScopedLoopbackClient.h"
#include "support/ScopedServices.h"
#include "support/TestGameServer.h"

namespace {

// A deck record's ranking worker against the project's own game server on loopback.
class DeckRanking : public ::testing::Test {
protected:
    void SetUp() override {
        loopback.emplace(server, "10000000002", "ranker");
        ASSERT_TRUE(loopback->login()) << loopback->client()->errorText;
        record.init(5);
        record.myRanking.score = 4200;
    }
    void TearDown() override {
        // Drains callbacks still queued while the record and the client exist; left queued, they
        // could run after this fixture is gone.
        platform::Scheduler::getInstance()->runPending();
        loopback.reset();
    }
    // Waits for the worker's next run and drains what it handed to the frame thread.
    void finishRun(int runs) {
        // The count is cumulative for the record, so a second wait passes 2, not 1. A timeout
        // leaves this helper before the drain, but the calling test continues.
        ASSERT_TRUE(record.waitFinished(runs, std::chrono::seconds(30)));
        platform::Scheduler::getInstance()->runPending();
    }

    // Members are destroyed in reverse order: the record goes first, and the server outlives the
    // client that was built on it.
    testsupport::ScopedClock clock{1709251200};
    testsupport::PlayerStateScope scope;
    testsupport::ScopedServices services;
    testsupport::TestGameServer server;
    std::optional<testsupport::ScopedLoopbackClient> loopback;
    NormalBattleInfo record;
};

TEST_F(DeckRanking, AScoreUpdateSetsTheFetchADayBackAndFetchesTheTopRankersNext) {
    record.doNetSendScore("consume", "4200");
    EXPECT_TRUE(HttpRequestInfo::Instance()->busy);
    finishRun(1);
    EXPECT_FALSE(HttpRequestInfo::Instance()->busy);
    // Exact equality relies on the scoped clock giving the same time to the worker and to this
    // line.
    EXPECT_EQ(app::FT2ULL(record.lastRankingFetch), app::FT2ULL(app::FTAdd(app::FTGetNow(), -1, 0, 0, 0)));
    EXPECT_EQ(record.myRanking.rank, 1);
    EXPECT_FALSE(record.pendingA) << "the top-ranker fetch was handed over";
    // The handed-over fetch starts at the next drain.
    platform::Scheduler::getInstance()->runPending();
    EXPECT_EQ(record.requestCode.load(), NormalBattleInfo::kTopRankers);
    finishRun(2);
    EXPECT_EQ(app::FT2ULL(record.lastRankingFetch), app::FT2ULL(app::FTGetNow()));
    ASSERT_EQ(record.rankingRows.size(), 1u);
    EXPECT_EQ(record.rankingRows[0]->score, 4200);
    EXPECT_FALSE(PopupManager::Instance()->isOpen);
}

TEST_F(DeckRanking, AFailedUpdateShowsTheNetworkErrorOnTheFrameThreadAndStartsNothing) {
    const _FILETIME before = record.lastRankingFetch;
    record.doNetSendScore("", "1");  // the server refuses a board without a name
    // Waits directly instead of through finishRun, whose drain would already have opened the
    // popup.
    ASSERT_TRUE(record.waitFinished(1, std::chrono::seconds(30)));
    EXPECT_FALSE(PopupManager::Instance()->isOpen) << "nothing shown from the worker";
    platform::Scheduler::getInstance()->runPending();
    EXPECT_TRUE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(PopupManager::Instance()->title, "Network Message !!");
    EXPECT_FALSE(HttpRequestInfo::Instance()->busy);
    EXPECT_TRUE(record.pendingA) << "kept for the next update to drop";
    // The request is still pending here, so this drain is the one that could wrongly start a
    // second run.
    platform::Scheduler::getInstance()->runPending();
    EXPECT_EQ(record.finishedRuns(), 1) << "no fetch started";
    EXPECT_EQ(app::FT2ULL(record.lastRankingFetch), app::FT2ULL(before));
}

}  // namespace
