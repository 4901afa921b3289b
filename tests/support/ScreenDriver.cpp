#include "support/ScreenDriver.h"

#include <algorithm>
#include <cstdlib>

#include "FramePicture.h"
#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "engine/RXThread.h"
#include "frame/AppDelegate.h"
#include "frame/DialogueManager.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "player/LogManager.h"
#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Scheduler.h"
#include "player/UserDataManager.h"
#include "support/TempDir.h"

namespace testsupport {

ScreenDriver::ScreenDriver(int width, int height) {
    m_graphics = RXGraphics::Instance(width, height, 0, 720);
    const float w = m_graphics->width, h = m_graphics->height;
    m_scene = platform::Scene::create(platform::Size(w, h));
    m_layer = platform::Layer::create();
    m_scene->addChild(m_layer);
    m_graphics->setupArrays(m_layer.get());
    m_graphics->clipFactor = 1.0f;
    m_graphics->reSetClip();
}

ScreenDriver::ScreenDriver(Application, int width, int height) {
    platform::Director* director = platform::Director::getInstance();
    director->reset();
    director->setOpenGLView(platform::GLView::create("screen driver", platform::Size(width, height)));
    m_app = std::make_unique<AppDelegate>();
    m_app->initGLContextAttrs();
    m_app->applicationDidFinishLaunching();
    m_graphics = RXGraphics::Instance();
}

// The renderer ends with the driver, so the next test makes a fresh one and no node points at
// the driver's scene. In the application mode everything that holds the renderer's canvases
// or animations goes first.
ScreenDriver::~ScreenDriver() {
    if (m_app) {
        // A synchronisation task or a request still running would hand its outcome to the
        // next test (the title starts its boot requests by itself).
        NetDataManager::Instance()->waitIdle(std::chrono::seconds(30));
        HttpManager* runner = UserDataManager::Instance()->getHttpManager();
        runner->waitFinished(runner->startedRuns(), std::chrono::seconds(30));
        platform::Scheduler::getInstance()->runPending();
        GameCanvas::resetInstance();
        LobbyManager::resetInstance();
        PopupManager::resetInstance();
        InGameUI::resetInstance();
        GameManager::resetInstance();
        UserDataManager::resetInstance();
        NetDataManager::Instance()->restoreStartState();
        LogManager::Instance()->clear();  // the game log is the next upload's too
        DialogueManager::Instance()->setPostAction(nullptr);
        DialogueManager::Instance()->release();
        m_app.reset();
        platform::Director::getInstance()->reset();
        HttpRequestInfo::destroyInstance();  // it holds the renderer
        // The teardown above can make the battle interface again (the player state's reset
        // sets its speed bonus): it must not outlive the renderer it was made with.
        InGameUI::resetInstance();
    }
    RXGraphics::destroyInstance();
    // The audio engine lives as long as the process: what this test played must not count in
    // the next one's sound checks.
    platform::AudioEngine::getInstance()->reset();
}

void ScreenDriver::show(RXUICanvas* screen) {
    if (screen) m_screens.push_back(screen);
}

void ScreenDriver::frame(float dt) {
    ++m_frames;
    if (m_app) {
        m_clock += std::min(dt, 1.0f / 30.0f);
        platform::Director* director = platform::Director::getInstance();
        director->mainLoop(dt);
        listButtons();
        if (platform::Scene* scene = director->getRunningScene()) m_drawList = scene->lastDrawList();
        return;
    }
    RXGraphics* g = m_graphics;
    dt = std::min(dt, 1.0f / 30.0f);
    g->frameTime = g->repeatFrameTime = dt;
    g->screenClock += dt;
    m_clock += dt;
    platform::Scheduler::getInstance()->runPending();
    platform::Director::getInstance()->tickTimers(dt);

    g->buttonHold(m_hold);
    if (m_resetButtons) g->resetButton();
    for (RXUICanvas* s : m_screens) s->paint();
    if (m_painter) m_painter();

    listButtons();
    g->getToucButtonIdx();
    g->removeUnusedSprite();
    m_drawList = m_scene->render();
}

void ScreenDriver::listButtons() {
    RXGraphics* g = m_graphics;
    m_buttons.clear();
    for (int i = 0; i < g->buttonCount; ++i) {
        const RXBUTTON& b = g->buttons[static_cast<std::size_t>(i)];
        Button out;
        out.slot = i;
        out.rect = platform::Rect(static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.w),
                                  static_cast<float>(b.h));
        out.enabled = b.active;
        out.mode = b.mode;
        out.state = b.state;
        out.outside = b.outside;
        out.repeat = b.repeat;
        out.anim = b.anim;
        out.row = b.row;
        out.frame = b.frame;
        m_buttons.push_back(out);
    }
}

bool ScreenDriver::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout, bool waitForWork,
                            float dt) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    platform::Scheduler* scheduler = platform::Scheduler::getInstance();
    while (std::chrono::steady_clock::now() < end) {
        // A transfer takes no game time, as in the unpaced host: while a worker is in flight
        // (a request, a synchronisation, a download) no frame runs, so a wait plays as many
        // frames in every build and under any load (frames racing a slow reply in an
        // optimised build ran into a ping 30 s of game time later). A test may watch a state
        // that holds only while a request is out (a busy flag), so the condition is looked at
        // meanwhile.
        if (m_app) {
            while (!RXThread::waitEveryWorker(std::chrono::milliseconds(2))) {
                if (done()) return true;
                if (std::chrono::steady_clock::now() >= end) return done();
            }
        }
        if (waitForWork && scheduler->pendingCount() == 0) {
            // The condition may come true on another thread that hands no work over (an ad
            // loaded, a flag set): it is looked at between short waits, so the wait never
            // lasts until the time-out for it.
            bool handed = false;
            while (!handed) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
                if (left <= std::chrono::milliseconds(0)) break;
                handed = scheduler->waitForPending(1, std::min(left, std::chrono::milliseconds(5)));
                if (!handed && done()) return true;
            }
            if (!handed) break;
        }
        frame(dt);
        if (done()) return true;
    }
    return done();
}

platform::Vec2 ScreenDriver::engine(float x, float y) const { return platform::Vec2(x, m_graphics->height - y); }

void ScreenDriver::sendTouch(platform::TouchPhase phase, platform::Touch* touch) {
    if (!touch) return;
    platform::Director::getInstance()->dispatchTouches(phase, {touch});
}

void ScreenDriver::pressId(int id, float x, float y) {
    m_pressTime = m_clock;
    sendTouch(platform::TouchPhase::Began, m_touches.press(id, engine(x, y)));
}

void ScreenDriver::moveId(int id, float x, float y) {
    sendTouch(platform::TouchPhase::Moved, m_touches.move(id, engine(x, y)));
}

void ScreenDriver::releaseId(int id, float x, float y) {
    sendTouch(platform::TouchPhase::Ended, m_touches.release(id, engine(x, y)));
}

void ScreenDriver::key(platform::KeyCode code) {
    platform::Director::getInstance()->dispatchKey(code, true);
    platform::Director::getInstance()->dispatchKey(code, false);
}

void ScreenDriver::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

void ScreenDriver::advance(float seconds, float dt) {
    const double end = m_clock + seconds - 1e-6;
    while (m_clock < end) frame(dt);
}

const ScreenDriver::Button* ScreenDriver::findButton(int row, int nth, const RXAnimationInfo* anim) const {
    for (const Button& b : m_buttons) {
        if (b.row != row || (anim && b.anim != anim)) continue;
        if (nth-- == 0) return &b;
    }
    return nullptr;
}

const ScreenDriver::Button* ScreenDriver::findFrameButton(const RXAnimationInfo* anim, int row, int frame,
                                                          int nth) const {
    for (const Button& b : m_buttons)
        if (b.anim == anim && b.row == row && b.frame == frame && nth-- == 0) return &b;
    return nullptr;
}

const ScreenDriver::Button* ScreenDriver::buttonAt(float x, float y) const {
    for (auto it = m_buttons.rbegin(); it != m_buttons.rend(); ++it) {
        const platform::Rect& r = it->rect;
        const bool inside = r.getMinX() < x && x < r.getMaxX() && r.getMinY() < y && y < r.getMaxY();
        if (it->enabled && inside != it->outside) return &*it;
    }
    return nullptr;
}

void ScreenDriver::press(float x, float y) {
    if (m_app) return pressId(0, x, y);
    m_pressTime = m_clock;
    m_graphics->touchPressed(x, y);
    for (RXUICanvas* s : m_screens) s->touchPressEvent(x, y, 0);
}

void ScreenDriver::move(float x, float y) {
    if (m_app) return moveId(0, x, y);
    m_graphics->touchMoved(x, y, static_cast<float>((m_clock - m_pressTime) * 1000.0));
    for (RXUICanvas* s : m_screens) s->touchMoveEvent(x, y, 0);
}

void ScreenDriver::release(float x, float y) {
    if (m_app) return releaseId(0, x, y);
    m_graphics->touchReleased(x, y);
    for (RXUICanvas* s : m_screens) s->touchReleaseEvent(x, y, 0);
}

void ScreenDriver::tap(float x, float y) {
    press(x, y);
    frame();
    release(x, y);
    frame();
}

bool ScreenDriver::tapButton(int row, int nth, const RXAnimationInfo* anim) {
    const Button* b = findButton(row, nth, anim);
    if (!b) return false;
    return tapButton(*b);
}

bool ScreenDriver::tapButton(const Button& button) {
    platform::Vec2 p = button.center();
    if (button.outside) {
        // Any point on screen beside the rectangle.
        const platform::Rect& r = button.rect;
        const float w = m_graphics->width, h = m_graphics->height;
        const platform::Vec2 candidates[] = {{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}};
        for (const platform::Vec2& c : candidates) {
            if (!(r.getMinX() < c.x && c.x < r.getMaxX() && r.getMinY() < c.y && c.y < r.getMaxY())) {
                p = c;
                break;
            }
        }
    }
    tap(p.x, p.y);
    return true;
}

void ScreenDriver::drag(platform::Vec2 from, platform::Vec2 to, int steps, float dt) {
    press(from.x, from.y);
    frame(dt);
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        frame(dt);
    }
    release(to.x, to.y);
}

bool ScreenDriver::backKey() {
    if (m_app) {
        const bool had = static_cast<bool>(m_graphics->backAction);
        platform::Director::getInstance()->dispatchKey(platform::KeyCode::Back, false);
        return had;
    }
    std::function<void(int)> action = std::move(m_graphics->backAction);
    m_graphics->backAction = nullptr;
    if (!action) return false;
    action(-1);
    return true;
}

std::vector<LayoutFinding> ScreenDriver::layoutFindings() const {
    return unknownLayoutFindings(
        "", checkLayout(m_drawList, static_cast<float>(m_graphics->width), static_cast<float>(m_graphics->height)));
}

std::vector<std::string> ScreenDriver::texts() const {
    std::vector<std::string> out;
    for (const platform::DrawCommand& c : m_drawList)
        if (c.kind == platform::DrawCommand::Kind::Label) out.push_back(c.text);
    return out;
}

void ScreenDriver::addSound(const std::string& fileName) {
    writeFile(platform::FileUtils::getInstance()->getResourceRoot() + "res/Sound/" + fileName, "ID3");
}

int ScreenDriver::soundPlays(const std::string& fileName) {
    int n = 0;
    const std::string tail = "/" + fileName;
    for (const auto& e : platform::AudioEngine::getInstance()->events()) {
        if (e.kind != platform::AudioEngine::Event::Kind::Play || e.id == platform::AudioEngine::kInvalidAudioId)
            continue;
        if (e.path.size() >= tail.size() && e.path.compare(e.path.size() - tail.size(), tail.size(), tail) == 0) ++n;
    }
    return n;
}

int ScreenDriver::countTexts(const std::string& part) const {
    int n = 0;
    for (const std::string& t : texts())
        if (t.find(part) != std::string::npos) ++n;
    return n;
}

std::string ScreenDriver::bareRows() const {
    host::PaintOptions options;
    options.background = platform::Color4B{255, 0, 255, 255};
    options.labelsAsBoxes = true;
    const int w = static_cast<int>(m_graphics->width), h = static_cast<int>(m_graphics->height);
    host::FramePainter painter(w, h, options);
    painter.paint(m_drawList);
    std::string spans;
    int from = -1;
    for (int y = 0; y <= h; ++y) {
        bool bare = false;
        for (int x = 0; y < h && x < w && !bare; x += 4) bare = painter.picture().at(x, y) == options.background;
        if (bare && from < 0) from = y;
        if (!bare && from >= 0) {
            spans += std::to_string(from) + "-" + std::to_string(y - 1) + " ";
            from = -1;
        }
    }
    return spans;
}

bool ScreenDriver::writePicture(const std::string& name) const {
    const char* folder = std::getenv("RX_TEST_PICTURES");
    if (!folder || !*folder) return true;
    host::FramePainter painter(static_cast<int>(m_graphics->width), static_cast<int>(m_graphics->height));
    painter.paint(m_drawList);
    return host::writePng(painter.picture(), std::string(folder) + "/" + name + ".png");
}

}  // namespace testsupport
