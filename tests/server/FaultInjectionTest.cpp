// The fault runs' injected failures: each kind as the client meets it, the seeded draw, the
// lost reply whose request was applied, and the claims and uploads that stay whole when a
// request comes twice.
#include <gtest/gtest.h>

#include "HttpClient.h"
#include "support/TestGameServer.h"

namespace {

using gameserver::Fault;
using gameserver::FaultInjector;
using testsupport::TestGameServer;

// gtest builds a new fixture for each test, so every test has its own server, and fault settings
// or accounts left by one test can't reach the next.
class FaultInjection : public ::testing::Test {
protected:
    // Builds the call without sending it, so a test can set a fault first and then perform it. An
    // empty token leaves the Authorization header out, which login() relies on.
    HttpCall api(const std::string& endpoint, const std::string& body, const std::string& token = std::string()) {
        HttpCall c;
        c.url = server.url("/api/" + endpoint);
        c.caFile = testsupport::testCaFile();
        c.headers = {"Content-Type: application/json", "X-API-KEY: " + server.apiKey()};
        if (!token.empty()) c.headers.push_back("Authorization: Bearer " + token);
        c.body = body;
        // This must run out before the 1500 that nextFault() configures, or the Delay case would
        // get a late answer instead of CURLE_OPERATION_TIMEDOUT.
        c.timeoutMs = 1000;
        return c;
    }
    // Has to run while the faults are off, since a faulted login gives no token. The player id is
    // the one the lost-reply test looks up in the server's state.
    std::string login() {
        Json::Value body;
        body["player_id"] = "faults-device";
        body["nickname"] = "Tester";
        body["login_type"] = "none";
        body["is_native"] = true;
        return perform(api("v1/auth/login", body.toStyledString()))
            .json()["data"]["accessToken"]["accessToken"]
            .asString();
    }
    // Every request faults, with the kind the seed's second draw gives; the seed is searched
    // for one whose first fault is the kind asked.
    void nextFault(Fault kind) {
        // Draws depend on the seed, so a fresh probe's first draw foretells what the server will
        // draw first under the same options. The path given to the probe plays no part in the
        // match.
        for (std::uint32_t seed = 1; seed < 1000; ++seed) {
            FaultInjector probe;
            probe.configure({1.0, seed, 1500});
            if (probe.draw("/api/x") == kind) {
                // Only the first request after this is sure to get the kind asked. A second one
                // would fault too, at rate 1.0, but with whatever the seed gives next.
                server.server().faults().configure({1.0, seed, 1500});
                return;
            }
        }
        // FAIL() leaves this helper alone; the calling test goes on, with the server's fault
        // settings unchanged.
        FAIL() << "no seed for " << gameserver::faultName(kind);
    }
    void off() { server.server().faults().configure({}); }

    TestGameServer server;
};

// Drop and Lost look the same from the client, an empty reply in both cases. What sets them apart,
// whether the request was applied, is checked by the lost-reply test.
TEST_F(FaultInjection, EachKindReachesTheClientAsItsFailure) {
    const std::string token = login();
    ASSERT_FALSE(token.empty());
    // Where code is a transport failure, the zeros in status and result are never compared.
    struct Case {
        Fault kind;
        CURLcode code;
        long status;
        int result;
    } cases[] = {
        {Fault::Drop, CURLE_GOT_NOTHING, 0, 0},
        {Fault::Delay, CURLE_OPERATION_TIMEDOUT, 0, 0},
        {Fault::Status500, CURLE_OK, 500, FaultInjector::kFaultResult},
        {Fault::Refused, CURLE_OK, 200, FaultInjector::kFaultResult},
        {Fault::Lost, CURLE_GOT_NOTHING, 0, 0},
    };
    for (const Case& c : cases) {
        nextFault(c.kind);
        HttpReply r = perform(api("v1/user/ping", "{}", token));
        EXPECT_EQ(r.code, c.code) << gameserver::faultName(c.kind) << ": " << curl_easy_strerror(r.code);
        if (r.ok()) {
            EXPECT_EQ(r.status, c.status) << gameserver::faultName(c.kind);
            EXPECT_EQ(r.json()["result"].asInt(), c.result) << gameserver::faultName(c.kind);
        }
        // The last round must leave the injector off as well, because the ping after the loop
        // expects the real handler's answer.
        off();
    }
    // Off again: the handler answers.
    EXPECT_EQ(perform(api("v1/user/ping", "{}", token)).json()["result"].asInt(), 0);
}

// Works on injectors of its own, not the server's. A rate of 0.1 over 2000 draws gives about 200
// faults, and the bounds allow 50 either way; the fixed seed makes the result the same on each
// run.
TEST_F(FaultInjection, TheSameSeedDrawsTheSameFaultsAndTheRateHolds) {
    FaultInjector a, b;
    a.configure({0.1, 7, 100});
    b.configure({0.1, 7, 100});
    int faults = 0;
    for (int i = 0; i < 2000; ++i) {
        const Fault fa = a.draw("/api/v1/user/ping");
        EXPECT_EQ(fa, b.draw("/api/v1/user/ping")) << i;
        faults += fa != Fault::None;
    }
    EXPECT_GT(faults, 150);
    EXPECT_LT(faults, 250);
    // total() counts the faults drawn, not the draws: about 200 here, not 2000.
    EXPECT_EQ(a.total(), faults);
    EXPECT_EQ(a.draw("/control/report"), Fault::None) << "the control route never faults";
    FaultInjector none;
    EXPECT_EQ(none.draw("/api/v1/user/ping"), Fault::None) << "off by default";
}

TEST_F(FaultInjection, ALostReplyWasAppliedAndItsResendChangesNothing) {
    const std::string token = login();
    Json::Value save;
    save["savedata"][0]["type"] = "faults_doc";
    save["savedata"][0]["data"]["LEVEL"] = 4;
    Json::Value assets;
    assets["assets"][0]["index"] = 300002;
    assets["assets"][0]["value"] = 1234;
    Json::Value log(Json::arrayValue);
    log[0]["type"] = 15;
    log[0]["log"]["spin"] = 1;
    log[0]["log_time"] = 1767225600;

    // The first entry spells out its pair type, and the type of the two braced entries after it
    // follows from that. Log is the one body that is an array at its top level.
    for (const auto& [endpoint, body] : {std::pair<std::string, Json::Value>{"v1/user/update/savedata", save},
                                         {"v1/user/update_assets", assets},
                                         {"v1/user/update/gamelog", log}}) {
        // At rate 1.0 the resend would fault as well, so the faults have to go off between the two
        // sends.
        nextFault(Fault::Lost);
        EXPECT_EQ(perform(api(endpoint, body.toStyledString(), token)).code, CURLE_GOT_NOTHING) << endpoint;
        off();
        // The client did not hear of it and sends the same again.
        EXPECT_EQ(perform(api(endpoint, body.toStyledString(), token)).json()["result"].asInt(), 0) << endpoint;
    }
    // The lambda returns a copy of the account, so the checks below read a snapshot and not the
    // live state.
    const gameserver::Account a = server.server().api().withState([](gameserver::State& s) {
        for (const auto& [id, account] : s.accounts)
            if (account.playerId == "faults-device") return account;
        return gameserver::Account();
    });
    EXPECT_EQ(a.saves.at("faults_doc")["LEVEL"].asInt(), 4);
    // Applied twice, the value is still 1234 and not 2468.
    EXPECT_EQ(a.assets.at(300002), 1234);
    EXPECT_EQ(a.gameLog.size(), 1u) << "the resent batch is kept once";
    // One kept batch would also be seen if the first send had never arrived. The count of 1 shows
    // that both came and the second was recognised.
    EXPECT_EQ(server.server().api().resentLogBatches(), 1);
}

// A fault run switches the faults off through the control route once its faulty part is
// played: no request faults from then on, and the faults drawn before still count.
TEST(FaultControl, TheControlRouteSwitchesTheFaultsOffAndKeepsTheirCount) {
    // The control route needs options the fixture doesn't set, so this test starts its own server
    // with a control key apart from the API key.
    gameserver::ServerOptions options = testsupport::testServerOptions();
    options.control = true;
    options.controlKey = testsupport::randomApiKey();
    TestGameServer server(options);
    server.server().faults().configure({1.0, 5, 100});
    // Picks the key's header by path: X-CONTROL-KEY under /control/, X-API-KEY elsewhere. The
    // caller has to pass the key that fits.
    auto call = [&](const std::string& path, const std::string& body, const std::string& key) {
        HttpCall c;
        c.url = server.url(path);
        c.caFile = testsupport::testCaFile();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        const bool control = path.rfind("/control/", 0) == 0;
        c.headers = {"Content-Type: application/json", (control ? "X-CONTROL-KEY: " : "X-API-KEY: ") + key};
        c.body = body;
        c.timeoutMs = 1000;
        return perform(c);
    };
    // The reply is ignored, since its form depends on the kind seed 5 draws; only the count
    // matters.
    call("/api/v1/auth/login", "{}", server.apiKey());
    const int drawn = server.server().faults().total();
    EXPECT_EQ(drawn, 1) << "every request faults";

    // A null key stands for the right control key. The first two rows thus test the key (403), the
    // API key being no substitute, and the other three the rate: out of range, missing, not a
    // number (400).
    struct Case {
        const char* body;
        const char* key;
        int status;
    } refused[] = {{"{\"rate\":0}", "not-the-key", 403}, {"{\"rate\":0}", server.apiKey().c_str(), 403}, {"{\"rate\":2}", nullptr, 400}, {"{}", nullptr, 400},
                   {"{\"rate\":\"off\"}", nullptr, 400}};
    for (const Case& c : refused) {
        EXPECT_EQ(call("/control/faults", c.body, c.key ? c.key : options.controlKey).status, c.status) << c.body;
        // A refused request must leave the rate alone. That these replies arrive at all while
        // every API request faults shows the control route is exempt.
        EXPECT_EQ(server.server().faults().options().rate, 1.0) << c.body;
    }
    const HttpReply off = call("/control/faults", "{\"rate\":0}", options.controlKey);
    ASSERT_EQ(off.status, 200);
    EXPECT_EQ(off.json()["faults"].asInt(), drawn);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(call("/api/v1/auth/login", "{}", server.apiKey()).code, CURLE_GOT_NOTHING) << i;
    // The loop above would notice only the kinds that end in an empty reply; an unchanged total
    // rules out the others too.
    EXPECT_EQ(server.server().faults().total(), drawn) << "none drawn once off; the count stays";
}

}  // namespace
