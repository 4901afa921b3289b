#include "events/LobbyEvent.h"

#include "events/AssetConsumptionEventInfo.h"
#include "events/BoardEventScreens.h"
#include "events/EventManager.h"
#include "events/LobbyEventAssetConsume.h"
#include "graphics/RXGraphics.h"
#include "player/UserDataManager.h"

namespace {

RXAnimationInfo* takeAni(const char* name) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* a = g->findAnimation(name);
    return a ? a : g->loadAniData(name, g->scale, true, false, true);
}

RXUICanvas* makeScreen(int slot) {
    switch (slot) {
        case LobbyEvent::SLOT_CONSUME_A:
        case LobbyEvent::SLOT_CONSUME_B:
        case LobbyEvent::SLOT_CONSUME_C:
            return new LobbyEventAssetConsume();
        default:
            return boardevents::makeScreen(slot);  // dice board, bingo, seven-day growth
    }
}

}  // namespace

int LobbyEvent::slotOf(int kind) {
    switch (kind) {
        case 0:
            return SLOT_ROULETTE;
        case 1:
            return SLOT_SEVEN_DAYS;
        case 4:
            return SLOT_LEVELUP;
        case 5:
            return SLOT_TREASURE_BOX;
        case 6:
            return SLOT_DICE;
        case 7:
            return SLOT_CONSUME_A;
        case 8:
            return SLOT_BINGO;
        case 9:
            return SLOT_CONSUME_B;
        default:
            return kind >= AssetConsumptionEventInfo::kFirstSharedKind &&
                           kind <= AssetConsumptionEventInfo::kLastSharedKind
                       ? SLOT_CONSUME_C
                       : -1;
    }
}

bool LobbyEvent::hasScreen(int slot) {
    return slot == SLOT_CONSUME_A || slot == SLOT_CONSUME_B || slot == SLOT_CONSUME_C || boardevents::hasScreen(slot);
}

LobbyEvent::LobbyEvent() {
    menuUnitAni = RXGraphics::Instance()->findAnimation("menu_unit");
    menuAni = takeAni("velmarch_menu");
    menu1Ani = takeAni("velmarch_menu1");
    boxAni = takeAni("treasurebox");
    UserDataManager* user = UserDataManager::Instance();
    eventManager = user ? user->getEventManager() : nullptr;
    if (!eventManager) return;
    for (const std::shared_ptr<EventInfo>& event : eventManager->getEvents()) {
        const int slot = slotOf(event->kind);
        if (slot < 0 || m_screens[static_cast<std::size_t>(slot)]) continue;
        m_screens[static_cast<std::size_t>(slot)] = makeScreen(slot);
    }
}

LobbyEvent::~LobbyEvent() {
    for (RXUICanvas*& s : m_screens) {
        delete s;
        s = nullptr;
    }
}

LobbyEventAssetConsume* LobbyEvent::consumeScreen(int slot) const {
    return hasScreen(slot) ? dynamic_cast<LobbyEventAssetConsume*>(screen(slot)) : nullptr;
}

void LobbyEvent::init() {
    eventManager = UserDataManager::Instance()->getEventManager();
    RXGraphics* g = RXGraphics::Instance();
    g->lobbyLayoutOrigin = platform::Vec2(g->centerX, g->height - RXGraphics::kDesignHeight * g->scale);
}

void LobbyEvent::paint() {
    RXGraphics* g = RXGraphics::Instance();
    g->lobbyLayoutOrigin = platform::Vec2(g->centerX, 0.0f);
}

void LobbyEvent::setEventInfo(EventInfo* event) {
    drawState = 0;
    eventInfo = event;
    if (!event) return;
    const int slot = slotOf(event->kind);
    if (slot < 0) return;
    if (boardevents::initScreen(slot, screen(slot), event)) return;
    if (LobbyEventAssetConsume* s = consumeScreen(slot))
        if (auto* spending = dynamic_cast<AssetConsumptionEventInfo*>(event)) s->init(spending);
}

void LobbyEvent::drawMain(unsigned char inputEnabled) {
    if (!eventInfo) return;
    const int slot = slotOf(eventInfo->kind);
    if (slot < 0) return;
    if (boardevents::drawScreen(slot, screen(slot), inputEnabled)) return;
    if (LobbyEventAssetConsume* s = consumeScreen(slot)) s->drawMain(inputEnabled);
}
