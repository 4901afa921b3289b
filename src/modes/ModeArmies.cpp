// The armies of the special modes, which the modes build through the actor manager's spawns:
// the mana stone's hero with its two allies, the mirrored versus armies of the arena and the
// guild war, the tower army with the carried hero HP, and the guild fights' armies written
// into their records by place.
#include "modes/ModeArmies.h"

#include "battle/ArenaPlayerInfo.h"
#include "battle/BattleModeHooks.h"
#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildBattleEnemyGuildInfo.h"
#include "guild/GuildBossTryInfo.h"
#include "guild/GuildDungeonInfo.h"
#include "guild/GuildDungeonManager.h"
#include "guild/GuildInfo.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonInfo.h"
#include "modes/InfinityTowerManager.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// The value is unscaled. The mana stone's builder multiplies it by the map's load scale, so at a
// scale of 1.5 the hero starts at x = 600.
constexpr float kArmyStartX = 400.0f;
// The mana stone's allies stand this far above and below the hero's line, unscaled.
constexpr float kAllyOffsetY = 180.0f;
// This bounds both the rivals that are read and the actor slots that are written, which are
// kManaStoneSlotA and the one after it.
constexpr int kAllies = 2;

PlayerBattleInfo* profile() { return UserDataManager::Instance()->getPlayerBattleInfo(); }
ArenaManager* arena() { return UserDataManager::Instance()->getArenaManager(); }

// The mana stone, arena and tower builders end with this once their own side is fielded. A missing
// profile skips both resets, a missing skill record only the cool times.
void resetSkillsAndMeter() {
    PlayerBattleInfo* p = profile();
    if (!p) return;
    if (SkillBattleInfo* skills = p->getSkillBattleInfo()) skills->skillCoolTimeReset(true);
    p->resetDamageMeter();
}

// Another player's hero look on its actor: its wing, projectile, job and costume values.
void takeLook(Player* actor, const ArenaPlayerInfo& other) {
    actor->displayName = other.nickname;
    actor->wingShown = 1;
    // The record's values are narrowed to the actor's 16-bit fields, so they have to fit to arrive
    // unchanged: 70000 would end up as 4464 in an unsigned short.
    actor->wingIndex = static_cast<short>(other.wing);
    actor->projectileImage = other.jobBattleLook;
    actor->setJobIdx(other.job);
    actor->capLook = static_cast<unsigned short>(other.capLook);
    actor->weaponLook = static_cast<unsigned short>(other.weaponLook);
    actor->accessoryLook = static_cast<unsigned short>(other.accessoryLook);
    actor->costumeOverride = static_cast<unsigned short>(other.bodyCostume);
}

// --- Mana stone

void addMyTeamForManaStoneDungeon(PlayerManager& m) {
    const platform::Vec2 start(kArmyStartX * m.mapLoadScale(), m.bandCentre());
    m.addPlayerHero(start);
    DungeonInfo* dungeon = GameManager::Instance()->dungeon;
    // The loop stops at the smaller of kAllies and the number of rivals. Without an open dungeon
    // it makes no pass, and the hero is fielded alone.
    for (int i = 0; dungeon && i < kAllies && i < static_cast<int>(dungeon->rivals.size()); ++i) {
        const std::shared_ptr<ArenaPlayerInfo>& ally = dungeon->rivals[static_cast<std::size_t>(i)];
        PlayerInfo* record = ally ? ally->getHeroInfo() : nullptr;
        // A skipped ally does not move the next one up. Slot and position both follow i, so the
        // second ally still stands in its own place when the first is missing.
        if (!record) continue;
        // The level is copied first, so that the record already carries it when the base stats are
        // calculated.
        record->level = ally->level;
        record->calBaseStat(ally, 1.0f);
        // With a band centre of 500, the first ally stands at y = 320 and the second at y = 680,
        // both at the hero's x.
        const platform::Vec2 at(start.x, start.y + (i == 0 ? -kAllyOffsetY : kAllyOffsetY));
        Player* actor = m.addHero(nullptr, record, &at, true, false);
        if (!actor) continue;
        m.slots[static_cast<std::size_t>(PlayerManager::kManaStoneSlotA + i)] = actor;
        takeLook(actor, *ally);
        // Only the allies get this flag here. The player's own hero, placed above, is not given
        // it.
        actor->invulnerable = 1;
    }
    resetSkillsAndMeter();
}

// --- Arena and guild war

void addPlayerForArenaBattle(PlayerManager& m) {
    ArenaManager* a = arena();
    if (!a) return;
    // The side builders write only the places they fill. Without emptying both teams first, a
    // place unused in this battle would keep its actor pointer from the battle before.
    a->playerTeam.fill(nullptr);
    a->opponentTeam.fill(nullptr);
    // Without a map manager the camera counts as standing at 0, and the armies are still built.
    const float camera = GameManager::Instance()->mapManager ? GameManager::Instance()->mapManager->cameraX : 0.0f;
    // The sides start equally far from the camera. With the camera at 1000 and a scaled offset of
    // 300, the own side starts at x = 700 and the opponent at x = 1300.
    const float offset = GameManager::kVersusStartOffset * m.graphics->scale;
    m.addMyTeamForArenaBattle(camera - offset);
    m.addEnemyForArenaBattle(camera + offset, a->opponent);
}

// This chooses the opponent and leaves the building to the arena's code. If a record on the way to
// the round's opponent is missing, the arena keeps the opponent it has and the battle is built
// with that one.
void addPlayerForGuildBattle(PlayerManager& m) {
    ArenaManager* a = arena();
    GuildInfo* guild = UserDataManager::Instance()->getGuildInfo();
    // The guild war's round opponent; its starter also makes it the arena's opponent.
    if (a && guild && guild->enemyGuild && guild->enemyGuild->selectedOpponent)
        a->opponent = guild->enemyGuild->selectedOpponent;
    // The opponent has to be in place by now, because addPlayerForArenaBattle hands a->opponent to
    // the enemy's builder.
    m.addPlayerForArenaBattle();
}

// Places in playerTeam are fixed: 0 is the hero, deck slot i goes to place i + 1, and the god
// weapon and the pet have places of their own. The enemy's builder uses the same numbering, so one
// place number means the same role on both sides.
void addMyTeamForArenaBattle(PlayerManager& m, float x) {
    ArenaManager* a = arena();
    PlayerBattleInfo* p = profile();
    if (!a || !p) return;
    const platform::Vec2 start(x, m.bandCentre());
    // The origin is kept in the arena record because the versus fight reads it from there and
    // closeIn moves it during the battle.
    a->playerOrigin = start;
    a->playerTeam[0] = m.addPlayerHero(start);
    if (Player* carrier = m.addGodWeaponCarrier(x)) {
        carrier->invulnerable = 1;
        a->playerTeam[GameManager::kGodWeaponPlace] = carrier;
    }
    if (NormalBattleInfo* deck = p->getNormalBattleInfo()) {
        // At most five deck slots are fielded, at places 1 to 5, even if the deck reports more.
        for (int i = 0; i < deck->getSlotCount() && i < 5; ++i) {
            PlayerInfo* unit = deck->getSlot(i);
            // An empty slot leaves a gap in the formation. The units after it keep their own
            // places and do not close up.
            if (!unit) continue;
            // The stats are calculated on the record before addArmy makes an actor from it.
            unit->calBaseStat(nullptr, 1.0f);
            const platform::Vec2 at(x + m.getStagePosX(i + 1), m.getGenStagePosY(i + 1));
            // The last argument is the side: 0 for the player's army here, 1 for the opponent's in
            // addEnemyForArenaBattle.
            Player* actor = m.addArmy(unit, &at, 0);
            if (!actor) continue;
            actor->invulnerable = 1;
            a->playerTeam[static_cast<std::size_t>(i + 1)] = actor;
            // The two lists are indexed differently: onField by deck slot, playerTeam by place.
            // The unit of slot 2 is onField[2] and playerTeam[3].
            deck->onField[static_cast<std::size_t>(i)] = actor;
        }
    }
    a->playerTeam[GameManager::kPetPlace] = m.addPlayerPet(x);
    resetSkillsAndMeter();
}

// This mirrors the own side. Stage offsets are subtracted from x instead of added, so a place with
// an offset of 120 lies at x + 120 for the player and at x - 120 for the opponent, while the
// heights are the same.
void addEnemyForArenaBattle(PlayerManager& m, float x, const std::shared_ptr<ArenaPlayerInfo>& opponent) {
    ArenaManager* a = arena();
    // Without an opponent nothing is fielded, and opponentTeam stays as addPlayerForArenaBattle
    // emptied it.
    if (!a || !opponent) return;
    const platform::Vec2 start(x, m.bandCentre());
    a->opponentOrigin = start;
    // A missing hero record leaves only place 0 empty. The god weapon, the units and the pet are
    // still fielded.
    if (PlayerInfo* record = opponent->getHeroInfo()) {
        record->level = opponent->level;
        record->calBaseStat(opponent, 1.0f);
        if (Player* hero = m.addHero(nullptr, record, &start, true, true)) {
            takeLook(hero, *opponent);
            a->opponentTeam[0] = hero;
        }
    }
    // A negative index means that the opponent has no god weapon, and getGodWeaponInfo is then not
    // called.
    if (PlayerInfo* weapon = opponent->godWeaponIndex >= 0 ? opponent->getGodWeaponInfo() : nullptr) {
        weapon->calBaseStat(opponent, 1.0f);
        const platform::Vec2 at(x - m.getStagePosX(GameManager::kGodWeaponPlace),
                                m.getGenStagePosY(GameManager::kGodWeaponPlace));
        if (Player* actor = m.addArmy(weapon, &at, 1)) {
            actor->invulnerable = 1;
            a->opponentTeam[GameManager::kGodWeaponPlace] = actor;
        }
    }
    for (int i = 0; i < ArenaPlayerInfo::kUnitSlots; ++i) {
        PlayerInfo* unit = opponent->getUnitInfo(i);
        // A unit record with an id of 0 or less counts as an empty place, just like a missing
        // record.
        if (!unit || unit->getInt(PlayerInfo::DATA_ID) <= 0) continue;
        const platform::Vec2 at(x - m.getStagePosX(i + 1), m.getGenStagePosY(i + 1));
        if (Player* actor = m.addArmy(unit, &at, 1)) {
            actor->invulnerable = 1;
            a->opponentTeam[static_cast<std::size_t>(i + 1)] = actor;
        }
    }
    if (PlayerInfo* pet = opponent->getPetInfo()) {
        pet->calBaseStat(nullptr, 1.0f);
        const platform::Vec2 at(x - m.getStagePosX(GameManager::kPetPlace), m.getGenStagePosY(GameManager::kPetPlace));
        a->opponentTeam[GameManager::kPetPlace] = m.addArmy(pet, &at, 1);
    }
    // This is the opponent's counterpart to resetSkillsAndMeter, which resets only the player's
    // own skills.
    opponent->skillCoolTimeReset();
}

// --- Tower

void addPlayerForInfinityTowerBattle(PlayerManager& m) {
    const float camera = GameManager::Instance()->mapManager ? GameManager::Instance()->mapManager->cameraX : 0.0f;
    m.addMyTeamForInfinityTowerBattle(camera + GameManager::kTowerStartX * m.graphics->scale);
}

// The tower shares the arena record's playerTeam, so it needs that record as well as the profile.
// Without a tower record the hero starts at full health and no units are fielded.
void addMyTeamForInfinityTowerBattle(PlayerManager& m, float x) {
    ArenaManager* a = arena();
    PlayerBattleInfo* p = profile();
    InfinityTowerManager* tower = UserDataManager::Instance()->getInfinityTowerManager();
    if (!a || !p) return;
    // Only the own side is emptied. This builder neither reads nor writes opponentTeam.
    a->playerTeam.fill(nullptr);
    const platform::Vec2 start(x, m.bandCentre());
    if (Player* hero = m.addPlayerHero(start)) {
        a->playerTeam[0] = hero;
        // The gauge is set up first, and the carried HP is written after it as the last step on
        // the hero.
        hero->initHPGauge();
        // The carried health is a share per 10,000 of the maximum, not a number of hit points.
        const long long carry = tower ? tower->heroHealth.getInt64() : InfinityTowerManager::kFullHealth;
        const long long product = hero->get(Player::MAX_HP).getInt64() * carry;
        // The product is formed in 64 bits before the division, and the fraction is dropped. A
        // maximum of 50000 with a carry of 2500 gives 12500 HP; a maximum of 333 with 5000 gives
        // 166.
        hero->set(Player::HP, static_cast<long long>(static_cast<double>(product) / 10000.0));
    }
    if (Player* carrier = m.addGodWeaponCarrier(x)) {
        carrier->invulnerable = 1;
        a->playerTeam[GameManager::kGodWeaponPlace] = carrier;
    }
    NormalBattleInfo* deck = p->getNormalBattleInfo();
    for (int i = 0; tower && i < static_cast<int>(tower->towerUnits.size()); ++i) {
        // The units come from the tower's own list of ids, not from the deck. An id without a unit
        // leaves its place empty.
        PlayerInfo* unit = p->findUnit(tower->towerUnits[static_cast<std::size_t>(i)], 0);
        if (!unit) continue;
        unit->calBaseStat(nullptr, 1.0f);
        const platform::Vec2 at(x + m.getStagePosX(i + 1), m.getGenStagePosY(i + 1));
        Player* actor = m.addArmy(unit, &at, 0);
        if (!actor) continue;
        a->playerTeam[static_cast<std::size_t>(i + 1)] = actor;
        // The index is the position in the tower's list, so onField describes the tower army here
        // and not the deck's own slots.
        if (deck) deck->onField[static_cast<std::size_t>(i)] = actor;
    }
    m.addPlayerPet(x);
    resetSkillsAndMeter();
}

// --- Guild boss and guild dungeon

// The normal army, then each of its actors written into the record's list by place; entries
// that got no actor in this battle stay empty.
void armyByPlace(PlayerManager* m, std::array<Player*, 8>& army, Player*& boss) {
    // Both parameters are references into the guild record. Emptying them before the spawn keeps
    // actors of an earlier battle from staying behind in it.
    army.fill(nullptr);
    boss = nullptr;
    m->slots[PlayerManager::kBossSlot] = nullptr;
    m->addMyTeamForNormalBattle(false);
    army[0] = m->slots[PlayerManager::kHeroSlot];
    PlayerBattleInfo* p = profile();
    NormalBattleInfo* deck = p ? p->getNormalBattleInfo() : nullptr;
    // Deck slot i goes to place i + 1, as in the arena, because place 0 is the hero's.
    for (int i = 0; deck && i < 5; ++i)
        army[static_cast<std::size_t>(i + 1)] = deck->onField[static_cast<std::size_t>(i)];
    // The god weapon and the pet are found by searching the field for the player's side. If
    // several actors match, the one in the highest slot is kept.
    for (int i = 0; i < PlayerManager::kFieldSlots; ++i) {
        Player* a = m->slots[static_cast<std::size_t>(i)];
        // Side 0 is the player's. Without this test an enemy pet or god weapon could be written
        // into the player's army.
        if (!a || a->side != 0) continue;
        if (a->getInt(Player::DATA_ID) == GameManager::kGodWeaponUnitId)
            army[GameManager::kGodWeaponPlace] = a;
        else if (a->kind() == PlayerInfo::KIND_PET)
            army[GameManager::kPetPlace] = a;
    }
}

// The record's own list and boss pointer are handed over to be filled in place. Without a try
// record no army is built at all.
void addPlayerForGuildBossBattle(PlayerManager& m) {
    GuildInfo* guild = UserDataManager::Instance()->getGuildInfo();
    if (!guild || !guild->bossTry) return;
    armyByPlace(&m, guild->bossTry->army, guild->bossTry->bossActor);
}

void addPlayerForGuildDungeonBattle(PlayerManager& m) {
    GuildDungeonManager* dungeons = UserDataManager::Instance()->getGuildDungeonManager();
    GuildDungeonInfo* open = dungeons ? dungeons->openDungeon : nullptr;
    if (!open) return;
    armyByPlace(&m, open->army, open->bossActor);
}

// --- The dungeons' and the tower's records

bool openDungeonFight(BattleModeHooks::DungeonFight& fight) {
    // The functions stored in the fight capture this plain pointer, so the dungeon record has to
    // outlive the fight that uses them.
    DungeonInfo* open = GameManager::Instance()->dungeon;
    if (!open) return false;
    // The fight gets a plain pointer only, and the record keeps the ownership of its battle data.
    fight.setup = open->battleData.get();
    // Fenrir's hits (and the mana stone boss's phases, which its HUD reads) are the record's.
    fight.tally = BattleModeHooks::BossTally::phased<&DungeonInfo::fenrirPhase, &DungeonInfo::fenrirDamage>(open);
    fight.tally.syncPhases = [open] { open->syncFenrirFight(); };
    fight.startWaveTime = [open](int wave) {
        // Each wave's limit is two columns after the one before: wave 0 reads column 6, wave 1
        // column 8, wave 2 column 10. The value is stored in the record and also returned.
        open->timeLimitMs = open->levelTable.getInt(0, 2 * wave + 6);
        return open->timeLimitMs;
    };
    fight.alliesCast = [open] {
        for (const auto& ally : open->rivals)
            if (ally) ally->proc();
    };
    fight.rivalCasts = [open] {
        if (open->trialEnemy) open->trialEnemy->proc();
    };
    // The hero record is taken once, here, while the casts and the name go back to the open record
    // at each call. Without a trial enemy rivalHero is null and no rivalName is set.
    fight.rivalHero = open->trialEnemy ? open->trialEnemy->getHeroInfo() : nullptr;
    if (open->trialEnemy) fight.rivalName = [open] { return open->trialEnemy->nickname; };
    return true;
}

// This is null without a tower record, and also when the record holds no battle data.
DungeonBattleData* towerSetup() {
    InfinityTowerManager* tower = UserDataManager::Instance()->getInfinityTowerManager();
    return tower ? tower->battleData.get() : nullptr;
}

}  // namespace

// The builders above are local to this source file, so other code reaches them through these
// hooks.
void installModeArmies(BattleModeHooks& hooks) {
    hooks.manaStoneArmy = addMyTeamForManaStoneDungeon;
    hooks.arenaArmies = addPlayerForArenaBattle;
    hooks.guildWarArmies = addPlayerForGuildBattle;
    hooks.arenaOwnArmy = addMyTeamForArenaBattle;
    hooks.arenaOpponentArmy = addEnemyForArenaBattle;
    hooks.towerArmy = addPlayerForInfinityTowerBattle;
    hooks.towerOwnArmy = addMyTeamForInfinityTowerBattle;
    hooks.guildBossArmy = addPlayerForGuildBossBattle;
    hooks.guildDungeonArmy = addPlayerForGuildDungeonBattle;
    hooks.dungeonFight = openDungeonFight;
    hooks.towerSetup = towerSetup;
}

void installVersusFights(BattleModeHooks& hooks, UserDataManagerBase& owner) {
    // The hooks keep this pointer, so the owner has to live as long as they can be called.
    UserDataManagerBase* user = &owner;
    hooks.versusFight = [user](BattleModeHooks::VersusFight& fight) {
        ArenaManager* a = user->getArenaManager();
        if (!a) return false;
        // The place is used as an index without a range check, so callers must pass a valid one.
        fight.playerAt = [a](int place) { return a->playerTeam[static_cast<std::size_t>(place)]; };
        fight.opponentAt = [a](int place) { return a->opponentTeam[static_cast<std::size_t>(place)]; };
        fight.playerOrigin = a->playerOrigin;
        fight.opponentOrigin = a->opponentOrigin;
        // Both origins move, so the gap shrinks by twice the step: from 700 and 1300, a step of 5
        // leads to 705 and 1295, and the gap falls from 600 to 590.
        fight.closeIn = [a](float step) {
            a->playerOrigin.x += step;
            a->opponentOrigin.x -= step;
        };
        fight.spendTime = [a](float seconds) { return BattleModeHooks::spend(a->battleTimeLeft, seconds); };
        fight.opponentCasts = [a] {
            if (a->opponent) a->opponent->proc();
        };
        return true;
    };
    // Without a tower record the result is made from nullptr, so the caller has to test it before
    // calling it.
    hooks.towerTime = [user]() -> BattleModeHooks::SpendTime {
        InfinityTowerManager* tower = user->getInfinityTowerManager();
        if (!tower) return nullptr;
        return [tower](float seconds) { return BattleModeHooks::spend(tower->remainTime, seconds); };
    };
}
