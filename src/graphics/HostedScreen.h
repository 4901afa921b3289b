#pragma once
#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/Geometry.h"

// A screen drawn inside another screen's body (a castle building inside the castle hub, a guild
// screen inside the guild tab). The host owns it, runs init each time it opens it, calls drawMain
// every frame in its place, forwards the touches it takes and, for the back key, asks it to close
// its own popup first. A host keeps an empty one in every slot whose screen is not
// built (EmptyHostedScreen), so each of its states can be reached. Frame thread.
class HostedScreen : public RXUICanvas {
public:
    HostedScreen() = default;
    // The screen's body for this frame; input is the host's enabled flag.
    virtual void drawMain(unsigned char /*input*/) {}
    // Closes the screen's open popup; false when none was open (the back key then leaves the screen).
    virtual bool doButtonHidePopup() { return false; }
    // True only for the empty stand-in: its host then draws the bottom bar and the back key itself.
    virtual bool isEmpty() const { return false; }

protected:
    // A list just set up stands where it is (no easing in) inside its window on screen.
    static void settleList(SCROLL& list, const platform::Rect& window) {
        list.shown = list.lastTarget = list.target;
        list.windowX = window.origin.x;
        list.windowY = window.origin.y;
        list.windowW = window.size.width;
        list.windowH = window.size.height;
    }
};

// The stand-in of a slot whose screen is not built: draws nothing, takes nothing.
class EmptyHostedScreen final : public HostedScreen {
public:
    bool isEmpty() const override { return true; }
};
