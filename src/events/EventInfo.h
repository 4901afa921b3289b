#pragma once
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "events/QuestInfo.h"

// Base of every timed event: identity, the date window and the missions. An event is off
// until calTime() has turned its dates into times, then on strictly between them.
// Kinds derive it and override the virtual operations (in this slot order). Frame thread.
class EventInfo {
public:
    EventInfo() = default;
    EventInfo(const EventInfo&) = delete;
    EventInfo& operator=(const EventInfo&) = delete;
    virtual ~EventInfo() = default;

    // start < now < end on the game clock.
    virtual bool isOn();
    virtual void initQuest() {}
    virtual long long getQuestRemainTime() { return 0; }
    virtual void checkUpgrade() {}
    // Progress of every mission of that quest kind short of its goal, capped at the goal;
    // true when one changed.
    virtual bool updateQuest(int questKind, int amount);
    virtual void save() {}
    virtual void load(Json::Value document) { (void)document; }

    // Dates as yyyymmdd.
    void setTime(int startDate, int endDate);
    // 00:00:00 of the start date to 23:59:59 of the end date.
    void calTime();

    _FILETIME startTime;
    _FILETIME endTime;
    int id = 0;
    int kind = -1;
    int startDate = 0;
    int endDate = 0;
    std::string name;
    unsigned char tableFlag = 0;
    unsigned char noticeFlag = 0;
    unsigned char questReady = 0;
    std::vector<std::unique_ptr<QuestInfo>> quests;
};
