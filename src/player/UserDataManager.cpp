/*
 * Creates one player-state object on demand and keeps it until it is reset, running the installed
 * composer on each new object.
 */
#include "player/UserDataManager.h"

namespace {
UserDataManager*& userDataManagerInstanceSlot() {
    static UserDataManager* instance = nullptr;
    return instance;
}
UserDataManager::Composer& composerSlot() {
    static UserDataManager::Composer composer = nullptr;
    return composer;
}
}  // namespace

UserDataManager* UserDataManager::Instance() {
    UserDataManager*& slot = userDataManagerInstanceSlot();
    if (!slot) {
        slot = new UserDataManager();
        // The slot is already filled here, so a composer that calls Instance() gets this same
        // object instead of recursing.
        if (Composer compose = composerSlot()) compose(*slot);
    }
    return slot;
}

UserDataManager* UserDataManager::existing() { return userDataManagerInstanceSlot(); }

void UserDataManager::resetInstance() {
    UserDataManager*& slot = userDataManagerInstanceSlot();
    delete slot;
    slot = nullptr;
}

void UserDataManager::setComposer(Composer composer) { composerSlot() = composer; }
