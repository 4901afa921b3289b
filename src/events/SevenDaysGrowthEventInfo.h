#pragma once
#include <json/json.h>

#include <array>

#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"

// The seven-day growth event (kind 1): missions grouped by day ("7daygrowthevent"), day d
// opening d game days after the player's first day of the event, and a last reward (the
// table's last row, day 100) once every regular mission is claimed; after it the event is
// over for the player. Missions are QuestInfo records: value 0 the day, 1 the kind, 2 the
// goal, 3 the progress, 4 reward taken. Document "seven_days". Frame thread (load is handed
// over at login).
// Bad input: a first day after today (the clock set back) counts as day 0; a missing or
// mistyped member keeps the built value; a document of another event id only resets the
// event's package bought counts.
class SevenDaysGrowthEventInfo : public KeptEventInfo {
public:
    static constexpr int kDays = 7;
    static constexpr int kLastRewardDay = 100;
    static constexpr int kPackageDailyGroup = 279016;
    // Mission kinds whose report replaces the progress; kind 7 is counted here.
    static constexpr int kKindAccountLevel = 1, kKindBoxLevel = 6, kKindDayClaims = 7;
    // The quest values the missions use beyond QuestInfo's own.
    static constexpr int DAY = QuestInfo::ID;

    SevenDaysGrowthEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_seven_days, 1) {}

    void initQuest() override;
    // The date window runs, and not both all claimed and the last reward taken.
    bool isOn() override;
    // Recomputes the current day; returns 0.
    long long getQuestRemainTime() override;
    void checkUpgrade() override;
    bool updateQuest(int missionKind, long long amount) override;
    void load(Json::Value document) override;
    Json::Value getSaveData() override;

    // The last mission (the last reward), or null without missions.
    QuestInfo* lastMission() const { return quests.empty() ? nullptr : quests.back().get(); }
    // A mission's day.
    static int dayOf(QuestInfo& quest) { return quest.get(DAY).getInt(); }

    int currentDay = 0;
    std::array<unsigned char, kDays> dayClaimable{};
    unsigned char allClaimed = 0;
    int claimedCount = 0;
    int regularCount = 0;
};
