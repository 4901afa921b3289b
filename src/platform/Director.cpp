/*
 * Runs the frame loop and hands input to registered listeners. A frame first counts down the
 * one-shot timers, then calls the scheduled updates, then renders the running scene; pausing skips
 * the first two, and stopping skips the whole frame. Updates and listeners are lists keyed by
 * target, and each pass over them walks a copy, because a callback may change the list it was
 * called from. Only the GL context attributes are guarded by a mutex; the director's own state has
 * no lock.
 */
#include "platform/Director.h"

#include <algorithm>
#include <mutex>

#include "platform/Node.h"

namespace platform {
namespace {

std::mutex g_attrsMutex;
GLContextAttrs g_attrs;

// One entry per target: a second registration replaces the handlers in place, so the target keeps
// its position in the calling order. A new target goes last.
template <class Entries, class Handlers>
void setEntry(Entries& entries, const Node* target, Handlers handlers) {
    for (auto& e : entries)
        if (e.target == target) {
            e.handlers = std::move(handlers);
            return;
        }
    entries.push_back({target, std::move(handlers)});
}

template <class Entries>
void eraseEntry(Entries& entries, const Node* target) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const auto& e) { return e.target == target; }),
                  entries.end());
}

}  // namespace

std::shared_ptr<GLView> GLView::create(const std::string& name, const Size& frameSize) {
    auto view = std::make_shared<GLView>();
    view->m_name = name;
    view->m_frameSize = frameSize;
    // Until a design size is set, the design area equals the frame.
    view->m_design = frameSize;
    return view;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;  // the engine ignores an empty design size
    m_design = Size(width, height);
    m_policy = policy;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    std::lock_guard<std::mutex> lock(g_attrsMutex);
    g_attrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    std::lock_guard<std::mutex> lock(g_attrsMutex);
    return g_attrs;
}

Director* Director::getInstance() {
    static Director* director = new Director();  // lives for the whole program
    return director;
}

void Director::scheduleUpdate(const Node* target, std::function<void(float)> update) {
    setEntry(m_updates, target, std::make_shared<std::function<void(float)>>(std::move(update)));
}

void Director::unscheduleUpdate(const Node* target) { eraseEntry(m_updates, target); }

void Director::unscheduleAll() { m_updates.clear(); }

void Director::setTouchListener(const Node* target, TouchHandlers handlers) {
    setEntry(m_touchListeners, target, std::move(handlers));
}

void Director::setKeyboardListener(const Node* target, KeyHandlers handlers) {
    setEntry(m_keyListeners, target, std::move(handlers));
}

void Director::removeTarget(const Node* target) {
    eraseEntry(m_updates, target);
    eraseEntry(m_touchListeners, target);
    eraseEntry(m_keyListeners, target);
}

bool Director::mainLoop(float dt) {
    if (m_ended) return false;
    // A stopped loop still returns true, so the host keeps calling and a later start can take
    // effect.
    if (!m_animating) return true;
    if (!m_paused) {
        tickTimers(dt);
        // A snapshot: an update may schedule or unschedule. Taken out of the member while it
        // runs, so an update that runs a frame itself gets a snapshot of its own.
        std::vector<Entry<Update>> updates;
        // The swap takes over the buffer kept from an earlier frame, so the copy below normally
        // needs no allocation. The copied shared pointers keep each callable alive even when its
        // entry is unscheduled or replaced while it runs.
        updates.swap(m_updateSnapshot);
        updates.assign(m_updates.begin(), m_updates.end());
        for (auto& e : updates)
            if (e.handlers && *e.handlers) (*e.handlers)(dt);
        // Clearing releases the callables but keeps the capacity. A nested frame may have put back
        // a buffer of its own, so the larger of the two is kept.
        updates.clear();
        if (m_updateSnapshot.capacity() < updates.capacity()) m_updateSnapshot.swap(updates);
    }
    // Checked again because a timer or an update may have ended the loop; such a frame is neither
    // rendered nor counted.
    if (m_ended) return false;
    if (m_scene) m_scene->render();
    ++m_frames;
    return true;
}

void Director::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    // A copy, so that a handler may add or remove listeners; the change applies from the next
    // dispatch.
    auto listeners = m_touchListeners;
    for (auto& e : listeners) {
        const TouchHandlers& h = e.handlers;
        const auto& f = phase == TouchPhase::Began   ? h.began
                        : phase == TouchPhase::Moved ? h.moved
                        : phase == TouchPhase::Ended ? h.ended
                                                     : h.cancelled;
        if (f) f(touches);
    }
}

void Director::dispatchKey(KeyCode code, bool pressed) {
    auto listeners = m_keyListeners;
    for (auto& e : listeners) {
        const auto& f = pressed ? e.handlers.pressed : e.handlers.released;
        if (f) f(code);
    }
}

void Director::reset() {
    m_view.reset();
    m_scene.reset();
    m_displayStats = true;
    m_interval = 1.0 / 60.0;
    m_keepScreenOn = false;
    m_paused = false;
    m_animating = true;
    m_ended = false;
    m_frames = 0;
    m_updates.clear();
    m_touchListeners.clear();
    m_keyListeners.clear();
    m_timers.clear();
}

void Director::scheduleOnce(const void* target, const std::string& key, float delay,
                            std::function<void(float)> action) {
    // Dropping the old timer first keeps each target and key pair unique, which lets unschedule
    // stop at its first match.
    unschedule(target, key);
    m_timers.push_back(Timer{target, key, delay, std::move(action)});
}

void Director::unschedule(const void* target, const std::string& key) {
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->target == target && it->key == key) {
            m_timers.erase(it);
            return;
        }
    }
}

bool Director::isScheduled(const void* target, const std::string& key) const {
    for (const Timer& t : m_timers)
        if (t.target == target && t.key == key) return true;
    return false;
}

// Works in two passes: expired timers are moved out of the list, then their actions run in list
// order with the frame's dt. With a delay of 0.5 and steps of 0.25, the time left goes to 0.25,
// then to 0, and the action runs on the second call. A timer added by an action is first counted
// down on the next call.
void Director::tickTimers(float dt) {
    std::vector<Timer> due;
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        it->left -= dt;
        if (it->left <= 0.0f) {
            due.push_back(std::move(*it));
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
    // Removed first: an action may schedule its key again.
    for (Timer& t : due) t.action(dt);
}

}  // namespace platform
