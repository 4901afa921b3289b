#pragma once
#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"

// The hunting timer event (kind 3): a daily budget of hunting seconds that counts down only
// while the player runs it, refilled at the first notice refresh of each game day. Its
// document "hunting" keeps what the server sent and adds "QUEST"/"TIME" (the day stamp of the
// last refill, game-clock ticks), "REMAIN_TIME" (seconds) and "REMAIN_START_TIME" (ticks,
// 0 = stopped). A document of another event id is ignored; a missing or mistyped member
// leaves the record as it was. The notice flag means "the timer runs with time left": the
// magic box pays the sale bonus only then. Frame thread.
class HuntingEventInfo : public KeptEventInfo {
public:
    HuntingEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_hunting, 0) {}

    // Table "huntingevent" row 0: the daily budget and the sale bonus; the full budget, stopped.
    void initQuest() override;
    // The refill on a new game day (stops a running timer without charge), otherwise the
    // notice while the timer runs with time left; a used-up budget stops the timer.
    void checkUpgrade() override;
    // A running timer saved last time is stopped here, the time since its start charged.
    void load(Json::Value document) override;
    Json::Value getSaveData() override;

    // Seconds left, less the whole seconds since the start while running; at 0 or below the
    // timer stops, the notice clears and 0 is returned.
    long long getRemainTimeHuntingEvent();
    bool isRemainStarting() const { return remainStartTime != 0; }
    // Starts (stops) the timer when it is stopped (running): the notices, the document and an
    // upload follow. A stop charges the whole seconds that ran.
    void remainTimeStart();
    void remainTimeStop();

    long long dailySeconds() const { return dailyBudget; }
    int sellBonus() const { return bonusRate; }

    long long dailyBudget = 0;
    int bonusRate = 0;
    long long remainSeconds = 0;
    unsigned long long remainStartTime = 0;
    // Day stamp of the last refill; 0 until the first.
    unsigned long long refillTime = 0;

private:
    long long secondsSinceStart() const;
    void saveAndUpload();
};
