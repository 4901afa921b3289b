#include "events/LobbyEvent.h"
