// The full session (content/sessions/full.txt): the host plays it as a child process against
// the local game server, itself a child on a free loopback port, through a restart whose boot
// restores every document; and the same session while the server fails, delays or drops a
// tenth of the requests, recovered by the host.
#include <gtest/gtest.h>

#include <json/json.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SessionRunFiles.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Child = testsupport::ChildProcess;
using sessionrun::maskClockStamps;
using sessionrun::parse;
using sessionrun::playerAccount;
using sessionrun::sessionFile;

constexpr long long kClockStart = 1767225600;
constexpr const char* kSeed = "66";

// The session's server on a state file of its own, the account seeded at its first login;
// with a fault rate, its injected faults.
class FullSessionServer {
public:
    FullSessionServer(const testsupport::TempDir& dir, double faultRate, int faultSeed) {
        const std::string ca = RX_TEST_CA_DIR, config = RX_SERVER_CONFIG_DIR;
        std::vector<std::string> args{RX_GAMESERVER_BIN,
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
                                      "--saves",
                                      sessionFile("full-saves.json"),
                                      "--assets",
                                      sessionFile("full-assets.json"),
                                      "--clock-start",
                                      std::to_string(kClockStart),
                                      "--guilds",
                                      config + "/guilds.json",
                                      "--arena",
                                      config + "/arena_population.json",
                                      "--population",
                                      config + "/population.json",
                                      "--shop",
                                      config + "/../Data",
                                      "--cdn",
                                      RX_SERVER_CONTENT_DIR,
                                      "--state",
                                      dir.file("state.json"),
                                      "--api-key-file",
                                      dir.file("key")};
        if (faultRate > 0) {
            for (const std::string& a :
                 {std::string("--faults"), std::to_string(faultRate), std::string("--fault-seed"),
                  std::to_string(faultSeed), std::string("--fault-delay-ms"), std::string("2500")})
                args.push_back(a);
        }
        m_child = std::make_unique<Child>(args, dir.file("server.log"));
        std::string first = m_child->line();
        if (first.rfind("gameserver: faults", 0) == 0) first = m_child->line();
        const std::string prefix = "gameserver: listening on https://127.0.0.1:";
        if (first.rfind(prefix, 0) == 0)
            url = "https://127.0.0.1:" + first.substr(prefix.size()) + "/api/";
        else
            error = "server: " + first + testsupport::readFile(dir.file("server.log"));
    }
    // Stops the server; its closing lines.
    std::string stop() {
        m_child->stop();
        std::string out;
        for (std::string l = m_child->line(); !l.empty(); l = m_child->line()) out += l + "\n";
        return out;
    }

    std::string url;
    std::string error;

private:
    std::unique_ptr<Child> m_child;
};

struct SessionRun {
    int exitCode = -1;
    std::string output, errors, serverLog, serverNote;
    int pictures = 0;
    Json::Value before, after, account;
    double wallSeconds = 0;
};

SessionRun playSession(testsupport::TempDir& dir, double faultRate = 0, int faultSeed = 0) {
    SessionRun run;
    testsupport::writeFile(dir.file("key"), testsupport::freshApiKey() + "\n");
    FullSessionServer server(dir, faultRate, faultSeed);
    if (!server.error.empty()) {
        run.errors = server.error;
        return run;
    }
    const std::string ca = RX_TEST_CA_DIR;
    std::vector<std::string> args{RX_IDLEHOST_BIN,
                                  "--server",
                                  server.url,
                                  "--ca",
                                  ca + "/ca.pem",
                                  "--api-key-file",
                                  dir.file("key"),
                                  "--res",
                                  RX_HOST_RESOURCES,
                                  "--writable",
                                  dir.file("host-data/"),
                                  "--clock-start",
                                  std::to_string(kClockStart),
                                  "--seed",
                                  kSeed,
                                  "--pictures",
                                  dir.file("pictures"),
                                  "--checkpoints",
                                  dir.file("checkpoints"),
                                  "--script",
                                  sessionFile("full.txt")};
    if (faultRate > 0) {
        for (const char* a : {"--recover", "--api-timeout-ms", "1500", "--wall-limit", "900"}) args.push_back(a);
    }
    const auto start = std::chrono::steady_clock::now();
    Child host(args, dir.file("host.err"));
    run.exitCode = host.finish(&run.output);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.errors = testsupport::readFile(dir.file("host.err"));
    run.serverNote = server.stop();
    run.serverLog = testsupport::readFile(dir.file("server.log"));
    if (fs::is_directory(dir.file("pictures")))
        for (const auto& f : fs::directory_iterator(dir.file("pictures")))
            run.pictures += f.path().extension() == ".png";
    run.before = parse(testsupport::readFile(dir.file("checkpoints/before.json")));
    run.after = parse(testsupport::readFile(dir.file("checkpoints/after.json")));
    run.account = playerAccount(dir.file("state.json"));
    std::printf("the full session%s took %.1f s of wall time\n", faultRate > 0 ? " under faults" : "", run.wallSeconds);
    return run;
}

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

int captures() {
    int n = 0;
    std::istringstream in(testsupport::readFile(sessionFile("full.txt")));
    for (std::string line; std::getline(in, line);) n += line.rfind("capture ", 0) == 0;
    return n;
}

// What the two dumps may differ in: play seconds and transfer times ("player_battle" "info"),
// the time away that seven hours make ("offline"), and what the dungeons' 6-hour reset and
// their ticket refill change.
Json::Value comparable(Json::Value saves) {
    saves["player_battle"].removeMember("info");
    saves["player_battle"].removeMember("offline");
    saves.removeMember("dungeon");
    maskClockStamps(saves);
    return saves;
}

void expectServerHolds(const SessionRun& run) {
    const Json::Value& saves = run.after["saves"];
    ASSERT_TRUE(saves.isObject());
    for (const std::string& name : saves.getMemberNames()) {
        Json::Value mine = saves[name], theirs = run.account["saves"][name];
        if (name == "player_battle") {
            mine.removeMember("info");
            theirs.removeMember("info");
        }
        // A later save stamps the time again (the leave time moves on by the frames since).
        maskClockStamps(mine);
        maskClockStamps(theirs);
        EXPECT_EQ(mine, theirs) << "the server's copy of \"" << name << "\"";
    }
    const Json::Value& assets = run.after["assets"];
    for (const std::string& id : assets.getMemberNames())
        EXPECT_EQ(assets[id].asInt64(), run.account["assets"][id].asInt64()) << "asset " << id;
    for (const std::string& id : run.account["assets"].getMemberNames()) {
        const int n = std::stoi(id);
        if (n >= 300001 && n <= 300077 && run.account["assets"][id].asInt64() != 0) {
            EXPECT_TRUE(assets.isMember(id)) << "asset " << id << " is on the server only";
        }
    }
}

TEST(FullSession, PlaysThroughARestartWhoseBootRestoresEveryDocument) {
    testsupport::TempDir dir;
    const SessionRun run = playSession(dir);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(run.pictures, captures());
    EXPECT_NE(run.output.find("idlehost: restart: a fresh host goes on after line"), std::string::npos);
    ASSERT_TRUE(run.before.isObject()) << run.output;
    ASSERT_TRUE(run.after.isObject()) << run.output;

    // The script's results, by the reason tags of what the first process granted: the time
    // away, the arena shop, the dungeon payouts (the dia mine's fight and sweep, Fenrir's
    // fight), the events (a spending-event quest, a wheel spin, a seven-day mission, a level
    // pass step, a dice roll, a bingo pull), the daily quests with their count reward, the
    // promotion quest and attendance.
    const Json::Value& tags = run.before["reward_tags"];
    ASSERT_TRUE(tags.isObject()) << run.output;
    auto granted = [&tags](const std::string& prefix) {
        int n = 0;
        for (const std::string& tag : tags.getMemberNames())
            if (tag.rfind(prefix, 0) == 0) n += tags[tag].asInt();
        return n;
    };
    for (const char* tag : {"OLR", "ABuyG", "DR1", "DR0", "EAQR", "ERRR", "E7QR", "ELQR", "EDBR", "EBG", "EDQDR0",
                            "PQR", "E7R"})
        EXPECT_GT(granted(tag), 0) << tag;
    EXPECT_GE(granted("EDQR8"), 3) << "three daily quests claimed before their count reward";
    // The arena's requests: its board read (37), the offered players (38) and their armies
    // (43), the deck sent up (42) and the score after the fight (36); Fenrir's entry (39) and
    // its damage upload (41).
    for (const char* path : {"v1/ranking/get/toprankers", "v1/ranking/get/enemy", "v1/user/get/player_data",
                             "v1/user/update/deck", "v1/ranking/update", "v1/ranking/worldboss/enter",
                             "v1/ranking/worldboss/update_damage"})
        EXPECT_NE(run.serverLog.find(std::string("POST /api/") + path + " "), std::string::npos) << path;
    // The boards and decks they landed on: the score uploads (36) of the arena and the tower,
    // the decks (42) of the arena, the tower and Fenrir, and Fenrir's damage (41).
    const Json::Value state = parse(testsupport::readFile(dir.file("state.json")));
    const std::string me = run.account["id"].asString();
    auto onBoard = [&state, &me](const char* board) {
        for (const Json::Value& row : state["rankings"][board])
            if (row.isArray() && row.size() == 2 && row[0].asString() == me) return row[1].asUInt64();
        return Json::UInt64(0) - 1;
    };
    EXPECT_NE(onBoard("herowar"), Json::UInt64(0) - 1) << "no arena score";
    EXPECT_EQ(onBoard("infinity_tower"), run.before["tower"]["floor"].asUInt64()) << "the tower's floors won";
    EXPECT_GT(onBoard("worldboss"), 0u) << "no Fenrir damage";
    for (const char* deck : {"herowar_deck", "infinity_tower_deck", "worldboss_deck"})
        EXPECT_TRUE(run.account["decks"].isMember(deck)) << deck;
    for (const char* name : {"player_battle", "quest", "skill", "gear", "store", "dungeon", "arena"})
        EXPECT_TRUE(run.before["saves"].isMember(name)) << name;

    // The boot after the restart gave every owner back what it wrote before.
    const Json::Value before = comparable(run.before["saves"]), after = comparable(run.after["saves"]);
    for (const std::string& name : before.getMemberNames())
        EXPECT_EQ(before[name], after[name]) << "\"" << name << "\" after the restart";
    EXPECT_EQ(run.before["account_level"], run.after["account_level"]);
    // Seven hours refill the arena's tickets as they refill the dungeons'.
    EXPECT_EQ(run.before["arena"]["score"], run.after["arena"]["score"]);
    EXPECT_EQ(run.before["arena"]["log"], run.after["arena"]["log"]);
    EXPECT_EQ(run.before["arena"]["tickets"].asInt() + 1, run.after["arena"]["tickets"].asInt());
    EXPECT_EQ(run.before["tower"], run.after["tower"]);

    // With nothing in flight at the end, the server holds what the client holds.
    expectServerHolds(run);
}

class FullSessionUnderFaults : public ::testing::TestWithParam<int> {};

TEST_P(FullSessionUnderFaults, ReachesTheLastStepWithTheServerHoldingWhatTheClientHolds) {
    testsupport::TempDir dir;
    const SessionRun run = playSession(dir, 0.1, GetParam());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors << run.serverLog;
    ASSERT_TRUE(run.after.isObject()) << run.output;
    EXPECT_NE(run.serverLog.find("-> fault:"), std::string::npos) << "no fault was drawn";
    EXPECT_NE(run.serverNote.find("faults ("), std::string::npos) << run.serverNote;
    expectServerHolds(run);
    // Each one-time claim paid once, however often its section was played.
    const std::string log = run.output + run.errors;
    EXPECT_EQ(occurrences(log, "reward OLR 300001 "), 1);
    // A daily quest's reward ("EDQR" and its id) once per quest and item, whichever the replays
    // finished first.
    std::istringstream lines(log);
    std::set<std::string> paid;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("reward EDQR", 0) != 0) continue;
        EXPECT_TRUE(paid.insert(line.substr(0, line.find(" x"))).second) << "paid twice: " << line;
    }
    const std::size_t counted = run.output.find(" carry-overs of unsent saves");
    ASSERT_NE(counted, std::string::npos);
    const std::size_t note = run.output.rfind('\n', counted) + 1;
    std::printf("%s%s", run.output.substr(note, run.output.find('\n', note) - note + 1).c_str(),
                run.serverNote.c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, FullSessionUnderFaults, ::testing::Values(3, 11));

}  // namespace
