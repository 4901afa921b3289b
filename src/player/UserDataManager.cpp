#include "player/UserDataManager.h"

namespace {
UserDataManager*& instanceSlot() {
    static UserDataManager* instance = nullptr;
    return instance;
}
}  // namespace

UserDataManager* UserDataManager::Instance() {
    UserDataManager*& slot = instanceSlot();
    if (!slot) slot = new UserDataManager();
    return slot;
}

UserDataManager* UserDataManager::existing() { return instanceSlot(); }

void UserDataManager::resetInstance() {
    UserDataManager*& slot = instanceSlot();
    delete slot;
    slot = nullptr;
}
