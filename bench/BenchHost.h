#pragma once
// The application in this process, set up as the desktop host sets it up (resources of the
// build, a fresh writable folder, the pinned device clock, the server's address, CA and API
// key as settings), booted through the title against the local game server (a child process)
// into the main lobby over the normal stage. For benchmarks that time the client's own frames.
#include <chrono>
#include <memory>
#include <string>

#include "BenchProcess.h"
#include "BenchSupport.h"
#include "battle/GameManager.h"
#include "engine/RXDownloadManager.h"
#include "engine/RXMath.h"
#include "engine/RXRandomUtility.h"
#include "frame/AppDelegate.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/LobbyTitle.h"
#include "frame/PopupManager.h"
#include "lobby/LobbyMain.h"
#include "online/HttpManager.h"
#include "online/NetDataManager.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Input.h"
#include "platform/JavaSide.h"
#include "platform/UserDefault.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "support/TestPaths.h"

namespace bench {

class InProcessHost {
public:
    static constexpr long long kClockStart = 1767225600;  // 09:00 at UTC+9
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr int kWidth = 720, kHeight = 1400;

    InProcessHost() : m_folder("writable/") {
        std::filesystem::create_directories(m_folder.path() + "server");
        const std::string c = std::string(testsupport::sourceDir()) + "/content/server/";
        std::vector<std::string> args = sampleServerArgs(c + "saves.json", c + "assets.json");
        args.insert(args.end(), {"--clock-start", std::to_string(kClockStart)});
        m_server = std::make_unique<ServerChild>(m_folder.path() + "server/", args);
        if (!m_server->running()) return;
        platform::FileUtils::getInstance()->setResourceRoot(testsupport::buildRoot());
        platform::FileUtils::getInstance()->setWritablePath(m_folder.path() + "writable/");
        platform::Clock::install(m_clock);
        platform::JavaSide::getInstance()->install();
        platform::UserDefault* settings = platform::UserDefault::getInstance();
        settings->setStringForKey("BASE_URL", m_server->apiUrl());
        settings->setStringForKey("CA_FILE", m_folder.path() + "server/ca.pem");
        settings->setStringForKey("API_KEY_FILE", m_folder.path() + "server/api-key");
        m_director->setOpenGLView(platform::GLView::create("bench", platform::Size(kWidth, kHeight)));
        RXMath::Instance();
        RXRandomUtility::changeRandomSeed(7);
        m_app.initGLContextAttrs();
        m_app.applicationDidFinishLaunching();
    }

    bool serverRunning() const { return m_server && m_server->running(); }

    // One application frame at the fixed step; the title's prompt is touched once it has stood
    // half a second, as the host does.
    void frame() {
        LobbyManager* lobby = LobbyManager::Instance();
        const bool onTitle = lobby->state == LobbyManager::kStateTitle && lobby->title &&
                             lobby->title->drawState == LobbyTitle::kTouchToStart && !PopupManager::Instance()->isOpen;
        m_titleFrames = onTitle ? m_titleFrames + 1 : 0;
        const bool start = m_titleFrames == 30;
        const platform::Vec2 centre(kWidth / 2.0f, kHeight / 2.0f);
        if (start) m_director->dispatchTouches(platform::TouchPhase::Began, {m_touches.press(0, centre)});
        m_director->mainLoop(kStep);
        m_clock->advanceMicros(16667);
        if (start) m_director->dispatchTouches(platform::TouchPhase::Ended, {m_touches.release(0, centre)});
    }

    static bool inLobby() {
        return LobbyManager::Instance()->state == LobbyManager::kStateMain &&
               GameManager::Instance()->state != GameManager::kStateLoading;
    }

    // Frames until the main lobby stands over its battle; false when it did not within 60 s of
    // wall time. Unpaced, as the host runs: the title spins frames while its requests wait on
    // the server.
    bool bootToLobby() {
        const auto start = std::chrono::steady_clock::now();
        while (!inLobby()) {
            frame();
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) return false;
        }
        return true;
    }

    // Frames until no request runs and nothing waits to go up (at most limit frames).
    void settle(int minimum, int limit) {
        NetDataManager* net = NetDataManager::Instance();
        for (int i = 0; i < limit; ++i) {
            frame();
            if (i + 1 >= minimum && net->waitIdle(std::chrono::milliseconds(0)) && !LobbyMain::apiRequestInFlight()) break;
        }
    }

    // Ends the workers before the process ends (they run on objects the exit destroys), then
    // the game, as the host ends.
    void shutdown() {
        waitWorkers();
        GameCanvas::resetInstance();
        m_director->reset();
    }
    void waitWorkers() {
        const auto limit = std::chrono::seconds(10);
        UserDataManager* user = UserDataManager::Instance();
        const RXThread* workers[] = {NetDataManager::Instance(), user->getHttpManager(), user->getPlayerBattleInfo(),
                                     RXDownloadManager::Instance()};
        for (const RXThread* worker : workers)
            if (worker) worker->waitAllFinished(limit);
    }
    // Stops the game server now (else it stops with this).
    void stopServer() { m_server.reset(); }

    platform::Director* director() { return m_director; }
    platform::Scene* scene() { return m_director->getRunningScene(); }
    const std::string& folder() const { return m_folder.path(); }

private:
    BenchFolder m_folder;
    std::unique_ptr<ServerChild> m_server;
    std::shared_ptr<platform::ManualClock> m_clock = std::make_shared<platform::ManualClock>(kClockStart);
    AppDelegate m_app;
    platform::Director* m_director = platform::Director::getInstance();
    platform::TouchInput m_touches;
    int m_titleFrames = 0;
};

}  // namespace bench
