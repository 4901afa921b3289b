#pragma once

// One scrolling list, owned (by value) by its screen. Offsets are screen pixels along the
// list's axis: target == origin at the start, decreasing as the list scrolls toward its end.
// The drag and fling of the touch live once in the renderer; every list consumes them in its
// own per-frame step (RXGraphics::getScrollPos / getScrollPosX).
struct SCROLL {
    float backSpeed = 0.0f;  // signed step of the spring-back motion
    int origin = 0;          // offset of item 0 at the start
    int range = 0;           // how far the list can scroll
    int margin = 0;          // how far a drag may pull beyond either end
    float target = 0.0f;     // where the list is or is heading
    float shown = 0.0f;      // drawn this frame; eases toward target
    int dragBase = 0;        // target when the current drag began
    bool backMoving = false;
    int count = 0;
    int ownerValue2 = 0;
    int backTarget = 0;
    int itemSize = 0;
    int gap = 0;
    int view = 0;
    int snapIndex = 0;
    bool snap = false;
    bool locked = false;  // only eases shown; the owner clears it
    int ownerValue1 = 0;
    // The target jumped more than 50 x scale since the last frame without a drag; a tap on
    // the list's buttons is dropped while set.
    bool moved = false;
    int start = 0;
    // The list's window on screen; only buttons whose centre lies inside it can be hit.
    float windowX = 0.0f;
    float windowY = 0.0f;
    float windowW = 0.0f;
    float windowH = 0.0f;
    float speedFactor = 0.0f;
    float lastTarget = 0.0f;
};
