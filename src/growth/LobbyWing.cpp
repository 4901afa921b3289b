#include "growth/LobbyWing.h"
