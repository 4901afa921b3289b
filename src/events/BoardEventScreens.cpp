/*
 * Maps three event slots to their screen classes, so that a caller can work with plain RXUICanvas
 * and EventInfo pointers. A screen from makeScreen goes through initScreen with its event before
 * drawScreen can show it. Both steps test the real class with dynamic_cast and return false on a
 * mismatch. No state is kept here, so the slot has to be passed again with its screen on each
 * call.
 */
#include "events/BoardEventScreens.h"

#include "battle/GameManager.h"
#include "frame/LobbyManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "player/WingInfo.h"

#include "events/BingoEventInfo.h"
#include "events/DiceEventInfo.h"
#include "events/LobbyEvent.h"
#include "events/LobbyEventBingo.h"
#include "events/LobbyEventDice.h"
#include "events/LobbyEventSevenDays.h"
#include "events/SevenDaysGrowthEventInfo.h"

namespace boardevents {

namespace {

// The screen of a slot and its event record, when both are of the slot's classes.
template <class Screen, class Record>
bool open(RXUICanvas* screen, EventInfo* event) {
    auto* s = dynamic_cast<Screen*>(screen);
    auto* e = dynamic_cast<Record*>(event);
    // dynamic_cast turns a null pointer into null, so a missing screen or event ends here too, and
    // init runs only with a matching pair.
    if (!s || !e) return false;
    s->init(e);
    return true;
}

template <class Screen>
bool draw(RXUICanvas* screen, unsigned char inputEnabled) {
    auto* s = dynamic_cast<Screen*>(screen);
    // A screen that holds no event is refused, so drawMain is not reached before an event is set.
    if (!s || !s->event) return false;
    s->drawMain(inputEnabled);
    return true;
}

}  // namespace

bool hasScreen(int slot) {
    return slot == LobbyEvent::SLOT_DICE || slot == LobbyEvent::SLOT_SEVEN_DAYS || slot == LobbyEvent::SLOT_BINGO;
}

// The object comes from plain new and no pointer to it is kept here, so the caller has to delete
// it. A new slot needs a branch here and in hasScreen, initScreen and drawScreen.
RXUICanvas* makeScreen(int slot) {
    if (slot == LobbyEvent::SLOT_DICE) return new LobbyEventDice();
    if (slot == LobbyEvent::SLOT_SEVEN_DAYS) return new LobbyEventSevenDays();
    if (slot == LobbyEvent::SLOT_BINGO) return new LobbyEventBingo();
    return nullptr;
}

bool initScreen(int slot, RXUICanvas* screen, EventInfo* event) {
    if (slot == LobbyEvent::SLOT_DICE) return open<LobbyEventDice, DiceEventInfo>(screen, event);
    if (slot == LobbyEvent::SLOT_SEVEN_DAYS) return open<LobbyEventSevenDays, SevenDaysGrowthEventInfo>(screen, event);
    if (slot == LobbyEvent::SLOT_BINGO) return open<LobbyEventBingo, BingoEventInfo>(screen, event);
    return false;
}

bool drawScreen(int slot, RXUICanvas* screen, unsigned char inputEnabled) {
    if (slot == LobbyEvent::SLOT_DICE) return draw<LobbyEventDice>(screen, inputEnabled);
    if (slot == LobbyEvent::SLOT_SEVEN_DAYS) return draw<LobbyEventSevenDays>(screen, inputEnabled);
    if (slot == LobbyEvent::SLOT_BINGO) return draw<LobbyEventBingo>(screen, inputEnabled);
    return false;
}

void drawPrizeIcon(const platform::Vec2& at, int item, float scale) {
    if (item <= 0) return;
    LobbyManager* lobby = LobbyManager::Instance();
    constexpr int kKindWing = 11;
    if (GameManager::getDataKind(item) == kKindWing) {
        PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
        if (WingInfo* wing = profile ? profile->findWingInfo(item) : nullptr)
            lobby->drawWingIcon(at, static_cast<int>(wing->get(WingInfo::ICON).get().get()), scale, 1, 0, 0);
        // A wing returns here even when the profile or its record is missing: nothing is drawn,
        // with no fall back to the item icon.
        return;
    }
    lobby->drawItemIcon(at, item, scale, 1, 0, nullptr);
}

}  // namespace boardevents
