#include "modes/LobbyDungeon.h"
