#pragma once

// The limited-time offers. Owned by the player state; frame thread.
class LimitTimeEventManager {
public:
    void init() {}
};
