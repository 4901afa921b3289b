#pragma once
#include <array>

#include "events/BingoController.h"
#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

class BingoBlock;
class BingoEventInfo;
class EventManager;
class EventPackageInfo;
struct RXAnimationInfo;

// The bingo event's screen (event tab, kind 8), laid out by "Event7": state 0 the capsule
// gacha (pulls of one or ten, the special reward gauge), state 1 the three boards with the
// offered blocks and the mission panel, drawState 1 the package shop. The rules are the
// BingoController's; this screen plays the pull and the clear animations. Frame thread.
class LobbyEventBingo : public RXUICanvas {
public:
    enum Row : int {
        ROW_MAIN = 0,
        ROW_GACHA = 1,
        ROW_PANEL = 2,
        ROW_MACHINE_FRONT = 3,
        ROW_MACHINE = 4,
        ROW_PULL = 5,
        ROW_DECORATION = 7,
        ROW_CLEAR = 8,
        ROW_HIGHLIGHT = 9
    };
    // Row 0 frames.
    enum MainFrame : int {
        MAIN_TICKETS = 2,
        MAIN_PERIOD = 3,
        MAIN_TAB = 4,  // + 2 x board, + 1 selected
        MAIN_BOARD_AREA = 10,
        MAIN_COVERS = 11,  // object p: the place of block p
        MAIN_COVER = 20,   // one block's cover
        MAIN_BOARD_BACK = 12,  // + board
        MAIN_MISSION_PANEL = 15,
        MAIN_REWARDS = 16,
        MAIN_OFFER = 17,
        MAIN_EXIT = 18,
        MAIN_LOCK = 19,
        MAIN_LINE_REWARD = 21,
        MAIN_BOARD_REWARD = 22,
        MAIN_AMOUNT = 23
    };
    // Row 1 frames.
    enum GachaFrame : int {
        GACHA_GAUGE = 0,
        GACHA_FILL = 1,
        GACHA_PANEL = 2,
        GACHA_ONE = 3,
        GACHA_TEN = 4,
        GACHA_MISSIONS = 5,
        GACHA_PACKAGES = 6,
        GACHA_RECEIVED = 7
    };
    // Row 2 frames.
    enum PanelFrame : int {
        PANEL_EMPTY = 0,
        PANEL_MISSION = 1,
        PANEL_START = 3,
        PANEL_CLAIM = 4,
        PANEL_NO_ADS = 5,
        PANEL_GAUGE = 6,
        PANEL_AMOUNT = 7,
        PANEL_GAUGE_FILL = 8,
        PANEL_PACKAGES = 9,
        PANEL_PACKAGE_TWO = 11,
        PANEL_PACKAGE_MORE = 12,
        PANEL_BUY = 14,
        PANEL_SOLD_OUT = 15,
        PANEL_AD = 18
    };
    static constexpr int kHelpCase = 2013;

    LobbyEventBingo();

    void release() override {}
    void setState(int state) override;
    void paint() override {}
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}
    void setScroll(int) {}

    void init(BingoEventInfo* event);
    void drawMain(unsigned char inputEnabled);
    void doExitEvent();
    void doButtonBingoMission() { setState(1); }
    void doButtonGachaPick(int count);
    void doSkipGachaAnimation();
    void doRewardGacha();
    void doButtonShowPackagePopup();
    void doButtonBuyOnePackage(EventPackageInfo* entry);

    BingoController control;
    BingoEventInfo* event = nullptr;
    EventManager* eventManager = nullptr;
    RXAnimationInfo* eventAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menu1Ani = nullptr;
    SCROLL scroll;

private:
    void drawGachaCanvas(unsigned char input);
    void drawFinalReward(const platform::Vec2& at, unsigned char input);
    // The special reward's own animation over its plate; false when it has none to show.
    bool drawShowcase(const platform::Vec2& at);
    // A board's reward: a unit's store icon with its information button, else the item icon.
    void drawBoardReward(const platform::Vec2& at, int item);
    void drawBingoCanvas(unsigned char input);
    void drawBingoBoard(unsigned char input);
    void drawMission(const platform::Vec2& at, unsigned char input);
    void drawPackagePopup(unsigned char input);
    void drawOnePackage(EventPackageInfo* entry, const platform::Vec2& at, unsigned char input);
    void loopBlocks();

    std::array<RXTicker, 25> m_blocks;
    RXTicker m_machine, m_front, m_pull, m_decoration, m_showcase, m_unitIcon;
};
