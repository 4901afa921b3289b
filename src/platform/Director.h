#pragma once
// The engine's director and window, and the application delegate the game implements.
//
// Real: the calls the game makes at launch and during a frame (a named view with its design
// resolution and policy, frame statistics, the frame interval, the running scene, pause and
// resume, stop and start of the frame loop, the end of the main loop, keep-screen-on), the
// per-frame update callbacks a layer schedules, and the touch and key listeners a layer
// registers. Missing: no window, GL context or vsync exist; the host calls `mainLoop(dt)`
// with a time step of its own and paces it as it likes. Frame thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Input.h"

namespace platform {

class Node;
class Scene;

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8, multisamplingCount = 0;
};

// The window the engine draws into: a name and the frame size the host gives it.
class GLView {
public:
    static std::shared_ptr<GLView> create(const std::string& name, const Size& frameSize);

    const std::string& getViewName() const { return m_name; }
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_design; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // The design area that shows: with SHOW_ALL the whole design resolution.
    Size getVisibleSize() const { return m_design; }

    // Asked for once by the delegate before the view is made.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

private:
    std::string m_name;
    Size m_frameSize;
    Size m_design;
    ResolutionPolicy m_policy = ResolutionPolicy::SHOW_ALL;
};

// The game's application object: the engine calls these four at launch and when the app
// goes to the background or returns.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

class Director {
public:
    static Director* getInstance();

    // The view the host made for the window; null until one is set. A view made by the
    // game at launch (none set by the host) gets the default frame size.
    GLView* getOpenGLView() const { return m_view.get(); }
    void setOpenGLView(std::shared_ptr<GLView> view) { m_view = std::move(view); }
    static constexpr Size kDefaultFrameSize{720, 1400};

    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double getAnimationInterval() const { return m_interval; }
    void setKeepScreenOn(bool on) { m_keepScreenOn = on; }
    bool isKeepScreenOn() const { return m_keepScreenOn; }

    void runWithScene(std::shared_ptr<Scene> scene) { m_scene = std::move(scene); }
    Scene* getRunningScene() const { return m_scene.get(); }

    // Paused: frames render but scheduled updates do not run. Stopped: nothing runs.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Asks the main loop to end; the host's loop stops at its next frame.
    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }

    // A layer's per-frame update; one per target, replaced when scheduled again.
    void scheduleUpdate(const Node* target, std::function<void(float)> update);
    void unscheduleUpdate(const Node* target);
    void unscheduleAll();
    void setTouchListener(const Node* target, TouchHandlers handlers);
    void setKeyboardListener(const Node* target, KeyHandlers handlers);
    // Drops the target's update and listeners (a layer going away).
    void removeTarget(const Node* target);
    // One-shot timers by target and key: the action runs once, in the first frame after
    // delay seconds of frame time, and the timer is gone before it runs. Scheduling a key
    // again replaces it. Frame thread.
    void scheduleOnce(const void* target, const std::string& key, float delay, std::function<void(float)> action);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    // Counts the timers down by dt and runs those that are due (the main loop does it before
    // the updates unless paused; a host without the main loop calls it once a frame).
    void tickTimers(float dt);

    // Host: one frame of dt seconds. Runs the scheduled updates (unless paused), then
    // renders the running scene. False once the main loop has ended.
    bool mainLoop(float dt);
    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
    void dispatchKey(KeyCode code, bool pressed);
    unsigned framesRun() const { return m_frames; }

    // Back to a fresh director: no view, scene, callbacks or flags (tests and a host that
    // starts the application again).
    void reset();

private:
    Director() = default;

    template <class Handlers>
    struct Entry {
        const Node* target;
        Handlers handlers;
    };

    std::shared_ptr<GLView> m_view;
    std::shared_ptr<Scene> m_scene;
    bool m_displayStats = true;
    double m_interval = 1.0 / 60.0;
    bool m_keepScreenOn = false;
    bool m_paused = false;
    bool m_animating = true;
    bool m_ended = false;
    unsigned m_frames = 0;
    // Shared, so that a frame runs a snapshot of them (an update may schedule or unschedule)
    // without copying a handler; the snapshot's vector is kept between frames.
    using Update = std::shared_ptr<std::function<void(float)>>;
    std::vector<Entry<Update>> m_updates;
    std::vector<Entry<Update>> m_updateSnapshot;
    std::vector<Entry<TouchHandlers>> m_touchListeners;
    std::vector<Entry<KeyHandlers>> m_keyListeners;
    struct Timer {
        const void* target;
        std::string key;
        float left;
        std::function<void(float)> action;
    };
    std::vector<Timer> m_timers;
};

}  // namespace platform
