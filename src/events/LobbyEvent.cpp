/*
 * Maps an event's kind to a slot and routes the opened event to the screen in that slot. The
 * constructor builds the screens from the event manager's list, setEventInfo hands the chosen
 * event to its screen, and drawMain finds the same slot again on each call to draw it. Board-type
 * slots are offered to the boardevents functions first; the other slots are cast to the class
 * makeScreen creates for them, so the slot tests and makeScreen have to change together.
 */
#include "events/LobbyEvent.h"

#include "events/AssetConsumptionEventInfo.h"
#include "events/BoardEventScreens.h"
#include "events/EventManager.h"
#include "events/EventSheets.h"
#include "events/LobbyEventAssetConsume.h"
#include "events/LobbyEventLevelup.h"
#include "events/LobbyEventRoulette.h"
#include "events/RouletteEventInfo.h"
#include "events/LobbyEventTreasureBoxLevelup.h"
#include "graphics/RXGraphics.h"
#include "player/UserDataManager.h"

namespace {

// The class made here decides which casts are valid in consumeScreen, passScreen, rouletteScreen
// and setEventInfo. The caller owns the result.
RXUICanvas* makeScreen(int slot) {
    switch (slot) {
        case LobbyEvent::SLOT_CONSUME_A:
        case LobbyEvent::SLOT_CONSUME_B:
        case LobbyEvent::SLOT_CONSUME_C:
            return new LobbyEventAssetConsume();
        case LobbyEvent::SLOT_ROULETTE:
            return new LobbyEventRoulette();
        case LobbyEvent::SLOT_LEVELUP:
            return new LobbyEventLevelup();
        case LobbyEvent::SLOT_TREASURE_BOX:
            return new LobbyEventTreasureBoxLevelup();
        default:
            return boardevents::makeScreen(slot);  // dice board, bingo, seven-day growth
    }
}

}  // namespace

// Several kinds may give one slot: the whole shared range of the spending event ends in
// SLOT_CONSUME_C. Callers have to test for -1 before they index the screens with the result.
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
    return slot == SLOT_CONSUME_A || slot == SLOT_CONSUME_B || slot == SLOT_CONSUME_C || slot == SLOT_LEVELUP ||
           slot == SLOT_TREASURE_BOX || slot == SLOT_ROULETTE || boardevents::hasScreen(slot);
}

LobbyEvent::LobbyEvent() {
    menuUnitAni = RXGraphics::Instance()->findAnimation("menu_unit");
    menuAni = takeEventSheet("velmarch_menu");
    menu1Ani = takeEventSheet("velmarch_menu1");
    boxAni = takeEventSheet("treasurebox");
    UserDataManager* user = UserDataManager::Instance();
    eventManager = user ? user->getEventManager() : nullptr;
    // Without an event manager every slot stays null, and the accessors then return null.
    if (!eventManager) return;
    for (const std::shared_ptr<EventInfo>& event : eventManager->getEvents()) {
        const int slot = slotOf(event->kind);
        // The first event of a slot makes its screen and later ones reuse it. With events of kinds
        // 10 and 12, both map to slot 8 and one screen is built.
        if (slot < 0 || m_screens[static_cast<std::size_t>(slot)]) continue;
        m_screens[static_cast<std::size_t>(slot)] = makeScreen(slot);
    }
}

// The slots own their screens, which is why the class cannot be copied: two hosts would delete the
// same ones.
LobbyEvent::~LobbyEvent() {
    for (RXUICanvas*& s : m_screens) {
        delete s;
        s = nullptr;
    }
}

// The three spending slots hold the same class, so the cast needs only the slot test; an empty
// slot comes back as null.
LobbyEventAssetConsume* LobbyEvent::consumeScreen(int slot) const {
    return slot == SLOT_CONSUME_A || slot == SLOT_CONSUME_B || slot == SLOT_CONSUME_C
               ? static_cast<LobbyEventAssetConsume*>(screen(slot))
               : nullptr;
}

// Both pass screens are handled through their common base here; setEventInfo casts to the exact
// class, since each init takes its own event type.
LobbyEventLevelPass* LobbyEvent::passScreen(int slot) const {
    return slot == SLOT_LEVELUP || slot == SLOT_TREASURE_BOX ? static_cast<LobbyEventLevelPass*>(screen(slot))
                                                             : nullptr;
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

// Null is accepted and leaves no current event, so drawMain draws nothing. The event is kept as a
// plain pointer and has to stay alive while it is current.
void LobbyEvent::setEventInfo(EventInfo* event) {
    drawState = 0;
    eventInfo = event;
    if (!event) return;
    const int slot = slotOf(event->kind);
    if (slot < 0) return;
    // True means the board code has dealt with this slot, so the casts below are not tried.
    if (boardevents::initScreen(slot, screen(slot), event)) return;
    // The kind picks the slot, but the event's class is checked as well: on a mismatch the
    // dynamic_cast gives null and the screen is not initialised with it.
    if (LobbyEventAssetConsume* s = consumeScreen(slot))
        if (auto* spending = dynamic_cast<AssetConsumptionEventInfo*>(event)) s->init(spending);
    if (slot == SLOT_ROULETTE && screen(slot))
        if (auto* wheel = dynamic_cast<RouletteEventInfo*>(event)) rouletteScreen()->init(wheel);
    if (slot == SLOT_LEVELUP && screen(slot))
        if (auto* pass = dynamic_cast<LevelupEventInfo*>(event)) static_cast<LobbyEventLevelup*>(screen(slot))->init(pass);
    if (slot == SLOT_TREASURE_BOX && screen(slot))
        if (auto* pass = dynamic_cast<TreasureBoxLevelupEventInfo*>(event))
            static_cast<LobbyEventTreasureBoxLevelup*>(screen(slot))->init(pass);
}

void LobbyEvent::drawMain(unsigned char inputEnabled) {
    if (!eventInfo) return;
    const int slot = slotOf(eventInfo->kind);
    if (slot < 0) return;
    if (boardevents::drawScreen(slot, screen(slot), inputEnabled)) return;
    // At most one of these draws, as the three tests cover separate slots.
    if (LobbyEventAssetConsume* s = consumeScreen(slot)) s->drawMain(inputEnabled);
    if (LobbyEventLevelPass* s = passScreen(slot)) s->drawMain(inputEnabled);
    if (slot == SLOT_ROULETTE && rouletteScreen()) rouletteScreen()->drawMain(inputEnabled);
}

LobbyEventRoulette* LobbyEvent::rouletteScreen() const {
    return static_cast<LobbyEventRoulette*>(screen(SLOT_ROULETTE));
}
