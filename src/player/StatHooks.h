#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/RXInteger.h"

class ArenaPlayerInfo;
class BuffInfo;
class PlayerBattleInfo;
class PlayerInfo;
class Stat;

// What the rules above the records add to the stat sums of the hero and the army (PlayerInfo's
// calBaseStat): the growth records' abilities, bonuses and gear, the castle's lines and shrine,
// the quests' promotion, an arena opponent's snapshot, and who hears that a sum is done (the
// challenges, the running battle). The player state owns one and the game's root wires the
// rules into it (frame/GameRootStatHooks.cpp), so the sums read them without knowing them.
//
// The sums are ordered (a multiplier acts on what was summed before it). The abilities, the
// bonus terms and the rates are each one named source, set once, and the hero's sum
// (PlayerInfoHero.cpp) lists them in its own order, so the order the sources are set in does
// not matter. The other lists run in registration order at their one place in the sum. Each
// contributor looks its record up when it runs and adds nothing when the record is not there.
// Nothing set: the sums see no source above the records. Frame thread, as the sums.
class StatHooks {
public:
    // Adds one ability to the hero's slots (PlayerInfo::applyPassiveBuff on the own hero).
    using Apply = std::function<void(BuffInfo& ability)>;
    // Adds one value to the hero's three rates (HP, attack, defence).
    using AddToRates = std::function<void(const RXInteger& value)>;

    // What an opponent's record tells the sums of its members: the job's look, the vehicle it
    // rides (an index into the reading player's list, -1 none), its final hero stats and its
    // hero's record (either may be null).
    struct Opponent {
        int jobLook = 0;
        int vehicleIndex = -1;
        Stat* heroStats = nullptr;
        PlayerInfo* hero = nullptr;
    };
    using OpponentReader = std::function<Opponent(ArenaPlayerInfo& opponent)>;
    // The vehicle the hero rides: whether it is mounted (the hero then shows the riding look),
    // and the vehicle's data id when the index names one in the list.
    struct Mount {
        bool mounted = false;
        bool named = false;
        int dataId = -1;
    };
    // index: the opponent's vehicle index, or the own equipped one when ownHero.
    using MountReader = std::function<Mount(bool ownHero, int opponentIndex)>;
    // The own hero's table base: adds to HP, defence and attack (whole numbers).
    using BaseContributor = std::function<void(std::array<int, 3>& hpDefenceAttack)>;
    // The own profile's display values (base HP, defence, attack, speed, then their gear sums).
    using DisplayContributor = std::function<void(PlayerBattleInfo& profile, std::array<RXInteger, 8>& display)>;
    using AbilityContributor = std::function<void(PlayerBattleInfo& profile, const Apply& apply)>;
    using BonusTerm = std::function<RXInteger(PlayerBattleInfo& profile)>;
    using RateContributor = std::function<void(PlayerBattleInfo& profile, const AddToRates& add)>;
    using HeroContributor = std::function<void(PlayerBattleInfo& profile, PlayerInfo& hero)>;
    using HeroListener = std::function<void(PlayerInfo& hero)>;
    using Listener = std::function<void()>;

    // The records above the own hero whose abilities it takes.
    enum class AbilitySource { Runes, Vehicles, GodWeapons, Wings, Castle, WingTraits, Gems, Costumes, Pet, Deck };
    static constexpr int kAbilitySources = 10;
    // The terms of the bonus total after the collections.
    enum class BonusSource { Farm, Shrine, Vehicle, Wing, GodWeapon };
    static constexpr int kBonusSources = 5;
    // What adds to the hero's rates between the account bonuses.
    enum class RateSource { Vehicle, FirstGodWeapon, Wings };
    static constexpr int kRateSources = 3;
    // The animation of the god weapon at look index in the own list; null when there is none or
    // it is the record asking.
    using WeaponLookReader = std::function<const std::string*(int look, const PlayerInfo& asking)>;

    void setOpponentReader(OpponentReader r) { m_opponent = std::move(r); }
    void setMountReader(MountReader r) { m_mount = std::move(r); }
    void setWeaponLookReader(WeaponLookReader r) { m_weaponLook = std::move(r); }
    void addBaseContributor(BaseContributor c) { m_base.push_back(std::move(c)); }
    void addDisplayContributor(DisplayContributor c) { m_display.push_back(std::move(c)); }
    // Setting a source again replaces it.
    void setAbilitySource(AbilitySource s, AbilityContributor c) { m_abilities[index(s)] = std::move(c); }
    void setBonusSource(BonusSource s, BonusTerm t) { m_bonus[index(s)] = std::move(t); }
    void setRateSource(RateSource s, RateContributor c) { m_rates[index(s)] = std::move(c); }
    bool hasSource(AbilitySource s) const { return static_cast<bool>(m_abilities[index(s)]); }
    bool hasSource(BonusSource s) const { return static_cast<bool>(m_bonus[index(s)]); }
    bool hasSource(RateSource s) const { return static_cast<bool>(m_rates[index(s)]); }
    void addGearContributor(HeroContributor c) { m_gear.push_back(std::move(c)); }
    void addHeroSummedListener(HeroListener l) { m_heroSummed.push_back(std::move(l)); }
    void addOwnRecordChangedListener(Listener l) { m_ownChanged.push_back(std::move(l)); }

    Opponent opponent(ArenaPlayerInfo& opponent) const { return m_opponent ? m_opponent(opponent) : Opponent{}; }
    Mount mount(bool ownHero, int opponentIndex) const { return m_mount ? m_mount(ownHero, opponentIndex) : Mount{}; }
    const std::string* weaponLook(int look, const PlayerInfo& asking) const {
        return m_weaponLook ? m_weaponLook(look, asking) : nullptr;
    }
    void addToBase(std::array<int, 3>& hpDefenceAttack) const {
        for (const BaseContributor& c : m_base) c(hpDefenceAttack);
    }
    void addToDisplay(PlayerBattleInfo& profile, std::array<RXInteger, 8>& display) const {
        for (const DisplayContributor& c : m_display) c(profile, display);
    }
    void applyAbilities(AbilitySource s, PlayerBattleInfo& profile, const Apply& apply) const {
        if (const AbilityContributor& c = m_abilities[index(s)]) c(profile, apply);
    }
    // The term's value; zero when the source is not set.
    RXInteger bonusTerm(BonusSource s, PlayerBattleInfo& profile) const {
        const BonusTerm& t = m_bonus[index(s)];
        return t ? t(profile) : RXInteger();
    }
    void addToRates(RateSource s, PlayerBattleInfo& profile, const AddToRates& add) const {
        if (const RateContributor& c = m_rates[index(s)]) c(profile, add);
    }
    void addGear(PlayerBattleInfo& profile, PlayerInfo& hero) const {
        for (const HeroContributor& c : m_gear) c(profile, hero);
    }
    void heroSummed(PlayerInfo& hero) const {
        for (const HeroListener& l : m_heroSummed) l(hero);
    }
    void ownRecordChanged() const {
        for (const Listener& l : m_ownChanged) l();
    }

private:
    template <class Source>
    static std::size_t index(Source s) {
        return static_cast<std::size_t>(s);
    }

    OpponentReader m_opponent;
    MountReader m_mount;
    WeaponLookReader m_weaponLook;
    std::vector<BaseContributor> m_base;
    std::vector<DisplayContributor> m_display;
    std::array<AbilityContributor, kAbilitySources> m_abilities;
    std::array<BonusTerm, kBonusSources> m_bonus;
    std::array<RateContributor, kRateSources> m_rates;
    std::vector<HeroContributor> m_gear;
    std::vector<HeroListener> m_heroSummed;
    std::vector<Listener> m_ownChanged;
};
