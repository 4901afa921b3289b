#pragma once
#include <json/json.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/RXCryptoInteger.h"
#include "events/KeptEventInfo.h"
#include "player/BattleRankingInfo.h"
#include "player/REWARD_INFO.h"

class ArenaPlayerInfo;

// One goods of the legend shop ("lengendryshop" row): a reward for a price in one asset,
// bought once per event.
class LegendryShopGoods {
public:
    // The player holds at least the price.
    bool isCanBuyGoods() const;
    bool isCanBuyNotExist() const { return bought != 1; }

    int id = 0;
    int value1 = 0;
    REWARD_INFO reward;
    RXCryptoInteger priceItem;
    RXCryptoInteger priceAmount;
    unsigned char bought = 0;
    unsigned char affordable = 0;
};

// A band of the ranking board ("consumptionrankreward" row) and its rewards.
struct EventRankReward {
    int rankFrom = 0;
    int rankTo = 0;
    int rewardCount = 0;
    std::array<REWARD_INFO, 6> rewards;
};

// The currency-spending events: kind 7 (document "asset_consume"), kind 9 ("event") and
// kinds 10 to 18, which share "asset_consume3" (save group 0) or "asset_consume4" (any other
// group), each under its own save name as a member. Everything spent of the event's asset
// while it is on raises an uncapped 64-bit total ("TO") and the open spend quests of the
// current step (five steps, the last quest of each the step's completion quest); the event
// also has packages, a legend shop and rank rewards. A document of another event id resets
// the shop, the package counts and the total; a mistyped member keeps the built value.
// Frame thread.
class AssetConsumptionEventInfo : public KeptEventInfo {
public:
    AssetConsumptionEventInfo();
    ~AssetConsumptionEventInfo() override;

    // Quests, packages, legend shop and rank rewards from the kind's tables; kinds 10 to 18
    // take their save name (EventManager::SAVE_FILE_NAME_ASSET_*).
    void initQuest() override;
    // Step, cleared count and notices.
    void checkUpgrade() override;
    // Only a spend (negative amount) of the event's asset counts; true when it did.
    bool updateQuest(int itemType, long long amount) override;
    // Kinds 7 and 9 to their own document; kinds 10 to 18 through the manager's shared one.
    void save() override;
    void load(Json::Value document) override;
    Json::Value getSaveData() override;

    bool isShared() const { return kind >= kFirstSharedKind && kind <= kLastSharedKind; }
    // The member of the shared document (kinds 10 to 18); "" before initQuest.
    const std::string& getSaveName() const { return m_sharedSaveName; }
    // The kind's quest and package tables; "" for a kind this class does not serve.
    static std::string questTableName(int kind);
    static std::string packageTableName(int kind);
    // The ranking board of the event: "consume" (kind 7, 9, group 0), "consume2" (group 1), or "".
    std::string rankingBoard() const;

    static constexpr int kFirstSharedKind = 10;
    static constexpr int kLastSharedKind = 18;
    static constexpr int kSteps = 5;
    // Quest stats: QuestInfo::ID the step, KIND the type (0 spend, 1 step completion).
    static constexpr int kSpendQuest = 0, kStepQuest = 1;
    // Column 5 of the event's row: 0 "asset_consume3", else "asset_consume4".
    int saveGroup = 0;
    int assetType = 0;
    int currentStep = 0;
    int clearCount = 0;
    RXCryptoInteger totalSpent;
    unsigned char legendShopNotice = 0;
    std::vector<std::unique_ptr<LegendryShopGoods>> legendShop;
    std::vector<EventRankReward> rankRewards;
    // The player's own row on the board: score, 1-based rank (0 none).
    BattleRankingInfo myRanking;
    // The score the screen's opening sends to the board is owed from then until a ranking
    // update of this row is answered; saved as "SCORE" (decimal text), so one cut off goes up
    // at the next boot, before the ping. The board keeps the score sent: sending it twice
    // counts it once.
    void oweBoardScore();
    bool owesBoardScore() const { return owedBoardScore.has_value(); }
    // A ranking update of myRanking was answered: nothing is owed any more (saved).
    void boardScoreSent();
    std::optional<std::string> owedBoardScore;
    // The board's rankers of the last ranking request, in reply order (owned; the request
    // replaces them), and the podium made of the first three, whose armies the player-data
    // request fills.
    std::vector<BattleRankingInfo*> topRankers;
    std::vector<std::shared_ptr<ArenaPlayerInfo>> top3Players;

private:
    std::string m_sharedSaveName;
};
