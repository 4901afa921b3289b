/*
 * Checks the easing curves, the stepping of an easing over time, and random numbers below a big
 * integer. A table of expected points drives two tests: one calls the curves directly, the other
 * runs them through setEasing and getEasing. Those two share an EASINGDATA: setEasing fills in the
 * curve, range and delay and restarts it, then getEasing adds a time step to its progress and
 * returns the eased number. The random test uses the RXMath singleton together with the shared
 * random engine, so the order of creating and seeding matters there.
 */
#include "engine/RXMath.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/RXRandomUtility.h"

namespace {

// Each curve at 0, 0.5 and 1, worked out from its formula, and whether its value at 1 is
// exactly 1 once stored as a float (the completion rule).
struct CurvePoints {
    int type;
    double at0, atHalf, at1;
    bool finishes;
};

// Values at 1 such as 0.99999999999999967 still finish, because floats just below 1 are about 6e-8
// apart and the gap here is far smaller, so they round to 1.0f. Types 16 and 17 end at 1 - 1/256
// and 1 - 1/512, which a float holds exactly, so they stay below 1.
const CurvePoints kCurves[] = {
    {0, 0, 0.70710677171312097, 0.99999999999999967, true},
    {1, 3.3306690738754696e-16, 0.29289322828687903, 1, true},
    {2, 1.6653345369377348e-16, 0.5, 0.99999999999999978, true},
    {3, 0, 0.25, 1, true},
    {4, 0, 0.75, 1, true},
    {5, 0, 0.5, 1, true},
    {6, 0, 0.125, 1, true},
    {7, 0, 0.875, 1, true},
    {8, 0, 0.5, 1, true},
    {9, 0, 0.0625, 1, true},
    {10, 0, 0.9375, 1, true},
    {11, 0, 0.5, 1, true},
    {12, 0, 0.03125, 1, true},
    {13, 0, 0.96875, 1, true},
    {14, 0, 0.5, 1, true},
    {15, 0, 0.058823529411764705, 1, true},
    {16, 0, 0.9375, 0.99609375, false},
    {17, 0, 0.5, 0.998046875, false},
    {18, 0, 0.29289321881345243, 1, true},
    {19, 0, 0.70710678118654757, 1, true},
    {20, 0, 0.5, 1, true},
    {21, 0, -0.087697500000000039, 0.99999999999999978, true},
    {22, 2.2204460492503131e-16, 1.0876975, 1, true},
    {23, 0, 0.5, 1, true},
    {24, 0, 0.044194173914667387, 1, true},
    {25, 0, 0.95580582626634891, 1, true},
    {26, 0, 0.50000000136531031, 1, true},
    {27, 0, 0.088388347507528039, 1, true},
    {28, 0, 0.91161165245224618, 0.999999999964445, true},
    {29, 0, 0.5, 0.99999999980089227, true},
};

// Calls the looked-up pointer without a null check, so the type must be one that the lookup knows.
double curve(int type, double t) { return RXMath::getEasingFunction(static_cast<easing_functions>(type))(t); }

}  // namespace

TEST(RXMathCurves, EveryCurveAtItsEndsAndMiddle) {
    // A curve added to the enum without a row here stops the test at once.
    ASSERT_EQ(std::size(kCurves), static_cast<std::size_t>(EASING_FUNCTION_COUNT));
    // Several curves share the points 0, 0.5 and 1, so the points alone can't show that two types
    // return the same function. The set would then end up smaller than the count.
    std::set<RXMath::EasingFunction> distinct;
    for (const CurvePoints& c : kCurves) {
        SCOPED_TRACE(c.type);
        ASSERT_NE(RXMath::getEasingFunction(static_cast<easing_functions>(c.type)), nullptr);
        distinct.insert(RXMath::getEasingFunction(static_cast<easing_functions>(c.type)));
        // The ends are held to 1e-15, tight enough to tell the 0.999999999964445 of type 28 from a
        // true 1. The middle gets a looser 1e-12.
        EXPECT_NEAR(curve(c.type, 0.0), c.at0, 1e-15);
        EXPECT_NEAR(curve(c.type, 0.5), c.atHalf, 1e-12);
        EXPECT_NEAR(curve(c.type, 1.0), c.at1, 1e-15);
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(EASING_FUNCTION_COUNT));
    // The lookup gives null on both sides of the valid range 0 to 29.
    EXPECT_EQ(RXMath::getEasingFunction(static_cast<easing_functions>(-1)), nullptr);
    EXPECT_EQ(RXMath::getEasingFunction(static_cast<easing_functions>(30)), nullptr);
}

TEST(RXMathCurves, NamedPoints) {
    // Both points fit a plain square root: sqrt(0.25) = 0.5 and 1 - sqrt(1 - 0.75) = 0.5. A
    // quarter-circle arc would give about 0.66 for the first.
    EXPECT_DOUBLE_EQ(RX::easeOutCirc(0.25), 0.5);
    EXPECT_DOUBLE_EQ(RX::easeInCirc(0.75), 0.5);
    EXPECT_EQ(RX::easeInExpo(0), 0.0);
    EXPECT_EQ(RX::easeInExpo(1), 1.0);
    // 1/256 is a power of two, so the result is exact and can be compared without a tolerance.
    EXPECT_EQ(RX::easeOutExpo(1), 1 - 1.0 / 256);

    // Back dips below 0 before rising, with its low point near 0.42; the out curves overshoot.
    double lowest = 1, lowestAt = 0, outBackPeak = 0, outElasticPeak = 0;
    // Steps of 0.001 are fine enough to place the low point within the 0.01 allowed below.
    for (int i = 0; i <= 1000; ++i) {
        const double t = i / 1000.0;
        if (RX::easeInBack(t) < lowest) {
            lowest = RX::easeInBack(t);
            lowestAt = t;
        }
        outBackPeak = std::max(outBackPeak, RX::easeOutBack(t));
        outElasticPeak = std::max(outElasticPeak, RX::easeOutElastic(t));
    }
    EXPECT_LT(lowest, 0);
    EXPECT_NEAR(lowestAt, 0.42, 0.01);
    EXPECT_GT(outBackPeak, 1);
    EXPECT_GT(outElasticPeak, 1);
}

TEST(RXMathEasing, CompletesExactlyOnTheLastStep) {
    EASINGDATA d;
    EXPECT_EQ(d.type, 0);
    EXPECT_EQ(d.value, 0.0f);
    // Four steps of 0.25 add up to exactly 1 in binary, so the fourth call must return the end
    // value with no rounding left over.
    RXMath::setEasing(EaseInOutQuint, &d, 0, 1, 0);
    for (int call = 1; call <= 3; ++call) {
        EXPECT_LT(RXMath::getEasing(&d, 0.25f), 1.0f);
        EXPECT_NE(d.value, 1.0f);
    }
    EXPECT_EQ(RXMath::getEasing(&d, 0.25f), 1.0f);
    EXPECT_EQ(d.value, 1.0f);
    EXPECT_EQ(d.progress, 1.0f);
    EXPECT_EQ(RXMath::getEasing(&d, 0.25f), 1.0f);  // stays at the end

    // Reusing the same struct after a finished easing must restart it, with progress and value
    // back at 0.
    RXMath::setEasing(EaseInOutQuint, &d, 100, 300, 0);
    EXPECT_EQ(d.progress, 0.0f);
    EXPECT_EQ(d.value, 0.0f);
    EXPECT_NE(RXMath::getEasing(&d, 0.5f), 300.0f);
    EXPECT_EQ(RXMath::getEasing(&d, 0.5f), 300.0f);
    EXPECT_EQ(d.value, 1.0f);

    for (const CurvePoints& c : kCurves) {
        SCOPED_TRACE(c.type);
        // One step of 1.0 covers the whole easing. A finishing curve gives -2 + 8 * 1 = 6, while
        // type 16 gives -2 + 8 * 0.99609375 = 5.96875, so its result is not compared with the end.
        RXMath::setEasing(static_cast<easing_functions>(c.type), &d, -2, 6, 0);
        const float v = RXMath::getEasing(&d, 1.0f);
        EXPECT_EQ(d.value == 1.0f, c.finishes);
        if (c.finishes) {
            EXPECT_EQ(v, 6.0f);
        }
    }
}

TEST(RXMathEasing, DelayCountsDownFirst) {
    EASINGDATA d;
    // With steps of 0.2 the delay goes 0.5, 0.3, 0.1, -0.1. The first two calls return the start
    // value, and the third begins the easing.
    RXMath::setEasing(EaseOutCubic, &d, 10, 20, 0.5f);
    EXPECT_EQ(RXMath::getEasing(&d, 0.2f), 10.0f);
    EXPECT_EQ(RXMath::getEasing(&d, 0.2f), 10.0f);
    EXPECT_EQ(d.progress, 0.0f);
    // The step in which the delay runs out moves the progress by the whole dt.
    const float v = RXMath::getEasing(&d, 0.2f);
    EXPECT_EQ(d.progress, 0.2f);
    // The argument is 0.2f, not 0.2, because progress is stored as a float and the comparison is
    // exact.
    EXPECT_EQ(d.value, static_cast<float>(RX::easeOutCubic(0.2f)));
    EXPECT_FLOAT_EQ(v, 10 + 10 * static_cast<float>(RX::easeOutCubic(0.2f)));
    EXPECT_LT(d.delay, 0.0f);

    // A delay that lands exactly on 0 still waits that step.
    RXMath::setEasing(EaseInQuad, &d, 1, 2, 0.5f);
    EXPECT_EQ(RXMath::getEasing(&d, 0.5f), 1.0f);
    // Progress is now 0.5 and its square 0.25, so the result is 1 + 1 * 0.25.
    EXPECT_EQ(RXMath::getEasing(&d, 0.5f), 1.25f);
}

TEST(RXMathEasing, ProgressClampsAndOvershootLeavesTheRange) {
    EASINGDATA d;
    RXMath::setEasing(EaseOutQuad, &d, 0, 1, 0);
    // Progress is held between 0 and 1, so a negative step can't move before the start and a step
    // of 5 stops at the end.
    EXPECT_EQ(RXMath::getEasing(&d, -0.3f), 0.0f);
    EXPECT_EQ(d.progress, 0.0f);
    EXPECT_EQ(RXMath::getEasing(&d, 5.0f), 1.0f);
    EXPECT_EQ(d.progress, 1.0f);

    // The clamp is on progress and not on the eased value, so the back curves may return numbers
    // outside the range from 0 to 100.
    RXMath::setEasing(EaseInBack, &d, 0, 100, 0);
    EXPECT_LT(RXMath::getEasing(&d, 0.42f), 0.0f);
    RXMath::setEasing(EaseOutBack, &d, 0, 100, 0);
    EXPECT_GT(RXMath::getEasing(&d, 0.6f), 100.0f);

    // A number outside the table eases linearly.
    d = EASINGDATA{};
    RXMath::setEasing(static_cast<easing_functions>(77), &d, 0, 10, 0);
    EXPECT_FLOAT_EQ(RXMath::getEasing(&d, 0.3f), 3.0f);
    EXPECT_EQ(RXMath::getEasing(nullptr, 0.3f), 0.0f);
}

TEST(RXMath, RandomBelowABigInteger) {
    // Instance() has to come before the seeding, since creating the singleton seeds the main
    // engine from the clock and would replace the seed 3.
    RXMath* math = RXMath::Instance();
    RXRandomUtility::changeRandomSeed(3);
    // A limit of zero or less gives 0, the same as a limit of 1.
    EXPECT_EQ(math->rnd(RXInteger(0)), 0);
    EXPECT_EQ(math->rnd(RXInteger(-5)), 0);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(math->rnd(RXInteger(1)), 0);
    // The limit itself is excluded, so 9 is the highest result for 10, and it must turn up at
    // least once in the 1000 draws.
    bool top = false;
    for (int i = 0; i < 1000; ++i) {
        const RXInteger r = math->rnd(RXInteger(10));
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 9);
        top |= r == 9;
    }
    EXPECT_TRUE(top);
    const RXInteger big = math->rnd(RXInteger(std::string("100000000000000000000")));  // read as 2^63 - 1
    EXPECT_GE(big, 0);
}
