#pragma once
#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"

// The hunting timer event (kind 3): a daily budget of hunting seconds that counts down only
// while the player runs it. Its document "hunting" keeps what the server sent and adds the
// timer's "REMAIN_TIME" (seconds), "REMAIN_START_TIME" (game-clock ticks, 0 = paused) and
// "REFILL_TIME" (the last daily refill). A mistyped member reads as the built value. Frame
// thread.
class HuntingEventInfo : public KeptEventInfo {
public:
    HuntingEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_hunting, 0) {}

    // The package sets' flags, the daily refill on a new day, and the notice while running.
    void checkUpgrade() override;
    void load(Json::Value document) override;
    Json::Value getSaveData() override;

    // Seconds left, less the whole seconds since the start while running; at 0 or below the
    // countdown pauses, the notice clears and 0 is returned.
    long long getRemainTimeHuntingEvent();
    bool isRemainStarting() const { return remainStartTime != 0; }
    // Starts (or stops) the countdown when it is paused (running): the badges, the document
    // and an upload follow.
    void remainTimeStart();
    void remainTimeStop();

    // Table "huntingevent" row 0: the daily seconds and the sell bonus per 10,000.
    long long dailySeconds() const;
    int sellBonus() const;

    long long remainSeconds = 0;
    unsigned long long remainStartTime = 0;
    unsigned long long refillTime = 0;

private:
    long long secondsSinceStart() const;
    void saveAndUpload();
};
