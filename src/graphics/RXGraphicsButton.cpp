// The renderer's per-frame buttons, the touch of the frame and the hit test.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/RXSound.h"
#include "graphics/RXGraphics.h"

// Screens register their buttons anew each frame in a fixed table, drawing them as they go, and
// the touch handlers record the phase and points of the finger. getToucButtonIdx then joins the
// two: it ties a touch to the button under its press and runs that button's action on release or
// while held. resetButton empties the table for the next frame but leaves each slot's identity,
// ticker and pressed state, so looks and animations carry over by slot. Buttons must be registered
// before the hit test runs. A second table of rectangles, keyed by id, keeps its own mark of the
// touch that pressed each one.
int RXGraphics::truncToInt(float v) {
    if (std::isnan(v)) return 0;
    // Casting a float that doesn't fit an int is undefined, hence the limits. The constant rounds
    // to 2147483648 as a float, so the comparison catches exactly the values that are too big; the
    // next lower float still fits.
    if (v >= 2147483647.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

// --- Registration

// A slot's ticker belongs to the button drawn in it: a slot that takes another button than
// it held the frame before starts that button's animation (and its notice dot's) from the
// beginning, so a frame never shows a phase left by whatever used the slot earlier (the
// title's buttons, a popup's for a while).
bool RXGraphics::holdsButton(const RXBUTTON& b, const RXAnimationInfo* anim, int row, int frame) {
    return b.anim == anim && b.row == row && b.frame == frame;
}

RXBUTTON* RXGraphics::nextButtonSlot() {
    // The table is fixed: a screen drawing more than it holds loses the extra buttons for
    // the frame, never memory behind the table.
    if (buttonCount >= kButtonSlots) {
        ++refusedButtons;
        return nullptr;
    }
    // The count isn't advanced here. The caller does that once the slot is filled, so two calls in
    // a row without it return the same slot.
    return &buttons[static_cast<std::size_t>(buttonCount)];
}

// Draws a button and registers its touch area. The look comes from the state the last hit test
// left in the slot. The result isn't null even when the table is full, so callers may set fields
// on it directly.
RXBUTTON* RXGraphics::drawButton(RXAnimationInfo* anim, int row, int frame, int pressedFrame, const platform::Vec2& pos,
                                 std::function<void(int)> action, bool active, SCROLL* scroll, unsigned char dot,
                                 unsigned char gray, unsigned char pressOffsetOn) {
    const float px = static_cast<float>(truncToInt(pos.x));
    const float py = static_cast<float>(truncToInt(pos.y));
    // A frame without an area gives a rectangle no point can hit.
    int x = truncToInt(px - 1.0f), y = truncToInt(py - 1.0f), w = -1, h = -1;
    const RXAniFrame* f = anim ? anim->frameAt(row, frame) : nullptr;
    if (f && f->areaCount > 0 && !f->areas.empty()) {
        const AREAINFO& a = f->areas[0];
        const float s = aniSize;
        // Area corners are in animation units, relative to the button's position. With x1 = -50,
        // x2 = 50, a scale of 0.5 and px = 200, the touch area starts at 175 and is 50 wide.
        x = truncToInt(a.x1 * s + px);
        y = truncToInt(a.y1 * s + py);
        w = truncToInt((a.x2 - a.x1) * s);
        h = truncToInt((a.y2 - a.y1) * s);
    }

    RXBUTTON* slot = nextButtonSlot();
    const bool registered = slot != nullptr;
    // With the table full the button is still drawn, but through spareButton, which lies outside
    // the range the hit test walks. Its state is forced to idle because no touch can belong to it.
    RXBUTTON* b = registered ? slot : &spareButton;
    if (!registered) b->state = RXBUTTON::kIdle;
    if (registered && !holdsButton(*b, anim, row, frame)) b->ticker.reset(-1);

    // The dot sits on the area's top right corner. It is computed from the locals, as the branch
    // for inactive buttons zeroes the rectangle in the slot.
    const platform::Vec2 dotAt(static_cast<float>(x + w), static_cast<float>(y));
    if (gray || !active || holdButtons) {
        if (gray) shaderType = 1;
        drawAniOneFrame(anim, px, py, row, frame, &b->ticker);
        // The action is still stored below, so it is the empty rectangle that keeps touches away:
        // with a width of 0 no point lies strictly between the edges. outside has to be cleared as
        // well, or every point on screen would count as a hit.
        b->x = b->y = b->w = b->h = 0;
        b->mode = RXBUTTON::kDrawn;
        b->scroll = scroll;
        b->repeat = false;
        b->outside = false;
        b->active = false;
        if (dot && !gray) drawButtonDot(b, dotAt);
        shaderType = 0;
    } else {
        if (b->state == RXBUTTON::kIdle) {
            drawAniOneFrame(anim, px, py, row, frame, &b->ticker);
        } else if (b->state == RXBUTTON::kHeld || b->state == RXBUTTON::kPressed) {
            // A button without a pressed frame of its own sinks a little instead.
            const float down = pressedFrame == frame && pressOffsetOn ? pressOffset : 0.0f;
            drawAniOneFrame(anim, px, py + down, row, pressedFrame, &b->ticker);
        }
        b->x = x;
        b->y = y;
        b->w = w;
        b->h = h;
        b->mode = RXBUTTON::kDrawn;
        b->scroll = scroll;
        // Registration clears repeat each frame, so a caller that wants a button to fire while
        // held must set it again on the returned pointer.
        b->repeat = false;
        b->outside = false;
        b->active = true;
        if (dot) drawButtonDot(b, dotAt);
    }
    if (registered) ++buttonCount;
    b->action = std::move(action);
    // The identity is written last, because holdsButton above has to compare with what the slot
    // held in the previous frame.
    b->anim = anim;
    b->row = row;
    b->frame = frame;
    return b;
}

RXBUTTON* RXGraphics::drawButton(RXAnimationInfo* anim, int row, int frame, const platform::Vec2& pos,
                                 std::function<void(int)> action, const ButtonOptions& options) {
    // Without a pressedFrame option the pressed look uses the same frame, which is the case where
    // pressOffset makes the button sink.
    return drawButton(anim, row, frame, options.pressedFrame.value_or(frame), pos, std::move(action), options.active,
                      options.scroll, options.dot, options.gray, options.pressOffset);
}

RXBUTTON* RXGraphics::drawTaggedButton(const char* tag, RXAnimationInfo* anim, int row, int frame,
                                       const platform::Vec2& pos, std::function<void(int)> action,
                                       const ButtonOptions& options) {
    // The scope object needs its name: an unnamed temporary would be destroyed at the end of this
    // line, before the button is drawn.
    DrawTag scope(this, tag);
    return drawButton(anim, row, frame, pos, std::move(action), options);
}

RXBUTTON* RXGraphics::drawButtonCenter(RXAnimationInfo* anim, int row, int frame, std::function<void(int)> action,
                                       bool active, SCROLL* scroll, unsigned char dot, unsigned char gray) {
    return drawButton(anim, row, frame, frame, platform::Vec2(centerX, centerY), std::move(action), active, scroll, dot,
                      gray, 1);
}

// Places an invisible button over the first area of an animation frame, without drawing that
// frame. Returns null when the frame has no area, when the button is inactive or held back, and
// when the table is full.
RXBUTTON* RXGraphics::drawEmptyButton(RXAnimationInfo* anim, int row, int frame, int, const platform::Vec2& pos,
                                      std::function<void(int)> action, bool active, SCROLL* scroll, bool dot,
                                      unsigned char keep, unsigned char outside) {
    const RXAniFrame* f = anim ? anim->frameAt(row, frame) : nullptr;
    if (!f || f->areaCount == 0 || f->areas.empty()) return nullptr;
    const AREAINFO& a = f->areas[0];
    const float s = aniSize;
    const int x = truncToInt(pos.x + a.rect.x * s);
    const int y = truncToInt(pos.y + a.rect.y * s);
    const int w = truncToInt(a.rect.width * s);
    const int h = truncToInt(a.rect.height * s);
    // This must be read before the call below, which advances buttonCount and overwrites the
    // slot's identity with null and -1. The bound matters too, since a full table has no slot at
    // this index.
    const bool same = buttonCount < kButtonSlots &&
                      holdsButton(buttons[static_cast<std::size_t>(buttonCount)], anim, row, frame);
    RXBUTTON* b = drawEmptyButton(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                  static_cast<float>(h), std::move(action), active, scroll, keep, outside);
    if (b && !same) b->ticker.reset(-1);
    if (b) {
        b->anim = anim;
        b->row = row;
        b->frame = frame;
    }
    // b may be null here. The dot is then still drawn, as a still picture without a ticker.
    if (dot) drawButtonDot(b, platform::Vec2(static_cast<float>(x + w), static_cast<float>(y)));
    return b;
}

// Dots appear one after another, numbered by their order in the frame. The third, at full alpha,
// starts when screenClock passes 0.3, invisible and at double size; it is opaque at 0.8 and down
// to normal size at 1.3.
void RXGraphics::drawButtonDot(RXBUTTON* button, const platform::Vec2& pos) {
    if (!commonUI) return;
    const int n = ++dotCount;
    const float c = screenClock;
    const float size = aniSize;
    const float alpha = alphaF;
    const int shader = shaderType;
    setAniSize(size * std::max(0.1f * static_cast<float>(n) - c + 2.0f, 1.0f));
    setAlphaF(std::clamp(2.0f * alpha * (c - 0.1f * static_cast<float>(n)), 0.0f, 1.0f));
    shaderType = 0;
    // With a button, its ticker drives the dot's animation. Without one, the objects of the row's
    // first frame are drawn singly.
    if (button) {
        drawAni(commonUI, pos, kNoticeDotRow, &button->ticker);
    } else if (const RXAniFrame* f = commonUI->frameAt(kNoticeDotRow, 0)) {
        for (std::size_t i = 0; i < f->objects.size(); ++i)
            drawAniOneObj(commonUI, pos.x, pos.y, kNoticeDotRow, 0, static_cast<int>(i), nullptr);
    }
    // Size, alpha and shader belong to the renderer as a whole, so they are put back; a changed
    // aniSize would also alter the touch areas of the buttons that follow.
    setAniSize(size);
    setAlphaF(alpha);
    shaderType = shader;
}

RXBUTTON* RXGraphics::drawEmptyButton(float x, float y, float w, float h, std::function<void(int)> action, bool active,
                                      SCROLL* scroll, unsigned char keep, unsigned char outside) {
    // Unlike drawButton, an inactive button takes no slot here, so the buttons after it move down
    // by one. takerSlot copes with such shifts in the middle of a touch.
    if (!active || holdButtons) return nullptr;
    RXBUTTON* b = nextButtonSlot();
    if (!b) return nullptr;
    b->x = truncToInt(x);
    b->y = truncToInt(y);
    b->w = truncToInt(w);
    b->h = truncToInt(h);
    b->mode = RXBUTTON::kInvisible;
    b->scroll = scroll;
    b->keep = keep != 0;
    b->repeat = false;
    b->outside = outside != 0;
    b->action = std::move(action);
    b->active = true;
    // No animation stands behind this button, so its slot gets an identity that no drawn button
    // matches. The overload taking an animation fills in the real one afterwards.
    b->anim = nullptr;
    b->row = -1;
    b->frame = -1;
    ++buttonCount;
    return b;
}

RXBUTTON* RXGraphics::drawEmptyButton(float x, float y, float w, float h, bool active, SCROLL* scroll,
                                      unsigned char keep, unsigned char outside) {
    // Without an action the button ignores touches until the caller sets one, or sets repeat, on
    // the returned pointer.
    return drawEmptyButton(x, y, w, h, nullptr, active, scroll, keep, outside);
}

// Prepares the table for a new frame. anim, row, frame and the ticker are left in place on
// purpose: holdsButton compares with them to decide whether an animation goes on or starts again.
void RXGraphics::resetButton() {
    for (int i = 0; i < buttonCount; ++i) {
        RXBUTTON& b = buttons[static_cast<std::size_t>(i)];
        // A drawn button keeps its pressed look into the next frame's registration.
        if (b.mode == RXBUTTON::kDrawn && b.state != RXBUTTON::kPressed) b.state = RXBUTTON::kIdle;
        b.action = nullptr;
        b.releaseAction = nullptr;
        b.keep = false;
        b.scroll = nullptr;
    }
    spareButton.action = nullptr;
    spareButton.releaseAction = nullptr;
    buttonCount = 0;
    refusedButtons = 0;
    backAction = nullptr;
    dotCount = 0;
}

void RXGraphics::setBackButtonAction(std::function<void(int)> action, unsigned char set) {
    // A zero flag leaves the action set earlier in place; it doesn't clear it.
    if (set) backAction = std::move(action);
}

void RXGraphics::setButtonAction(RXBUTTON* button, std::function<void(int)> action) {
    if (button) button->action = std::move(action);
}

void RXGraphics::setButtonAction(int slot, std::function<void(int)> action) {
    // Slots at or above buttonCount hold leftovers of earlier frames, so they are refused.
    if (slot >= 0 && slot < buttonCount) buttons[static_cast<std::size_t>(slot)].action = std::move(action);
}

void RXGraphics::setButtonReleaseAction(RXBUTTON* button, std::function<void(int)> action) {
    if (button) button->releaseAction = std::move(action);
}

// --- Touch

void RXGraphics::setTouchInfo(int phase, int x, int y) {
    // The phases are 0 for a press, 2 for a move, 1 for a release and -1 for none. Each event
    // overwrites both points, so touchStart doesn't keep where the finger went down; pressPoint
    // does.
    touchStart = touchPoint = platform::Vec2(static_cast<float>(x), static_cast<float>(y));
    touchPhase = phase;
    if (phase == 0) {
        repeatCountdown = 0.1f;
        repeatInterval = 0.2f;
        repeatFired = false;
    }
}

void RXGraphics::resetTouchInfo() {
    touchPhase = -1;
    // What is left of a touch in progress reaches nothing.
    touchTaker = TouchTaker{};
    // With pressSeen set, the hit test neither picks a new button nor falls back to the one under
    // the finger. That lasts until touchPressed puts in a fresh TouchTaker.
    touchTaker.pressSeen = true;
    for (RXBUTTON& b : buttons) {
        if (b.mode == RXBUTTON::kInvisible)
            b.state = RXBUTTON::kIdle;
        else if (b.state != RXBUTTON::kPressed)
            b.state = RXBUTTON::kIdle;
    }
    touchMenuWork = false;
}

void RXGraphics::cancelTouch() { resetTouchInfo(); }

// Reading the flag clears it, so one caller gets it. While holdButtons is set the flag is left as
// it is.
bool RXGraphics::getTouchMenuWork() {
    if (holdButtons || !touchMenuWork) return false;
    touchMenuWork = false;
    return true;
}

void RXGraphics::touchPressed(float x, float y) {
    pressPoint = platform::Vec2(x, y);
    // A fresh taker makes the next hit test choose a button for this touch; without it the touch
    // would stay tied to the previous one's.
    touchTaker = TouchTaker{};
    resetScrollVelocity();
    setTouchInfo(0, truncToInt(x), truncToInt(y));
    hitPoint = platform::Vec2(x, y);
}

void RXGraphics::touchMoved(float x, float y, float msSincePress) {
    const platform::Vec2 point(x, y);
    // The distance is measured from the previous event, not from the press, so it must be taken
    // before setTouchInfo replaces touchPoint.
    const float dx = std::fabs(x - touchPoint.x);
    const float dy = std::fabs(y - touchPoint.y);
    if (dx > kScrollStartDelta || dy > kScrollStartDelta) {
        onScroll(pressPoint, point);
        resetScrollVelocity();
    }
    if (dx > kFlingDelta || dy > kFlingDelta) onFling(msSincePress);
    setTouchInfo(2, truncToInt(x), truncToInt(y));
    hitPoint = point;
}

void RXGraphics::touchReleased(float x, float y) {
    // A finger lifted more than kTapSlop from its press on either axis gets the point kNoHit.
    // Phase 1 is still set, so the hit test runs for the release and can end the drag of a list.
    if (std::fabs(x - pressPoint.x) > kTapSlop || std::fabs(y - pressPoint.y) > kTapSlop)
        hitPoint = platform::Vec2(kNoHit, kNoHit);
    setTouchInfo(1, truncToInt(x), truncToInt(y));
    resetScroll();
}

// --- Hit test

bool RXGraphics::buttonUnderPoint(const RXBUTTON& b, platform::Vec2 p) const {
    // The edges themselves don't count: a button at x = 100 with a width of 50 is hit between 100
    // and 150, but not at either. With outside set the test turns round and accepts any point on
    // screen that isn't inside.
    const float bx = static_cast<float>(b.x), by = static_cast<float>(b.y);
    const bool inside =
        bx < p.x && p.x < bx + static_cast<float>(b.w) && by < p.y && p.y < by + static_cast<float>(b.h);
    if (!b.outside) return inside;
    const bool onScreen = 0.0f < p.x && p.x < width && 0.0f < p.y && p.y < height;
    return onScreen && !inside;
}

void RXGraphics::playButtonSound() { RXSound::Instance()->playEffect("button"); }

void RXGraphics::holdRepeatStep(RXBUTTON& b) {
    // Runs once per hit test while the finger stays on a repeating button, and fires when the
    // countdown drops below zero. repeatFired then tells the release that the action has already
    // run.
    repeatCountdown -= repeatFrameTime;
    if (repeatCountdown >= 0.0f) return;
    if (b.action) {
        // A copy runs: the action may empty the table, and with it this slot's function.
        std::function<void(int)> action = b.action;
        action(-1);
        repeatFired = true;
        playButtonSound();
    }
    repeatInterval = std::max(repeatInterval - 0.05f, 0.3f);
    repeatCountdown = repeatInterval;
}

// In a scrolling list both the finger and the button's centre must lie in the window. With a
// window from y = 100 to 400, a button at y = 380 with a height of 50 has its centre at 405, so
// even its visible strip takes no touch.
bool RXGraphics::buttonTakesPoint(const RXBUTTON& b, platform::Vec2 p) const {
    if (!(b.action || b.repeat) || !buttonUnderPoint(b, p)) return false;
    if (!b.scroll) return true;
    const SCROLL& s = *b.scroll;
    const float cx = static_cast<float>(b.x + b.w / 2);
    const float cy = static_cast<float>(b.y + b.h / 2);
    auto inWindow = [&s](float x, float y) {
        return s.windowX < x && x < s.windowX + s.windowW && s.windowY < y && y < s.windowY + s.windowH;
    };
    return inWindow(cx, cy) && inWindow(p.x, p.y);
}

// Finds the button that owns the touch in the current frame's table, or returns -1 if the press
// hit none or the button is gone or inactive now.
int RXGraphics::takerSlot() const {
    const TouchTaker& t = touchTaker;
    if (!t.pressSeen || t.slot < 0 || !t.action) return -1;
    auto same = [&](int i) {
        // Comparing target types tells apart lambdas written at different places. Buttons
        // registered by one lambda in a loop share a type, which is why the pressed slot is tried
        // first and the press point decides after that.
        const RXBUTTON& b = buttons[static_cast<std::size_t>(i)];
        // Buttons no animation drew are told apart by the code that registered them.
        return b.active && b.anim == t.anim && b.row == t.row && b.frame == t.frame && b.mode == t.mode &&
               b.action.target_type() == *t.action;
    };
    if (t.slot < buttonCount && same(t.slot)) return t.slot;
    // Buttons registered before it may come or go while the finger is down (a skill that can no
    // longer cast as the wave ends): the touch stays with its button where it was pressed.
    for (int i = buttonCount - 1; i >= 0; --i)
        if (same(i) && buttonUnderPoint(buttons[static_cast<std::size_t>(i)], pressPoint)) return i;
    return -1;
}

// Chooses the owner of a new touch, finds that owner in this frame's table, then acts on the
// phase. The phase stays at 0 or 2 between events, so a finger resting on a repeating button is
// served on every call.
void RXGraphics::getToucButtonIdx() {
    // Both are copied first, since the actions run below may cancel the touch or start another
    // state.
    const bool release = touchPhase == 1;
    const platform::Vec2 p = hitPoint;
    // Searching from the end gives the button registered last, the one drawn on top, precedence
    // where buttons overlap.
    auto topmostAt = [this](platform::Vec2 at) {
        for (int i = buttonCount - 1; i >= 0; --i)
            if (buttonTakesPoint(buttons[static_cast<std::size_t>(i)], at)) return i;
        return -1;
    };
    // The first frame after a press decides which button the whole touch belongs to.
    if (!holdButtons && !touchTaker.pressSeen && (touchPhase == 0 || touchPhase == 2)) {
        TouchTaker t;
        t.pressSeen = true;
        // The press point is used rather than the current one, because the finger may have moved
        // before this first hit test. A press on empty ground is recorded as -1, and such a touch
        // takes no button even if it slides onto one.
        t.slot = topmostAt(pressPoint);
        if (t.slot >= 0) {
            const RXBUTTON& b = buttons[static_cast<std::size_t>(t.slot)];
            t.anim = b.anim;
            t.row = b.row;
            t.frame = b.frame;
            t.mode = b.mode;
            // Keeping the address is sound although resetButton destroys the function itself: type
            // information lives as long as the program.
            t.action = &b.action.target_type();
        }
        touchTaker = t;
    }
    if (!touchMenuWork && !holdButtons && buttonCount > 0 && touchPhase >= 0) {
        // A release no frame saw the press of goes to the topmost button under it; any other
        // phase reaches the touch's own button only while the finger is on it.
        int slot = touchTaker.pressSeen ? takerSlot() : topmostAt(p);
        if (release && slot >= 0) {
            // A drag of the button's list ends as a drag, wherever the finger left the list.
            SCROLL* list = buttons[static_cast<std::size_t>(slot)].scroll;
            if (list && list->moved) {
                list->moved = false;
                cancelTouch();
                slot = -1;
            }
        }
        // Off its button the touch has no effect, and the loop below returns the button to idle.
        // The owner isn't forgotten, so a finger that comes back and lifts there, within kTapSlop
        // of the press, still runs the action.
        if (slot >= 0 && !buttonTakesPoint(buttons[static_cast<std::size_t>(slot)], p)) slot = -1;
        for (int i = 0; i < buttonCount; ++i)
            if (i != slot) buttons[static_cast<std::size_t>(i)].state = RXBUTTON::kIdle;
        if (slot >= 0) {
            RXBUTTON& b = buttons[static_cast<std::size_t>(slot)];
            if (touchPhase == 2) {
                if (b.repeat) holdRepeatStep(b);
            } else if (touchPhase == 0) {
                if (b.mode == RXBUTTON::kInvisible) {
                    b.state = RXBUTTON::kHeld;
                } else {
                    b.state = RXBUTTON::kPressed;
                    b.pressedTime = 0.0f;
                }
                if (b.repeat) {
                    if (b.scroll && b.scroll->moved) {
                        b.scroll->moved = false;
                        cancelTouch();
                    } else {
                        holdRepeatStep(b);
                    }
                }
            } else if (touchPhase == 1) {
                // Written before the action runs, because the action may empty or refill the
                // table, and b would then be another button.
                b.state = RXBUTTON::kIdle;
                if (tutorialMode) tutorialTapped = true;
                // Set while the action runs, so that a nested hit test started by it doesn't fire
                // a second button.
                touchMenuWork = true;
                if (b.repeat && repeatFired) {
                    // The hold already fired it; lifting the finger is part of that hold.
                } else if (b.scroll && b.scroll->moved) {
                    b.scroll->moved = false;
                    cancelTouch();
                } else if (b.action) {
                    // A copy again, for the reason given in holdRepeatStep.
                    std::function<void(int)> action = b.action;
                    action(-1);
                    playButtonSound();
                }
                touchMenuWork = false;
                // The slot is checked once more as the action may have emptied the table. Release
                // actions run for repeating buttons alone; on others a stored one has no effect.
                if (slot < buttonCount && b.repeat && b.releaseAction) {
                    std::function<void(int)> releaseAction = b.releaseAction;
                    releaseAction(-1);
                }
            }
        }
    }
    // A release is handled in its own frame only, whether or not anything took it; and a
    // release that ran nothing must not leave the hit test idle.
    if (release) {
        touchMenuWork = false;
        // The phase is compared again so that a cancel, or a new press set by an action, isn't
        // overwritten.
        if (touchPhase == 1) touchPhase = -1;
    }
}

// --- Draw-state operations next to the buttons

void RXGraphics::setAniColor(int rgb) {
    // Channels are divided by 256, so 0xFF8000 gives about 0.996, 0.5 and 0. Full white switches
    // the tint off instead of multiplying by slightly less than 1.
    tint[0] = static_cast<float>((rgb >> 16) & 0xFF) / 256.0f;
    tint[1] = static_cast<float>((rgb >> 8) & 0xFF) / 256.0f;
    tint[2] = static_cast<float>(rgb & 0xFF) / 256.0f;
    tintOn = rgb != 0xFFFFFF;
}

void RXGraphics::setAniParts(int i, int v) {
    if (i >= 0 && i < kAniParts) aniParts[static_cast<std::size_t>(i)] = v;
}

// Narrows the wanted rectangle to the clip already in force. With a current clip from x = 100 to
// 300, asking for x = 50 and a width of 100 gives x = 100 and a width of 50.
void RXGraphics::setClip2(float x, float y, float w, float h) {
    // The stored clip edges are scaled by clipFactor while the arguments are not, so they are
    // divided back; a factor of 0 counts as 1 to avoid dividing by zero.
    const float f = clipFactor != 0.0f ? clipFactor : 1.0f;
    const float l = clipLeft / f, t = clipTop / f, r = clipRight / f, b = clipBottom / f;
    if (l > x) {
        // The width shrinks before x moves, as the amount is taken from the old x.
        w -= l - x;
        x = l;
    }
    if (r < x + w) w = r - x;
    if (t > y) {
        h = std::max(h - (t - y), 0.0f);
        y = t;
    }
    if (b < y + h) h = b - y;
    setClip(x, y, w, h, 0);
}

void RXGraphics::recoverClip() { setClip(savedClip[0], savedClip[1], savedClip[2], savedClip[3], 0); }

// --- Button rectangles

void RXGraphics::resetButtonRect() {
    for (ButtonRect& r : buttonRects) r.id = -1;
    buttonRectCount = 0;
}

void RXGraphics::setButtonRect(int id, float cx, float cy, float w, float h) {
    ButtonRect* r = nullptr;
    // An id already in the table is updated in place and keeps its touchMark, so a press survives
    // the rectangle being set again. Only a new entry starts unmarked.
    for (int i = 0; i < buttonRectCount; ++i)
        if (buttonRects[static_cast<std::size_t>(i)].id == id) r = &buttonRects[static_cast<std::size_t>(i)];
    if (!r) {
        if (buttonRectCount >= kButtonRects) return;  // full: the table is fixed
        r = &buttonRects[static_cast<std::size_t>(buttonRectCount++)];
        r->touchMark = 0;
        r->flag = 0;
    }
    r->id = id;
    r->w = w;
    r->h = h;
    r->centerX = cx;
    r->centerY = cy;
    // Callers give the centre, the hit tests use the corner: a centre of 200 with a width of 80
    // gives a left edge of 160.
    r->left = cx - w / 2.0f;
    r->top = cy - h / 2.0f;
}

void RXGraphics::setButtonRectPos(int id, float cx, float cy) {
    // This lookup also sets the mark to 0, so moving a rectangle drops a press that was waiting
    // for its release.
    ButtonRect* r = getButtonRect(id, 0);
    if (!r) return;
    r->centerX = cx;
    r->centerY = cy;
    r->left = cx - r->w / 2.0f;
    r->top = cy - r->h / 2.0f;
}

// More than a lookup: it writes the given mark into the entry it finds, replacing that of any
// touch in progress.
RXGraphics::ButtonRect* RXGraphics::getButtonRect(int id, int mark) {
    for (int i = 0; i < buttonRectCount; ++i) {
        ButtonRect& r = buttonRects[static_cast<std::size_t>(i)];
        if (r.id == id) {
            r.touchMark = mark;
            return &r;
        }
    }
    return nullptr;
}

RXGraphics::ButtonRect* RXGraphics::getButtonRectByIdx(int i) {
    if (i < 0 || i >= buttonRectCount) return nullptr;
    return &buttonRects[static_cast<std::size_t>(i)];
}

bool RXGraphics::getButtonHit(int id, int touch, float x, float y) {
    for (int i = 0; i < buttonRectCount; ++i) {
        ButtonRect& r = buttonRects[static_cast<std::size_t>(i)];
        if (r.id != id) continue;
        if (!(r.left < x && x < r.left + r.w && r.top < y && y < r.top + r.h)) return false;
        // Held back by the tutorial overlay: not marked either, so its release acts on nothing.
        if (tutorialMode && id != tutorialTarget) return false;
        // The mark is the touch index plus one, which leaves 0 to mean that no touch holds the
        // rectangle; touch 0 is stored as 1.
        r.touchMark = touch + 1;
        return true;
    }
    return false;
}

// Reports the id this touch pressed and clears the mark, so the same press isn't reported twice.
// Where the finger was lifted isn't checked, and -1 means the touch held nothing.
int RXGraphics::getButtonReleaseTypeByTouchIdx(int touch) {
    for (int i = 0; i < buttonRectCount; ++i) {
        ButtonRect& r = buttonRects[static_cast<std::size_t>(i)];
        if (r.id != -1 && r.touchMark == touch + 1) {
            r.touchMark = 0;
            // The highlighted area acting on its release completes the overlay's step, as a
            // button firing does.
            if (tutorialMode && r.id == tutorialTarget) tutorialTapped = true;
            return r.id;
        }
    }
    return -1;
}

// A plain test that leaves the marks alone and ignores the tutorial. Where rectangles overlap, the
// one registered first wins, the reverse of the button table.
int RXGraphics::checkButtonHit(float x, float y) const {
    for (int i = 0; i < buttonRectCount; ++i) {
        const ButtonRect& r = buttonRects[static_cast<std::size_t>(i)];
        if (r.id != -1 && r.left < x && x < r.left + r.w && r.top < y && y < r.top + r.h) return r.id;
    }
    return -1;
}
