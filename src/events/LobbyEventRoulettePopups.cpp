// LobbyEventRoulette: the mission popup and the package popup.
#include <algorithm>

#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "events/EventActions.h"
#include "events/EventPackageInfo.h"
#include "events/EventSheets.h"
#include "events/LobbyEventRoulette.h"
#include "events/QuestInfo.h"
#include "events/RouletteEventInfo.h"
#include "events/EventListRows.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "player/ItemInfo.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"
#include "store/StoreManager.h"

namespace {

// Draws the mission popup and the package popup of an event and handles their buttons. A doShow
// method sets drawState, starts the popup and has openList measure the scroll window from the
// animation; after that the matching draw method paints a frame and hands drawRows a callback for
// its rows. Both popups share scroll, popupScale and drawState, so just one of them can be open at
// a time. Mission rows follow the index list that getClearList writes to the user's displayList,
// while package rows follow event->packages directly. When getPopupScale returns true, drawState
// goes back to STATE_WHEEL.
constexpr int kRoulettePopupsTextBuyLimit = 1497;
constexpr const char* kMissionTag = "ERQR";
// kMissionRise is used both when the scroll window is measured and when the panel is drawn; the
// two uses must agree or the rows slide off the panel.
constexpr float kMissionRise = 30.0f, kRowGap = 10.0f;
// Distances in design units, left of and above the screen centre; they are multiplied by the
// screen scale and popupScale before use.
constexpr float kDailyX = 260.0f, kDailyRise = 400.0f;
// Mission kinds with a shortcut: unit summon, skill summon, arena, shrine, block game.
constexpr int kLastShortcutKind = 4;

UserDataManager* roulettePopupsUser() { return UserDataManager::Instance(); }

}  // namespace

// Lays out the shared scroll for a list of count rows. The window is object 0 of the popup frame
// and the row height is object 0 of rowFrame, both measured at full size, so popupScale plays no
// part here.
void LobbyEventRoulette::openList(int count, int rowFrame, float rise) {
    RXGraphics* g = RXGraphics::Instance();
    const float top = g->centerY - rise * g->scale + g->getAreaY(eventAni, kRow, kFramePopup, 0);
    const float height = std::max(0.0f, g->getAreaH(eventAni, kRow, kFramePopup, 0));
    // Missing or tiny artwork still gives a row height of 1, so the scroll never works with a zero
    // row size.
    const int itemSize = std::max(1, static_cast<int>(g->getAreaH(eventAni, kRow, rowFrame, 0)));
    g->setScroll(&scroll, count, static_cast<int>(top), itemSize, static_cast<int>(kRowGap * g->scale), 0,
                 static_cast<int>(height), 0, 70, false, 0, 1.0f);
    // Puts the list straight at its target position, so a newly opened popup doesn't glide there
    // from where the last list stood.
    scroll.shown = scroll.target;
    scroll.windowX = 0.0f;
    scroll.windowY = top;
    scroll.windowW = g->width;
    scroll.windowH = height;
}

// Calls row with the index and the vertical centre of the rows near the window, clipped to it.
// openList must have filled scroll first. With itemSize 100, gap 10, popupScale 1 and offset 200,
// row 0 is centred at 250 and row 1 at 360.
void LobbyEventRoulette::drawRows(int count, bool input, const std::function<void(int, float)>& row) {
    RXGraphics* g = RXGraphics::Instance();
    g->setScrollRect(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH);
    const int offset = g->getScrollPos(&scroll, input ? 1 : 0, 0);
    g->setClip(scroll.windowX, scroll.windowY, scroll.windowW, scroll.windowH, 0);
    const float pitch = static_cast<float>(scroll.itemSize + scroll.gap) * popupScale;
    for (int i = 0; i < count; ++i) {
        const float y = static_cast<float>(offset) + static_cast<float>(i) * pitch +
                        static_cast<float>(scroll.itemSize) * popupScale / 2.0f;
        // A row is skipped once its centre is more than a full row height above the window. The
        // next test can stop the loop outright because y only grows with i.
        if (y + static_cast<float>(scroll.itemSize) < scroll.windowY) continue;
        if (y - static_cast<float>(scroll.itemSize) > g->height) break;
        row(i, y);
    }
    // Ends the clip, so that whatever the caller draws next isn't cut to the list window.
    g->reSetClip();
}

// --- Missions

void LobbyEventRoulette::doShowRouletteMissionPopup(RouletteEventInfo* e) {
    if (!e || !eventAni) return;
    drawState = STATE_MISSIONS;
    showPopup(0, 0);
    openList(static_cast<int>(e->quests.size()), kFrameMission, kMissionRise);
    getClearList(e);
}

// Two passes over the quests keep their own order inside both groups: pass 0 takes the claimable
// ones, pass 1 the rest. If only quest 2 of four can be claimed, the result is 2, 0, 1, 3. A null
// event leaves the list empty.
void LobbyEventRoulette::getClearList(RouletteEventInfo* e) {
    std::vector<int>& order = roulettePopupsUser()->displayList;
    order.clear();
    if (!e) return;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < e->quests.size(); ++i)
            if (e->quests[i]->isCanReward() == (pass == 0)) order.push_back(static_cast<int>(i));
}

// The order is rebuilt only after a claim that was applied; a refused one leaves the rows where
// they are.
void LobbyEventRoulette::doGetRouletteQuestReward(RouletteEventInfo* e, QuestInfo* quest) {
    if (!e || !quest || !claimEventQuest(*e, *quest, kMissionTag, AfterClaim::Sweep).applied) return;
    getClearList(e);
}

void LobbyEventRoulette::doRouletteQuestShortCut(QuestInfo* quest) {
    if (!quest) return;
    // Leaves at once instead of going through hidePopup: the state and scale are reset here
    // because the player is being sent to another screen.
    drawState = STATE_WHEEL;
    popupScale = 0.0f;
    RX::goToMissionShortcut(quest->get(QuestInfo::KIND).getInt());
}

void LobbyEventRoulette::drawRouletteQuestPopup(bool enabled) {
    RXGraphics* g = RXGraphics::Instance();
    // The close action only calls hidePopup, and drawState stays on the missions until this test
    // succeeds in a later frame. Nothing of the popup is drawn in that frame.
    if (getPopupScale()) {
        drawState = STATE_WHEEL;
        return;
    }
    g->resetButton();
    // Once popupOpening is 0 the buttons stop reacting, even though the popup is still being
    // drawn.
    const bool input = enabled && popupOpening != 0;
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    const platform::Vec2 centre(g->centerX, g->centerY);
    beginEventPopup(popupScale, input, close);
    const platform::Vec2 at(centre.x, centre.y - kMissionRise * g->scale);
    g->drawAniOneFrame(eventAni, at, kRow, kFramePopup, nullptr);
    ArenaManager* arena = roulettePopupsUser()->getArenaManager();
    // The time left is never shown below zero, and it is zero when there is no arena manager.
    const long long left = arena ? std::max(0LL, arena->getDailyRankingRemainTime()) : 0;
    g->setObjStr(eventAni, kRow, kFrameMissionTime, 2, RXUtil::TimeToString2(left));
    g->drawAniOneFrame(eventAni, at, kRow, kFrameMissionTime, nullptr);
    // This is a copy, so the loop keeps valid indexes even if a claim rebuilds the shared
    // displayList.
    const std::vector<int> order = roulettePopupsUser()->displayList;
    drawRows(static_cast<int>(order.size()), input, [&](int i, float y) {
        const int q = order[static_cast<std::size_t>(i)];
        // displayList belongs to the user and not to this event, so an index outside this event's
        // quests is passed over.
        if (q >= 0 && q < static_cast<int>(event->quests.size()))
            drawOneRouletteQuest(event->quests[static_cast<std::size_t>(q)].get(), platform::Vec2(centre.x, y), input);
    });
    // Drawn after drawRows has ended its clip, so the caption lies over rows that scroll beneath
    // it.
    g->drawAniOneFrame(eventAni, at, kRow, kFrameMissionCaption, nullptr);
    g->drawButton(eventAni, kRowPopupClose, 0, at, close, {.active = input});
    if (input) g->setBackButtonAction(close, 1);
    // Size and alpha are settings of the shared graphics object; they go back to 1 for whatever is
    // drawn after the popup.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}

void LobbyEventRoulette::drawOneRouletteQuest(QuestInfo* q, const platform::Vec2& at, bool input) {
    RXGraphics* g = RXGraphics::Instance();
    // The text slots belong to the shared animation, so they are rewritten for every row just
    // before its frame is drawn. A row without a reward writes a space to replace the previous
    // row's amount.
    g->setObjStr(eventAni, kRow, kFrameMission, 6, q->texts[0]);
    g->setObjStr(eventAni, kRow, kFrameMission, 4,
                 q->rewardCount > 0 ? "x" + RXUtil::addComma(q->rewards[0].amount) : std::string(" "));
    g->drawAniOneFrame(eventAni, at, kRow, kFrameMission, nullptr);
    const int kind = q->get(QuestInfo::KIND).getInt();
    // The first match wins: taken, then claimable, then a shortcut for kinds 0 to 4, then the
    // plain open mark. An unfinished quest of kind 5 therefore gets no button.
    if (q->get(QuestInfo::REWARD_TAKEN) != 0)
        g->drawAniOneFrame(eventAni, at, kRow, kFrameMissionTaken, nullptr);
    else if (q->isCanReward())
        g->drawButton(eventAni, kRow, kFrameMissionClaim, at, [this, q](int) { doGetRouletteQuestReward(event, q); },
                      {.active = input, .scroll = &scroll, .dot = true});
    else if (kind >= 0 && kind <= kLastShortcutKind)
        g->drawButton(eventAni, kRow, kFrameShortcut, at, [this, q](int) { doRouletteQuestShortCut(q); },
                      {.active = input, .scroll = &scroll});
    else
        g->drawAniOneFrame(eventAni, at, kRow, kFrameMissionOpen, nullptr);
    const long long progress = q->get(QuestInfo::PROGRESS).getInt64(), goal = q->get(QuestInfo::GOAL).getInt64();
    if (goal > 0 && progress > 0) {
        const platform::Vec2 bar = g->getObjPos(eventAni, kRow, kFrameMissionBar, 0, const_cast<platform::Vec2*>(&at));
        const float w = g->getAreaW(eventAni, kRow, kFrameMissionBar, 0) * popupScale;
        // Progress 30 of 120 gives 0.25, so a bar 400 wide is clipped to 100. The cap keeps
        // progress beyond the goal inside the bar, and the goal test above prevents a division by
        // zero.
        const float part = std::min(1.0f, static_cast<float>(progress) / static_cast<float>(goal));
        g->setClip(bar.x, bar.y - 50.0f * g->scale, w * part, 100.0f * g->scale, 1);
        g->drawAniOneObj(eventAni, at, kRow, kFrameMissionBar, 0, nullptr);
        g->reSetClip();
    }
    g->drawAniOneObjStr(eventAni, at, kRow, kFrameMissionBar, 1,
                        std::to_string(progress) + "/" + std::to_string(goal), nullptr);
    if (q->rewardCount > 0)
        LobbyManager::Instance()->drawItemIcon(
            g->getObjPos(eventAni, kRow, kFrameMission, 3, const_cast<platform::Vec2*>(&at)), q->rewards[0].itemId,
            1.1f * popupScale, 1, 0, nullptr);
}

// --- Packages

void LobbyEventRoulette::doShowRoulettePackagePopup(RouletteEventInfo* e) {
    if (!e || !eventAni) return;
    drawState = STATE_PACKAGES;
    showPopup(0, 0);
    // Row spacing comes from kFramePackage2 for the whole list, including rows that are drawn with
    // kFramePackage.
    openList(static_cast<int>(e->packages.size()), kFramePackage2, 0.0f);
}

void LobbyEventRoulette::doButtonBuyOneRoulettePackage(RouletteEventInfo*, EventPackageInfo* entry) {
    if (!entry || !entry->package) return;
    roulettePopupsUser()->getStoreManager()->doCheckBeforePurchasePackage(entry->package);
}

void LobbyEventRoulette::drawRoulettePackagePopup(bool enabled) {
    RXGraphics* g = RXGraphics::Instance();
    if (getPopupScale()) {
        drawState = STATE_WHEEL;
        return;
    }
    g->resetButton();
    const bool input = enabled && popupOpening != 0;
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    const platform::Vec2 centre(g->centerX, g->centerY);
    beginEventPopup(popupScale, input, close);
    const float k = g->scale * popupScale;
    g->drawAniOneFrame(eventAni, centre, kRow, kFramePopup, nullptr);
    // An entry without a package draws nothing but still takes up its row, since positions come
    // from the index in event->packages.
    drawRows(static_cast<int>(event->packages.size()), input, [&](int i, float y) {
        drawOneRoulettePackage(event->packages[static_cast<std::size_t>(i)].get(), platform::Vec2(centre.x, y), input);
    });
    g->setObjStr(eventAni, kRow, kFramePackageDates, 5,
                 app::FTDateTimeToMonthDayStr(event->startTime) + " ~ " + app::FTDateTimeToMonthDayStr(event->endTime));
    g->drawAniOneFrame(eventAni, centre, kRow, kFramePackageDates, nullptr);
    event->drawPacakgeDailyReward(platform::Vec2(centre.x - kDailyX * k, centre.y - kDailyRise * k), 1.0f,
                                  input ? 1 : 0);
    endEventPopup(menuAni, popupScale, input, close);
}

void LobbyEventRoulette::drawOneRoulettePackage(EventPackageInfo* entry, const platform::Vec2& at, bool input) {
    PackageInfo* pack = entry ? entry->package : nullptr;
    if (!pack) return;
    RXGraphics* g = RXGraphics::Instance();
    const int frame = pack->rewards.size() == 2 ? kFramePackage2 : kFramePackage;
    // A limit below 1 means unlimited and shows no count. With a limit of 3 and one bought, the
    // text ends in 1/3.
    g->setObjStr(eventAni, kRow, frame, 2,
                 pack->buyLimit < 1 ? std::string(" ")
                                    : RXStringTable::text(kRoulettePopupsTextBuyLimit) + " " + std::to_string(pack->buyCount) + "/" +
                                          std::to_string(pack->buyLimit));
    g->setObjStr(eventAni, kRow, frame, 3, pack->name);
    g->setObjStr(eventAni, kRow, frame, 5,
                 pack->rewards.empty() ? std::string(" ") : "x" + RXUtil::addComma(pack->rewards[0]->amount));
    g->drawAniOneFrame(eventAni, at, kRow, frame, nullptr);
    // The first reward appears only as the amount in text 5. Rewards 1 to 3 get icons at objects 6
    // to 8, and anything after the fourth reward isn't shown.
    for (std::size_t i = 1; i < pack->rewards.size() && i < 4; ++i) {
        const REWARD_INFO& r = *pack->rewards[i];
        const platform::Vec2 icon =
            g->getObjPos(eventAni, kRow, frame, 5 + static_cast<int>(i), const_cast<platform::Vec2*>(&at));
        const int id = r.itemId.getInt();
        LobbyManager::Instance()->drawItemIcon(icon, r.itemId, (id >= 16000 && id <= 59999 ? 1.3f : 1.1f) * popupScale,
                                               1, 0, nullptr);
        // The amount is placed from the icon's position, not the row's, so one text object serves
        // all three icons.
        g->drawAniOneObjStr(eventAni, icon, kRow, kFramePackageAmount, 1, "x" + RXUtil::addComma(r.amount), nullptr);
    }
    g->setObjStr(eventAni, kRow, kFramePackageBuy, 1, pack->priceText);
    // An unlimited package can't sell out, because the limit has to be at least 1 before the count
    // is compared.
    if (pack->buyLimit >= 1 && pack->buyCount >= pack->buyLimit)
        g->drawAniOneFrame(eventAni, at, kRow, kFramePackageSold, nullptr);
    else
        g->drawButton(eventAni, kRow, kFramePackageBuy, at,
                      [this, entry](int) { doButtonBuyOneRoulettePackage(event, entry); },
                      {.active = input, .scroll = &scroll});
}
