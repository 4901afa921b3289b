#pragma once
#include <json/json.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "events/EventPackageInfo.h"
#include "events/QuestInfo.h"
#include "platform/Geometry.h"
#include "player/REWARD_INFO.h"

// Base of every timed event: identity, the date window, the notice flags, the missions, the
// packages and three package daily reward sets (EventInfoPackageReward.cpp). An event is off
// until calTime() has turned its dates into times, then on strictly between them. Kinds
// derive it and override the virtual operations (in this slot order). Built and timed at
// login, then used on the frame thread only.
class EventInfo {
public:
    EventInfo();
    EventInfo(const EventInfo&) = delete;
    EventInfo& operator=(const EventInfo&) = delete;
    virtual ~EventInfo() = default;

    // start < now < end on the game clock.
    virtual bool isOn();
    virtual void initQuest() {}
    virtual long long getQuestRemainTime() { return 0; }
    virtual void checkUpgrade() {}
    // Progress of every mission of that quest kind short of its goal, capped at the goal;
    // true when one changed. The amount is the whole 64-bit change.
    virtual bool updateQuest(int questKind, long long amount);
    virtual void save() {}
    virtual void load(Json::Value document) { (void)document; }

    // Dates as yyyymmdd.
    void setTime(int startDate, int endDate);
    // 00:00:00 of the start date to 23:59:59 of the end date.
    void calTime();
    // Whole seconds to the end (to five minutes before it); 0 when off. The second is
    // negative in the last five minutes.
    long long getRemainTime();
    long long getRemainTimeMinus5Min();
    // Frees the missions and the packages.
    void release();
    // A document of an earlier event under the same save name: this event's packages start
    // unbought (the store keeps the counts, so it is saved).
    void resetPackageBuyCounts();

    // --- package daily rewards (EventInfoPackageReward.cpp); no suffix set 1, _1 set 2,
    // _2 set 3.
    static constexpr int kPackageSets = 3;
    static constexpr int kSetRewards = 6;
    struct PackageDailyReward {
        _FILETIME lastClaimTime;
        unsigned char rewardCount = 0;
        std::array<REWARD_INFO, kSetRewards> rewards;
        unsigned char claimable = 0;
    };
    // Fills a set from the first "rewardtable" row of the group (at most six pairs whose id
    // and amount are above 0); the last claim is a day ago, so the set is claimable at once.
    void setPackageDailyReward(int rewardGroup) { fillPackageDailyReward(0, rewardGroup); }
    void setPackageDailyReward_1(int rewardGroup) { fillPackageDailyReward(1, rewardGroup); }
    void setPackageDailyReward_2(int rewardGroup) { fillPackageDailyReward(2, rewardGroup); }
    // The last claim lies at least one second before today's midnight.
    bool isCanPackageDailyReward() { return isCanPackageDailyRewardOf(0); }
    bool isCanPackageDailyReward_1() { return isCanPackageDailyRewardOf(1); }
    bool isCanPackageDailyReward_2() { return isCanPackageDailyRewardOf(2); }
    // Draws a claimable set with its claim buttons (the main lobby's "velmarch_menu1",
    // row 47 frame 6); nothing (and no button) while it is not claimable.
    void drawPacakgeDailyReward(const platform::Vec2& position, float scale, unsigned char inputEnabled) {
        drawPackageDailyRewardOf(0, position, scale, inputEnabled);
    }
    void drawPacakgeDailyReward_1(const platform::Vec2& position, float scale, unsigned char inputEnabled) {
        drawPackageDailyRewardOf(1, position, scale, inputEnabled);
    }
    void drawPacakgeDailyReward_2(const platform::Vec2& position, float scale, unsigned char inputEnabled) {
        drawPackageDailyRewardOf(2, position, scale, inputEnabled);
    }
    // The claim button's action: pays the set under "EPDR", "EPDR1" or "EPDR2", saves the
    // event and forces an upload.
    void claimPackageDailyReward(int set);
    // The reason tags of the three sets.
    static const char* packageRewardTag(int set);

    void fillPackageDailyReward(int set, int rewardGroup);
    bool isCanPackageDailyRewardOf(int set);
    void drawPackageDailyRewardOf(int set, const platform::Vec2& position, float scale, unsigned char inputEnabled);

    _FILETIME startTime;
    _FILETIME endTime;
    int id = 0;
    int kind = -1;
    int startDate = 0;
    int endDate = 0;
    std::string name;
    unsigned char tableFlag = 0;
    unsigned char noticeFlag = 0;
    // The hunting event's (kind 3) badge on the lobby's event button; opening its popup clears it.
    unsigned char secondBadge = 0;
    unsigned char questReady = 0;
    std::vector<std::unique_ptr<QuestInfo>> quests;
    _FILETIME questDay;
    std::array<PackageDailyReward, kPackageSets> packageDailyRewards;
    std::vector<std::unique_ptr<EventPackageInfo>> packages;
};
