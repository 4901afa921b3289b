/*
 * Turns the engine's launch, background and foreground callbacks into calls on the game's
 * singletons. The launch wires the player state first, then sets up the view, the frame rate, the
 * pending-store folder and the Java callbacks, and starts the scene last, so the canvas finds all
 * of that in place. Going to the background stops frames and audio; coming back restarts them and
 * then either offers a reboot when there is no network or, in game on the main lobby, sends a ping
 * whose OK action raises the flag cleared just before.
 */
#include "frame/AppDelegate.h"

#include "engine/RXJavaBridge.h"
#include "engine/RXStringTable.h"
#include "engine/RXTime.h"
#include "frame/GameRoot.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kTextNoNetwork = 71;
constexpr const char* kNoNetworkTitle = "Network Error!!";

// The main lobby is up: neither the title nor the loading, and the screen exists.
bool onMainLobby() {
    LobbyManager* lobby = LobbyManager::Instance();
    return lobby->state != LobbyManager::kStateTitle && lobby->state != LobbyManager::kStateLoading &&
           lobby->lobbyMain != nullptr;
}
}  // namespace

AppDelegate::~AppDelegate() { platform::AudioEngine::getInstance()->end(); }

void AppDelegate::initGLContextAttrs() {
    platform::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = 4;
    attrs.alphaBits = attrs.depthBits = attrs.stencilBits = 1;
    attrs.multisamplingCount = 0;
    platform::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    // The shell and the player state's wiring, before anything reaches the player state.
    GameRoot::install();
    platform::Director* director = platform::Director::getInstance();
    if (!director->getOpenGLView())
        director->setOpenGLView(platform::GLView::create(kViewName, platform::Director::kDefaultFrameSize));
    platform::GLView* view = director->getOpenGLView();
    const platform::Size frame = view->getFrameSize();
    view->setDesignResolutionSize(frame.width, frame.height, platform::ResolutionPolicy::SHOW_ALL);
    director->setDisplayStats(false);
    // An unset key reads as "HIGH", so a fresh install runs at 60 frames a second.
    const std::string graphic = platform::UserDefault::getInstance()->getStringForKey("LOWGRAPHIC", "HIGH");
    director->setAnimationInterval(graphic == "HIGH" ? 1.0 / 60.0 : 1.0 / 30.0);
    // What the server had not acknowledged when the app last closed waits in the writable folder.
    NetDataManager::Instance()->setPendingStoreFolder(platform::FileUtils::getInstance()->getWritablePath());
    // The Java side calls back into these from its own thread from now on.
    RX::registerNatives();
    director->runWithScene(GameCanvas::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    platform::Director* director = platform::Director::getInstance();
    director->stopAnimation();
    director->pause();
    platform::AudioEngine::getInstance()->pauseAll();
    // Off the main lobby nothing is stamped, so offlineStartTime keeps its earlier value and no
    // local push is requested.
    if (onMainLobby()) {
        UserDataManager* user = UserDataManager::Instance();
        user->offlineStartTime = app::FTGetNow();
        user->doSendLocalPush(1, 0);
    }
}

void AppDelegate::applicationWillEnterForeground() {
    platform::Director* director = platform::Director::getInstance();
    // Stopped again first, so startAnimation below begins from a stopped loop even when no
    // background callback came before.
    director->stopAnimation();
    director->resume();
    director->startAnimation();
    platform::AudioEngine::getInstance()->resumeAll();
    NetDataManager* net = NetDataManager::Instance();
    // Cleared ahead of the network check, so the early return leaves it false too.
    net->returnedFromBackground = false;
    if (RX::isConnected() == 0) {
        PopupManager* popup = PopupManager::Instance();
        popup->setPopup(0, 0, RXStringTable::text(kTextNoNetwork), 0.0f);
        popup->setButtonAction0([] { LobbyManager::Instance()->doReboot(0); }, true);
        popup->title = kNoNetworkTitle;
        return;
    }
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas && canvas->gameState == 1 && onMainLobby()) {
        // The action is in place before the ping goes out, so the reply cannot arrive without it.
        net->setOkAction([] { NetDataManager::Instance()->returnedFromBackground = true; });
        net->doNetSendUpdatePing();
    }
}
