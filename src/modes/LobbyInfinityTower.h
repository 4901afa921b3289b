#pragma once
#include <memory>
#include <string>
#include <vector>

#include "graphics/RXUICanvas.h"
#include "graphics/RXTicker.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"
#include "player/ItemInfo.h"

class ArenaPlayerInfo;
class InfinityTowerManager;
class InfinityShopGoods;
class PlayerInfo;
struct InfinityTowerRankReward;
struct InfinityTowerStageInfo;

// The infinity tower tab (lobby tab 20): the floor ladder with the hero on the current floor, the season's time, the
// hero's carried health, the two tower units, and the ranking, rank-reward and start buttons; its popups are the
// tower units (draw state 1), the shop (2, which no button opens), the rank bands (4) and the top three (5).
// Made by the lobby's loading and drawn by the main lobby each frame while the tab is open. Frame thread.
class LobbyInfinityTower : public RXUICanvas {
public:
    // "Event8": row 0 the main view, rows 1, 2 and 4 the popups' panels (row 1 frame 3 their close button).
    static constexpr int kMainRow = 0;
    static constexpr int kBackdropFrame = 0, kLadderTopFrame = 1, kRailsFrame = 2, kSeasonCaptionFrame = 3;
    static constexpr int kAboveFrame = 4, kCurrentFrame = 5, kBelowFrame = 6, kGroundFrame = 7, kFloorFrame = 8;
    static constexpr int kBackFrame = 9, kRankingFrame = 10, kRankRewardFrame = 11, kStartFrame = 13;
    static constexpr int kClearedFrame = 14, kSeasonFrame = 15, kHeroFrame = 16, kHealthFrame = 17;
    static constexpr int kUnitSlotFrame = 18, kSidePanelFrame = 20;
    static constexpr int kUnitPopupRow = 1, kShopRow = 2, kRankRewardRow = 4, kTop3Row = 5, kCloseFrame = 3;
    // "Event8" row 1: frames 1 and 2 the two slots (object 1 where the unit stands).
    static constexpr int kPopupSlotFrame = 1;
    // "Event8" row 4: frame 1 a band (text 5 its label, object 2 the medal's place, objects 3 and 4 the
    // rewards), 2 the medal (its rank in text 1: the sample sheet has no pictures to switch), 3 the own rank
    // (text 1), 4 the season's time (text 2).
    static constexpr int kBandFrame = 1, kMedalFrame = 2, kOwnRankFrame = 3, kBandTimeFrame = 4;
    // "Event8" row 2: frame 1 the goods' columns (objects 1 to 3), 2 a goods (texts 3 amount, 4 name, 7 price;
    // object 5 the reward, 6 the price's icon), 4 sold out, 5 the currency (text 2), 6 the season's time (text 0).
    static constexpr int kShopColumnsFrame = 1, kGoodsFrame = 2, kSoldOutFrame = 4, kCoinFrame = 5,
                         kShopTimeFrame = 6;
    // "velmarch_menu": row 2 frame 0 a unit's invisible button, row 3 frame 6 the in-use mark; row 80 frame 2 a
    // unit's information button. "velmarch_menu1" row 47 frame 6 a reward's amount (text 1); row 48 frame 5
    // the popups' shade.
    static constexpr int kUnitButtonRow = 2, kInUseRow = 3, kInUseFrame = 6, kInfoRow = 80, kInfoFrame = 2;
    static constexpr int kAmountRow = 47, kAmountFrame = 6, kShadeRow = 48, kShadeFrame = 5;
    static constexpr int kCandidatesPerRow = 5;
    // "velmarch_menu" row 74: the battle bar (frame 0 panel, 1 a reward, 2 escape); row 48 the tab's glow.
    static constexpr int kBattleBarRow = 74, kGlowRow = 48;
    // "velmarch_menu1" row 27: frame 4 a reward's amount (text 3), 7 the cleared mark.
    static constexpr int kFloorMarkRow = 27;
    static constexpr int kUnitPopup = 1;
    static constexpr int kShopPopup = 2;
    static constexpr int kRankRewardPopup = 4;
    static constexpr int kTop3Popup = 5;
    static constexpr int kGodWeaponId = 1029;
    static constexpr int kUnitKind = 2;
    static constexpr int kTowerCoin = ItemInfo::TOWER_COIN;
    static constexpr int kTop3 = 3;
    static constexpr int kNoMoneyRow = 836;
    static constexpr int kBuyAskRow = 66;
    static constexpr int kShopTimeRow = 1762;

    LobbyInfinityTower() = default;
    ~LobbyInfinityTower() override;

    void init() override;
    void setState(int s) override;
    void paint() override {}
    void release() override {}
    // Rebuilds the floor list: the top item shows so that the current floor sits second from the bottom.
    void setScroll(int unused);
    // Scrolls the ladder so that item (floor count - 1 - floor) is at the top.
    void scrollTo(int item);
    void drawMain(unsigned char input);
    void drawFloor(InfinityTowerStageInfo* floor, platform::Vec2 pos, bool input);
    void drawHero(platform::Vec2 pos);

    void doButtonShowSetTamselSlot();
    // Top rankers, then (with any) their armies, then the top-three popup. The first success action queues the
    // second itself, so nothing stays queued for an unrelated request when the board is empty.
    void doButtonShowRanking();
    void doButtonShowRankingReward();
    void doButtonStartBattle();
    void doButtonBackToLobbyMain();
    void doButtonShowShop();
    void doButtonEquipInSlot(PlayerInfo* unit);
    void doButtonBuyGoods(InfinityShopGoods* goods);
    void doBuyGoods(InfinityShopGoods* goods);
    void doButtonHidePopup();

    // The label of a rank band: "11 ~ 25", "101\n~ 200", "7"; " " for ranks 1 to 3, which show a medal.
    static std::string rankBandLabel(const InfinityTowerRankReward& band);
    // A candidate's pop-in size at the popup's step time (0 until 0.02 s per place before it).
    float candidateSize(int k) const;
    // Where candidate k (five a row, in columns 120 wide centred on the screen) and popup slot i stand on screen.
    platform::Vec2 candidatePos(int k);
    platform::Vec2 popupSlotPos(int i);
    // Where goods i of the shop stands on screen (three a row).
    platform::Vec2 goodsPos(int i);
    // The hero's health as shown: "65.4%".
    std::string healthText() const;
    float healthRatio() const;

    InfinityTowerManager* manager = nullptr;
    RXAnimationInfo* eventAni = nullptr;  // "Event8"
    RXAnimationInfo* menuAni = nullptr;   // "velmarch_menu"
    RXAnimationInfo* menu1Ani = nullptr;  // "velmarch_menu1"
    RXAnimationInfo* fxAni = nullptr;     // "common_ui_fx"
    RXAnimationInfo* upgradeAni = nullptr;  // "Upgrade_BG"
    RXAnimationInfo* unitAni = nullptr;     // "menu_unit", the lobby's
    // The layout's top: the screen height less 1400 design rows.
    float originY = 0.0f;
    // The floor list: its scroll, the top item, the items that fit and their height (screen pixels).
    SCROLL floorScroll;
    int scrollTop = 0;
    int visibleFloors = 7;
    float itemHeight = 140.0f;
    float stepSeconds = 0.0f;
    // False when this screen opened the damage meter for a battle.
    bool meterFlag = true;
    // The top three's records, filled by the player-data request.
    std::vector<std::shared_ptr<ArenaPlayerInfo>> top3;
    std::vector<PlayerInfo*> candidates;
    // The shop's looping tickers for unit goods.
    RXTicker shopTickers[7];

    // --- The tower fight's hand-back: whether the damage meter was shown when the fight
    // started (0: the start slid it in, and the result screen slides it out again).
    unsigned char damageMeterShown = 1;

private:
    // The floor list's top edge on screen.
    float listTop() const;
    RXTicker heroTicker;
    RXTicker glowTicker;
    void drawMainView(bool input);
    void drawBattleOverlay();
    void drawTamselSlotPopup(bool input);
    void drawOneSpecialPlayer(PlayerInfo* unit, platform::Vec2 pos, float size, bool input);
    void drawRankingReward(bool input);
    void drawOneRankingReward(InfinityTowerRankReward* band, platform::Vec2 pos, bool input);
    void drawInfinityShop(bool input);
    void drawOneShopGoods(InfinityShopGoods* goods, platform::Vec2 pos, int index, bool input);
    // The top of a popup's list and its row height: area 0 and area 1 of the popup's panel frame.
    float popupListTop(int row);
    float popupRowHeight(int row, float fallback);
    void drawTop3(bool input);
    // A popup's panel from its "Event8" row at the screen centre, its close button and the tap outside.
    void drawPanel(int row);
    void openPopup(int which);
    void showTop3();
};
