// The window host (WindowHost.h). Index of this file:
//   ---- the window   open, draw, read back; the display libraries kept for the process
//   ---- input        mouse (finger, pinch), wheel, keys, text, focus
//   ---- the run      frames paced to the wall clock, the unattended start, session scripts,
//                     the final upload
#include "WindowHost.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "HostOptions.h"
#include "SessionScript.h"
#include "WindowRenderer.h"
#include "battle/GameManager.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/LobbyTitle.h"
#include "frame/PopupManager.h"
#include "online/NetDataManager.h"
#include "platform/AudioEngine.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/TextField.h"
#include "platform/sdl/SdlAudioOutput.h"

namespace host {

using platform::TouchPhase;
using platform::Vec2;

namespace {

// Finger ids: the left button is the first finger; the pinch's two are the first and second.
constexpr int kFirstFinger = 0;
constexpr int kSecondFinger = 1;
// The pinch's fingers start this far either side of the point the right button went down.
constexpr float kPinchStart = 60.0f;
// A wheel notch drags the list by this many view pixels, in this many moves.
constexpr float kWheelPixels = 60.0f;
constexpr int kWheelMoves = 4;
// The window's share of the display's height when it opens at the view's aspect.
constexpr float kDisplayShare = 0.9f;
// Frames the title shows touch to start before an unattended run taps it; frames the main
// lobby stands before --until lobby stops; frames the final upload may take.
constexpr int kTitleFramesBeforeStart = 30;
constexpr int kLobbyFramesBeforeStop = 60;
constexpr int kEndFramesForUploads = 600;
// Wall-clock time that passed while the host was held up (a dragged window, a debugger) is
// not caught up beyond this.
constexpr double kMaxCatchUp = 0.25;

// The text field on screen: the first shown one, depth first.
platform::TextField* shownField(platform::Node* node) {
    if (!node) return nullptr;
    for (const auto& child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* field = dynamic_cast<platform::TextField*>(child.get())) return field;
        if (platform::TextField* found = shownField(child.get())) return found;
    }
    return nullptr;
}

platform::TextField* fieldOnScreen() { return shownField(platform::Director::getInstance()->getRunningScene()); }

// The text without its last UTF-8 character.
std::string withoutLast(std::string text) {
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
    return text;
}

// SDL loads the display's and the audio device's libraries (X11, the GL driver, D-Bus) when a
// subsystem starts and unloads them when it stops. Pinned once loaded, they stay for the
// process: what they keep for it then stays readable to the leak checker, which is told below
// that it is theirs.
void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
            return 0;
        },
        nullptr);
}

}  // namespace

// The sanitizer build's leak checker: what the system's display and sound libraries allocate
// for the life of the process is not the host's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libxcb.so\nleak:libGLX_mesa.so\nleak:libGL.so\n"
           "leak:swrast_dri.so\nleak:libasound.so\nleak:libpulse\n";
}

// ---- the window

std::unique_ptr<WindowHost> WindowHost::open(const Options& options, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<WindowHost> host(new WindowHost);
    host->m_options = options;
    int w = options.width, h = options.height;
    SDL_DisplayMode mode;
    if (!options.exactSize && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 &&
        h > mode.h * kDisplayShare) {
        const float fit = mode.h * kDisplayShare / static_cast<float>(h);
        w = static_cast<int>(w * fit);
        h = static_cast<int>(h * fit);
    }
    host->m_window = SDL_CreateWindow("idlehost", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!host->m_window) {
        *error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    host->m_renderer = SDL_CreateRenderer(host->m_window, -1, 0);
    if (!host->m_renderer) {
        *error = std::string("SDL renderer: ") + SDL_GetError();
        return nullptr;
    }
    // The view scaled to fit the window, letterboxed; mouse events come in view pixels.
    SDL_RenderSetLogicalSize(host->m_renderer, options.width, options.height);
    host->m_drawer = std::make_unique<WindowRenderer>(host->m_renderer, options.width, options.height, options.drawing);
    if (options.audio) {
        std::string why;
        host->m_audio = platform::SdlAudioOutput::open(&why);
        if (host->m_audio)
            platform::AudioEngine::getInstance()->setOutput(host->m_audio);
        else
            std::fprintf(stderr, "idlehost: no sound: %s\n", why.c_str());
    }
    SDL_StartTextInput();
    pinLoadedLibraries();
    return host;
}

WindowHost::~WindowHost() {
    if (m_audio) {
        platform::AudioEngine* engine = platform::AudioEngine::getInstance();
        if (engine->output() == m_audio) engine->setOutput(nullptr);
        m_audio.reset();
    }
    m_drawer.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowHost::setDrawing(WindowDrawing drawing) {
    m_options.drawing = drawing;
    m_drawer.reset();
    m_drawer = std::make_unique<WindowRenderer>(m_renderer, m_options.width, m_options.height, drawing);
}

void WindowHost::draw(const std::vector<platform::DrawCommand>& list) { m_drawer->draw(list); }

void WindowHost::present(const std::vector<platform::DrawCommand>& list) {
    m_drawer->draw(list);
    SDL_RenderPresent(m_renderer);
}

bool WindowHost::readBack(Picture* out, std::string* error) const {
    // The view's place in the window: the logical size's viewport, scaled.
    SDL_Rect viewport;
    SDL_RenderGetViewport(m_renderer, &viewport);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    const SDL_Rect area{static_cast<int>(viewport.x * sx), static_cast<int>(viewport.y * sy),
                        static_cast<int>(viewport.w * sx), static_cast<int>(viewport.h * sy)};
    if (area.w <= 0 || area.h <= 0) {
        *error = "the window shows no view";
        return false;
    }
    out->width = area.w;
    out->height = area.h;
    out->rgba.assign(static_cast<std::size_t>(area.w) * area.h * 4, 0);
    // The logical scale is off while reading: the rectangle is in window pixels.
    SDL_RenderSetScale(m_renderer, 1, 1);
    SDL_RenderSetViewport(m_renderer, nullptr);
    const int rc = SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_ABGR8888, out->rgba.data(), area.w * 4);
    SDL_RenderSetLogicalSize(m_renderer, m_options.width, m_options.height);
    if (rc != 0) {
        *error = std::string("SDL_RenderReadPixels: ") + SDL_GetError();
        return false;
    }
    return true;
}

// ---- input

Vec2 WindowHost::engine(float x, float y) const { return Vec2(x, static_cast<float>(m_options.height) - y); }

void WindowHost::pushMouseButton(float x, float y, bool down, int button) {
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(m_renderer, x, y, &wx, &wy);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(m_window);
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = wx;
    e.button.y = wy;
    SDL_PushEvent(&e);
}

void WindowHost::pushMouseMotion(float x, float y) {
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(m_renderer, x, y, &wx, &wy);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(m_window);
    e.motion.state = m_left ? SDL_BUTTON_LMASK : 0;
    e.motion.x = wx;
    e.motion.y = wy;
    SDL_PushEvent(&e);
}

void WindowHost::pumpEvents() {
    platform::Director* director = platform::Director::getInstance();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                m_closeRequested = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID) mouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) mouseMotion(e.motion);
                break;
            case SDL_MOUSEWHEEL:
                wheel(e.wheel);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                key(e.key, e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                text(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus(true);
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) m_closeRequested = true;
                break;
            default:
                break;
        }
    }
    if (!m_wheelDrag.empty()) {
        const Step s = m_wheelDrag.front();
        m_wheelDrag.pop_front();
        platform::Touch* t = s.phase == TouchPhase::Began   ? m_touches.press(kFirstFinger, s.at)
                             : s.phase == TouchPhase::Moved ? m_touches.move(kFirstFinger, s.at)
                                                            : m_touches.release(kFirstFinger, s.at);
        if (t) director->dispatchTouches(s.phase, {t});
    }
}

void WindowHost::mouseButton(const SDL_MouseButtonEvent& e, bool down) {
    platform::Director* director = platform::Director::getInstance();
    const Vec2 at = engine(static_cast<float>(e.x), static_cast<float>(e.y));
    if (e.button == SDL_BUTTON_LEFT && !m_right && m_wheelDrag.empty()) {
        if (down == m_left) return;
        m_left = down;
        platform::Touch* t = down ? m_touches.press(kFirstFinger, at) : m_touches.release(kFirstFinger, at);
        if (t) director->dispatchTouches(down ? TouchPhase::Began : TouchPhase::Ended, {t});
    } else if (e.button == SDL_BUTTON_RIGHT && !m_left) {
        if (down == m_right) return;
        m_right = down;
        if (down) {
            m_pinchCentre = at;
            platform::Touch* a = m_touches.press(kFirstFinger, Vec2(at.x - kPinchStart, at.y));
            platform::Touch* b = m_touches.press(kSecondFinger, Vec2(at.x + kPinchStart, at.y));
            if (a && b) director->dispatchTouches(TouchPhase::Began, {a, b});
        } else {
            const float spread = std::max(kPinchStart + (at.x - m_pinchCentre.x), 1.0f);
            platform::Touch* a = m_touches.release(kFirstFinger, Vec2(m_pinchCentre.x - spread, m_pinchCentre.y));
            platform::Touch* b = m_touches.release(kSecondFinger, Vec2(m_pinchCentre.x + spread, m_pinchCentre.y));
            std::vector<platform::Touch*> both;
            if (a) both.push_back(a);
            if (b) both.push_back(b);
            director->dispatchTouches(TouchPhase::Ended, both);
        }
    }
}

void WindowHost::pinch(float spread) {
    spread = std::max(spread, 1.0f);
    platform::Touch* a = m_touches.move(kFirstFinger, Vec2(m_pinchCentre.x - spread, m_pinchCentre.y));
    platform::Touch* b = m_touches.move(kSecondFinger, Vec2(m_pinchCentre.x + spread, m_pinchCentre.y));
    if (a && b) platform::Director::getInstance()->dispatchTouches(TouchPhase::Moved, {a, b});
}

void WindowHost::mouseMotion(const SDL_MouseMotionEvent& e) {
    const Vec2 at = engine(static_cast<float>(e.x), static_cast<float>(e.y));
    if (m_left) {
        if (platform::Touch* t = m_touches.move(kFirstFinger, at))
            platform::Director::getInstance()->dispatchTouches(TouchPhase::Moved, {t});
    } else if (m_right) {
        pinch(kPinchStart + (at.x - m_pinchCentre.x));
    }
}

void WindowHost::wheel(const SDL_MouseWheelEvent& e) {
    if (m_left || m_right || !m_wheelDrag.empty() || e.y == 0) return;
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(m_renderer, mx, my, &lx, &ly);
    // Wheel up shows what is above: the list moves down, as a finger dragging it down.
    const float distance = (e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f) * static_cast<float>(e.y) *
                           kWheelPixels;
    const Vec2 from = engine(lx, ly);
    m_wheelDrag.push_back({TouchPhase::Began, from});
    for (int i = 1; i <= kWheelMoves; ++i)
        m_wheelDrag.push_back({TouchPhase::Moved, Vec2(from.x, from.y - distance * i / kWheelMoves)});
    m_wheelDrag.push_back({TouchPhase::Ended, Vec2(from.x, from.y - distance)});
}

void WindowHost::key(const SDL_KeyboardEvent& e, bool down) {
    if (e.repeat) return;
    platform::TextField* field = fieldOnScreen();
    const bool editing = field && field->isEditing();
    platform::KeyCode code = platform::KeyCode::Other;
    switch (e.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            code = platform::KeyCode::Back;
            break;
        case SDLK_BACKSPACE:
            if (editing) {
                if (down) field->keyboardType(withoutLast(field->getText()));
                return;
            }
            code = platform::KeyCode::Backspace;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (editing) {
                if (down) field->keyboardReturn();
                return;
            }
            code = platform::KeyCode::Enter;
            break;
        case SDLK_LEFT:
            code = platform::KeyCode::LeftArrow;
            break;
        case SDLK_RIGHT:
            code = platform::KeyCode::RightArrow;
            break;
        case SDLK_UP:
            code = platform::KeyCode::UpArrow;
            break;
        case SDLK_DOWN:
            code = platform::KeyCode::DownArrow;
            break;
        case SDLK_SPACE:
            code = platform::KeyCode::Space;
            break;
        default:
            break;
    }
    // Keys typed into an open field are text, not game keys.
    if (editing && code != platform::KeyCode::Back) return;
    platform::Director::getInstance()->dispatchKey(code, down);
}

void WindowHost::text(const char* typed) {
    platform::TextField* field = fieldOnScreen();
    if (!field || !typed) return;
    if (!field->isEditing()) field->touchDownAction();
    field->keyboardType(field->getText() + typed);
}

void WindowHost::focus(bool gained) {
    if (gained != m_background) return;  // no change
    m_background = !gained;
    if (!m_app) return;
    if (m_background)
        m_app->applicationDidEnterBackground();
    else
        m_app->applicationWillEnterForeground();
}

// ---- the run

namespace {

bool onMainLobby() {
    return LobbyManager::Instance()->state == LobbyManager::kStateMain &&
           GameManager::Instance()->state != GameManager::kStateLoading;
}

// One frame of the window run: the events, the frame of the step, the clock, the picture.
class WindowRun {
public:
    WindowRun(const HostOptions& options, WindowHost& window, platform::ManualClock& clock, double step)
        : m_options(options), m_window(window), m_clock(clock), m_step(step),
          m_stepMicros(static_cast<long long>(step * 1e6 + 0.5)) {}

    // False once the game has ended (or the window closed and the game ended with it).
    bool frame(bool draw = true) {
        platform::Director* director = platform::Director::getInstance();
        m_window.pumpEvents();
        if (m_window.closeRequested() && !m_closing) {
            // As the back key's quit: the game ends itself.
            m_closing = true;
            std::printf("idlehost: the window closed\n");
            if (GameCanvas* canvas = GameCanvas::Instance()) canvas->buttonActionExitOk();
            else director->end();
        }
        if (!director->mainLoop(static_cast<float>(m_step))) return false;
        m_clock.advanceMicros(m_stepMicros);
        ++m_frames;
        if (m_autoStart) startByItself();
        // A stopped director (the app in the background) renders nothing: its last list may
        // name nodes gone since, and the window keeps the picture it shows.
        if (draw && director->isAnimating()) {
            if (platform::Scene* scene = director->getRunningScene()) m_window.present(scene->lastDrawList());
        }
        const bool lobby = onMainLobby();
        if (lobby && !m_lobbyPrinted) std::printf("idlehost: frame %d: the main lobby is up\n", m_frames);
        m_lobbyPrinted = m_lobbyPrinted || lobby;
        m_lobbyFrames = lobby ? m_lobbyFrames + 1 : 0;
        return true;
    }

    void setAutoStart(bool on) { m_autoStart = on; }
    int frames() const { return m_frames; }
    int lobbyFrames() const { return m_lobbyFrames; }
    double step() const { return m_step; }

private:
    // An unattended run taps touch to start through the window's own mouse events.
    void startByItself() {
        LobbyManager* lobby = LobbyManager::Instance();
        const bool onTitle = lobby->state == LobbyManager::kStateTitle && lobby->title &&
                             lobby->title->drawState == LobbyTitle::kTouchToStart && !PopupManager::Instance()->isOpen;
        m_titleFrames = onTitle ? m_titleFrames + 1 : 0;
        const float cx = static_cast<float>(m_options.width) / 2, cy = static_cast<float>(m_options.height) / 2;
        if (m_titleFrames == kTitleFramesBeforeStart) {
            m_window.pushMouseButton(cx, cy, true);
            m_startPressed = true;
            std::printf("idlehost: frame %d: touch to start\n", m_frames);
        } else if (m_startPressed) {
            m_window.pushMouseButton(cx, cy, false);
            m_startPressed = false;
        }
    }

    const HostOptions& m_options;
    WindowHost& m_window;
    platform::ManualClock& m_clock;
    double m_step;
    long long m_stepMicros;
    int m_frames = 0;
    int m_titleFrames = 0;
    int m_lobbyFrames = 0;
    bool m_autoStart = false;
    bool m_startPressed = false;
    bool m_closing = false;
    bool m_lobbyPrinted = false;
};

// A session script played in the window: its taps and drags are mouse events in SDL's queue,
// its back key the Escape key, its captures the renderer's read-back frame.
class WindowTarget : public SessionTarget {
public:
    WindowTarget(WindowRun& run, WindowHost& window, platform::ManualClock& clock, std::string pictureDir)
        : m_run(run), m_window(window), m_clock(clock), m_pictureDir(std::move(pictureDir)) {}
    double step() const override { return m_run.step(); }
    void frame() override {
        // Unpaced, a transfer takes no game time (as the headless script run).
        SessionPlayer::finishWorkers(std::chrono::seconds(10));
        m_run.frame();
    }
    void press(float x, float y) override { m_window.pushMouseButton(x, y, true); }
    void release(float x, float y) override { m_window.pushMouseButton(x, y, false); }
    bool finger(Finger phase, float x, float y, std::string*) override {
        if (phase == Finger::Move)
            m_window.pushMouseMotion(x, y);
        else
            m_window.pushMouseButton(x, y, phase == Finger::Down);
        return true;
    }
    void back() override {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = SDL_GetWindowID(m_window.window());
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = SDLK_ESCAPE;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            SDL_PushEvent(&e);
        }
    }
    bool capture(const std::string& name, std::string* path, std::string* error) override {
        // Drawn again and read before it is shown: a GPU's buffer is undefined once presented.
        platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
        if (!scene) {
            *error = "no scene to capture";
            return false;
        }
        m_window.draw(scene->lastDrawList());
        Picture picture;
        const bool read = m_window.readBack(&picture, error);
        SDL_RenderPresent(m_window.renderer());
        if (!read) return false;
        *path = m_pictureDir + name + ".png";
        return writePng(picture, *path, error);
    }
    bool advanceClock(double seconds, std::string*) override {
        m_clock.advanceMicros(static_cast<long long>(seconds * 1e6 + 0.5));
        return true;
    }

private:
    WindowRun& m_run;
    WindowHost& m_window;
    platform::ManualClock& m_clock;
    std::string m_pictureDir;
};

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// The lobby's last upload goes now, as when a player closes the app, and the run ends once it
// is sent.
void finalUpload(WindowRun& run) {
    NetDataManager* net = NetDataManager::Instance();
    if (LobbyManager::Instance()->state == LobbyManager::kStateMain) net->forcedUpdate(nullptr);
    for (int i = 0; i < kEndFramesForUploads; ++i) {
        const bool idle = net->waitIdle(std::chrono::milliseconds(200));
        if (idle && net->pendingSaveData().empty() && net->pendingAssets().empty()) break;
        if (!run.frame(false)) {
            net->waitIdle(std::chrono::seconds(10));
            break;
        }
    }
    if (!net->waitIdle(std::chrono::seconds(10))) std::fprintf(stderr, "idlehost: an upload was still running at the end\n");
}

}  // namespace

int runWindowed(const HostOptions& options, platform::ApplicationDelegate& app, platform::ManualClock& clock,
                double step) {
    WindowHost::Options wo;
    wo.width = options.width;
    wo.height = options.height;
    std::string error;
    std::unique_ptr<WindowHost> window = WindowHost::open(wo, &error);
    if (!window) {
        std::fprintf(stderr, "idlehost: --window: %s\n", error.c_str());
        return 1;
    }
    window->setApplication(&app);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->renderer(), &info);
    std::printf("idlehost: window %dx%d on the %s renderer, sound %s\n", options.width, options.height,
                info.name ? info.name : "?", window->audio() ? "on" : "off");
    std::fflush(stdout);
    WindowRun run(options, *window, clock, step);
    int frames = options.frames;
    if (frames == 0 && options.seconds > 0) frames = static_cast<int>(options.seconds / step + 0.5);
    // Nobody plays an unattended run: it taps touch to start itself.
    const bool unattended = options.untilLobby || frames > 0 || !options.scriptFile.empty();
    run.setAutoStart(options.autoStart && unattended);
    platform::Director* director = platform::Director::getInstance();
    int exitCode = 0;

    if (!options.scriptFile.empty()) {
        std::vector<SessionStep> steps;
        if (!loadSessionScript(options.scriptFile, &steps, &error)) {
            std::fprintf(stderr, "idlehost: %s\n", error.c_str());
            return 2;
        }
        const std::string pictures = withSlash(options.pictureFolder.empty() ? "." : options.pictureFolder);
        std::error_code made;
        std::filesystem::create_directories(pictures, made);
        WindowTarget target(run, *window, clock, pictures);
        SessionPlayer player(&target);
        player.setPrinter([&](const std::string& line) {
            std::printf("frame %5d  %s\n", run.frames(), line.c_str());
            std::fflush(stdout);
        });
        const bool ok = player.run(steps, &error);
        if (!ok) std::fprintf(stderr, "idlehost: %s: %s\n", options.scriptFile.c_str(), error.c_str());
        for (const std::string& p : player.pictures()) std::printf("picture %s\n", p.c_str());
        exitCode = ok ? 0 : 1;
    } else {
        // Paced to the wall clock: as many fixed steps as the time that passed, then one picture.
        const auto wallStart = std::chrono::steady_clock::now();
        auto last = wallStart;
        double owed = 0;
        bool running = true;
        while (running) {
            if (frames > 0 && run.frames() >= frames) break;
            if (options.untilLobby && frames == 0 && run.lobbyFrames() >= kLobbyFramesBeforeStop) break;
            const auto now = std::chrono::steady_clock::now();
            if (options.untilLobby && std::chrono::duration<double>(now - wallStart).count() > options.timeout) {
                std::fprintf(stderr, "idlehost: the lobby did not come up within %.0f s\n", options.timeout);
                exitCode = 1;
                break;
            }
            owed = std::min(owed + std::chrono::duration<double>(now - last).count(), kMaxCatchUp);
            last = now;
            if (owed < step) {
                std::this_thread::sleep_for(std::chrono::duration<double>(step - owed));
                continue;
            }
            while (owed >= step && running) {
                owed -= step;
                running = run.frame(owed < step);
            }
        }
        if (!running) std::printf("idlehost: frame %d: the game ended\n", run.frames());
    }
    const bool inLobby = LobbyManager::Instance()->state == LobbyManager::kStateMain;
    if (options.untilLobby && !inLobby && exitCode == 0) exitCode = 1;
    finalUpload(run);
    std::printf("idlehost: %d frames, %.3f s of game time%s\n", run.frames(), run.frames() * step,
                inLobby ? ", on the main lobby" : "");
    SessionPlayer::finishWorkers(std::chrono::seconds(10));
    window.reset();
    GameCanvas::resetInstance();
    director->reset();
    return exitCode;
}

}  // namespace host
