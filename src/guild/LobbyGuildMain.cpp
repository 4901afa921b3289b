#include "guild/LobbyGuildMain.h"
