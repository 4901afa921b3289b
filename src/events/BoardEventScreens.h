#pragma once
#include "platform/Geometry.h"

class EventInfo;
class RXUICanvas;

// The event host's hooks for the screens of the dice board (slot 4), bingo (slot 6) and
// seven-day growth (slot 1) events: the host asks here for the screen of a slot, hands it the
// opened event and each frame. Frame thread.
namespace boardevents {

// A slot these hooks serve with a screen.
bool hasScreen(int slot);
// A new screen for the slot, or null for a slot they do not serve.
RXUICanvas* makeScreen(int slot);
// Opens the event on the slot's screen; false when the screen or the event is not theirs.
bool initScreen(int slot, RXUICanvas* screen, EventInfo* event);
// One frame of the slot's screen; false when the screen is not theirs.
bool drawScreen(int slot, RXUICanvas* screen, unsigned char inputEnabled);

// A prize's icon: the item icon, or for a wing (which has none of its own) the wing's icon
// from the player's wing records. Nothing for an id of 0 or below.
void drawPrizeIcon(const platform::Vec2& at, int item, float scale);

}  // namespace boardevents
