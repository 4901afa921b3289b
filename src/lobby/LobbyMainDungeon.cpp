// LobbyMain: the damage meter switch and the dungeon fight's bottom panel.
#include <string>

#include "engine/RXUtil.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "lobby/LobbyQuestLayout.h"
#include "player/BattleRankingInfo.h"

// Draws the panel and its meter switch from design coordinates on a 720-wide layout.
void LobbyMain::drawDungeonBottomUI(unsigned char input) {
    using namespace questlayout;
    RXGraphics* g = RXGraphics::Instance();
    g->setColor(20, 24, 40);
    const platform::Rect bar = onScreen(platform::Rect(0.0f, 1240.0f, 720.0f, 160.0f));
    g->fillRect(bar.origin.x, bar.origin.y, bar.size.width, bar.size.height);
    // Back to white, so the panel's dark tint does not colour what is drawn next.
    g->setColor(255, 255, 255);
    // One handler serves both positions; damageMeterShown picks the label.
    drawTextButton(platform::Rect(540.0f, 1280.0f, 150.0f, 64.0f), damageMeterShown ? "METER ON" : "METER", input != 0,
                   [this](int) { doShowDamageMeter(); });
}
