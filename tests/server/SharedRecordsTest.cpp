// Guilds, chat reports and receipts in the state's file, over real TLS and a real SQLite file:
// a start reads none of them, a request reads the ones it names (and lists the others in one
// pass), each answers after a restart or after leaving memory as it did before, and a failed
// commit's change to them is undone in what the next request sees.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>

#include "ApiCalls.h"
#include "platform/AccountSdk.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"

namespace {

using testsupport::TestGameServer;
namespace result = gameserver::result;

// Runs requests against game servers that live inside a test body and share the fixture's API key
// and state file, so a second server built after the first has gone stands for a restart. Requests
// go through send(), which returns the parsed reply, while count() looks at the file without
// asking the server. Logging in, creating a guild and joining one each hand out a token, and the
// tests carry the newest one forward. Failed and delayed commits come from a gate set on the API,
// which is taken off again within the same test.
class SharedRecordsTest : public ::testing::Test {
protected:
    // The key and the path belong to the fixture, so every server a test starts with these options
    // opens the same file and accepts the tokens given out before a restart.
    gameserver::ServerOptions options() {
        gameserver::ServerOptions o = testsupport::testServerOptions();
        o.api.apiKey = m_key;
        o.api.statePath = dir.file("state.db");
        return o;
    }
    Json::Value send(TestGameServer& server, const std::string& endpoint, const std::string& body,
                     const std::string& token) {
        return apicalls::send(server, m_key, endpoint, body, token).json();
    }
    int resultOf(TestGameServer& server, const std::string& endpoint, const std::string& body,
                 const std::string& token) {
        return send(server, endpoint, body, token)["result"].asInt();
    }
    std::string login(TestGameServer& server, const std::string& player) {
        return apicalls::login(server, m_key, player);
    }
    // The id comes from a further login, whose reply also carries a new token. Callers that go on
    // as this player log in again afterwards and use that token.
    std::uint64_t accountOf(TestGameServer& server, const std::string& player) {
        return send(server, "v1/auth/login", "{\"player_id\":\"" + player + "\"}", "")["data"]["user"]["account_id"]
            .asUInt64();
    }
    // A number the file holds, read with a connection of the test's own.
    std::int64_t count(const std::string& sql) {
        // The -1 stays when the file does not open or the query gives no row, so a failed read
        // cannot pass for a count of 0.
        sqlite3* db = nullptr;
        std::int64_t n = -1;
        if (sqlite3_open_v2(dir.file("state.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr);
            if (q && sqlite3_step(q) == SQLITE_ROW) n = sqlite3_column_int64(q, 0);
            // Finalizing a null statement does nothing, so this also holds for a query that did
            // not prepare.
            sqlite3_finalize(q);
        }
        sqlite3_close(db);
        return n;
    }
    static std::string guildId(int id) { return "{\"guild_id\":" + std::to_string(id) + "}"; }
    // The gain_id names the donation: sent again with the same id it is answered but not added a
    // second time, so a test picks a new id whenever the exp should grow.
    static std::string donation(int guild, int exp, const std::string& gain) {
        return "{\"guild_id\":" + std::to_string(guild) + ",\"exp\":" + std::to_string(exp) + ",\"gain_id\":\"" + gain +
               "\"}";
    }
    // The receipt text carries the order and the buyer's account and is made with the test key.
    // The account is written into it as text, and the sender's token is a separate matter, so one
    // player can send a receipt made out to another.
    std::string receipt(const std::string& order, std::uint64_t account) {
        Json::Value body;
        body["app_id"] = "org.example.test";
        body["store"] = "google";
        body["purchase_bypass_info"] = platform::AccountSdk::receiptText("pkg_starter", order, std::to_string(account),
                                                                         testsupport::testReceiptKey());
        return gameserver::writeCompact(body);
    }

    // Servers are locals of the test bodies, so they are gone before this directory is destroyed
    // with the fixture.
    testsupport::TempDir dir;
    std::string m_key = testsupport::randomApiKey();
};

// Filler guilds (one bot member each, with boss damage and war points), chat reports and
// receipts nobody asks for after the restart: a start that read them would show in its rows.
constexpr int kFillerGuilds = 300, kFillerReports = 300, kFillerReceipts = 300;

void addFiller(gameserver::State& s) {
    for (int i = 0; i < kFillerGuilds; ++i) {
        // The account is made under the next id before that id is advanced on the following line;
        // advancing it here would leave the map's key and the account's own id one apart.
        gameserver::Account& bot = s.accounts[s.nextAccountId];
        bot.id = s.nextAccountId++;
        bot.playerId = "filler-bot" + std::to_string(i);
        bot.nickname = "Bot " + std::to_string(i);
        gameserver::Guild g;
        g.id = s.nextGuildId++;
        g.name = "Filler " + std::to_string(i);
        // Exp runs from 0 to 2990 in steps of 10, so a guild's place among the fillers can be
        // worked out from its exp alone.
        g.exp = 10 * i;
        g.warPoint = 7 * i;
        g.members.push_back(gameserver::GuildMember{bot.id, 1});
        g.members.back().bossDamage = std::to_string(1000 + i) + "000000000000000000000";  // past 64 bits
        // The link is kept on both sides: the guild lists the bot as a member, and the bot's
        // account names the guild.
        bot.guildId = g.id;
        s.guilds[g.id] = g;
    }
    for (int i = 0; i < kFillerReports; ++i) {
        Json::Value report;
        report["from"] = 1;
        report["message"] = "filler " + std::to_string(i);
        s.chatReports.append(report);
    }
    for (int i = 0; i < kFillerReceipts; ++i) s.verifiedOrders["filler-order-" + std::to_string(i)] = 1;
}

TEST_F(SharedRecordsTest, AStartReadsNoGuildReportOrReceiptAndAGuildAnswersAsBeforeTheRestart) {
    std::string tokens[2];
    // The lambda below refers to this id and to the tokens rather than copying them, so it uses
    // the values that the create and join replies fill in later.
    int mine = 0;
    // What the players see of their guild and of the guild lists.
    auto seen = [&](TestGameServer& server) {
        Json::Value v;
        v["info"] = send(server, "v1/guild/info", guildId(mine), tokens[0])["data"];
        Json::Value exp = send(server, "v1/ranking/get/toprankers", R"({"type":"guild_exp"})", tokens[1])["data"];
        v["exp_rank"] = exp["my_rank"];
        v["exp_top"] = exp["top_rankers"][0];
        // Replacing the opening brace puts a field in front: {"guild_id":301} becomes
        // {"is_total":true,"guild_id":301}.
        v["boss"] = send(server, "v1/guild/boss/rankers", guildId(mine).replace(0, 1, "{\"is_total\":true,"),
                         tokens[0])["data"];
        v["search"] = send(server, "v1/guild/search", R"({"name":"Filler 29"})", tokens[0])["data"];
        v["recommend"] = send(server, "v1/guild/recommend", "{}", tokens[0])["data"];
        Json::Value war = send(server, "v1/guild/war/enter", guildId(mine), tokens[1])["data"];
        v["war_rank"] = war["my_rank"];
        v["war_rival"] = war["matching_guild"];
        return v;
    };
    Json::Value before;
    {
        TestGameServer server(options());
        tokens[0] = login(server, "founder");
        tokens[1] = login(server, "joiner");
        // The fillers go in before the players' guild is created, so that guild takes its id after
        // all of theirs.
        server.server().api().withState(addFiller);
        const Json::Value made = send(server, "v1/guild/create", R"({"name":"Keepers","flag":3,"emblem":4})", tokens[0]);
        ASSERT_EQ(made["result"].asInt(), 0) << made;
        mine = made["data"]["guild"]["id"].asInt();
        // The reply to a create, like that to a join below, carries a new access token, and the
        // later requests are sent with it.
        tokens[0] = made["data"]["accessToken"]["accessToken"].asString();
        const Json::Value joined = send(server, "v1/guild/join", guildId(mine), tokens[1]);
        ASSERT_EQ(joined["result"].asInt(), 0) << joined;
        tokens[1] = joined["data"]["accessToken"]["accessToken"].asString();
        ASSERT_EQ(send(server, "v1/guild/update_exp", donation(mine, 2505, "gain-1"), tokens[1])["data"]["guild_exp"],
                  2505);
        ASSERT_EQ(resultOf(server, "v1/guild/boss/update_damage",
                           "{\"guild_id\":" + std::to_string(mine) + ",\"damage\":\"1500000000000000000000\"}", tokens[0]),
                  0);
        ASSERT_EQ(resultOf(server, "v1/guild/war/update", "{\"guild_id\":" + std::to_string(mine) + ",\"update_point\":1000}",
                           tokens[1]),
                  0);
        ASSERT_EQ(resultOf(server, "v1/user/report_chat", R"({"message":"rude","target":"someone"})", tokens[0]), 0);
        // Taken once the exp, boss damage and war points are all in, since the same calls must
        // give an equal value after the restart.
        before = seen(server);
        ASSERT_EQ(before["info"]["guild"]["members"].size(), 2u) << before;
        // Fillers 251 to 299 have 2510 to 2990 exp, which is more than 2505. That makes 49 guilds
        // ahead, and ranks count from 0.
        ASSERT_EQ(before["exp_rank"].asInt(), 49) << before;  // the fillers with more exp first
        // The searched name is also the beginning of Filler 290 to Filler 299, so the exact match
        // has to come first.
        ASSERT_EQ(before["search"]["guilds"][0]["name"].asString(), "Filler 29") << before;
        ASSERT_EQ(before["recommend"]["guilds"].size(), 10u) << before;
        ASSERT_FALSE(before["war_rival"].isNull()) << before;
    }
    // The first server went out of scope with the block above, so this one starts from what the
    // file holds.
    TestGameServer server(options());
    gameserver::GameApi& api = server.server().api();
    ASSERT_EQ(resultOf(server, "v1/user/ping", "{}", tokens[0]), 0);
    // Taken after the ping because the store opens with the first request; the count therefore
    // covers the start and the rows needed to check that request's token.
    const std::uint64_t atStart = api.storeRowsRead();
    EXPECT_LT(atStart, 20u) << "the start read guilds, chat reports or receipts";
    // One guild asked for reads that guild, its members and their accounts.
    EXPECT_EQ(send(server, "v1/guild/info", guildId(mine), tokens[0])["data"], before["info"]);
    // This has to be checked before seen() runs again: its rankings, search and recommendations go
    // through the other guilds and would add their rows to the count.
    EXPECT_LT(api.storeRowsRead() - atStart, 20u);
    EXPECT_EQ(seen(server), before);
    // The named gain is known after the restart; a new one adds to what was stored.
    const Json::Value again = send(server, "v1/guild/update_exp", donation(mine, 2505, "gain-1"), tokens[1]);
    // The repeated gain leaves the exp at 2505; had it been forgotten in the restart, the answer
    // would be 5010.
    EXPECT_EQ(again["data"]["guild_exp"].asInt(), 2505) << again;
    EXPECT_EQ(send(server, "v1/guild/update_exp", donation(mine, 5, "gain-2"), tokens[1])["data"]["guild_exp"], 2510);
    // The next report follows the stored ones; none is overwritten.
    ASSERT_EQ(resultOf(server, "v1/user/report_chat", R"({"message":"again","target":"someone"})", tokens[0]), 0);
    std::string error;
    ASSERT_TRUE(api.saveState(&error)) << error;
    // The 300 fillers, the report sent before the restart and the one sent after it make 302. A
    // new report stored in the place of an old one would leave fewer.
    EXPECT_EQ(count("SELECT COUNT(*) FROM chat_reports"), kFillerReports + 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM chat_reports WHERE report LIKE '%again%'"), 1);
}

TEST_F(SharedRecordsTest, AReceiptUsedBeforeARestartIsStillRefusedAfterIt) {
    gameserver::ServerOptions o = options();
    std::string buyer, other;
    std::uint64_t buyerId = 0;
    // The buyer's token is held by reference, so the count still works after the token is replaced
    // by a later login.
    auto mails = [&](TestGameServer& server) { return send(server, "v1/mails/refresh", "{}", buyer)["data"]["mails"].size(); };
    {
        TestGameServer server(o);
        buyer = login(server, "buyer");
        other = login(server, "other");
        buyerId = accountOf(server, "buyer");
        // Looking up the account id logged the buyer in again, so a current token is fetched
        // before the purchase.
        buyer = login(server, "buyer");
        ASSERT_EQ(resultOf(server, "v1/shop/verify_purchase", receipt("order-1", buyerId), buyer), 0);
        ASSERT_EQ(mails(server), 1u);
        // Committed, it leaves memory: the store is asked from now on.
        ASSERT_EQ(resultOf(server, "v1/user/ping", "{}", other), 0);
        EXPECT_EQ(resultOf(server, "v1/shop/verify_purchase", receipt("order-1", buyerId), other), result::kRefused);
        // A retry by the buyer is answered as a success, so a client that missed the first reply
        // can finish; the mail count below shows that nothing more was delivered.
        EXPECT_EQ(resultOf(server, "v1/shop/verify_purchase", receipt("order-1", buyerId), buyer), 0);
        EXPECT_EQ(mails(server), 1u) << "delivered twice";
    }
    TestGameServer server(o);
    // The token is a reference to one of the test's own strings, which outlive the table.
    struct Case {
        const char* what;
        const std::string& by;
        int result;
    } cases[] = {
        {"replayed by another account", other, result::kRefused},
        {"sent again by its buyer: finished, not delivered again", buyer, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resultOf(server, "v1/shop/verify_purchase", receipt("order-1", buyerId), c.by), c.result) << c.what;
    EXPECT_EQ(mails(server), 1u) << "delivered again after the restart";
    // A new order still delivers: its mail joins the one from order-1, which makes two.
    EXPECT_EQ(resultOf(server, "v1/shop/verify_purchase", receipt("order-2", buyerId), buyer), 0);
    EXPECT_EQ(mails(server), 2u);
}

TEST_F(SharedRecordsTest, AFailedCommitsGuildReportAndReceiptChangesAreUndone) {
    TestGameServer server(options());
    gameserver::GameApi& api = server.server().api();
    std::string token = login(server, "unlucky");
    const std::uint64_t id = accountOf(server, "unlucky");
    token = login(server, "unlucky");
    const Json::Value made = send(server, "v1/guild/create", R"({"name":"Standing","flag":1,"emblem":1})", token);
    ASSERT_EQ(made["result"].asInt(), 0) << made;
    const int guild = made["data"]["guild"]["id"].asInt();
    token = made["data"]["accessToken"]["accessToken"].asString();
    ASSERT_EQ(send(server, "v1/guild/update_exp", donation(guild, 10, "g1"), token)["data"]["guild_exp"], 10);
    // This holds 10 exp and the flag and emblem given at the creation, the values that must come
    // back after the failed requests.
    const Json::Value before = send(server, "v1/guild/info", guildId(guild), token)["data"];
    // The outsider logs in while commits still work, so that the failed guild creation below comes
    // from a valid player without a guild.
    const Json::Value outsider = send(server, "v1/auth/login", R"({"player_id":"outsider"})", "");
    const std::string outsiderToken = apicalls::tokenOf(outsider);

    // The gate is asked when a commit is due, and false makes that commit fail, until nullptr
    // removes the gate.
    api.setCommitGate([] { return false; });
    // The result is 1 when the commit fails. The same gain is sent again later and must give 10 +
    // 90 = 100; if its id had stayed recorded, the exp would remain 10.
    EXPECT_EQ(resultOf(server, "v1/guild/update_exp", donation(guild, 90, "g2"), token), 1);
    EXPECT_EQ(resultOf(server, "v1/guild/edit", "{\"guild_id\":" + std::to_string(guild) +
                                                     ",\"flag\":9,\"emblem\":9,\"notice\":\"lost\"}",
                       token),
              1);
    EXPECT_EQ(resultOf(server, "v1/guild/create", R"({"name":"Fleeting","flag":1,"emblem":1})", outsiderToken), 1);
    EXPECT_EQ(resultOf(server, "v1/user/report_chat", R"({"message":"lost","target":"x"})", token), 1);
    // Here only a success is ruled out, without holding the purchase to a particular failure code.
    EXPECT_NE(resultOf(server, "v1/shop/verify_purchase", receipt("order-lost", id), token), 0);
    api.setCommitGate(nullptr);

    EXPECT_EQ(send(server, "v1/guild/info", guildId(guild), token)["data"], before);
    // The failed donation's gain is new again; the guild never made is not there, its name free.
    EXPECT_EQ(send(server, "v1/guild/update_exp", donation(guild, 90, "g2"), token)["data"]["guild_exp"], 100);
    // The search comes before the name is used again, since afterwards it would find the new
    // guild.
    const Json::Value search = send(server, "v1/guild/search", R"({"name":"Fleeting"})", outsiderToken)["data"];
    EXPECT_EQ(search["guilds"].size(), 0u) << search;
    EXPECT_EQ(resultOf(server, "v1/guild/create", R"({"name":"Fleeting","flag":1,"emblem":1})", outsiderToken), 0);
    // The receipt was never delivered: it delivers now, once.
    EXPECT_EQ(resultOf(server, "v1/shop/verify_purchase", receipt("order-lost", id), token), 0);
    EXPECT_EQ(send(server, "v1/mails/refresh", "{}", token)["data"]["mails"].size(), 1u);
    // The lost report's place is taken by the next one.
    ASSERT_EQ(resultOf(server, "v1/user/report_chat", R"({"message":"kept","target":"x"})", token), 0);
    std::string error;
    ASSERT_TRUE(api.saveState(&error)) << error;
    EXPECT_EQ(count("SELECT COUNT(*) FROM chat_reports"), 1);
    // The lost report was the first of this state, so its number must be given out again. A
    // counter left advanced by the failed commit would store this one with seq 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM chat_reports WHERE seq = 0 AND report LIKE '%kept%'"), 1);
}

TEST_F(SharedRecordsTest, ADroppedGuildIsReadAgainButOneErasedOnItsWayIsNot) {
    gameserver::ServerOptions o = options();
    o.api.guildCacheCount = 0;  // every request lets the committed guilds go from memory
    TestGameServer server(o);
    gameserver::GameApi& api = server.server().api();
    std::string a = login(server, "member-a"), b = login(server, "member-b");
    Json::Value made = send(server, "v1/guild/create", R"({"name":"Roaming","flag":1,"emblem":1})", a);
    ASSERT_EQ(made["result"].asInt(), 0) << made;
    const int guild = made["data"]["guild"]["id"].asInt();
    a = made["data"]["accessToken"]["accessToken"].asString();
    made = send(server, "v1/guild/create", R"({"name":"Short-lived","flag":1,"emblem":1})", b);
    ASSERT_EQ(made["result"].asInt(), 0) << made;
    const int doomed = made["data"]["guild"]["id"].asInt();
    b = made["data"]["accessToken"]["accessToken"].asString();

    ASSERT_EQ(send(server, "v1/guild/update_exp", donation(guild, 40, "d1"), a)["data"]["guild_exp"], 40);
    // Any request will do: it comes after the donation's commit, so the guild leaves memory and
    // the next donation has to read it from the file.
    ASSERT_EQ(resultOf(server, "v1/user/ping", "{}", b), 0);
    // Read back from the file: the exp and the named gain.
    EXPECT_EQ(send(server, "v1/guild/update_exp", donation(guild, 40, "d1"), a)["data"]["guild_exp"], 40);
    EXPECT_EQ(send(server, "v1/guild/update_exp", donation(guild, 2, "d2"), a)["data"]["guild_exp"], 42);
    // No saveState() is called first: the donation was answered only after its commit, so another
    // connection already sees 40 + 2.
    EXPECT_EQ(count("SELECT exp FROM guilds WHERE id = " + std::to_string(guild)), 42);

    // The last member leaves the other guild, and its commit is held: meanwhile the file still
    // has the guild, and asking for it must not bring it back.
    std::mutex m;
    std::condition_variable cv;
    // Guarded by m, because the gate reads it on another thread.
    bool open = false;
    api.setCommitGate([&] {
        std::unique_lock<std::mutex> lock(m);
        // The commit goes on once the test opens the gate. If that never happens, the wait ends
        // after 20 seconds with false and the commit fails, so a broken test ends instead of
        // hanging.
        return cv.wait_for(lock, std::chrono::seconds(20), [&] { return open; });
    });
    // The request blocks until the gate opens, so it needs a thread of its own; called directly,
    // it would keep the test from ever opening the gate.
    auto leave = std::async(std::launch::async, [&] { return resultOf(server, "v1/guild/leave", guildId(doomed), b); });
    // The readers may start only once the leave is waiting here: by then the guild is erased in
    // memory but still in the file. Started earlier, they could simply find the guild before
    // anyone left.
    ASSERT_TRUE(api.waitForWaiters(1, std::chrono::seconds(10))) << "the leave never waited for its commit";
    auto info = std::async(std::launch::async, [&] { return resultOf(server, "v1/guild/info", guildId(doomed), a); });
    auto listed = std::async(std::launch::async, [&] {
        return send(server, "v1/guild/search", R"({"name":"Short-lived"})", a)["data"]["guilds"].size();
    });
    // Three waiters are the leave and the two readers, so both readers have made up their answers
    // from the uncommitted state before the gate opens.
    ASSERT_TRUE(api.waitForWaiters(3, std::chrono::seconds(10))) << "the readers never waited for the commit";
    {
        // The flag changes under the mutex, so the gate cannot check it, miss the notification and
        // then sleep on.
        std::lock_guard<std::mutex> lock(m);
        open = true;
    }
    cv.notify_all();
    EXPECT_EQ(leave.get(), 0);
    // The guild's row was still in the file when this was asked, so a plain read from there would
    // have found it.
    EXPECT_EQ(info.get(), result::kNotFound);
    EXPECT_EQ(listed.get(), 0u);
    // The gate refers to the mutex, condition variable and flag above, which are destroyed before
    // the server, so it is removed while they still exist.
    api.setCommitGate(nullptr);
    EXPECT_EQ(count("SELECT COUNT(*) FROM guilds WHERE id = " + std::to_string(doomed)), 0);
}

}  // namespace
