// The castle-and-guild session (content/sessions/castle-guild.txt) in-process: the full
// application's frame through the screen driver against the project's server with the sample
// guilds, with the host's seed and clock start (05:20, inside a war window). The grants and
// spends by their reason tags, what the server received, and a restart on the same folder and
// server whose boot gives each castle and guild record back as it was sent.
#include <json/json.h>

#include <map>
#include <memory>
#include <set>

#include "SessionState.h"
#include "app/SessionRunFiles.h"
#include "frame/SessionDriver.h"
#include "online/NetDataManager.h"
#include "support/TestPaths.h"

namespace {

using sessiontest::countCaptures;
using sessiontest::DriverTarget;
using sessiontest::readJsonFile;
using sessiontest::sessionFile;
using testsupport::ScreenDriver;

// Game clock 05:20 of Friday 2026-01-16: round 1 of the war, as the host starts the session.
constexpr long long kClockStart = 1768508400;
constexpr unsigned int kSeed = 58;

const char* const kCastleDocuments[] = {"castle", "block", "castle_lab", "castle_farm", "castle_house", "castle_shrine"};

// The driver's target with the script's checkpoints kept in memory, by name.
class CheckpointTarget : public DriverTarget {
public:
    using DriverTarget::DriverTarget;
    bool checkpoint(const std::string& name, const std::string& text, std::string* path, std::string*) override {
        dumps[name] = readJson(text);
        path->clear();
        return true;
    }
    static Json::Value readJson(const std::string& text) {
        Json::Value v;
        gameserver::parseJson(text, &v, nullptr);
        return v;
    }
    std::map<std::string, Json::Value> dumps;
};

class CastleGuildSession : public sessiontest::SessionOnServer {
protected:
    CastleGuildSession() : SessionOnServer("castle-guild", kClockStart) {}
    void SetUp() override {
        SessionOnServer::SetUp();
        std::string error;
        const std::string config = testsupport::serverConfigDir();
        ASSERT_TRUE(server.server().api().seedGuilds(readJsonFile(config + "/guilds.json"), &error)) << error;
        sessiontest::seedAsTheHost(kSeed);
    }

    // Plays the steps on a fresh application over the same folders, then lets the uploads go.
    Json::Value play(const std::vector<host::SessionStep>& steps, int* captures) {
        std::map<std::string, Json::Value> ignored;
        return play(steps, captures, &ignored);
    }
    Json::Value play(const std::vector<host::SessionStep>& steps, int* captures,
                     std::map<std::string, Json::Value>* dumps) {
        platform::JavaSideDefaults java;
        platform::JavaSide::getInstance()->install(java);
        ScreenDriver driver(ScreenDriver::kApplication);
        CheckpointTarget target(&driver, &clock.clock(), &server.server().api().clock());
        host::SessionPlayer player(&target);
        std::string error;
        const bool ok = player.run(steps, &error);
        EXPECT_TRUE(ok) << error;
        if (captures) *captures = target.captures;
        // The lobby's last upload goes now, as when the player closes the app.
        NetDataManager::Instance()->forcedUpdate(nullptr);
        EXPECT_TRUE(sessiontest::finishUploads(driver)) << "the last uploads";
        const Json::Value state = host::sessionState();
        *dumps = target.dumps;
        platform::JavaSide::getInstance()->install();
        return state;
    }

    const gameserver::Guild* guildNamed(const std::string& name, gameserver::Guild* out) {
        const bool found = server.server().api().withState([&](gameserver::State& s) {
            for (const auto& [id, g] : s.guilds)
                if (g.name == name) {
                    *out = g;
                    return true;
                }
            return false;
        });
        return found ? out : nullptr;
    }
};

// A document as text reads it back: the client writes its clock stamps as unsigned numbers,
// which a reader takes as signed ones.
// Clock stamps become one mark: the device clock the script moved on an hour goes back to the
// server's at the restart's login, and a load or a later save stamps the time again.
Json::Value asSent(const Json::Value& document) {
    Json::StreamWriterBuilder writer;
    Json::Value v = CheckpointTarget::readJson(Json::writeString(writer, document));
    sessionrun::maskClockStamps(v);
    return v;
}

Json::Value masked(Json::Value document) {
    sessionrun::maskClockStamps(document);
    return document;
}

// What the asset counters moved by between the script's "before-NAME" and "after-NAME" dumps.
std::map<int, long long> moved(const std::map<std::string, Json::Value>& dumps, const std::string& name) {
    std::map<int, long long> out;
    const auto b = dumps.find("before-" + name), a = dumps.find("after-" + name);
    if (b == dumps.end() || a == dumps.end()) return out;
    const Json::Value &before = b->second["assets"], &after = a->second["assets"];
    std::set<std::string> ids;
    for (const std::string& id : before.getMemberNames()) ids.insert(id);
    for (const std::string& id : after.getMemberNames()) ids.insert(id);
    for (const std::string& id : ids) {
        const long long d = after[id].asInt64() - before[id].asInt64();
        if (d != 0) out[std::stoi(id)] = d;
    }
    return out;
}

TEST_F(CastleGuildSession, TheScriptPlaysTheCastleAndTheGuildAndARestartGivesEveryRecordBack) {
    std::vector<host::SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::loadSessionScript(sessionFile("castle-guild.txt"), &steps, &error)) << error;
    int captures = 0;
    std::map<std::string, Json::Value> dumps;
    const Json::Value before = play(steps, &captures, &dumps);
    EXPECT_EQ(captures, countCaptures(steps));

    // The grants and spends around each step, by the counters they move. The stage battle
    // under the lobby goes on meanwhile and may pay a kill's gold in the same frames.
    constexpr int kGold = 300001, kTicket = 300008, kGuildCoin = 300009, kHarvest = 300013, kBossTicket = 300047,
                  kDungeonTicket = 300049;
    constexpr long long kBattleGoldSlack = 200;
    struct Case {
        const char* step;
        const char* tag;
        std::map<int, long long> exact;  // gold aside
        long long goldAtLeast, goldAtMost;
    };
    const Case cases[] = {
        {"donation", "GDNR", {{kGuildCoin, 10}}, 0, kBattleGoldSlack},
        {"shop", "GSG", {{kGuildCoin, -100}}, 50000, 50000 + kBattleGoldSlack},
        {"mission", "GMR", {{kGuildCoin, 20}}, 0, kBattleGoldSlack},
        {"boss", "GBR", {{kGuildCoin, 11}, {kBossTicket, -1}}, 1100, 1100 + kBattleGoldSlack},
        {"dungeon", "GDR", {{kGuildCoin, 500}, {kDungeonTicket, -1}}, 0, kBattleGoldSlack},
        {"lab-ticket", "CLT", {{kTicket, -1}}, 0, kBattleGoldSlack},
        {"harvest", "CFH", {{kHarvest, 100}}, 0, kBattleGoldSlack},
        {"shrine", "the shrine's price", {}, -1000, -1000 + kBattleGoldSlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " (" + c.tag + ")");
        ASSERT_TRUE(dumps.count(std::string("before-") + c.step) && dumps.count(std::string("after-") + c.step));
        std::map<int, long long> d = moved(dumps, c.step);
        const long long gold = d.count(kGold) ? d[kGold] : 0;
        d.erase(kGold);
        // Farm goods and the like that a harvest's level-up or a battle drop may bring.
        for (auto it = d.begin(); it != d.end();) it = c.exact.count(it->first) ? std::next(it) : d.erase(it);
        EXPECT_EQ(d, c.exact);
        EXPECT_GE(gold, c.goldAtLeast);
        EXPECT_LE(gold, c.goldAtMost);
    }
    // Collect-all ("CHC") pays the hour's gold of the house that finished.
    EXPECT_GT(moved(dumps, "collect")[kGold], kBattleGoldSlack);

    const gameserver::Account a = account();
    ASSERT_NE(a.id, 0u);
    for (const std::string& id : before["assets"].getMemberNames()) {
        const int n = std::stoi(id);
        EXPECT_EQ(before["assets"][id].asInt64(), a.assets.count(n) ? a.assets.at(n) : 0) << "the server's asset " << id;
    }

    // The documents the server received, each as the client last wrote it.
    for (const char* name : kCastleDocuments) {
        ASSERT_TRUE(a.saves.count(name)) << name;
        EXPECT_EQ(asSent(before["saves"][name]), masked(a.saves.at(name))) << "the server's copy of \"" << name << "\"";
    }
    ASSERT_TRUE(a.saves.count("guild"));
    EXPECT_EQ(asSent(before["saves"]["guild"]), masked(a.saves.at("guild")));
    // The session's changes in them: the first research line's level, the farm's level after
    // its harvest, the collected house back to idle, the shrine's first slot running, the fed
    // nest, the two block moves (refilled by the hour since) and the joined guild.
    const auto& saves = a.saves;
    EXPECT_EQ(saves.at("castle_lab")["LAB"]["81001"][0].asInt(), 1);
    EXPECT_EQ(saves.at("castle_farm")["STATS"][0].asInt(), 2);
    EXPECT_EQ(saves.at("castle_house")["HOUSE"]["101"][0].asInt(), 0);
    EXPECT_EQ(saves.at("castle_shrine")["SHRINE"]["0"][0].asInt(), 1);
    EXPECT_NE(saves.at("castle")["NEST"]["STATE"].asInt(), 0) << "fed";
    EXPECT_EQ(dumps.at("before-lab-ticket")["assets"]["300039"].asInt(), 28) << "two block moves of thirty";
    EXPECT_EQ(saves.at("guild")["GUILD"][2].asString(), "Iron Wolves");
    std::set<int> types;
    for (const Json::Value& e : a.gameLog) types.insert(e["type"].asInt());
    for (int t : {12, 25, 28}) EXPECT_TRUE(types.count(t)) << "game-log type " << t;

    // The guild: the player joined the eight seeded members, hurt its boss and its dungeon,
    // and the war fight against the round's strongest rival (level 42, 1.85M power, against the
    // player's 23k) was lost, which took points off the seed's 95.
    gameserver::Guild wolves;
    ASSERT_NE(guildNamed("Iron Wolves", &wolves), nullptr);
    EXPECT_EQ(wolves.members.size(), 9u);
    EXPECT_EQ(a.guildId, wolves.id);
    const gameserver::GuildMember* me = wolves.member(a.id);
    ASSERT_NE(me, nullptr);
    EXPECT_NE(me->bossDamage, "0");
    EXPECT_NE(me->dungeonDamage, "0");
    EXPECT_LT(wolves.warPoint, 95);

    // The player closes the app and opens it again on the same folder and server: each record
    // the boot reads back is the one sent.
    std::vector<host::SessionStep> boot;
    ASSERT_TRUE(host::parseSessionScript("until lobby timeout=120\nwait 1\n", &boot, &error)) << error;
    const Json::Value after = play(boot, nullptr);
    for (const char* name : kCastleDocuments)
        EXPECT_EQ(asSent(after["saves"][name]), masked(a.saves.at(name))) << "\"" << name << "\" after the restart";
    EXPECT_EQ(asSent(after["saves"]["guild"]), masked(a.saves.at("guild")));
}

}  // namespace
