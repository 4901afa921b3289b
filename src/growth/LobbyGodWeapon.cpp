#include "growth/LobbyGodWeapon.h"
