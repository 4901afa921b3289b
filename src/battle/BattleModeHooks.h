#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/RXExcel.h"
#include "engine/RXInteger.h"
#include "platform/Geometry.h"

class ArenaPlayerInfo;
struct BossPhase;
struct DungeonBattleData;
class Player;
class PlayerInfo;
class PlayerManager;

// What the battle core asks of the rules above it: the modes' armies (the mana stone, the
// arena, the guild war, the tower, the guild boss and the guild dungeon build their own
// through the actor manager's spawns), what the own army takes from the growth records (the
// active god weapon, the equipped pet), and where a fight's results go (the guild boss's best
// damage, the versus sides' lists, the box's coin effect of a drop). The player state owns
// one and the game's root wires the modes' and records' hooks into it (frame/GameRoot);
// the battle core calls them where it used to call the rules, in the same order.
// Threads: the frame thread. A hook nobody set does nothing (and answers nothing).
struct BattleModeHooks {
    // --- The modes' armies, one per actor-manager operation that fields them
    using Army = std::function<void(PlayerManager&)>;
    using ArmyAt = std::function<void(PlayerManager&, float x)>;
    using OpponentArmyAt =
        std::function<void(PlayerManager&, float x, const std::shared_ptr<ArenaPlayerInfo>& opponent)>;
    Army manaStoneArmy;
    Army arenaArmies;
    Army guildWarArmies;
    ArmyAt arenaOwnArmy;
    OpponentArmyAt arenaOpponentArmy;
    Army towerArmy;
    ArmyAt towerOwnArmy;
    Army guildBossArmy;
    Army guildDungeonArmy;

    // --- The guild fights' records (the guild boss, mode 9; the open guild dungeon, mode 8)
    // The record's fields the fight plays on: the held army by place and the boss actor (the
    // battle writes them), the time left, the boss and its level, the boss's HP (the dungeon's;
    // null for the boss, whose HP never falls) or phases (the boss's), the running damage total,
    // the HP left (the dungeon's) and the level the boss's phases raise (the boss's).
    struct GuildFight {
        std::array<Player*, 8>* army = nullptr;
        Player** boss = nullptr;
        float* timeLeft = nullptr;
        int bossId = 0;
        int bossLevel = 1;
        const RXInteger* bossMaxHp = nullptr;
        BossPhase* phase = nullptr;
        RXInteger* damageTotal = nullptr;
        RXInteger* hpLeft = nullptr;
        int* phaseLevel = nullptr;
    };
    // Fill the fight from its record; false when there is none (no guild boss try, no open
    // guild dungeon).
    std::function<bool(GuildFight& fight)> guildBossFight;
    std::function<bool(GuildFight& fight)> guildDungeonFight;

    // --- The versus fights' records (the arena and the guild war, modes 22 and 23; the tower,
    // mode 21, uses the own side): the two sides by formation place (the battle writes them),
    // where each side's formation stands, the fight's time left, and the opponent's own casts.
    static constexpr int kVersusPlaces = 8;
    struct VersusFight {
        std::array<Player*, kVersusPlaces>* playerTeam = nullptr;
        std::array<Player*, kVersusPlaces>* opponentTeam = nullptr;
        platform::Vec2* playerOrigin = nullptr;
        platform::Vec2* opponentOrigin = nullptr;
        float* timeLeft = nullptr;
        // This frame's casts of the opponent, when there is one.
        std::function<void()> opponentCasts;
    };
    // Fill the fight from the arena's record; false without one.
    std::function<bool(VersusFight& fight)> versusFight;
    // The tower floor's time left; null without the tower's record.
    std::function<float*()> towerTimeLeft;

    // --- The open dungeon's record (modes 14 to 20 and 24, set by the dungeon's start) and
    // the tower's set-up (mode 21): the battle set-up the frames spawn and time, Fenrir's
    // phases and the damage dealt to it (the mana stone's boss shares the phases), the level
    // table the mana stone's waves take their limits from, and the others on the field: the
    // mana stone's allies and the trial's rival.
    struct DungeonFight {
        DungeonBattleData* setup = nullptr;
        BossPhase* phase = nullptr;
        RXInteger* damageTotal = nullptr;
        // Fenrir: the record's values from the fight's damage and phases.
        std::function<void()> syncPhases;
        const RXExcel* levelTable = nullptr;
        int* timeLimitMs = nullptr;
        // This frame's casts of the mana stone's allies, and of the trial's rival.
        std::function<void()> alliesCast;
        std::function<void()> rivalCasts;
        // The trial's rival: its hero record (null: no rival) and name.
        PlayerInfo* rivalHero = nullptr;
        const std::string* rivalName = nullptr;
    };
    // Fill the fight from the open dungeon; false without one.
    std::function<bool(DungeonFight& fight)> dungeonFight;
    // The tower floor's battle set-up; null without the tower's record.
    std::function<DungeonBattleData*()> towerSetup;

    // --- The own army's growth records
    // The active god weapon's record; null without one.
    std::function<PlayerInfo*()> activeGodWeapon;
    // The equipped pet's record; null without one.
    std::function<PlayerInfo*()> equippedPet;

    // --- Results
    // The guild boss's running damage total of this fight.
    std::function<void(const RXInteger& total)> guildBossDamage;
    // An actor leaves the field: the versus sides forget it.
    std::function<void(Player* actor)> actorLeft;
    // A drop's coin effect from a point to the counter it fills.
    std::function<void(int kind, platform::Vec2 from, platform::Vec2 to, int index, int count, int amount)> dropEffect;
};
