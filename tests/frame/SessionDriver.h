#pragma once
// A session script (content/sessions/*.txt) played in-process: the full application's frame
// through the screen driver, against the project's server seeded with the session's account,
// with the device clock where the host would start it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SessionScript.h"
#include "frame/TitleBootFixture.h"
#include "guild/GuildInfo.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "support/TestPaths.h"

namespace sessiontest {

using testsupport::ScreenDriver;

inline std::string sessionFile(const std::string& name) {
    return std::string(testsupport::serverConfigDir()) + "/../sessions/" + name;
}

inline Json::Value readJsonFile(const std::string& path) {
    std::string text;
    gameserver::readWholeFile(path, &text);
    Json::Value v;
    gameserver::parseJson(text, &v, nullptr);
    return v;
}

// The server of `scripts/run --session <name>`: the session account's seeded saves and assets.
inline gameserver::ServerOptions sessionServerOptions(const std::string& session) {
    gameserver::ServerOptions o = titletest::bootServerOptions();
    o.api.seedSaves = readJsonFile(sessionFile(session + "-saves.json"));
    o.api.seedAssets = readJsonFile(sessionFile(session + "-assets.json"));
    return o;
}

// As a host given --seed (before the launch); SessionOnServer's tear-down gives the guild's
// draws back to the random device.
inline void seedAsTheHost(unsigned int seed) { host::seedRandomness(seed); }

inline int countCaptures(const std::vector<host::SessionStep>& steps) {
    int n = 0;
    for (const host::SessionStep& s : steps) n += s.kind == host::SessionStep::Kind::Capture;
    return n;
}

// The full application's frame as the host runs a script unpaced: every worker and stand-in
// thread finishes before each frame (so a reply lands on the same frame however loaded the
// machine is), the fixed step moves the device clock, and the title's touch to start is
// touched once it has stood 30 frames.
class DriverTarget : public host::SessionTarget {
public:
    // With the server's clock, the server's time follows the game's as the unpaced host's does
    // (held at the game clock's second before each frame), and a clock step with "server" moves
    // it too; a step without it moves the device alone.
    DriverTarget(ScreenDriver* driver, platform::ManualClock* clock, gameserver::ServerClock* serverClock = nullptr)
        : m_driver(driver), m_clock(clock), m_serverClock(serverClock) {}
    double step() const override { return ScreenDriver::kFrame; }
    void frame() override {
        host::SessionPlayer::finishWorkers(std::chrono::seconds(60));
        if (m_serverClock) m_serverClock->hold(static_cast<std::uint64_t>(m_clock->unixMicros() / 1000000 - m_deviceAhead));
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
    void back() override { m_driver->key(platform::KeyCode::Back); }
    // Each capture is also held to the layout check; what no known fault covers fails the test.
    bool capture(const std::string& name, std::string* path, std::string* error) override {
        if (!m_driver->writePicture(name)) {
            *error = "the picture " + name + " was not written";
            return false;
        }
        ++captures;
        const std::vector<testsupport::LayoutFinding> found = m_driver->layoutFindings();
        layoutFindings += static_cast<int>(found.size());
        if (const auto left = testsupport::unknownLayoutFindings(name, found); !left.empty())
            ADD_FAILURE() << testsupport::layoutReport(name, left);
        path->clear();
        return true;
    }
    bool finger(Finger phase, float x, float y, std::string*) override {
        if (phase == Finger::Down) m_driver->pressId(0, x, y);
        if (phase == Finger::Move) m_driver->moveId(0, x, y);
        if (phase == Finger::Up) m_driver->releaseId(0, x, y);
        return true;
    }
    int captures = 0;
    int layoutFindings = 0;  // the known faults of named captures included
    // A clock step moves the device clock without a frame; a checkpoint's dump is kept here
    // by its name.
    bool advanceClock(double seconds, std::string*) override {
        m_clock->advanceMicros(static_cast<long long>(seconds * 1e6 + 0.5));
        m_deviceAhead += std::llround(seconds);
        return true;
    }
    bool advanceServerClock(double seconds, std::string* error) override {
        if (!m_serverClock) return SessionTarget::advanceServerClock(seconds, error);
        m_deviceAhead -= std::llround(seconds);
        m_serverClock->hold(static_cast<std::uint64_t>(m_clock->unixMicros() / 1000000 - m_deviceAhead));
        return true;
    }
    bool checkpoint(const std::string& name, const std::string& text, std::string* path, std::string*) override {
        checkpoints[name] = text;
        path->clear();
        return true;
    }
    std::map<std::string, std::string> checkpoints;

private:
    static constexpr int kTitleFramesBeforeStart = 30;
    ScreenDriver* m_driver;
    platform::ManualClock* m_clock;
    gameserver::ServerClock* m_serverClock;
    // Seconds the device clock was moved on alone (clock steps without "server").
    long long m_deviceAhead = 0;
    int m_titleFrames = 0;
};

// After a played script: the uploads it started are answered and what they handed to the
// frame thread is drained, a frame at a time, before the application goes; false when a
// worker is still busy after a deadline that leaves room for a loaded machine.
inline bool finishUploads(ScreenDriver& driver) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (!host::SessionPlayer::finishWorkers(std::max(left, std::chrono::milliseconds(0)))) return false;
        if (platform::Scheduler::getInstance()->pendingCount() == 0) return true;
        driver.frame();
    }
}

// The sample content as scripts/run has it (the build's tables and the sample sheets), the
// settings that point the client at the in-process server, and the session's server.
class SessionOnServer : public ::testing::Test {
protected:
    SessionOnServer(const std::string& session, long long clockStart)
        : clock{clockStart, 0}, server{sessionServerOptions(session)}, m_clockStart(clockStart) {}
    void SetUp() override {
        namespace fs = std::filesystem;
        hadOffset = app::RelTime.get(previousOffset);
        server.server().api().clock().set(m_clockStart);
        const fs::path tables = paths.resourceRoot() + "res/Data";
        fs::create_directories(tables);
        for (const auto& file : fs::directory_iterator(std::string(testsupport::buildRoot()) + "res/Data"))
            fs::copy_file(file.path(), tables / file.path().filename(), fs::copy_options::overwrite_existing);
        host::writeSampleAnimations(paths.resourceRoot());
        titletest::pointClientAt(server, keys);
    }
    void TearDown() override {
        GuildInfo::setSeedSource(nullptr);
        titletest::resetPlatformLogin(hadOffset, previousOffset);
    }
    // The session's one player account on the server (bots aside).
    gameserver::Account account() {
        return server.server().api().withState([](gameserver::State& s) {
            for (const auto& [id, a] : s.accounts)
                if (a.playerId.rfind("bot:", 0) != 0) return a;
            return gameserver::Account();
        });
    }

    testsupport::ScopedClock clock;
    testsupport::ScopedPlatformPaths paths;
    testsupport::TempDir keys;
    testsupport::TestGameServer server;
    _FILETIME previousOffset;
    bool hadOffset = false;

private:
    long long m_clockStart;
};

}  // namespace sessiontest
