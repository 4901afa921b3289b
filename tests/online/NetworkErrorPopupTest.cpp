// The network error popup as a player meets it: the whole application on the sample
// animations, a request that the local server answers with an error, the popup the frame
// paints and its one button.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "SampleAnimations.h"
#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/FrameFixture.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "platform/Director.h"
#include "platform/JavaSide.h"
#include "platform/Scheduler.h"
#include "player/UserDataManager.h"
#include "support/ScopedClock.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"
#include "support/TestGameServer.h"

namespace {

// Runs the application against a local server with a ScreenDriver painting its frames. Each test
// scripts a login result, waits for the popup, reads the painted texts and taps the button.
class NetworkErrorPopup : public ::testing::Test {
protected:
    void SetUp() override {
        frametest::dropLeftoverApplication();
        // The animations and the error text table have to be in the resource folder before the
        // driver starts the application.
        host::writeSampleAnimations(paths.resourceRoot());
        const std::string table = "res/Data/string_server_error_en.dat";
        std::filesystem::create_directories(paths.resourceRoot() + "res/Data");
        std::filesystem::copy_file(testsupport::testResourceRoot() + table, paths.resourceRoot() + table);
        platform::JavaSide::getInstance()->install();
        driver = std::make_unique<testsupport::ScreenDriver>(testsupport::ScreenDriver::kApplication);
        driver->frame();  // the first lobby paint makes the client; aim it at the test server
        ApiSettings s;
        s.baseUrl = server.url("/api/");
        s.apiKey = server.apiKey();
        s.caFile = testsupport::testCaFile();
        // The client made by the first paint goes before the new one takes its place, and no
        // request may have started by then.
        HttpRequestInfo::destroyInstance();
        HttpRequestInfo::pInstance = new HttpRequestInfo(s);
        runner = UserDataManager::Instance()->getHttpManager();
    }
    void TearDown() override {
        // Waits for the started runs first, because a worker could still be using the client
        // destroyed below.
        EXPECT_TRUE(runner->waitFinished(runner->startedRuns(), std::chrono::seconds(30)));
        // Calls left by those runs are dropped, so none of them reaches the application once it is
        // gone.
        platform::Scheduler::getInstance()->discardPending();
        HttpRequestInfo::destroyInstance();
        driver.reset();
        platform::JavaSide::getInstance()->install();
    }

    // A login the server refuses with code, until its popup stands still.
    void failLogin(int code) {
        gameserver::ScriptedReply r;
        r.body = R"({"result":)" + std::to_string(code) + "}";
        // The path includes /api because the script matches it on the server, below the base URL
        // set above.
        server.server().scripts().add("/api/v1/auth/login", r);
        runner->doNetSendLogin();
        ASSERT_TRUE(driver->runUntil([] { return PopupManager::Instance()->isOpen; }, std::chrono::seconds(20), true));
        // An open popup may still be moving; forty more frames let it settle before its texts are
        // read or its button is tapped.
        driver->frames(40);
    }
    bool shows(const std::string& text) const {
        // The whole text has to match; a part of a longer one does not count.
        for (const std::string& s : driver->texts())
            if (s == text) return true;
        return false;
    }
    bool tapTheButton() { return driver->tapButton(PopupManager::kStandardRow, 0, PopupManager::Instance()->popupAni); }

    // Members are destroyed in reverse order, so the clock and the paths outlast the server and
    // the driver.
    testsupport::ScopedClock clock{1767225600, 1000};
    testsupport::ScopedPlatformPaths paths;
    testsupport::TestGameServer server;
    std::unique_ptr<testsupport::ScreenDriver> driver;
    HttpManager* runner = nullptr;
};

TEST_F(NetworkErrorPopup, AServerErrorShowsItsTextAndTheButtonRunsTheErrorAction) {
    int succeeded = 0, failed = 0;
    runner->setOkAction([&] { ++succeeded; });
    runner->setErrorAction([&] { ++failed; });
    failLogin(-20);
    EXPECT_TRUE(shows("Network Message !!"));
    EXPECT_TRUE(shows("Please update the game."));
    // Showing the popup does not run the error action yet; that waits for the button.
    EXPECT_EQ(failed, 0);
    ASSERT_TRUE(tapTheButton());
    // The action follows some frames after the tap, so the test keeps painting until it has run.
    ASSERT_TRUE(driver->runUntil([&] { return failed == 1; }, std::chrono::seconds(60)));
    EXPECT_FALSE(PopupManager::Instance()->isOpen);
    EXPECT_EQ(succeeded, 0);
}

// Each case runs an application of its own: ending the program ends it.
struct EndingCode {
    int code;
    const char* text;
};
// Takes the application from the fixture and a result code with its expected text from the
// parameter.
class NetworkErrorPopupEnding : public NetworkErrorPopup, public ::testing::WithParamInterface<EndingCode> {};

TEST_P(NetworkErrorPopupEnding, TheButtonEndsTheProgram) {
    failLogin(GetParam().code);
    EXPECT_TRUE(shows(GetParam().text));
    // The popup alone must not end the program, so the end seen below comes from the tap.
    EXPECT_FALSE(platform::Director::getInstance()->isEnded());
    ASSERT_TRUE(tapTheButton());
    EXPECT_TRUE(driver->runUntil([] { return platform::Director::getInstance()->isEnded(); }, std::chrono::seconds(60)));
}

INSTANTIATE_TEST_SUITE_P(LogoutAndMaintenance, NetworkErrorPopupEnding,
                         ::testing::Values(EndingCode{-113, "Network error."},
                                           EndingCode{-15, "The server is under maintenance."}));

}  // namespace
