#include "store/MagicBoxManager.h"

#include "player/UserDataManager.h"

MagicBoxManager* MagicBoxManager::Instance() { return UserDataManager::Instance()->getMagicBoxManager(); }
