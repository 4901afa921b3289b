// The group commit's outcomes over real TLS: a write whose commit fails is never read by
// anyone, each request is answered by its own commit's outcome, a game-log batch that was
// not stored is stored when it comes again, a removed state folder answers failure results,
// a token once expired stays expired when the clock steps back, and a board read from the
// file after a restart holds the rows still on their way and loses a failed one.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "ApiCalls.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"

namespace {

using testsupport::TestGameServer;
using namespace std::chrono_literals;

// A commit held on its way until the test lets it go, then made to work or fail.
class HeldCommit {
public:
    // The gate for GameApi::setCommitGate: the first batch waits for let(); later ones pass.
    std::function<bool()> gate() {
        return [this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_passed++) return m_laterWork;
            m_entered = true;
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return m_let; });
            return m_firstWorks;
        };
    }
    bool waitEntered() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return m_entered; });
    }
    void let(bool firstWorks, bool laterWork) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_firstWorks = firstWorks;
        m_laterWork = laterWork;
        m_let = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_passed = 0;
    bool m_entered = false, m_let = false, m_firstWorks = true, m_laterWork = true;
};

class CommitTest : public ::testing::Test {
protected:
    gameserver::ServerOptions options(const std::string& state = "state.db") {
        gameserver::ServerOptions o = testsupport::testServerOptions();
        o.api.apiKey = m_key;
        o.api.statePath = dir.file(state);
        return o;
    }
    HttpReply send(TestGameServer& server, const std::string& endpoint, const std::string& body,
                   const std::string& token = std::string()) {
        return apicalls::send(server, m_key, endpoint, body, token);
    }
    std::string login(TestGameServer& server, const std::string& player) {
        return apicalls::login(server, m_key, player);
    }
    static std::string save(const std::string& name, int n) {
        return "{\"savedata\":[{\"type\":\"" + name + "\",\"data\":{\"N\":" + std::to_string(n) + "}}]}";
    }
    Json::Value download(TestGameServer& server, const std::string& token, const std::string& name) {
        return send(server, "v1/user/get/savedata", "{\"savedata\":[\"" + name + "\"]}", token).json();
    }

    testsupport::TempDir dir;
    std::string m_key = testsupport::randomApiKey();
};

TEST_F(CommitTest, AWriteWhoseCommitFailsIsNeverRead) {
    TestGameServer server(options());
    const std::string token = login(server, "owner");
    ASSERT_EQ(send(server, "v1/user/update/savedata", save("progress", 1), token).json()["result"].asInt(), 0);

    HeldCommit held;
    server.server().api().setCommitGate(held.gate());
    HttpReply upload;
    std::thread writer([&] { upload = send(server, "v1/user/update/savedata", save("progress", 2), token); });
    EXPECT_TRUE(held.waitEntered()) << "the upload's commit is on its way";
    // A second device reads while the upload's commit is held: it waits for that commit.
    HttpReply read;
    std::thread reader([&] { read = send(server, "v1/user/get/savedata", "{\"savedata\":[\"progress\"]}", token); });
    EXPECT_TRUE(server.server().api().waitForWaiters(2, 10s)) << "the read waits on the held commit";
    held.let(false, true);
    writer.join();
    reader.join();

    EXPECT_EQ(upload.status, 500);
    EXPECT_EQ(upload.json()["result"].asInt(), 1) << upload.body;
    const Json::Value seen = read.json();
    EXPECT_NE(seen["data"]["progress"]["N"].asInt(), 2) << "the undone document was read: " << read.body;
    if (seen["result"].asInt() == 0) {
        EXPECT_EQ(seen["data"]["progress"]["N"].asInt(), 1);
    }
    EXPECT_EQ(download(server, token, "progress")["data"]["progress"]["N"].asInt(), 1);
}

TEST_F(CommitTest, EachRequestIsAnsweredByItsOwnCommit) {
    TestGameServer server(options());
    const std::string first = login(server, "first"), second = login(server, "second");
    HeldCommit held;
    server.server().api().setCommitGate(held.gate());
    HttpReply kept, undone;
    std::thread a([&] { kept = send(server, "v1/user/update/savedata", save("doc", 1), first); });
    EXPECT_TRUE(held.waitEntered());
    // The second upload is queued behind the held commit, so it goes in the next batch.
    std::thread b([&] { undone = send(server, "v1/user/update/savedata", save("doc", 2), second); });
    EXPECT_TRUE(server.server().api().waitForWaiters(2, 10s));
    held.let(true, false);
    a.join();
    b.join();
    EXPECT_EQ(kept.json()["result"].asInt(), 0) << "committed, whatever came of the batch after it";
    EXPECT_EQ(undone.json()["result"].asInt(), 1);
    server.server().api().setCommitGate(nullptr);
    EXPECT_EQ(download(server, first, "doc")["data"]["doc"]["N"].asInt(), 1);
    EXPECT_TRUE(download(server, second, "doc")["data"]["doc"].isNull());
    // Nothing else was read back: the first account's document is the one it always was.
    TestGameServer again(options());
    EXPECT_EQ(download(again, login(again, "first"), "doc")["data"]["doc"]["N"].asInt(), 1);
}

TEST_F(CommitTest, AGameLogBatchThatWasNotStoredIsStoredWhenItComesAgain) {
    const std::string batch = R"([{"type":"stage","time":1700000000},{"type":"gacha","time":1700000005}])";
    {
        TestGameServer server(options());
        const std::string token = login(server, "logger");
        server.server().api().setCommitGate([] { return false; });
        EXPECT_EQ(send(server, "v1/user/update/gamelog", batch, token).json()["result"].asInt(), -9999);
        server.server().api().setCommitGate(nullptr);
        EXPECT_EQ(send(server, "v1/user/update/gamelog", batch, token).json()["result"].asInt(), 0);
        EXPECT_EQ(server.server().api().resentLogBatches(), 0) << "the failed copy was no first copy";
    }
    EXPECT_EQ(apicalls::storedGameLog(options().api.statePath, "logger").size(), 2u);
}

TEST_F(CommitTest, ARemovedStateFolderAnswersFailureResults) {
    std::filesystem::create_directories(dir.file("state"));
    TestGameServer server(options("state/state.db"));
    const std::string token = login(server, "homeless");
    ASSERT_EQ(send(server, "v1/user/update/savedata", save("progress", 1), token).json()["result"].asInt(), 0);
    std::filesystem::remove_all(dir.file("state"));
    const HttpReply upload = send(server, "v1/user/update/savedata", save("progress", 2), token);
    EXPECT_EQ(upload.status, 500);
    EXPECT_EQ(upload.json()["result"].asInt(), 1);
    EXPECT_EQ(send(server, "v1/auth/login", "{\"player_id\":\"newcomer\"}").json()["result"].asInt(), -9999);
    EXPECT_NE(server.log().find("the state file is no longer there"), std::string::npos) << server.log();
}

TEST_F(CommitTest, ATokenOnceExpiredStaysExpiredWhenTheClockStepsBack) {
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.api.apiKey = m_key;
    o.api.tokenLifetimeSeconds = 100;
    TestGameServer server(o);
    const std::string token = login(server, "timekeeper");
    auto ping = [&] { return send(server, "v1/user/ping", "{}", token).json()["result"].asInt(); };
    ASSERT_EQ(ping(), 0);
    server.server().api().clock().advance(101);
    EXPECT_EQ(ping(), gameserver::result::kAuth);
    server.server().api().clock().advance(-101);
    EXPECT_EQ(ping(), gameserver::result::kAuth) << "the step back revives nothing";
    EXPECT_FALSE(login(server, "timekeeper").empty()) << "a new login works as ever";
}

TEST_F(CommitTest, ABoardReadAfterARestartKeepsRowsOnTheirWayAndUndoesAFailedOne) {
    gameserver::ServerOptions o = options();
    o.api.boardCacheRows = 0;  // every change lets the committed boards go from memory
    auto update = [&](TestGameServer& server, const std::string& token, const char* board, int score) {
        return send(server, "v1/ranking/update",
                    std::string("{\"type\":\"") + board + "\",\"score\":" + std::to_string(score) + "}", token);
    };
    auto myScore = [&](const HttpReply& reply) { return reply.json()["data"]["my_score"].asInt(); };
    std::string a, b;
    {
        TestGameServer server(o);
        a = login(server, "climber");
        b = login(server, "bystander");
        ASSERT_EQ(update(server, a, "stage", 10).json()["result"].asInt(), 0);
    }
    TestGameServer server(o);
    gameserver::GameApi& api = server.server().api();
    HeldCommit held;
    api.setCommitGate(held.gate());
    HttpReply raised, other, seen;
    std::thread climber([&] { raised = update(server, a, "stage", 30); });
    EXPECT_TRUE(held.waitEntered()) << "the new score's commit is on its way";
    // Another change ends past the budget while that row is not yet in the file...
    std::thread bystander([&] { other = update(server, b, "tower", 5); });
    EXPECT_TRUE(api.waitForWaiters(2, 10s)) << "the second change waits behind the held commit";
    // ... and a reader of the board then sees the row on its way, not the file's older one.
    std::thread reader([&] { seen = send(server, "v1/ranking/get/toprankers", R"({"type":"stage"})", a); });
    EXPECT_TRUE(api.waitForWaiters(3, 10s)) << "the read waits for the commit of what it saw";
    held.let(true, true);
    climber.join();
    bystander.join();
    reader.join();
    ASSERT_EQ(raised.json()["result"].asInt(), 0) << raised.body;
    EXPECT_EQ(myScore(seen), 30) << seen.body;

    // A failed commit undoes the row it set in the board read from the file.
    api.setCommitGate([] { return false; });
    EXPECT_EQ(update(server, a, "stage", 99).json()["result"].asInt(), -9999);
    api.setCommitGate(nullptr);
    EXPECT_EQ(myScore(send(server, "v1/ranking/get/toprankers", R"({"type":"stage"})", a)), 30);
    TestGameServer again(o);
    EXPECT_EQ(myScore(send(again, "v1/ranking/get/toprankers", R"({"type":"stage"})", a)), 30);
}

}  // namespace
