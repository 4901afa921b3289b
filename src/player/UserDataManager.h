#pragma once
#include "player/UserDataManagerBase.h"

// The one player-state object, made on first use. Every screen, record and request reaches
// the player state through Instance().
class UserDataManager : public UserDataManagerBase {
public:
    static UserDataManager* Instance();
    // The object when it exists, else null; never creates it (for teardown paths).
    static UserDataManager* existing();
    // Drops the object so the next Instance() builds a fresh one (a host restarting the
    // player state; tests between cases). Nothing may hold its records across the call.
    static void resetInstance();

private:
    UserDataManager() = default;
};
