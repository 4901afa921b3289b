// The server against hostile and clumsy clients, over real TLS: bodies that grow while they
// are read, texts that are not UTF-8, bodies that are not objects, slow and many-handed
// clients, links out of the content folder, the bounded capture and the control key.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "ApiCalls.h"
#include "Traffic.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"

namespace {

using testsupport::TestGameServer;

using apicalls::jsonCall;

// A plain TCP connection to the server that sends nothing (or what it is told) and holds on.
class IdleSocket {
public:
    explicit IdleSocket(int port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~IdleSocket() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool connected() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // true once the server has closed its side (a read sees the end or an error).
    bool closedByServer(int timeoutMs) {
        timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        char c;
        for (;;) {
            const ssize_t n = ::recv(m_fd, &c, 1, 0);
            if (n <= 0) return n == 0 || errno != EAGAIN;
        }
    }

private:
    int m_fd = -1;
};

TEST(ServerLimits, BodiesAreBoundWhileTheyArriveGzipAndChunkedAlike) {
    TestGameServer server;
    const std::string zeros(gameserver::kMaxBodyBytes + 1024, '0');
    const std::string bomb = gameserver::gzipCompress("{\"player_id\":\"" + zeros + "\"}");
    ASSERT_LT(bomb.size(), 64u * 1024) << "small on the wire";
    // A bomb that would inflate eight times past the limit: refused as soon as it passes it.
    const std::string big = gameserver::gzipCompress(std::string(8 * gameserver::kMaxBodyBytes, ' ') + "{}");
    struct Case {
        const char* what;
        HttpCall call;
        long status;
        int result;
    } cases[] = {
        {"gzip inflating past the limit", jsonCall(server, "v1/auth/login", bomb, {"Content-Encoding: gzip"}), 400,
         gameserver::result::kBadRequest},
        {"gzip inflating far past the limit", jsonCall(server, "v1/auth/login", big, {"Content-Encoding: gzip"}), 400,
         gameserver::result::kBadRequest},
        {"gzip that does not inflate", jsonCall(server, "v1/auth/login", "not gzip at all", {"Content-Encoding: gzip"}),
         400, gameserver::result::kBadRequest},
        {"chunked past the limit",
         jsonCall(server, "v1/auth/login", "{\"player_id\":\"" + zeros + "\"}", {"Transfer-Encoding: chunked"}), 413,
         gameserver::result::kTooLarge},
    };
    for (Case& c : cases) {
        const HttpReply r = perform(c.call);
        ASSERT_TRUE(r.ok()) << c.what << ": " << curl_easy_strerror(r.code);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.json()["result"].asInt(), c.result) << c.what;
    }
    // Within the limit both forms read as any body.
    const std::string small = "{\"player_id\":\"gz-player\"}";
    const HttpReply gz =
        perform(jsonCall(server, "v1/auth/login", gameserver::gzipCompress(small), {"Content-Encoding: gzip"}));
    EXPECT_EQ(gz.json()["result"].asInt(), 0) << gz.body;
    const HttpReply chunked = perform(jsonCall(server, "v1/auth/login", small, {"Transfer-Encoding: chunked"}));
    EXPECT_EQ(chunked.json()["result"].asInt(), 0) << chunked.body;
    EXPECT_EQ(server.server().bodyBytesInUse(), 0u) << "every body's share was given back";
}

TEST(ServerLimits, TextsMustBeUtf8AndBodiesObjects) {
    TestGameServer server;
    struct Case {
        const char* what;
        std::string body;
        int result;
    } cases[] = {
        {"a plain object", "{\"player_id\":\"ok-\xc3\xa9\"}", 0},
        {"null reads as no fields", "null", -1},  // no player id: the login's own refusal
        {"a raw byte that is not UTF-8", "{\"player_id\":\"bad-\xff\"}", -1},
        {"an overlong form", "{\"player_id\":\"bad-\xc0\xaf\"}", -1},
        {"a lone surrogate escape", "{\"player_id\":\"bad-\\udc00\"}", -1},
        {"a member name that is not UTF-8", "{\"player_id\":\"p\",\"\xfe\":1}", -1},
        {"an array", "[{\"player_id\":\"p\"}]", -1},
        {"a number", "5", -1},
        {"a text", "\"player_id\"", -1},
    };
    for (const Case& c : cases) {
        const HttpReply r = perform(jsonCall(server, "v1/auth/login", c.body));
        ASSERT_TRUE(r.ok()) << c.what;
        EXPECT_EQ(r.json()["result"].asInt(), c.result) << c.what << ": " << r.body;
    }
    // Nothing of the refused logins was kept.
    EXPECT_EQ(server.server().api().withState([](gameserver::State& s) { return s.accounts.size(); }), 1u);
}

TEST(ServerLimits, SlowClientsAreCutAtTheirDeadlineAndOthersAreAnsweredMeanwhile) {
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.workerThreads = 4;
    o.connections.requestMs = 600;
    TestGameServer server(o);
    const int port = std::stoi(server.url("").substr(server.url("").rfind(':') + 1));
    // Twice as many silent connections as workers: each holds one until its deadline.
    std::vector<std::unique_ptr<IdleSocket>> slow;
    for (int i = 0; i < 8; ++i) {
        slow.push_back(std::make_unique<IdleSocket>(port));
        ASSERT_TRUE(slow.back()->connected());
    }
    HttpCall c = jsonCall(server, "v1/auth/login", "{\"player_id\":\"patient\"}");
    c.timeoutMs = 8000;
    const HttpReply r = perform(c);
    ASSERT_TRUE(r.ok()) << curl_easy_strerror(r.code);
    EXPECT_EQ(r.json()["result"].asInt(), 0);
    for (auto& s : slow) EXPECT_TRUE(s->closedByServer(5000));
    EXPECT_GE(server.server().connections().cutLate(), 8);
}

// The default cap: one address holds a few of the workers, never all of them.
// A client that sends its headers at once and then its body too slowly is cut at the body's
// deadline, not the longer one of the whole request.
TEST(ServerLimits, ABodyThatStallsIsCutAtTheBodysDeadline) {
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.connections.requestMs = 20000;
    o.connections.bodyMs = 500;
    TestGameServer server(o);
    const int port = std::stoi(server.url("").substr(server.url("").rfind(':') + 1));
    IdleSocket tcp(port);
    ASSERT_TRUE(tcp.connected());
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    SSL* ssl = SSL_new(ctx);
    SSL_set_fd(ssl, tcp.fd());
    ASSERT_EQ(SSL_connect(ssl), 1);
    const std::string head = "POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nX-API-KEY: " + server.apiKey() +
                             "\r\nContent-Length: 100\r\n\r\n{\"player_id\":";
    ASSERT_EQ(SSL_write(ssl, head.data(), static_cast<int>(head.size())), static_cast<int>(head.size()));
    EXPECT_TRUE(tcp.closedByServer(3000)) << "cut long before the request's deadline";
    EXPECT_GE(server.server().connections().cutLate(), 1);
    SSL_free(ssl);
    SSL_CTX_free(ctx);
}

TEST(ServerLimits, OneAddressHoldsAtMostItsShareOfConnections) {
    gameserver::ServerOptions o = testsupport::testServerOptions();
    const int cap = o.connections.perAddress;
    ASSERT_LE(cap * 4, o.workerThreads) << "the cap sits well under the workers";
    TestGameServer server(o);
    const int port = std::stoi(server.url("").substr(server.url("").rfind(':') + 1));
    std::vector<std::unique_ptr<IdleSocket>> held;
    for (int i = 0; i < cap; ++i) held.push_back(std::make_unique<IdleSocket>(port));
    // They are known once their handshakes started on the workers.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.server().connections().open() < cap && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_EQ(server.server().connections().open(), cap);
    EXPECT_FALSE(perform(jsonCall(server, "v1/auth/login", "{\"player_id\":\"fourth\"}")).ok());
    EXPECT_EQ(server.server().connections().refusedOverCap(), 1);
    held.clear();
    while (server.server().connections().open() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    EXPECT_EQ(perform(jsonCall(server, "v1/auth/login", "{\"player_id\":\"fourth\"}")).json()["result"].asInt(), 0);
}

TEST(ServerLimits, AKeptAliveConnectionServesRequestAfterRequest) {
    TestGameServer server;
    CURL* curl = curl_easy_init();
    std::string sink;
    curl_slist* headers = curl_slist_append(nullptr, ("X-API-KEY: " + server.apiKey()).c_str());
    const std::string url = server.url("/api/v1/auth/login"), body = "{\"player_id\":\"kept\"}";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, testsupport::testCaFile().c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char*, std::size_t s, std::size_t n, void*) { return s * n; });
    long connects = 0, total = 0;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(curl_easy_perform(curl), CURLE_OK);
        curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &connects);
        total += connects;
    }
    EXPECT_EQ(total, 1) << "one connection for all five";
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}

TEST(ServerLimits, TheContentRouteServesNothingALinkReachesOutside) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.file("cdn/16"));
    testsupport::writeFile(dir.file("cdn/16/inside.zip"), "inside");
    testsupport::writeFile(dir.file("secret.txt"), "outside");
    std::filesystem::create_symlink(dir.file("secret.txt"), dir.file("cdn/16/leak.zip"));
    std::filesystem::create_symlink(dir.file("cdn/16/inside.zip"), dir.file("cdn/16/alias.zip"));
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.contentFolder = dir.file("cdn");
    TestGameServer server(o);
    auto get = [&](const std::string& name) {
        HttpCall c;
        c.method = "GET";
        c.url = server.url("/gl/16/" + name);
        c.caFile = testsupport::testCaFile();
        return perform(c);
    };
    EXPECT_EQ(get("inside.zip").body, "inside");
    EXPECT_EQ(get("alias.zip").body, "inside") << "a link that stays inside is served";
    const HttpReply leak = get("leak.zip");
    EXPECT_EQ(leak.status, 404);
    EXPECT_EQ(leak.body.find("outside"), std::string::npos);
}

TEST(ServerLimits, TheCaptureKeepsTheLastRequestsAndTheControlRouteMasksSecrets) {
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.captureLimit = 2;
    o.control = true;
    o.controlKey = testsupport::randomApiKey();
    TestGameServer server(o);
    for (const char* id : {"first", "second", "third"})
        perform(jsonCall(server, "v1/auth/login", std::string("{\"player_id\":\"") + id + "\",\"accessToken\":\"t\"}",
                         {"Authorization: Bearer secret-token"}));
    ASSERT_EQ(server.server().captured().size(), 2u);
    EXPECT_EQ(server.server().captured().arrived(), 3u);
    EXPECT_NE(server.server().captured().all()[0].body.find("second"), std::string::npos);

    HttpCall c;
    c.method = "GET";
    c.url = server.url("/control/requests");
    c.caFile = testsupport::testCaFile();
    c.headers = {"X-CONTROL-KEY: " + o.controlKey};
    const HttpReply seen = perform(c);
    ASSERT_EQ(seen.status, 200);
    EXPECT_EQ(seen.body.find(server.apiKey()), std::string::npos);
    EXPECT_EQ(seen.body.find("secret-token"), std::string::npos);
    EXPECT_EQ(seen.json()["requests"][1]["body"].asString(), "{\"accessToken\":\"(masked)\",\"player_id\":\"third\"}");

    // The control route refuses to start on the players' key, or on none.
    for (const std::string& key : {std::string(), o.api.apiKey}) {
        gameserver::ServerOptions bad = o;
        bad.controlKey = key;
        gameserver::GameServer refused(bad);
        std::string error;
        EXPECT_FALSE(refused.start(&error));
        EXPECT_NE(error.find("control"), std::string::npos) << error;
    }
}

}  // namespace
