// LobbyMain: what the hero screen opens of the main lobby.
#include "lobby/LobbyMain.h"

#include "frame/LobbyManager.h"
#include "growth/LobbyHero.h"

namespace {
constexpr int kPopupGearInfoEnchant = 36;
}

void LobbyMain::doButtonShowGearInfoEnchantPopup(GearInfo* gear) {
    if (!gear) return;
    popupGear = gear;
    drawState = kPopupGearInfoEnchant;
    showPopup(0, 0);
}

void LobbyMain::doButtonOpenHeroSkills() {
    setState(kTabHero);
    if (LobbyHero* hero = LobbyManager::Instance()->lobbyHero) hero->doButtonTap(LobbyHero::kTabSkills);
}
