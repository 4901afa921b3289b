// The game API client against the project's own HTTPS server, run in-process on loopback
// with the test CA: headers, bodies, the reply envelope, both failure families and TLS.
#include "online/HttpRequestInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/RXGraphics.h"
#include "online/HivePlugin.h"
#include "online/RunMember.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"

namespace {

using Reply = gameserver::ScriptedReply;

// The rows of the test's server-error table (tests/fixtures/string_server_error_en.json).
const std::string kRow18 = "Network error.";
const std::string kRow19 = "Your session has expired.";
const std::string kRow20 = "The server is under maintenance.";

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The lines of a request header block that the client sets itself, in the order sent.
std::vector<std::string> ownHeaderLines(const std::string& block) {
    static const char* const kOwn[] = {"content-type", "accept-encoding", "x-api-key", "authorization"};
    std::vector<std::string> lines;
    std::istringstream in(block);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string name = lower(line.substr(0, line.find(':')));
        for (const char* own : kOwn) {
            if (name == own) lines.push_back(line);
        }
    }
    return lines;
}

// A fresh client aimed at the in-process server; the renderer holds the test's server-error
// table. The table and HivePlugin's last error text are put back afterwards.
class HttpRequestInfoTest : public ::testing::Test {
protected:
    HttpRequestInfoTest() : paths(testsupport::testResourceRoot()) {
        savedErrors = graphics->serverErrorTable;
        EXPECT_TRUE(graphics->serverErrorTable.load("string_server_error_en", 0));
        previousError = HivePlugin::Instance()->getLastErrorText();
        HivePlugin::Instance()->setLastErrorText("");
        client = std::make_unique<HttpRequestInfo>(settingsFor(server));
    }
    ~HttpRequestInfoTest() override {
        client.reset();
        HivePlugin::Instance()->setLastErrorText(previousError);
        graphics->serverErrorTable = savedErrors;
    }

    ApiSettings settingsFor(testsupport::TestGameServer& s) {
        ApiSettings settings;
        settings.baseUrl = s.url("/api/");
        settings.apiKey = s.apiKey();
        settings.caFile = testsupport::testCaFile();
        settings.appId = "org.example.test";
        return settings;
    }

    void script(const std::string& path, Reply reply) { server.server().scripts().add("/api/" + path, reply); }
    static Reply json(const std::string& body, int status = 200) {
        Reply r;
        r.status = status;
        r.body = body;
        return r;
    }

    // One request as its member makes it; the reader runs on "data".
    bool call(const std::string& path, const std::string& body = "{}", HttpRequestInfo::ReplyReader read = nullptr,
              int isGet = 0) {
        return testsupport::runMember(
            [&](HttpRequestInfo::ApplyStep* apply) { return client->request(path, body, read, apply, isGet); });
    }

    std::string lastError() { return HivePlugin::Instance()->getLastErrorText(); }

    testsupport::ScopedPlatformPaths paths;
    RXGraphics* graphics = RXGraphics::Instance();
    RXExcel savedErrors;
    testsupport::TestGameServer server;
    std::string previousError;
    std::unique_ptr<HttpRequestInfo> client;
};

TEST_F(HttpRequestInfoTest, SendsTheFixedHeadersInOrderAndTheBearerLineLastOnlyWithAToken) {
    std::vector<std::string> blocks;
    client->setHeaderObserver([&](const std::string& block) { blocks.push_back(block); });
    const std::string key = "X-API-KEY: " + server.apiKey();
    struct Case {
        std::string token;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {"Content-Type: application/json", "Accept-Encoding: gzip,compress,br", key}},
        {"tok-1",
         {"Content-Type: application/json", "Accept-Encoding: gzip,compress,br", key, "Authorization: Bearer tok-1"}},
        // The token is read at each transfer: one stored between requests goes with the next.
        {"tok-2",
         {"Content-Type: application/json", "Accept-Encoding: gzip,compress,br", key, "Authorization: Bearer tok-2"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        client->setAccessToken(cases[i].token);
        const int stepBefore = client->loadingStep;
        script("v1/auth/login", json(R"({"result":0})"));
        EXPECT_TRUE(call("v1/auth/login"));
        EXPECT_EQ(client->loadingStep - stepBefore, 2);
        ASSERT_EQ(blocks.size(), i + 1);
        EXPECT_EQ(ownHeaderLines(blocks[i]), cases[i].lines);

        // The server sees the same set (its header map keeps no order).
        const auto captured = server.server().captured().all();
        ASSERT_EQ(captured.size(), i + 1);
        const gameserver::Headers& h = captured[i].headers;
        EXPECT_EQ(h.find("Content-Type")->second, "application/json");
        EXPECT_EQ(h.find("Accept-Encoding")->second, "gzip,compress,br");
        EXPECT_EQ(h.find("X-API-KEY")->second, server.apiKey());
        if (cases[i].token.empty()) {
            EXPECT_EQ(h.count("Authorization"), 0u);
        } else {
            EXPECT_EQ(h.find("Authorization")->second, "Bearer " + cases[i].token);
        }
    }
}

TEST_F(HttpRequestInfoTest, SendsStyledBodiesEmptyPostsAndTheOneGet) {
    Json::Value fields;
    fields["zeta"] = 1;
    fields["alpha"] = "x";
    const std::string styled = HttpRequestInfo::makeBody(fields);
    EXPECT_EQ(styled, "{\n\t\"alpha\" : \"x\",\n\t\"zeta\" : 1\n}\n");
    struct Case {
        const char* path;
        std::string body;
        int isGet;
        const char* method;
    };
    const std::vector<Case> cases = {
        {"v1/auth/login", styled, 0, "POST"},
        {"v1/auth/delete_account", "", 0, "POST"},
        {"v1/auth/remote_data", "", 1, "GET"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        script(cases[i].path, json("{}"));
        EXPECT_TRUE(call(cases[i].path, cases[i].body, nullptr, cases[i].isGet));
        const auto captured = server.server().captured().all();
        ASSERT_EQ(captured.size(), i + 1);
        EXPECT_EQ(captured[i].method, cases[i].method);
        EXPECT_EQ(captured[i].path, std::string("/api/") + cases[i].path);
        EXPECT_EQ(captured[i].body, cases[i].body);
        const auto length = captured[i].headers.find("Content-Length");
        if (cases[i].isGet == 0) {
            ASSERT_NE(length, captured[i].headers.end());
            EXPECT_EQ(length->second, std::to_string(cases[i].body.size()));
        }
    }
}

TEST_F(HttpRequestInfoTest, ReadsTheEnvelopeAndAppliesTheDataOnlyOnSuccess) {
    struct Case {
        const char* what;
        std::string body;
        int status;
        bool ok;
        int code;            // errorCode afterwards (it starts at 777)
        std::string text;    // errorText afterwards (it starts empty)
        std::string shared;  // HivePlugin's last error text afterwards
        long long applied;   // what the apply step stored, -1 when it did not run
    };
    const std::vector<Case> cases = {
        {"result 0 without data", R"({"result":0})", 200, true, 777, "", "", 0},
        {"an empty object", "{}", 200, true, 777, "", "", 0},
        {"data read", R"({"result":0,"data":{"n":5}})", 200, true, 777, "", "", 5},
        {"comments allowed", "/* note */ {\"data\": {\"n\": 6} // end\n}", 200, true, 777, "", "", 6},
        {"server result", R"({"result":-11,"data":{"n":5}})", 200, false, -11, kRow19, kRow19, -1},
        {"unlisted result", R"({"result":12345})", 200, false, 12345, kRow18, kRow18, -1},
        {"status 500 is parsed", R"({"result":-15})", 500, false, -15, kRow20, kRow20, -1},
        {"status 500 with success", R"({"result":0,"data":{"n":8}})", 500, true, 777, "", "", 8},
        {"an array", "[1]", 200, false, 777, "parser failed!!", "", -1},
        {"not JSON", "oops", 200, false, 777, "parser failed!!", "", -1},
        {"an empty reply", "", 200, false, 777, "parser failed!!", "", -1},
        {"a result that is no number", R"({"result":"zero"})", 200, false, 777, "parser failed!!", "", -1},
        {"a field the reader cannot convert", R"({"data":{"n":"five"}})", 200, false, 777, "parser failed!!", "", -1},
        {"data that is no object", R"({"data":[1,2]})", 200, false, 777, "parser failed!!", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        client->errorCode = 777;
        client->errorText.clear();
        HivePlugin::Instance()->setLastErrorText("");
        long long applied = -1;
        script("v1/mails/refresh", json(c.body, c.status));
        const bool ok = call("v1/mails/refresh", "{}", [&](const Json::Value& data) -> HttpRequestInfo::ApplyStep {
            const long long n = data["n"].asInt64();
            return [&applied, n] { applied = n; };
        });
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(client->errorCode, c.code);
        EXPECT_EQ(client->errorText, c.text);
        EXPECT_EQ(lastError(), c.shared);
        EXPECT_EQ(applied, c.applied);
    }
}

TEST_F(HttpRequestInfoTest, AGzipReplyArrivesDecoded) {
    Reply r = json(R"({"result":0,"data":{"word":"zipped"}})");
    r.gzip = true;
    script("v1/auth/login", r);
    std::string word;
    EXPECT_TRUE(call("v1/auth/login", "{}", [&](const Json::Value& data) -> HttpRequestInfo::ApplyStep {
        const std::string w = data["word"].asString();
        return [&word, w] { word = w; };
    }));
    EXPECT_EQ(word, "zipped");
}

TEST_F(HttpRequestInfoTest, TheRealHandlerChecksTheKeyTheClientSends) {
    EXPECT_TRUE(call("v1/auth/remote_data", "", nullptr, 1)) << client->errorText;

    ApiSettings wrong = settingsFor(server);
    wrong.apiKey = testsupport::randomApiKey();
    client = std::make_unique<HttpRequestInfo>(wrong);
    EXPECT_FALSE(call("v1/auth/remote_data", "", nullptr, 1));
    EXPECT_EQ(client->errorCode, -11);
    EXPECT_EQ(client->errorText, kRow19);
}

TEST_F(HttpRequestInfoTest, AFailedTransferGivesItsEndpointsFamily) {
    // A port that refuses: the server is stopped, its port left closed.
    ApiSettings closed = settingsFor(server);
    server.server().stop();
    client = std::make_unique<HttpRequestInfo>(closed);
    struct Case {
        const char* path;
        int code;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"v1/auth/login", -9999, kRow18},
        {"v1/ranking/get/toprankers", -9999, kRow18},
        {"v1/guild/info", 1, "Connection ERROR (TIME OUT!!!)"},
        {"v1/user/update/savedata", 1, "Connection ERROR (TIME OUT!!!)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HivePlugin::Instance()->setLastErrorText("");
        EXPECT_FALSE(call(c.path));
        EXPECT_EQ(client->errorCode, c.code);
        EXPECT_EQ(client->errorText, c.text);
        EXPECT_EQ(lastError(), c.text);
    }
}

TEST_F(HttpRequestInfoTest, AnUntrustedCertificateASlowReplyOrPlainHttpFailsTheTransfer) {
    struct Case {
        const char* what;
        std::function<void(ApiSettings&)> change;
        int delayMs;
    };
    const std::vector<Case> cases = {
        {"a server certificate from another CA", [](ApiSettings& s) { s.caFile = testsupport::otherCaFile(); }, 0},
        {"a reply slower than the time-out", [](ApiSettings& s) { s.timeoutMs = 300; }, 10000},
        {"plain HTTP", [](ApiSettings& s) { s.baseUrl.replace(0, std::string("https").size(), "http"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ApiSettings s = settingsFor(server);
        c.change(s);
        client = std::make_unique<HttpRequestInfo>(s);
        Reply r = json(R"({"result":0})");
        r.delayMs = c.delayMs;
        server.server().scripts().clear();
        script("v1/auth/login", r);
        EXPECT_FALSE(call("v1/auth/login"));
        EXPECT_EQ(client->errorCode, -9999);
        EXPECT_EQ(client->errorText, kRow18);
        EXPECT_EQ(lastError(), kRow18);
    }
}

TEST_F(HttpRequestInfoTest, NeitherTheKeyNorTheTokenReachesTheLog) {
    testsupport::LogCapture log;
    const std::string token = "secret-token-value";
    client->setAccessToken(token);
    script("v1/auth/login", json(R"({"result":-11})"));
    EXPECT_FALSE(call("v1/auth/login"));
    server.server().stop();
    EXPECT_FALSE(call("v1/guild/info"));
    EXPECT_FALSE(log.lines().empty());
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(server.apiKey()), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

TEST(HttpRequestInfoFamily, EndpointsFallIntoTheirFamilies) {
    using F = HttpRequestInfo::ErrorFamily;
    const std::vector<std::pair<const char*, F>> cases = {
        {"v1/auth/login", F::Network},
        {"v1/auth/remote_data", F::Network},
        {"v1/ranking/worldboss/enter", F::Network},
        {"v1/user/update/deck", F::Network},
        {"v1/user/change_nickname", F::ConnectionText},
        {"v1/guild/dungeon/rankers", F::ConnectionText},
        {"v1/user/update_assets", F::ConnectionText},
        {"v1/auth/delete_account", F::ConnectionText},
        {"v1/auth/cancel/delete_account", F::ConnectionText},
        {"v1/user/report_chat", F::ConnectionText},
    };
    for (const auto& [path, family] : cases) EXPECT_EQ(HttpRequestInfo::familyOf(path), family) << path;
}

}  // namespace
