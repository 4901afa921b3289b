// The renderer's particle definitions (80 by name) and its live emitters.
#include <algorithm>
#include <cstdlib>

#include "engine/RXFile.h"
#include "graphics/RXGraphics.h"

// Gives the slot index or -1. Testing loaded first keeps a name left in a free slot from matching.
int RXGraphics::findParticleData(const std::string& name) const {
    for (int i = 0; i < kParticleSlots; ++i) {
        const RXParticleData& d = particleData[static_cast<std::size_t>(i)];
        if (d.loaded && d.name == name) return i;
    }
    return -1;
}

int RXGraphics::loadParticleData(const std::string& name, float loadScale) {
    int found = findParticleData(name);
    if (found >= 0) {
        // A name already loaded gains a user and keeps its data as it is; the loadScale of this
        // call has no effect.
        particleData[static_cast<std::size_t>(found)].useCount += 1;
        return found;
    }
    for (int i = 0; i < kParticleSlots; ++i) {
        RXParticleData& d = particleData[static_cast<std::size_t>(i)];
        if (d.loaded) continue;
        std::string n = name;
        loadParticleData(&d, &n, loadScale);
        return i;
    }
    // Every slot is taken and none holds this name.
    return -1;
}

void RXGraphics::loadParticleData(RXParticleData* data, std::string* name, float loadScale) {
    if (!data || !name) return;
    RXFile* file = RXFile::Instance();
    unsigned char* bytes = file->loadFileFromRes(*name + ".pdd", "res/Ani/");
    if (!bytes) return;
    // The size sits in a field of the shared RXFile instance, so it is read before another load
    // can change it. A negative size is passed on as zero.
    data->parse(bytes, std::max(file->dataSize, 0), *name, loadScale);
    // The buffer belongs to this function once loaded and goes back through std::free.
    std::free(bytes);
}

void RXGraphics::freeParticleData(RXParticleData* data) {
    if (!data || !data->loaded) return;
    data->useCount -= 1;
    // Data shared by two users survives the first release and is cleared by the second.
    if (data->useCount <= 0) data->clear();
}

RXParticleHandle RXGraphics::addParticleEmitter(RXParticleData* data, float x, float y, float emitterScale,
                                                unsigned char flag) {
    // The empty handle can be passed to the other emitter calls, which treat it as no emitter.
    if (!drawEnabled || !data) return RXParticleHandle{};
    auto emitter = std::make_unique<RXParticleEmitter>(data, emitterScale, flag);
    emitter->name = data->name;
    emitter->handle = RXParticleHandle{m_nextEmitterId++};
    // If the counter wraps, zero is skipped so that a live emitter does not get the id of an empty
    // handle.
    if (m_nextEmitterId == 0) m_nextEmitterId = 1;
    // The node stays at the origin and the source position carries the place, so x and y are in
    // the layer's coordinates.
    emitter->system->setPosition(0.0f, 0.0f);
    emitter->system->setSourcePosition(x, y);
    if (layer) layer->addChild(emitter->system, zNormal);
    // Copied out first, because the push below moves the emitter away.
    RXParticleHandle handle = emitter->handle;
    particleEmitters.push_back(std::move(emitter));
    return handle;
}

// The list keeps ownership, so the pointer holds only until the emitter is released. A stale
// handle finds nothing and gives null, which is why callers should store handles.
RXParticleEmitter* RXGraphics::getParticleEmitter(RXParticleHandle handle) const {
    if (!handle) return nullptr;
    for (const auto& e : particleEmitters)
        if (e->handle == handle) return e.get();
    return nullptr;
}

bool RXGraphics::getParticleAlive(RXParticleHandle handle) const {
    RXParticleEmitter* e = getParticleEmitter(handle);
    // Asks the particle system itself, not the emitter's own active flag that renderParticle goes
    // by.
    return e && e->system && (e->system->isActive() || e->system->getParticleCount() > 0);
}

void RXGraphics::updateParticle(RXParticleHandle handle, float dt, const platform::Vec2& pos,
                                const platform::Vec2& offset) {
    if (!drawEnabled) return;
    if (RXParticleEmitter* e = getParticleEmitter(handle))
        e->update(dt * particleTimeFactor, pos.x, pos.y, offset.x, offset.y, 0);
}

void RXGraphics::updateParticle(RXParticleHandle handle, float dt) {
    if (!drawEnabled) return;
    if (RXParticleEmitter* e = getParticleEmitter(handle)) e->updateDelta(dt * particleTimeFactor);
}

void RXGraphics::releaseParticleEmitter(RXParticleHandle handle) {
    if (!handle) return;
    auto it = std::find_if(particleEmitters.begin(), particleEmitters.end(),
                           [&](const auto& e) { return e->handle == handle; });
    if (it == particleEmitters.end()) return;
    // The node must leave its parent before the emitter goes, since erasing the list entry does
    // not take it out of the layer.
    if ((*it)->system && (*it)->system->getParent()) (*it)->system->getParent()->removeChild((*it)->system.get(), true);
    particleEmitters.erase(it);
}

void RXGraphics::releaseAllParticleEmitter() {
    for (auto& e : particleEmitters)
        if (e->system && e->system->getParent()) e->system->getParent()->removeChild(e->system.get(), true);
    particleEmitters.clear();
}

// Draws nothing itself: it tells whether the emitter still has something to show and releases it
// when it does not. With drawing off it returns false but keeps the emitter.
bool RXGraphics::renderParticle(RXParticleHandle handle) {
    if (!drawEnabled) return false;
    RXParticleEmitter* e = getParticleEmitter(handle);
    if (!e) return false;
    // An emitter switched off stays until its last particle is gone.
    if (e->active || (e->system && e->system->getParticleCount() > 0)) return true;
    // Finished: gone from the list, and from the layer too so no dead node stays behind.
    releaseParticleEmitter(handle);
    return false;
}

void RXGraphics::setActiveParticle(RXParticleHandle handle, bool on) {
    // Clearing the flag removes nothing at once; a later renderParticle does that when no
    // particles remain.
    if (RXParticleEmitter* e = getParticleEmitter(handle)) e->active = on;
}
