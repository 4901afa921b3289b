/*
 * Keeps two Mersenne Twister engines and makes uniform draws from them. The plain draws advance
 * whichever engine the caller passes, while the sync draws forward to them with the engine behind
 * m_syncRandomEnginePtr. Seeding through these methods also records the seed, so a sequence can be
 * repeated from it.
 */
#include "engine/RXRandomUtility.h"

#include <utility>

#include "platform/Clock.h"

std::mt19937 RXRandomUtility::m_randomEngine;
unsigned int RXRandomUtility::m_seed = std::mt19937::default_seed;
std::mt19937 RXRandomUtility::m_syncRandomEngine;
std::mt19937* RXRandomUtility::m_syncRandomEnginePtr = &RXRandomUtility::m_syncRandomEngine;
unsigned int RXRandomUtility::m_syncSeed = std::mt19937::default_seed;

namespace {
unsigned int clockSeed() { return static_cast<unsigned int>(platform::Clock::unixSeconds()); }
}  // namespace

unsigned int RXRandomUtility::initRandomEngine() {
    changeRandomSeed(clockSeed());
    return m_seed;
}

// The same seed replays the same sequence. Seeding the engine directly would leave m_seed out of
// step with it.
void RXRandomUtility::changeRandomSeed(unsigned int seed) {
    m_seed = seed;
    m_randomEngine.seed(seed);
}

int RXRandomUtility::getRandomIntValue(int a, int b, std::mt19937& engine) {
    // The standard distribution requires a <= b, so reversed ends are put in order first.
    if (a > b) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(engine);
}

long long RXRandomUtility::getRandomLongValue(long long a, long long b, std::mt19937& engine) {
    if (a > b) std::swap(a, b);
    return std::uniform_int_distribution<long long>(a, b)(engine);
}

float RXRandomUtility::getRandomFloatValue(float a, float b, std::mt19937& engine) {
    // Scales a 32-bit draw to a fraction: a draw of 2^31 gives u = 0.5, which between 2 and 6
    // returns 4.
    const float u = static_cast<float>(engine()) * 0x1p-32f;
    return a + (b - a) * u;
}

void RXRandomUtility::startSynchronize() { startSynchronize(clockSeed()); }

void RXRandomUtility::startSynchronize(unsigned int seed) {
    m_syncSeed = seed;
    m_syncRandomEngine.seed(seed);
    // Brings the sync draws back to the engine just seeded, wherever the pointer led before.
    m_syncRandomEnginePtr = &m_syncRandomEngine;
}

int RXRandomUtility::getSyncRandomIntValue(const char*, int, int a, int b) {
    return getRandomIntValue(a, b, *m_syncRandomEnginePtr);
}

float RXRandomUtility::getSyncRandomFloatValue(const char*, int, float a, float b) {
    return getRandomFloatValue(a, b, *m_syncRandomEnginePtr);
}
