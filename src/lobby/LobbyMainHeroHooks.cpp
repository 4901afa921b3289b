// LobbyMain: what the hero screen opens of the main lobby.
#include "lobby/LobbyMain.h"

#include "frame/LobbyManager.h"
#include "growth/LobbyHero.h"

void LobbyMain::doButtonOpenHeroSkills() {
    doButtonMainMenu(kBarHero);
    if (LobbyHero* hero = LobbyManager::Instance()->lobbyHero) hero->doButtonTap(LobbyHero::kTabSkills);
}
