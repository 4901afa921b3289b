#pragma once
#include <array>
#include <string>

#include "engine/RXTime.h"
#include "player/REWARD_INFO.h"

// The new seven-day event's record: one cell a day (table "new7dayevent": column 1 the day's
// "rewardtable" group, whose first reward the cell pays; row 6 column 2 the final showcase
// item), the current day and the time from which it can be claimed. Owned by the player
// state; frame thread.
class New7DayManager {
public:
    static constexpr int kDays = 7;

    // The days' rewards from the table; claims and the index stay.
    void init();
    void checkUpgrade();
    // The remote configuration's "NEW7DAYS_ON" is on, fewer than seven days are claimed, the
    // index is the current day, it is unclaimed and its claim time has passed.
    bool isCanReward(int index) const;
    // Pays the current day when it can be claimed ("EN7R", the reward popup with UI 395),
    // marks it, moves to the next day claimable from the next 00:00, saves, uploads and
    // recomputes the badges; nothing otherwise.
    void nextSetAttendanceAndReward();
    // Once: the final showcase reward's item id.
    void setFinalRewardAniInfo();

    int currentIndex = 0;
    std::array<bool, kDays> claimed{};
    std::array<REWARD_INFO, kDays> rewards;
    // The game-clock time from which the current day can be claimed.
    _FILETIME nextClaimTime{};
    unsigned char notice = 0;
    bool finalRewardReady = false;
    int finalRewardId = 0;
    std::string finalRewardAni;
    int finalRewardRow = 0;
};
