// The full session (content/sessions/full.txt): the host plays it as a child process against
// the local game server, itself a child on a free loopback port, through a restart whose boot
// restores every document, while this process plays it up to the restart from the same seed
// and device clock, in-process through the screen driver, and dumps what the host dumps; and
// the same session while the server fails, delays or drops a tenth of the requests, recovered
// by the host.
#include <gtest/gtest.h>

#include <json/json.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "SessionLedger.h"
#include "SessionRunFiles.h"
#include "frame/SessionDriver.h"
#include "platform/JavaSide.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using Child = testsupport::ChildProcess;
using sessionrun::maskClockStamps;
using sessionrun::parse;
using sessionrun::playerAccount;
using sessionrun::sessionFile;

constexpr long long kClockStart = 1767225600;
constexpr const char* kSessionGuild = "Silver Owls";  // scripts/run --session full: the account's guild
constexpr const char* kSeed = "66";

// The session's server on a state file of its own, the account seeded at its first login,
// with the control route (the host holds the server's clock at the game's, and a fault run
// switches its faults off there); with a fault rate, its injected faults.
class FullSessionServer {
public:
    // port 0: a free one.
    FullSessionServer(const testsupport::TempDir& dir, double faultRate, int faultSeed, int port = 0) {
        const std::string ca = testsupport::testCaDir(), config = testsupport::serverConfigDir();
        std::vector<std::string> args{testsupport::gameServerBin(),
                                      "--bind",
                                      "127.0.0.1",
                                      "--port",
                                      std::to_string(port),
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
                                      "--join-guild",
                                      kSessionGuild,
                                      "--arena",
                                      config + "/arena_population.json",
                                      "--population",
                                      config + "/population.json",
                                      "--shop",
                                      config + "/../Data",
                                      "--cdn",
                                      testsupport::serverContentDir(),
                                      "--state",
                                      dir.file("state.json"),
                                      "--api-key-file",
                                      dir.file("key"),
                                      "--control",
                                      "--control-key-file",
                                      dir.file("control-key")};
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
    // Kills the server at once, as a crash would.
    void kill() { m_child.reset(); }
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
    Json::Value start, before, after, account;
    // The server's counters outside the account's documents: the account's score on each
    // ranking board it is on, and its guild's exp and war points with its own member record's.
    Json::Value counters;
    double wallSeconds = 0;
};

Json::Value serverCounters(const Json::Value& state, const Json::Value& account) {
    Json::Value counters(Json::objectValue);
    const Json::UInt64 me = account["id"].asUInt64();
    for (const std::string& board : state["rankings"].getMemberNames())
        for (const Json::Value& row : state["rankings"][board])
            if (row[0].asUInt64() == me) counters["board"][board] = row[1];
    for (const Json::Value& g : state["guilds"]) {
        if (g["id"].asInt64() != account["guild_id"].asInt64()) continue;
        Json::Value& guild = counters["guild"];
        for (const char* key : {"exp", "guildwar_point", "dungeon_index", "dungeon_level", "dungeon_hp"})
            guild[key] = g[key];
        for (const Json::Value& m : g["members"])
            if (m["account_id"].asUInt64() == me)
                for (const char* key : {"point", "guildwar_point", "boss_damage", "dungeon_damage"})
                    guild["me"][key] = m[key];
    }
    return counters;
}

// whilePlaying runs on this thread while the host plays (its output is read meanwhile).
SessionRun playSession(testsupport::TempDir& dir, double faultRate = 0, int faultSeed = 0,
                       const std::vector<std::string>& hostExtras = {},
                       const std::function<void()>& whilePlaying = {}) {
    SessionRun run;
    testsupport::writeFile(dir.file("key"), testsupport::freshApiKey() + "\n");
    testsupport::writeFile(dir.file("control-key"), testsupport::freshApiKey() + "\n");
    FullSessionServer server(dir, faultRate, faultSeed);
    if (!server.error.empty()) {
        run.errors = server.error;
        return run;
    }
    const std::string ca = testsupport::testCaDir();
    std::vector<std::string> args{testsupport::hostBin(),
                                  "--server",
                                  server.url,
                                  "--ca",
                                  ca + "/ca.pem",
                                  "--api-key-file",
                                  dir.file("key"),
                                  "--control-key-file",
                                  dir.file("control-key"),
                                  "--res",
                                  testsupport::buildRoot(),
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
    args.insert(args.end(), hostExtras.begin(), hostExtras.end());
    const auto start = std::chrono::steady_clock::now();
    Child host(args, dir.file("host.err"));
    if (whilePlaying) {
        // The pipe is drained as the host writes, or a full one would hold the host up.
        std::thread reader([&] { run.exitCode = host.finish(&run.output); });
        try {
            whilePlaying();
        } catch (...) {
            reader.join();
            throw;
        }
        reader.join();
    } else {
        run.exitCode = host.finish(&run.output);
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.errors = testsupport::readFile(dir.file("host.err"));
    run.serverNote = server.stop();
    run.serverLog = testsupport::readFile(dir.file("server.log"));
    if (fs::is_directory(dir.file("pictures")))
        for (const auto& f : fs::directory_iterator(dir.file("pictures")))
            run.pictures += f.path().extension() == ".png";
    run.start = parse(testsupport::readFile(dir.file("checkpoints/start.json")));
    run.before = parse(testsupport::readFile(dir.file("checkpoints/before.json")));
    run.after = parse(testsupport::readFile(dir.file("checkpoints/after.json")));
    const Json::Value state = sessionrun::stateDocument(dir.file("state.json"));
    run.account = playerAccount(dir.file("state.json"));
    run.counters = serverCounters(state, run.account);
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

// The rewards of the sample mails that are not permanent: what the mailbox's claim-all pays,
// one grant each; no sample mail has more than kMostMailRewards.
constexpr int kMostMailRewards = 3;
int claimableMailRewards() {
    const Json::Value mails = parse(testsupport::readFile(std::string(testsupport::serverConfigDir()) + "/mails.json"));
    int n = 0;
    for (const Json::Value& m : mails) {
        EXPECT_LE(m["reward"].size(), static_cast<unsigned>(kMostMailRewards));
        if (!m["is_permanent"].asBool()) n += static_cast<int>(m["reward"].size());
    }
    return n;
}

// What seven hours away rewrite in the restarted game, each judged against the downloaded
// documents: the time away itself ("player_battle" "offline"), the play seconds and transfer
// times ("player_battle" "info"), the dungeons' 6-hour reset with Fenrir's ticket refill (the
// whole "dungeon": tickets, the trial's rotation, the reset mark) and the arena's ticket refill,
// which clears its fight log ("arena" "LOG"). checkTheTimeAway looks at what they did; they
// are left out of the comparison of what the boot restored.
struct Rewrite {
    const char* document;
    const char* key;  // null: the whole document
};
constexpr Rewrite kRewrittenByTheTimeAway[] = {
    {"player_battle", "offline"}, {"player_battle", "info"}, {"dungeon", nullptr}, {"arena", "LOG"}};

Json::Value comparable(Json::Value saves) {
    for (const Rewrite& r : kRewrittenByTheTimeAway) {
        if (!r.key)
            saves.removeMember(r.document);
        else if (saves[r.document].isObject())
            saves[r.document].removeMember(r.key);
    }
    maskClockStamps(saves);
    return saves;
}

void checkTheTimeAway(const SessionRun& run) {
    const Json::Value &before = run.before["saves"], &after = run.after["saves"];
    EXPECT_GT(after["dungeon"]["TIMER"].asUInt64(), before["dungeon"]["TIMER"].asUInt64())
        << "the 6-hour reset moves the mark on";
    EXPECT_NE(after["dungeon"]["TRIAL"][0], before["dungeon"]["TRIAL"][0]) << "and the trial's rotation";
    for (const char* key : {"TRIAL", "DUNGEON"})
        EXPECT_EQ(after["dungeon"][key].size(), before["dungeon"][key].size()) << key;
    // Every dungeon but Fenrir (index 0) refills at the reset; none loses a ticket.
    const Json::Value &was = run.before["dungeons"], &is = run.after["dungeons"];
    ASSERT_EQ(was.size(), is.size());
    int refilled = 0;
    for (Json::ArrayIndex i = 0; i < is.size(); ++i) {
        EXPECT_EQ(was[i]["level"], is[i]["level"]) << "dungeon " << i;
        EXPECT_GE(is[i]["tickets"].asInt(), was[i]["tickets"].asInt()) << "dungeon " << i;
        refilled += i > 0 && is[i]["tickets"].asInt() > was[i]["tickets"].asInt();
    }
    EXPECT_GT(refilled, 0) << "the reset refilled the spent tickets";
    // The arena: one ticket back and the fight log cleared with it; its score comes back with the
    // saved arena, though the restarted session does not open the arena's board.
    EXPECT_EQ(run.before["arena"]["tickets"].asInt() + 1, run.after["arena"]["tickets"].asInt());
    EXPECT_EQ(run.before["arena"]["score"], run.after["arena"]["score"]);
    EXPECT_GT(run.before["arena"]["log"].asInt(), 0);
    EXPECT_EQ(run.after["arena"]["log"].asInt(), 0);
    EXPECT_EQ(after["arena"]["LOG"], Json::Value(Json::arrayValue));
    // The seven hours away paid their reward, 60 gold and 3 jewels a minute (the sample
    // table), and cleared the away time; the stage under the lobby adds its kills' gold.
    EXPECT_GT(run.after["reward_tags"]["OLR"].asInt(), 0) << "the restarted game paid the time away";
    EXPECT_EQ(after["player_battle"]["offline"][1].asUInt(), 0u) << "the away time is cleared";
    constexpr long long kAwayMinutes = 7 * 60;
    EXPECT_GE(run.after["assets"]["300001"].asInt64() - run.before["assets"]["300001"].asInt64(), 60 * kAwayMinutes);
    EXPECT_GE(run.after["assets"]["300002"].asInt64() - run.before["assets"]["300002"].asInt64(), 3 * kAwayMinutes);
}

// The account grows: its level or its experience rose from the boot's dump to the last before
// the restart (the magic box's sale pays experience).
void checkTheAccountGrew(const SessionRun& run) {
    ASSERT_TRUE(run.start.isObject());
    ASSERT_TRUE(run.start.isMember("account_exp"));
    const long long level0 = run.start["account_level"].asInt64(), exp0 = run.start["account_exp"].asInt64();
    const long long level1 = run.before["account_level"].asInt64(), exp1 = run.before["account_exp"].asInt64();
    EXPECT_TRUE(level1 > level0 || (level1 == level0 && exp1 > exp0))
        << "level " << level0 << " exp " << exp0 << " at the start, level " << level1 << " exp " << exp1 << " before";
}

// A number, or a number's text (the big counters).
bool numberOf(const Json::Value& v, long double* out) {
    if (v.isNumeric() && !v.isBool()) {
        *out = v.asDouble();
        return true;
    }
    if (!v.isString() || v.asString().empty()) return false;
    for (char c : v.asString())
        if (c < '0' || c > '9') return false;
    *out = std::stold(v.asString());
    return true;
}

// The restarted game holds what the first one dumped: the same keys, values and lengths,
// except counters of play, which may only have moved on (the stage battle under the lobby
// fights on after the boot while the boot's uploads go up, and its kills count toward the
// quests). A document the boot did not restore shows as start values: keys gone, counts
// back at zero.
void expectRestored(const Json::Value& was, const Json::Value& is, const std::string& where) {
    long double a = 0, b = 0;
    if (numberOf(was, &a) && numberOf(is, &b)) {
        EXPECT_GE(b, a) << where << " went back";
        return;
    }
    ASSERT_EQ(was.type(), is.type()) << where;
    if (was.isObject()) {
        EXPECT_EQ(was.getMemberNames(), is.getMemberNames()) << where;
        for (const std::string& key : was.getMemberNames())
            if (is.isMember(key)) expectRestored(was[key], is[key], where + "/" + key);
    } else if (was.isArray()) {
        ASSERT_EQ(was.size(), is.size()) << where;
        for (Json::ArrayIndex i = 0; i < was.size(); ++i)
            expectRestored(was[i], is[i], where + "/" + std::to_string(i));
    } else {
        EXPECT_EQ(was, is) << where;
    }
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

// The ledger's verdict on a run, printed: the server's counters at the end are the seeded ones
// plus every grant and spend the host's processes logged, exactly, for every counter.
void expectTheLedgerHolds(const SessionRun& run) {
    const Json::Value start = parse(testsupport::readFile(sessionFile("full-assets.json")));
    const host::Ledger ledger = host::readLedger(run.output);
    std::printf("%s", host::ledgerVerdict(start, run.account["assets"], ledger).c_str());
    EXPECT_GT(ledger.entries, 0) << "no ledger line";
    EXPECT_EQ(host::ledgerDifferences(start, run.account["assets"], ledger), "")
        << "the server's counters are not the start and the ledger";
}

// A phone taller than the default view, and a smaller one on which the design scales down (to
// 0.91), each a test of its own: the script's taps find their buttons where that screen lays
// them out, and nothing of a capture lies out of place.
class FullSessionOnAPhone : public ::testing::TestWithParam<const char*> {};

TEST_P(FullSessionOnAPhone, PlaysToItsEndWithEveryCaptureInPlace) {
    testsupport::TempDir dir;
    const SessionRun run = playSession(dir, 0, 0, {"--size", GetParam()});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(sessionrun::layoutFindings(run.output), "");
    EXPECT_EQ(run.pictures, captures());
}

INSTANTIATE_TEST_SUITE_P(Phones, FullSessionOnAPhone, ::testing::Values("720x1600", "720x1280"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("Tall") : std::string("Small");
                         });

// The session's server as this process plays on it, seeded as the host's server child is (and
// as scripts/run starts it): the account's seeds beside the sample mails, guilds and the
// arena's and the tower's populations.
std::unique_ptr<testsupport::TestGameServer> inProcessServer() {
    const std::string config = testsupport::serverConfigDir();
    gameserver::ServerOptions options = sessiontest::sessionServerOptions("full");
    options.api.seedGuild = kSessionGuild;
    options.api.seedMails = sessiontest::readJsonFile(config + "/mails.json");
    options.api.arenaPopulation = sessiontest::readJsonFile(config + "/arena_population.json");
    auto server = std::make_unique<testsupport::TestGameServer>(options);
    std::string error;
    if (!server->server().api().seedGuilds(sessiontest::readJsonFile(config + "/guilds.json"), &error) ||
        !server->server().api().seedTowerRankers(sessiontest::readJsonFile(config + "/population.json"), &error))
        throw std::runtime_error("full session server: " + error);
    return server;
}

// The script's steps and the line of its restart (0 when it has none).
struct Script {
    std::vector<host::SessionStep> steps;
    int restartLine = 0;
};

Script loadTheScript() {
    Script script;
    std::string error;
    EXPECT_TRUE(host::loadSessionScript(sessionFile("full.txt"), &script.steps, &error)) << error;
    for (const host::SessionStep& s : script.steps)
        if (s.kind == host::SessionStep::Kind::Restart && script.restartLine == 0) script.restartLine = s.line;
    return script;
}

// What this process played of the script: up to its restart, where the player stops.
struct InProcessRun {
    bool played = false;
    std::string error;
    int restartLine = 0;
    bool uploadsFinished = false;
    std::map<std::string, std::string> checkpoints;
};

// What two runs of one session cannot share: the play seconds and the transfer times
// ("player_battle" "info") count wall time, and the clock stamps follow the server's clock,
// which runs in real time from the login on; so do the seconds the hunting timer ran between
// its start and its pause ("hunting" "REMAIN_TIME"), since each ping sets the game clock to the
// server's again.
Json::Value comparableDump(Json::Value dump) {
    dump["saves"]["player_battle"].removeMember("info");
    dump["saves"]["hunting"].removeMember("REMAIN_TIME");
    maskClockStamps(dump);
    return dump;
}

// The host's "before" checkpoint is the state this process dumped at the same step, so the
// in-process target stands for the host in the session tests.
void expectTheHostDumpedWhatThisProcessDumped(const InProcessRun& mine, int restartLine, const SessionRun& run) {
    ASSERT_TRUE(mine.played) << mine.error;
    EXPECT_EQ(mine.restartLine, restartLine);
    EXPECT_TRUE(mine.uploadsFinished) << "the last uploads";
    ASSERT_TRUE(mine.checkpoints.count("before"));
    const Json::Value inProcess = comparableDump(parse(mine.checkpoints.at("before")));
    const Json::Value hosted = comparableDump(run.before);
    ASSERT_TRUE(inProcess.isObject());
    ASSERT_TRUE(hosted.isObject()) << run.output;
    EXPECT_EQ(inProcess.getMemberNames(), hosted.getMemberNames());
    for (const std::string& key : hosted.getMemberNames()) {
        if (key == "saves") continue;
        EXPECT_EQ(inProcess[key], hosted[key]) << "\"" << key << "\"";
    }
    const Json::Value &mySaves = inProcess["saves"], &hostSaves = hosted["saves"];
    EXPECT_EQ(mySaves.getMemberNames(), hostSaves.getMemberNames());
    for (const std::string& name : hostSaves.getMemberNames())
        EXPECT_EQ(mySaves[name], hostSaves[name]) << "the document \"" << name << "\"";
    std::printf("the \"before\" dumps agree: %u documents and %u other fields\n", hostSaves.size(), hosted.size() - 1);
    // The session's results are in it: the arena fought, the tower climbed.
    EXPECT_GT(hosted["arena"]["log"].asInt(), 0);
    EXPECT_GT(hosted["tower"]["floor"].asInt(), 0);
}

// The sample content as scripts/run has it, for the in-process run beside the host's.
class FullSession : public sessiontest::SessionOnServer {
protected:
    FullSession() : SessionOnServer("full", kClockStart) {}

    // The script in this process through the screen driver, from the host's seed and device
    // clock, against a server of its own seeded as the host's; the player stops at the restart.
    InProcessRun playUpToTheRestart(const Script& script) {
        InProcessRun mine;
        std::unique_ptr<testsupport::TestGameServer> onMine = inProcessServer();
        titletest::pointClientAt(*onMine, keys);
        sessiontest::seedAsTheHost(static_cast<unsigned>(std::atoi(kSeed)));
        platform::JavaSide::getInstance()->install();
        testsupport::ScreenDriver driver(testsupport::ScreenDriver::kApplication);
        sessiontest::DriverTarget target(&driver, &clock.clock(), &onMine->server().api().clock());
        host::SessionPlayer player(&target);
        mine.played = player.run(script.steps, &mine.error);
        mine.restartLine = player.restartLine();
        mine.checkpoints = target.checkpoints;
        mine.uploadsFinished = sessiontest::finishUploads(driver);
        return mine;
    }
};

// The host's run and this process's first half at once: the session is played once in each
// way, and every check of either is made here.
TEST_F(FullSession, PlaysThroughARestartWhoseBootRestoresEveryDocument) {
    const Script script = loadTheScript();
    ASSERT_GT(script.restartLine, 0) << "the session restarts";
    testsupport::TempDir dir;
    InProcessRun mine;
    const SessionRun run = playSession(dir, 0, 0, {}, [&] { mine = playUpToTheRestart(script); });
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    expectTheHostDumpedWhatThisProcessDumped(mine, script.restartLine, run);
    EXPECT_EQ(sessionrun::layoutFindings(run.output), "");
    EXPECT_EQ(run.pictures, captures());
    EXPECT_NE(run.output.find("idlehost: restart: a fresh host goes on after line"), std::string::npos);
    ASSERT_TRUE(run.before.isObject()) << run.output;
    ASSERT_TRUE(run.after.isObject()) << run.output;

    // The script's results, by the reason tags of what the first process granted: the time
    // away, the arena shop, the dungeon payouts (the dia mine's fight and sweep, Fenrir's
    // fight), the events (a spending-event quest, a wheel spin, a seven-day mission, a level
    // pass step, a dice roll, a bingo pull), the daily quests with their count reward, the
    // promotion quest, attendance and the guild's free donation.
    const Json::Value& tags = run.before["reward_tags"];
    ASSERT_TRUE(tags.isObject()) << run.output;
    auto granted = [&tags](const std::string& prefix) {
        int n = 0;
        for (const std::string& tag : tags.getMemberNames())
            if (tag.rfind(prefix, 0) == 0) n += tags[tag].asInt();
        return n;
    };
    for (const char* tag : {"OLR", "ABuyG", "DR1", "DR0", "EAQR", "ERRR", "E7QR", "ELQR", "EBG", "EDQDR0", "PQR",
                            "E7R", "GDNR"})
        EXPECT_GT(granted(tag), 0) << tag;
    // The dice roll pays only where it lands (the seeded dice decide): its mark is the board's
    // roll count and the piece off the start.
    const Json::Value& dice = run.before["saves"]["dice_board"]["STATUS"];
    EXPECT_EQ(dice[0].asInt(), 1) << "one dice roll";
    EXPECT_GT(dice[2].asInt(), 0) << "the piece moved off the start";
    EXPECT_GE(granted("EDQR8"), 3) << "three daily quests claimed before their count reward";
    // The mailbox's claim-all: the mails that are not permanent paid each of their rewards (a
    // tag "M" and the mail's id) and were deleted on the server; the permanent ones stay.
    EXPECT_EQ(granted("M"), claimableMailRewards());
    for (const Json::Value& m : run.account["mails"])
        EXPECT_TRUE(m["is_permanent"].asBool()) << "mail " << m["id"] << " is still in the box";
    // The arena's requests: its board read (37), the offered players (38) and their armies
    // (43), the deck sent up (42) and the score after the fight (36); Fenrir's entry (39) and
    // its damage upload (41).
    for (const char* path : {"v1/ranking/get/toprankers", "v1/ranking/get/enemy", "v1/user/get/player_data",
                             "v1/user/update/deck", "v1/ranking/update", "v1/ranking/worldboss/enter",
                             "v1/ranking/worldboss/update_damage"})
        EXPECT_NE(run.serverLog.find(std::string("POST /api/") + path + " "), std::string::npos) << path;
    // The boards and decks they landed on: the score uploads (36) of the arena and the tower,
    // the decks (42) of the arena, the tower and Fenrir, and Fenrir's damage (41).
    const Json::Value state = sessionrun::stateDocument(dir.file("state.json"));
    const std::string me = run.account["id"].asString();
    auto onBoard = [&state, &me](const char* board) {
        for (const Json::Value& row : state["rankings"][board])
            if (row.isArray() && row.size() == 2 && row[0].asString() == me) return row[1].asUInt64();
        return Json::UInt64(0) - 1;
    };
    // The arena fight is won, and its score is on the board.
    EXPECT_GT(run.before["arena"]["score"].asInt64(), 0) << "the arena fight is not won";
    EXPECT_EQ(onBoard("herowar"), run.before["arena"]["score"].asUInt64()) << "the arena score";
    EXPECT_EQ(onBoard("infinity_tower"), run.before["tower"]["floor"].asUInt64()) << "the tower's floors won";
    EXPECT_GT(onBoard("worldboss"), 0u) << "no Fenrir damage";
    for (const char* deck : {"herowar_deck", "infinity_tower_deck", "worldboss_deck"})
        EXPECT_TRUE(run.account["decks"].isMember(deck)) << deck;
    for (const char* name : {"player_battle", "quest", "skill", "gear", "store", "dungeon", "arena"})
        EXPECT_TRUE(run.before["saves"].isMember(name)) << name;

    checkTheAccountGrew(run);
    // Seven hours passed for the game and the server alike: the resets and refills they bring
    // ran once, against the downloaded documents, and the time away paid its reward.
    checkTheTimeAway(run);
    // The boot after the restart gave every owner back what it wrote before.
    const Json::Value before = comparable(run.before["saves"]), after = comparable(run.after["saves"]);
    EXPECT_EQ(before.getMemberNames(), after.getMemberNames());
    for (const std::string& name : before.getMemberNames())
        expectRestored(before[name], after[name], name);
    EXPECT_EQ(run.before["account_level"], run.after["account_level"]);
    EXPECT_EQ(run.before["tower"], run.after["tower"]);

    // With nothing in flight at the end, the server holds what the client holds, and what the
    // run granted and spent.
    expectServerHolds(run);
    expectTheLedgerHolds(run);
}

// A fault run of CI: the server's fault rate and seed, and whether the seed is known to fail a
// synchronisation into a carry-over.
struct FaultSeed {
    double rate;
    int seed;
    bool carryOver;
};
void PrintTo(const FaultSeed& s, std::ostream* out) { *out << "rate " << s.rate << ", seed " << s.seed; }
class FullSessionUnderFaults : public ::testing::TestWithParam<FaultSeed> {};

// The closing figures of each host process of a fault run ("N sections played again, M
// carry-overs of unsent saves, K sent"), summed.
struct Recoveries {
    int replays = 0, carryOvers = 0, sent = 0, processes = 0;
};

Recoveries recoveries(const std::string& output) {
    Recoveries r;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        int replays = 0, carried = 0, sent = 0;
        if (std::sscanf(line.c_str(),
                        "idlehost: recovery: %d sections played again, %d carry-overs of unsent saves, %d sent",
                        &replays, &carried, &sent) != 3)
            continue;
        r.replays += replays, r.carryOvers += carried, r.sent += sent, ++r.processes;
    }
    return r;
}

// The grants of a run by reason tag, summed over its host processes (each prints its own).
std::map<std::string, int> grantedTags(const std::string& output) {
    std::map<std::string, int> tags;
    std::istringstream lines(output);
    char tag[64];
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        if (std::sscanf(line.c_str(), "idlehost: granted %63s x%d", tag, &count) == 2) tags[tag] += count;
    return tags;
}

// What every fault run must reach: the last step, the server holding what the client holds,
// each one-time claim paid once, every carry-over sent. The CI seeds draw a failed
// synchronisation (carryOverDrawn); a sweep's seed may draw none.
void expectRecovered(const SessionRun& run, bool carryOverDrawn = true) {
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors << run.serverLog;
    // The last step was played, after the faults went off for the final ones.
    ASSERT_TRUE(run.after.isObject()) << run.output;
    EXPECT_NE(run.output.find("script done"), std::string::npos);
    const std::size_t off = run.output.find("idlehost: the server's faults are off");
    ASSERT_NE(off, std::string::npos) << run.output;
    EXPECT_LT(off, run.output.rfind(": checkpoint after")) << "the faults go off before the last steps";
    EXPECT_NE(run.serverLog.find("faults at 0.000000 from here on"), std::string::npos);
    EXPECT_NE(run.serverLog.find("-> fault:"), std::string::npos) << "no fault was drawn";
    EXPECT_NE(run.serverNote.find("faults ("), std::string::npos) << run.serverNote;

    // Every document and asset counter the client holds is the server's, and every counter is
    // what the run granted and spent.
    expectServerHolds(run);
    expectTheLedgerHolds(run);
    // The arena score the client holds is the board's, also in a host that never opened the
    // arena (a fresh one after the game closed itself, and the one after the restart).
    const unsigned long long arenaBoard = run.counters["board"]["herowar"].asUInt64();
    EXPECT_GT(arenaBoard, 0u) << "the arena fight is not won";
    EXPECT_EQ(run.before["arena"]["score"].asUInt64(), arenaBoard) << "the arena score before the restart";
    EXPECT_EQ(run.after["arena"]["score"].asUInt64(), arenaBoard) << "the arena score after it";

    // Each one-time claim paid once, however often its section was played, and marked in its
    // record on the server: the time-away reward ("OLR", once for each time away: the two hours
    // before the first boot and the seven before the restart) with the away time cleared, and each
    // daily quest's reward ("EDQR" and its id) with the quest's taken flag.
    const std::string log = run.output + run.errors;
    EXPECT_EQ(occurrences(log, "reward OLR 300001 "), 2);
    // The seven hours move the clocks once, however many fresh hosts it takes to boot after them.
    EXPECT_EQ(occurrences(log, "idlehost: the device clock moved on 25200 s"), 1) << "the time away taken again";
    EXPECT_EQ(run.account["saves"]["player_battle"]["offline"][1].asUInt(), 0u) << "the away time is cleared";
    std::istringstream lines(log);
    std::set<std::string> paid;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("reward EDQR", 0) != 0) continue;
        const std::string claim = line.substr(0, line.find(" x"));
        EXPECT_TRUE(paid.insert(claim).second) << "paid twice: " << line;
        const std::string quest = claim.substr(11, claim.find(' ', 11) - 11);
        EXPECT_EQ(run.account["saves"]["quest"]["DAILY"][quest][1].asInt(), 1) << "quest " << quest << " taken";
    }
    EXPECT_FALSE(paid.empty()) << "the daily quest's claim";
    // Each mail's rewards paid once on the client (a tag "M" and the mail's id), however often
    // the mailbox's section was played, summed over the host processes (a game that closed
    // itself goes on in a fresh one).
    int mailRewards = 0;
    for (const auto& [tag, count] : grantedTags(run.output)) {
        if (tag.rfind('M', 0) != 0) continue;
        mailRewards += count;
        EXPECT_LE(count, kMostMailRewards) << "mail " << tag << " paid twice";
    }
    EXPECT_EQ(mailRewards, claimableMailRewards());
    // Each mail granted once on the server: a mail whose rewards were taken is marked so, once.
    std::set<std::string> mails;
    for (const Json::Value& m : run.account["mails"]) {
        EXPECT_TRUE(mails.insert(m["id"].asString()).second) << "mail " << m["id"] << " twice";
        EXPECT_GE(m["status"].asInt(), 0);
        EXPECT_LE(m["status"].asInt(), 2);
    }

    // What failed synchronisations kept went up at a later login: every carry-over began in a
    // process was sent in it.
    const Recoveries r = recoveries(run.output);
    EXPECT_GE(r.processes, 2) << "the restart's fresh host reports too";
    if (carryOverDrawn) {
        EXPECT_GE(r.carryOvers, 1) << "no synchronisation failed into a carry-over";
    }
    EXPECT_EQ(r.sent, r.carryOvers) << "a carry-over of unsent saves was never sent";
    std::printf("%d sections played again, %d carry-overs of unsent saves (%d sent) in %d host processes\n%s",
                r.replays, r.carryOvers, r.sent, r.processes, run.serverNote.c_str());
}

TEST_P(FullSessionUnderFaults, ReachesTheLastStepWithTheServerHoldingWhatTheClientHolds) {
    testsupport::TempDir dir;
    expectRecovered(playSession(dir, GetParam().rate, GetParam().seed), GetParam().carryOver);
}

// Seeds 3 and 12 at a tenth fail a synchronisation into a carry-over and make sections replay
// with the session as it is written (the draws follow the script's requests); the others play
// what a tenth or a fifth of failed requests draws, each run a test of its own so that they run
// side by side. At a fifth, seeds 1 to 3 end the game at the boot after the restart, more than
// once: each fresh host goes on after the time away, which must be taken once.
INSTANTIATE_TEST_SUITE_P(Seeds, FullSessionUnderFaults,
                         ::testing::Values(FaultSeed{0.1, 3, true}, FaultSeed{0.1, 12, true}, FaultSeed{0.1, 1, false},
                                           FaultSeed{0.1, 2, false}, FaultSeed{0.1, 4, false},
                                           FaultSeed{0.1, 5, false}, FaultSeed{0.1, 6, false},
                                           FaultSeed{0.1, 7, false}, FaultSeed{0.1, 8, false},
                                           FaultSeed{0.2, 1, false}, FaultSeed{0.2, 2, false},
                                           FaultSeed{0.2, 3, false}, FaultSeed{0.2, 4, false}),
                         [](const ::testing::TestParamInfo<FaultSeed>& info) {
                             return "rate" + std::to_string(static_cast<int>(info.param.rate * 100 + 0.5)) + "_seed" +
                                    std::to_string(info.param.seed);
                         });

// What a fault run may end with otherwise than a fault-free one, each field with its reason.
// A fault run plays longer (each recovery boots again and replays a section while the stage
// battle under the lobby fights on), so whatever follows game time may end higher; and its
// main random engine has drawn more by the time a roll comes, so whatever follows where the
// game's dice land may end elsewhere; and a board that the game tells a saved value only at
// set occasions may lag behind by a failed upload. A path names a document's field ("*" any key or index);
// a counter is "asset/ID"; a reward tag is "tag/TAG"; a counter of the server's own is
// "server/board/BOARD" (the account's score on a ranking board) or "server/guild/FIELD"
// ("server/guild/me/FIELD" for the account's member record).
struct Loose {
    const char* path;
    const char* why;
    // The value may differ, but the field is there in both runs or in neither (a result that
    // never reached the server is not chance).
    bool held = false;
};
constexpr Loose kFollowsTimeOrChance[] = {
    // Game time: the stage battle's kills, and the quests and missions that count them.
    {"player_battle/KILL", "the stage battle's kills: it fights on through every recovery"},
    {"player_battle/STAGE_SCORE", "the stages won: a return to the title starts the stage's waves again"},
    {"player_battle/stats/8", "and the count of stages cleared with them"},
    {"tag/STAGE", "and their clear rewards"},
    {"quest/DAILY/83001", "the daily quest to defeat enemies counts the same kills, and is claimed once they came"},
    {"tag/EDQR83001", "its reward, paid when the kills came before the quests were claimed"},
    {"quest/DAILY/83009", "the second daily quest to defeat enemies counts the same kills"},
    {"dice_board/QUEST/STATUS/5/0", "the dice event's kill quest"},
    {"roulette/QUEST/STATUS/2/0", "the wheel event's kill quest"},
    {"seven_days/QUEST/STATUS/3/0", "the seven days' kill mission"},
    {"hunting/REMAIN_TIME", "the hunting timer's seconds between its start and its pause"},
    // Chance: where the dice land and what the prize tables draw.
    {"guild/GUILD_DAILY_MSN", "the guild's daily missions are drawn from the guild's own engine, their counts are kills"},
    {"dice_board/STATUS/2", "the board position: where the dice land"},
    {"tag/EDBR", "a reward space is paid only where the dice land on one"},
    {"tag/EDDR", "a die comes back only for a double"},
    {"asset/300048", "the dice: one comes back for a double"},
    {"unit/*/1", "the units' counts: the summon draws them at random"},
    {"block/BLOCK", "the block game's board is drawn at random"},
    {"castle_shrine/SHRINE/*/1", "a shrine slot's ability is rolled by weight"},
    {"castle_shrine/SHRINE/*/2", "and so is its value"},
    {"asset/300007", "magic box keys: a drawn prize"},
    {"player_battle/stats/1",
     "the account's experience: only the magic box's sale pays it, at the price of the drawn pieces' grades"},
    {"asset/300008", "time tickets: a drawn prize"},
    {"asset/300061", "bingo tickets: a drawn prize"},
    {"asset/300046", "wheel tickets: a drawn prize, the wheel's own among them"},
    {"server/board/worldboss", "the world boss's damage board: its fight's damage rolls decide how much it took", true},
    // Faults: a board that copies a document's value, told it again only at its next occasion.
    {"server/board/consume2",
     "the spending event's board is told the spend total at each opening of its screen, and only then: an opening "
     "whose upload failed owes it to the next boot, whose upload may fail too (the total itself is compared in the "
     "event's document)"},
    {"asset_consume4/*/SCORE",
     "the score such an opening still owes its board: there only while an upload of it failed"},
};

// Loose fields whose presence is still compared (Loose::held), by their exact path.
bool held(const std::string& path) {
    for (const Loose& l : kFollowsTimeOrChance)
        if (l.held && path == l.path) return true;
    return false;
}

bool loose(const std::string& path) {
    for (const Loose& l : kFollowsTimeOrChance) {
        const std::string pattern = l.path;
        std::size_t p = 0, q = 0;
        bool match = true;
        while (match && p < pattern.size()) {
            const std::size_t pe = std::min(pattern.find('/', p), pattern.size());
            const std::size_t qe = std::min(path.find('/', q), path.size());
            if (q > path.size()) {
                match = false;
                break;
            }
            const std::string part = pattern.substr(p, pe - p), mine = path.substr(q, qe - q);
            match = part == "*" || part == mine;
            p = pe + 1, q = qe + 1;
        }
        // The pattern covers the path or a field above it.
        if (match) return true;
    }
    return false;
}

// The prizes that a roll draws, by reason tag: what they paid in a run ("reward TAG ID xN" in its
// log) is taken off that run's counters before the two runs are compared, so a counter that a
// drawn prize may pay (the wheel's summon tickets, skill tickets and wing stones) is still
// compared whole in everything else that moves it.
constexpr const char* kDrawnPrizeTags[] = {"ERRR", "EBG", "EDBR"};

// The grants that follow game time or chance, by ledger tag, each with its reason: what they
// moved is taken off each run's counters too, so gold and jewels are compared whole in
// everything else.
struct LooseGrant {
    const char* tag;
    const char* why;
};
constexpr LooseGrant kLooseGrants[] = {
    {"KILL", "the stage's kill drops: the battle fights on through every recovery"},
    {"EDQR83001", "the kill quest's reward, paid when the kills came (see kFollowsTimeOrChance)"},
    {"MBS", "the magic box's sale: its price is the drawn pieces' grades'"},
    {"STAGE", "a won stage's clear rewards: a return to the title starts the stage's waves again"},
};

long long looseGrants(const host::Ledger& ledger, const std::string& id) {
    const auto by = ledger.byTag.find(std::stoi(id));
    if (by == ledger.byTag.end()) return 0;
    long long sum = 0;
    for (const LooseGrant& g : kLooseGrants)
        if (const auto t = by->second.find(g.tag); t != by->second.end()) sum += t->second;
    return sum;
}

std::map<std::string, long long> drawnPrizes(const std::string& log) {
    std::map<std::string, long long> paid;
    std::istringstream lines(log);
    char tag[64], id[32];
    long long amount = 0;
    for (std::string line; std::getline(lines, line);) {
        if (std::sscanf(line.c_str(), "reward %63s %31s x%lld", tag, id, &amount) != 3) continue;
        for (const char* drawn : kDrawnPrizeTags)
            if (std::strcmp(tag, drawn) == 0) paid[id] += amount;
    }
    return paid;
}

// Every path where the two values differ and the rule does not let them, with both values.
void differences(const Json::Value& mine, const Json::Value& theirs, const std::string& path,
                 std::vector<std::string>* out) {
    if (!path.empty() && loose(path)) {
        if (held(path) && mine.isNull() != theirs.isNull())
            out->push_back(path + ": " + (mine.isNull() ? "missing" : "held") + " against " +
                           (theirs.isNull() ? "missing" : "held"));
        return;
    }
    if (mine.isObject() && theirs.isObject()) {
        std::set<std::string> keys;
        for (const std::string& k : mine.getMemberNames()) keys.insert(k);
        for (const std::string& k : theirs.getMemberNames()) keys.insert(k);
        for (const std::string& k : keys) differences(mine[k], theirs[k], path.empty() ? k : path + "/" + k, out);
        return;
    }
    if (mine.isArray() && theirs.isArray() && mine.size() == theirs.size()) {
        for (Json::ArrayIndex i = 0; i < mine.size(); ++i)
            differences(mine[i], theirs[i], path + "/" + std::to_string(i), out);
        return;
    }
    if (mine == theirs) return;
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    out->push_back(path + ": " + Json::writeString(compact, mine) + " against " + Json::writeString(compact, theirs));
}

TEST(FullSessionFaultSweep, TheLooseFieldsAreNamedWholeOrByWildcard) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"player_battle/KILL", true},  {"player_battle/KILLS", false},       {"player_battle", false},
        {"player_battle/KILL/0", true}, {"quest/KILL", false},                {"unit/1004/1", true},
        {"unit/1004/0", false},         {"castle_shrine/SHRINE/3/2", true},   {"castle_shrine/SHRINE/3/0", false},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(loose(path), expected) << path;
    std::vector<std::string> found;
    Json::Value a, b;
    a["player_battle"]["KILL"] = "97", b["player_battle"]["KILL"] = "70";
    a["quest"]["DAILY"]["1"][1] = 1, b["quest"]["DAILY"]["1"][1] = 0;
    a["quest"]["ONLY_MINE"] = 2;
    a["server"]["board"]["worldboss"] = 120, b["server"]["board"]["worldboss"] = 135;
    b["server"]["board"]["herowar"] = 10;
    differences(a, b, "", &found);
    EXPECT_EQ(found, (std::vector<std::string>{"quest/DAILY/1/1: 1 against 0", "quest/ONLY_MINE: 2 against null",
                                               "server/board/herowar: null against 10"}));
    found.clear();
    a["server"]["board"].removeMember("worldboss");
    differences(a["server"], b["server"], "server", &found);
    EXPECT_EQ(found, (std::vector<std::string>{"server/board/herowar: null against 10",
                                               "server/board/worldboss: missing against held"}));
}

TEST(FullSessionFaultSweep, TheDrawnPrizesAreSummedByCounterFromTheRewardLines) {
    const std::string log = "reward ERRR 300006 x2\n"
                            "reward EDQR83003 300002 x12\n"
                            "reward EBG 300002 x15\n"
                            "reward EDBR 300001 x5000\n"
                            "reward ERRR 300006 x2\n"
                            "reward ERRRX 300006 x9\n";
    const std::map<std::string, long long> expected = {{"300001", 5000}, {"300002", 15}, {"300006", 4}};
    EXPECT_EQ(drawnPrizes(log), expected);
}

TEST(FullSessionFaultSweep, TheLooseGrantsAreSummedByCounterFromTheLedger) {
    const host::Ledger ledger = host::readLedger("idlehost: ledger 300001 +900 MBS\n"
                                                 "idlehost: ledger 300001 +120 KILL\n"
                                                 "idlehost: ledger 300001 +5000 DR0\n"
                                                 "idlehost: ledger 300001 -300 -\n"
                                                 "idlehost: ledger 300002 +12 EDQR83001\n"
                                                 "idlehost: ledger 300002 +7 MBSX\n");
    EXPECT_EQ(looseGrants(ledger, "300001"), 1020);
    EXPECT_EQ(looseGrants(ledger, "300002"), 12);
    EXPECT_EQ(looseGrants(ledger, "300003"), 0);
}

// The manual sweep: RX_FAULT_RATE=0.2 RX_FAULT_SEED=N test_app --gtest_filter='FullSessionFaultSweep.*'
// plays the session under that seed's faults with the checks of the runs above; with
// RX_FAULT_COMPARE=1 it also plays it fault-free on a server of its own and compares where the
// two servers end: every document and counter, and each reward tag's count (a one-time claim
// paid once whatever was replayed), but for the fields of kFollowsTimeOrChance;
// RX_FAULT_LOG=FILE keeps the fault run's output there, its checkpoints and the server's log
// beside it (FILE.before.json, FILE.after.json, FILE.server, FILE.counters.json: the server's
// counters of serverCounters, and its frame pictures in FILE.pictures/; with RX_FAULT_COMPARE the
// fault-free run's output in FILE.plain). Skipped without the
// two variables.
TEST(FullSessionFaultSweep, EndsWhereTheFaultFreeRunEnds) {
    const char* rate = std::getenv("RX_FAULT_RATE");
    const char* seed = std::getenv("RX_FAULT_SEED");
    if (!rate || !seed) GTEST_SKIP() << "RX_FAULT_RATE and RX_FAULT_SEED choose the run";
    testsupport::TempDir faultDir;
    const SessionRun faulty = playSession(faultDir, std::atof(rate), std::atoi(seed));
    if (const char* log = std::getenv("RX_FAULT_LOG")) {
        testsupport::writeFile(log, faulty.output + faulty.errors);
        for (const char* name : {"before", "after"})
            testsupport::writeFile(std::string(log) + "." + name + ".json",
                                   testsupport::readFile(faultDir.file(std::string("checkpoints/") + name + ".json")));
        testsupport::writeFile(std::string(log) + ".server", faulty.serverLog);
        testsupport::writeFile(std::string(log) + ".counters.json", faulty.counters.toStyledString());
        if (fs::is_directory(faultDir.file("pictures"))) {
            const std::string pictures = std::string(log) + ".pictures";
            std::error_code ignored;
            fs::remove_all(pictures, ignored);
            fs::copy(faultDir.file("pictures"), pictures, ignored);
        }
    }
    expectRecovered(faulty, false);
    if (!std::getenv("RX_FAULT_COMPARE") || faulty.exitCode != 0) return;
    testsupport::TempDir plainDir;
    const SessionRun plain = playSession(plainDir);
    if (const char* log = std::getenv("RX_FAULT_LOG"))
        testsupport::writeFile(std::string(log) + ".plain", plain.output + plain.errors);
    ASSERT_EQ(plain.exitCode, 0) << plain.output << plain.errors;

    std::vector<std::string> found;
    differences(comparable(faulty.account["saves"]), comparable(plain.account["saves"]), "", &found);
    Json::Value mine(Json::objectValue), theirs(Json::objectValue);
    const auto faultyPrizes = drawnPrizes(faulty.output + faulty.errors);
    const auto plainPrizes = drawnPrizes(plain.output + plain.errors);
    auto drawn = [](const std::map<std::string, long long>& prizes, const std::string& id) {
        const auto it = prizes.find(id);
        return it == prizes.end() ? 0LL : it->second;
    };
    const host::Ledger faultyLedger = host::readLedger(faulty.output), plainLedger = host::readLedger(plain.output);
    for (const std::string& id : faulty.account["assets"].getMemberNames())
        mine["asset"][id] = Json::Int64(faulty.account["assets"][id].asInt64() - drawn(faultyPrizes, id) -
                                        looseGrants(faultyLedger, id));
    for (const std::string& id : plain.account["assets"].getMemberNames())
        theirs["asset"][id] = Json::Int64(plain.account["assets"][id].asInt64() - drawn(plainPrizes, id) -
                                          looseGrants(plainLedger, id));
    for (const auto& [t, n] : grantedTags(faulty.output)) mine["tag"][t] = n;
    for (const auto& [t, n] : grantedTags(plain.output)) theirs["tag"][t] = n;
    mine["server"] = faulty.counters, theirs["server"] = plain.counters;
    differences(mine, theirs, "", &found);
    std::string list;
    for (const std::string& d : found) list += "\n  " + d;
    EXPECT_TRUE(found.empty()) << "the fault run ends elsewhere than the fault-free run:" << list;
}

// A fault run that cannot get on (here no server answers) fails once its wall-clock limit has
// passed, naming the limit given, the section and the line it was in; a relaunched host (its
// last host's seconds given as used) names the run's whole limit, not what was left of it.
TEST(FaultRunRecovery, TheWallClockLimitFailsTheRunNamingItsLimitAndSection) {
    struct Case {
        const char* limit;
        const char* used;
        const char* message;
    };
    const Case cases[] = {
        {"0.001", nullptr, "idlehost: the wall-clock limit of 0.001 s passed in the section \"boot\" (line 3)"},
        {"30", "45", "idlehost: the wall-clock limit of 30 s passed in the section \"boot\" (line 3)"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        testsupport::writeFile(dir.file("key"), testsupport::freshApiKey() + "\n");
        testsupport::writeFile(dir.file("script.txt"),
                               "# no server listens\nsection boot\nuntil lobby timeout=1\nsection end\n");
        const std::string ca = testsupport::testCaDir();
        std::vector<std::string> args{testsupport::hostBin(), "--server", "https://127.0.0.1:1/api/", "--ca", ca + "/ca.pem",
                                      "--api-key-file", dir.file("key"), "--res", testsupport::buildRoot(), "--writable",
                                      dir.file("host-data/"), "--script", dir.file("script.txt"), "--recover",
                                      "--wall-limit", c.limit, "--api-timeout-ms", "200"};
        if (c.used) args.insert(args.end(), {"--wall-used", c.used});
        Child host(args, dir.file("host.err"));
        std::string out;
        EXPECT_EQ(host.finish(&out), 1) << c.limit << "\n" << out;
        const std::string errors = testsupport::readFile(dir.file("host.err"));
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.limit << "\n" << out << errors;
    }
}

// The full session's lines up to the end of the first section named after, into file: the
// same line numbers, the same steps.
void writeSessionUpTo(const std::string& after, const std::string& file) {
    std::istringstream in(testsupport::readFile(sessionFile("full.txt")));
    std::string text;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        text += line + "\n";
        inSection = inSection || line == "section " + after;
        if (inSection && line == "section end") break;
    }
    ASSERT_TRUE(inSection) << "no section " << after;
    testsupport::writeFile(file, text);
}

// A host whose server was killed in the middle of the session finds it again once it is back:
// the recovering boot waits in wall time and retries its failed requests at a paced interval
// (the unpaced frames would spend any game-time budget in a moment), so a server restarted a
// few seconds later on the same port and state is found and the session goes on to its end.
// The session ends after the section that follows the outage's: the rest plays what the full
// session's other runs play.
TEST(FaultRunRecovery, AHostFindsAServerKilledAndRestartedWithinTenSeconds) {
    testsupport::TempDir dir;
    ASSERT_NO_FATAL_FAILURE(writeSessionUpTo("fenrir", dir.file("session.txt")));
    testsupport::writeFile(dir.file("key"), testsupport::freshApiKey() + "\n");
    testsupport::writeFile(dir.file("control-key"), testsupport::freshApiKey() + "\n");
    auto server = std::make_unique<FullSessionServer>(dir, 0, 0);
    ASSERT_TRUE(server->error.empty()) << server->error;
    const std::string url = server->url;
    const int port = std::stoi(url.substr(std::string("https://127.0.0.1:").size()));
    const std::string ca = testsupport::testCaDir();
    Child host({testsupport::hostBin(), "--server", url, "--ca", ca + "/ca.pem", "--api-key-file", dir.file("key"),
                "--control-key-file", dir.file("control-key"), "--res", testsupport::buildRoot(), "--writable",
                dir.file("host-data/"), "--clock-start", std::to_string(kClockStart), "--seed", kSeed, "--script",
                dir.file("session.txt"), "--recover", "--api-timeout-ms", "1500", "--wall-limit", "300"},
               dir.file("host.err"));
    // The kill comes as the tower's section starts, its ranking update the first request after it.
    std::string out;
    for (std::string line = host.line(); !line.empty(); line = host.line()) {
        out += line + "\n";
        if (line.find("section tower") != std::string::npos) break;
    }
    ASSERT_NE(out.find("section tower"), std::string::npos) << out;
    // The host goes on writing (and running) while the server is down.
    int code = -1;
    std::thread reader([&] { code = host.finish(&out); });
    server->kill();
    // The outage: the server comes back on its port and state five seconds later.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    server = std::make_unique<FullSessionServer>(dir, 0, 0, port);
    reader.join();
    ASSERT_TRUE(server->error.empty()) << server->error;
    const std::string errors = testsupport::readFile(dir.file("host.err"));
    ASSERT_EQ(code, 0) << out << errors;
    EXPECT_NE(out.find("script done"), std::string::npos) << out;
    EXPECT_NE(errors.find("idlehost: the server's clock is not told now"), std::string::npos)
        << "the outage was met\n" << errors;
    server->stop();
    // The section after the outage's reached the restarted server: Fenrir's damage upload.
    EXPECT_NE(testsupport::readFile(dir.file("server.log")).find("POST /api/v1/ranking/worldboss/update_damage "),
              std::string::npos)
        << "the fight after the outage";
}

}  // namespace
