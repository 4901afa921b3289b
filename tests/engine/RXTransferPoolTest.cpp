// The pooled HTTPS handles against the project's own server on loopback: connections kept
// and reused, a request sent at most once, verification that a warm connection cannot
// bypass, TLS sessions resumed, and workers on several threads at once.
#include "engine/RXTransferPool.h"

#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include <string>
#include <thread>
#include <vector>

#include "support/TestGameServer.h"

namespace {

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

struct Outcome {
    CURLcode code = CURLE_FAILED_INIT;
    long status = 0;
    std::string body;
};

class RXTransferPoolTest : public ::testing::Test {
protected:
    RXTransferPool* pool = RXTransferPool::Instance();
    testsupport::TestGameServer server;

    // Sets up a GET of path on transfer t (the API key sent, a short time-out).
    void prepare(RXTransferPool::Transfer& t, const std::string& path, Outcome* out, curl_slist** headers) {
        *headers = curl_slist_append(nullptr, ("X-API-KEY: " + server.apiKey()).c_str());
        curl_easy_setopt(t.handle(), CURLOPT_URL, server.url(path).c_str());
        curl_easy_setopt(t.handle(), CURLOPT_HTTPHEADER, *headers);
        curl_easy_setopt(t.handle(), CURLOPT_TIMEOUT_MS, 10000L);
        curl_easy_setopt(t.handle(), CURLOPT_WRITEFUNCTION, &appendBody);
        curl_easy_setopt(t.handle(), CURLOPT_WRITEDATA, &out->body);
    }
    void finish(RXTransferPool::Transfer& t, Outcome* out, curl_slist* headers) {
        out->code = t.perform();
        curl_easy_getinfo(t.handle(), CURLINFO_RESPONSE_CODE, &out->status);
        t = RXTransferPool::Transfer();
        curl_slist_free_all(headers);
    }
    Outcome get(const std::string& path, const std::string& caFile = testsupport::testCaFile()) {
        Outcome out;
        RXTransferPool::Transfer t = pool->take(server.url(path), caFile);
        if (!t) return out;
        curl_slist* headers = nullptr;
        prepare(t, path, &out, &headers);
        finish(t, &out, headers);
        return out;
    }
    std::size_t capturedTo(const std::string& path) {
        std::size_t n = 0;
        for (const gameserver::CapturedRequest& r : server.server().captured().all()) n += r.path == path;
        return n;
    }
};

constexpr const char* kConfig = "/api/v1/auth/remote_data";

TEST_F(RXTransferPoolTest, TransfersOneAfterAnotherShareOneConnection) {
    const long before = pool->connectionsOpened();
    for (int i = 0; i < 4; ++i) {
        const Outcome o = get(kConfig);
        ASSERT_EQ(o.code, CURLE_OK) << i << ": " << curl_easy_strerror(o.code);
        EXPECT_EQ(o.status, 200);
        EXPECT_NE(o.body.find("\"result\""), std::string::npos);
    }
    EXPECT_EQ(pool->connectionsOpened() - before, 1);
    EXPECT_EQ(capturedTo(kConfig), 4u);
}

TEST_F(RXTransferPoolTest, AReplyDroppedOnAWarmConnectionIsSentOnceAndReadsAsNothingReceived) {
    ASSERT_EQ(get(kConfig).code, CURLE_OK);
    gameserver::ScriptedReply drop;
    drop.drop = true;
    server.server().scripts().add("/api/v1/auth/login", drop);
    const long before = pool->connectionsOpened();

    EXPECT_EQ(get("/api/v1/auth/login").code, CURLE_GOT_NOTHING);
    EXPECT_EQ(capturedTo("/api/v1/auth/login"), 1u) << "sent again on a fresh connection";
    EXPECT_EQ(pool->connectionsOpened(), before) << "no connection was opened to send it again";
    // The dead connection is gone; the next transfer opens a fresh one.
    EXPECT_EQ(get(kConfig).code, CURLE_OK);
    EXPECT_EQ(pool->connectionsOpened() - before, 1);
}

TEST_F(RXTransferPoolTest, AWarmConnectionIsNotReusedUnderAnotherCa) {
    ASSERT_EQ(get(kConfig).code, CURLE_OK);
    const Outcome other = get(kConfig, testsupport::otherCaFile());
    EXPECT_EQ(other.code, CURLE_PEER_FAILED_VERIFICATION) << curl_easy_strerror(other.code);
    EXPECT_EQ(capturedTo(kConfig), 1u);
    EXPECT_EQ(get(kConfig).code, CURLE_OK);
    // A CA file that cannot be read fails as libcurl reports it.
    EXPECT_EQ(get(kConfig, testsupport::testCaFile() + ".missing").code, CURLE_SSL_CACERT_BADFILE);
}

// Whether the connection of a transfer resumed a TLS session, looked at while it runs (libcurl
// hands out the TLS object only during the transfer).
struct ResumeProbe {
    CURL* handle = nullptr;
    int resumed = -1;
};

std::size_t probeResume(char*, std::size_t size, std::size_t count, void* data) {
    auto* probe = static_cast<ResumeProbe*>(data);
    curl_tlssessioninfo* info = nullptr;
    if (probe->resumed < 0 && curl_easy_getinfo(probe->handle, CURLINFO_TLS_SSL_PTR, &info) == CURLE_OK && info &&
        info->backend == CURLSSLBACKEND_OPENSSL && info->internals) {
        probe->resumed = SSL_session_reused(static_cast<SSL*>(info->internals));
    }
    return size * count;
}

TEST_F(RXTransferPoolTest, ASecondConnectionResumesTheFirstOnesTlsSession) {
    // The first transfer still holds its handle, so the second opens a connection of its own.
    Outcome first, second;
    curl_slist* firstHeaders = nullptr;
    RXTransferPool::Transfer a = pool->take(server.url(kConfig), testsupport::testCaFile());
    prepare(a, kConfig, &first, &firstHeaders);
    EXPECT_EQ(a.perform(), CURLE_OK);

    curl_slist* secondHeaders = nullptr;
    RXTransferPool::Transfer b = pool->take(server.url(kConfig), testsupport::testCaFile());
    prepare(b, kConfig, &second, &secondHeaders);
    ResumeProbe probe{b.handle()};
    curl_easy_setopt(b.handle(), CURLOPT_WRITEFUNCTION, &probeResume);
    curl_easy_setopt(b.handle(), CURLOPT_WRITEDATA, &probe);
    const long before = pool->connectionsOpened();
    finish(b, &second, secondHeaders);
    a = RXTransferPool::Transfer();
    curl_slist_free_all(firstHeaders);
    EXPECT_EQ(second.code, CURLE_OK);
    EXPECT_EQ(pool->connectionsOpened() - before, 1);
    EXPECT_EQ(probe.resumed, 1);
}

TEST_F(RXTransferPoolTest, WorkersOnSeveralThreadsShareThePool) {
    constexpr int kThreads = 4, kEach = 10;
    const long before = pool->connectionsOpened();
    std::vector<std::thread> workers;
    std::vector<int> ok(kThreads, 0);
    for (int w = 0; w < kThreads; ++w) {
        workers.emplace_back([this, w, &ok] {
            for (int i = 0; i < kEach; ++i) ok[static_cast<std::size_t>(w)] += get(kConfig).code == CURLE_OK;
        });
    }
    for (std::thread& t : workers) t.join();
    for (int w = 0; w < kThreads; ++w) EXPECT_EQ(ok[static_cast<std::size_t>(w)], kEach) << w;
    EXPECT_EQ(capturedTo(kConfig), static_cast<std::size_t>(kThreads * kEach));
    // A connection per handle in use at once, at most.
    EXPECT_LE(pool->connectionsOpened() - before, kThreads);
    EXPECT_LE(pool->idleHandles(), RXTransferPool::kMaxIdleHandles);
}

}  // namespace
