// The game server over HTTPS, through a plain libcurl client: accounts, documents, the
// checks on key, token and certificate, scripted faults, capture and the content route.
#include <gtest/gtest.h>

#include "HttpClient.h"
#include "support/TestGameServer.h"
#include "support/TestPaths.h"

namespace {

using testsupport::TestGameServer;

// GoogleTest builds a new fixture, and with it a new TestGameServer, for each test. The helpers
// stack: login() goes through call(), which uses api() and perform(). A test that needs an unusual
// request takes the HttpCall from api() and alters it before sending.
class GameServerTest : public ::testing::Test {
protected:
    // Builds the request without sending it. The order of the headers matters: the key is the
    // third entry, and the missing-key test removes it by that position, so a new header belongs
    // after it. With an empty token no Authorization header is added, which is how logins go out.
    HttpCall api(const std::string& endpoint, const std::string& body, const std::string& token = std::string()) {
        HttpCall c;
        c.url = server.url("/api/" + endpoint);
        c.caFile = testsupport::testCaFile();
        c.headers = {"Content-Type: application/json", "Accept-Encoding: gzip,compress,br",
                     "X-API-KEY: " + server.apiKey()};
        if (!token.empty()) c.headers.push_back("Authorization: Bearer " + token);
        c.body = body;
        return c;
    }

    // Uses EXPECT because the ASSERT macros cannot stand in a function that returns a value. After
    // a failed transfer the test goes on with whatever json() makes of the body, null if it does
    // not parse.
    Json::Value call(const std::string& endpoint, const Json::Value& body, const std::string& token = std::string()) {
        HttpReply r = perform(api(endpoint, body.toStyledString(), token));
        EXPECT_TRUE(r.ok()) << curl_easy_strerror(r.code);
        return r.json();
    }

    Json::Value login(const std::string& playerId) {
        Json::Value body;
        body["player_id"] = playerId;
        body["nickname"] = "Tester";
        body["login_type"] = "none";
        body["is_native"] = true;
        return call("v1/auth/login", body);
    }

    TestGameServer server;
};

// Writes under the first login's token and reads back through a second login and the token that
// one returns, which shows that the data belongs to the account and not to one session.
TEST_F(GameServerTest, ASecondLoginFindsTheSameAccountWithItsAssetsAndDocuments) {
    Json::Value first = login("device-1");
    ASSERT_EQ(first["result"].asInt(), 0);
    std::uint64_t id = first["data"]["user"]["account_id"].asUInt64();
    EXPECT_GT(id, 0u);
    EXPECT_LE(id, 0x7fffffffu) << "ids fit in 31 bits";
    std::string token = first["data"]["accessToken"]["accessToken"].asString();

    Json::Value assets;
    // 5000000000 is above the 32-bit limit of 4294967295, so a value narrowed anywhere on the way
    // would come back different at the asInt64() check below.
    for (auto [index, value] : {std::pair<int, long long>{300001, 5000000000LL}, {300002, 0}}) {
        Json::Value e;
        e["index"] = index;
        e["value"] = Json::Int64(value);
        assets["assets"].append(e);
    }
    EXPECT_EQ(call("v1/user/update_assets", assets, token)["result"].asInt(), 0);

    Json::Value doc;
    doc["NICKNAME"] = "He said \"hi\" \\ and left";
    doc["LEVEL"] = 7;
    Json::Value save;
    save["savedata"][0]["type"] = "player_battle";
    save["savedata"][0]["data"] = doc;
    EXPECT_EQ(call("v1/user/update/savedata", save, token)["result"].asInt(), 0);

    Json::Value second = login("device-1");
    ASSERT_EQ(second["result"].asInt(), 0);
    EXPECT_EQ(second["data"]["user"]["account_id"].asUInt64(), id);
    const Json::Value& back = second["data"]["user"]["assets"];
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]["index"].asInt(), 300001);
    EXPECT_EQ(back[0]["value"].asInt64(), 5000000000LL);
    EXPECT_EQ(back[1]["index"].asInt(), 300002);
    EXPECT_EQ(back[1]["value"].asInt64(), 0);  // zeros come back too

    Json::Value ask;
    ask["savedata"].append("player_battle");
    ask["savedata"].append("castle");
    Json::Value docs = call("v1/user/get/savedata", ask, second["data"]["accessToken"]["accessToken"].asString());
    EXPECT_EQ(docs["data"]["player_battle"], doc);
    EXPECT_TRUE(docs["data"]["castle"].isNull());
    EXPECT_NE(login("device-2")["data"]["user"]["account_id"].asUInt64(), id);
}

// The first row sends a good token without the key; the others send the key with a bad token. The
// stale row has to come after the first, since advance() moves the server's clock for the rest of
// the test: 25 * 3600 = 90000 seconds on, the token that was good in the first row has run out.
TEST_F(GameServerTest, AMissingKeyOrAStaleTokenGetsTheLoginResult) {
    std::string token = login("device-1")["data"]["accessToken"]["accessToken"].asString();
    struct Case {
        const char* what;
        bool key;
        std::string bearer;
        std::int64_t advance;
    } cases[] = {
        {"no API key", false, token, 0},
        {"no token", true, "", 0},
        {"unknown token", true, "0123456789abcdef", 0},
        {"stale token", true, token, 25 * 3600},
    };
    for (const Case& c : cases) {
        server.server().api().clock().advance(c.advance);
        HttpCall h = api("v1/user/ping", "{}", c.bearer);
        if (!c.key) h.headers.erase(h.headers.begin() + 2);
        HttpReply r = perform(h);
        ASSERT_TRUE(r.ok()) << c.what;
        EXPECT_EQ(r.json()["result"].asInt(), -11) << c.what;
    }
}

TEST_F(GameServerTest, AClientTrustingAnotherCaOrUsingAnotherNameFails) {
    std::string port = std::to_string(server.server().port());
    struct Case {
        const char* what;
        std::string host;
        std::string ca;
        bool works;
    } cases[] = {
        {"localhost, test CA", "localhost", testsupport::testCaFile(), true},
        {"127.0.0.1, test CA", "127.0.0.1", testsupport::testCaFile(), true},
        {"another CA", "localhost", testsupport::otherCaFile(), false},
        {"a name outside the certificate", "game.example.org", testsupport::testCaFile(), false},
    };
    for (const Case& c : cases) {
        HttpCall h = api("v1/auth/remote_data", "");
        h.method = "GET";
        h.url = "https://" + c.host + ":" + port + "/api/v1/auth/remote_data";
        h.caFile = c.ca;
        // Points the name at loopback, so the transfer gets as far as the certificate check.
        // Without it game.example.org would fail at name lookup or reach another machine, and the
        // error code below would be a different one. A literal address needs no entry.
        if (c.host != "127.0.0.1") h.resolve = {c.host + ":" + port + ":127.0.0.1"};
        HttpReply r = perform(h);
        EXPECT_EQ(r.ok(), c.works) << c.what << ": " << curl_easy_strerror(r.code);
        if (!c.works) {
            EXPECT_EQ(r.code, CURLE_PEER_FAILED_VERIFICATION) << c.what;
        }
    }
}

// Faults show up on two levels. libcurl returns CURLE_OK for a complete HTTP reply whatever its
// status, so the 500 and the non-JSON body count as finished transfers and are told apart by
// status and body. The delay, the drop and the short body each end in a libcurl error of their
// own.
TEST_F(GameServerTest, ScriptedFaultsReachTheClientAsFailures) {
    const std::string path = "/api/v1/auth/remote_data";
    struct Case {
        const char* what;
        gameserver::ScriptedReply reply;
        CURLcode code;
        long status;
    };
    gameserver::ScriptedReply html{500, "<html><body>Internal Server Error</body></html>", "text/html"};
    gameserver::ScriptedReply notJson{200, "oops"};
    gameserver::ScriptedReply slow{200, "{\"result\":0}"};
    // Three times the 1000 ms that the loop below gives each call, so the client gives up first.
    slow.delayMs = 3000;
    gameserver::ScriptedReply dropped;
    dropped.drop = true;
    gameserver::ScriptedReply shortBody{200, "{\"result\":0,\"data\":{\"remote\":{}}}"};
    shortBody.cutAt = 5;
    Case cases[] = {
        {"status 500 with HTML", html, CURLE_OK, 500},
        {"not JSON", notJson, CURLE_OK, 200},
        {"a delay past the time-out", slow, CURLE_OPERATION_TIMEDOUT, 0},
        {"a dropped connection", dropped, CURLE_GOT_NOTHING, 0},
        {"a short body", shortBody, CURLE_PARTIAL_FILE, 200},
    };
    for (const Case& c : cases) {
        server.server().scripts().add(path, c.reply);
        HttpCall h = api("v1/auth/remote_data", "");
        h.method = "GET";
        h.timeoutMs = 1000;
        HttpReply r = perform(h);
        EXPECT_EQ(r.code, c.code) << c.what << ": " << curl_easy_strerror(r.code);
        if (r.ok()) {
            EXPECT_EQ(r.status, c.status) << c.what;
            EXPECT_TRUE(r.json().isNull()) << c.what;  // a client reading the envelope gets nothing
        }
    }
    // Once the script is used up, the real handler answers again.
    HttpCall h = api("v1/auth/remote_data", "");
    h.method = "GET";
    EXPECT_EQ(perform(h).json()["result"].asInt(), 0);
}

TEST_F(GameServerTest, TheCaptureHoldsHeadersAndTheExactBody) {
    // The spacing and the final newline matter: a body that was parsed and written out again would
    // not compare equal to this text.
    const std::string body = "{\n   \"player_id\" : \"device-9\",\n   \"nickname\" : \"T\"\n}\n";
    ASSERT_TRUE(perform(api("v1/auth/login", body)).ok());
    ASSERT_TRUE(perform(api("v1/mails/refresh", "{}", "not-a-token")).ok());
    ASSERT_TRUE(server.server().captured().waitFor(2, std::chrono::seconds(60)));

    std::vector<gameserver::CapturedRequest> seen = server.server().captured().all();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/api/v1/auth/login");
    EXPECT_EQ(seen[0].body, body);
    auto header = [&](const gameserver::CapturedRequest& c, const char* name) {
        auto it = c.headers.find(name);
        return it == c.headers.end() ? std::string("(none)") : it->second;
    };
    EXPECT_EQ(header(seen[0], "content-type"), "application/json");
    // perform() also turns on libcurl's own decoding, but a header given in the list replaces the
    // one libcurl would write, so the exact text from api() arrives.
    EXPECT_EQ(header(seen[0], "Accept-Encoding"), "gzip,compress,br");
    EXPECT_EQ(header(seen[0], "X-API-KEY"), server.apiKey());
    EXPECT_EQ(header(seen[0], "Authorization"), "(none)");
    EXPECT_EQ(header(seen[1], "Authorization"), "Bearer not-a-token");
    EXPECT_EQ(seen[1].body, "{}");
}

TEST_F(GameServerTest, AGzipReplyArrivesDecoded) {
    gameserver::ScriptedReply gz{200, "{\"result\":0,\"data\":{\"remote\":{\"CHANNEL\":[20240301]}}}"};
    // perform() leaves decodeContent on, so r.body holds plain JSON again. Without decoding, the
    // parse would fail and CHANNEL would not be found.
    gz.gzip = true;
    server.server().scripts().add("/api/v1/auth/remote_data", gz);
    HttpCall h = api("v1/auth/remote_data", "");
    h.method = "GET";
    HttpReply r = perform(h);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.json()["data"]["remote"]["CHANNEL"][0].asInt(), 20240301);
}

// The rows with literal dots depend on CURLOPT_PATH_AS_IS in perform(): otherwise libcurl would
// fold /gl/../16/sample_tables.zip into /16/sample_tables.zip before sending, and the route would
// not see the dots. No API key is sent, so the 200 row also shows that the route answers without
// one.
TEST_F(GameServerTest, TheContentRouteServesOnlyPlainNamesOfItsFolder) {
    std::string archive;
    ASSERT_TRUE(gameserver::readWholeFile(std::string(testsupport::serverContentDir()) + "/16/sample_tables.zip", &archive));
    struct Case {
        const char* path;
        long status;
    } cases[] = {
        {"/gl/16/sample_tables.zip", 200},
        {"/gl/16/missing.zip", 404},
        {"/gl/16/..", 404},
        {"/gl/../16/sample_tables.zip", 404},
        {"/gl/16/%2e%2e", 404},
        {"/gl/16/a%2Fb", 404},
        {"/gl/16/sample%20tables.zip", 404},
        {"/gl/16/x/sample_tables.zip", 404},
        {"/gl/16", 404},
    };
    for (const Case& c : cases) {
        HttpCall h;
        h.method = "GET";
        h.url = server.url(c.path);
        h.caFile = testsupport::testCaFile();
        HttpReply r = perform(h);
        ASSERT_TRUE(r.ok()) << c.path;
        EXPECT_EQ(r.status, c.status) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(r.body, archive);
        }
    }
    // Refused requests are captured as well, so the count equals the 9 rows; any further request
    // in this test would raise it.
    EXPECT_EQ(server.server().captured().size(), std::size(cases));
}

TEST_F(GameServerTest, ABodyOverTheLimitGetsAnErrorResult) {
    // One byte over the limit, the smallest body that must be refused. Spaces alone are not JSON,
    // so kTooLarge has to win over a parse error.
    std::string big(gameserver::kMaxBodyBytes + 1, ' ');
    const std::string token = login("device-big")["data"]["accessToken"]["accessToken"].asString();
    HttpReply r = perform(api("v1/user/update/savedata", big, token));
    ASSERT_TRUE(r.ok()) << curl_easy_strerror(r.code);
    EXPECT_EQ(r.status, 413);
    EXPECT_EQ(r.json()["result"].asInt(), gameserver::result::kTooLarge);
}

TEST_F(GameServerTest, KeysAndTokensNeverReachTheLog) {
    Json::Value in = login("device-1");
    std::string token = in["data"]["accessToken"]["accessToken"].asString();
    call("v1/user/ping", Json::Value(Json::objectValue), token);
    call("v1/auth/refresh_token", Json::Value(), token);
    perform(api("v1/user/ping", "{}", "wrong"));
    std::string log = server.log();
    // Shows that requests are logged at all; with an empty log the two searches below would pass
    // and prove nothing.
    EXPECT_NE(log.find("/api/v1/user/ping"), std::string::npos);
    EXPECT_EQ(log.find(server.apiKey()), std::string::npos);
    EXPECT_EQ(log.find(token), std::string::npos);
}

TEST_F(GameServerTest, ControlRouteScriptsAndReportsForLoopbackCallersWithTheKey) {
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.control = true;
    o.controlKey = testsupport::randomApiKey();
    TestGameServer controlled(o);
    auto control = [&](const std::string& method, const std::string& path, const std::string& body, bool key) {
        HttpCall h;
        h.method = method;
        h.url = controlled.url(path);
        h.caFile = testsupport::testCaFile();
        // The players' API key opens nothing on the control route; only its own key does.
        h.headers = {key ? "X-CONTROL-KEY: " + o.controlKey : "X-API-KEY: " + controlled.apiKey()};
        h.body = body;
        return perform(h);
    };
    EXPECT_EQ(control("POST", "/control/script", "{\"path\":\"/api/v1/user/ping\",\"status\":503}", false).status, 403);
    EXPECT_EQ(control("POST", "/control/script", "{\"path\":\"/api/v1/user/ping\",\"status\":503}", true).status, 200);
    // This call carries the control key and no API key, yet expects 503 and not the login result:
    // a scripted reply is given ahead of the key check.
    EXPECT_EQ(control("POST", "/api/v1/user/ping", "{}", true).status, 503);
    EXPECT_EQ(control("POST", "/control/wait", "{\"count\":1,\"timeout_ms\":5000}", true).json()["result"].asInt(), 0);
    Json::Value seen = control("GET", "/control/requests", "", true).json();
    ASSERT_EQ(seen["requests"].size(), 1u);  // the control route's own requests are not captured
    EXPECT_EQ(seen["requests"][0]["path"].asString(), "/api/v1/user/ping");
    EXPECT_EQ(seen["requests"][0]["body"].asString(), "{}");
    // Without --control the route does not exist.
    HttpCall h;
    h.url = server.url("/control/requests");
    h.method = "GET";
    h.caFile = testsupport::testCaFile();
    h.headers = {"X-API-KEY: " + server.apiKey()};
    EXPECT_EQ(perform(h).status, 404);
}

}  // namespace

// The server runs in the test's own process, so its clock can be set over HTTPS and read directly
// through serverClock.
TEST_F(GameServerTest, ControlClockHoldsTheServersClockAtASecondUntilTheNextSet) {
    gameserver::ServerOptions o = testsupport::testServerOptions();
    o.control = true;
    o.controlKey = testsupport::randomApiKey();
    TestGameServer controlled(o);
    auto clock = [&](const std::string& body) {
        HttpCall h;
        h.method = "POST";
        h.url = controlled.url("/control/clock");
        h.caFile = testsupport::testCaFile();
        h.headers = {"X-CONTROL-KEY: " + o.controlKey};
        h.body = body;
        return perform(h).json()["now"].asUInt64();
    };
    gameserver::ServerClock& serverClock = controlled.server().api().clock();
    EXPECT_EQ(clock("{\"now\":1767225600,\"hold\":true}"), 1767225600u);
    EXPECT_EQ(serverClock.now(), 1767225600u) << "held: the wall clock does not move it";
    // Advancing a held clock moves it by that amount and leaves it held: 1767225600 + 5 =
    // 1767225605 exactly, however long the calls take.
    EXPECT_EQ(clock("{\"advance\":5}"), 1767225605u);
    EXPECT_EQ(clock("{\"now\":1767225700,\"hold\":true}"), 1767225700u);
    // A plain set lets it run again from there.
    EXPECT_GE(clock("{\"now\":1767225800}"), 1767225800u);
    // A running clock may already have passed the set second, so the checks use a range: at least
    // the set value in the reply, and less than 60 seconds beyond it here.
    EXPECT_LT(serverClock.now(), 1767225800u + 60);
}
