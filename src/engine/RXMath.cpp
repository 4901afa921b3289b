/*
 * Evaluates easing curves by number, steps a caller-owned EASINGDATA along one, and draws bounded
 * random integers. setEasing fills the record; each getEasing call then spends the delay, advances
 * the progress and feeds it to the curve that getEasingFunction looks up. The curves hold no
 * state, so separate records advance independently. rnd draws from the engine shared through
 * RXRandomUtility, which the first Instance call seeds.
 */
#include "engine/RXMath.h"

#include <array>
#include <cmath>

#include "engine/RXRandomUtility.h"

namespace RX {

namespace {
constexpr double kHalfPi = 1.5707963;
constexpr double kPi = 3.1415926;
constexpr double kPiLong = 3.1415926545;
}  // namespace

// Written in the order of the formulas, so that every curve gives the same bits everywhere.
double easeInSine(double t) { return std::sin(kHalfPi * t); }
double easeOutSine(double t) { return 1 + std::sin(kHalfPi * (t - 1)); }
double easeInOutSine(double t) { return 0.5 * (1 + std::sin(kPi * (t - 0.5))); }
double easeInQuad(double t) { return t * t; }
double easeOutQuad(double t) { return t * (2 - t); }
double easeInOutQuad(double t) { return t < 0.5 ? 2 * t * t : t * (4 - 2 * t) - 1; }
double easeInCubic(double t) { return t * t * t; }
double easeOutCubic(double t) {
    const double u = t - 1;
    return u * u * u + 1;
}
// The halves meet at t = 0.5: the first gives 4 * 0.125 = 0.5, the second 1 + 4 * (-0.125) = 0.5.
// A changed factor in one half needs the same change in the other, or the value jumps mid-way.
double easeInOutCubic(double t) {
    if (t < 0.5) return 4 * t * t * t;
    const double u = t - 1;
    return 1 + 4 * u * u * u;
}
double easeInQuart(double t) { return t * t * t * t; }
double easeOutQuart(double t) {
    const double u = t - 1;
    return 1 - u * u * u * u;
}
double easeInOutQuart(double t) {
    if (t < 0.5) return 8 * t * t * t * t;
    const double u = t - 1;
    // Subtracted, unlike the cubic, because an even power loses the sign of u: at t = 0.5 this is
    // 1 - 8 * 0.0625 = 0.5.
    return 1 - 8 * u * u * u * u;
}
double easeInQuint(double t) { return t * t * t * t * t; }
double easeOutQuint(double t) {
    const double u = t - 1;
    return 1 + u * u * u * u * u;
}
double easeInOutQuint(double t) {
    if (t < 0.5) return 16 * t * t * t * t * t;
    const double u = t - 1;
    return 1 + 16 * u * u * u * u * u;
}
// 255 is 2^8 - 1, which scales the curve to end at exactly 1.
double easeInExpo(double t) { return (std::pow(2.0, 8 * t) - 1) / 255; }
double easeOutExpo(double t) { return 1 - std::pow(2.0, -8 * t); }
double easeInOutExpo(double t) {
    if (t < 0.5) return (std::pow(2.0, 16 * t) - 1) / 510;
    return 1 - 0.5 * std::pow(2.0, -16 * (t - 0.5));
}
double easeInCirc(double t) { return 1 - std::sqrt(1 - t); }
double easeOutCirc(double t) { return std::sqrt(t); }
// Branching at 0.5 keeps both square roots off negative arguments; each half gives 0.5 there.
double easeInOutCirc(double t) {
    if (t < 0.5) return (1 - std::sqrt(1 - 2 * t)) * 0.5;
    return (1 + std::sqrt(2 * t - 1)) * 0.5;
}
// Leaves the 0 to 1 range on purpose of its formula: t = 0.5 gives 0.25 * (1.35079 - 1.70158),
// about -0.088, so an eased value first moves away from its target.
double easeInBack(double t) { return t * t * (2.70158 * t - 1.70158); }
double easeOutBack(double t) {
    const double u = t - 1;
    return 1 + u * u * (2.70158 * u + 1.70158);
}
double easeInOutBack(double t) {
    if (t < 0.5) return 2 * t * t * (7 * t - 2.5);
    const double u = t - 1;
    return 1 + 2 * u * u * (7 * u + 2.5);
}
double easeInElastic(double t) { return t * t * t * t * std::sin(4.5 * kPiLong * t); }
double easeOutElastic(double t) {
    const double u = t - 1;
    return 1 - u * u * u * u * std::cos(4.5 * kPiLong * t);
}
double easeInOutElastic(double t) {
    if (t < 0.45) return 8 * t * t * t * t * std::sin(9 * kPiLong * t);
    if (t < 0.55) return 0.5 + 0.75 * std::sin(4 * kPiLong * t);
    const double u = t - 1;
    return 1 + 8 * u * u * u * u * std::sin(-9 * kPiLong * t);
}
double easeInBounce(double t) { return std::pow(2.0, 6 * (t - 1)) * std::fabs(std::sin(3.5 * kPiLong * t)); }
double easeOutBounce(double t) { return 1 - std::pow(2.0, -6 * t) * std::fabs(std::cos(2.5 * kPiLong * t)); }
double easeInOutBounce(double t) {
    const double a = 7 * kPiLong * t;
    if (t < 0.5) return 8 * std::pow(2.0, 8 * (t - 1)) * std::fabs(std::sin(a));
    return 1 - 8 * std::pow(2.0, -8 * t) * std::fabs(std::sin(a));
}

}  // namespace RX

RXMath* RXMath::Instance() {
    // The static's initializer runs once, even when first calls coincide, so later calls never
    // reseed the engine and a seed set afterwards with changeRandomSeed stays in force.
    static RXMath* instance = [] {
        static RXMath math;
        RXRandomUtility::initRandomEngine();
        return &math;
    }();
    return instance;
}

RXMath::RXMath() {
    // The state must be initialized before it can be seeded; m_seed already holds its in-class
    // value here.
    gmp_randinit_default(m_state);
    gmp_randseed_ui(m_state, static_cast<unsigned long>(m_seed));
}

RXMath::~RXMath() { gmp_randclear(m_state); }

void RXMath::setEasing(easing_functions type, EASINGDATA* data, float from, float to, float delay) {
    if (!data) return;
    data->type = type;
    data->from = from;
    data->to = to;
    data->delay = delay;
    data->progress = 0;
    data->value = 0;
}

float RXMath::getEasing(EASINGDATA* data, float dt) {
    if (!data) return 0;
    data->delay -= dt;
    // A delay of exactly 0 still waits. With delay 0.5 and steps of 0.25, the first two calls
    // return from, and the third takes the delay to -0.25 and the progress to 0.25.
    if (data->delay >= 0) return data->from;
    float p = data->progress + dt;
    // The clamp keeps the curves within their domain; past 1, easeInCirc would take the root of a
    // negative number. A negative dt moves the progress back, but not below 0.
    data->progress = p < 0 ? 0.0f : (p > 1 ? 1.0f : p);
    const EasingFunction f = getEasingFunction(static_cast<easing_functions>(data->type));
    data->value = static_cast<float>(f ? f(data->progress) : data->progress);
    // value keeps the eased fraction, not the returned number. From 10 to 20 on EaseInQuad, a
    // progress of 0.5 stores 0.25 and returns 12.5.
    return data->from + (data->to - data->from) * data->value;
}

RXMath::EasingFunction RXMath::getEasingFunction(easing_functions type) {
    // Indexed by the enum's numbers, so the order here must match easing_functions exactly; a
    // swapped pair would compile and quietly play the wrong curve.
    static const std::array<EasingFunction, EASING_FUNCTION_COUNT> table = {
        RX::easeInSine,     RX::easeOutSine,      RX::easeInOutSine, RX::easeInQuad,     RX::easeOutQuad,
        RX::easeInOutQuad,  RX::easeInCubic,      RX::easeOutCubic,  RX::easeInOutCubic, RX::easeInQuart,
        RX::easeOutQuart,   RX::easeInOutQuart,   RX::easeInQuint,   RX::easeOutQuint,   RX::easeInOutQuint,
        RX::easeInExpo,     RX::easeOutExpo,      RX::easeInOutExpo, RX::easeInCirc,     RX::easeOutCirc,
        RX::easeInOutCirc,  RX::easeInBack,       RX::easeOutBack,   RX::easeInOutBack,  RX::easeInElastic,
        RX::easeOutElastic, RX::easeInOutElastic, RX::easeInBounce,  RX::easeOutBounce,  RX::easeInOutBounce,
    };
    // EASINGDATA stores its type as a plain int, so both ends are checked before the number
    // becomes an unsigned index.
    const int i = static_cast<int>(type);
    return i >= 0 && i < EASING_FUNCTION_COUNT ? table[static_cast<std::size_t>(i)] : nullptr;
}

RXInteger RXMath::rnd(RXInteger n) {
    const long long limit = n.get();
    // The draw includes both ends, hence limit - 1: n = 6 gives 0 to 5. Without this check, n = 0
    // would pass the ends 0 and -1, which get swapped, and could return -1.
    if (limit <= 0) return RXInteger(0);
    return RXInteger(RXRandomUtility::getRandomLongValue(0, limit - 1, RXRandomUtility::m_randomEngine));
}
