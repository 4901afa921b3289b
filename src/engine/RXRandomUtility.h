#pragma once
#include <random>

// The game's random numbers: uniform draws over closed ranges from an engine the caller
// names. Every game draw uses m_randomEngine, which holds the standard default state (seed
// 5489) until RXMath's creation seeds it from the device clock. The second engine, for
// reproducible sequences, is not drawn from by the game. Not locked: frame thread only.
class RXRandomUtility {
public:
    static std::mt19937 m_randomEngine;
    static unsigned int m_seed;
    static std::mt19937 m_syncRandomEngine;
    static std::mt19937* m_syncRandomEnginePtr;
    static unsigned int m_syncSeed;

    // Seeds the main engine with the device's Unix seconds (low 32 bits) and returns the seed.
    static unsigned int initRandomEngine();
    static void changeRandomSeed(unsigned int seed);

    // Uniform in [a, b], both ends included; the ends may come in either order.
    static int getRandomIntValue(int a, int b, std::mt19937& engine);
    static long long getRandomLongValue(long long a, long long b, std::mt19937& engine);
    // a + (b - a) * u with u one 32-bit draw times 2^-32 in single precision (u can round to 1).
    static float getRandomFloatValue(float a, float b, std::mt19937& engine);

    static void startSynchronize();
    static void startSynchronize(unsigned int seed);
    static int getSyncRandomIntValue(const char* unused, int unused2, int a, int b);
    static float getSyncRandomFloatValue(const char* unused, int unused2, float a, float b);
};
