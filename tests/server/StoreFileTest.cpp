// The state's file on disk, over real TLS and a real SQLite file: the write-ahead log stays
// small under sustained writes and is emptied at a stop, a start removes only the files the
// store itself made, a file that is empty or not a database is refused (or set aside when
// told), a row that names nobody is never read, the schema's version is read, and a request
// writes only the rows it changed; save documents and boards are read when asked for.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ApiCalls.h"
#include "Json.h"
#include "Store.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"
#include "support/TestPaths.h"

namespace {

using testsupport::TestGameServer;
namespace fs = std::filesystem;

class StoreFileTest : public ::testing::Test {
protected:
    gameserver::ServerOptions options() {
        gameserver::ServerOptions o = testsupport::testServerOptions();
        o.api.apiKey = m_key;
        o.api.statePath = path();
        return o;
    }
    std::string path() const { return dir.file("state.db"); }
    HttpReply send(TestGameServer& server, const std::string& endpoint, const std::string& body,
                   const std::string& token = std::string()) {
        return apicalls::send(server, m_key, endpoint, body, token);
    }
    std::string login(TestGameServer& server, const std::string& player) {
        return apicalls::login(server, m_key, player);
    }
    // Runs SQL on the file with a connection of the test's own.
    void sql(const std::string& text) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
    }
    std::string metaVersion() {
        sqlite3* db = nullptr;
        std::string v;
        if (sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE key='version'", -1, &q, nullptr);
            if (q && sqlite3_step(q) == SQLITE_ROW) v = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            sqlite3_finalize(q);
        }
        sqlite3_close(db);
        return v;
    }
    // The first column of the query's first row, read with a connection of the test's own; -1
    // when it does not run.
    std::int64_t number(const std::string& query) {
        sqlite3* db = nullptr;
        std::int64_t n = -1;
        if (sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            if (sqlite3_prepare_v2(db, query.c_str(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
                n = sqlite3_column_int64(q, 0);
            sqlite3_finalize(q);
        }
        sqlite3_close(db);
        return n;
    }
    // The state opened the way the program opens it; false with the reason.
    bool openState(bool newState, std::string* error) {
        gameserver::ApiConfig config;
        config.apiKey = m_key;
        config.statePath = path();
        config.newState = newState;
        gameserver::GameApi api(config);
        return api.loadState(error);
    }
    static std::uintmax_t sizeOf(const std::string& file) {
        std::error_code ec;
        const std::uintmax_t n = fs::file_size(file, ec);
        return ec ? 0 : n;
    }

    testsupport::TempDir dir;
    std::string m_key = testsupport::randomApiKey();
};

TEST_F(StoreFileTest, TheLogStaysSmallUnderSustainedSavesAndIsEmptiedAtAStop) {
    constexpr int kPages = 128;  // 512 KiB
    gameserver::ServerOptions o = options();
    o.api.checkpointPages = kPages;
    TestGameServer server(o);
    const std::string token = login(server, "writer");
    const std::string filler(8000, 'x');
    std::uintmax_t largest = 0;
    for (int n = 0; n < 300; ++n) {
        const std::string body = "{\"savedata\":[{\"type\":\"doc" + std::to_string(n % 40) +
                                 "\",\"data\":{\"N\":" + std::to_string(n) + ",\"fill\":\"" + filler + "\"}}]}";
        ASSERT_EQ(send(server, "v1/user/update/savedata", body, token).json()["result"].asInt(), 0) << n;
        largest = std::max(largest, sizeOf(path() + "-wal"));
    }
    // Some 2.4 MB went through the log; it never held much more than its checkpoint size,
    // and the documents are in the database file itself.
    EXPECT_LE(largest, 3u * kPages * 4096) << "the log was checkpointed";
    EXPECT_GE(sizeOf(path()), 40u * 8000) << "the saves reached the database file";
    EXPECT_EQ(server.log().find("checkpoint failed"), std::string::npos) << server.log();

    std::string why;
    ASSERT_TRUE(server.server().api().saveState(&why)) << why;
    EXPECT_EQ(sizeOf(path() + "-wal"), 0u) << "a stop's checkpoint empties the log";
}

TEST_F(StoreFileTest, AStartRemovesOnlyTheImportsOwnLeftovers) {
    const char* const kept[] = {".backup", ".bak123", ".abcdef", ".imported", "-old"};
    for (const char* suffix : kept) testsupport::writeFile(path() + suffix, "the operator's own");
    testsupport::writeFile(path() + ".importing", "an import cut short");
    testsupport::writeFile(path() + ".importing-journal", "its journal");
    std::string why;
    ASSERT_TRUE(openState(false, &why)) << why;
    for (const char* suffix : kept) EXPECT_EQ(testsupport::readFile(path() + suffix), "the operator's own") << suffix;
    EXPECT_FALSE(fs::exists(path() + ".importing"));
    EXPECT_FALSE(fs::exists(path() + ".importing-journal"));
}

TEST_F(StoreFileTest, AFileThatIsEmptyOrNotADatabaseIsRefusedUnlessANewStateIsAskedFor) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"an empty file", "", "empty"},
        {"text", "neither a database nor JSON\n", "neither a state database nor a JSON state"},
        {"a damaged database", std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f'), "--new-state"},
    };
    for (const Case& c : cases) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
        testsupport::writeFile(path(), c.bytes);
        std::string why;
        EXPECT_FALSE(openState(false, &why)) << c.what;
        EXPECT_NE(why.find(c.said), std::string::npos) << c.what << ": " << why;
        EXPECT_NE(why.find("--new-state"), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(testsupport::readFile(path()), c.bytes) << c.what << ": left as it was";

        // Told to, it sets the file aside (kept whole) and begins a new state there.
        ASSERT_TRUE(openState(true, &why)) << c.what << ": " << why;
        EXPECT_EQ(testsupport::readFile(path()).compare(0, 15, "SQLite format 3"), 0) << c.what;
        int aside = 0;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name.find(gameserver::Store::kUnusableSuffix) != std::string::npos &&
                name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
                ++aside;
                EXPECT_EQ(testsupport::readFile(e.path().string()), c.bytes) << c.what;
            }
        }
        EXPECT_EQ(aside, 1) << c.what;
    }
    // A missing file is a new state, as ever.
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
    std::string why;
    EXPECT_TRUE(openState(false, &why)) << why;
}

TEST_F(StoreFileTest, ARowThatNamesNoAccountOrGuildIsNeverRead) {
    std::string token;
    {
        TestGameServer server(options());
        token = login(server, "survivor");
        ASSERT_EQ(send(server, "v1/user/update/savedata", R"({"savedata":[{"type":"progress","data":{"N":4}}]})", token)
                      .json()["result"]
                      .asInt(),
                  0);
    }
    sql("INSERT INTO saves (account, name, doc) VALUES (999, 'progress', '{}');"
        "INSERT INTO guild_members (guild, pos, account, type, point, war_point, boss_damage, dungeon_damage) "
        "VALUES (77, 0, 1, 1, 0, 0, '0', '0');");
    TestGameServer again(options());
    const Json::Value got = send(again, "v1/user/get/savedata", R"({"savedata":["progress"]})", token).json();
    EXPECT_EQ(got["data"]["progress"]["N"].asInt(), 4) << got;
    // Neither is read: documents are read by the account that asks, members by their guild.
    EXPECT_EQ(send(again, "v1/guild/info", R"({"guild_id":77})", token).json()["result"].asInt(),
              gameserver::result::kNotFound);
    const Json::Value listed = send(again, "v1/guild/recommend", "{}", token).json();
    EXPECT_EQ(listed["data"]["guilds"], Json::Value(Json::arrayValue)) << listed;
}

TEST_F(StoreFileTest, TheSchemaVersionIsReadAndMigrationsRunOnce) {
    {
        std::string why;
        ASSERT_TRUE(openState(false, &why)) << why;
    }
    EXPECT_EQ(metaVersion(), std::to_string(gameserver::Store::kSchemaVersion));

    // A file of a later server is refused, and left as it is.
    sql("UPDATE meta SET value='" + std::to_string(gameserver::Store::kSchemaVersion + 1) + "' WHERE key='version'");
    std::string why;
    EXPECT_FALSE(openState(false, &why));
    EXPECT_NE(why.find("later server"), std::string::npos) << why;
    EXPECT_EQ(metaVersion(), std::to_string(gameserver::Store::kSchemaVersion + 1));

    // A file from before versions were kept takes the steps it lacks.
    sql("DELETE FROM meta WHERE key='version'; ALTER TABLE rankings DROP COLUMN fight;");
    ASSERT_TRUE(openState(false, &why)) << why;
    EXPECT_EQ(metaVersion(), std::to_string(gameserver::Store::kSchemaVersion));
}

// A file of version 4 kept its documents in a table without rowid; the next version moves
// them to a rowid table. Every document comes through the move as it was.
TEST_F(StoreFileTest, AVersion4FileKeepsItsSaveDocumentsThroughTheMove) {
    const std::string big(3000, 'b');  // longer than a row a version 4 leaf kept whole
    const std::pair<const char*, std::string> docs[] = {
        {"progress", R"({"N":4})"},
        {"gear", "{\"fill\":\"" + big + "\"}"},
        {"names", R"({"hero":"Ærinn ✓"})"},
    };
    std::string first, second;
    {
        TestGameServer server(options());
        first = login(server, "first");
        second = login(server, "second");
        for (const auto& [name, doc] : docs)
            for (const std::string& token : {first, second})
                ASSERT_EQ(send(server, "v1/user/update/savedata",
                               std::string("{\"savedata\":[{\"type\":\"") + name + "\",\"data\":" + doc + "}]}", token)
                              .json()["result"]
                              .asInt(),
                          0)
                    << name;
    }
    // The file as version 4 left it: the documents' table keyed by (account, name), no rowid.
    sql("CREATE TABLE saves_v4 (account INTEGER NOT NULL, name TEXT NOT NULL, doc TEXT NOT NULL, "
        "PRIMARY KEY (account, name)) WITHOUT ROWID;"
        "INSERT INTO saves_v4 SELECT account, name, doc FROM saves; DROP TABLE saves;"
        "ALTER TABLE saves_v4 RENAME TO saves; UPDATE meta SET value='4' WHERE key='version';");

    TestGameServer server(options());
    std::string query = R"({"savedata":[)";
    for (const auto& [name, doc] : docs) query += std::string(query.back() == '[' ? "" : ",") + "\"" + name + "\"";
    query += "]}";
    for (const std::string& token : {first, second}) {
        const Json::Value got = send(server, "v1/user/get/savedata", query, token).json();
        ASSERT_EQ(got["result"].asInt(), 0) << got;
        for (const auto& [name, doc] : docs) {
            Json::Value want;
            ASSERT_TRUE(gameserver::parseJson(doc, &want, nullptr));
            EXPECT_EQ(got["data"][name], want) << name;
        }
    }
    EXPECT_EQ(metaVersion(), std::to_string(gameserver::Store::kSchemaVersion));
    EXPECT_NE(server.log().find("migrated to version 5"), std::string::npos) << server.log();
    // A rowid table now (a table without one has no rowid to count), a row for each document.
    EXPECT_EQ(number("SELECT COUNT(DISTINCT rowid) FROM saves"), 2 * static_cast<int>(std::size(docs)));
}

// A save upload of a document of ~2 kB, the size of the game's, rewrites one page: the log
// grows by about one page a save, not by a leaf and the overflow pages it spilled into.
TEST_F(StoreFileTest, ASaveOfTwoKilobytesLogsAboutOnePage) {
    constexpr int kSaves = 40;
    constexpr std::uintmax_t kFrame = 4096 + 24;  // a page and its frame header in the log
    gameserver::ServerOptions o = options();
    o.api.checkpointPages = 1 << 30;  // no checkpoint: the log's growth is what the saves wrote
    TestGameServer server(o);
    const std::string token = login(server, "saver");
    const auto upload = [&](int n) {
        std::string slots;
        for (int i = 0; i < 300; ++i) slots += (i ? "," : "") + std::to_string(1000 + (i * 7 + n) % 9000);
        return send(server, "v1/user/update/savedata",
                    "{\"savedata\":[{\"type\":\"player_data\",\"data\":{\"LEVEL\":" + std::to_string(n) +
                        ",\"SLOTS\":[" + slots + "]}}]}",
                    token)
            .json()["result"]
            .asInt();
    };
    ASSERT_EQ(upload(0), 0);  // the row made; each upload from here on rewrites it
    const std::uintmax_t before = sizeOf(path() + "-wal");
    for (int n = 1; n <= kSaves; ++n) ASSERT_EQ(upload(n), 0) << n;
    const std::uintmax_t grown = sizeOf(path() + "-wal") - before;
    EXPECT_LE(grown, kSaves * kFrame * 5 / 4) << grown / kSaves << " bytes of log a save";
}

// The transport checks a request's headers before it reads the body, and the API takes its
// word for them: a request over TLS reads no more rows than the same request handed to the API.
TEST_F(StoreFileTest, ARequestsHeadersAreCheckedOnce) {
    std::string token;
    {
        TestGameServer server(options());
        token = login(server, "reader");
    }
    // A restarted server holds neither the token nor its account: the checks read them.
    const auto rowsReadByAPing = [&](bool overTls) -> std::uint64_t {
        TestGameServer server(options());
        gameserver::GameApi& api = server.server().api();
        std::string why;
        EXPECT_TRUE(api.loadState(&why)) << why;
        const std::uint64_t before = api.storeRowsRead();
        Json::Value reply;
        if (overTls) {
            reply = send(server, "v1/user/ping", "{}", token).json();
        } else {
            gameserver::parseJson(
                api.handle({"POST", "/api/v1/user/ping", {{"X-API-KEY", m_key}, {"Authorization", "Bearer " + token}}, "{}"})
                    .body,
                &reply, nullptr);
        }
        EXPECT_EQ(reply["result"].asInt(), 0) << reply;
        return api.storeRowsRead() - before;
    };
    const std::uint64_t direct = rowsReadByAPing(false);
    EXPECT_GT(direct, 0u);
    EXPECT_EQ(rowsReadByAPing(true), direct);
}

TEST_F(StoreFileTest, ARequestWritesOnlyTheRowsItChanges) {
    gameserver::ServerOptions o = options();
    Json::Value mail(Json::objectValue);
    mail["title"]["en"] = "Welcome";
    mail["desc"]["en"] = "A gift";
    mail["reward"][0]["index"] = 300002;
    mail["reward"][0]["value"] = 500;
    for (int i = 0; i < 3; ++i) o.api.seedMails.append(mail);
    o.api.seedAssets["300001"] = 5;
    o.api.seedAssets["300019"] = 3000;
    o.api.seedSaves["gear"]["fill"] = std::string(4000, 'g');
    TestGameServer server(o);
    server.server().api().clock().hold(1'800'000'000);  // a login in the same second changes nothing
    // A guild of three, the steady player among them.
    std::string founder = login(server, "founder");
    Json::Value made = send(server, "v1/guild/create", R"({"name":"Steady","flag":1,"emblem":1})", founder).json();
    const std::string guild = "\"guild_id\":" + std::to_string(made["data"]["guild"]["id"].asInt());
    for (const char* player : {"steady", "third"})
        ASSERT_EQ(send(server, "v1/guild/join", "{" + guild + "}", login(server, player)).json()["result"].asInt(), 0);
    login(server, "steady");
    // Every row written to these tables from now on is counted by the file itself.
    std::string triggers = "CREATE TABLE writes (tbl TEXT NOT NULL);";
    for (const char* table : {"accounts", "saves", "assets", "mails", "decks", "rankings", "guilds", "guild_members"})
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            triggers += std::string("CREATE TRIGGER count_") + table + "_" + op + " AFTER " + op + " ON " + table +
                        " BEGIN INSERT INTO writes VALUES ('" + table + "'); END;";
    sql(triggers);
    const auto written = [&] {
        std::string tables;
        sqlite3* db = nullptr;
        if (sqlite3_open(path().c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(db, "SELECT tbl FROM writes ORDER BY rowid", -1, &q, nullptr);
            while (q && sqlite3_step(q) == SQLITE_ROW)
                tables += std::string(tables.empty() ? "" : " ") + reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            sqlite3_finalize(q);
            sqlite3_exec(db, "DELETE FROM writes", nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
        return tables;
    };
    struct Case {
        const char* what;
        std::function<void(const std::string& token)> request;
        const char* rows;  // the tables of the rows written, in order
    };
    std::string token;
    const Case cases[] = {
        {"a login", [&](const std::string&) { token = login(server, "steady"); }, "accounts"},
        {"an unchanged login", [&](const std::string&) { token = login(server, "steady"); }, ""},
        {"one counter set",
         [&](const std::string& t) {
             send(server, "v1/user/update_assets", R"({"assets":[{"index":300001,"value":9}]})", t);
         },
         "assets"},
        {"a save upload",
         [&](const std::string& t) {
             send(server, "v1/user/update/savedata", R"({"savedata":[{"type":"gear","data":{"N":1}}]})", t);
         },
         "saves"},
        {"a donation",
         [&](const std::string& t) {
             send(server, "v1/guild/update_exp", "{" + guild + ",\"exp\":5,\"gain_id\":\"g1\"}", t);
         },
         "guilds guild_members"},
        {"a notice edited", [&](const std::string&) {
             send(server, "v1/guild/edit", "{" + guild + ",\"flag\":1,\"emblem\":1,\"notice\":\"Hi\"}", founder);
         },
         "guilds"},
        // The member after the one who left moves up; the last place goes.
        {"a member leaving", [&](const std::string& t) { send(server, "v1/guild/leave", "{" + guild + "}", t); },
         "accounts guild_members guild_members"},
    };
    server.server().api().clock().advance(60);
    for (const Case& c : cases) {
        c.request(token);
        EXPECT_EQ(written(), c.rows) << c.what;
    }
}

TEST_F(StoreFileTest, SaveDocumentsAreReadWhenAskedForAndMayLeaveMemory) {
    gameserver::ServerOptions o = options();
    o.api.saveCacheBytes = 1;  // every change lets the committed documents go from memory
    auto upload = [&](TestGameServer& server, const std::string& token, int n) {
        return send(server, "v1/user/update/savedata",
                    "{\"savedata\":[{\"type\":\"progress\",\"data\":{\"N\":" + std::to_string(n) + "}}]}", token)
            .json()["result"]
            .asInt();
    };
    auto download = [&](TestGameServer& server, const std::string& token) {
        return send(server, "v1/user/get/savedata", R"({"savedata":["progress"]})", token).json();
    };
    std::string a, b;
    {
        TestGameServer server(o);
        a = login(server, "reader");
        b = login(server, "damaged");
        ASSERT_EQ(upload(server, a, 1), 0);
        ASSERT_EQ(upload(server, b, 1), 0);
    }
    sql("UPDATE saves SET doc='{\"N\":' WHERE account=(SELECT id FROM accounts WHERE player_id='damaged')");
    // A damaged document stops only its own account's reads, not the start.
    TestGameServer server(o);
    EXPECT_EQ(download(server, a)["data"]["progress"]["N"].asInt(), 1);
    EXPECT_EQ(download(server, b)["result"].asInt(), -9999);
    EXPECT_NE(server.log().find("unreadable save document progress"), std::string::npos) << server.log();

    struct Step {
        const char* what;
        bool commitWorks;
        int n, uploaded, downloaded;
    } steps[] = {
        {"an upload, then its documents dropped", true, 2, 0, 2},
        {"an upload whose commit fails", false, 3, 1, 2},
        {"an upload after it", true, 4, 0, 4},
    };
    for (const Step& s : steps) {
        server.server().api().setCommitGate([&] { return s.commitWorks; });
        EXPECT_EQ(upload(server, a, s.n), s.uploaded) << s.what;
        server.server().api().setCommitGate(nullptr);
        login(server, "another");  // a change: the documents of the others go from memory
        EXPECT_EQ(download(server, a)["data"]["progress"]["N"].asInt(), s.downloaded) << s.what;
    }
}

TEST_F(StoreFileTest, AccountsAndBoardsAreReadOnlyWhenAskedForAndRankAsBeforeTheRestart) {
    constexpr int kFillerBoards = 20, kFillerAccounts = 100;
    auto top = [&](TestGameServer& server, const std::string& token, const std::string& board) {
        Json::Value data = send(server, "v1/ranking/get/toprankers", "{\"type\":\"" + board + "\"}", token).json()["data"];
        data.removeMember("my_league");
        return data;
    };
    auto bossDamage = [&](TestGameServer& server, const std::string& token, int damage) {
        return send(server, "v1/ranking/worldboss/update_damage",
                    "{\"worldboss_id\":1,\"damage\":\"" + std::to_string(damage) + "\",\"fight_id\":\"f1\"}", token)
            .json();
    };
    std::string tokens[3];
    Json::Value before[3];
    {
        TestGameServer server(options());
        for (int i = 0; i < 3; ++i) tokens[i] = login(server, "ranker" + std::to_string(i));
        // Accounts and boards nobody asks for after the restart: a start that read them would show.
        server.server().api().withState([](gameserver::State& s) {
            for (int i = 0; i < kFillerAccounts; ++i) {
                gameserver::Account& a = s.accounts[s.nextAccountId];
                a.id = s.nextAccountId++;
                a.playerId = "filler" + std::to_string(i);
                for (int k = 0; k < 3; ++k) a.assets[300001 + k] = k;
            }
            for (int b = 0; b < kFillerBoards; ++b)
                for (const auto& [id, a] : s.accounts) s.rankings["filler" + std::to_string(b)][id] = id * 10 + b;
        });
        // A tie: the older account ranks first.
        const int scores[3] = {50, 70, 50};
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(send(server, "v1/ranking/update", "{\"type\":\"stage\",\"score\":" + std::to_string(scores[i]) + "}",
                           tokens[i])
                          .json()["result"]
                          .asInt(),
                      0);
        for (int i = 0; i < 3; ++i) before[i] = top(server, tokens[i], "stage");
        ASSERT_EQ(before[1]["my_rank"].asInt(), 0) << before[1];
        ASSERT_EQ(before[2]["my_rank"].asInt(), 2) << before[2];
        ASSERT_EQ(bossDamage(server, tokens[0], 100)["result"].asInt(), 0);
    }
    TestGameServer server(options());
    // The store opens with the first request.
    ASSERT_EQ(send(server, "v1/user/ping", "{}", tokens[0]).json()["result"].asInt(), 0);
    const std::uint64_t atStart = server.server().api().storeRowsRead();
    EXPECT_GT(atStart, 0u);
    EXPECT_LT(atStart, 20u) << "the start read accounts or boards";
    EXPECT_EQ(top(server, tokens[2], "stage"), before[2]);
    // The board's three rows and the rankers' accounts, nothing of the others.
    EXPECT_LT(server.server().api().storeRowsRead() - atStart, 20u);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(top(server, tokens[i], "stage"), before[i]) << i;
    // The world boss's board brings the fights it counted: a retry of one adds nothing.
    ASSERT_EQ(bossDamage(server, tokens[0], 100)["result"].asInt(), 0);
    const Json::Value enter = send(server, "v1/ranking/worldboss/enter", "{}", tokens[0]).json();
    EXPECT_EQ(enter["data"]["my_score"].asUInt64(), 100u) << enter;
    EXPECT_EQ(enter["data"]["worldboss_damage"].asString(), "100") << enter;
}

TEST_F(StoreFileTest, SeedingAgainAtARestartWritesNoRow) {
    Json::Value seed, rankers;
    ASSERT_TRUE(gameserver::parseJson(testsupport::readFile(std::string(testsupport::serverConfigDir()) + "/guilds.json"), &seed,
                                      nullptr));
    ASSERT_TRUE(gameserver::parseJson(testsupport::readFile(std::string(testsupport::serverConfigDir()) + "/population.json"),
                                      &rankers, nullptr));
    std::string error;
    {
        TestGameServer server(options());
        ASSERT_TRUE(server.server().api().seedGuilds(seed, &error)) << error;
        ASSERT_TRUE(server.server().api().seedTowerRankers(rankers, &error)) << error;
        // A guild of a player's own, which a later seed has no business writing either.
        const std::string token = login(server, "founder");
        ASSERT_EQ(send(server, "v1/guild/create", R"({"name":"Own","flag":1,"emblem":2})", token).json()["result"].asInt(),
                  0);
    }
    std::string triggers = "CREATE TABLE writes (tbl TEXT NOT NULL);";
    for (const char* table : {"guilds", "guild_members", "accounts", "saves"})
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            triggers += std::string("CREATE TRIGGER count_") + table + "_" + op + " AFTER " + op + " ON " + table +
                        " BEGIN INSERT INTO writes VALUES ('" + table + "'); END;";
    sql(triggers);
    TestGameServer server(options());
    // The bots of both seeds are in the file, not in memory: they are looked for there.
    ASSERT_TRUE(server.server().api().seedGuilds(seed, &error)) << error;
    ASSERT_TRUE(server.server().api().seedTowerRankers(rankers, &error)) << error;
    server.server().api().saveState(&error);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*), (SELECT COUNT(*) FROM guilds) FROM writes", -1, &q, nullptr);
    ASSERT_TRUE(q && sqlite3_step(q) == SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q, 0), 0) << "rows written by a seed that found its guilds";
    EXPECT_EQ(sqlite3_column_int(q, 1), static_cast<int>(seed["guilds"].size()) + 1);
    sqlite3_finalize(q);
    sqlite3_close(db);
}

TEST_F(StoreFileTest, AnAccountLeftOutOfMemoryIsReadBackAndAnswersAsBefore) {
    gameserver::ServerOptions o = options();
    o.api.accountCacheCount = 0;  // every change lets the committed accounts go from memory
    auto user = [&](TestGameServer& server) {
        const Json::Value reply = send(server, "v1/auth/login", R"({"player_id":"keeper"})").json();
        Json::Value seen = reply["data"]["user"];
        seen["mails"] = reply["data"]["mails"];
        return seen;
    };
    auto rename = [&](TestGameServer& server, const std::string& token, const char* name) {
        return send(server, "v1/user/change_nickname", std::string("{\"nickname\":\"") + name + "\"}", token)
            .json()["result"]
            .asInt();
    };
    std::string token;
    Json::Value before;
    {
        TestGameServer server(o);
        token = login(server, "keeper");
        ASSERT_EQ(send(server, "v1/user/update_assets", R"({"assets":[{"index":300001,"value":7}]})", token)
                      .json()["result"]
                      .asInt(),
                  0);
        ASSERT_EQ(rename(server, token, "Kept"), 0);
        login(server, "another");  // a change: the keeper goes from memory
        before = user(server);
        ASSERT_EQ(before["nickname"].asString(), "Kept") << before;
        // The reply's token is the one that holds from now on.
        token = login(server, "keeper");
    }
    TestGameServer server(o);
    gameserver::GameApi& api = server.server().api();
    // Its token finds it, read back on a reader's request too.
    EXPECT_EQ(send(server, "v1/mails/refresh", "{}", token).json()["data"]["mails"], before["mails"]);
    login(server, "another");
    // A failed commit undoes the change made to the record read back.
    api.setCommitGate([] { return false; });
    EXPECT_EQ(rename(server, token, "Lost"), 1);
    api.setCommitGate(nullptr);
    EXPECT_EQ(user(server), before);
    EXPECT_EQ(send(server, "v1/user/ping", "{}", token).json()["result"].asInt(), 0);
    bool held = false;
    api.withState([&](gameserver::State& s) { held = s.accounts.size() == 2; });
    EXPECT_TRUE(held) << "every account is there for a whole-state edit";
}

}  // namespace
