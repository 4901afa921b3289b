#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/RXMath.h"
#include "graphics/RXTicker.h"
#include "platform/Geometry.h"

class RXAnimationInfo;
class RXGraphics;

// The base of every screen, popup layer and drawing manager: its place in the frame's paint
// and touch dispatch, a state and a sub-state, a full-screen fade overlay, the open and close
// motion of the screen's popup (a scale eased over a third of a second), a countdown timer.
// Screens are made once and reused through resetUiCanvas. Frame thread only.
class RXUICanvas {
public:
    static constexpr float kPopupSpeed = 3.0f;
    static constexpr float kPopupDim = 0.8f;
    static constexpr float kPopupFadeSpeed = 8.0f;
    static constexpr int kFadeRow = 123;
    static constexpr int kTickers = 20;
    // The frame value that names a frame's sound cue.
    static constexpr int kSoundValue = 19;

    RXUICanvas();
    RXUICanvas(const RXUICanvas&) = delete;
    RXUICanvas& operator=(const RXUICanvas&) = delete;

    // The dispatch slots, in this order; screens override the first seven as they need.
    virtual ~RXUICanvas();
    virtual void init();
    virtual void release() {}
    virtual void setState(int s) { state = s; }
    virtual void paint() {}
    virtual void touchPressEvent(float, float, int) {}
    virtual void touchReleaseEvent(float, float, int) {}
    virtual void touchMoveEvent(float, float, int) {}
    // Stops the fade at once: alpha and target 0 when clearing (1), else alpha.
    virtual void resetFade(int direction, float alpha);
    // Starts a fade; the direction already in force is ignored, so a screen clears (1)
    // before it can darken (0) again.
    virtual void setFade(int direction, float target, float speed);
    // Draws the overlay where the screen's dimming belongs and moves its alpha.
    virtual void drawFade();
    // Opens the screen's popup: dims the screen behind, eases the scale 0 -> 1, plays the
    // popup sound.
    virtual void showPopup(int id, unsigned char unused);
    // Starts the close motion and keeps result for the screen; only while a popup is open.
    virtual void hidePopup(int result, unsigned char clearFade, unsigned char unused);

    void resetUiCanvas();
    void resetTicker();
    // One frame of the popup motion; true once, in the frame a close motion ends.
    bool getPopupScale();
    // The same for a popup that fades instead of scaling.
    bool getPopupAlpha();
    void setPopupScale(int opening, float endScale, float speed);
    void setTimer(float seconds) { timer = seconds; }
    // Counts the frame time off the timer; true while it is below 0.
    bool procTimer();
    // Plays the sound cue of the frame the ticker turned to in its last advance, then draws
    // the row (RXGraphics::drawAni); true when a play ends.
    bool drawAni(RXAnimationInfo* ani, float x, float y, int row, RXTicker* ticker);
    bool drawAni(RXAnimationInfo* ani, const platform::Vec2& p, int row, RXTicker* ticker) {
        return drawAni(ani, p.x, p.y, row, ticker);
    }

    int popupCursor = 0;
    RXGraphics* graphics = nullptr;
    bool popupShown = false;
    std::array<RXTicker, kTickers> tickers;
    int state = 0;
    int drawState = 0;
    int popupResult = 0;
    int stepTime = 0;
    int popupArg = 0;
    int selectedIndex = 0;
    // The item the open popup shows in detail (the opened mail, the opened help entry).
    int popupItem = 0;
    std::string text0;
    std::string text1;
    std::unique_ptr<EASINGDATA> popupEasing;
    bool fadeActive = false;
    int fadeDirection = 1;  // 0 darkening toward the target, 1 clearing
    float fadeSpeed = 0.0f;
    float fadeAlpha = 0.0f;
    float fadeTarget = 0.0f;
    bool popupAnimating = false;
    int popupOpening = 0;  // 1 while opening or open, 0 while closing or closed
    float popupSpeed = 1.0f;
    float popupScale = 0.0f;  // screens multiply their popup drawing by it
    float popupEndScale = 1.0f;
    bool resetFlag = false;  // cleared by showPopup
    int resetCount = 0;      // set to 1 by showPopup
    float timer = 0.0f;

private:
    void startPopupEasing(bool opening);
};
