#pragma once
#include <memory>
#include <string>

#include "engine/RXInteger.h"
#include "player/ActionResult.h"

class ArenaPlayerInfo;
class GuildDungeonInfo;
class GuildDungeonManager;
class GuildInfo;
struct GuildDailyMission;
struct GuildDonation;
struct GuildShopGoods;

// The guild screens' player actions. Each applies its rule to the guild record and the items,
// then takes the steps that follow it in its own order: the documents saved ("guild", "item"),
// the upload, the badge sweeps. Rewards are granted through the reward box as they are given
// (RX::addBuyReward), so the box shows them in the grant's order. A refused action changes
// nothing. None changes the army's power, so none measures it. Frame thread.

// --- The office and the guild's own record

// The record as a joined or created guild's information reply left it: saved and uploaded.
ActionResult keepGuildArrival(GuildInfo& guild);
// A join request's reply: the badge sweep (the guild menu's mark goes).
ActionResult finishGuildJoin();
// A create request's reply: the guild's price paid ("CRG") and the items saved.
ActionResult payGuildCreation(int itemId, const RXInteger& amount);
// A leave request's reply: the record the reply reset is uploaded.
ActionResult finishGuildLeave();
// A donation's reply: the option's rewards ("GDNR") under the box title, the day's count (at
// most the number of options), the donation mission, the donation time, then its cost paid.
ActionResult donateToGuild(GuildInfo& guild, GuildDonation& option);
// The guild's notice flags made anew, as a guild tab opens.
void refreshGuildBadges();

// --- The shops and the daily missions

// One goods of the guild or the war shop, paid from the items, its reward at once under the
// "bought" title; a game-log entry of logType unless it is 0; the war shops sweep the badges
// before the saves. Refused when it cannot be paid (UI text 836), is sold out or not open yet.
ActionResult buyGuildGoods(GuildShopGoods& goods, int logType, const std::string& tag, bool refreshNotices);
// A finished daily mission's reward ("GMR"). Refused while it is short of its goal.
ActionResult claimGuildMission(GuildInfo& guild, GuildDailyMission& mission);
// The reward for all five missions claimed ("GMAR"); a fresh set of missions follows.
ActionResult claimAllGuildMissions(GuildInfo& guild);

// --- The boss, the dungeons, the war

// The boss tickets full as the boss screen opens: the refill period starts now (saved, uploaded).
// Refused when they are not full.
ActionResult restartGuildBossTickets(GuildInfo& guild);
// The rewards a boss fight left owed ("GBR"), under the box title. Refused when none are owed.
ActionResult claimGuildBossReward(GuildInfo& guild);
// Before a dungeon fight's result spends its ticket: the open dungeon's rewards kept as owed
// and the guild saved, so a restart before the grant still finds them. Refused without an
// open dungeon.
ActionResult keepGuildDungeonRewardsOwed(GuildDungeonManager& dungeons);
// A dungeon fight's end, the boss fallen or the time out alike: every reward of the open dungeon
// set to what the fight's damage earns, kept owed (above), then the ticket spent. The result
// screen uploads the score next. Refused without an open dungeon, spending nothing.
ActionResult endGuildDungeonFight(GuildDungeonManager& dungeons);
// The owed rewards of that dungeon ("GDR"), under the box title. Refused unless it owes them.
ActionResult claimGuildDungeonReward(GuildDungeonManager& dungeons, GuildDungeonInfo& owed);
// One war try spent on the opponent (or the one chosen before) as its fight starts, saved and
// uploaded at once: a fight left by ending the game keeps it spent. Refused without a war, a
// try or an opponent.
ActionResult spendGuildWarTry(GuildInfo& guild, const std::shared_ptr<ArenaPlayerInfo>& opponent);
