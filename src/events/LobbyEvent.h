#pragma once
#include <array>

#include "graphics/RXUICanvas.h"

class EventInfo;
class EventManager;
class LobbyEventAssetConsume;
class LobbyEventLevelPass;
class LobbyEventRoulette;
struct RXAnimationInfo;

// The event tab's host (main lobby tab 16): one screen per event kind that has one, made
// once from the events present when the lobby loads (kinds 10 to 18 share one), the opened
// event handed to its screen and each frame's drawing forwarded to it. Draws nothing of its
// own; leaving is always the sub-screen's. An event of a kind without a screen (or whose
// class does not match its kind) draws nothing. Frame thread.
class LobbyEvent : public RXUICanvas {
public:
    // The slots, by the kinds they serve (kinds 2 and 3 have none).
    enum Slot : int {
        SLOT_ROULETTE = 0,      // kind 0
        SLOT_SEVEN_DAYS = 1,    // kind 1
        SLOT_LEVELUP = 2,       // kind 4
        SLOT_TREASURE_BOX = 3,  // kind 5
        SLOT_DICE = 4,          // kind 6
        SLOT_CONSUME_A = 5,     // kind 7
        SLOT_BINGO = 6,         // kind 8
        SLOT_CONSUME_B = 7,     // kind 9
        SLOT_CONSUME_C = 8,     // kinds 10 to 18
        kSlots = 9
    };
    // The slot of a kind, -1 for a kind without one.
    static int slotOf(int kind);
    // A slot whose screen this build has (the others stay empty: their kinds are not reachable).
    static bool hasScreen(int slot);

    LobbyEvent();
    ~LobbyEvent() override;
    LobbyEvent(const LobbyEvent&) = delete;
    LobbyEvent& operator=(const LobbyEvent&) = delete;

    // Takes the event manager and sets the lobby origin; the main lobby calls it on entering
    // the tab, just before setEventInfo.
    void init() override;
    void paint() override;
    // Makes the event current and initialises its kind's screen with it.
    void setEventInfo(EventInfo* event);
    // The current event's screen, with the main lobby's input flag.
    void drawMain(unsigned char inputEnabled);

    // The screen in a slot (null while empty), for the main lobby and tests.
    RXUICanvas* screen(int slot) const { return m_screens[static_cast<std::size_t>(slot)]; }
    LobbyEventAssetConsume* consumeScreen(int slot) const;
    // The level pass (slot 2) or treasure-box pass (slot 3) screen, null for other slots.
    LobbyEventLevelPass* passScreen(int slot) const;
    // The roulette screen (slot 0), null while empty.
    LobbyEventRoulette* rouletteScreen() const;

    EventInfo* eventInfo = nullptr;
    EventManager* eventManager = nullptr;
    RXAnimationInfo* menuUnitAni = nullptr;
    RXAnimationInfo* menuAni = nullptr;
    RXAnimationInfo* menu1Ani = nullptr;
    RXAnimationInfo* boxAni = nullptr;

private:
    std::array<RXUICanvas*, kSlots> m_screens{};
};
