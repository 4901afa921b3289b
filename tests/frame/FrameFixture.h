#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "SampleAnimations.h"
#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/LobbyTitle.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "online/HivePlugin.h"
#include "platform/AccountSdk.h"
#include "platform/JavaSide.h"
#include "platform/UserDefault.h"
#include "player/UserDataManager.h"
#include "support/ScopedClock.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"

namespace frametest {

// The application makes its own renderer and canvases: none may be left over from an earlier
// test of this program, bound to a renderer that is gone.
inline void dropLeftoverApplication() {
    LobbyManager::resetInstance();
    PopupManager::resetInstance();
    InGameUI::resetInstance();
    GameManager::resetInstance();
    UserDataManager::resetInstance();
    RXGraphics::destroyInstance();
}

// The whole application on the sample animations, run frame by frame through the screen
// driver's application mode, with the UI texts the frame shows. Puts back what it changed.
class FrameTest : public ::testing::Test {
protected:
    static constexpr int kYes = 5, kNo = 6, kOk = 7, kNoNetwork = 71, kQuit = 873, kSoon = 1478;

    void SetUp() override { start(); }
    void TearDown() override { stop(); }

    void start() {
        host::writeSampleAnimations(paths.resourceRoot());
        platform::JavaSide::getInstance()->install();
        driver = std::make_unique<testsupport::ScreenDriver>(testsupport::ScreenDriver::kApplication, screenWidth,
                                                                screenHeight);
        // The boot needs the game server (TitleBootFixture.h has one): here the title waits in
        // a row that only draws the spinner, as while a request is out.
        LobbyTitle* title = LobbyManager::Instance()->title;
        title->state = 1;
        title->drawState = LobbyTitle::kLoginWait;
        texts = std::make_unique<testsupport::ScopedStringTable>(std::map<int, std::string>{
            {kYes, "Yes"}, {kNo, "No"}, {kOk, "OK"}, {kNoNetwork, "No network"}, {kQuit, "Quit?"}, {kSoon, "Soon"}});
        g = RXGraphics::Instance();
    }

    void stop() {
        texts.reset();
        driver.reset();
        platform::JavaSide::getInstance()->install();
    }

    // The fixture tables next to the sample animations; returns the folder they are in.
    std::filesystem::path copyFixtureTables() {
        const std::filesystem::path tables = testsupport::testResourceRoot() + "res/Data";
        const std::filesystem::path into = paths.resourceRoot() + "res/Data";
        std::filesystem::create_directories(into);
        for (const auto& file : std::filesystem::directory_iterator(tables))
            std::filesystem::copy_file(file.path(), into / file.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        return into;
    }

    GameCanvas* canvas() const { return GameCanvas::Instance(); }
    LobbyManager* lobby() const { return LobbyManager::Instance(); }
    PopupManager* popup() const { return PopupManager::Instance(); }

    // From the title into the main lobby: the title's entry into the game, then the
    // loading's frames. (The boot through the game server is TitleBootTest's.)
    void enterLobby() {
        const std::size_t sdkCalls = platform::AccountSdk::getInstance()->calls().size();
        driver->frame();
        lobby()->title->enterGame();
        ASSERT_TRUE(driver->runUntil([this] { return lobby()->state == LobbyManager::kStateMain && !battleLoading(); },
                                     std::chrono::seconds(20)));
        driver->frame();
        settleMarket(sdkCalls);
    }

    // The lobby's first entry connects the platform's market (connect, products, restore):
    // its answers arrive before the test plays, so the restore's busy flag is down again. Only
    // the calls after the first `since` count: the stand-in outlives a test when a program runs
    // whole, and an earlier test's restore is not this lobby's.
    void settleMarket(std::size_t since = 0) {
        platform::AccountSdk* sdk = platform::AccountSdk::getInstance();
        auto restored = [sdk, since] {
            const auto calls = sdk->calls();
            for (std::size_t i = since; i < calls.size(); ++i)
                if (calls[i].operation == platform::AccountSdk::Operation::Restore) return true;
            return false;
        };
        for (int i = 0; i < 20 && !(restored() && !HivePlugin::Instance()->sdkBusy); ++i) {
            sdk->waitIdle(std::chrono::seconds(60));
            driver->frame();
        }
    }

    static bool battleLoading() { return GameManager::Instance()->state == GameManager::kStateLoading; }

    bool hasText(const std::string& t) const {
        for (const std::string& s : driver->texts())
            if (s == t) return true;
        return false;
    }

    // The view the application launches on; a fixture may change it before SetUp.
    int screenWidth = 720;
    int screenHeight = 1400;
    testsupport::ScopedClock clock{1767225600, 1000};
    testsupport::ScopedPlatformPaths paths;
    std::unique_ptr<testsupport::ScreenDriver> driver;
    std::unique_ptr<testsupport::ScopedStringTable> texts;
    RXGraphics* g = nullptr;
};

}  // namespace frametest
