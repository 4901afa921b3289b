#pragma once
#include <array>
#include <string>

#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "store/MagicBoxManager.h"

class RXAnimationInfo;

// The magic box's level-up screen: a popup over the main lobby (its tab 14) with the box's
// current and next level, the grade chances of both, the level-up progress and the buttons
// for the gold steps, the timer's start, its acceleration with time tickets and its
// completion (the rules are MagicBoxManager's). Made by the lobby's loading (step 76) and
// deleted by its release; the main lobby's level-up button opens the tab, which calls init
// and draws drawMain every frame; the popup's close returns the main lobby to its main tab.
// Its buttons take input whatever the main lobby's own input flag says. Frame thread.
class LobbyMagicBox : public RXUICanvas {
public:
    static constexpr int kPopupLevelup = 0;
    // "velmarch_menu" row 20: the popup. Frames, and the objects of frame 0 that place things.
    static constexpr int kRowPopup = 20;
    enum Frame : int {
        kFramePanel = 0,
        kFrameBar = 1,
        kFrameSplitUp = 2,
        kFrameStart = 3,
        kFrameAccelerate = 4,
        kFrameNoTickets = 5,
        kFrameComplete = 6,
        kFrameCap = 7,
        kFrameLock = 8
    };
    enum PanelObject : int {
        kObjLevel = 2,
        kObjNextLevel = 3,
        kObjArrow = 4,
        kObjBox = 5,
        kObjNextBox = 6,
        kObjTable = 7,
        kObjLocks = 8,
        kObjBar = 9,
        kObjButton = 10
    };
    static constexpr int kRowClose = 79;      // "velmarch_menu": the close button
    static constexpr int kRowDim = 48;        // "velmarch_menu1": the dim area around the popup,
    static constexpr int kFrameDim = 5;       // its shared touch area (a tap outside it closes)
    static constexpr int kRowLevelupFx = 35;  // "treasurebox": the level-up effect
    static constexpr float kLevelupFxSize = 0.8f;
    static constexpr float kCloseOffset = 620.0f;  // design pixels below the screen centre
    static constexpr int kTextLevel = 1631;
    static constexpr const char* kTicketTag = "MBT";
    static constexpr int kTicketSeconds = 300;

    LobbyMagicBox();
    ~LobbyMagicBox() override = default;

    // Opens popup 0 and builds its texts; the level-up effect is cleared.
    void init() override;
    void release() override {}
    void setState(int s) override { state = s; }
    void paint() override {}
    void setScroll(int) {}

    // The texts of the popup (levels, the chances of both levels, the grade names).
    void initMagicBoxLevelupPopupInfo();
    // The main tab under the popup with its input off, the fade, then the popup with input on.
    void drawMain(unsigned char inputEnabled);

    // Button actions; the tutorial presses the same ones.
    void doButtonHideMagicBoxLevelupPopup();
    void doButtonMagicBoxSplitUp();
    void doButtonMagicBoxLevelUpStart();
    void doButtonShowMagicBoxLevelUpAcceleratePopup();
    // The time-ticket popup's action: the end moves 300 s earlier per ticket spent.
    void doMagicBoxReduceTime();
    void doButtonMagicBoxLevelUpComplete();

    // What the texts were built as.
    std::string levelText, nextLevelText;
    std::array<std::string, MagicBoxManager::kGrades> gradeNames, chances, nextChances;
    int nextLook = -1;  // the next level's box look, -1 at the cap
    bool capFlag = false;
    bool levelupEffect = false;

    RXAnimationInfo* menuUnitAni = nullptr;  // "menu_unit"
    RXAnimationInfo* menuAni = nullptr;      // "velmarch_menu"
    RXAnimationInfo* menu1Ani = nullptr;     // "velmarch_menu1"
    RXAnimationInfo* boxAni = nullptr;       // "treasurebox"

private:
    void drawMagicBoxLevelupPopup();
    void drawProgress(const platform::Vec2& bar, const platform::Vec2& button);
    void drawBar(const platform::Vec2& at, float fill, int separators);

    RXTicker m_boxTicker, m_nextBoxTicker, m_effectTicker;
};
