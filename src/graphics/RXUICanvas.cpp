/*
 * Keeps a screen's tickers, the black layer that dims it and the opening or closing motion of a
 * popup. showPopup and hidePopup only set a motion up; drawFade and one of getPopupScale or
 * getPopupAlpha then advance it by the renderer's frameTime on each call. The last two return true
 * just once per closing, in the call where it ends.
 */
#include "graphics/RXUICanvas.h"

#include <algorithm>

#include "engine/RXSound.h"
#include "graphics/RXGraphics.h"

namespace {

// Time steps that add up to the whole motion in exact arithmetic can fall a hair short of
// it in floats (40 steps of 3/120 s leave 0.9999996); such a remainder ends the motion in
// the frame it was meant to end, not one later.
constexpr float kEndSlack = 1e-5f;

}  // namespace

RXUICanvas::RXUICanvas() : popupEasing(std::make_unique<EASINGDATA>()) {
    RXUICanvas::init();
    graphics = RXGraphics::Instance();
    fadeDirection = 1;
    drawState = popupResult = popupArg = selectedIndex = state = stepTime = 0;
    fadeAlpha = fadeTarget = 0.0f;
    popupAnimating = false;
    popupEndScale = 1.0f;
    popupSpeed = 1.0f;
    popupScale = 0.0f;
    resetTicker();
    fadeActive = false;
}

RXUICanvas::~RXUICanvas() = default;

void RXUICanvas::init() {
    selectedIndex = 0;
    popupAnimating = false;
    popupEndScale = 1.0f;
    popupSpeed = 1.0f;
    popupScale = 0.0f;
    resetTicker();
}

// fadeActive is left as it was: if still set, the next drawFade finds direction 1 and alpha 0,
// draws nothing and clears it.
void RXUICanvas::resetUiCanvas() {
    fadeDirection = 1;
    state = stepTime = drawState = popupArg = selectedIndex = 0;
    fadeAlpha = fadeTarget = 0.0f;
    popupAnimating = false;
    popupEndScale = 1.0f;
    popupSpeed = 1.0f;
    popupScale = 0.0f;
    resetTicker();
}

void RXUICanvas::resetTicker() {
    for (RXTicker& t : tickers) t.reset(-1);
}

bool RXUICanvas::drawAni(RXAnimationInfo* ani, float x, float y, int row, RXTicker* ticker) {
    // Must come before the draw, which advances the ticker: the sound belongs to the frame about
    // to be shown. A rewind sets frameChanged, so the first frame sounds too.
    if (ani && ticker && ticker->frameChanged) {
        const RXAniFrame* f = ani->frameAt(row, ticker->frame);
        if (f && f->values[kSoundValue] > 0) RXSound::Instance()->playEffect(std::to_string(f->values[kSoundValue]));
    }
    return graphics->drawAni(ani, x, y, row, ticker);
}

// --- Fade

void RXUICanvas::resetFade(int direction, float alpha) {
    fadeAlpha = fadeTarget = direction == 1 ? 0.0f : alpha;
    fadeDirection = direction;
    fadeActive = false;
}

void RXUICanvas::setFade(int direction, float target, float speed) {
    // Repeating the current direction changes nothing, not even target or speed, so a repeated
    // call cannot restart a running fade. Direction 0 dims, 1 clears.
    if (direction == fadeDirection) return;
    fadeActive = true;
    fadeDirection = direction;
    // The floor keeps a zero or negative speed from stalling the fade.
    fadeSpeed = std::max(speed, 0.1f);
    if (direction == 0) {
        fadeAlpha = 0.0f;
        fadeTarget = 0.0f;
    } else {
        // Clearing starts from the previous target, not from the alpha reached so far.
        fadeAlpha = fadeTarget;
    }
    fadeTarget = target;
}

void RXUICanvas::drawFade() {
    if (!fadeActive) return;
    RXGraphics* g = graphics;
    g->setColor(0, 0, 0);
    // Each frame covers the share k of what remains: with k at 0.1 and a target of 0.5, alpha goes
    // 0, 0.05, 0.095. The clamp makes a long frame land on the target instead of passing it.
    const float k = std::clamp(g->frameTime * fadeSpeed, 0.0f, 1.0f);
    float a = fadeAlpha + (fadeTarget - fadeAlpha) * k;
    if (fadeDirection == 0 && a > fadeTarget) a = fadeTarget;
    fadeAlpha = a;
    g->setAlphaF(a);
    g->setClip(0.0f, 0.0f, g->width, g->height, 1);
    // A fade that has reached clear draws nothing: an invisible layer over the whole view
    // would still lie over the popup drawn after it.
    const bool visible = a * 255.0f >= 0.5f;
    if (visible && g->commonUI)
        g->drawAniOneFrame(g->commonUI, g->centerX, g->centerY, kFadeRow, 0, nullptr);
    else if (visible)
        g->fillRect(0.0f, 0.0f, g->width, g->height);
    // The approach gets ever closer to 0, so a threshold ends it. A dimming fade stays active, as
    // its layer must be drawn every frame.
    if (fadeDirection == 1 && fadeAlpha < 0.0001f) fadeActive = false;
    g->setAlphaF(1.0f);
}

// --- Popup

void RXUICanvas::startPopupEasing(bool opening) {
    if (opening)
        RXMath::setEasing(EaseInOutQuint, popupEasing.get(), 0.0f, 1.0f, 0.0f);
    else
        RXMath::setEasing(EaseInBack, popupEasing.get(), 1.0f, 0.0f, 0.0f);
}

void RXUICanvas::showPopup(int id, unsigned char) {
    resetCount = 1;
    setFade(0, kPopupDim, kPopupFadeSpeed);
    popupOpening = 1;
    popupSpeed = kPopupSpeed;
    popupAnimating = true;
    // setFade returns early when the layer is already dimmed, so the flag is set here as well.
    fadeActive = true;
    popupEndScale = 1.0f;
    startPopupEasing(true);
    popupShown = true;
    popupArg = id;
    popupItem = 0;
    popupCursor = -1;
    resetFlag = false;
    popupScale = 0.0f;
    RXSound::Instance()->playEffect("popupshow");
}

void RXUICanvas::hidePopup(int result, unsigned char clearFade, unsigned char) {
    // A second call during the closing is ignored, so the first result stands and the motion does
    // not restart.
    if (popupOpening != 1) return;
    popupAnimating = true;
    fadeActive = true;
    popupResult = result;
    popupOpening = 0;
    popupSpeed = kPopupSpeed;
    popupEndScale = 0.0f;
    startPopupEasing(false);
    // Without clearFade the direction stays 0 and the view stays dimmed; a following showPopup
    // then does not dim again from clear.
    if (clearFade) setFade(1, 0.0f, kPopupFadeSpeed);
    popupShown = false;
    popupScale = 1.0f;
}

void RXUICanvas::setPopupScale(int opening, float endScale, float speed) {
    popupAnimating = true;
    fadeActive = true;
    popupOpening = opening;
    popupSpeed = speed;
    popupEndScale = endScale;
    startPopupEasing(opening != 0);
}

bool RXUICanvas::getPopupScale() {
    if (!popupAnimating) return false;
    EASINGDATA* e = popupEasing.get();
    float step = graphics->frameTime * popupSpeed;
    // Applies only when the delay runs out within this step and progress would stop less than
    // kEndSlack short of 1: 0.9999996 qualifies, 0.9999 does not.
    if (e->delay - step < 0.0f && e->progress + step < 1.0f && e->progress + step > 1.0f - kEndSlack)
        step = 1.0f;  // the easing clamps its progress at the end
    popupScale = RXMath::getEasing(e, step);
    if (e->value == 1.0f) {
        popupAnimating = false;
        // Sets the exact end, 1 after showPopup and 0 after hidePopup, whatever the curve
        // returned.
        popupScale = popupEndScale;
        return popupOpening == 0;
    }
    return false;
}

// A linear alternative to getPopupScale that ignores popupSpeed and the easing. Opening takes a
// third of a second and leaves popupAnimating set; closing takes about half a second and clears
// it.
bool RXUICanvas::getPopupAlpha() {
    if (!popupAnimating) return false;
    const float dt = graphics->frameTime;
    if (popupOpening) {
        popupScale = std::min(popupScale + dt * 3.0f, 1.0f);
        return false;
    }
    popupScale -= dt * 2.0f;
    // Exactly 0 is not the end yet: with frames of 0.25 s the scale goes 1, 0.5, 0, and the third
    // call returns true.
    if (popupScale < 0.0f) {
        popupScale = popupEndScale;
        popupAnimating = false;
        return true;
    }
    popupScale = std::min(popupScale, 1.0f);
    return false;
}

bool RXUICanvas::procTimer() {
    // Keeps counting below zero, so the result stays true on later calls until timer is set again.
    timer -= graphics->frameTime;
    return timer < 0.0f;
}
