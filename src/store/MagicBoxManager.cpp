#include "store/MagicBoxManager.h"

#include "player/UserDataManager.h"

MagicBoxManager* MagicBoxManager::Instance() { return UserDataManager::Instance()->getMagicBoxManager(); }

MagicBoxManager* MagicBoxManager::existing() {
    UserDataManager* user = UserDataManager::existing();
    return user ? user->getMagicBoxManager() : nullptr;
}
