// LobbyMain: the list of the spending events that are on (popup 41).
#include <algorithm>
#include <string>

#include "engine/RXTime.h"
#include "engine/RXUtil.h"
#include "events/AssetConsumptionEventInfo.h"
#include "events/EventManager.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXLayoutException.h"
#include "lobby/LobbyMain.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu2" row 30: frame 0 the body (area 0 the list window), frame k - 9 the row of
// an event of kind k (text 4 the time left, 5 the dates; frame 1's area the row's button and
// height).
constexpr int kConsumeEventRow = 30;
constexpr int kConsumeEventFrameBody = 0, kFrameRow = 1;
constexpr int kObjRemain = 4, kObjDates = 5;
constexpr int kConsumeEventCloseRow = 79;
constexpr float kConsumeEventCloseOffset = 620.0f;
// The list takes touches once the opening has nearly ended.
constexpr float kListInputScale = 0.9f;
constexpr int kEndEarlyMinutes = 5;

}  // namespace

// The same weekly window the event button refuses.
bool LobbyMain::isConsumeEventValidDayTime() { return !isEventResetWindow(app::FTGetNow()); }

// The month and day come from the event's own times, but the clock parts are fixed texts chosen by
// kind, so a different start hour in the data would not show here.
std::string LobbyMain::consumeEventDates(const EventInfo& event) {
    // Kinds 13, 14 and 17 start at midnight; the others five minutes after it.
    const bool fromMidnight = event.kind == 13 || event.kind == 14 || event.kind == 17;
    // Stepping back five minutes moves a midnight end onto the last full day: an end at 00:00 on
    // the 8th becomes 23:55 on the 7th, which agrees with the fixed 23:55 appended below.
    const _FILETIME shownEnd = app::FTAdd(event.endTime, 0, 0, -kEndEarlyMinutes, 0);
    return app::FTDateTimeToMonthDayStr(event.startTime) + (fromMidnight ? "  00:00    ~    " : "  00:05    ~    ") +
           app::FTDateTimeToMonthDayStr(shownEnd) + "  23:55";
}

// Fills consumeEventList and sets up the scroll window that drawConsumeEventListPopup reads. A
// row's index in this list doubles as the popup's result, so the order must hold until the popup
// has closed. The list stores plain pointers and owns nothing: the events have to outlive the
// popup.
void LobbyMain::doShowConsumeEventListPopup() {
    showPopup(0, 0);
    drawState = kPopupConsumeEventList;
    consumeEventList.clear();
    if (EventManager* events = UserDataManager::Instance()->getEventManager()) {
        for (AssetConsumptionEventInfo* e : events->getAssetEvents())
            if (e && e->isOn()) consumeEventList.push_back(e);
        // Then the other running events the event tab (or the hunting popup) can show.
        for (const std::shared_ptr<EventInfo>& e : events->getEvents())
            if (e->isOn() && isListedInEventPopup(*e)) consumeEventList.push_back(e.get());
    }
    RXGraphics* g = RXGraphics::Instance();
    const float top = g->centerY + g->getAreaY(menu2Ani, kConsumeEventRow, kConsumeEventFrameBody, 0);
    const float height = std::max(0.0f, g->getAreaH(menu2Ani, kConsumeEventRow, kConsumeEventFrameBody, 0));
    // At least 1, so that the rows still advance down the list when the sheet gives no row height.
    const int itemSize = std::max(1, static_cast<int>(g->getAreaH(menu2Ani, kConsumeEventRow, kFrameRow, 0)));
    g->setScroll(&consumeScroll, static_cast<int>(consumeEventList.size()), static_cast<int>(top), itemSize, 0,
                 static_cast<int>(70 * g->scale), static_cast<int>(height), 0, 70, false, 0, 1.0f);
    consumeScroll.windowX = 0.0f;
    consumeScroll.windowY = top;
    consumeScroll.windowW = g->width;
    consumeScroll.windowH = height;
}

void LobbyMain::drawConsumeEventListPopup(unsigned char enabled) {
    if (getPopupScale()) {
        // drawState is cleared before doButtonEvent runs, so that a popup opened from there keeps
        // the state it sets. A plain close passes -1, which fails the range check and starts
        // nothing.
        drawState = 0;
        const int chosen = popupResult;
        if (chosen >= 0 && chosen < static_cast<int>(consumeEventList.size()))
            doButtonEvent(consumeEventList[static_cast<std::size_t>(chosen)]);
        return;
    }
    RXGraphics* g = RXGraphics::Instance();
    const bool input = enabled != 0;
    platform::Vec2 centre(g->centerX, g->centerY);
    const auto close = [this](int) { hidePopup(-1, 1, 0); };
    drawPopupOutsideClose(input, close);
    applyPopupMotion();
    g->drawAniOneFrame(menu2Ani, centre, kConsumeEventRow, kConsumeEventFrameBody, nullptr);

    const bool listInput = input && popupScale >= kListInputScale;
    g->setScrollRect(consumeScroll.windowX, consumeScroll.windowY, consumeScroll.windowW, consumeScroll.windowH);
    const int offset = g->getScrollPos(&consumeScroll, listInput ? 1 : 0, 0);
    g->setClip(consumeScroll.windowX, consumeScroll.windowY, consumeScroll.windowW, consumeScroll.windowH, 0);
    const float bottom = consumeScroll.windowY + consumeScroll.windowH;
    for (int i = 0; i < static_cast<int>(consumeEventList.size()); ++i) {
        EventInfo* e = consumeEventList[static_cast<std::size_t>(i)];
        // y is the row's centre: with an offset of 300 and rows of 100, row 2 stands at 300 + 200
        // + 50 = 550.
        const float y =
            static_cast<float>(offset + i * consumeScroll.itemSize) + static_cast<float>(consumeScroll.itemSize) / 2.0f;
        // The margin is a whole row although y is a centre, which leaves half a row to spare. With
        // rows of 100 and a window starting at 300, a centre at 190 is skipped and one at 200 is
        // still drawn.
        if (y + static_cast<float>(consumeScroll.itemSize) < consumeScroll.windowY) continue;
        // y grows with i, so the first row below the window ends the loop.
        if (y - static_cast<float>(consumeScroll.itemSize) > bottom) break;
        const int frame = consumeEventFrame(e->kind);
        const platform::Vec2 at(g->centerX, y);
        // Events of one kind share a frame and its text objects, so the texts are written right
        // before their own row is drawn.
        g->setObjStr(menu2Ani, kConsumeEventRow, frame, kObjDates, consumeEventDates(*e));
        g->setObjStr(menu2Ani, kConsumeEventRow, frame, kObjRemain, RXUtil::TimeToString6(e->getRemainTimeMinus5Min()));
        g->drawAniOneFrame(menu2Ani, at, kConsumeEventRow, frame, nullptr);
        g->drawEmptyButton(
            menu2Ani, kConsumeEventRow, kFrameRow, 0, at, [this, i](int) { doButtonShowConsumeEvent(i); }, listInput,
            &consumeScroll, e->noticeFlag != 0, 0, 0);
    }
    // The clip has to go before the close button, which is not part of the list window.
    g->reSetClip();
    g->drawTaggedButton(RX::kCloseButtonDrawTag, menuAni, kConsumeEventCloseRow, 0,
                        platform::Vec2(g->centerX, g->centerY + kConsumeEventCloseOffset * g->scale), close, {.active = input});
    if (input) g->setBackButtonAction(close, 1);
}
