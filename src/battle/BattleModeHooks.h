#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "battle/BossPhase.h"
#include "engine/RXExcel.h"
#include "engine/RXInteger.h"
#include "platform/Geometry.h"

class ArenaPlayerInfo;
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

    // --- What a fight's record keeps for it. The records keep the fight's state (the HUD and
    // the lobby's panels read it there); the battle reads what the record hands it each frame
    // and hands back what it did through these, never holding a pointer into the record.
    // A fight's time left: a frame's seconds off it; true when it ran out (it stops at 0).
    using SpendTime = std::function<bool(float seconds)>;
    // How a record spends its time left.
    static bool spend(float& timeLeft, float seconds) {
        timeLeft -= seconds;
        if (!(timeLeft < 0.0f)) return false;
        timeLeft = 0.0f;
        return true;
    }
    // A boss record's side of the fight (the guild boss, the guild dungeon, Fenrir and the
    // mana stone's boss): the running damage total, the boss's phases and (the guild dungeon)
    // its HP left. Null where the record keeps no such thing.
    struct BossTally {
        // The boss stands on the field: its phases start from its full HP.
        std::function<void(const RXInteger& maxHp)> startPhases;
        // A hit of `taken` on the boss goes to the total (the guild dungeon: and off the HP
        // left, which stops at 0); answers the new total.
        std::function<RXInteger(const RXInteger& taken)> addDamage;
        // A hit works the boss's phases: answers how many it used up, each growing the boss's
        // attack and defence by `growth`.
        std::function<int(const RXInteger& taken, float& growth)> takePhases;
        // The record's values from the phases (the guild boss's level, Fenrir's fight).
        std::function<void()> syncPhases;

        // The tally of a boss whose hits go to its record's phases and total, named by member.
        template <auto Phase, auto Total, class Record>
        static BossTally phased(Record* r) {
            BossTally t;
            t.startPhases = [r](const RXInteger& maxHp) { (r->*Phase).start(maxHp); };
            t.addDamage = [r](const RXInteger& taken) { return r->*Total += taken; };
            t.takePhases = [r](const RXInteger& taken, float& growth) {
                const int used = (r->*Phase).take(taken);
                growth = (r->*Phase).growth;
                return used;
            };
            return t;
        }
    };

    // --- The guild fights' records (the guild boss, mode 9; the open guild dungeon, mode 8)
    // The held army by place and the boss actor as the record holds them, the boss and its
    // level, whether the boss's HP can fall (the dungeon's, which is the record's), and the
    // record's side: the boss taking the field, the time, the tally, the field going.
    struct GuildFight {
        std::array<Player*, 8> army{};
        Player* boss = nullptr;
        int bossId = 0;
        int bossLevel = 1;
        bool bossHpFalls = false;
        // The record keeps the boss actor (the dungeon's takes the record's HP first).
        std::function<void(Player& boss)> bossEntered;
        SpendTime spendTime;
        BossTally tally;
        // The field is gone: the record forgets its actors.
        std::function<void()> fieldGone;
    };
    // Fill the fight from its record; false when there is none (no guild boss try, no open
    // guild dungeon).
    std::function<bool(GuildFight& fight)> guildBossFight;
    std::function<bool(GuildFight& fight)> guildDungeonFight;

    // --- The versus fights' records (the arena and the guild war, modes 22 and 23; the tower,
    // mode 21, uses the own side): the two sides by formation place, read as they stand (an
    // actor leaving the field leaves them at once), where each side's formation stands and the
    // step that closes them in, the fight's time, and the opponent's own casts.
    static constexpr int kVersusPlaces = 8;
    struct VersusFight {
        std::function<Player*(int place)> playerAt;
        std::function<Player*(int place)> opponentAt;
        platform::Vec2 playerOrigin;
        platform::Vec2 opponentOrigin;
        // Both formations move this far toward each other.
        std::function<void(float step)> closeIn;
        SpendTime spendTime;
        // This frame's casts of the opponent, when there is one.
        std::function<void()> opponentCasts;
    };
    // Fill the fight from the arena's record; false without one.
    std::function<bool(VersusFight& fight)> versusFight;
    // The tower floor's time; empty without the tower's record.
    std::function<SpendTime()> towerTime;

    // --- The open dungeon's record (modes 14 to 20 and 24, set by the dungeon's start) and
    // the tower's set-up (mode 21): the battle set-up the frames spawn and time, Fenrir's and
    // the mana stone's boss tally, the mana stone's next wave's time limit (from its level
    // table), and the others on the field: the mana stone's allies and the trial's rival.
    struct DungeonFight {
        DungeonBattleData* setup = nullptr;
        BossTally tally;
        // The mana stone: the record's time limit of a wave (from its level table) becomes the
        // current one; answers it in ms.
        std::function<int(int wave)> startWaveTime;
        // This frame's casts of the mana stone's allies, and of the trial's rival.
        std::function<void()> alliesCast;
        std::function<void()> rivalCasts;
        // The trial's rival: its hero record (null: no rival) and name.
        PlayerInfo* rivalHero = nullptr;
        std::function<std::string()> rivalName;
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
