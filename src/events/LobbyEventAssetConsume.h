#pragma once
#include <array>
#include <string>
#include <vector>

#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

class AssetConsumptionEventInfo;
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
    void doButtonShowRanking();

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

    static constexpr int kShopCurrency = 300066;
    static constexpr float kAnchorRise = 30.0f;
    static constexpr float kStepGap = 90.0f;
    static constexpr float kStepRise = 268.0f;
    static constexpr float kDailyRewardX = 260.0f, kDailyRewardRise = 300.0f, kDailyRewardSize = 0.8f;

private:
    void drawMainView(bool input);
    void drawQuestRows(bool input, const platform::Vec2& anchor);
    void drawPackageRows(bool input, const platform::Vec2& anchor);
    void drawGoodsRows(bool input, const platform::Vec2& anchor);
    void countCleared();
    // The list window's scroll step and clip; the scroll offset.
    int openList(bool input);
    float rowY(int offset, int i) const;
    platform::Vec2 anchor() const;
};
