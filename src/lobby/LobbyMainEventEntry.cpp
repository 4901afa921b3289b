// LobbyMain: the events button of the main tab and which events popup 41 lists.
#include <algorithm>
#include <memory>

#include "events/AssetConsumptionEventInfo.h"
#include "events/EventManager.h"
#include "events/LobbyEvent.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu2" row 30 (popup 41's sheet).
constexpr int kEventEntryRow = 30;
constexpr int kFirstOtherFrame = 10;
constexpr int kHunting = 3;
// The button's place: design pixels from the top right corner of the screen.
constexpr float kEntryRight = 70.0f, kEntryDown = 302.0f;

}  // namespace

bool LobbyMain::isListedInEventPopup(const EventInfo& event) {
    if (event.kind == kHunting) return true;
    if (event.kind < 0 || event.kind >= AssetConsumptionEventInfo::kFirstSharedKind) return false;
    const int slot = LobbyEvent::slotOf(event.kind);
    return slot >= 0 && LobbyEvent::hasScreen(slot);
}

int LobbyMain::consumeEventFrame(int kind) {
    if (kind >= AssetConsumptionEventInfo::kFirstSharedKind && kind <= AssetConsumptionEventInfo::kLastSharedKind)
        return kind - (AssetConsumptionEventInfo::kFirstSharedKind - 1);
    return kFirstOtherFrame + std::max(0, kind);
}

void LobbyMain::drawEventEntryButton(unsigned char enabled) {
    EventManager* events = UserDataManager::Instance()->getEventManager();
    if (!menu2Ani || !events) return;
    // Drawn every frame: the dates (a clock read each) only of events that could change the
    // button, none once it is shown with its dot.
    bool any = false, dot = false;
    for (AssetConsumptionEventInfo* e : events->getAssetEvents()) {
        if (any && dot) break;
        if (e && e->isOn()) any = true, dot = dot || e->noticeFlag != 0;
    }
    for (const std::shared_ptr<EventInfo>& e : events->getEvents()) {
        if (any && dot) break;
        if (isListedInEventPopup(*e) && e->isOn()) any = true, dot = dot || e->noticeFlag != 0 || e->secondBadge != 0;
    }
    if (!any) return;
    RXGraphics* g = RXGraphics::Instance();
    const platform::Vec2 at(g->width - kEntryRight * g->scale, kEntryDown * g->scale);
    g->drawButton(menu2Ani, kEventEntryRow, kEventEntryFrame, at, [this](int) { doShowConsumeEventListPopup(); },
                  {.active = enabled, .dot = dot});
}
