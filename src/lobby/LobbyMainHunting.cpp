// LobbyMain: the hunting timer and blessing popup (popup 26).
#include <algorithm>
#include <memory>

#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "events/EventManager.h"
#include "events/HuntingEventInfo.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/UserDataManager.h"
#include "store/LobbyStore.h"
#include "store/StoreManager.h"

namespace {

// "velmarch_menu1" row 74 (the hunting view and both views' buttons): frame 0 the body, 1 its
// top, 2 the bar (object 0 the bar, area 0 its clip; text 1 the time left), 3 close, 5 to 7
// decorations, 11 the shop, 12 start, 13 pause, 14 help. Row 76 is the blessing view's body
// with the same frames, 8 one more decoration and 9 the pass's time (text 0).
constexpr int kRowHunting = 74, kRowBlessing = 76;
constexpr int kHuntingFrameBody = 0, kFrameTop = 1, kFrameBar = 2, kFrameClose = 3, kFramePass = 9, kFrameShop = 11,
              kFrameStart = 12, kFramePause = 13, kFrameHelp = 14;
// "treasurebox" rows 83 (running) and 84 (paused).
constexpr int kRowRunning = 83, kRowPaused = 84;
// The index of the blessing's time pass in the store manager; the pass drawn in the header is
// index 0.
constexpr int kBlessingPass = 1;
constexpr int kTextNoTimeLeft = 1956, kTextStart = 1954, kTextPause = 1955, kTextPermanent = 1940;
constexpr int kStorePackageTab = 2;

UserDataManager* huntingPlayer() { return UserDataManager::Instance(); }

// Gives null when there is no event manager or when the event found is of another type. A hunt
// that is paused is returned too, so a result that isn't null doesn't mean the countdown runs.
std::shared_ptr<HuntingEventInfo> runningHunt() {
    EventManager* events = huntingPlayer()->getEventManager();
    return events ? std::dynamic_pointer_cast<HuntingEventInfo>(events->getEvent(3)) : nullptr;
}

// Asked again on each draw, so an open popup changes its view in the next frame after the pass
// starts or ends.
bool blessingView() {
    StoreManager* store = huntingPlayer()->getStoreManager();
    return store && store->getTimePassActivation(kBlessingPass);
}

// Looks for an animation already loaded first, because this is called on each draw of the popup
// and loading must not be repeated.
RXAnimationInfo* treasurebox() {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* a = g->findAnimation("treasurebox");
    return a ? a : g->loadAniData("treasurebox", g->scale, true, false, true);
}

// Opens a question and leaves the action to its first button. The popup is set up before the
// action is attached, and nothing has been done yet when this returns.
void ask(int text, std::function<void()> action) {
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 1, RXStringTable::text(text), 0.0f);
    popup->setButtonAction0(std::move(action), true);
}

}  // namespace

// The state is set after showPopup, so the popup just opened is drawn as the hunting one.
void LobbyMain::doButtonBlessing() {
    showPopup(0, 0);
    drawState = kPopupHuntingEvent;
}

void LobbyMain::doShowHuntingEventPopup() { doButtonBlessing(); }

void LobbyMain::drawHuntingEventPopup(unsigned char enabled) {
    // A true result ends the popup: the state is cleared and nothing more is drawn or made
    // tappable in this frame.
    if (getPopupScale()) {
        drawState = 0;
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    const bool input = enabled != 0;
    platform::Vec2 centre(g->centerX, g->centerY);
    const auto close = [this](int) { hidePopup(0, 1, 0); };
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, input, nullptr, 0, 0);
    // Gives the panel's body an action that does nothing, over the full-screen close button, so
    // that a tap on the panel isn't taken as one beside it. The blessing body's area serves both
    // views.
    g->drawEmptyButton(
        menu1Ani, kRowBlessing, kHuntingFrameBody, 0, centre, [](int) {}, input, nullptr, false, 0, 0);
    applyPopupMotion();
    RXAnimationInfo* box = treasurebox();

    // The budget's bar, clipped to its share of the day's seconds.
    auto drawBar = [&](int row, long long remaining, long long daily) {
        // With 5400 of 7200 seconds left the share is 0.75. It is capped at 1 for a remaining time
        // above the daily one. With nothing left, or no daily time to divide by, the fill is left
        // out and only the text and the top piece are drawn.
        if (remaining >= 1 && daily > 0) {
            const float share = std::min(1.0f, static_cast<float>(remaining) / static_cast<float>(daily));
            g->setClip2(centre.x + g->getAreaX(menu1Ani, row, kFrameBar, 0),
                        centre.y + g->getAreaY(menu1Ani, row, kFrameBar, 0),
                        g->getAreaW(menu1Ani, row, kFrameBar, 0) * share, g->getAreaH(menu1Ani, row, kFrameBar, 0));
            g->drawAniOneObj(menu1Ani, centre, row, kFrameBar, 0, nullptr);
            // Ends the clip before the time is drawn, which would otherwise be cut off with the
            // fill.
            g->recoverClip();
        }
        g->setObjStr(menu1Ani, row, kFrameBar, 1, RXUtil::TimeToString(std::max(0LL, remaining), 0, 0, 1));
        g->drawAniOneObj(menu1Ani, centre, row, kFrameBar, 1, nullptr);
        g->drawAniOneObj(menu1Ani, centre, row, kFrameBar, 2, nullptr);
    };

    if (blessingView()) {
        // Not null here, since blessingView is true only when there is a store manager.
        StoreManager* store = huntingPlayer()->getStoreManager();
        g->drawAniOneFrame(menu1Ani, centre, kRowBlessing, kHuntingFrameBody, nullptr);
        drawAni(box, centre, store->blessActive ? kRowRunning : kRowPaused, &blessTicker);
        g->drawAniOneFrame(menu1Ani, centre, kRowBlessing, kFrameTop, nullptr);
        drawBar(kRowBlessing, store->getRemainTimeBlessing(), store->blessDailySeconds);
        for (int f : {5, 6, 7, 8}) g->drawAniOneFrame(menu1Ani, centre, kRowBlessing, f, nullptr);
        g->setObjStr(menu1Ani, kRowBlessing, kFramePass, 0,
                     store->isPermanentTimePass(kBlessingPass) ? RXStringTable::text(kTextPermanent)
                                                               : store->getTimePassRemainTimeToString(kBlessingPass));
        g->drawAniOneFrame(menu1Ani, centre, kRowBlessing, kFramePass, nullptr);
        // Only one of the two buttons is drawn, pause while the countdown runs and start
        // otherwise. Both come from the hunting row in this view too, and the true they pass on
        // means the blessing's time.
        if (store->isBlessRemainStarting())
            g->drawButton(menu1Ani, kRowHunting, kFramePause, centre, [this](int) { doButtonBlessingStop(true); },
                          {.active = input});
        else
            g->drawButton(menu1Ani, kRowHunting, kFrameStart, centre, [this](int) { doButtonBlessingStart(true); },
                          {.active = input});
    } else {
        g->drawAniOneFrame(menu1Ani, centre, kRowHunting, kHuntingFrameBody, nullptr);
        // Without a hunt the panel keeps its body, shop, help and close buttons, but has no bar
        // and nothing to start or pause.
        if (std::shared_ptr<HuntingEventInfo> hunt = runningHunt()) {
            // Read first: a countdown that ran out pauses here, and start shows again.
            const long long remaining = hunt->getRemainTimeHuntingEvent();
            drawAni(box, centre, hunt->noticeFlag ? kRowRunning : kRowPaused, &blessTicker);
            g->drawAniOneFrame(menu1Ani, centre, kRowHunting, kFrameTop, nullptr);
            drawBar(kRowHunting, remaining, hunt->dailySeconds());
            for (int f : {5, 6, 7}) g->drawAniOneFrame(menu1Ani, centre, kRowHunting, f, nullptr);
            if (hunt->isRemainStarting())
                g->drawButton(menu1Ani, kRowHunting, kFramePause, centre, [this](int) { doButtonBlessingStop(false); },
                              {.active = input});
            else
                g->drawButton(menu1Ani, kRowHunting, kFrameStart, centre, [this](int) { doButtonBlessingStart(false); },
                              {.active = input});
        }
        g->drawButton(menu1Ani, kRowHunting, kFrameShop, centre, [this](int) { doButtonGotoBlessingShop(); },
                      {.active = input});
    }
    // The timers' help page (case 2014).
    g->drawButton(menu1Ani, kRowHunting, kFrameHelp, centre, [this](int) { doButtonShowCaseHelpPopup(2014, 0); },
                  {.active = input});
    g->drawButton(menu1Ani, kRowHunting, kFrameClose, centre, close, {.active = input});
    // The back button gets the same action as the close button, and only while the popup takes
    // input, so a popup under another one doesn't claim it.
    if (input) g->setBackButtonAction(close, 1);
}

// Asks before starting, or says that no time is left. The 1 stands for the case without a store
// manager or hunt: the question is then still shown, and doBlessingStart finds nothing to start.
void LobbyMain::doButtonBlessingStart(bool bless) {
    long long left = 1;
    if (bless) {
        if (StoreManager* store = huntingPlayer()->getStoreManager()) left = store->blessRemainSeconds;
    } else if (std::shared_ptr<HuntingEventInfo> hunt = runningHunt()) {
        left = hunt->remainSeconds;
    }
    if (left < 1) {
        PopupManager::Instance()->setPopup(0, 0, RXStringTable::text(kTextNoTimeLeft), 0.0f);
        return;
    }
    // The flag is captured by value because the action runs later, when this call has long
    // returned.
    ask(kTextStart, [this, bless] { doBlessingStart(bless); });
}

// Needs no look at the remaining time, as pausing is allowed with any amount left.
void LobbyMain::doButtonBlessingStop(bool bless) {
    ask(kTextPause, [this, bless] { doBlessingStop(bless); });
}

// Fetches the store manager or the hunt again instead of taking it from the question, since either
// may have gone while the question was open. If so, nothing happens.
void LobbyMain::doBlessingStart(bool bless) {
    if (bless) {
        if (StoreManager* store = huntingPlayer()->getStoreManager()) store->blessRemainTimeStart();
    } else if (std::shared_ptr<HuntingEventInfo> hunt = runningHunt()) {
        hunt->remainTimeStart();
    }
}

void LobbyMain::doBlessingStop(bool bless) {
    if (bless) {
        if (StoreManager* store = huntingPlayer()->getStoreManager()) store->blessRemainTimeStop();
    } else if (std::shared_ptr<HuntingEventInfo> hunt = runningHunt()) {
        hunt->remainTimeStop();
    }
}

// Closes the popup first, then goes to the store. If the tab didn't change, the function stops
// there with the popup already closed.
void LobbyMain::doButtonGotoBlessingShop() {
    hidePopup(0, 1, 0);
    if (state != kTabStore) doButtonMainMenu(kBarStore);
    if (state != kTabStore) return;
    if (LobbyStore* store = LobbyManager::Instance()->lobbyStore) {
        // The package tab is chosen before the scroll, which looks for the blessing's product in
        // that list.
        store->doButtonTap(kStorePackageTab);
        store->goScrollBlessingProduct();
    }
}
