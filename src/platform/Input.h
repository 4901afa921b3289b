#pragma once
// Touches and keys as the engine hands them to a layer. Locations are engine coordinates
// (y upwards). Headless, the host feeds them through `TouchInput` and `Director`.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

// One finger on the screen, from press to release.
class Touch {
public:
    Touch(int id, Vec2 start) : m_id(id), m_start(start), m_previous(start), m_location(start) {}

    int getID() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getPreviousLocation() const { return m_previous; }
    // The movement of the last event: location minus previous location.
    Vec2 getDelta() const { return Vec2(m_location.x - m_previous.x, m_location.y - m_previous.y); }

    // A new location for the next event; the current one becomes the previous.
    void moveTo(Vec2 location) {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_location;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// The key codes the game reacts to, and a catch-all for the rest.
enum class KeyCode { None, Back, Escape, Backspace, LeftArrow, RightArrow, UpArrow, DownArrow, Enter, Space, Other };

// What a layer registers to hear touches (all at once, a list per event) and keys.
struct TouchHandlers {
    std::function<void(const std::vector<Touch*>&)> began, moved, ended, cancelled;
};
struct KeyHandlers {
    std::function<void(KeyCode)> pressed, released;
};

// The host's side of touch input: keeps the live touches by id, as a device's input system
// does, and turns presses, moves and releases into the events a director dispatches. Ids
// are whatever the device reports (0 upwards, a sixth finger gets 5).
class TouchInput {
public:
    static constexpr int kMaxTouches = 10;

    // Each returns the touch of the event, or null when the id is out of range, already
    // down (press) or not down (move, release).
    Touch* press(int id, Vec2 location);
    Touch* move(int id, Vec2 location);
    // The released touch stays readable until the next event of the same id.
    Touch* release(int id, Vec2 location);
    bool isDown(int id) const;

private:
    std::array<std::unique_ptr<Touch>, kMaxTouches> m_touches;
    std::array<bool, kMaxTouches> m_down{};
};

}  // namespace platform
