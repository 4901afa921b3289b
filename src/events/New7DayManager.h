#pragma once

// The new seven-day event's record. Owned by the player state; frame thread.
class New7DayManager {
public:
    void init() {}
    void checkUpgrade() {}
};
