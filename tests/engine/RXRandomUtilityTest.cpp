/*
 * Pins the random helpers to exact sequences, closed ranges and clock-based seeds. The main
 * engine, its seed and a second, synchronized engine are static state shared by the whole process,
 * so the tests set the seed they rely on before drawing. Where the clock supplies the seed, a
 * scoped device clock is put in place first, which makes the seed predictable.
 */
#include "engine/RXRandomUtility.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/RXMath.h"
#include "support/ScopedClock.h"

namespace {

// Draws from the shared main engine and advances it, so the result depends on the last seed and on
// all draws made since.
std::vector<int> drawInts(int n, int a, int b) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(RXRandomUtility::getRandomIntValue(a, b, RXRandomUtility::m_randomEngine));
    return out;
}

}  // namespace

TEST(RXRandomUtility, Seed5489RepeatsTheStandardSequence) {
    // Moves the engine away from its default state first, so that the next call has to do the
    // reseeding. 5489 is the seed a default-constructed std::mt19937 uses.
    RXRandomUtility::changeRandomSeed(12345);
    RXRandomUtility::changeRandomSeed(5489);
    EXPECT_EQ(RXRandomUtility::m_seed, 5489u);
    EXPECT_TRUE(RXRandomUtility::m_randomEngine == std::mt19937());
    EXPECT_EQ(RXRandomUtility::m_randomEngine(), 3499211612u);
    // One value is already taken, so skipping 9998 makes the next one number 10000.
    RXRandomUtility::m_randomEngine.discard(9998);
    EXPECT_EQ(RXRandomUtility::m_randomEngine(), 4123659995u);  // the standard's 10000th value
}

TEST(RXRandomUtility, FixedSeedGivesTheSameSequenceEveryRun) {
    RXRandomUtility::changeRandomSeed(42);
    // The numbers fit one 32-bit draw for each int, scaled to the range: the first raw draw for
    // seed 42 is 1608637542, and 1608637542 * 10000 / 2^32 is about 3745.4, giving 3745.
    EXPECT_EQ(drawInts(6, 0, 9999), (std::vector<int>{3745, 7965, 9507, 1834, 7319, 7796}));

    RXRandomUtility::changeRandomSeed(42);
    std::vector<long long> longs;
    for (int i = 0; i < 3; ++i)
        longs.push_back(
            RXRandomUtility::getRandomLongValue(-1000000000000LL, 1000000000000LL, RXRandomUtility::m_randomEngine));
    EXPECT_EQ(longs, (std::vector<long long>{-249254564429LL, 903458358542LL, 467932595271LL}));

    // One draw per float, scaled by 2^-32 in single precision.
    RXRandomUtility::changeRandomSeed(42);
    // The f suffix matters: the raw draw is rounded to a float before scaling, and the comparison
    // below is exact. The first value comes to about 2 + 3 * 0.3745 = 3.1236.
    const float expected[] = {2.0f + 3.0f * (1608637542u * 0x1p-32f), 2.0f + 3.0f * (3421126067u * 0x1p-32f),
                              2.0f + 3.0f * (4083286876u * 0x1p-32f)};
    for (float e : expected)
        EXPECT_EQ(RXRandomUtility::getRandomFloatValue(2.0f, 5.0f, RXRandomUtility::m_randomEngine), e);
}

TEST(RXRandomUtility, ClosedRanges) {
    RXRandomUtility::changeRandomSeed(7);
    std::mt19937& engine = RXRandomUtility::m_randomEngine;
    std::set<int> seen;
    bool low = false, high = false;
    // Each of the 10000 values is expected about 20 times in 200000 draws, so both ends should
    // appear. The fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 200000; ++i) {
        const int v = RXRandomUtility::getRandomIntValue(0, 9999, engine);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9999);
        low |= v == 0;
        high |= v == 9999;
        seen.insert(RXRandomUtility::getRandomIntValue(-2, 2, engine));
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));

    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(RXRandomUtility::getRandomIntValue(5, 5, engine), 5);
        EXPECT_EQ(RXRandomUtility::getRandomLongValue(-5, -5, engine), -5);
        EXPECT_EQ(RXRandomUtility::getRandomFloatValue(2.5f, 2.5f, engine), 2.5f);
        const int r = RXRandomUtility::getRandomIntValue(9, 3, engine);  // ends in either order
        EXPECT_GE(r, 3);
        EXPECT_LE(r, 9);
        const float f = RXRandomUtility::getRandomFloatValue(-1.0f, 1.0f, engine);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // This range holds 2^64 values, a count that does not fit in 64 bits. Any result is valid, so
    // the call just has to return.
    const long long full = RXRandomUtility::getRandomLongValue(INT64_MIN, INT64_MAX, engine);
    (void)full;
    EXPECT_EQ(RXRandomUtility::getRandomIntValue(INT32_MIN, INT32_MIN, engine), INT32_MIN);
}

TEST(RXRandomUtility, SeedsFromTheDeviceClock) {
    testsupport::ScopedClock device(1700000000);
    // The seed is the clock's seconds, both returned and kept in m_seed.
    EXPECT_EQ(RXRandomUtility::initRandomEngine(), 1700000000u);
    EXPECT_EQ(RXRandomUtility::m_seed, 1700000000u);
    EXPECT_TRUE(RXRandomUtility::m_randomEngine == std::mt19937(1700000000u));

    device.clock().setSeconds((1LL << 32) + 7);  // the low 32 bits of the seconds
    EXPECT_EQ(RXRandomUtility::initRandomEngine(), 7u);
}

TEST(RXRandomUtility, FirstEasingSingletonSeedsTheMainEngineOnce) {
    testsupport::ScopedClock device(1234567);
    // 5489 serves as a marker: if it is still there after Instance(), the singleton existed before
    // and seeded nothing now, so the test is skipped.
    RXRandomUtility::changeRandomSeed(5489);
    RXMath* math = RXMath::Instance();
    // ctest runs every test in a fresh process; a whole-binary run may have created it already.
    if (RXRandomUtility::m_seed == 5489u) GTEST_SKIP() << "RXMath already created in this process";
    EXPECT_EQ(RXRandomUtility::m_seed, 1234567u);
    EXPECT_TRUE(RXRandomUtility::m_randomEngine == std::mt19937(1234567u));

    // If the second Instance() call seeded again, m_seed would become 999.
    device.clock().setSeconds(999);
    EXPECT_EQ(RXMath::Instance(), math);
    EXPECT_EQ(RXRandomUtility::m_seed, 1234567u);
    // The object reports a seed of its own, here the clock's seconds without the last digit, which
    // differs from the main engine's seed.
    EXPECT_EQ(math->seed(), 123456u);
}

TEST(RXRandomUtility, SecondEngineLeavesTheMainOneAlone) {
    RXRandomUtility::changeRandomSeed(99);
    // A copy of the whole engine state; the comparison at the end fails if even one number was
    // drawn from the main engine in between.
    const std::mt19937 before = RXRandomUtility::m_randomEngine;
    RXRandomUtility::startSynchronize(42);
    EXPECT_EQ(RXRandomUtility::m_syncSeed, 42u);
    EXPECT_EQ(RXRandomUtility::m_syncRandomEnginePtr, &RXRandomUtility::m_syncRandomEngine);
    std::vector<int> sync;
    // Seed 42 gives the same six numbers as on the main engine, so the name and the number passed
    // before the range have no effect on the result.
    for (int i = 0; i < 6; ++i) sync.push_back(RXRandomUtility::getSyncRandomIntValue("ignored", 3, 0, 9999));
    EXPECT_EQ(sync, (std::vector<int>{3745, 7965, 9507, 1834, 7319, 7796}));
    EXPECT_EQ(RXRandomUtility::getSyncRandomFloatValue(nullptr, 0, 1.0f, 1.0f), 1.0f);
    EXPECT_TRUE(RXRandomUtility::m_randomEngine == before);

    testsupport::ScopedClock device(31337);
    // Without an argument the seed comes from the device clock.
    RXRandomUtility::startSynchronize();
    EXPECT_EQ(RXRandomUtility::m_syncSeed, 31337u);
}
