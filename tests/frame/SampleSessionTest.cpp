// The sample session (content/sessions/lobby-growth.txt) from the booted lobby through the main
// tab and the hero's growth screens, played once, by the host program with --script against
// the project's server in this process. (The in-process target plays the full session in
// tests/app/FullSessionTest.cpp, which holds it to what the host does.)
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "frame/SessionDriver.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace samplesessiontest {
namespace {

namespace fs = std::filesystem;
using sessiontest::countCaptures;
using sessiontest::sessionFile;

constexpr long long kClockStart = 1767225600;  // the host's default clock start
constexpr int kJewel = 300002, kStone = 300068;

class SampleSession : public sessiontest::SessionOnServer {
protected:
    SampleSession() : SessionOnServer("lobby-growth", kClockStart) {}
};

// The host plays the script once against this process's server: its pictures, one per
// capture, and its log of the grants and spends; then the server holds what the session did.
TEST_F(SampleSession, TheHostPlaysTheScriptThroughTheHerosGrowthWithAPicturePerCapture) {
    std::vector<host::SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::loadSessionScript(sessionFile("lobby-growth.txt"), &steps, &error)) << error;
    testsupport::TempDir run;
    const std::string pictures = run.file("pictures");
    std::ostringstream command;
    command << testsupport::hostBin() << " --server " << server.url("/api/") << " --ca " << testsupport::testCaFile()
            << " --api-key-file " << keys.file("api-key") << " --res " << testsupport::buildRoot() << " --writable "
            << run.file("data") << "/ --clock-start " << kClockStart << " --pictures " << pictures << " --script "
            << sessionFile("lobby-growth.txt") << " > " << run.file("host.out") << " 2>&1";
    const int status = std::system(command.str().c_str());
    const std::string out = testsupport::readFile(run.file("host.out"));
    ASSERT_TRUE(WIFEXITED(status)) << out;
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;
    int pngs = 0;
    for (const auto& f : fs::directory_iterator(pictures)) pngs += f.path().extension() == ".png";
    EXPECT_EQ(pngs, countCaptures(steps));
    EXPECT_NE(out.find("line 8: until lobby"), std::string::npos);
    EXPECT_NE(out.find("picture " + pictures + "/lobby-renamed.png"), std::string::npos);

    // The grants and spends, by their reason tags.
    auto logged = [&out](const std::string& part) {
        std::istringstream lines(out);
        for (std::string l; std::getline(lines, l);)
            if (l.find(part) != std::string::npos) return l;
        return std::string();
    };
    EXPECT_NE(logged("reward OLR 300001 x7200"), "") << out;
    EXPECT_NE(logged("reward OLR 300002 x360"), "");
    EXPECT_NE(logged("reward EDQR83005 300002 x14"), "");
    const std::string fly = logged("reward FBR ");
    ASSERT_NE(fly, "") << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(fly, m, std::regex("reward FBR (\\d+) x(\\d+)")));
    const long long flyJewels = std::stoi(m[1]) == kJewel ? std::stoll(m[2]) : 0;

    const gameserver::Account a = account();
    ASSERT_NE(a.id, 0u);
    // Seeded 5,000 jewels and 100 stones: the job reset ("JC") took 4,000, one slot enchant 10.
    EXPECT_EQ(a.assets.at(kJewel), 5000 + 360 + 14 - 4000 + flyJewels);
    EXPECT_EQ(a.assets.at(kStone), 90);
    EXPECT_GE(a.assets.at(300001), 7200);
    EXPECT_EQ(a.nickname, "BraveKnight");

    // The documents the server received.
    for (const char* doc : {"player_battle", "skill", "skill_battle", "player_data", "quest"})
        EXPECT_TRUE(a.saves.count(doc)) << doc;
    const Json::Value& battle = a.saves.at("player_battle");
    EXPECT_EQ(battle["offline"][1].asUInt(), 0u) << "the away time is paid and cleared";
    EXPECT_EQ(battle["SLOT"][0].asInt(), 1) << "the first slot's enchant";
    EXPECT_EQ(battle["stats"][2].asInt(), 0) << "the job reset";
    EXPECT_GE(a.saves.at("skill")["4003"][0].asInt(), 3) << "the detail's level-up";
    EXPECT_EQ(a.saves.at("skill_battle")["USE_IDX"].asInt(), 1) << "deck 2";
    EXPECT_EQ(a.saves.at("quest")["DAILY"]["83005"][1].asInt(), 1);
    bool renamed = false;
    for (const gameserver::CapturedRequest& r : server.server().captured().all())
        renamed = renamed || r.path == "/api/v1/user/change_nickname";
    EXPECT_TRUE(renamed);
    std::set<int> types;
    for (const Json::Value& e : a.gameLog) types.insert(e["type"].asInt());
    for (int t : {8, 19, 22}) EXPECT_TRUE(types.count(t)) << "game-log type " << t;
}

}  // namespace
}  // namespace samplesessiontest
