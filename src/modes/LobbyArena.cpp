#include "modes/LobbyArena.h"
