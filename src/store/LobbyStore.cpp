#include "store/LobbyStore.h"

#include "graphics/RXGraphics.h"

void LobbyStore::drawSummonNeedItems(const platform::Vec2& pos, int type, unsigned char) {
    RXGraphics* g = RXGraphics::Instance();
    g->fntSetSize(0.4f * g->scale);
    g->setColor(255, 230, 150);
    g->drawString(pos.x, pos.y, type == 0 ? "Skill summon" : "Unit summon", 0x11);
}
