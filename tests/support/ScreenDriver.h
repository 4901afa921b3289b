#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/RXGraphics.h"
#include "graphics/RXUICanvas.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "support/LayoutCheck.h"

namespace platform {
class ApplicationDelegate;
}

namespace testsupport {

// Runs screens the way the application frame does and lets a test use them as a player
// would: through the buttons a frame registered and the frame's draw list.
//
// One frame: the frame time (capped at 1/30 s) goes to the renderer and its clocks; work
// handed to the frame thread runs; the button table is emptied, as the top canvas does
// before it paints; the shown screens paint in order, then the extra painter; the buttons
// are listed; the hit test runs once; unused pooled nodes are released; the scene renders.
// Touches are fed between frames as the frame feeds them (press, moves, release) and also
// handed to the shown screens' touch slots.
//
// Make the platform paths (ScopedPlatformPaths) before the driver: the renderer reads the
// settings store when it is created. The driver destroys the renderer when it ends.
//
// The application mode (ScreenDriver(ScreenDriver::kApplication)) runs the whole program
// instead: the application delegate launches on a view of the driver's size, and a frame is
// the director's main loop, so GameCanvas::update does the frame in its own order. Touches
// and the back key go through the director to GameCanvas's callbacks. The driver puts back
// what the application changed when it goes (director, canvas, lobby, popup, battle, player
// state, save worker).
class ScreenDriver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    struct Application {};
    static constexpr Application kApplication{};

    // One button of the last painted frame.
    struct Button {
        int slot = -1;
        platform::Rect rect;
        bool enabled = false;  // registered to take input
        int mode = 0;          // 0 drawn, 1 invisible
        int state = 0;         // as painted, before the hit test
        bool outside = false;
        bool repeat = false;
        const RXAnimationInfo* anim = nullptr;
        int row = -1;
        int frame = -1;
        platform::Vec2 center() const {
            return platform::Vec2(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
        }
    };

    explicit ScreenDriver(int width = 720, int height = 1400);
    explicit ScreenDriver(Application, int width = 720, int height = 1400);
    ~ScreenDriver();
    bool isApplication() const { return m_app != nullptr; }
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    RXGraphics* graphics() const { return m_graphics; }
    platform::Scene* scene() const { return m_scene.get(); }

    // Screens painted every frame, bottom first.
    void show(RXUICanvas* screen);
    void clearScreens() { m_screens.clear(); }
    // Drawing that is not a screen of its own, run after the screens.
    void setPainter(std::function<void()> painter) { m_painter = std::move(painter); }
    // The popup layer's modal flag, given to the renderer before painting.
    void setHoldButtons(bool hold) { m_hold = hold; }
    // Whether the driver empties the button table before painting (on by default).
    void setResetButtons(bool reset) { m_resetButtons = reset; }

    void frame(float dt = kFrame);
    void frames(int n, float dt = kFrame);
    // Frames of dt until at least seconds have passed.
    void advance(float seconds, float dt = kFrame);
    // Seconds of frame time since the driver began.
    double clock() const { return m_clock; }
    // Frames until done() holds after a frame; false when the wall-clock time-out passes
    // first. In the application mode no frame runs while a worker is in flight (requests,
    // synchronisation, downloads): done() is looked at while they are waited for, so a
    // transfer takes no game time. With waitForWork, each frame first waits (on the
    // frame-thread queue, never a sleep) until another thread has handed work over or the
    // time is up.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout, bool waitForWork = false,
                  float dt = kFrame);
    int framesRun() const { return m_frames; }

    // The buttons of the last frame, in registration order.
    const std::vector<Button>& buttons() const { return m_buttons; }
    // The nth button drawn from row (of anim when given); null when there is none.
    const Button* findButton(int row, int nth = 0, const RXAnimationInfo* anim = nullptr) const;
    // The nth button drawn from frame of row of anim; null when there is none.
    const Button* findFrameButton(const RXAnimationInfo* anim, int row, int frame, int nth = 0) const;
    // The topmost enabled button of the last frame under a point, as the hit test sees it.
    const Button* buttonAt(float x, float y) const;

    void press(float x, float y);
    void move(float x, float y);
    void release(float x, float y);
    // Press, a frame, release, a frame: the button's action runs in the second frame.
    void tap(float x, float y);
    // Taps the middle of a button (or, for a tap-outside button, a point outside it);
    // false when the last frame has no such button.
    bool tapButton(int row, int nth = 0, const RXAnimationInfo* anim = nullptr);
    bool tapButton(const Button& button);
    // A press at from, moves in steps to to with a frame after each, and a release there.
    // As on a device, only moves of more than 5 pixels drag the lists and more than 10 fling.
    void drag(platform::Vec2 from, platform::Vec2 to, int steps, float dt = kFrame);
    // Sends the device back key: runs the renderer's back action once and empties it; false
    // when none was set. In the application mode the key goes to GameCanvas, which also asks
    // whether to quit when no action was set.
    bool backKey();
    // Application mode: a key press and release through the director.
    void key(platform::KeyCode code);
    // Application mode: touch id's events in screen pixels (y from the top).
    void pressId(int id, float x, float y);
    void moveId(int id, float x, float y);
    void releaseId(int id, float x, float y);

    const std::vector<platform::DrawCommand>& drawList() const { return m_drawList; }
    // With RX_TEST_PICTURES naming a folder, the last frame as <name>.png there, for looking at
    // a screen; the tests never need it. False only when a picture was asked for and not written.
    bool writePicture(const std::string& name) const;
    // The rows of the last frame that nothing was drawn on across (the bare background shows
    // through somewhere along them), as "y0-y1 " spans; empty when the frame covers the screen.
    std::string bareRows() const;
    // The layout check's findings on the last frame's draw list (support/LayoutCheck.h), but the
    // known faults listed for every capture.
    std::vector<LayoutFinding> layoutFindings() const;
    // The label texts of the last frame, in draw order.
    std::vector<std::string> texts() const;
    // How many of them contain part.
    int countTexts(const std::string& part) const;

    // Puts a (silent) sound file into the resource folder, so that playing it is recorded.
    static void addSound(const std::string& fileName);
    // How often the audio engine started the sound file (e.g. "button.mp3") so far.
    static int soundPlays(const std::string& fileName);

private:
    void listButtons();
    platform::Vec2 engine(float x, float y) const;
    void sendTouch(platform::TouchPhase phase, platform::Touch* touch);

    std::unique_ptr<platform::ApplicationDelegate> m_app;
    platform::TouchInput m_touches;
    int m_frames = 0;
    RXGraphics* m_graphics = nullptr;
    std::shared_ptr<platform::Scene> m_scene;
    std::shared_ptr<platform::Layer> m_layer;
    std::vector<RXUICanvas*> m_screens;
    std::function<void()> m_painter;
    bool m_hold = false;
    bool m_resetButtons = true;
    double m_clock = 0.0;
    double m_pressTime = 0.0;
    std::vector<Button> m_buttons;
    std::vector<platform::DrawCommand> m_drawList;
};

}  // namespace testsupport
