#include "growth/LobbyRune.h"
