#pragma once

struct BattleModeHooks;
class UserDataManagerBase;

// The guild fights' records as the battle core sees them: the guild boss try (mode 9) and the
// open guild dungeon (mode 8) hand it their held army, the boss and its level, and take back
// the boss actor, the time spent, the hits on the boss and the best damage. The game's root
// installs them with the other battle hooks; each looks its record up in `user` when it runs. Frame thread.
void installGuildFights(BattleModeHooks& hooks, UserDataManagerBase& user);
