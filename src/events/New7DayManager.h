#pragma once
#include <array>
#include <string>

#include "engine/RXTime.h"
#include "player/REWARD_INFO.h"

// The new seven-day event: a one-time login event of seven days (table "new7dayevent":
// column 0 the day number, column 1 the day's "rewardtable" group, whose first reward the
// claim pays; row 6 column 2 the showcase reward's data id). Runs only while the remote
// configuration's "NEW7DAYS_ON" is set: switched off nothing can be claimed and no notice
// shows. Unlike the attendance it does not repeat: after the seventh claim the day index is
// 7 and nothing more can be claimed. Its state travels in the attendance document "day7".
// Owned by the player state; frame thread.
class New7DayManager {
public:
    static constexpr int kDays = 7;
    static constexpr int kMaxRewards = 6;

    // The days' rewards from the table, then reset (claims cleared, day 0 at once).
    void init();
    // All days unclaimed, day 0, claimable from the start of today; nothing while off.
    void reset();
    void checkUpgrade();
    // Switched on, fewer than seven days claimed, index the current day, unclaimed, and now
    // strictly after its claim time.
    bool isCanReward(int index) const;
    // Pays the current day when it can be claimed ("EN7R", the reward popup with UI 395),
    // marks it, moves to the next day claimable from tomorrow's start, saves the assets and
    // "day7", uploads and recomputes the badges; nothing otherwise.
    void nextSetAttendanceAndReward();
    // Once per run: the showcase reward's animation name and sequence, by its data kind.
    void setFinalRewardAniInfo();
    // Switched on and every day claimed.
    bool isAllDone() const;
    void release();

    int currentIndex = 0;
    std::array<bool, kDays> claimed{};
    // The day's first reward (what the claim pays) and its text; all of the day's rewards.
    std::array<REWARD_INFO, kDays> rewards;
    std::array<std::string, kDays> rewardTexts;
    std::array<std::array<REWARD_INFO, kMaxRewards>, kDays> allRewards;
    std::array<int, kDays> rewardCounts{};
    std::array<int, kDays> dayNumbers{};
    // The game-clock time after which the current day can be claimed.
    _FILETIME nextClaimTime{};
    unsigned char notice = 0;
    bool finalRewardReady = false;
    int finalRewardId = 0;
    std::string finalRewardAni;
    int finalRewardRow = 0;
};
