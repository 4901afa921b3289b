#pragma once

class UserDataManagerBase;

// The game's composition root: the one place that ties the records to the rules and services
// above them. The player state makes and holds the records; every hook they tell or read
// through (ProgressHooks, StatHooks, ReplyHooks, StoreHooks, BattleModeHooks, GrowthHooks) is
// wired here, so the data flow between the subsystems reads in one file pair:
//   the records' hooks, the replies, the store, the battle core ... GameRoot.cpp
//   the stat sums' sources, in the sums' order .................... GameRootStatHooks.cpp
// Frame thread.
class GameRoot {
public:
    // Installs the frame's shell and has every player state UserDataManager::Instance() makes
    // wired by wire(). The application calls it once it has launched, before the player state
    // is first reached; the test and benchmark programs before main. Calling it again is
    // harmless.
    static void install();
    // Wires the hooks of a player state whose records are made. Each hook looks its rule up
    // when it runs, so the records may be rebuilt (a login) without wiring again.
    static void wire(UserDataManagerBase& user);

private:
    static void wireRecordHooks(UserDataManagerBase& user);
    static void wireStatHooks(UserDataManagerBase& user);
};
