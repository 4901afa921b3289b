#include "store/LobbyMagicBox.h"
