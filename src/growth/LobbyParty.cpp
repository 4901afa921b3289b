#include "growth/LobbyParty.h"
