#include "growth/LobbyPet.h"
