#pragma once
#include <array>
#include <string>

#include "engine/RXTime.h"

// The new seven-day event's record. Owned by the player state; frame thread.
// So far what the main lobby asks of it: whether today's reward can be claimed and the
// final reward's showcase. The days' rewards, the claim and the "day7" document come with
// the event's popup.
class New7DayManager {
public:
    static constexpr int kDays = 7;

    void init() {}
    void checkUpgrade() {}
    // The remote configuration's "NEW7DAYS_ON" is on, fewer than seven days are claimed, the
    // index is the current day, it is unclaimed and its claim time has passed.
    bool isCanReward(int index) const;
    // Once: the showcase animation of the final reward (kept empty until the reward table
    // comes with the popup).
    void setFinalRewardAniInfo();

    int currentIndex = 0;
    std::array<bool, kDays> claimed{};
    // The game-clock time from which the current day can be claimed.
    _FILETIME nextClaimTime{};
    unsigned char notice = 0;
    bool finalRewardReady = false;
    int finalRewardId = 0;
    std::string finalRewardAni;
    int finalRewardRow = 0;
};
