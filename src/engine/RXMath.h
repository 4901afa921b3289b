#pragma once
#include <gmp.h>

#include "engine/RXInteger.h"

// Curve numbers of the easing functions.
enum easing_functions {
    EaseInSine = 0,
    EaseOutSine,
    EaseInOutSine,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EASING_FUNCTION_COUNT
};

// One running easing, owned by its user: set with RXMath::setEasing, then advanced once per
// frame with RXMath::getEasing. Finished when value is exactly 1.
struct EASINGDATA {
    int type = 0;
    float from = 0;
    float to = 0;
    float progress = 0;
    float value = 0;
    float delay = 0;
};

// The easing curves: progress 0 to 1 in, eased fraction out. Several do not take the shape
// their names suggest; the formulas are what the screens were tuned against.
namespace RX {
double easeInSine(double t);
double easeOutSine(double t);
double easeInOutSine(double t);
double easeInQuad(double t);
double easeOutQuad(double t);
double easeInOutQuad(double t);
double easeInCubic(double t);
double easeOutCubic(double t);
double easeInOutCubic(double t);
double easeInQuart(double t);
double easeOutQuart(double t);
double easeInOutQuart(double t);
double easeInQuint(double t);
double easeOutQuint(double t);
double easeInOutQuint(double t);
double easeInExpo(double t);
double easeOutExpo(double t);
double easeInOutExpo(double t);
double easeInCirc(double t);
double easeOutCirc(double t);
double easeInOutCirc(double t);
double easeInBack(double t);
double easeOutBack(double t);
double easeInOutBack(double t);
double easeInElastic(double t);
double easeOutElastic(double t);
double easeInOutElastic(double t);
double easeInBounce(double t);
double easeOutBounce(double t);
double easeInOutBounce(double t);
// An angle in radians brought into [-pi, pi], with the constants the homing turns of bullets
// and of the block game's reward icons were tuned against.
inline float wrapAngle(float a) {
    constexpr float kHalfTurn = 3.14159265f, kTurn = 6.28319f;
    while (a > kHalfTurn) a -= kTurn;
    while (a < -kHalfTurn) a += kTurn;
    return a;
}
}  // namespace RX

// Easing over one second of animation time. Its first creation seeds the game's random engine
// from the device clock.
class RXMath {
public:
    using EasingFunction = double (*)(double);

    static RXMath* Instance();

    // Stores the curve, the ends and the delay; progress and value start at 0.
    static void setEasing(easing_functions type, EASINGDATA* data, float from, float to, float delay);
    // Counts the delay down by dt; once it is below 0, moves the progress on by dt (the whole dt,
    // also in the step the delay runs out), clamped to [0, 1], and returns the eased value.
    // A curve number outside the table eases linearly.
    static float getEasing(EASINGDATA* data, float dt);
    // Null for a number outside 0 to 29.
    static EasingFunction getEasingFunction(easing_functions type);

    // Uniform in [0, n - 1] from the game's random engine; 0 for n of 0 or less.
    RXInteger rnd(RXInteger n);

    unsigned long long seed() const { return m_seed; }

    RXMath(const RXMath&) = delete;
    RXMath& operator=(const RXMath&) = delete;

private:
    RXMath();
    ~RXMath();

    unsigned long long m_seed = 123456;
    gmp_randstate_t m_state;  // kept with its seed; nothing draws from it
};
