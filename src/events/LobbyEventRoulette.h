#pragma once
#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"

#include <functional>
#include "platform/Geometry.h"

class EventManager;
class EventPackageInfo;
class QuestInfo;
class RouletteEventInfo;
struct RouletteOneInfo;
struct RXAnimationInfo;

// The lucky wheel's screen, drawn over the lobby area: the wheel with each slot's reward, the
// special prize, the tickets held and the dates, the single and ten-spin buttons, and the
// cumulative bar with its claims. A spin eases the wheel to the first spin's slot; when the
// easing has run its course the rewards of every spin of the press show in the lobby's reward
// popup. The spins themselves are saved and uploaded by the event at the press, so leaving
// (or losing the process) mid-spin loses nothing but the popup. Every element is in the sheet
// "Event0". The event host owns it, hands it the opened event (init) and each frame
// (drawMain). Frame thread.
class LobbyEventRoulette : public RXUICanvas {
public:
    LobbyEventRoulette();

    void release() override {}
    void setState(int) override {}
    void paint() override {}
    void setScroll(int) {}
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}

    void init(RouletteEventInfo* event);
    void drawMain(unsigned char inputEnabled);
    void doExitEvent();
    // Below the cap: a spin of n. At the cap: row 1722 while a cumulative step is unclaimed,
    // else row 1723 and a new cycle.
    void doRoulette(RouletteEventInfo* event, int n);
    void doButtonGetRouletteCumiativceReward(RouletteEventInfo* event, RouletteOneInfo* step);

    // The filled width of the cumulative bar of width w for the event's steps and count: a
    // whole segment for each step whose threshold lies below the count, the reached part of
    // the next; 0 with fewer than two steps (the bar has no spacing then).
    static float filledBar(const RouletteEventInfo& event, float w);

    // --- The mission and package popups (LobbyEventRoulettePopups.cpp): built for the day
    // the main view offers them; nothing on it opens them yet.
    enum State : int { STATE_WHEEL = 0, STATE_MISSIONS = 1, STATE_PACKAGES = 2 };
    void doShowRouletteMissionPopup(RouletteEventInfo* event);
    void doShowRoulettePackagePopup(RouletteEventInfo* event);
    // The missions in display order, claimable first, into the player state's shared list.
    void getClearList(RouletteEventInfo* event);
    void doGetRouletteQuestReward(RouletteEventInfo* event, QuestInfo* quest);
    void doRouletteQuestShortCut(QuestInfo* quest);
    void doButtonBuyOneRoulettePackage(RouletteEventInfo* event, EventPackageInfo* entry);
    SCROLL scroll;

    RouletteEventInfo* event = nullptr;
    EventManager* eventManager = nullptr;
    RXAnimationInfo* menuUnitAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menu1Ani = nullptr;
    RXAnimationInfo* boxAni = nullptr;
    RXAnimationInfo* eventAni = nullptr;
    int lastTick = -1;
    RXTicker pointerTicker;
    RXTicker specialTicker;

    // "Event0" row 0 frames (top anchor unless said): 0 the backdrop, 2 the information bar
    // (object 4 the tickets, 7 the dates), 3 object 0 the wheel's centre, 4 and 37 the bottom
    // panels (bottom anchor), 9 the cumulative bar (area 0 the bar; objects 0 empty, 1 fill, 4 a
    // step's mark, 5 its threshold), 10 and 11 the spin buttons, 12 the exit button, 13 the
    // wheel (at its centre; objects 1 + i the slots' icons, 15 + i their amounts), 14 the
    // special prize (objects 2 its place, 3 its name), 25 object 2 the count, 26 a step's
    // reward (object 1 its amount; area the claim), 27 the claimed mark, 28 the help button, 33
    // the special prize's frame, 34 object 0 a slot's amount, 35 object 4 the cycle's length.
    // Row 2 the pointer, row 3 the popups' close button. The popups: 15 the window (area 0 the
    // list), 16 a mission (objects 3 the icon, 4 the amount, 6 the text), 17 its claim button,
    // 18 claimed, 19 open, 20 its bar (objects 0 the fill, 1 the count), 22 a package of two
    // rewards and 36 any other (objects 2 the limit, 3 the name, 5 the amount, 6 on the other
    // rewards' icons), 23 the buy button (object 1 the price), 24 sold out, 29 object 1 an
    // amount, 30 the shortcut button, 31 object 2 the time to the reset, 32 object 5 the dates,
    // 38 the missions' caption.
    static constexpr int kRowPopupClose = 3;
    static constexpr int kFramePopup = 15, kFrameMission = 16, kFrameMissionClaim = 17, kFrameMissionTaken = 18,
                         kFrameMissionOpen = 19, kFrameMissionBar = 20, kFramePackage2 = 22, kFramePackageBuy = 23,
                         kFramePackageSold = 24, kFramePackageAmount = 29, kFrameShortcut = 30, kFrameMissionTime = 31,
                         kFramePackageDates = 32, kFramePackage = 36, kFrameMissionCaption = 38;
    static constexpr int kRow = 0, kRowPointer = 2, kRowDigits = 17;
    static constexpr int kFrameBack = 0, kFrameInfo = 2, kFrameCentre = 3, kFrameBottom = 4, kFrameBottom2 = 37,
                         kFrameBar = 9, kFrameSpin1 = 10, kFrameSpin10 = 11, kFrameExit = 12, kFrameWheel = 13,
                         kFrameSpecial = 14, kFrameCount = 25, kFrameStepReward = 26, kFrameClaimed = 27,
                         kFrameHelp = 28, kFrameSpecialFrame = 33, kFrameSlotAmount = 34, kFrameCycle = 35;
    static constexpr int kObjTickets = 4, kObjDates = 7, kObjBarEmpty = 0, kObjBarFill = 1, kObjStepMark = 4,
                         kObjStepValue = 5, kObjSlotIcon = 1, kObjSlotAmount = 15, kObjSpecialPlace = 2,
                         kObjSpecialName = 3, kObjCount = 2, kObjStepAmount = 1, kObjCycle = 4;
    // A spin takes 2.5 s of frame time.
    static constexpr float kSpinRate = 0.4f;
    // The special prize's preview: a vehicle at half size, anything but a wing smaller and lower.
    static constexpr float kSpecialVehicleSize = 0.5f, kSpecialOtherSize = 0.7f, kSpecialOtherDrop = 70.0f;
    // Without an animation the prize's icon, centred above the place (figures stand on it);
    // the won mark there too.
    static constexpr float kSpecialIconRise = 45.0f;
    static constexpr float kSlotIconSize = 0.7f;
    static constexpr float kBarRise = 20.0f, kStepIconDrop = 50.0f, kStepBoxDrop = 20.0f, kClaimRise = 15.0f;

private:
    void drawWheel(bool input);
    void drawRouletteQuestPopup(bool input);
    void drawRoulettePackagePopup(bool input);
    void drawOneRouletteQuest(QuestInfo* quest, const platform::Vec2& at, bool input);
    void drawOneRoulettePackage(EventPackageInfo* entry, const platform::Vec2& at, bool input);
    void openList(int count, int rowFrame, float rise);
    // The popup's list window, then its rows (row i at the returned y), clipped.
    void drawRows(int count, bool input, const std::function<void(int, float)>& row);
    void drawBar(bool input);
    void stopWheel();
    // The special prize at its place: its animation by data kind, else its icon.
    void drawSpecialItem(const platform::Vec2& place);
    RXAnimationInfo* specialAnimation();
    RXAnimationInfo* m_specialAni = nullptr;
};
