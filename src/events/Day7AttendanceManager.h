#pragma once
#include <json/json.h>

#include <array>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "online/NetDataManager.h"
#include "player/REWARD_INFO.h"

// One day of the seven-day attendance: a row of "7dayattendancerewards" (column 1 its
// "rewardtable" group); the lobby shows and pays its first reward.
struct Day7AttendanceInfo {
    static constexpr int kMaxRewards = 6;
    int day = 0;
    bool claimed = false;
    // The day number and UI text 724; the reward's name, " x" and its amount.
    std::string label;
    std::string rewardText;
    std::array<REWARD_INFO, kMaxRewards> rewards;
    int rewardCount = 0;
};

// The seven-day attendance and the new seven-day event's progress, saved together in
// "day7": "ATTEND" {index, time, claimed[]} and "NEW7" {index, time, claimed[]}, besides
// whatever else the server keeps there (kept as sent). A missing or mistyped member reads as
// the built value; an index outside the days reads as 0. Frame thread.
class Day7AttendanceManager {
public:
    static constexpr int kLabelText = 724;

    // The days from their table; claims and the index stay.
    void init();
    // Takes the document; what this record reads of it replaces the built values.
    bool load(Json::Value& document);
    void save() const;
    Json::Value getSaveData() const;
    // Nothing claimed, the first day claimable now; the save download calls it before load.
    void reset();
    // The notice: today's day can be claimed.
    void checkUpgrade();

    // The current day, unclaimed, once its claim time has passed.
    bool isCanReward(int day) const;
    // Marks the current day claimed when it can be, moves to the next (after the seventh all
    // days restart unclaimed at the first) claimable from the next 00:00.
    void nextSetAttendance();
    // The player state's display order: the claimable day first, then the others in order.
    void getClearList();

    std::vector<Day7AttendanceInfo> days;
    int currentIndex = 0;
    _FILETIME nextClaimTime{};
    unsigned char notice = 0;

private:
    Json::Value m_document{Json::objectValue};
    bool m_loaded = false;
};
