#pragma once
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "modes/DungeonManager.h"
#include "platform/Geometry.h"
#include "player/REWARD_INFO.h"

class LobbyMain;
class RXAnimationInfo;
class DungeonInfo;

// The dungeon tab of the main lobby (tab 6): the list of the four listed dungeons with their
// tickets, clocks and ad buttons; a detail popup per dungeon with its level choice, rewards
// and actions; for Fenrir the shared world-boss ranking and damage milestones; and the second
// view of the mana stone (two other players) and the trial (a table-made hero). The main lobby
// calls init() when the tab opens and drawMain() every frame it is shown; the lobby's loading
// makes it and its release deletes it. Other screens open a detail directly with
// doButtonShowDetailDungeonInfo. Frame thread.
//
// Everything is drawn from "velmarch_menu": row 23 frame 14 the backdrop, row 50 the list (frame
// 0 the header with text 7 the reset countdown; frame 6 + kind the dungeon's row with text 8 its
// tickets; frames 1, 2, 3, 5 the countdown, entry button, ad button and lock text), row 68 the
// detail popup, rows 81 and 82 the mana stone's and the trial's second views.
//
// Shares: LobbyDungeon.cpp (list, detail, opening), LobbyDungeonActions.cpp (start, sweep, ad,
// payouts), LobbyDungeonRivals.cpp (the second views).
class LobbyDungeon : public RXUICanvas {
public:
    // drawState
    static constexpr int kList = 0;
    static constexpr int kPopupDetail = 1;
    static constexpr int kSecondView = 2;
    static constexpr int kListedDungeons = 4;
    // Sheet rows of "velmarch_menu".
    static constexpr int kRowBackdrop = 23;
    static constexpr int kRowList = 50;
    static constexpr int kRowDetail = 68;
    static constexpr int kRowManaStone = 81;
    static constexpr int kRowTrial = 82;
    // Rows of "string_etc".
    static constexpr int kRewardTitleRow = 1285;
    static constexpr int kThorGemLimitRow = 1798;
    static constexpr int kThorGemCountRow = 1509;
    static constexpr int kDragonNameRow = 1835;
    static constexpr int kRivalLevelRow = 1631;
    static constexpr int kRankCBTRow = 1559;
    // More gems than this and the Thor vault refuses to start.
    static constexpr int kThorGemLimit = 100;
    // The list ends this far (design pixels) above the screen bottom.
    static constexpr float kListBottomMargin = 120.0f;
    // The second views draw their heroes this far below their points, at this scale.
    static constexpr float kHeroDrop = 100.0f;
    static constexpr float kHeroScale = 1.5f;

    LobbyDungeon();
    ~LobbyDungeon() override;

    // The main lobby draws the tab through drawMain; the canvas slots do nothing.
    void paint() override {}
    void release() override {}
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}

    // --- the list and the detail (LobbyDungeon.cpp)
    void init() override;
    void setState(int n) override;
    void setScroll(int);
    void drawMain(unsigned char input);
    void drawDungenInfo(int kind, float y, bool input);
    void drawDetailDungeonInfo(bool input);
    void doButtonShowDetailDungeonInfo(int kind);
    void doShowDetailDungeonInfo(int kind);
    void doShowDetailDungeonInfoOk(int kind);
    void doButtonHidePopup();
    void doButtonClearPrevLevelDungeon();
    void doButtonNextLevelDungeon();
    void doShowFenrirDamageRewardPopup(DungeonManager::FENRIR_REWARD_INFO* milestone);
    void doCloseFenrirDamageRewardPopup();
    void setScene(int n) { drawState = n; }
    void doFenrirRankCBTPopup();

    // --- actions and payouts (LobbyDungeonActions.cpp)
    void doButtonStartDungeon();
    void doButtonSweepDungeon();
    void doButtonAD();
    void doADTicketReward();
    void doGetMustDungeonReward();
    void doRewardFenrirDamage(DungeonManager::FENRIR_REWARD_INFO* milestone);

    // --- the second views (LobbyDungeonRivals.cpp)
    void doSetManaStoneTeam();
    void doButtonChangeManaStoneTeam();
    void doSetManaStoneCharAniName();
    void doShowDetail2DungeonPopup();
    void drawDetail2DungeonInfo(bool input);

    DungeonManager* dungeonManager = nullptr;
    // None until a detail opens; the battle reads the running dungeon's set-up from it.
    DungeonInfo* currentDungeon = nullptr;
    LobbyMain* lobbyMain = nullptr;
    int selectedLevel = 1;
    DungeonManager::FENRIR_REWARD_INFO* shownMilestone = nullptr;
    // Whether the damage meter was shown when the fight started; the result screens switch
    // it off again when it was not.
    unsigned char damageMeterShown = 0;
    std::array<std::string, 2> heroAniKeys{"hero1", "hero1"};
    std::array<std::string, 2> loadedAniKeys;
    std::array<RXAnimationInfo*, 2> heroAnis{};
    std::array<RXTicker, 2> heroTickers;
    SCROLL scroll;
    platform::Rect listRect;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* fxAni = nullptr;
    RXAnimationInfo* upgradeAni = nullptr;
    RXAnimationInfo* unitAni = nullptr;
    float designScale = 1.0f;
    float originY = 0.0f;
    // The header's and the list's reference: the layout anchor, or the screen's top where the
    // screen is taller than the design.
    float headerY() const { return std::min(originY, 0.0f); }
    // Draws the Thor rolls: 0 to 9999 each call (tests seed their own).
    std::function<int()> thorRoll;

private:
    bool listInput() const;
    // thorRoll, the random draw unless a test set its own.
    const std::function<int()>& thorRoller();
    bool rivalsLoaded() const;
};
