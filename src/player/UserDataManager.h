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
    // What wires a new object's hooks to the rules above its records: the game's root installs
    // it at start-up, and Instance() runs it on every object it makes. Without one the hooks
    // stay empty (the records tell and read nothing above them).
    using Composer = void (*)(UserDataManagerBase& user);
    static void setComposer(Composer composer);

private:
    UserDataManager() = default;
};
