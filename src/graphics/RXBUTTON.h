#pragma once
#include <functional>

#include "graphics/RXTicker.h"

struct SCROLL;
class RXAnimationInfo;

// One button slot of the renderer. Slots are filled in drawing order every frame and reused
// by index, so a button drawn at the same place of the order keeps its pressed look.
struct RXBUTTON {
    static constexpr int kIdle = 0;
    static constexpr int kHeld = 1;     // invisible buttons while pressed
    static constexpr int kPressed = 2;  // drawn buttons while pressed
    static constexpr int kDrawn = 0;
    static constexpr int kInvisible = 1;

    int x = 0;
    int y = 0;
    int w = 0;  // -1 when the drawn frame has no area
    int h = 0;
    int mode = kDrawn;
    int state = kIdle;
    RXTicker ticker;  // draws the button's frame and its notice dot
    float pressedTime = 0.0f;
    SCROLL* scroll = nullptr;  // the list whose window clips the button
    bool keep = false;
    bool repeat = false;   // fires again and again while held; set by the screen after drawing
    bool outside = false;  // fires on a tap anywhere on screen outside the rectangle
    std::function<void(int)> action;
    std::function<void(int)> releaseAction;

    // What registered the slot this frame, for the screen driver and for logs: whether it can
    // take input, and the animation row and frame that drew it (null and -1 when none did).
    bool active = false;
    const RXAnimationInfo* anim = nullptr;
    int row = -1;
    int frame = -1;
};
