#pragma once
#include "graphics/RXUICanvas.h"

class EventInfo;

// The timed events screen, made by the lobby's loading (step 44) and deleted by its release. Its screen is not
// built yet: its body is a plain frame with the bottom bar. Frame thread.
class LobbyEvent : public RXUICanvas {
public:
    LobbyEvent() = default;
    // The screen's body for the main lobby's tab, with the caller's input flag; until the
    // screen is built, a plain frame with the bottom bar.
    void drawMain(unsigned char enabled);
    // Shows that event's page (its pages come with the screen).
    void setEventInfo(EventInfo* event) { eventInfo = event; }
    EventInfo* eventInfo = nullptr;
};
