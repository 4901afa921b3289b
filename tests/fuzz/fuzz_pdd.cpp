// Particle definitions from any bytes: every version and header, a texture length that runs
// past the end, then a particle system made from what was read and run for a while. The
// simulation is what costs here (thousands of particles a step), so the system that runs
// holds a few dozen: enough for every path of the update.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>

#include "graphics/RXParticleData.h"
#include "platform/ParticleSystem.h"

namespace {
constexpr int kRunParticles = 40;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    RXParticleData definition;
    definition.parse(data, static_cast<int>(size), "fuzz", 1.5f);
    if (!definition.loaded || definition.useCount != 1) __builtin_trap();
    if (!definition.hasImage && definition.image) __builtin_trap();

    std::mt19937 random(1);
    if (platform::ParticleSystem::create(definition.params, 1.0f, false, &random)->getTotalParticles() >
        platform::ParticleSystem::kMaxParticles)
        __builtin_trap();
    platform::ValueMap few = definition.params;
    few["maxParticles"] = std::min(few["maxParticles"].asInt(), kRunParticles);
    auto system = platform::ParticleSystem::create(few, 1.0f, size % 2 == 1, &random);
    system->setScreenHeight(1400.0f);
    for (int i = 0; i < 8; ++i) {
        system->setSourcePosition(10.0f * i, 20.0f);
        system->update(0.1f);
        if (system->getParticleCount() > system->getTotalParticles()) __builtin_trap();
    }
    definition.clear();
    return 0;
}
