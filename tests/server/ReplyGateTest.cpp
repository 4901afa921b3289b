// The server's held replies (ReplyGates, testsupport::HeldReply): a request to a held path is
// captured, then answered only once the test opens the gate; the server's stop lets a held
// request go unanswered instead of waiting for a gate nobody opens.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include "HttpClient.h"
#include "support/TestGameServer.h"

namespace {

using namespace std::chrono_literals;

HttpCall remoteData(testsupport::TestGameServer& server, long timeoutMs = 60000) {
    HttpCall c;
    c.method = "GET";
    c.url = server.url("/api/v1/auth/remote_data");
    c.caFile = testsupport::testCaFile();
    c.headers = {"X-API-KEY: " + server.apiKey()};
    c.timeoutMs = timeoutMs;
    return c;
}

TEST(ReplyGate, AHeldRequestIsCapturedAndAnsweredOnlyOnceTheGateOpens) {
    testsupport::TestGameServer server;
    server.server().scripts().add("/api/v1/auth/remote_data", gameserver::ScriptedReply{200, R"({"result":0})"});
    testsupport::HeldReply held(server.server(), "/api/v1/auth/remote_data");
    EXPECT_FALSE(held.waiting());
    std::future<HttpReply> reply = std::async(std::launch::async, [&] { return perform(remoteData(server)); });
    ASSERT_TRUE(held.arrived()) << "no request reached the gate";
    EXPECT_EQ(server.server().captured().size(), 1u) << "captured while held";
    // Held: no answer however long the test looks (the wait is only how long it looks).
    EXPECT_EQ(reply.wait_for(300ms), std::future_status::timeout);
    held.open();
    ASSERT_EQ(reply.wait_for(60s), std::future_status::ready) << "the reply after the gate opened";
    const HttpReply r = reply.get();
    ASSERT_TRUE(r.ok()) << curl_easy_strerror(r.code);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"result":0})") << "the scripted reply answers once let through";
    // Open, later requests go straight through.
    EXPECT_TRUE(perform(remoteData(server)).ok());
}

TEST(ReplyGate, TheServersStopDropsAHeldRequestUnanswered) {
    auto server = std::make_unique<testsupport::TestGameServer>();
    server->server().gates().close("/api/v1/auth/remote_data");
    std::future<HttpReply> reply = std::async(std::launch::async, [&] { return perform(remoteData(*server)); });
    ASSERT_TRUE(server->server().gates().waitHeld("/api/v1/auth/remote_data", 60s)) << "no request reached the gate";
    const auto start = std::chrono::steady_clock::now();
    server->server().stop();
    ASSERT_EQ(reply.wait_for(60s), std::future_status::ready) << "the held request outlived the server";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << "the stop waited for a gate nobody opens";
    const HttpReply r = reply.get();
    EXPECT_FALSE(r.ok() && r.status == 200) << "a held request went unanswered";
}

}  // namespace
