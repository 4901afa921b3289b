#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/RXCryptoFloat.h"
#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "platform/Geometry.h"

class Player;
class RXAnimationInfo;
struct AREAINFO;

// The battle HUD: one canvas drawn by the battle scene over the battle of every mode. It owns
// the battle UI animation "game_ui" (0.9 x the design scale) that actors, effects and floating
// texts draw their bars, numbers and marks from, draws each mode's overlay, plays the
// hero-skill cut-in (the battle at 0.3 until its banner ends) and hosts the result screens.
//
// Result screens are step machines: drawn once a frame while the scene is won (11) or lost
// (10), the step in drawState (the canvas's popup id) and the seconds left in stepTime. The scene resets the canvas on
// every state change, so each screen starts at step 0; a screen's result work runs once per
// battle end (resultDone), and the won screen redrawn under the small item information
// (state 18) never does it.
//
// A singleton made on first use and kept while the program runs; frame thread only.
//
// Index:
//   set-up, resources, slides, cut-in ........ InGameUI.cpp
//   the overlays of the battle modes ......... InGameUIOverlays.cpp
//   the normal stage's won and lost screens .. InGameUIStage.cpp
//   the special modes' skeletons, arena, guild war ... InGameUIVersusResults.cpp
//   the dungeons' and the tower's screens ............. InGameUIDungeonResults.cpp
//   the guild boss and guild dungeon screens .......... InGameUIGuildResults.cpp
class InGameUI : public RXUICanvas {
public:
    static InGameUI* Instance();
    // Drops the singleton so the next Instance() makes a fresh one (tests; a renderer that goes
    // away takes the canvas's renderer with it).
    static void resetInstance();

    // Tunables of the overlays and the cut-in.
    static constexpr float kUiScale = 0.9f;
    static constexpr float kCutInSlowdown = 0.3f;
    static constexpr float kCutInPortraitSpeed = 3.0f;
    static constexpr float kCutInBannerSpeed = 4.0f;
    static constexpr int kCutInPortraitRow = 46;
    static constexpr int kCutInBannerRow = 45;
    static constexpr int kStageLabelRow = 41;
    static constexpr int kMapBarFrame = 13;
    static constexpr int kMessageSlots = 10;
    static constexpr int kOwnTickers = 11;
    // Seconds a won screen waits before it leaves.
    static constexpr float kWonWait = 5.0f;

    // Prepares the HUD for one battle: settings copied, cut-in and messages cleared, "game_ui"
    // loaded, slides set, speed factor 1; mode 0 also writes the stage label. Reaches the
    // renderer, the player state and the battle scene.
    using RXUICanvas::init;
    void init(int mode);
    // Only the HUD's own part of init: boost 0, mode, cut-in off, messages cleared (the player
    // state's resets, which must not make the other singletons).
    void reset(int mode);
    // "game_ui" (and "hero_ui" for mode 1) at 0.9 x the design scale.
    void loadRes();
    // Frees "game_ui" and "hero_ui" and forgets them.
    void releaseRes();
    void resetMessage();

    // --- Overlays (InGameUIOverlays.cpp)
    // The overlay of the current battle mode; the normal stage's drops the buttons registered
    // so far in the frame and draws nothing.
    void drawGameUI();
    void drawInfinityModeGameUI();
    void drawGuildDungeonBattleGameUI();
    void drawGuildBossBattleGameUI();
    void drawDungeonDiaMineGameUI();
    // The witch house's and the dragon's (their title text differs), and Yggdrasil's.
    void drawDungeonWitchHouseGameUI(int textId);
    void drawDungeonWGGDrasilGameUI();
    void drawDungeonFenriirGameUI();
    void drawDungeonThorGameUI();
    void drawDungeonManaStoneGameUI();
    void drawDungeonTrialGameUI();
    void drawInfinityTowerGameUI();
    void drawArenaGameUI();
    void drawGuildBattleGameUI();
    // The share of a time bar that is filled (0 to 1; 0 without a limit) and of a health bar
    // (1 without a full health).
    static float timeBarPart(float secondsLeft, float limit);
    static float healthPart(double current, double full);
    // The mana stone's wave text: the wave shown never passes the count ("Wave 5 / 5").
    static std::string waveText(int waveIndex, int waveCount);
    // The tower screen's sheet, whose row 0 frame 2 the tower's overlay draws.
    static constexpr const char* kTowerAni = "Event8";
    // The hero-skill cut-in while it plays.
    void drawMessage();
    // Starts (or restarts) the cut-in of the player's hero's third skill.
    void setHeroSkillEffect();
    void showHeaderUI();
    void hideHeaderUI();
    void showFooterUI();
    void hideFooterUI();
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}

    // --- The normal stage's result screens (InGameUIStage.cpp)
    void drawGameStageBattleWon();
    void drawGameStageBattleLose();
    // The won screen's result work: rewards, progress, saves and uploads (once).
    void doStageWonResult();
    // The lost screen's closing work: the stay starts, the stage restarts.
    void doStageLostResult();
    // Leaves the won screen: a new chapter reloads the battle, else the next stage in place.
    void leaveStageWon();

    // --- The special modes' result screens. Each follows the victory or the defeat skeleton
    // and ends with the return to the normal stage; the steps are in drawState.
    // Arena and guild war (InGameUIVersusResults.cpp).
    void drawArenaBattleWon();
    void drawArenaBattleLose();
    void drawGuildBattleWon();
    void drawGuildBattleLose();
    void doArenaNetRequestComplete() { drawState += 1; }
    // Dungeons and tower (InGameUIDungeonResults.cpp).
    void drawDungeonBattleWon();
    void drawDungeonBattleLose();
    void drawInfinityTowerBattleWon();
    void drawInfinityTowerBattleLose();
    // Guild dungeon and guild boss (InGameUIGuildResults.cpp), with their request chains.
    void drawGameGuildDungeonBattleLose();
    void drawGameGuildBossBattleLose();
    void doNetSendGuildDungeonScore();
    void netSendGuildDungeonScoreOk();
    void netUpdateGuildDungeonRankingOk();
    void netUpdateGuildDungeonInfoOk();
    void doNetSendGuildBossScore();
    void netSendGuildBossScoreOk();
    void netUpdateGuildBossRankingOk();
    void netUPdateGuildBossGuildRankingOk();
    void netSendGuildExpOk();
    void netGuildBossError();
    // The closing of every special result screen: the player's stage loaded, game state 1,
    // the battle released, loading (state 4).
    void returnToNormalStage();
    // Request actions of the result screens, each tied to the battle it was made in (a late
    // one does nothing): set the step (and with restart the 5 s timer), advance one step.
    std::function<void()> stepAction(int step, bool restart = false);
    std::function<void()> advanceAction();

    RXCryptoFloat speedBonus;
    RXAnimationInfo* gameUiAni = nullptr;
    RXAnimationInfo* heroUiAni = nullptr;
    RXAnimationInfo* menuUnitAni = nullptr;
    RXAnimationInfo* gameOverAni = nullptr;
    // The strip actors draw their map marks on (type-0 area of row 41 frame 13).
    AREAINFO* mapBarRect = nullptr;
    bool autoHero = true;
    bool autoGenArmy = true;
    bool heroSkillCutIn = false;
    RXTicker cutInPortraitTicker;
    RXTicker cutInBannerTicker;
    std::array<RXTicker, kOwnTickers> ownTickers{};
    std::array<std::string, kMessageSlots> messageTexts;
    std::array<int, kMessageSlots> messageIds{};
    float headerPos = 0.0f, headerTarget = 0.0f, footerPos = 0.0f, footerTarget = 0.0f;
    // Set by the stage won screen when the next stage lies in a new chapter.
    bool chapterChange = false;
    // The result screen's step timer in seconds (the canvas's own is whole); the scene clears
    // it with the canvas.
    float stepTime = 0.0f;
    // The current battle end's result work is done; cleared by every state change.
    bool resultDone = false;
    int mode = 0;

private:
    InGameUI() = default;
    // The overlays' widgets (InGameUIOverlays.cpp). A time bar is drawn only while time is
    // left; the wave marks sit 100 above the point given and return where they were drawn.
    struct BossPlate {
        // The boss's name over the bar (empty: none).
        std::string name;
        int level = 0;
        double health = 0.0, fullHealth = 0.0;
        // The record's hit flag and its flash ticker; none for a boss without a flash.
        std::uint8_t* hit = nullptr;
        RXTicker* hitTicker = nullptr;
    };
    void drawTimeBar(const platform::Vec2& p, float secondsLeft, float limit);
    void drawTitlePlate(const platform::Vec2& p, int textId, int level);
    platform::Vec2 drawWaveMarks(const platform::Vec2& from, int waveIndex);
    platform::Vec2 drawBossPlate(const BossPlate& boss);
    void drawVersusTimeBar();
    // Steps of the won and lost screens.
    void wonActors();
    // One frame of the victory skeleton: actor motions, step 0 (start, then stepZero), step 1
    // (settle, which sets the timer and the next step), the closing step (tap or timer, then
    // the return and followUp). Other steps wait.
    struct Skeleton {
        int closingStep = 0;
        std::function<void()> stepZero;
        std::function<void()> stepFour;
        std::function<void()> settle;
        std::function<void()> followUp;
    };
    void drawVictorySkeleton(const Skeleton& s);
    // One frame of the defeat skeleton: step 0, step 4 ("gameover" loaded), step 5 (frame 9,
    // then settle), the closing step (frame 10 and the timer, then the return and followUp).
    void drawDefeatSkeleton(const Skeleton& s);
    void freeGameOver();
    // The end of a defeat screen: "gameover" freed, the return, then the screen's follow-up,
    // at the full draw size (the screens the follow-up lays out read it).
    void leaveDefeat(const std::function<void()>& followUp);
    // The guild screens' steps from 5 on.
    void drawGuildDefeat(const std::function<bool()>& prepare, const std::function<void()>& startChain,
                         const std::function<void()>& followUp);
    // Forces a motion past the motion lock, then locks it; every enemy to the victory motion.
    static void holdMotion(Player* a, int motion);
    static void enemiesCheer();
    // The damage meter goes back as the fight found it: out again when the start slid it in.
    static void handBackDamageMeter(unsigned char shownAtStart);
};
