#include "modes/LobbyInfinityTower.h"
