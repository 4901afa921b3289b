#include "lobby/LobbyMain.h"

bool LobbyMain::isPopupOpen() const { return drawState != 0; }
