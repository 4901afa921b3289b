#pragma once
#include <json/json.h>

#include <array>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "online/NetDataManager.h"
#include "player/REWARD_INFO.h"

// One day of the seven-day attendance: a row of "7dayattendancerewards" (column 1 its
// "rewardtable" group); the lobby shows and pays its first reward. The record itself never
// decides a claim (isCanReward is false): the manager does.
struct Day7AttendanceInfo {
    static constexpr int kMaxRewards = 6;
    int day = 0;
    bool claimed = false;
    // The day number and UI text 724.
    std::string label;
    // The first reward's name, " x" and its amount: the reward the claim pays.
    std::string rewardText;
    std::array<REWARD_INFO, kMaxRewards> rewards;
    int rewardCount = 0;

    bool isCanReward() const { return false; }
};

// The seven-day attendance: one claim a calendar day of the game clock, in a cycle of seven
// days that restarts after the seventh. Saved in "day7" together with the new seven-day
// event (New7DayManager):
//   {"TIME": next claim ticks, "DAY_IDX": day, "DAY": {"0": [claimed], ... "6": [claimed]},
//    and only while the configuration's "NEW7DAYS_ON" is set
//    "NEW_7DAYTIME": ticks, "NEW_7DAY_IDX": day, "NEW_7DAY": [claimed, ...]}.
// A missing or mistyped member reads as the reset value; a day index outside 0-6 reads as 0
// (logged), so a damaged document never reaches a day that does not exist. Owned by the
// player state; frame thread (load on the save download's worker before the lobby).
class Day7AttendanceManager {
public:
    static constexpr int kLabelText = 724;
    static constexpr const char* kLocalFileName = "day7.json";

    // The days from their table, all unclaimed, day 0 claimable from the start of today.
    void init();
    // All days unclaimed, day 0, claimable from the start of today; the new seven-day event
    // is left alone. The save download calls it before load.
    void reset();
    // Restores from the downloaded document; always true.
    bool load(Json::Value& document);
    // The legacy loader of the download folder's "day7.json"; false when there is none.
    bool load();
    void save() const;
    Json::Value getSaveData() const;
    // The notice: the current day can be claimed now.
    void checkUpgrade();

    // The current day, unclaimed, and now strictly after its claim time.
    bool isCanReward(int index) const;
    // Marks the current day claimed when it can be and moves to the next one (after the
    // seventh every day restarts unclaimed at day 0), claimable from tomorrow's start.
    void nextSetAttendance();
    // The player state's display order: the claimable day first, then the others in order.
    void getClearList();
    void release() { days.clear(); }

    std::vector<Day7AttendanceInfo> days;
    int currentIndex = 0;
    _FILETIME nextClaimTime{};
    unsigned char notice = 0;
};
