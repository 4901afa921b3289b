#pragma once
#include <array>
#include <vector>

#include "graphics/RXTicker.h"
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

class EventPackageInfo;
class QuestInfo;
class SevenDaysGrowthEventInfo;
struct RXAnimationInfo;

// The seven-day growth event's screen (event tab, kind 1), drawn like a popup over the main
// lobby from "Event1": the overall progress, a tab per day (locked until it opens), the
// selected day's missions (claims "E7QR", shortcuts) or packages, and the last reward ("E7LR",
// game log 18). Closing it in any way returns the lobby to its main tab. Frame thread.
class LobbyEventSevenDays : public RXUICanvas {
public:
    // "Event1" rows and frames.
    enum Row : int { ROW_POPUP = 0, ROW_LIST = 1, ROW_EFFECT = 2, ROW_CLOSE = 3 };
    enum PopupFrame : int {
        POP_PANEL = 0,
        POP_FILL = 1,
        POP_DAY = 2,
        POP_DAY_SELECTED = 3,
        POP_DAY_LOCKED = 4,
        POP_TAB_MISSIONS = 5,
        POP_TAB_PACKAGES = 7,
        POP_LAST_REWARD = 9,
        POP_OVERLAY = 10
    };
    enum ListFrame : int {
        LIST_MISSION = 0,
        LIST_CLAIM = 1,
        LIST_DONE = 2,
        LIST_SHORTCUT = 3,
        LIST_RUNNING = 4,
        LIST_FILL = 5,
        LIST_PACKAGE_TWO = 10,
        LIST_PACKAGE_OTHER = 11,
        LIST_DECORATION = 12,  // + day
        LIST_BUY = 19,
        LIST_SOLD_OUT = 20
    };
    enum Tab : int { TAB_MISSIONS = 0, TAB_PACKAGES = 1 };
    static constexpr int kDays = 7;
    static constexpr float kTabWidth = 90.0f;
    static constexpr float kTabRise = 268.0f;

    LobbyEventSevenDays();

    void release() override {}
    void setState(int) override {}
    void paint() override {}
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}

    void init(SevenDaysGrowthEventInfo* event);
    void drawMain(unsigned char inputEnabled);
    // A locked day (above the current one) is refused.
    void setDaysTap(int day);
    void setTap(int tab);
    void setScroll(int unused);
    void getClearList();
    void doGetQuestReward(QuestInfo* quest);
    void doQuestShortCut(QuestInfo* quest);
    void doButtonBuyOneackage(EventPackageInfo* entry);
    void doButtonGetLastReward();
    // The dungeon list entry a shortcut kind scrolls to (-1 for a kind that is no dungeon).
    static int dungeonEntryOf(int kind);
    // The share of the overall bar: claimed over regular missions, 0 to 1.
    static float progressFill(const SevenDaysGrowthEventInfo& event);

    SevenDaysGrowthEventInfo* event = nullptr;
    RXAnimationInfo* eventAni = nullptr;
    std::array<std::vector<QuestInfo*>, kDays> dayMissions;
    std::array<std::vector<EventPackageInfo*>, kDays> dayPackages;
    int selectDay = -1;
    int selectTap = TAB_MISSIONS;
    SCROLL scroll;

private:
    platform::Vec2 origin() const;
    void drawDaysTap(const platform::Vec2& at, unsigned char input);
    void drawTap(const platform::Vec2& at, unsigned char input);
    void drawQuestInfos(unsigned char input);
    void drawPackageInfos(unsigned char input);
    void drawOneQuestInfo(QuestInfo* quest, const platform::Vec2& at, unsigned char input);
    void drawOnePackageInfo(EventPackageInfo* entry, const platform::Vec2& at, unsigned char input, int index);
    int openList(bool input);

    RXTicker m_effect;
};
