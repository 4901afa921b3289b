#pragma once
#include <memory>

class ArenaPlayerInfo;

// The guild war's part of the guild screen: the start of a round against one member of the
// enemy guild (battle mode 23). Its drawing comes with the guild screen; the guild screen holds
// it. Frame thread.
class LobbyGuildBattle {
public:
    // A round against the picked opponent (the enemy guild's selected one when none is given):
    // the points chosen, the opponent made the arena's current one, 120 s, mode 23. Nothing
    // without an enemy guild, an opponent or a try left.
    void doButtonStartBattle(std::shared_ptr<ArenaPlayerInfo> opponent = nullptr);
};
