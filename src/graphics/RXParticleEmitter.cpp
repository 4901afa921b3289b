/*
 * Feeds an engine particle system with the renderer's values and keeps it in step with the frame.
 * update sets position, offset and screen height before it advances the system, then claims a
 * place in the drawing order. updateDelta advances time alone and leaves position and order as
 * they were.
 */
#include "graphics/RXParticleEmitter.h"

#include "engine/RXRandomUtility.h"
#include "graphics/RXGraphics.h"
#include "graphics/RXImage.h"
#include "graphics/RXParticleData.h"

RXParticleEmitter::RXParticleEmitter(RXParticleData* data, float scale, unsigned char oneShot) {
    RXGraphics* g = RXGraphics::Instance();
    static const platform::ValueMap kNoParams;
    // A null definition still gets a system, made from the empty map.
    system = platform::ParticleSystem::create(data ? data->params : kNoParams, scale, oneShot != 0,
                                              &RXRandomUtility::m_randomEngine);
    if (data && data->image) system->setTexture(data->image->texture);
    screenHeight = g->height;
    speed = 1.0f;
    additive = data && data->additive;
    system->setBlendAdditive(additive);
    system->setScreenHeight(screenHeight);
    active = true;
}

RXParticleEmitter::~RXParticleEmitter() = default;

void RXParticleEmitter::update(float dt, float x, float y, float ox, float oy, unsigned char) {
    // The default and int constructors leave system null; such an emitter ignores its updates.
    if (!system) return;
    RXGraphics* g = RXGraphics::Instance();
    system->setSourcePosition(x, y);
    system->setEmitterOffset(ox, oy);
    screenHeight = g->height;
    system->setScreenHeight(screenHeight);
    system->update(speed * dt);
    // Among the frame's sprites in drawing order.
    if (system->getParent())
        system->getParent()->reorderChild(system.get(), g->zNormal);
    else
        system->setLocalZOrder(g->zNormal);
    // Moves the shared counter on, so whatever takes zNormal next gets a higher value than this
    // system.
    ++g->zNormal;
}

void RXParticleEmitter::updateDelta(float dt) {
    if (system) system->update(speed * dt);
}

void RXParticleEmitter::setAddParticle(bool on) {
    if (system) system->setAddParticle(on);
}
