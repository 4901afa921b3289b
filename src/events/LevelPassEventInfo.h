#pragma once
#include <json/json.h>

#include <memory>
#include <vector>

#include "events/EventInfo.h"

class PackageInfo;
class QuestInfo;

// The two level passes (kind 4 the account level, kind 5 the magic box level) share this
// design: a ladder of levels, each step a free reward (the base's quest list) and a premium
// reward (premiumQuests, parallel to it) that can be claimed only while the pass's premium
// item is held. The level comes in through updateQuest; progress is never saved (the next
// feed restores it), only what was taken and whether the premium package was bought. A
// document of another event id is ignored; a mistyped member reads as untaken / not bought;
// saved arrays longer than the ladder are read as far as it goes. Frame thread.
class LevelPassEventInfo : public EventInfo {
public:
    struct Config {
        const char* ladderTable;  // column 0 the level, 1 the free reward group, 2 the premium one
        int premiumRow;           // the pass's row of "primiumpasstable" (column 1 the package id)
        int premiumItem;          // the asset that unlocks the premium track
        const char* saveName;
    };
    explicit LevelPassEventInfo(const Config& config) : m_config(config) {}

    // Both ladders and the premium package.
    void initQuest() override;
    // The passes have no daily reset.
    long long getQuestRemainTime() override { return 0; }
    // The claimable flag (questReady) and the notice flag: a free step to claim, or a premium
    // one while the premium item is held.
    void checkUpgrade() override;
    // Sets the level as the progress of every step still short of its goal (both tracks); the
    // quest kind is ignored. True when one changed.
    bool updateQuest(int questKind, long long level) override;
    void save() override;
    void load(Json::Value document) override;
    Json::Value getSaveData() const;

    // The premium item is held.
    bool isPremiumActivation() const;
    bool isPremiumBought() const { return bought != 0; }
    // The store's purchase step: the premium package was bought for this event.
    void setPremiumBought() { bought = 1; }
    // The first free step that can be claimed, -1 when none.
    int firstClaimableStep() const;
    const Config& config() const { return m_config; }

    unsigned char bought = 0;
    PackageInfo* premiumPackage = nullptr;
    std::vector<std::unique_ptr<QuestInfo>> premiumQuests;

private:
    Config m_config;
};
