#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "modes/DungeonManager.h"
#include "player/ActionResult.h"

class DungeonInfo;
class InfinityTowerManager;

// The modes' player actions: the dungeons', the arena's and the tower's. Each applies its rule
// to the mode's record and the items, then takes the steps that follow it in its own order:
// the documents saved ("dungeon", the items', the Thor vault's gems, "infinity_tower"), the
// upload, the badge sweep, the quest, event and guild-mission counts. Rewards go through the
// reward box as they are granted and the screen opens the box; a fight's end keeps them owed
// on the dungeon instead, for its list to show. A refused action changes nothing. Frame thread.

// --- The dungeons

// The gem ids the Thor vault pays for a level, rolled with roll; the gems exist from here on.
std::vector<int> makeThorGemRewards(DungeonInfo& dungeon, int level, const std::function<int()>& roll);
// A start or a sweep of that kind counted: the events' action, the daily quest and the guild
// mission its kind has.
void reportDungeonProgress(int kind);
// Full Fenrir tickets as the dungeon tab opens: the refill period starts now (time spent full
// never counts). Refused unless Fenrir is open and full.
ActionResult restartFenrirTickets(DungeonManager& dungeons);
// Before the world boss's board is asked for: what is queued goes up at once, and the ping too.
void uploadBeforeWorldBossBoard();
// A fight at that level started: the dungeon's stats, its battle, the counts, the deck kept
// for Fenrir and the mana stone; the shown extras cleared (but Thor's). Refused unless the
// dungeon can be fought.
ActionResult startDungeonFight(DungeonInfo& dungeon, int level);
// A sweep: the last cleared level (the one below the current, or the top one) paid at once
// without a fight, a ticket spent, the counts made. Refused when the dungeon cannot be fought
// or no level is cleared yet.
ActionResult sweepDungeon(DungeonManager& dungeons, DungeonInfo& dungeon, const std::function<int()>& thorRoll);
// A watched ad: one more ticket, one ad of the day spent. Refused with none left.
ActionResult addDungeonAdTicket(DungeonManager& dungeons, DungeonInfo& dungeon);
// The Thor vault's rolls as a fight or a sweep makes them (0 to 9999).
int rollThorGem();
// A fight's rewards at that level granted and kept as owed (the dungeon's owedRewards), saved
// and uploaded at once, so a process that ends before the list is shown loses nothing and pays
// nothing twice.
ActionResult keepDungeonRewardsOwed(DungeonManager& dungeons, DungeonInfo& dungeon, int level,
                                    const std::function<int()>& thorRoll);
// A won fight, fought at the chosen level: a ticket spent, the level's rewards kept owed
// (keepDungeonRewardsOwed), the next level opened when the highest open one below the top was
// won, the dungeons saved, the diamond mine's and witch house's repeat quests counted. The
// mana stone's deck then goes up (sendManaStoneDeck) and the upload is asked for; sent runs
// when the deck's chain ends or fails.
ActionResult winDungeonFight(DungeonManager& dungeons, DungeonInfo& dungeon, int chosenLevel,
                             const std::function<int()>& thorRoll, const std::function<void()>& sent);
// A lost fight. Fenrir: the chosen level's rewards kept owed, the fight's damage on the board's
// row and owed to the world boss (saved: no failure loses it), a ticket spent, then the assets
// go up: assetsSent runs on their answer, failed on a failure. The mana stone: its deck goes up
// (sendManaStoneDeck), failed running when that chain ends or fails. Every kind: the dungeons
// saved.
ActionResult loseDungeonFight(DungeonManager& dungeons, DungeonInfo& dungeon, int chosenLevel,
                              const std::function<int()>& thorRoll, const std::function<void()>& assetsSent,
                              const std::function<void()>& failed);
// The world boss's owed damage reported (after a lost Fenrir fight's assets went up), then the
// deck as "worldboss"; done runs when the report's chain ends or fails. Refused, with nothing
// sent, when nothing is owed.
ActionResult reportOwedWorldBossDamage(DungeonManager& dungeons, DungeonInfo& fenrir, const std::function<void()>& done);
// The mana stone's deck saved and sent as "battlepower", then on its answer the power board's
// row with the last computed power; then runs on the answer and on a failure.
void sendManaStoneDeck(const std::function<void()>& then);
// The owed rewards shown: the dungeon owes none any more. Refused unless it did.
ActionResult finishOwedDungeonRewards(DungeonInfo& dungeon);
// A Fenrir damage milestone's rewards ("DFDR"). Refused once taken.
ActionResult claimFenrirDamageReward(DungeonManager& dungeons, DungeonManager::FENRIR_REWARD_INFO& milestone);

// --- The arena and the tower

// The notice flags made anew, as an arena popup that may have changed them closes.
void refreshArenaBadges();
// The tower's season ended while its screen is up: the record turns to the next one.
void refreshTowerSeason(InfinityTowerManager& tower);
// A unit put into the tower's first free slot, or taken out of the slot it is in. Refused when
// both slots are taken by others.
ActionResult toggleTowerUnit(InfinityTowerManager& tower, std::uint16_t unitId);
