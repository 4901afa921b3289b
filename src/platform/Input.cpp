/*
 * Tracks up to ten touches by id: a press creates a Touch, moves and the release update that same
 * object, and m_down decides which event an id accepts next.
 */
#include "platform/Input.h"

namespace platform {

Touch* TouchInput::press(int id, Vec2 location) {
    if (id < 0 || id >= kMaxTouches || m_down[id]) return nullptr;
    // Frees the Touch of this id's previous press; pointers to it end here.
    m_touches[id] = std::make_unique<Touch>(id, location);
    m_down[id] = true;
    return m_touches[id].get();
}

Touch* TouchInput::move(int id, Vec2 location) {
    if (id < 0 || id >= kMaxTouches || !m_down[id]) return nullptr;
    m_touches[id]->moveTo(location);
    return m_touches[id].get();
}

Touch* TouchInput::release(int id, Vec2 location) {
    if (id < 0 || id >= kMaxTouches || !m_down[id]) return nullptr;
    m_touches[id]->moveTo(location);
    m_down[id] = false;
    return m_touches[id].get();
}

bool TouchInput::isDown(int id) const { return id >= 0 && id < kMaxTouches && m_down[id]; }

}  // namespace platform
