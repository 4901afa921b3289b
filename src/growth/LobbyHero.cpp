#include "growth/LobbyHero.h"
