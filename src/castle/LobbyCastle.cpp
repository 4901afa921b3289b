#include "castle/LobbyCastle.h"
