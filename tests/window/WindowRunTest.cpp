// The desktop host's windowed run (idlehost --window) as a child process on a virtual display,
// against the local game server as another child: the boot through the title (its touch to
// start a click in SDL's queue) into the main lobby, and a session script whose taps are mouse
// events pushed into SDL's queue opening a lobby tab, captured from the renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FramePicture.h"
#include "VirtualDisplay.h"
#include "platform/Image.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace {

using Child = testsupport::ChildProcess;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.ready()) << "Xvfb did not start";
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", dir.file("audio.raw").c_str(), 1);
        testsupport::writeFile(dir.file("key"), testsupport::freshApiKey() + "\n");
        const std::string ca = testsupport::testCaDir(), config = testsupport::serverConfigDir();
        server = std::make_unique<Child>(
            std::vector<std::string>{testsupport::gameServerBin(), "--bind", "127.0.0.1", "--port", "0", "--cert",
                                     ca + "/server.pem", "--key", ca + "/server.key", "--config",
                                     config + "/remote_config.json", "--mails", config + "/mails.json", "--saves",
                                     config + "/saves.json", "--guilds", config + "/guilds.json", "--arena",
                                     config + "/arena_population.json", "--population", config + "/population.json",
                                     "--cdn", testsupport::serverContentDir(), "--state", dir.file("state.json"),
                                     "--api-key-file", dir.file("key")},
            dir.file("server.log"));
        ASSERT_TRUE(server->started());
        const std::string first = server->line();
        const std::string prefix = "gameserver: listening on https://127.0.0.1:";
        ASSERT_EQ(first.rfind(prefix, 0), 0u) << first << testsupport::readFile(dir.file("server.log"));
        url = "https://127.0.0.1:" + first.substr(prefix.size()) + "/api/";
    }
    void TearDown() override {
        if (server) server->stop();
    }

    // The host in its window with the arguments; its exit code, what it printed in output.
    int runHost(const std::vector<std::string>& more, std::string* output) {
        std::vector<std::string> args{testsupport::hostBin(), "--window", "--server", url, "--ca",
                                      std::string(testsupport::testCaDir()) + "/ca.pem", "--api-key-file", dir.file("key"),
                                      "--res", testsupport::buildRoot(), "--writable", dir.file("host-data/")};
        args.insert(args.end(), more.begin(), more.end());
        Child host(args, dir.file("host.err"));
        const int code = host.finish(output);
        *output += testsupport::readFile(dir.file("host.err"));
        return code;
    }

    windowtest::VirtualDisplay display;
    testsupport::TempDir dir;
    std::unique_ptr<Child> server;
    std::string url;
};

TEST_F(WindowRunTest, AWindowedRunBootsIntoTheLobbyAndAClickOpensALobbyTab) {
    std::string output;
    ASSERT_EQ(runHost({"--until", "lobby", "--timeout", "240"}, &output), 0) << output;
    EXPECT_TRUE(has(output, "idlehost: window 720x1400 on the software renderer")) << output;
    EXPECT_TRUE(has(output, "touch to start")) << output;
    EXPECT_TRUE(has(output, ", on the main lobby")) << output;
    // The lobby's final upload went to the server before the host ended.
    EXPECT_TRUE(has(testsupport::readFile(dir.file("server.log")), "/api/")) << "no request reached the server";

    // Again on the same account: the bottom bar's hero tab, tapped by mouse events.
    testsupport::writeFile(dir.file("tab.txt"),
                           "until lobby timeout=240\n"
                           // The hourly supply comes due by the wall clock: when it stands over
                           // the lobby a tap on its crate claims it and a second closes its reward
                           // (when not, both touch the field).
                           "wait 1\n"
                           "tap-at 360 690\n"
                           "wait 2\n"
                           "tap-at 360 690\n"
                           "wait 2\n"
                           "capture lobby\n"
                           "tap velmarch_menu 4 frame=1\n"
                           "until tab 5\n"
                           "wait 0.5\n"
                           "capture hero-tab\n");
    output.clear();
    ASSERT_EQ(runHost({"--script", dir.file("tab.txt"), "--pictures", dir.file("pictures")}, &output), 0) << output;
    // The captures are the renderer's frames: a lobby and, after the tap, another screen.
    platform::Image lobby, tab;
    ASSERT_TRUE(lobby.initWithImageFile(dir.file("pictures/lobby.png"))) << output;
    ASSERT_TRUE(tab.initWithImageFile(dir.file("pictures/hero-tab.png"))) << output;
    // The window opened at the view's shape, scaled to fit the display.
    EXPECT_NEAR(static_cast<double>(lobby.getWidth()) / lobby.getHeight(), 720.0 / 1400.0, 0.005);
    EXPECT_NE(lobby.getData(), tab.getData());
    if (const char* folder = std::getenv("RX_TEST_PICTURES")) {
        std::filesystem::copy_file(dir.file("pictures/lobby.png"), std::string(folder) + "/window-lobby.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(dir.file("pictures/hero-tab.png"), std::string(folder) + "/window-hero-tab.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
