// The gameserver program as a process: a free port printed, a clean stop on SIGTERM, the
// state carried over to the next start (a SIGKILL under write load included), the import of
// a JSON state, and a state file it cannot read left alone.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <thread>

#include "HttpClient.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"
#include "support/TestPaths.h"

namespace {

// One gameserver process with its standard output on a pipe.
class ServerProcess : public testsupport::ChildProcess {
public:
    explicit ServerProcess(const testsupport::TempDir& dir) : ChildProcess(arguments(dir)) {}
    ServerProcess(std::vector<std::string> args, const std::string& errorFile)
        : ChildProcess(std::move(args), errorFile) {}

    static std::vector<std::string> arguments(const testsupport::TempDir& dir) {
        std::string ca = testsupport::testCaDir(), config = testsupport::serverConfigDir();
        std::vector<std::string> args = {testsupport::gameServerBin(),
                                         "--bind",
                                         "127.0.0.1",
                                         "--port",
                                         "0",
                                         "--cert",
                                         ca + "/server.pem",
                                         "--key",
                                         ca + "/server.key",
                                         "--config",
                                         config + "/remote_config.json",
                                         "--mails",
                                         config + "/mails.json",
                                         "--cdn",
                                         testsupport::serverContentDir(),
                                         "--state",
                                         dir.file("state.json"),
                                         "--api-key-file",
                                         dir.file("key")};
        return args;
    }

    int port() {
        std::string l = line();
        std::size_t colon = l.rfind(':');
        return l.rfind("gameserver: listening on https://127.0.0.1:", 0) == 0 ? std::stoi(l.substr(colon + 1)) : 0;
    }
};

std::uint64_t loginAccount(int port, const std::string& key) {
    HttpCall c;
    c.url = "https://127.0.0.1:" + std::to_string(port) + "/api/v1/auth/login";
    c.caFile = testsupport::testCaFile();
    c.headers = {"X-API-KEY: " + key};
    c.body = "{\"player_id\":\"process-player\",\"nickname\":\"P\"}";
    return perform(c).json()["data"]["user"]["account_id"].asUInt64();
}

TEST(GameServerProgram, PrintsItsPortStopsOnSigtermAndKeepsItsState) {
    testsupport::TempDir dir;
    std::string key = testsupport::randomApiKey();
    testsupport::writeFile(dir.file("key"), key + "\n");

    std::uint64_t id = 0;
    {
        ServerProcess server(dir);
        int port = server.port();
        ASSERT_GT(port, 0);
        id = loginAccount(port, key);
        EXPECT_GT(id, 0u);
        EXPECT_LE(id, 0x7fffffffu) << "ids fit in 31 bits";
        EXPECT_EQ(server.stop(), 0);
    }
    std::string state;
    ASSERT_TRUE(gameserver::readWholeFile(dir.file("state.json"), &state));
    EXPECT_EQ(state.find(key), std::string::npos);
    {
        ServerProcess again(dir);
        int port = again.port();
        ASSERT_GT(port, 0);
        EXPECT_EQ(loginAccount(port, key), id);
        EXPECT_EQ(again.stop(), 0);
    }

    testsupport::writeFile(dir.file("state.json"), "{ not a state");
    ServerProcess broken(dir);
    EXPECT_EQ(broken.wait(), 1);
    EXPECT_EQ(testsupport::readFile(dir.file("state.json")), "{ not a state");
}

// An empty state file is no state: the program says so and does not start, unless told to
// begin a new one.
TEST(GameServerProgram, AnEmptyStateFileStopsTheStartUnlessANewStateIsAskedFor) {
    testsupport::TempDir dir;
    const std::string key = testsupport::randomApiKey();
    testsupport::writeFile(dir.file("key"), key + "\n");
    testsupport::writeFile(dir.file("state.json"), "");
    {
        ServerProcess refused(ServerProcess::arguments(dir), dir.file("stderr"));
        EXPECT_EQ(refused.wait(), 1);
        const std::string said = testsupport::readFile(dir.file("stderr"));
        EXPECT_NE(said.find("state.json: the file is empty, not a state database"), std::string::npos) << said;
        EXPECT_NE(said.find("--new-state"), std::string::npos) << said;
        EXPECT_EQ(testsupport::readFile(dir.file("state.json")), "");
    }
    std::vector<std::string> args = ServerProcess::arguments(dir);
    args.push_back("--new-state");
    ServerProcess fresh(args, dir.file("stderr"));
    const int port = fresh.port();
    ASSERT_GT(port, 0) << testsupport::readFile(dir.file("stderr"));
    EXPECT_GT(loginAccount(port, key), 0u);
    EXPECT_EQ(fresh.stop(), 0);
}

}  // namespace

namespace {

HttpCall programCall(int port, const std::string& key, const std::string& endpoint, const std::string& body,
                     const std::string& token = std::string()) {
    HttpCall c;
    c.url = "https://127.0.0.1:" + std::to_string(port) + "/api/" + endpoint;
    c.caFile = testsupport::testCaFile();
    c.headers = {"X-API-KEY: " + key};
    if (!token.empty()) c.headers.push_back("Authorization: Bearer " + token);
    c.body = body;
    return c;
}

std::string loginToken(int port, const std::string& key, const std::string& player) {
    return perform(programCall(port, key, "v1/auth/login", "{\"player_id\":\"" + player + "\"}"))
        .json()["data"]["accessToken"]["accessToken"]
        .asString();
}

}  // namespace

// Killed in the middle of a write load, the server loses no save it acknowledged: each
// acknowledged save is present after the restart, and so is each writer's session.
TEST(GameServerProgram, EveryAcknowledgedSaveOutlivesASigkillUnderWriteLoad) {
    testsupport::TempDir dir;
    const std::string key = testsupport::randomApiKey();
    testsupport::writeFile(dir.file("key"), key + "\n");
    constexpr int kWriters = 6;
    std::vector<std::string> tokens(kWriters);
    std::vector<std::atomic<int>> acknowledged(kWriters);
    {
        auto server = std::make_unique<ServerProcess>(dir);
        const int port = server->port();
        ASSERT_GT(port, 0);
        for (int w = 0; w < kWriters; ++w) tokens[w] = loginToken(port, key, "writer-" + std::to_string(w));
        std::atomic<int> total{0};
        std::mutex m;
        std::condition_variable cv;
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&, w] {
                for (int n = 1;; ++n) {
                    const std::string body =
                        "{\"savedata\":[{\"type\":\"progress\",\"data\":{\"N\":" + std::to_string(n) + "}}]}";
                    HttpCall c = programCall(port, key, "v1/user/update/savedata", body, tokens[w]);
                    c.timeoutMs = 3000;
                    const HttpReply r = perform(c);
                    if (!r.ok() || r.json()["result"].asInt() != 0) return;  // the server is gone
                    acknowledged[w] = n;
                    ++total;
                    cv.notify_all();
                }
            });
        }
        // Kill it while the writers are busy (each has had some of its saves acknowledged).
        std::unique_lock<std::mutex> lock(m);
        cv.wait_for(lock, std::chrono::seconds(20), [&] { return total.load() >= 300; });
        server.reset();  // SIGKILL
        for (std::thread& t : writers) t.join();
    }
    ServerProcess again(dir);
    const int port = again.port();
    ASSERT_GT(port, 0);
    for (int w = 0; w < kWriters; ++w) {
        ASSERT_GT(acknowledged[w].load(), 0) << w;
        // The session outlives the kill too: the token from before it still answers.
        const Json::Value got =
            perform(programCall(port, key, "v1/user/get/savedata", "{\"savedata\":[\"progress\"]}", tokens[w]))
                .json();
        EXPECT_EQ(got["result"].asInt(), 0) << "writer " << w;
        EXPECT_GE(got["data"]["progress"]["N"].asInt(), acknowledged[w].load()) << "writer " << w;
    }
    EXPECT_EQ(again.stop(), 0);
}

// A state file of the old JSON form is imported once: the program starts on it, the file is
// now the database and the original lies beside it.
TEST(GameServerProgram, AJsonStateIsImportedOnceAndKeptBeside) {
    testsupport::TempDir dir;
    const std::string key = testsupport::randomApiKey();
    testsupport::writeFile(dir.file("key"), key + "\n");
    gameserver::State old;
    gameserver::Account a;
    a.id = 7;
    a.playerId = "old-player";
    a.nickname = "Elder";
    a.assets[300001] = 42;
    // A save as deep as a request may carry it: the old file holds it deeper still.
    Json::Value deep(Json::objectValue), *at = &deep;
    for (int i = 0; i < gameserver::kMaxJsonDepth - 4; ++i) at = &((*at)["d"] = Json::Value(Json::objectValue));
    (*at)["LEVEL"] = 9;
    a.saves["deep"] = deep;
    old.accounts[a.id] = a;
    // An account of the older, wider ids, with a mail: both are renumbered within 31 bits.
    gameserver::Account wide;
    wide.id = (std::uint64_t{1} << 32) + 5;
    wide.playerId = "wide-player";
    gameserver::Mail mail;
    mail.id = (std::uint64_t{1} << 32) + 9;
    wide.mails.push_back(mail);
    old.accounts[wide.id] = wide;
    old.rankings["herowar"][wide.id] = 1500;
    old.nextAccountId = wide.id + 1;
    old.nextMailId = mail.id + 1;
    const std::string legacy = gameserver::writeCompact(old.toJson());
    testsupport::writeFile(dir.file("state.json"), legacy);

    ServerProcess server(dir);
    const int port = server.port();
    ASSERT_GT(port, 0);
    const Json::Value in = perform(programCall(port, key, "v1/auth/login", "{\"player_id\":\"old-player\"}")).json();
    EXPECT_EQ(in["data"]["user"]["account_id"].asUInt64(), 1u);
    EXPECT_EQ(in["data"]["user"]["assets"][0]["value"].asInt(), 42);
    const std::string token = in["data"]["accessToken"]["accessToken"].asString();
    const Json::Value got =
        perform(programCall(port, key, "v1/user/get/savedata", "{\"savedata\":[\"deep\"]}", token)).json();
    EXPECT_EQ(got["data"]["deep"], deep);
    const Json::Value w = perform(programCall(port, key, "v1/auth/login", "{\"player_id\":\"wide-player\"}")).json();
    EXPECT_EQ(w["data"]["user"]["account_id"].asUInt64(), 2u);
    EXPECT_EQ(w["data"]["mails"][0]["id"].asUInt64(), 1u);
    // A new account continues from there.
    EXPECT_EQ(loginAccount(port, key), 3u);
    EXPECT_EQ(server.stop(), 0);
    EXPECT_EQ(testsupport::readFile(dir.file("state.json")).compare(0, 15, "SQLite format 3"), 0);
    EXPECT_EQ(testsupport::readFile(dir.file("state.json") + gameserver::Store::kImportedSuffix), legacy);
}
