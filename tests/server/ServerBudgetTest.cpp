// What a request may make the server hold, over real TLS: a refused key or token is
// answered before the body is read, a body of too many values is malformed before it is
// parsed, the bodies in hand share one budget (over it: busy), the capture is bounded in
// bytes too, and idle kept-alive clients cannot keep a new one from every worker.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ApiCalls.h"
#include "Json.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"

namespace serverbudgettest {
namespace {

using testsupport::TestGameServer;

using apicalls::jsonCall;

std::string tokenOf(const HttpReply& r) { return r.json()["data"]["accessToken"]["accessToken"].asString(); }

// A save upload whose one document carries `bytes` of text.
std::string saveOf(std::size_t bytes) {
    return "{\"savedata\":[{\"type\":\"big\",\"data\":{\"fill\":\"" + std::string(bytes, 'x') + "\"}}]}";
}

TEST(ServerBudget, AWrongKeyOrTokenIsAnsweredBeforeTheBodyIsRead) {
    TestGameServer server;
    const std::string token = tokenOf(perform(jsonCall(server, "v1/auth/login", "{\"player_id\":\"owner\"}")));
    ASSERT_FALSE(token.empty());
    const std::string body = saveOf(4u << 20);
    struct Case {
        const char* what;
        HttpCall call;
    } cases[] = {
        {"a wrong key",
         [&] {
             HttpCall c = jsonCall(server, "v1/user/update/savedata", body, {"Authorization: Bearer " + token});
             c.headers[0] = "X-API-KEY: 00000000-0000-0000-0000-000000000000";
             return c;
         }()},
        {"an unknown token", jsonCall(server, "v1/user/update/savedata", body, {"Authorization: Bearer not-a-token"})},
        {"no token", jsonCall(server, "v1/user/update/savedata", body)},
    };
    for (Case& c : cases) {
        server.server().captured().clear();
        const HttpReply r = perform(c.call);
        ASSERT_TRUE(r.ok()) << c.what << ": " << curl_easy_strerror(r.code);
        EXPECT_EQ(r.status, 401) << c.what;
        EXPECT_EQ(r.json()["result"].asInt(), gameserver::result::kAuth) << c.what;
        ASSERT_EQ(server.server().captured().size(), 1u) << c.what;
        EXPECT_TRUE(server.server().captured().all()[0].body.empty()) << c.what << ": the body was never taken in";
    }
    // The connection each of them ended; the next request is answered as ever.
    EXPECT_EQ(perform(jsonCall(server, "v1/user/update/savedata", saveOf(10), {"Authorization: Bearer " + token}))
                  .json()["result"]
                  .asInt(),
              0);
}

TEST(ServerBudget, ABodyOfTooManyValuesIsMalformedBeforeItIsParsed) {
    TestGameServer server;
    const std::string token = tokenOf(perform(jsonCall(server, "v1/auth/login", "{\"player_id\":\"nester\"}")));
    std::string many = "{\"savedata\":[";
    for (std::size_t i = 0; i < gameserver::kMaxBodyValues; ++i) many += i ? ",[]" : "[]";
    many += "]}";
    const HttpReply r = perform(jsonCall(server, "v1/user/update/savedata", many, {"Authorization: Bearer " + token}));
    ASSERT_TRUE(r.ok()) << curl_easy_strerror(r.code);
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.json()["result"].asInt(), gameserver::result::kBadRequest);
    EXPECT_NE(server.log().find("too many values"), std::string::npos) << server.log();
    // As many values as a body may hold are read as any body.
    std::string enough = "{\"savedata\":[{\"type\":\"wide\",\"data\":[";
    for (std::size_t i = 0; i < gameserver::kMaxBodyValues / 2; ++i) enough += i ? ",1" : "1";
    enough += "]}]}";
    EXPECT_EQ(perform(jsonCall(server, "v1/user/update/savedata", enough, {"Authorization: Bearer " + token}))
                  .json()["result"]
                  .asInt(),
              0);
    EXPECT_EQ(server.server().bodyBytesInUse(), 0u);
}

TEST(ServerBudget, BodiesOverTheSharedBudgetAreAnsweredBusy) {
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.bodyBudgetBytes = 1u << 20;
    TestGameServer server(o);
    const std::string token = tokenOf(perform(jsonCall(server, "v1/auth/login", "{\"player_id\":\"hoarder\"}")));
    // 150,000 values in 300 KB: small in bytes, but their parse would pass the budget.
    std::string wide = "{\"savedata\":[{\"type\":\"wide\",\"data\":[1";
    for (int i = 1; i < 150000; ++i) wide += ",1";
    wide += "]}]}";
    struct Case {
        const char* what;
        std::string body;
        long status;
        int result;
    } cases[] = {
        // The save upload's failure result: the client sends it again later.
        {"a body over the budget", saveOf(2u << 20), 503, 1},
        {"a body whose parse would pass it", wide, 503, 1},
        {"a body within it", saveOf(64u << 10), 200, 0},
    };
    for (const Case& c : cases) {
        const HttpReply r =
            perform(jsonCall(server, "v1/user/update/savedata", c.body, {"Authorization: Bearer " + token}));
        ASSERT_TRUE(r.ok()) << c.what << ": " << curl_easy_strerror(r.code);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.json()["result"].asInt(), c.result) << c.what << ": " << r.body;
        EXPECT_EQ(server.server().bodyBytesInUse(), 0u) << c.what;
    }
}

// Large bodies held in hand take at most seven eighths of the budget: another large one is
// busy, while a login and a small upload still get in beside them.
TEST(ServerBudget, LargeBodiesLeaveRoomForSmallOnes) {
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.bodyBudgetBytes = 1u << 20;
    TestGameServer server(o);
    const std::string auth =
        "Authorization: Bearer " + tokenOf(perform(jsonCall(server, "v1/auth/login", "{\"player_id\":\"holder\"}")));
    const std::string path = "/api/v1/user/update/savedata";
    server.server().gates().close(path);
    HttpReply held;
    std::thread holder([&] { held = perform(jsonCall(server, "v1/user/update/savedata", saveOf(800u << 10), {auth})); });
    ASSERT_TRUE(server.server().gates().waitHeld(path, std::chrono::seconds(10))) << "the large upload never arrived";
    EXPECT_GE(server.server().bodyBytesInUse(), 800u << 10);
    // 950 KiB of the 1 MiB together: within the budget, past the large bodies' part of it.
    HttpCall large = jsonCall(server, "v1/user/update/savedata", saveOf(150u << 10), {auth});
    large.timeoutMs = 3000;  // let in, it would wait at the gate
    const HttpReply second = perform(large);
    EXPECT_EQ(second.status, 503) << curl_easy_strerror(second.code) << " " << second.body;
    EXPECT_EQ(second.json()["result"].asInt(), 1) << second.body;
    const HttpReply login = perform(jsonCall(server, "v1/auth/login", "{\"player_id\":\"newcomer\"}"));
    EXPECT_EQ(login.json()["result"].asInt(), 0) << login.body;
    server.server().gates().open(path);
    holder.join();
    EXPECT_EQ(held.json()["result"].asInt(), 0) << held.body;
}

// Many parallel bodies that each parse into far more than the budget: every one is answered
// (busy, or malformed for its values) rather than dropped, and the logins made beside them get in.
TEST(ServerBudget, ParallelHostileBodiesAreEachAnswered) {
    constexpr int kClients = 12;
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.bodyBudgetBytes = 4u << 20;
    o.connections.perAddress = 2 * kClients + 2;
    TestGameServer server(o);
    // 1 MiB of empty arrays: within the body limit, 350,000 values.
    std::string body = "{\"savedata\":[[]";
    while (body.size() < (1u << 20)) body += ",[]";
    body += "]}";
    std::vector<HttpReply> logins(kClients), uploads(kClients);
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c)
        threads.emplace_back([&, c] {
            logins[c] = perform(jsonCall(server, "v1/auth/login", "{\"player_id\":\"hostile\"}"));
            uploads[c] = perform(
                jsonCall(server, "v1/user/update/savedata", body, {"Authorization: Bearer " + tokenOf(logins[c])}));
        });
    for (std::thread& t : threads) t.join();
    for (int c = 0; c < kClients; ++c) {
        EXPECT_EQ(logins[c].json()["result"].asInt(), 0) << c << ": " << logins[c].body;
        ASSERT_TRUE(uploads[c].ok()) << c << ": " << curl_easy_strerror(uploads[c].code);
        EXPECT_TRUE(uploads[c].status == 503 || uploads[c].status == 400) << c << ": " << uploads[c].status;
        EXPECT_NE(uploads[c].json()["result"].asInt(), 0) << c << ": " << uploads[c].body;
    }
    EXPECT_EQ(server.server().bodyBytesInUse(), 0u);
}

TEST(ServerBudget, TheCaptureIsBoundInBytesAsWellAsInRequests) {
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.captureBytes = 1u << 20;
    TestGameServer server(o);
    const std::string token = tokenOf(perform(jsonCall(server, "v1/auth/login", "{\"player_id\":\"talker\"}")));
    for (int i = 0; i < 5; ++i)
        perform(jsonCall(server, "v1/user/update/savedata", saveOf(400u << 10), {"Authorization: Bearer " + token}));
    std::size_t bytes = 0;
    for (const auto& r : server.server().captured().all()) bytes += r.body.size();
    EXPECT_LE(bytes, 1u << 20);
    EXPECT_EQ(server.server().captured().size(), 2u) << "the newest two of the uploads";
    EXPECT_EQ(server.server().captured().arrived(), 6u);

    // One request alone over the limit is counted and not kept; the ones kept stay.
    perform(jsonCall(server, "v1/user/update/savedata", saveOf(1536u << 10), {"Authorization: Bearer " + token}));
    EXPECT_EQ(server.server().captured().arrived(), 7u);
    EXPECT_EQ(server.server().captured().size(), 2u);
    EXPECT_LE(server.server().captured().bytes(), 1u << 20);
    for (const auto& r : server.server().captured().all()) EXPECT_LT(r.body.size(), 1u << 20);
}

// Kept-alive clients that sit idle hold every worker; a new client is still answered at once
// rather than after their idle time.
TEST(ServerBudget, IdleKeptAliveClientsCannotHoldEveryWorker) {
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.workerThreads = 4;
    o.connections.idleMs = 20000;
    TestGameServer server(o);
    std::vector<CURL*> idle;
    for (int i = 0; i < 4; ++i) {
        CURL* curl = curl_easy_init();
        const std::string url = server.url("/api/v1/auth/remote_data");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, testsupport::testCaFile().c_str());
        curl_easy_setopt(
            curl, CURLOPT_WRITEFUNCTION, +[](char*, std::size_t s, std::size_t n, void*) { return s * n; });
        ASSERT_EQ(curl_easy_perform(curl), CURLE_OK) << i;
        idle.push_back(curl);  // its connection stays open, idle
    }
    HttpCall c = jsonCall(server, "v1/auth/login", "{\"player_id\":\"newcomer\"}");
    c.timeoutMs = 4000;  // well under the idle time the others would hold their workers
    const HttpReply r = perform(c);
    EXPECT_TRUE(r.ok()) << curl_easy_strerror(r.code);
    EXPECT_EQ(r.json()["result"].asInt(), 0) << r.body;
    EXPECT_NE(server.log().find("idle while every worker is taken"), std::string::npos) << server.log();
    for (CURL* curl : idle) curl_easy_cleanup(curl);
}

}  // namespace

namespace {

// What one account may hold, and how many accounts one address may make: past a cap the
// request answers its failure result; the game log keeps its newest entries instead.
TEST(ServerBudget, AnAccountsCapsAnswerTheRequestsFailureResult) {
    testsupport::TempDir dir;
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.api.statePath = dir.file("state.db");
    o.api.maxSaveDocuments = 3;
    o.api.maxSaveDocumentBytes = 1000;
    o.api.maxGameLogEntries = 4;
    o.api.accountsPerAddressPerMinute = 2;
    auto doc = [](const std::string& name, std::size_t bytes) {
        return "{\"savedata\":[{\"type\":\"" + name + "\",\"data\":{\"f\":\"" + std::string(bytes, 'x') + "\"}}]}";
    };
    {
        TestGameServer server(o);
        const std::string token = apicalls::login(server, server.apiKey(), "capped");
        auto upload = [&](const std::string& body) {
            return apicalls::send(server, server.apiKey(), "v1/user/update/savedata", body, token)
                .json()["result"]
                .asInt();
        };
        struct Case {
            const char* what;
            std::string body;
            int result;
        } cases[] = {
            {"a first document", doc("a", 10), 0}, {"a second", doc("b", 10), 0},
            {"a third", doc("c", 10), 0},          {"a fourth name", doc("d", 10), 1},
            {"the first again", doc("a", 20), 0},  {"a document over its size", doc("b", 2000), 1},
        };
        for (const Case& c : cases) EXPECT_EQ(upload(c.body), c.result) << c.what;

        for (int batch = 0; batch < 3; ++batch) {
            const std::string entries = "[{\"type\":1,\"time\":" + std::to_string(100 + 2 * batch) +
                                        "},{\"type\":1,\"time\":" + std::to_string(101 + 2 * batch) + "}]";
            EXPECT_EQ(apicalls::send(server, server.apiKey(), "v1/user/update/gamelog", entries, token)
                          .json()["result"]
                          .asInt(),
                      0);
        }

        // The address made one account; one more is let in this minute, then none.
        EXPECT_FALSE(apicalls::login(server, server.apiKey(), "second").empty());
        const HttpReply third = apicalls::send(server, server.apiKey(), "v1/auth/login", "{\"player_id\":\"third\"}");
        EXPECT_EQ(third.json()["result"].asInt(), -9999) << third.body;
        EXPECT_FALSE(apicalls::login(server, server.apiKey(), "capped").empty()) << "an existing account logs in";
    }
    // After a restart the log holds its newest four entries, the documents as they were let in.
    TestGameServer again(o);
    const std::string token = apicalls::login(again, again.apiKey(), "capped");
    const Json::Value got =
        apicalls::send(again, again.apiKey(), "v1/user/get/savedata", R"({"savedata":["a","b","d"]})", token).json();
    EXPECT_EQ(got["data"]["a"]["f"].asString().size(), 20u);
    EXPECT_EQ(got["data"]["b"]["f"].asString().size(), 10u);
    EXPECT_TRUE(got["data"]["d"].isNull());
    const Json::Value log = apicalls::storedGameLog(o.api.statePath, "capped");
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0]["time"].asInt(), 102) << "the oldest went";
    EXPECT_EQ(log[3]["time"].asInt(), 105);
}

// The stored game log keeps its newest entries within its bytes as batches come one by one,
// and a batch over the whole log's bytes is refused each time it is sent.
TEST(ServerBudget, TheStoredGameLogKeepsItsNewestEntriesWithinItsBytes) {
    testsupport::TempDir dir;
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.api.statePath = dir.file("state.db");
    o.api.maxGameLogBytes = 200;
    TestGameServer server(o);
    const std::string token = apicalls::login(server, server.apiKey(), "logger");
    auto send = [&](const std::string& entries) {
        return apicalls::send(server, server.apiKey(), "v1/user/update/gamelog", entries, token).json()["result"].asInt();
    };
    auto entry = [](int time, std::size_t fill) {
        return "{\"time\":" + std::to_string(time) + ",\"f\":\"" + std::string(fill, 'x') + "\"}";
    };
    for (int time = 1; time <= 6; ++time) ASSERT_EQ(send("[" + entry(time, 40) + "]"), 0) << time;
    auto stored = [&] { return apicalls::storedGameLog(o.api.statePath, "logger"); };
    Json::Value log = stored();
    std::size_t bytes = 0;
    for (const Json::Value& e : log) bytes += gameserver::writeCompact(e).size();
    ASSERT_EQ(log.size(), 3u) << "three entries of 57 bytes fit in 200";
    EXPECT_LE(bytes, 200u);
    EXPECT_EQ(log[0]["time"].asInt(), 4) << "the oldest went";
    EXPECT_EQ(log[2]["time"].asInt(), 6);

    const std::string tooLarge = "[" + entry(7, 300) + "]";
    EXPECT_EQ(send(tooLarge), -9999);
    EXPECT_EQ(send(tooLarge), -9999) << "sent again, it is refused again";
    EXPECT_EQ(stored(), log);
    EXPECT_EQ(server.server().api().resentLogBatches(), 0);
}

}  // namespace
}  // namespace serverbudgettest
