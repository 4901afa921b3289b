#pragma once
#include <json/json.h>

#include <memory>
#include <vector>

#include "castle/CastleOneLabInfo.h"

// The castle laboratory: one research line per "labtable" row, in row order, and the day's
// rewarded-ad accelerations. A line's position in the list is its number, which other rules
// read (lineAt): 4, 11 and 16 raise the block game's moves, 5 its refill period, 7 its 300012
// rewards, 6 and 17 the offline reward. A table with fewer rows gives those lines value 0.
//
// Save document "castle_lab": {"ADT": accelerations left, "LAB": {id: [level, state, finish
// ticks while researching, else 0]}}. A key that names no line, a missing key or a value of the
// wrong type is skipped or read as the default. Owned by CastleManager; frame thread.
class CastleLabInfo {
public:
    static constexpr unsigned char kAdUsesPerDay = 2;
    static constexpr int kAdCutMinutes = 30;
    static constexpr int kTicketSeconds = 300;
    static constexpr const char* kTicketTag = "CLT";
    static constexpr const char* kAdEvent = "AD_Lab";
    static constexpr const char* kAdName = "Lab Acceleration AD";
    // Line numbers other rules read.
    static constexpr int kLineOfflineBonus = 6;
    static constexpr int kLineOfflineCap = 17;

    CastleLabInfo() = default;

    void init() { labNotice = 0; }
    // One idle line at level 0 per "labtable" row.
    void initLabs();
    // Finished research and the notice flags; returns labNotice.
    bool checkUpgrade();
    void save();
    bool load(Json::Value& document);

    // Line n, or null past the list.
    CastleOneLabInfo* lineAt(int n);
    // The value of line n (0 for a line the table does not have).
    int lineValue(int n);
    // Its level (0 likewise).
    int lineLevel(int n);

    // Accelerations from the screen. The ad cut needs an allowance left and re-checks it when
    // the ad completes; the ticket cut opens the lobby's time-ticket popup while tickets are held.
    void doAdAcceleration(int line);
    void doTicketAcceleration(int line);
    // Their ends: the ad's completion (the allowance checked again) and the ticket popup's
    // confirmation with the tickets it spent.
    void adAccelerationDone(int line);
    void ticketAccelerationDone(int line, int tickets);

    std::vector<std::unique_ptr<CastleOneLabInfo>> lines;
    unsigned char labNotice = 0;
    unsigned char labOpen = 0;
    unsigned char adUsesLeft = kAdUsesPerDay;
    unsigned char adUsesMax = kAdUsesPerDay;
};
