// The sample session (content/sessions/lobby-growth.txt) from the booted lobby through the main
// tab and the hero's growth screens: in-process through the application's frame against the
// project's server, and as the host program with --script.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "SessionScript.h"
#include "frame/TitleBootFixture.h"
#include "platform/Clock.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ScreenDriver;

constexpr long long kClockStart = 1767225600;  // the host's default clock start
constexpr int kJewel = 300002, kStone = 300068;

std::string sessionFile(const std::string& name) { return std::string(RX_SERVER_CONFIG_DIR) + "/../sessions/" + name; }

Json::Value readJsonFile(const std::string& path) {
    std::string text;
    gameserver::readWholeFile(path, &text);
    Json::Value v;
    gameserver::parseJson(text, &v, nullptr);
    return v;
}

// The server of scripts/run --session: the session account's seeded saves and assets, its clock
// at the host's clock start.
gameserver::ServerOptions sessionServerOptions() {
    gameserver::ServerOptions o = titletest::bootServerOptions();
    o.api.seedSaves = readJsonFile(sessionFile("lobby-growth-saves.json"));
    o.api.seedAssets = readJsonFile(sessionFile("lobby-growth-assets.json"));
    return o;
}

int countCaptures(const std::vector<host::SessionStep>& steps) {
    int n = 0;
    for (const host::SessionStep& s : steps) n += s.kind == host::SessionStep::Kind::Capture;
    return n;
}

// The full application's frame as the host runs it: the fixed step moves the device clock, and
// the title's touch to start is touched once it has stood 30 frames.
class DriverTarget : public host::SessionTarget {
public:
    DriverTarget(ScreenDriver* driver, platform::ManualClock* clock) : m_driver(driver), m_clock(clock) {}
    double step() const override { return ScreenDriver::kFrame; }
    void frame() override {
        LobbyManager* lobby = LobbyManager::Instance();
        const bool onTitle = lobby->state == LobbyManager::kStateTitle && lobby->title &&
                             lobby->title->drawState == LobbyTitle::kTouchToStart && !PopupManager::Instance()->isOpen;
        m_titleFrames = onTitle ? m_titleFrames + 1 : 0;
        const bool start = m_titleFrames == kTitleFramesBeforeStart;
        if (start) m_driver->pressId(0, 360, 700);
        m_driver->frame();
        m_clock->advanceMicros(static_cast<long long>(ScreenDriver::kFrame * 1e6 + 0.5));
        if (start) m_driver->releaseId(0, 360, 700);
    }
    void press(float x, float y) override { m_driver->pressId(1, x, y); }
    void release(float x, float y) override { m_driver->releaseId(1, x, y); }
    bool move(float x, float y, std::string*) override {
        m_driver->moveId(1, x, y);
        return true;
    }
    void back() override { m_driver->key(platform::KeyCode::Back); }
    bool capture(const std::string& name, std::string* path, std::string* error) override {
        if (!m_driver->writePicture(name)) {
            *error = "the picture " + name + " was not written";
            return false;
        }
        ++captures;
        path->clear();
        return true;
    }
    int captures = 0;

private:
    static constexpr int kTitleFramesBeforeStart = 30;
    ScreenDriver* m_driver;
    platform::ManualClock* m_clock;
    int m_titleFrames = 0;
};

class SampleSession : public ::testing::Test {
protected:
    void SetUp() override {
        hadOffset = app::RelTime.get(previousOffset);
        server.server().api().clock().set(kClockStart);
        // The sample content as scripts/run has it: the build's tables and the sample sheets.
        const fs::path tables = paths.resourceRoot() + "res/Data";
        fs::create_directories(tables);
        for (const auto& file : fs::directory_iterator(std::string(RX_BUILD_ROOT) + "res/Data"))
            fs::copy_file(file.path(), tables / file.path().filename(), fs::copy_options::overwrite_existing);
        host::writeSampleAnimations(paths.resourceRoot());
        testsupport::writeFile(keys.file("api-key"), server.apiKey() + "\n");
        platform::UserDefault* settings = platform::UserDefault::getInstance();
        settings->setStringForKey("BASE_URL", server.url("/api/"));
        settings->setStringForKey("CA_FILE", testsupport::testCaFile());
        settings->setStringForKey("API_KEY_FILE", keys.file("api-key"));
        platform::AccountSdk::getInstance()->reset();
    }
    void TearDown() override { titletest::resetPlatformLogin(hadOffset, previousOffset); }
    // The session's one player account on the server (bots aside).
    gameserver::Account account() {
        return server.server().api().withState([](gameserver::State& s) {
            for (const auto& [id, a] : s.accounts)
                if (a.playerId.rfind("bot:", 0) != 0) return a;
            return gameserver::Account();
        });
    }

    testsupport::ScopedClock clock{kClockStart, 0};
    testsupport::ScopedPlatformPaths paths;
    testsupport::TempDir keys;
    testsupport::TestGameServer server{sessionServerOptions()};
    _FILETIME previousOffset;
    bool hadOffset = false;
};

TEST_F(SampleSession, TheSampleScriptPlaysFromTheBootedLobbyThroughTheHerosGrowth) {
    std::vector<host::SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::loadSessionScript(sessionFile("lobby-growth.txt"), &steps, &error)) << error;
    testsupport::LogCapture log;
    {
        platform::JavaSideDefaults java;
        platform::JavaSide::getInstance()->install(java);
        ScreenDriver driver(ScreenDriver::kApplication);
        DriverTarget target(&driver, &clock.clock());
        host::SessionPlayer player(&target);
        ASSERT_TRUE(player.run(steps, &error)) << error;
        EXPECT_EQ(target.captures, countCaptures(steps));
        // Wait for the last uploads before the application goes.
        driver.runUntil([] { return false; }, std::chrono::milliseconds(1500), true);
        platform::JavaSide::getInstance()->install();
    }

    // The grants and spends, by their reason tags.
    auto logged = [&](const std::string& part) {
        for (const std::string& l : log.lines())
            if (l.find(part) != std::string::npos) return l;
        return std::string();
    };
    EXPECT_NE(logged("reward OLR 300001 x7200"), "");
    EXPECT_NE(logged("reward OLR 300002 x360"), "");
    EXPECT_NE(logged("reward EDQR83005 300002 x14"), "");
    const std::string fly = logged("reward FBR ");
    ASSERT_NE(fly, "");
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

TEST_F(SampleSession, TheHostPlaysTheScriptAndWritesAPicturePerCapture) {
    std::vector<host::SessionStep> steps;
    std::string error;
    ASSERT_TRUE(host::loadSessionScript(sessionFile("lobby-growth.txt"), &steps, &error)) << error;
    testsupport::TempDir run;
    const std::string pictures = run.file("pictures");
    std::ostringstream command;
    command << RX_HOST_BIN << " --server " << server.url("/api/") << " --ca " << testsupport::testCaFile()
            << " --api-key-file " << keys.file("api-key") << " --res " << RX_BUILD_ROOT << " --writable "
            << run.file("data") << "/ --clock-start " << kClockStart << " --pictures " << pictures << " --script "
            << sessionFile("lobby-growth.txt") << " > " << run.file("host.out") << " 2>&1";
    const int status = std::system(command.str().c_str());
    std::ifstream out(run.file("host.out"));
    std::stringstream text;
    text << out.rdbuf();
    ASSERT_TRUE(WIFEXITED(status)) << text.str();
    ASSERT_EQ(WEXITSTATUS(status), 0) << text.str();
    int pngs = 0;
    for (const auto& f : fs::directory_iterator(pictures)) pngs += f.path().extension() == ".png";
    EXPECT_EQ(pngs, countCaptures(steps));
    EXPECT_NE(text.str().find("line 8: until lobby"), std::string::npos);
    EXPECT_NE(text.str().find("picture " + pictures + "/lobby-renamed.png"), std::string::npos);
}

}  // namespace
