#include "events/EventSheets.h"

#include "graphics/RXGraphics.h"

RXAnimationInfo* takeEventSheet(const std::string& name) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* a = g->findAnimation(name);
    return a ? a : g->loadAniData(name, g->scale, true, false, true);
}
