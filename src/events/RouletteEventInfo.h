#pragma once
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/RXCryptoInteger.h"
#include "engine/RXMath.h"
#include "events/KeptEventInfo.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/REWARD_INFO.h"

// One slot of the wheel (value its weight out of 100,000) or one cumulative step (value its
// spin-count threshold; claimed once paid).
struct RouletteOneInfo {
    int value = 0;
    std::vector<REWARD_INFO> rewards;
    unsigned char claimed = 0;
};

// The lucky wheel (kind 0): roulette tickets (300046) spin a wheel of weighted slots
// ("luckroulette", the last slot the special prize); spins count per cycle up to a cap, with
// cumulative rewards at spin-count thresholds ("cumulativecnttable"); a cycle that reaches
// its cap without drawing the special prize gets it in the batch that reaches the cap. Daily
// missions ("luckroulettemissiontable") and packages ("luckroulettepackagetable") beside it.
// The document "roulette"; one of another event id only resets the packages' bought counts.
// A wheel without slots or whose weights fall short of 100,000 spins nothing. Frame thread.
class RouletteEventInfo : public KeptEventInfo {
public:
    static constexpr int kTicket = ItemInfo::ROULETTE_TICKET;
    static constexpr int kWeightTotal = 100000;
    static constexpr int kLogType = 15;
    static constexpr const char* kRewardTag = "ERRR";
    static constexpr const char* kSound = "roulette";

    RouletteEventInfo() : KeptEventInfo(NetDataManager::SAVE_FILE_NAME_event_roulette, 1) {}

    // Frees the slots and the steps.
    void release();
    // Missions (the mission day a day back, so the first check resets them) and packages.
    void initQuest() override;
    // The wheel, the steps, the cap and the special item.
    void loadData();
    // The special prize shown beside the wheel, and its animation by the item's data kind: a
    // god weapon's or a vehicle's, or a wing's with its row; none for anything else.
    void setSpecialItem(int itemId);
    // Spends tickets and makes up to n spins (Algorithms of the wheel); the rewards go to the
    // buy-reward list under "ERRR". The result is saved and an upload forced whenever a spin
    // was made, so a spin interrupted on screen is not lost.
    void doRoulette(int n);
    // A new cycle: steps unclaimed, spin count 0, special not won.
    void resetRoulette();
    // The slot a draw in [0, 99,999] picks: the first whose running weight sum exceeds it;
    // -1 when none does (no slots, or weights short of the draw).
    int slotOfDraw(int draw) const;
    // The wheel's start and target for a slot (degrees).
    static float slotAngle(int slot, int slots);
    static float targetAngle(int slot, int slots);
    // The daily mission reset; the result is not used.
    long long getQuestRemainTime() override;
    void checkUpgrade() override;
    bool updateQuest(int missionKind, long long amount) override;
    void save() override;
    void load(Json::Value document) override;
    Json::Value getSaveData() override;
    // The cumulative steps reached and not claimed yet.
    bool isCumulativeClaimable(std::size_t step) const;
    bool allCumulativeClaimed() const;
    bool isAtCap() const { return spinCount.getInt64() >= spinCap.getInt64(); }

    std::vector<std::unique_ptr<RouletteOneInfo>> slots;
    std::vector<std::unique_ptr<RouletteOneInfo>> cumulative;
    float angle = 0.0f;
    float target = 0.0f;
    EASINGDATA easing;
    unsigned char spinning = 0;
    RXCryptoInteger spinCount;
    unsigned char specialWon = 0;
    RXCryptoInteger specialItemId;
    std::string specialAni;
    int specialAniIndex = 0;
    RXCryptoInteger spinCap;
    unsigned char packageNotice = 0;
    // The slot the last spin showed, -1 before any.
    int lastSlot = -1;
    // The rewards of the last call's spins, in order (the screen's popup lists them).
    std::vector<REWARD_INFO> lastRewards;

private:
    void logSpecial();
};
