#include "events/LobbyLimitTimeEvent.h"
