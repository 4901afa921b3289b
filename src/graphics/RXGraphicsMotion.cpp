// The lobby panel's layout switch and the small motion records.
#include <algorithm>
#include <cmath>

#include "graphics/RXGraphics.h"
#include "platform/UserDefault.h"

namespace {
// Both the write in doChangeLobbyUIH and the read in initLobbyUIH go through this key, so renaming
// it makes the stored side fall back to "DOWN".
constexpr const char* kLobbyKey = "LOBBYUIH";
}

// --- Lobby layout

void RXGraphics::initLobbyUIH() {
    lobbyDownX = lobbyCenterX = centerX;
    lobbyDropHeight = upperAreaHeight;
    lobbyMidY = (height - upperAreaHeight) * 0.5f;
    // A missing entry reads as "DOWN", and a stored value other than "DOWN" counts as up.
    lobbyUp = platform::UserDefault::getInstance()->getStringForKey(kLobbyKey, "DOWN") != "DOWN";
    // Offset zero is the raised place and lobbyDropHeight the lowered one. Current and target get
    // the same value, so the panel begins at rest.
    lobbyY = lobbyTargetY = lobbyUp ? 0.0f : lobbyDropHeight;
    lobbyX = lobbyTargetX = centerX;
    lobbyMoving = false;
}

void RXGraphics::doChangeLobbyUIH() {
    lobbyUp = !lobbyUp;
    platform::UserDefault::getInstance()->setStringForKey(kLobbyKey, lobbyUp ? "UP" : "DOWN");
    // The offset starts where the panel was; the target holds where it goes.
    if (lobbyUp) {
        lobbyY = lobbyDropHeight;
        lobbyTargetY = 0.0f;
    } else {
        lobbyY = 0.0f;
        lobbyTargetY = lobbyDropHeight;
    }
    lobbyMoving = true;
    // procLobbyUIH counts this down by repeatFrameTime; time, not arrival, ends the slide.
    lobbyMoveTime = 1.0f;
}

// Returns how far the offset moved in this call, not the offset itself, so a resting panel gives
// zero.
float RXGraphics::procLobbyUIH() {
    if (!lobbyMoving) return 0.0f;
    const float before = lobbyY;
    // Covers a share of the remaining way: at a repeatFrameTime of 0.016 it is 16 percent, so 100
    // units leave 84. The cap at 1 keeps a long frame from overshooting.
    lobbyY += (lobbyTargetY - lobbyY) * std::min(std::max(repeatFrameTime * 10.0f, 0.0f), 1.0f);
    lobbyMoveTime -= repeatFrameTime;
    if (lobbyMoveTime < 0.0f) lobbyMoving = false;
    return lobbyY - before;
}

void RXGraphics::releaseAllAnimation() {
    for (RXAnimationInfo& a : anis)
        if (a.loaded && !a.locked) freeAniData(&a, false);
}

// --- Bounce

void RXGraphics::setBounce(BOUNCE* b, float amplitude, float step) {
    if (!b) return;
    b->amplitude = amplitude;
    b->value = amplitude;
    b->step = step;
    // The value starts at the positive peak, so the first swing must go down.
    b->up = 0;
    b->active = 1;
}

// True means there is nothing left to play, which includes a null record. The call that ends the
// bounce leaves value as it was; the next call sets it to zero.
bool RXGraphics::bounceProc(BOUNCE* b) {
    if (!b) return true;
    if (!b->active) {
        b->value = 0.0f;
        return true;
    }
    if (b->amplitude < 0.0f) {
        b->active = 0;
        return true;
    }
    if (b->up) {
        b->value += b->step;
        if (b->value > b->amplitude) {
            b->up = 0;
            // Each turn costs one step of amplitude, which is what finally brings it below zero.
            // With amplitude 3 and step 1 the value falls to -4, turns, and the next limit is 2.
            // The step must be positive, or no turn comes.
            b->amplitude -= b->step;
        }
    } else {
        b->value -= b->step;
        if (b->value < -b->amplitude) {
            b->up = 1;
            b->amplitude -= b->step;
        }
    }
    return false;
}

// --- Moving popups

void RXGraphics::setMovingPopup(MOVINGPOPUP* m, int mode, float from, float to, float speed, float amplitudeFactor,
                                float stepFactor) {
    if (!m) return;
    *m = MOVINGPOPUP{};
    m->mode = mode;
    m->start = m->position = from;
    m->target = to;
    m->speed = speed;
    // The ring is sized from the speed: speed 10 with factors 3 and 0.5 gives an amplitude of 30
    // and a step of 5.
    m->bounceAmplitude = speed * amplitudeFactor;
    m->bounceStep = speed * stepFactor;
    m->decreasing = to < from;
    m->running = true;
}

float RXGraphics::movingPopupProc(MOVINGPOPUP* m) {
    if (!m) return 0.0f;
    if (!m->running) return m->position + m->bounceOffset;
    if (m->phase == 0) {
        ++m->frameCount;
        // Counted in calls, not in time, and worked out afresh from start so rounding errors do
        // not pile up. Start 100 and speed 8 give 124 after three calls, or 76 when decreasing.
        const float moved = static_cast<float>(m->frameCount) * m->speed;
        m->position = m->decreasing ? m->start - moved : m->start + moved;
        const bool reached = m->decreasing ? m->position <= m->target : m->position >= m->target;
        if (reached) {
            // The last step may pass the target, and the ring needs it as its exact centre.
            m->position = m->target;
            // A step of zero would never narrow the swing, so such a popup stops here at once, as
            // does one in another mode.
            if (m->mode == 1 && m->bounceAmplitude > 0.0f && m->bounceStep > 0.0f) {
                // Rings out: the offset swings about the target, narrowing at every turn.
                m->phase = 1;
                m->bounceOffset = 0.0f;
                // The first swing carries on in the direction of travel.
                m->bounceDirection = m->decreasing ? 0 : 1;
            } else {
                m->running = false;
                m->arrived = true;
            }
        }
    } else {
        // Amplitude 30 with step 5 takes seven turns to get below zero; only then does the popup
        // count as arrived.
        if (m->bounceAmplitude < 0.0f) {
            m->bounceOffset = 0.0f;
            m->running = false;
            m->arrived = true;
        } else if (m->bounceDirection == 1) {
            m->bounceOffset += m->bounceStep;
            if (m->bounceOffset > m->bounceAmplitude) {
                m->bounceDirection = 0;
                m->bounceAmplitude -= m->bounceStep;
            }
        } else {
            m->bounceOffset -= m->bounceStep;
            if (m->bounceOffset < -m->bounceAmplitude) {
                m->bounceDirection = 1;
                m->bounceAmplitude -= m->bounceStep;
            }
        }
    }
    return m->position + m->bounceOffset;
}

void RXGraphics::setMovingPopup2(MOVINGPOPUP* m, float from, float to, float speed) {
    if (!m) return;
    *m = MOVINGPOPUP{};
    m->start = m->position = from;
    m->target = to;
    m->speed = speed;
    m->rate = 0.5f;
    m->decreasing = to < from;
    m->running = true;
}

float RXGraphics::movingPopupProc2(MOVINGPOPUP* m) {
    if (!m) return 0.0f;
    if (!m->running) return m->position;
    // A long stall (a load, the app in the background) does not jump the popup.
    if (frameTime < 0.5f) {
        // The rate climbs from half to full speed for a soft start. Speed here is progress per
        // unit of time, not distance: speed 2 and frameTime 0.1 give rate 0.7 and progress 0.14.
        m->rate = std::clamp(m->rate + frameTime * m->speed, 0.5f, 1.0f);
        m->progress += m->speed * frameTime * m->rate;
    }
    if (m->progress >= 1.0f) {
        m->progress = 1.0f;
        m->position = m->target;
        m->running = false;
        m->arrived = true;
        return m->target;
    }
    // The signed difference serves both directions: from 200 to 50 at progress 0.14 gives 179.
    m->position = m->start + m->progress * (m->target - m->start);
    return m->position;
}

// --- Display helpers

void RXGraphics::graySprite(platform::Sprite* sprite) {
    if (!sprite) return;
    // The earlier program state is not kept, so a caller that wants the colours back must set one
    // itself.
    sprite->setGLProgramState(platform::GLProgramState::create(makeProgram("gray.vsh", "gray.fsh")));
}
