#include "player/UserDataManager.h"

namespace {
UserDataManager*& instanceSlot() {
    static UserDataManager* instance = nullptr;
    return instance;
}
UserDataManager::Composer& composerSlot() {
    static UserDataManager::Composer composer = nullptr;
    return composer;
}
}  // namespace

UserDataManager* UserDataManager::Instance() {
    UserDataManager*& slot = instanceSlot();
    if (!slot) {
        slot = new UserDataManager();
        if (Composer compose = composerSlot()) compose(*slot);
    }
    return slot;
}

UserDataManager* UserDataManager::existing() { return instanceSlot(); }

void UserDataManager::resetInstance() {
    UserDataManager*& slot = instanceSlot();
    delete slot;
    slot = nullptr;
}

void UserDataManager::setComposer(Composer composer) { composerSlot() = composer; }
