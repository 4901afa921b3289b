// Particle definitions from any bytes: every version and header, a texture length that runs
// past the end, then a particle system made from what was read and run for a while.
#include <cstddef>
#include <cstdint>
#include <random>

#include "graphics/RXParticleData.h"
#include "platform/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    RXParticleData definition;
    definition.parse(data, static_cast<int>(size), "fuzz", 1.5f);
    if (!definition.loaded || definition.useCount != 1) __builtin_trap();
    if (!definition.hasImage && definition.image) __builtin_trap();

    std::mt19937 random(1);
    auto system = platform::ParticleSystem::create(definition.params, 1.0f, size % 2 == 1, &random);
    if (system->getTotalParticles() > platform::ParticleSystem::kMaxParticles) __builtin_trap();
    system->setScreenHeight(1400.0f);
    for (int i = 0; i < 8; ++i) {
        system->setSourcePosition(10.0f * i, 20.0f);
        system->update(0.1f);
        if (system->getParticleCount() > system->getTotalParticles()) __builtin_trap();
    }
    definition.clear();
    return 0;
}
