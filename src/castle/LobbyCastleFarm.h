#pragma once
// The farm screen of the castle (hub state 4): the farm's level and experience bar, the held
// counts, the storehouse and the windmill, six plots to plant, water and harvest, and the
// building popup that levels a building up and hurries it with time tickets or an ad.
//
// Made once by the hub's constructor; the hub runs init each time the farm is opened and
// drawMain every frame while it shows the farm. Every number and rule lives in the farm
// record (CastleFarmInfo); this screen only draws it and changes it through its buttons.
// The farm tutorial (DialogueManager, tutorial 21) presses the same button handlers.
//
// Popups (drawState): 0 none, 1 seed choice, 2 growing plot, 3 ripe plot, 4 watering cans,
// 5 building. Closing one runs its follow-up when the close motion ends; init drops an open
// one at once. Frame thread only.
//
// Index of this class:
//   overview, plots, crops, plot popups, planting, watering, harvest ... LobbyCastleFarm.cpp
//   buildings on the overview, the building popup, level-ups ............ LobbyCastleFarmBuildings.cpp
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "graphics/HostedScreen.h"
#include "platform/Geometry.h"

class CastleFarmBuildingInfo;
class CastleFarmInfo;
class CastleOneFarmInfo;
class LobbyMain;
class RXAnimationInfo;

class LobbyCastleFarm : public HostedScreen {
public:
    // Popups (drawState).
    static constexpr int kPopupNone = 0;
    static constexpr int kPopupSeed = 1;
    static constexpr int kPopupGrowing = 2;
    static constexpr int kPopupRipe = 3;
    static constexpr int kPopupWateringCan = 4;
    static constexpr int kPopupBuilding = 5;
    // The growing popup's close result that opens the watering-can popup.
    static constexpr int kResultWateringCan = 4;

    // "velmarch_menu1" rows and frames the farm draws (A), and the "treasurebox" pictures.
    static constexpr int kRowFarm = 10;
    static constexpr int kRowPopup = 11;
    static constexpr int kRowWatering = 12;
    static constexpr int kRowWaterEffect = 13;
    static constexpr int kRowSeedEffect = 14;
    static constexpr int kRowFarmLevelUp = 35;
    static constexpr int kRowBuildingLevelUp = 34;
    static constexpr int kRowHelp = 3;
    static constexpr int kFrameHelp = 8;
    static constexpr int kRowCanButtons = 6;
    static constexpr int kFrameCanUse = 15;
    static constexpr int kFrameCanCancel = 16;
    static constexpr int kRowStorehousePicture = 35;
    static constexpr int kRowWindmillPicture = 34;

    // UI texts.
    static constexpr int kTextPlotLocked = 1268;  // "[num]": the plot's opening level
    static constexpr int kTextSeedTitle = 1269;
    static constexpr int kTextLevel = 1631;  // followed by the level
    static constexpr int kTextHarvestOverflow = 1584;
    static constexpr int kTextRewardTitle = 79;
    static constexpr int kTextBuildingLocked = 1938;  // "[num]": the opening farm level
    static constexpr int kTextStorehouseTitle = 1418;
    static constexpr int kTextWindmillTitle = 1417;
    static constexpr int kTextStorehouseBand = 1274;
    static constexpr int kTextWindmillBand = 1275;

    // The farm's help entry (it shows the under-construction notice).
    static constexpr int kHelpKind = 2001;
    static constexpr int kHelpEntry = 2;

    LobbyCastleFarm();
    ~LobbyCastleFarm() override = default;

    // Opening the farm from the hub: header texts, no popup, no effect playing.
    void init() override;
    void release() override {}
    void setState(int) override {}
    void paint() override {}
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}

    // The farm for this frame; input is the hub's flag.
    void drawMain(unsigned char inputEnabled) override;
    // Closes the open popup with result -1 (after rewriting the header); false when none was
    // open, so the back key and the castle button leave the farm instead.
    bool doButtonHidePopup() override;

    // --- Plots (LobbyCastleFarm.cpp)
    void doButtonSelectOneFarm(CastleOneFarmInfo* plot);
    void doButtonSelectSeed(int kind);
    void doButtonUseSeed();
    void doButtonShowWateringCan();
    void doButtonWateringCanSetQuantity(int delta);
    void doButtonUseWateringCan();
    // Harvests the selected plot when it is ripe: at once when the produce fits in the
    // storehouse, else after the overflow question.
    void doButtonHarvest();
    // The harvest itself (also the overflow question's confirm action).
    void doHarvest();
    // Header texts: the title with the farm level, the held seeds and material.
    void setMainInfo();
    // The watering page's starting count: the smallest n >= 1 covering the time left, at
    // most the cans held.
    void setWateringCanCount();
    // Whole seconds from now to wateringEndTime, truncated toward zero (negative once past).
    long long wateringRemainSeconds() const;

    // --- Buildings (LobbyCastleFarmBuildings.cpp)
    void doButtonShowBuildingInfo(CastleFarmBuildingInfo* building);
    void setBuildingPopupInfo();
    void doButtonBuildingLevelup();
    void doButtonShowBuildingReduceTimePopup();
    void doButtonShowAdBuildingReduceTime();
    void doButtonBuildingLevelupDone();
    // Callbacks of the time-ticket popup and of the rewarded ad.
    void doButtonBuildingReduceTime();
    void doAdBuildingReduceTime();
    // The closed building's notice (UI text 1938 with its opening farm level).
    void doButtonShowBuildingLocked(int index);
    // A building's power as the popup shows it: the storehouse's capacity as a display
    // number ("12,000"), the windmill's bonus in 1/10,000 as a percentage ("+15.5%").
    static std::string powerText(int buildingId, int power);

    RXAnimationInfo* menuUnitAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menuAni1 = nullptr;
    RXAnimationInfo* boxAni = nullptr;
    LobbyMain* lobbyMain = nullptr;
    CastleOneFarmInfo* selectFarm = nullptr;
    // Where row 10 of A is drawn: the screen's centre x, the height less 1,400 design pixels.
    platform::Vec2 origin;
    CastleFarmBuildingInfo* selectBuilding = nullptr;
    _FILETIME wateringEndTime{};
    int wateringCanCount = 0;
    // The building whose ad is playing (its id), found again when the ad completes.
    int adBuildingId = -1;
    unsigned char isFarmLevelUp = 0;
    unsigned char isBuildingLevelUp = 0;

    // Tickers of the base (RXUICanvas::tickers) by use.
    static constexpr int kTickerBackground = 0;
    static constexpr int kTickerStorehouse = 1;
    static constexpr int kTickerWindmill = 2;
    static constexpr int kTickerPlots = 3;
    static constexpr int kTickerPicture = 4;
    static constexpr int kTickerEffect = 5;

private:
    // A text written into an object by setMainInfo or setBuildingPopupInfo. The renderer uses an
    // object's set text for one drawing only, so the screen keeps these and sets them again
    // before each drawing of their frame; they change only when their writer runs again.
    struct KeptText {
        int row, frame, object;
        std::string text;
    };
    void keepText(int row, int frame, int object, std::string text);
    void applyKept(int row, int frame);
    std::vector<KeptText> m_kept;

    static CastleFarmInfo* farm();
    // Opens popup p: drawState (the seed choice cleared when it changes) and the open motion.
    void openPopup(int p);
    void closePopup(int result);
    void drawOneFram(CastleOneFarmInfo* plot, platform::Vec2 at, unsigned char inputEnabled);
    void drawOneCrop(CastleOneFarmInfo* plot, platform::Vec2 at);
    // The plot popups' shared frame around their own drawing.
    void drawPlotPopup(int popup);
    void drawSelectSeedPopup(unsigned char input);
    // The growing and ripe popups' close button, frame and crop (raised by cropRise design
    // pixels); false when no plot is chosen.
    bool drawCropPopupFrame(unsigned char input, float cropRise);
    void drawOneFarmInfo(unsigned char input);
    void drawOneFarmDone(unsigned char input);
    void drawWateringCan(unsigned char input);
    // The end of a popup's close motion: back to none, or on to the watering page.
    void popupClosed();
    // --- Buildings
    void drawBuildings(platform::Vec2 at, unsigned char inputEnabled);
    void drawBuildingPopup(unsigned char input);
};
