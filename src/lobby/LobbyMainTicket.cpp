// LobbyMain: the time-ticket popup (popup 22) that every timer screen opens.
#include <algorithm>

#include "engine/RXTime.h"
#include "engine/RXUtil.h"
#include "graphics/RXGraphics.h"
#include "lobby/ClaimActions.h"
#include "lobby/LobbyMain.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1" row 6: frame 12 the body (text 8 the count, text 9 the time left after
// the tickets; its area closes), 13 and 14 the -1 and +1 buttons, 15 the use button, 16 the
// close button, 18 the shop button.
constexpr int kTicketRow = 6;
constexpr int kTicketFrameBody = 12, kFrameMinus = 13, kFramePlus = 14, kFrameUse = 15, kTicketFrameClose = 16, kTicketFrameShop = 18;
constexpr int kObjCount = 8, kObjTime = 9;
constexpr int kTicketGreyShader = 1;

int ownedTickets() {
    return static_cast<int>(UserDataManager::Instance()->getItemInfo()->getAmount(ItemInfo::TIME_TICKET).get());
}

long long secondsLeft(_FILETIME end) {
    return app::LocalFileTimeSubtract(end, app::FTGetNow()) / static_cast<long long>(app::FT_SECOND);
}

}  // namespace

void LobbyMain::doButtonShowUseReduceTimeTicketPopup(_FILETIME end, std::string tag, std::function<void()> action) {
    reduceTicketTag = std::move(tag);
    reduceTicketAction = std::move(action);
    reduceTicketEndTime = end;
    setReduceTicketCount();
    showPopup(0, 0);
    popupArg = 0;
    drawState = kPopupReduceTicket;
}

int LobbyMain::getReduceTicketCount(_FILETIME end) const {
    const long long left = secondsLeft(end);
    long long count = left > kTicketSeconds ? (left + kTicketSeconds - 1) / kTicketSeconds : 1;
    const int owned = ownedTickets();
    if (owned < count) count = owned;
    return static_cast<int>(count);
}

long long LobbyMain::getAddReduceRemainTime() const {
    return secondsLeft(reduceTicketEndTime) - static_cast<long long>(kTicketSeconds) * reduceTicketCount;
}

void LobbyMain::doButtonTicketSetQuantity(int delta) {
    const int next = reduceTicketCount + delta;
    if (next < 0 || next > ownedTickets()) return;
    reduceTicketCount = next;
    if (getAddReduceRemainTime() <= -(kTicketSeconds + 1)) --reduceTicketCount;
}

void LobbyMain::doButtonUseTicket() {
    if (reduceTicketAction) hidePopup(0, 1, 0);
}

void LobbyMain::closeUseReduceTimeTicketPopup() {
    drawState = 0;
    if (popupResult != 0 || !reduceTicketAction) return;
    // Tickets may have gone elsewhere while the popup was open: only those still owned are
    // spent, and the callback moves its timer by what was really spent.
    int spend = 0;
    if (!spendTimeTickets(reduceTicketCount, reduceTicketTag, spend).applied) return;
    reduceTicketCount = spend;
    // Moved out first: the callback may open the popup again with a new one.
    std::function<void()> action = std::move(reduceTicketAction);
    reduceTicketAction = nullptr;
    action();
    reduceTicketCount = 0;
}

void LobbyMain::drawUseReduceTimeTicketPopup(unsigned char enabled) {
    if (getPopupScale()) {
        closeUseReduceTimeTicketPopup();
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    const bool input = enabled != 0;
    platform::Vec2 centre(g->centerX, g->centerY);
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    g->setAniColorF(1.0f, 1.0f, 1.0f);
    applyPopupMotion();
    // Outside the panel closes (the panel's own area below takes its taps first).
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, input, nullptr, 0, 0);
    g->drawEmptyButton(
        menu1Ani, kTicketRow, kTicketFrameBody, 0, centre, [](int) {}, input, nullptr, false, 0, 0);

    RXInteger count(reduceTicketCount), owned(ownedTickets());
    count.setString();
    owned.setString();
    g->setObjStr(menu1Ani, kTicketRow, kTicketFrameBody, kObjCount, count.displayText + "/ " + owned.displayText);
    g->setObjStr(menu1Ani, kTicketRow, kTicketFrameBody, kObjTime, RXUtil::TimeToString2(std::max(0LL, getAddReduceRemainTime())));
    g->drawAniOneFrame(menu1Ani, centre, kTicketRow, kTicketFrameBody, nullptr);
    g->drawButton(menu1Ani, kTicketRow, kFrameMinus, centre, [this](int) { doButtonTicketSetQuantity(-1); },
                  {.active = input});
    g->drawButton(menu1Ani, kTicketRow, kFramePlus, centre, [this](int) { doButtonTicketSetQuantity(1); }, {.active = input});
    g->drawButton(menu1Ani, kTicketRow, kTicketFrameShop, centre,
                  [this](int) {
                      hidePopup(-1, 1, 0);
                      UserDataManager::Instance()->doButtonGoTimeReduceShop();
                  },
                  {.active = input});
    if (reduceTicketCount >= 1) {
        g->drawButton(menu1Ani, kTicketRow, kFrameUse, centre, [this](int) { doButtonUseTicket(); }, {.active = input});
    } else {
        g->setAniShader(kTicketGreyShader);
        g->drawAniOneFrame(menu1Ani, centre, kTicketRow, kFrameUse, nullptr);
        g->setAniShader(0);
    }
    g->drawButton(menu1Ani, kTicketRow, kTicketFrameClose, centre, close, {.active = input});
    if (input) g->setBackButtonAction(close, 1);
}
