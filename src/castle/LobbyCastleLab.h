#pragma once
#include <string>

#include "graphics/HostedScreen.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

class CastleLabInfo;
class CastleOneLabInfo;
class LobbyMain;
class RXAnimationInfo;

// The castle's laboratory screen (hub state 2): the two currencies it uses, then a scrolling
// list with one row per research line: icon, level, the value in words, and by the line's
// state a start button with its cost and duration, the time left with the ticket and ad
// accelerations, or a complete button. The buttons carry out the laboratory's rules
// (CastleOneLabInfo, CastleLabInfo).
//
// Sheet "velmarch_menu1" row 6, from the design origin: frame 0 the backdrop, 1 the counters
// (texts 9 tickets and 10 ore, help places 3 and 4, area 0 the list window, object 11's x the
// rows' x); from a row's place: 3 the plate (4 the icon's place, 5 the level, 6 the value,
// 7 a blank line), 6 the duration plate (4 its time), 7 the ad button (4 the uses left), 8
// the start button (4 the cost), 9 the ticket button (4 the time left), 10 the maximum plate,
// 11 the locked plate (1 and 2 the requirement), 17 the complete button; row 3 frame 8 the
// help button; row 34 the completion effect. Created once by the hub; frame thread.
class LobbyCastleLab : public HostedScreen {
public:
    // The help page case the help button asks for (the lobby answers it with UI 1478).
    static constexpr int kHelpCase = 2001;

    LobbyCastleLab();

    // Each visit: the record, the layout anchor, the list, an ad asked for in advance.
    void init() override;
    void setState(int s) override { state = s; }
    void release() override {}
    void paint() override {}
    void touchPressEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    // The list's window and rows from the sheet.
    void setScroll(int);

    void drawMain(unsigned char input) override;
    void drawOneLab(CastleOneLabInfo* line, platform::Vec2 pos, unsigned char input);

    // Button actions, each bound to its line.
    void doLevelupStart(CastleOneLabInfo* line);
    void doAcceleration(CastleOneLabInfo* line);
    void doButtonAccShowAD(CastleOneLabInfo* line);
    void doLevelupComplete(CastleOneLabInfo* line);
    // The ad's completion and the ticket popup's callback.
    void doADAcceleration(CastleOneLabInfo* line);
    void doButtonTicketAcceletion();

    // A line's value as the row words it: "+" above 0, kind 0 in hundredths, kind 2 in hours
    // (of milliseconds), other kinds plain; whole numbers, truncated.
    static std::string valueText(long long value, int displayKind);

    RXAnimationInfo* menuUnitAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menuAni1 = nullptr;
    int lineCount = 0;
    int rowHeight = 90;
    CastleLabInfo* lab = nullptr;
    CastleOneLabInfo* ticketLine = nullptr;
    LobbyMain* lobbyMain = nullptr;
    // Screen width over the design width.
    float widthScale = 1.0f;
    // The list and its window.
    SCROLL list;
    platform::Vec2 designOrigin;

private:
    int lineIndex(const CastleOneLabInfo* line) const;
};
