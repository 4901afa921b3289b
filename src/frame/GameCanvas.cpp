/*
 * Turns the Director's callbacks into game work: the scheduled update drives update() and
 * render(), and the touch and key listeners drive the handlers further down. gameState decides
 * both who paints and who hears touches: battle and lobby at 1, the lobby alone at 0. Painting and
 * input meet in RXGraphics, which is told of each accepted touch as it comes and resolves it once
 * render() has registered the frame's buttons. createScene() has to run first, because it fills
 * the slot behind Instance() and its init() binds the renderer.
 */
#include "frame/GameCanvas.h"

#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "engine/RXFile.h"
#include "engine/RXJavaBridge.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "lobby/LobbyMain.h"
#include "online/NetDataManager.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/Scheduler.h"
#include "platform/UserDefault.h"
#include "player/UserDataManager.h"

namespace {

// String table ids of the quit popup: its two captions and its message.
constexpr int kTextYes = 5;
constexpr int kTextNo = 6;
constexpr int kTextQuit = 873;
// Battle modes at or below this are stage-like: a covering lobby tab hides them.
constexpr int kLastCoveredMode = 13;
// These two lie below kLastCoveredMode but are exempt from it: render() leaves the draw flag alone
// for them.
constexpr int kModeGuildDungeon = 8;
constexpr int kModeGuildBoss = 9;
constexpr float kDesignWidth = 720.0f;

// The slot holds its own shared_ptr, so dropping the scene alone does not destroy the layer;
// resetInstance() has to let go as well.
std::shared_ptr<GameCanvas>& instanceSlot() {
    static std::shared_ptr<GameCanvas> instance;
    return instance;
}

}  // namespace

// Static copies of the renderer's two time scales, refreshed by each in-game render() and used to
// restore them.
float GameCanvas::savedLobbyTimeScale = 1.0f;
float GameCanvas::savedBattleTimeScale = 1.0f;

std::shared_ptr<platform::Scene> GameCanvas::createScene() {
    platform::Director* director = platform::Director::getInstance();
    const platform::Size window =
        director->getOpenGLView() ? director->getOpenGLView()->getFrameSize() : platform::Director::kDefaultFrameSize;
    auto scene = platform::Scene::create(window);
    auto layer = std::make_shared<GameCanvas>();
    // Recorded before init(), so that anything init() reaches can already find the layer through
    // Instance().
    instanceSlot() = layer;
    layer->init();
    scene->addChild(layer);
    return scene;
}

GameCanvas* GameCanvas::Instance() { return instanceSlot().get(); }

void GameCanvas::resetInstance() {
    std::shared_ptr<GameCanvas>& layer = instanceSlot();
    if (!layer) return;
    RXGraphics* g = RXGraphics::Instance();
    // Unbound only if the renderer still points at this layer; a binding made by another layer
    // stays. This and the listener removal come before the reset, which may destroy the layer that
    // the listeners' lambdas captured.
    if (g->layer == layer.get()) g->setupArrays(nullptr);
    platform::Director::getInstance()->removeTarget(layer.get());
    layer.reset();
}

bool GameCanvas::init() {
    platform::Director* director = platform::Director::getInstance();
    // The layer's address is the key for the update and both listeners, and resetInstance()
    // removes them by the same key.
    director->scheduleUpdate(this, [this](float dt) { update(dt); });
    platform::TouchHandlers touches;
    touches.began = [this](const std::vector<platform::Touch*>& t) { onTouchesBegan(t); };
    touches.moved = [this](const std::vector<platform::Touch*>& t) { onTouchesMoved(t); };
    touches.ended = [this](const std::vector<platform::Touch*>& t) { onTouchesEnded(t); };
    touches.cancelled = [this](const std::vector<platform::Touch*>& t) { onTouchesCancelled(t); };
    director->setTouchListener(this, std::move(touches));
    platform::KeyHandlers keys;
    keys.pressed = [this](platform::KeyCode k) { onKeyPressed(k); };
    keys.released = [this](platform::KeyCode k) { onKeyReleased(k); };
    director->setKeyboardListener(this, std::move(keys));

    const platform::Size visible =
        director->getOpenGLView() ? director->getOpenGLView()->getVisibleSize() : platform::Director::kDefaultFrameSize;
    graphics =
        RXGraphics::Instance(static_cast<int>(visible.width), static_cast<int>(visible.height), 0.0f, kDesignWidth);
    graphics->setupArrays(this);
    graphics->loadStrData();
    file = RXFile::Instance();
    // Needs the graphics pointer set above, which it uses without a null check.
    initApplication();
    graphics->clipFactor = 1.0f;
    director->setKeepScreenOn(true);
    return true;
}

void GameCanvas::initApplication() {
    graphics->reSetClip();
    GameManager::Instance();
    // Called for its effect, the result being dropped. GameRoot::install() must have run by now,
    // since it registers the composer that wires the player state's hooks.
    UserDataManager::Instance();
    // A missing key reads as HIGH, so a new installation starts with full graphics. Any stored
    // text other than exactly HIGH turns low graphics on.
    const std::string low = platform::UserDefault::getInstance()->getStringForKey("LOWGRAPHIC", "HIGH");
    GameManager::Instance()->SetLowGraphic(low != "HIGH");
    gameState = 0;
    InGameUI::Instance()->drawState = 0;
    graphics->resetButton();
}

void GameCanvas::setGameState(int s) {
    gameState = s;
    // Entering the game keeps the HUD's drawState as it is; every other state clears it.
    if (s != 1) InGameUI::Instance()->drawState = 0;
    // Back to the title: the battle's shared UI goes with the lobby that loaded it.
    if (s == 0) GameManager::Instance()->leaveGame();
    // Buttons registered under the old state are dropped, so a later touch cannot hit a screen
    // that has gone.
    RXGraphics::Instance()->resetButton();
}

// --- One frame

void GameCanvas::update(float dt) {
    RXGraphics* g = RXGraphics::Instance();
    // A stall slows the game down instead of making it leap: a dt of 0.5 s counts as about 0.033
    // s, while 0.016 s passes unchanged. screenClock adds up the capped times, so it falls behind
    // real time after a stall.
    const float frame = std::min(dt, kMaxFrameTime);
    g->frameTime = g->repeatFrameTime = frame;
    g->screenClock += frame;
    // What other threads handed over changes game state before anything paints.
    platform::Scheduler::getInstance()->runPending();
    render();
    // Before the frame is shown: what it changed and the server has not acknowledged is on
    // disk, so no close or kill loses what the player saw.
    NetDataManager::Instance()->savePendingStore();
}

void GameCanvas::render() {
    RXGraphics* g = RXGraphics::Instance();
    RXSound::Instance()->delayProc(g->frameTime);
    PopupManager* popup = PopupManager::Instance();
    // Passes on the popup's state from before painting; a popup opened during this paint is
    // reported in the next frame.
    g->buttonHold(popup->isOpen);
    // Every frame registers its buttons anew; last frame's back action went with them.
    g->resetButton();

    LobbyManager* lobby = LobbyManager::Instance();
    GameManager* battle = GameManager::Instance();
    if (gameState == 1) {
        // Each side paints with the other's time scale at 1. With a screen scale of 2 and a battle
        // scale of 3, the battle sees 1 and 3, the lobby sees 2 and 1, and the frame ends with 2
        // and 3 again. A battleTimeScale written to the renderer during either paint is
        // overwritten by the restore, unless savedBattleTimeScale is changed too.
        savedLobbyTimeScale = g->screenTimeScale;
        savedBattleTimeScale = g->battleTimeScale;
        g->screenTimeScale = 1.0f;
        {
            // Named, so that a frame's reader tells the battle under the lobby from its screens.
            RXGraphics::DrawTag tag(g, RX::kBattleDrawTag);
            battle->paint();
        }
        g->screenTimeScale = savedLobbyTimeScale;
        g->battleTimeScale = 1.0f;
        // Keeps an offset left by the battle from shifting the lobby's particles.
        g->setParticleOffSet(0.0f, 0.0f);
        lobby->paint();
        g->battleTimeScale = savedBattleTimeScale;
    } else if (gameState == 0) {
        lobby->paint();
    }

    popup->paint();

    // Tested outside the gameState branches, so the loading screen also covers a game that is not
    // yet in state 1.
    if (battle->state == GameManager::kStateLoading) battle->drawGameLoading();

    LobbyMain* main = lobby->lobbyMain;
    if (lobby->state != LobbyManager::kStateLoading && main) {
        UserDataManager* user = UserDataManager::Instance();
        // Energy saving takes precedence: while it is on, neither the covered-battle test nor the
        // opening story runs. The draw flag is raised just for the overlay and lowered again after
        // it.
        if (user->energySavingOn) {
            g->setDraw(1);
            main->drawReduceEnergyMode();
            g->setDraw(0);
        } else {
            const int mode = battle->stageInfo.battleMode;
            // With a tab other than the main one open, mode 5 lowers the draw flag, while modes 8,
            // 9 and 14 leave it untouched.
            if (mode <= kLastCoveredMode && mode != kModeGuildDungeon && mode != kModeGuildBoss &&
                main->state != LobbyMain::kTabMain)
                g->setDraw(0);
            if (user->openingStoryOn) {
                g->setDraw(1);
                main->drawStateOpening();
                g->setDraw(0);
            }
        }
    }

    // Must follow all painting, popup and overlays included, because the buttons it searches are
    // registered while they paint.
    g->getToucButtonIdx();
    g->removeUnusedSprite();
}

// --- Touches

platform::Vec2 GameCanvas::convert(platform::Vec2 engine) const {
    // Only y is flipped: at a height of 1280, an engine y of 100 becomes 1180.
    return platform::Vec2(engine.x, RXGraphics::Instance()->height - engine.y);
}

// The casts to the common base let one lambda serve both managers. gameState is read again after
// the battle's turn, so a handler that changes it also decides whether the lobby still hears this
// touch.
template <class Call>
void GameCanvas::dispatch(Call call) {
    if (gameState == 1) call(static_cast<RXUICanvas*>(GameManager::Instance()));
    if (gameState == 0 || gameState == 1) call(static_cast<RXUICanvas*>(LobbyManager::Instance()));
}

void GameCanvas::onTouchesBegan(const std::vector<platform::Touch*>& touches) {
    for (const platform::Touch* t : touches) touchPressEvent(t);
}

void GameCanvas::onTouchesMoved(const std::vector<platform::Touch*>& touches) {
    for (const platform::Touch* t : touches) touchMoveEvent(t);
}

void GameCanvas::onTouchesEnded(const std::vector<platform::Touch*>& touches) {
    for (const platform::Touch* t : touches) touchReleaseEvent(t);
}

void GameCanvas::touchPressEvent(const platform::Touch* touch) {
    const int id = touch->getID();
    // Checked before the id indexes the point arrays; a negative id cast to size_t would become a
    // huge index.
    if (id < 0 || id >= kTouchIds) return;
    // One time for all fingers: moves are measured from the latest press, whichever id made it.
    touchPressTimeMs = static_cast<double>(platform::Clock::unixMicros()) / 1000.0;
    const platform::Vec2 p = convert(touch->getLocation());
    touchPressPoint[static_cast<std::size_t>(id)] = p;
    RXGraphics::Instance()->touchPressed(p.x, p.y);
    dispatch([&](RXUICanvas* c) { c->touchPressEvent(p.x, p.y, id); });
}

void GameCanvas::touchMoveEvent(const platform::Touch* touch) {
    const int id = touch->getID();
    if (id < 0 || id >= kTouchIds) return;
    const platform::Vec2 p = convert(touch->getLocation());
    touchPoint[static_cast<std::size_t>(id)] = p;
    const double now = static_cast<double>(platform::Clock::unixMicros()) / 1000.0;
    // Subtracted as doubles and only then narrowed: a float cannot hold Unix milliseconds to
    // better than about two minutes, but holds a difference such as 250 exactly.
    RXGraphics::Instance()->touchMoved(p.x, p.y, static_cast<float>(now - touchPressTimeMs));
    dispatch([&](RXUICanvas* c) { c->touchMoveEvent(p.x, p.y, id); });
}

void GameCanvas::touchReleaseEvent(const platform::Touch* touch) {
    const int id = touch->getID();
    if (id < 0 || id >= kTouchIds) return;
    const platform::Vec2 p = convert(touch->getLocation());
    // Overwrites the last move's point, while touchPressPoint keeps the start, so the two still
    // give the whole drag.
    touchPoint[static_cast<std::size_t>(id)] = p;
    RXGraphics::Instance()->touchReleased(p.x, p.y);
    dispatch([&](RXUICanvas* c) { c->touchReleaseEvent(p.x, p.y, id); });
}

// --- Keys

void GameCanvas::onKeyPressed(platform::KeyCode code) {
    if (code != platform::KeyCode::LeftArrow && code != platform::KeyCode::RightArrow) return;
    GameManager* battle = GameManager::Instance();
    if (gameState != 1 || battle->state != GameManager::kStatePlaying) return;
    Player* hero = battle->getHeroActor();
    // A hero already in motion 1 is left alone, so a repeated key press does not restart it;
    // motions above 5 are not interrupted either.
    if (!hero || hero->motion == 1 || hero->motion > 5) return;
    hero->facing = 0;
    hero->setMotion(1);
}

void GameCanvas::onKeyReleased(platform::KeyCode code) {
    if (code != platform::KeyCode::Back && code != platform::KeyCode::Escape && code != platform::KeyCode::Backspace)
        return;
    // Comes before the back action, so a tutorial dialogue swallows the key even when a screen has
    // registered one.
    if (DialogueManager::Instance()->isTutorial()) return;
    RXGraphics* g = RXGraphics::Instance();
    // render() clears the buttons as it starts, so this is the action registered since then. It
    // consumes the key, and the quit popup is not considered.
    if (g->backAction) {
        // Taken out first: the action may register the next one.
        std::function<void(int)> action = std::move(g->backAction);
        // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
        // Doing this after the call would wipe out an action registered by the callback.
        g->backAction = nullptr;
        action(-1);
        return;
    }
    // The quit popup is offered only from the title or the main lobby; in any other lobby state
    // the key does nothing.
    const int lobbyState = LobbyManager::Instance()->state;
    if (lobbyState != LobbyManager::kStateTitle && lobbyState != LobbyManager::kStateMain) return;
    if (g->tutorialMode) return;
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 1, RXStringTable::text(kTextQuit), 0.0f);
    popup->buttonText0 = RXStringTable::text(kTextYes);
    popup->buttonText1 = RXStringTable::text(kTextNo);
    // Only the first button gets an action here, and it leads to gameExit().
    popup->setButtonAction0([this] { buttonActionExitOk(); }, true);
}

// --- Quit

void GameCanvas::gameExit() {
    platform::Director* director = platform::Director::getInstance();
    // Callbacks are stopped before the loop is told to end, and only if a scene is running.
    if (director->getRunningScene()) director->unscheduleAll();
    director->end();
}

// Ends the loop without unscheduling anything, unlike gameExit().
void GameCanvas::menuCloseCallback() { platform::Director::getInstance()->end(); }
