#include "growth/LobbyVehicle.h"
