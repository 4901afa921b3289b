// The guild boss's and the guild dungeon's side of their fights.
#include "guild/GuildFights.h"

#include "battle/BattleModeHooks.h"
#include "battle/Player.h"
#include "guild/GuildBossTryInfo.h"
#include "guild/GuildDungeonInfo.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "player/UserDataManagerBase.h"

namespace {

// Fills in what both guild fights share. The callbacks keep the raw record pointer, so the record
// must outlive the fight. The army and boss are taken as they stand now; a boss that enters later
// reaches the record through bossEntered.
template <class Record>
void fieldOf(BattleModeHooks::GuildFight& fight, Record* r) {
    fight.army = r->army;
    fight.boss = r->bossActor;
    fight.bossId = r->bossId;
    fight.spendTime = [r](float seconds) { return BattleModeHooks::spend(r->timeLeft, seconds); };
    // Clears the record's actor pointers with the field, so that a later fight does not start from
    // actors of the old one.
    fight.fieldGone = [r] {
        r->army.fill(nullptr);
        r->bossActor = nullptr;
    };
}

bool guildBossFight(const UserDataManagerBase& user, BattleModeHooks::GuildFight& fight) {
    GuildInfo* guild = user.getGuildInfo();
    GuildBossTryInfo* t = guild ? guild->bossTry.get() : nullptr;
    if (!t) return false;
    fieldOf(fight, t);
    fight.bossEntered = [t](Player& boss) { t->bossActor = &boss; };
    // The boss's HP never falls: the hits go to the try's total and phases, whose count is the
    // level reached.
    fight.tally = BattleModeHooks::BossTally::phased<&GuildBossTryInfo::phase, &GuildBossTryInfo::damageDealt>(t);
    // Three phases counted give bossLevel 4, and none gives level 1.
    fight.tally.syncPhases = [t] { t->bossLevel = 1 + t->phase.count; };
    return true;
}

bool guildDungeonFight(const UserDataManagerBase& user, BattleModeHooks::GuildFight& fight) {
    GuildDungeonManager* dungeons = user.getGuildDungeonManager();
    GuildDungeonInfo* open = dungeons ? dungeons->openDungeon : nullptr;
    // Returning before fieldOf leaves `fight` untouched when no dungeon is open.
    if (!open) return false;
    fieldOf(fight, open);
    fight.bossLevel = open->getDungeonLevel();
    fight.bossHpFalls = true;
    fight.bossEntered = [open](Player& boss) {
        boss.set(Player::MAX_HP, open->bossMaxHp);
        boss.set(Player::HP, open->bossMaxHp);
        open->bossActor = &boss;
    };
    // The total takes the whole hit while the HP stops at 0: with 300 left, a hit of 500 adds 500
    // to damageDealt and leaves bossHpLeft at 0.
    fight.tally.addDamage = [open](const RXInteger& taken) {
        open->damageDealt += taken;
        open->bossHpLeft -= taken;
        if (open->bossHpLeft < 0) open->bossHpLeft = 0;
        return open->damageDealt;
    };
    return true;
}

}  // namespace

void installGuildFights(BattleModeHooks& hooks, UserDataManagerBase& owner) {
    // The hooks keep this pointer, so the owner must outlive them.
    UserDataManagerBase* user = &owner;
    hooks.guildBossFight = [user](BattleModeHooks::GuildFight& fight) { return guildBossFight(*user, fight); };
    hooks.guildDungeonFight = [user](BattleModeHooks::GuildFight& fight) { return guildDungeonFight(*user, fight); };
    hooks.guildBossDamage = [user](const RXInteger& total) {
        if (GuildInfo* guild = user->getGuildInfo())
            if (guild->get(GuildInfo::BEST_BOSS_DAMAGE) < total) guild->set(GuildInfo::BEST_BOSS_DAMAGE, total);
    };
}
