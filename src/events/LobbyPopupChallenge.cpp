#include "events/LobbyPopupChallenge.h"
