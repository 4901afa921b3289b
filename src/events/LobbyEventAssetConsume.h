#pragma once
#include <array>
#include <string>
#include <vector>

#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"
#include "player/ItemInfo.h"

class AssetConsumptionEventInfo;
struct EventRankReward;
class EventPackageInfo;
class LegendryShopGoods;
class QuestInfo;
struct RXAnimationInfo;

// The screen of a currency-spending event (kinds 7, 9, 10 to 18), drawn over the main lobby
// like a popup: five step tabs of spend quests with the step's completion reward, the
// event's packages and the legend shop, and the entry to the ranking views. The event host
// owns it and hands it the opened event (init) and each frame (drawMain). Its event
// animation is "Event4" (kind 7), "Event4_1" (kind 9) or the event's table name; a name that
// could leave the animation folder ("/", "\", "..", NUL) is refused: nothing is drawn and the
// name is logged. Frame thread.
class LobbyEventAssetConsume : public RXUICanvas {
public:
    enum Tab : int { TAB_QUEST = 0, TAB_PACKAGE = 1, TAB_SHOP = 2 };
    enum DrawState : int { STATE_MAIN = 0, STATE_RANKING = 1, STATE_RANK_REWARD = 3 };

    LobbyEventAssetConsume();

    void release() override {}
    void setState(int) override {}
    void paint() override {}
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}

    // A fresh visit of the event: step lists, animation, step and tab, and the score sent to
    // the event's ranking board.
    void init(AssetConsumptionEventInfo* event);
    void drawMain(unsigned char inputEnabled);
    // Selects a step (higher than the event's current step: refused); the same step again
    // changes nothing.
    void setStepTap(int step);
    void setTap(int tab);
    void setScroll(int unused);
    // The selected step's spend quests, claimable first, into the player state's shared list.
    void getClearList();
    void doGetQuestReward(QuestInfo* quest);
    void doButtonBuyGoods(LegendryShopGoods* goods);
    void doBuyGoods(LegendryShopGoods* goods);
    void doButtonBuyOneackage(EventPackageInfo* entry);
    void doExitEvent();
    // Asks the board's rankers, then the podium's armies, and opens the ranking view; nothing
    // for an event without a board. A failed request leaves the main view (the request
    // runner's popup says why).
    void doButtonShowRanking();

    // --- The ranking views (LobbyEventAssetConsumeRanking.cpp)
    void drawRanking(unsigned char inputEnabled);
    void drawRankingReward(unsigned char inputEnabled);
    // Closes the ranking view into the rank reward view.
    void doButtonShowRankingReward();
    void drawOneRankingReward(EventRankReward* reward, platform::Vec2 position, int index, unsigned char inputEnabled);
    // A band's label: "11~100", "101\n~500", "7"; " " for ranks 1 to 3 (a medal shows them).
    static std::string rankRangeText(const EventRankReward& reward);
    // The own rank in the rank reward view: "-" when not ranked.
    static std::string ownRankText(int rank);
    std::array<RXTicker, 12> top3Tickers;

    // The animation name of an event, "" when it is refused.
    static std::string animationName(const AssetConsumptionEventInfo& event);
    // "mm/dd  00:05    ~    mm/dd  23:55" (00:00 for kinds 13, 14 and 17).
    static std::string periodText(const AssetConsumptionEventInfo& event);

    // The selected step's quests but the last (its completion quest); empty outside 0..4.
    std::vector<QuestInfo*> stepSpendQuests() const;
    QuestInfo* stepQuest() const;
    // The quest shown on row i of the quest list (the shared display order), or null.
    QuestInfo* questRow(int i) const;
    // Rows of the legend shop: three goods each, the rest dropped.
    int shopRows() const;

    AssetConsumptionEventInfo* event = nullptr;
    std::array<std::vector<QuestInfo*>, 5> stepLists;
    int selectStep = -1;
    int clearCount = 0;
    int selectTap = TAB_QUEST;
    SCROLL scroll;
    RXAnimationInfo* eventAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menu1Ani = nullptr;
    std::string eventAniName;

    // Rows of the event animation (positions from the anchor, the screen centre raised by 30).
    static constexpr int kRowPanel = 0;     // frame 0 the panel (objects below)
    static constexpr int kRowStep = 1;      // frames 0 open, 1 selected, 2 locked; object 1 the number
    static constexpr int kRowTab = 2;       // frames 0-2 the tabs, 3-5 the selected tabs
    static constexpr int kRowQuest = 3;     // frame 0 a row (objects below), 1 a claim area, 2 claimed, 3 bar fill
    static constexpr int kRowPackage = 4;   // frame 0 a row, 1 the buy button, 2 sold out
    static constexpr int kRowGoods = 5;     // frame 0 a cell, 1 the buy button, 2 sold out
    static constexpr int kRowRanking = 6;   // frame 0 the ranking button
    static constexpr int kRowClose = 7;     // frame 0 the close button
    static constexpr int kRowStepReward = 8;  // frame 0 the claim area, 1 the claimed mark
    static constexpr int kRowStepBar = 9;   // frame 0 the step bar's fill (its area the full width)
    // The ranking views: 10 the ranking panel (frame 0, area 0 the list; objects below), its
    // rank reward button (1) and a podium place's touch area (2); 11 a ranking row (frame 0,
    // 1 the player's own look; objects below), 2 to 4 the medals of ranks 1 to 3; 12 the rank
    // reward panel (objects 1 the time left, 2 the own rank; area 0 the list); 13 a rank
    // reward row (objects below), frame 1 object 0 an amount.
    static constexpr int kRowRankPanel = 10, kRowRankRow = 11, kRowRewardPanel = 12, kRowRewardRow = 13;
    static constexpr int kFrameRankRewardButton = 1, kFramePodiumArea = 2, kFrameOwnRow = 1, kFrameMedal = 2;
    // Ranking panel objects: the podium places 1 to 3 (2, 3, 4), their nicknames (5, 7, 9),
    // scores (6, 8, 10) and asset icons (11, 12, 13).
    static constexpr int kObjPodium = 2, kObjPodiumName = 5, kObjPodiumIcon = 11;
    // Ranking row objects.
    static constexpr int kObjRankNumber = 1, kObjRankMedal = 2, kObjRankIcon = 3, kObjRankName = 4, kObjRankScore = 5;
    static constexpr int kObjRewardTime = 1, kObjRewardOwnRank = 2;
    static constexpr int kObjBand = 1, kObjBandMedal = 2, kObjBandIcon = 3;
    static constexpr float kRankRowSize = 0.9f, kPodiumArmySize = 0.6f, kAmountRise = 30.0f, kViewCloseDrop = 620.0f;
    static constexpr float kRankDailyX = 260.0f, kRankDailyRise = 400.0f;
    // Panel objects.
    static constexpr int kObjTitle = 1, kObjPeriod = 2, kObjBarText = 3, kObjRewardIcon = 4, kObjRewardAmount = 5,
                         kObjList = 6, kObjBalance = 7, kObjBar = 8, kObjTotal = 9;
    // Quest row objects.
    static constexpr int kObjQuestText = 1, kObjQuestProgress = 2, kObjQuestIcon1 = 3, kObjQuestAmount1 = 4,
                         kObjQuestIcon2 = 5, kObjQuestAmount2 = 6, kObjQuestBar = 7;
    // Package row objects.
    static constexpr int kObjPackLimit = 1, kObjPackName = 2, kObjPackAmount = 3, kObjPackIcon = 4,
                         kObjPackAmount2 = 5, kObjPackPrice = 6;
    // Goods cell objects.
    static constexpr int kObjGoodsName = 1, kObjGoodsAmount = 2, kObjGoodsPrice = 3, kObjGoodsIcon = 4,
                         kObjGoodsPriceIcon = 5;

    static constexpr int kShopCurrency = ItemInfo::ASSET_EVENT_COIN;
    static constexpr float kAnchorRise = 30.0f;
    static constexpr float kStepGap = 90.0f;
    static constexpr float kStepRise = 268.0f;
    static constexpr float kDailyRewardX = 260.0f, kDailyRewardRise = 300.0f, kDailyRewardSize = 0.8f;

private:
    void drawMainView(bool input);
    void drawQuestRows(bool input, const platform::Vec2& anchor);
    void drawPackageRows(bool input, const platform::Vec2& anchor);
    void drawGoodsRows(bool input, const platform::Vec2& anchor);
    // After the close animation of a ranking view: the next view, its list, the popup again.
    void openView(int state);
    void showTopRankers();
    void countCleared();
    // The list window's scroll step and clip; the scroll offset.
    int openList(bool input);
    float rowY(int offset, int i) const;
    platform::Vec2 anchor() const;
};
