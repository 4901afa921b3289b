#pragma once
#include "graphics/RXUICanvas.h"
#include "guild/LobbyGuildBattle.h"
#include "guild/LobbyGuildBoss.h"
#include "guild/LobbyGuildDungeon.h"

// The guild screen, made by the lobby's loading (step 52) and deleted by its release. Its screen is not
// built yet: it paints nothing. Frame thread.
class LobbyGuildMain : public RXUICanvas {
public:
    LobbyGuildMain() = default;

    // --- The guild fights' starters and their hand-back state.
    LobbyGuildBoss guildBoss;
    LobbyGuildDungeon guildDungeon;
    LobbyGuildBattle guildBattle;
};
