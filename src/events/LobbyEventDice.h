#pragma once
#include <array>
#include <random>

#include "events/DiceBoardController.h"
#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

class DiceEventInfo;
class EventPackageInfo;
class QuestInfo;
struct RXAnimationInfo;

// The dice board event's screen (event tab, kind 6): the board of 24 spaces laid out by
// "Event3", the pawn, the two dice, the lap gauge and final reward, the cumulative bar, and
// the mission and package popups. The rules are the DiceBoardController's; this screen plays
// the throw and the pawn's jumps and tells the controller when each has played. The host
// calls init and drawMain. Frame thread.
class LobbyEventDice : public RXUICanvas {
public:
    // "Event3" rows.
    enum Row : int {
        ROW_THROW = 3,
        ROW_SPACE_0 = 4,
        ROW_SPACE_12 = 5,
        ROW_SPACE_6 = 6,
        ROW_SPACE_18 = 7,
        ROW_DIE_A = 8,
        ROW_PAWN = 11,
        ROW_JUMP = 12,
        ROW_DIE_B = 14,
        ROW_SHOWCASE = 16,
        ROW_SPACES = 17,
        ROW_BOARD = 18,
        ROW_BAR = 24,
        ROW_POPUP = 26,
        ROW_MARKER = 27,
        ROW_EFFECT = 29
    };
    // Row 18's frames.
    enum BoardFrame : int {
        BOARD_FRAME = 0,
        BOARD_EXIT = 1,
        BOARD_MISSIONS = 2,
        BOARD_PACKAGES = 3,
        BOARD_ROLL = 4,
        BOARD_ROLL_OFF = 5,
        BOARD_STOP = 6,
        BOARD_DIMENSION_HINT = 7,
        BOARD_LAPS = 8,
        BOARD_LAPS_FILL = 9,
        BOARD_CONFIRM = 10,
        BOARD_HELP = 11
    };
    // Row 24's frames: the bar, its fill, a tick with its reward, the claimed check, the
    // marker, a claim area.
    enum BarFrame : int { BAR_BACK = 0, BAR_FILL = 1, BAR_TICK = 2, BAR_CHECK = 3, BAR_MARKER = 4, BAR_CLAIM = 5 };
    // Row 26's frames.
    enum PopupFrame : int {
        POP_MISSIONS = 0,
        POP_MISSION_ROW = 1,
        POP_CLAIM = 2,
        POP_DONE = 3,
        POP_SHORTCUT = 4,
        POP_RUNNING = 5,
        POP_CLOSE = 6,
        POP_PACKAGES = 7,
        POP_PACKAGE_ROW = 8,
        POP_BUY = 9,
        POP_SOLD_OUT = 10,
        POP_FILL = 11,
        POP_PACKAGE_ROW_MORE = 12
    };
    enum Popup : int { POPUP_NONE = 0, POPUP_MISSIONS = 1, POPUP_PACKAGES = 2 };
    static constexpr int kTextLaps = 1645;
    static constexpr int kTextRolls = 1558;
    static constexpr int kHelpCase = 2012;

    LobbyEventDice();

    void release() override {}
    void setState(int) override {}
    void paint() override {}
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}

    void init(DiceEventInfo* event);
    void drawMain(unsigned char inputEnabled);

    void doExitEvent();
    void doButtonRolling();
    void doButtonShowQuestPopup();
    void doButtonShowPackagePopup();
    void doGetDiceQuestReward(QuestInfo* quest);
    void doDiceQuestShortCut(QuestInfo* quest);
    void doButtonBuyOneDicePackage(EventPackageInfo* entry);
    // The missions claimable first, into the player state's shared list.
    void getClearList();
    void sortDiceBoardSpace();
    void setBoardCharFlip();
    // "hh:mm:ss" to the missions' reset (the arena's daily ranking clock; below 0 reads 0).
    static std::string questResetText();

    DiceBoardController board;
    DiceEventInfo* event = nullptr;
    RXAnimationInfo* eventAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menu1Ani = nullptr;
    platform::Vec2 pawnPosition;
    unsigned char pawnMirrored = 0;
    float stepProgress = 0.0f;
    SCROLL scroll;

private:
    platform::Vec2 spacePosition(int number) const;
    void drawBoard(bool input);
    void drawLabGauge(const platform::Vec2& at);
    void drawFinalReward(const platform::Vec2& at, unsigned char input);
    void drawCumulativeBar(bool input);
    void drawRollButton(bool input);
    void drawPawn();
    void drawChoosing();
    void runStates();
    void drawDiceQuestPopup(unsigned char input);
    void drawDicePackagePopup(unsigned char input);
    void drawOneDiceQuest(QuestInfo* quest, const platform::Vec2& at, unsigned char input);
    void drawOneDicePackage(EventPackageInfo* entry, const platform::Vec2& at, unsigned char input);
    void openPopup(int popup, int rows);
    void popupFrame(bool input);

    RXTicker m_throw, m_jump, m_showcase, m_idle, m_marker, m_effect;
    std::array<RXTicker, 4> m_corners;
};
