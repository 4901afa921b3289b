// LobbyEventSevenDays: the seven-day growth popup, its day tabs, claims, shortcuts and packages.
#include "events/LobbyEventSevenDays.h"

#include <algorithm>

#include "castle/LobbyCastle.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "events/BoardEventScreens.h"
#include "events/EventActions.h"
#include "events/EventListRows.h"
#include "events/EventPackageInfo.h"
#include "events/QuestInfo.h"
#include "events/SevenDaysGrowthEventInfo.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/LobbyDungeon.h"
#include "player/ItemInfo.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"
#include "store/StoreManager.h"

namespace {

// Runs a seven-day event popup with day tabs, a mission list, a package list and a final reward.
// init sorts the event's quests and packages into one list per day and selects the current day;
// setDaysTap and setTap change the selection, and both go through setScroll, which measures the
// list again and refreshes the mission order. drawMain paints a frame from that state and wires
// the buttons to the claim, purchase and shortcut methods. The lists hold plain pointers into the
// event, so init has to run again if its quests or packages are replaced.
constexpr float kOriginRise = 30.0f;
// The offset is to the right of and above the popup origin, in design units, and is scaled with
// the popup.
constexpr float kSevenDaysDailyRewardX = 260.0f, kSevenDaysDailyRewardY = -400.0f, kSevenDaysDailyRewardScale = 0.8f;
constexpr int kSevenDaysMenu1DimRow = 48, kSevenDaysMenu1DimFrame = 5;

RXAnimationInfo* sevenDaysTakeAni(const char* name) {
    return RXGraphics::Instance()->takeAnimation(name);
}

UserDataManager* sevenDaysUser() { return UserDataManager::Instance(); }

}  // namespace

LobbyEventSevenDays::LobbyEventSevenDays() {
    sevenDaysTakeAni("velmarch_menu");
    sevenDaysTakeAni("velmarch_menu1");
    // Of the three animations only this pointer is kept. It may be null, which is why setScroll
    // falls back to plain numbers and drawMain draws no popup without it.
    eventAni = sevenDaysTakeAni("Event1");
    m_effect.reset(-1);
}

// Both the scroll window and the drawing start from this point, so the list stays aligned with its
// panel.
platform::Vec2 LobbyEventSevenDays::origin() const {
    RXGraphics* g = RXGraphics::Instance();
    return platform::Vec2(g->centerX, g->centerY - kOriginRise * g->scale);
}

// Turns a mission kind into a row of the dungeon list: 9 gives 1, and 16 to 20 give 2 to 6. Other
// kinds give -1, meaning that no dungeon belongs to them.
int LobbyEventSevenDays::dungeonEntryOf(int kind) {
    switch (kind) {
        case 9:
            return 1;
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
            return kind - 14;
        default:
            return -1;
    }
}

void LobbyEventSevenDays::init(SevenDaysGrowthEventInfo* e) {
    event = e;
    // The lists are emptied before the null test, so a null event can't leave pointers to the
    // previous event's quests behind.
    for (auto& list : dayMissions) list.clear();
    for (auto& list : dayPackages) list.clear();
    if (!e) return;
    for (const auto& q : e->quests) {
        const int day = SevenDaysGrowthEventInfo::dayOf(*q);
        // A quest whose day falls outside 0 to 6 appears under no tab.
        if (day >= 0 && day < kDays) dayMissions[static_cast<std::size_t>(day)].push_back(q.get());
    }
    // A package's value is its day, counted from 0; packages with another value aren't listed.
    for (const auto& p : e->packages)
        if (p->value >= 0 && p->value < kDays) dayPackages[static_cast<std::size_t>(p->value)].push_back(p.get());
    RXGraphics* g = RXGraphics::Instance();
    g->lobbyLayoutOrigin = platform::Vec2(g->centerX, g->height - RXGraphics::kDesignHeight * g->scale);
    drawState = 0;
    showPopup(0, 0);
    refreshEventBadges(*e);
    // Set directly and not through setTap, so the list is laid out just once, by setDaysTap below.
    selectTap = TAB_MISSIONS;
    // setDaysTap ignores the day that is already selected. Without this reset, reopening the popup
    // on the same day would keep the old scroll and order. If the current day is negative, -1
    // stays and the list methods draw nothing.
    selectDay = -1;
    setDaysTap(e->currentDay);
}

void LobbyEventSevenDays::setDaysTap(int day) {
    // Only days that have been reached can be opened: with currentDay 2, days 0, 1 and 2 are
    // accepted and day 3 is refused.
    if (!event || day == selectDay || day < 0 || day >= kDays || day > event->currentDay) return;
    selectDay = day;
    setScroll(0);
}

void LobbyEventSevenDays::setTap(int tab) {
    if (tab == selectTap || (tab != TAB_MISSIONS && tab != TAB_PACKAGES)) return;
    selectTap = tab;
    setScroll(0);
}

// Measures the list for the current day and tab and returns it to its start. The argument isn't
// used. Call it after selectDay or selectTap has changed, since the row count is taken from them;
// with no event or day the count is 0.
void LobbyEventSevenDays::setScroll(int) {
    RXGraphics* g = RXGraphics::Instance();
    int count = 0;
    if (event && selectDay >= 0) {
        count = selectTap == TAB_PACKAGES ? static_cast<int>(dayPackages[static_cast<std::size_t>(selectDay)].size())
                                          : static_cast<int>(dayMissions[static_cast<std::size_t>(selectDay)].size());
    }
    const float top = origin().y + (eventAni ? g->getAreaY(eventAni, ROW_POPUP, POP_PANEL, 0) : 0.0f);
    const float height = eventAni ? std::max(0.0f, g->getAreaH(eventAni, ROW_POPUP, POP_PANEL, 0)) : 0.0f;
    // Both tabs use the height of the mission row, so package rows are spaced by it too.
    const int itemSize = eventAni ? std::max(1, static_cast<int>(g->getAreaH(eventAni, ROW_LIST, LIST_MISSION, 0))) : 1;
    g->setScroll(&scroll, count, static_cast<int>(top), itemSize, 0, 0, static_cast<int>(height), 0, 70, false, 0,
                 1.0f);
    scroll.shown = scroll.target;
    scroll.windowX = 0.0f;
    scroll.windowY = top;
    scroll.windowW = g->width;
    scroll.windowH = height;
    // Refreshes the shared display order for the new day; drawQuestInfos would otherwise pick
    // quests using the indexes of the day before.
    getClearList();
}

// Works on the selected day's missions whichever tab is showing, so the order is ready when the
// player returns to the missions.
void LobbyEventSevenDays::getClearList() {
    if (selectDay >= 0 && selectDay < kDays) RX::fillClaimableFirst(dayMissions[static_cast<std::size_t>(selectDay)]);
}

void LobbyEventSevenDays::doGetQuestReward(QuestInfo* q) {
    // A claim that isn't applied leaves the order as it was.
    if (!event || !q || !claimEventQuest(*event, *q, "E7QR", AfterClaim::Sweep).applied) return;
    getClearList();
}

void LobbyEventSevenDays::doButtonGetLastReward() {
    if (event) claimSevenDaysLastReward(*event);
}

// Goes to the main tab first and then opens the screen for the mission's kind. A kind with neither
// a case here nor a dungeon entry leaves the player on the main tab.
void LobbyEventSevenDays::doQuestShortCut(QuestInfo* q) {
    if (!q) return;
    resetUiCanvas();
    LobbyManager* lobby = LobbyManager::Instance();
    LobbyMain* main = lobby->lobbyMain;
    if (!main) return;
    main->setState(LobbyMain::kTabMain);
    const int kind = q->get(QuestInfo::KIND).getInt();
    switch (kind) {
        case 2:
        case 3:
            main->doButtonMainMenu(5);
            // The menu press may not have changed the tab, so the state is checked before the
            // store is used. Kind 2 opens summon tab 1 and kind 3 opens tab 0.
            if (main->state == LobbyMain::kTabStore && lobby->lobbyStore)
                lobby->lobbyStore->doButtonSummonTap(kind == 2 ? 1 : 0);
            return;
        case 6:
            main->doButtonShowMagicBoxLevelupPopup();
            return;
        case 8:
            main->doButtonArena();
            return;
        case 11:
            main->doButtonMainMenu(3);
            // As with the store, the castle menu is opened only if the tab really changed.
            if (main->state == LobbyMain::kTabCastle && lobby->lobbyCastle) lobby->lobbyCastle->doButtonMenu(1);
            return;
        default:
            break;
    }
    const int entry = dungeonEntryOf(kind);
    if (entry < 0) return;
    main->doButtonMainMenu(2);
    if (LobbyDungeon* dungeon = lobby->lobbyDungeon) {
        // A list shorter than the entry (a table without that dungeon) scrolls to its last row.
        const int rows = RXGraphics::Instance()->getScrollTotalMenu(&dungeon->scroll);
        // An empty list is left alone, because rows - 1 would then ask for row -1.
        if (rows > 0) RXGraphics::Instance()->setScrollMenuPos(&dungeon->scroll, std::min(entry, rows - 1));
    }
}

void LobbyEventSevenDays::doButtonBuyOneackage(EventPackageInfo* entry) {
    if (entry && entry->package) sevenDaysUser()->getStoreManager()->doCheckBeforePurchasePackage(entry->package);
}

// Share of the regular missions claimed, from 0 to 1: 14 of 56 gives 0.25. A count of zero or less
// returns 0 before the division.
float LobbyEventSevenDays::progressFill(const SevenDaysGrowthEventInfo& e) {
    if (e.regularCount <= 0 || e.claimedCount <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(e.claimedCount) / static_cast<float>(e.regularCount));
}

// --- One frame

void LobbyEventSevenDays::drawMain(unsigned char inputEnabled) {
    RXGraphics* g = RXGraphics::Instance();
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    // The lobby is painted first, with input off, so it serves as a backdrop and its buttons don't
    // compete with the popup.
    if (main) main->drawMain(0);
    drawFade();
    // True once the popup has finished closing. The lobby goes back to its main tab, and this
    // frame shows just the backdrop and the fade.
    if (getPopupScale()) {
        if (main) main->setState(LobbyMain::kTabMain);
        return;
    }
    if (!event || !eventAni) return;
    g->resetButton();
    const bool input = inputEnabled && popupOpening;
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    const platform::Vec2 centre(g->centerX, g->centerY);
    // Pressing this large area also closes the popup. It is laid down before the popup's own
    // buttons.
    if (main && main->menu1Ani)
        g->drawEmptyButton(main->menu1Ani, kSevenDaysMenu1DimRow, kSevenDaysMenu1DimFrame, 0, centre, close, input, nullptr, false, 0, 1);
    g->setAniSize(popupScale);
    // The size follows popupScale as it is, while alpha is held between 0 and 1.
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    const platform::Vec2 at = origin();

    // The panel and the overall progress.
    g->setObjStr(eventAni, ROW_POPUP, POP_OVERLAY, 2,
                 std::to_string(event->claimedCount) + "/" + std::to_string(event->regularCount));
    g->drawAniOneFrame(eventAni, at, ROW_POPUP, POP_PANEL, nullptr);
    if (const float share = progressFill(*event); share > 0.0f) {
        platform::Vec2 o = at;
        const platform::Vec2 bar = g->getObjPos(eventAni, ROW_POPUP, POP_FILL, 0, &o);
        const float w = g->getAreaW(eventAni, ROW_POPUP, POP_FILL, 0) * popupScale;
        // The fill artwork is drawn whole and the clip reveals its left part: a width of 600 with
        // a share of 0.25 shows 150.
        g->setClip(bar.x, bar.y - 30.0f * g->scale, w * share, 60.0f * g->scale, 1);
        g->drawAniOneFrame(eventAni, at, ROW_POPUP, POP_FILL, nullptr);
        g->reSetClip();
    }
    drawAni(eventAni, at, ROW_EFFECT, &m_effect);
    drawDaysTap(at, input);
    drawTap(at, input);

    // The last reward.
    if (QuestInfo* last = event->lastMission()) {
        platform::Vec2 o = at;
        const platform::Vec2 icon = g->getObjPos(eventAni, ROW_POPUP, POP_LAST_REWARD, 0, &o);
        g->setObjStr(eventAni, ROW_POPUP, POP_LAST_REWARD, 3,
                     last->rewardCount > 0 ? LobbyManager::Instance()->getItemName(last->rewards[0].itemId) : " ");
        g->drawAniOneFrame(eventAni, at, ROW_POPUP, POP_LAST_REWARD, nullptr);
        if (last->rewardCount > 0)
            boardevents::drawPrizeIcon(icon, last->rewards[0].itemId.getInt(), 1.3f * popupScale * 0.6f);
        // The final reward becomes a button only when event->allClaimed is set and the reward
        // hasn't been taken; otherwise it is just a picture.
        if (event->allClaimed && last->get(QuestInfo::REWARD_TAKEN) == 0)
            g->drawEmptyButton(eventAni, ROW_POPUP, POP_LAST_REWARD, 0, at, [this](int) { doButtonGetLastReward(); },
                               input, nullptr, true, 0, 0);
    }

    if (selectTap == TAB_PACKAGES)
        drawPackageInfos(input);
    else
        drawQuestInfos(input);
    // Comes after the lists so that it covers their edges. It also carries the claimed/total text
    // that was set before the panel was drawn.
    g->drawAniOneFrame(eventAni, at, ROW_POPUP, POP_OVERLAY, nullptr);
    if (selectTap == TAB_PACKAGES) {
        const float k = g->scale * popupScale;
        event->drawPacakgeDailyReward(platform::Vec2(at.x + kSevenDaysDailyRewardX * k, at.y + kSevenDaysDailyRewardY * k),
                                      kSevenDaysDailyRewardScale, input ? 1 : 0);
    }
    // The close button and the back action come last and share one handler, so both ways out run
    // the same closing steps.
    g->drawButton(eventAni, ROW_CLOSE, 0, at, close, {.active = input});
    if (input) g->setBackButtonAction(close, 1);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}

void LobbyEventSevenDays::drawDaysTap(const platform::Vec2& at, unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    const float k = g->scale * popupScale;
    for (int day = 0; day < kDays; ++day) {
        // Day 3 sits at the screen centre and the others are spaced around it, so day 0 is three
        // tab widths to the left.
        const platform::Vec2 p(g->centerX + (static_cast<float>(day) - 3.0f) * kTabWidth * k, at.y - kTabRise * k);
        // Locked is tested before selected. Days count from 0 in the code but from 1 on the label,
        // so day 0 reads 1.
        const int frame = day > event->currentDay ? POP_DAY_LOCKED : day == selectDay ? POP_DAY_SELECTED : POP_DAY;
        g->setObjStr(eventAni, ROW_POPUP, frame, 1, std::to_string(day + 1));
        // A locked day is drawn as a plain frame, so it can't be pressed and shows no dot.
        if (frame == POP_DAY_LOCKED) {
            g->drawAniOneFrame(eventAni, p, ROW_POPUP, frame, nullptr);
            continue;
        }
        g->drawButton(eventAni, ROW_POPUP, frame, p, [this, day](int) { setDaysTap(day); },
                      {.active = input, .dot = event->dayClaimable[static_cast<std::size_t>(day)]});
    }
}

void LobbyEventSevenDays::drawTap(const platform::Vec2& at, unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    // With no day selected there is no entry to read, so the dot stays off.
    const unsigned char dayDot =
        selectDay >= 0 && selectDay < kDays ? event->dayClaimable[static_cast<std::size_t>(selectDay)] : 0;
    // The frame for a selected tab directly follows its normal frame, hence the added 1.
    g->drawButton(eventAni, ROW_POPUP, POP_TAB_PACKAGES + (selectTap == TAB_PACKAGES ? 1 : 0), at,
                  [this](int) { setTap(TAB_PACKAGES); },
                  {.active = input, .dot = event->packageDailyRewards[0].claimable});
    g->drawButton(eventAni, ROW_POPUP, POP_TAB_MISSIONS + (selectTap == TAB_MISSIONS ? 1 : 0), at,
                  [this](int) { setTap(TAB_MISSIONS); }, {.active = input, .dot = dayDot});
}

// Returns the top of row 0 and leaves the clip switched on, so the caller must end with reSetClip.
// Both callers check selectDay before they call it, which keeps the two paired.
int LobbyEventSevenDays::openList(bool input) {
    RXGraphics* g = RXGraphics::Instance();
    g->setScrollRect(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH);
    const int offset = g->getScrollPos(&scroll, input ? 1 : 0, 0);
    g->setClip(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH, 0);
    return offset;
}

void LobbyEventSevenDays::drawQuestInfos(unsigned char input) {
    if (selectDay < 0) return;
    const std::vector<QuestInfo*>& list = dayMissions[static_cast<std::size_t>(selectDay)];
    const int offset = openList(input);
    // Holds indexes into the selected day's list, written through getClearList. Another screen can
    // fill the same list, so each index is checked before use.
    const std::vector<int>& order = sevenDaysUser()->displayList;
    for (int i = 0; i < scroll.count && i < static_cast<int>(order.size()); ++i) {
        const int index = order[static_cast<std::size_t>(i)];
        if (index < 0 || index >= static_cast<int>(list.size())) continue;
        // Gives the row's centre: offset 300, height 120 and i 2 make 600.
        const float y = static_cast<float>(offset + i * scroll.itemSize) + static_cast<float>(scroll.itemSize) / 2.0f;
        drawOneQuestInfo(list[static_cast<std::size_t>(index)], platform::Vec2(origin().x, y), input);
    }
    RXGraphics::Instance()->reSetClip();
}

void LobbyEventSevenDays::drawOneQuestInfo(QuestInfo* q, const platform::Vec2& at, unsigned char input) {
    RX::MissionRowLayout layout;
    layout.ani = eventAni;
    layout.row = ROW_LIST;
    layout.rowFrame = LIST_MISSION;
    layout.claimFrame = LIST_CLAIM;
    layout.doneFrame = LIST_DONE;
    layout.shortcutFrame = LIST_SHORTCUT;
    layout.runningFrame = LIST_RUNNING;
    layout.fillFrame = LIST_FILL;
    const int kind = q->get(QuestInfo::KIND).getInt();
    // Must list the same kinds that doQuestShortCut handles, through its switch or dungeonEntryOf.
    // A kind added only there would never get a shortcut button.
    const bool shortcut = kind == 2 || kind == 3 || kind == 6 || kind == 8 || kind == 9 || kind == 11 ||
                          (kind >= 16 && kind <= 20);
    RX::drawMissionRow(layout, q, at, input != 0, &scroll, popupScale, shortcut, [this, q] { doGetQuestReward(q); },
                       [this, q] { doQuestShortCut(q); });
}

void LobbyEventSevenDays::drawPackageInfos(unsigned char input) {
    if (selectDay < 0) return;
    const std::vector<EventPackageInfo*>& list = dayPackages[static_cast<std::size_t>(selectDay)];
    const int offset = openList(input);
    // Counts the rows actually drawn, so a skipped entry leaves no gap: if the second of three has
    // no package, the third is drawn in slot 1.
    int shown = 0;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (!list[static_cast<std::size_t>(i)]->package) continue;  // not in the catalogue
        const float y = static_cast<float>(offset + shown * scroll.itemSize) + static_cast<float>(scroll.itemSize) / 2.0f;
        // The last entry passes scroll.count - 1 even when earlier ones were skipped, because
        // drawOnePackageInfo recognises the decorated row by that number.
        drawOnePackageInfo(list[static_cast<std::size_t>(i)], platform::Vec2(origin().x, y), input,
                           i == static_cast<int>(list.size()) - 1 ? scroll.count - 1 : shown);
        ++shown;
    }
    RXGraphics::Instance()->reSetClip();
}

// Expects an entry with a package, which drawPackageInfos has already checked. The decoration
// frames follow one another by day, starting at LIST_DECORATION.
void LobbyEventSevenDays::drawOnePackageInfo(EventPackageInfo* entry, const platform::Vec2& at, unsigned char input,
                                             int index) {
    RX::PackageRowLayout layout;
    layout.ani = eventAni;
    layout.row = ROW_LIST;
    layout.twoFrame = LIST_PACKAGE_TWO;
    layout.moreFrame = LIST_PACKAGE_OTHER;
    layout.buyFrame = LIST_BUY;
    layout.soldOutFrame = LIST_SOLD_OUT;
    layout.iconScale = 1.2f;
    layout.limitOnTwo = true;
    // The last row of the list carries the selected day's decoration.
    if (index == scroll.count - 1 && selectDay >= 0)
        RXGraphics::Instance()->drawAniOneFrame(eventAni, at, ROW_LIST, LIST_DECORATION + selectDay, nullptr);
    // Drawn after the decoration, so the row's text and buttons stay on top of it.
    RX::drawPackageRow(layout, entry->package, at, input != 0, &scroll, popupScale,
                       [this, entry] { doButtonBuyOneackage(entry); });
}
