// PlayerInfo: the stat computation of every kind, the ability-to-slot table and calStat.
// The own hero's sources are in PlayerInfoHero.cpp.
#include <cmath>
#include <cstdio>

#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/RXShell.h"
#include "player/StatHooks.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {

// calBaseStat zeroes the slots from here to 98 at each run. Slots below 63 keep their last value
// until the kind's own branch writes them, which is how data id, kind and level-independent
// settings survive a recomputation.
constexpr int kFirstCleared = 63;
// Rates are parts of 10,000, so a rate of 12,000 turns 500 into 600 and 10,000 leaves a value as
// it is.
constexpr int kMultiplierBase = 10000;
// Slots that start every computation at the multiplier base.
constexpr int kBaseSlots[] = {67, 12, 59, 55, 36};
// Holds the display value of the last extra-attack ability applied; it is replaced, not summed.
constexpr int kExtraDisplay = 75;
// Copies kept by saveBaseStat: {copy, source}.
constexpr int kBaseCopies[][2] = {{72, 71}, {74, 73}, {39, 38}, {16, 15}, {13, 12}, {17, 29}, {19, 18}, {11, 10}};

// Starting values of units, god weapons and pets before the hero's share and the factor.
constexpr int kStartHp = 10000;
// Stands only when there is no hero to take a share from; otherwise applyHeroShare replaces it.
constexpr int kStartAttack = 200;
constexpr int kStartDefence = 300;
// The slots units, god weapons and pets copy from the hero.
constexpr int kHeroCopied[] = {15, 29, 18};
// The part of the hero's attack a unit, god weapon or pet receives, in parts of 10,000. It lies
// below the cleared range, so each of these kinds must write it before applyHeroShare reads it.
constexpr int kShareSlot = 9;
// This cap and the next are applied to god weapons and pets after they copy the hero's rates; the
// own hero has its own, separate caps.
constexpr int kCriRateCap = 17000;
constexpr int kDodgeCap = 15000;

// The hero's table base: {slot, column of its "new_hero_table" row}.
constexpr int kHeroColumns[][2] = {{70, 4},  {73, 5},  {15, 10}, {18, 14}, {26, 19}, {40, 7},  {41, 12}, {42, 13},
                                   {77, 34}, {43, 15}, {44, 16}, {29, 17}, {45, 18}, {46, 20}, {30, 21}, {47, 22},
                                   {31, 23}, {48, 24}, {49, 25}, {50, 27}, {32, 28}, {28, 26}, {51, 29}, {35, 30},
                                   {52, 31}, {33, 32}, {53, 33}, {54, 35}, {34, 36}, {63, 3},  {5, 2}};
// The enemy hero's: {slot, column of its "enemy" row}.
constexpr int kEnemyColumns[][2] = {{15, 15}, {41, 16}, {42, 17}, {18, 18}, {77, 19}, {43, 20}, {44, 21},
                                    {29, 22}, {45, 23}, {46, 24}, {30, 25}, {47, 26}, {31, 27}, {48, 28},
                                    {49, 29}, {50, 30}, {32, 31}, {28, 32}, {51, 33}, {35, 34}, {52, 35},
                                    {33, 36}, {53, 37}, {54, 38}, {34, 39}, {40, 14}, {21, 11}, {22, 12}};

// Ability type -> the slot its value is added to; the rate types add their display value.
struct PassiveSlot {
    // Each type has a single row, so the first match in applyPassiveBuff is the only one. Several
    // types may share a slot: 0 and 26 both raise 88, and 22 and 31 both raise 26.
    int type;
    int slot;
    // True adds the ability's DISPLAY field, false its VALUE field.
    bool display;
};
constexpr PassiveSlot kPassiveSlots[] = {
    {0, 88, false},  {2, 66, false},  {5, 78, false},  {6, 67, false},  {7, 49, false},  {9, 28, false},
    {10, 51, false}, {12, 53, false}, {13, 33, false}, {14, 47, false}, {15, 48, false}, {16, 43, false},
    {17, 45, false}, {18, 34, false}, {19, 35, false}, {20, 52, false}, {21, 70, false}, {22, 26, false},
    {23, 73, false}, {24, 89, false}, {25, 90, false}, {26, 88, false}, {27, 91, false}, {28, 92, false},
    {29, 93, false}, {31, 26, false}, {32, 31, false}, {34, 46, false}, {35, 40, false}, {36, 29, false},
    {37, 30, false}, {38, 55, false}, {39, 56, false}, {40, 32, false}, {41, 59, false}, {42, 44, false},
    {43, 77, false}, {46, 27, false}, {47, 76, false}, {48, 37, false}, {50, 65, false}, {51, 15, true},
    {52, 54, true},  {53, 60, true},  {54, 18, true},  {55, 64, true},  {56, 42, true},  {57, 41, true},
    {59, 68, true},  {60, 50, true},  {61, 57, true},  {62, 58, true}};
// EXTRA_ATT_POW: its value raises 36 and its display value replaces 75.
constexpr int kExtraAttSlot = 36;

const char* const kUnitLevelTable = "unitlvup";
const char* const kPlayerInfoStatPartyEffectTable = "unitpartyeffect";
const char* const kPartyEffectTexts = "string_unitskilldesc_en";
const char* const kNormalWeaponTable = "godweaponlvuptable";
const char* const kPlayerInfoStatSpecialWeaponTable = "specialweaponability";
const char* const kPetLevelTable = "dragonlvtable";
// This id finds its level row by level alone in the normal weapon table; other god weapons need
// both id and level to match in the special weapon table.
constexpr int kNormalGodWeapon = 9001;
// The cell in this column is not the text itself but the key passed to the text table.
constexpr int kPartyEffectTextColumn = 7;

// A cell of a level table, -1 outside it (a row the lookup did not find).
int levelCell(const RXExcel& table, int row, int column) {
    // The lookups report a missing row as -1, and an empty table's last row is also index -1, so
    // callers can pass either one on without a test of their own.
    if (row < 0 || row >= table.rowCount || column < 0 || column >= table.columnCount) return -1;
    return table.getInt(row, column);
}

// Scans from the top and answers the first match, or -1 when no row holds the value. The column
// itself is not checked here.
int firstRow(const RXExcel& table, int column, int value) {
    for (int row = 0; row < table.rowCount; ++row) {
        if (table.getInt(row, column) == value) return row;
    }
    return -1;
}

// The last row's column as a byte, the width the level is held against.
std::uint8_t lastLevel(const RXExcel& table, int column) {
    // Relies on the last row holding the highest level. With an empty table the -1 becomes 255 as
    // a byte, so the level clamps then hold at 255.
    return static_cast<std::uint8_t>(levelCell(table, table.rowCount - 1, column));
}

// A float product truncated toward zero, kept inside the 64-bit range.
long long truncated(float v) {
    // Only NaN differs from itself. It is caught first because it would fail both range tests
    // below and reach the cast.
    if (!(v == v)) return 0;
    // Casting a float outside the 64-bit range is undefined in C++, so the value is held just
    // inside the limit of about 9.22e18.
    if (v >= 9.2e18f) return 9200000000000000000LL;
    if (v <= -9.2e18f) return -9200000000000000000LL;
    return static_cast<long long>(v);
}

const StatHooks& statHooks() { return UserDataManager::Instance()->getStatHooks(); }

// What the opponent's record tells its members' sums.
StatHooks::Opponent opponentOf(const std::shared_ptr<ArenaPlayerInfo>& opponent) {
    // A null opponent gives a value-initialized record, which lets calHeroTableBase ask for the
    // vehicle index without testing the pointer first.
    return opponent ? statHooks().opponent(*opponent) : StatHooks::Opponent{};
}

}  // namespace

// The row is chosen by data id alone, so the id must be set before any computation. A column's
// meaning depends on the kind: column 8 fills slot 21 for the own hero but the share slot for a
// unit.
int PlayerInfo::cell(int column) const {
    return TableRegistry::Instance()->getData(const_cast<PlayerInfo*>(this)->getInt(DATA_ID), column);
}

// Reads the grade slot, so callers write GRADE before they ask for the name.
std::string PlayerInfo::coloredName() {
    return "<c" + RXShell::get().gradeColor(getInt(GRADE)) + ">" + TableRegistry::Instance()->getName(getInt(DATA_ID)) +
           "</c>";
}

void PlayerInfo::prefetchStats() const {
    // The record's own fields the computation writes: all before the tickers (the skills
    // are out of line).
    const char* self = reinterpret_cast<const char*>(this);
    // The walk ends at the ticker's address, so a field the computation writes must be declared
    // before ticker to be covered.
    const char* end = reinterpret_cast<const char*>(&ticker);
    // Steps by 64 bytes, a common cache line size; the 1 asks for the line with the intent to
    // write.
    for (const char* at = self; at < end; at += 64) __builtin_prefetch(at, 1);
    prefetch();
    for (const BuffInfo& ability : abilities) ability.prefetch();
}

// No slot is both a copy and a source, so the order of the pairs is free, but the call must follow
// the last change to a source. That is why the hero is saved again in calHeroEnd:
// calOwnHeroSources caps dodge after its own save, and slot 19 has to hold the capped value.
void PlayerInfo::saveBaseStat() {
    for (const auto& copy : kBaseCopies) set(copy[0], get(copy[1]));
}

// Adds to what the slot already holds, so it must run after the slot's base is set and once per
// ability and computation. For example, type 24 with a value of 500 takes slot 89 from 10,000 to
// 10,500, while type 54 adds its display value to slot 18.
void PlayerInfo::applyPassiveBuff(BuffInfo* ability, BuffInfo::ETARGET target) {
    if (!ability) return;
    const int type = ability->getInt(BuffInfo::TYPE);
    // An empty ability or one meant for another target leaves the slots untouched.
    if (type == BuffInfo::TYPE_NONE || ability->getInt(BuffInfo::TARGET) != target) return;
    // Handled apart from the table because it writes two slots: values add up in 36, while 75
    // keeps the display value of the latest one.
    if (type == BuffInfo::TYPE_EXTRA_ATT_POW) {
        get(kExtraAttSlot) += ability->get(BuffInfo::VALUE);
        set(kExtraDisplay, ability->get(BuffInfo::DISPLAY));
        return;
    }
    for (const PassiveSlot& p : kPassiveSlots) {
        if (p.type != type) continue;
        get(p.slot) += ability->get(p.display ? BuffInfo::DISPLAY : BuffInfo::VALUE);
        return;
    }
}

// Reads the current level and the record's row, so both must be set. The second argument is
// ignored.
RXInteger PlayerInfo::calStat(int value, int) {
    const int lv = level.getInt();
    RXInteger v(value);
    switch (kind()) {
        case KIND_UNIT:
            // With slot 3 set, the growth goes through float factors without the explicit rounding
            // of the branch below. calUnit sets slot 3 to 0.
            if (get(3) != 0) return v + v * static_cast<float>(cell(8)) * static_cast<float>(lv) / 10000;
            {
                // Taken in 64 bits: the 32-bit product overflows for large levels.
                const long long product = static_cast<long long>(lv) * value * cell(8);
                // Adding 0.5 before the floor rounds the growth to the nearest whole number. Value
                // 101 at level 1 with a rate of 50 gives 5,050 / 10,000 = 0.505, which rounds to
                // 1, so the result is 102.
                return v + RXInteger(static_cast<long long>(std::floor(static_cast<float>(product) / 10000.0f + 0.5f)));
            }
        case KIND_ENEMY_HERO:
            // Level 1 returns the base value because growth counts the levels above it. Value 200
            // with 10 percent per level at level 4 gives 200 + 200 * 10 * 3 / 100 = 260.
            return v + v * static_cast<float>(cell(6)) * static_cast<float>(lv - 1) / 100;
        default:
            return v;
    }
}

// Types 0 and 1 each use one percentage column; a type other than 0, 1 or 2 returns the value
// unchanged.
RXInteger PlayerInfo::calHeroStat(int value, int type) {
    const float v = static_cast<float>(value);
    float r = v;
    if (type == 0) r = v + v * static_cast<float>(cell(37)) / 10000.0f;
    if (type == 1) r = v + v * static_cast<float>(cell(38)) / 10000.0f;
    // Two rates are chained, the second taken of the first's result. Value 1,000 with rates 5,000
    // and 2,000 grows by 1,000 * 0.5 * 0.2 = 100, giving 1,100.
    if (type == 2) r = v + v * static_cast<float>(cell(39)) / 10000.0f * static_cast<float>(cell(19)) / 10000.0f;
    return RXInteger(truncated(r));
}

// Resets the shared slots, then hands over to the branch for the record's kind; a kind without a
// branch ends with only the reset values. The reset makes repeated calls start from the same base
// instead of adding to the last sums in the cleared slots.
void PlayerInfo::calBaseStat(std::shared_ptr<ArenaPlayerInfo> opponent, float factor) {
    // Cleared here because calHeroTableBase writes it only for a named mount, so a hero who
    // dismounts would otherwise keep the old vehicle.
    equippedVehicle = -1;
    for (int i = kFirstCleared; i < STAT_COUNT; ++i) {
        set(i, 0);
        flag(i) = 0;
    }
    // Must follow the clearing loop, since slot 67 lies inside its range and would be zeroed
    // again.
    for (int slot : kBaseSlots) set(slot, kMultiplierBase);
    set(kExtraDisplay, 0);

    // The opponent's records use that player's data, not the own profile.
    PlayerBattleInfo* profile = opponent ? nullptr : UserDataManager::Instance()->getPlayerBattleInfo();
    switch (kind()) {
        case KIND_HERO:
            // The table base comes first in both cases: the own sources add to it and multiply it,
            // and an opponent's snapshot overwrites parts of it.
            calHeroTableBase(opponent, profile);
            if (!opponent) {
                calOwnHeroSources(profile);
            } else if (Stat* theirs = opponentOf(opponent).heroStats) {
                // The snapshot holds finished values, so they replace the table base instead of
                // adding to it. Slot 70 is not among them, which is why HP is then taken from the
                // maximum. Slot 54 is simply written twice.
                for (int slot : kSnapshotSlots) set(slot, theirs->get(slot));
                set(HP, get(MAX_HP));
            }
            calHeroEnd(!opponent);
            break;
        case KIND_UNIT:
            calUnit(opponent, profile, factor);
            break;
        case KIND_ENEMY_HERO:
            calEnemyHero(factor);
            break;
        case KIND_GOD_WEAPON:
            calGodWeapon(opponent, profile, factor);
            break;
        case KIND_PET:
            calPet(opponent, profile, factor);
            break;
        default:
            break;
    }
}

void PlayerInfo::refreshAccount() {
    // The returned total is not used here. The hook is told only after this call.
    UserDataManager::Instance()->getTotalPower();
    statHooks().ownRecordChanged();
}

// Leaves the hero at its row's values, with the three rates at 10,000. Rewriting these slots on
// each run keeps additions made by calOwnHeroSources from piling up across recomputations.
void PlayerInfo::calHeroTableBase(const std::shared_ptr<ArenaPlayerInfo>& opponent, PlayerBattleInfo* profile) {
    TableRegistry* tables = TableRegistry::Instance();
    const int id = getInt(DATA_ID);
    set(10, static_cast<float>(cell(9)) * 2.0f);
    if (opponent) {
        set(LOOK, opponentOf(opponent).jobLook);
    } else if (profile) {
        set(LOOK, profile->jobLook);
    }
    // Slots 70 and 73 are written here from columns 4 and 5 and again further down with the
    // promotion added, so the later writes must stay after this loop.
    for (const auto& c : kHeroColumns) set(c[0], cell(c[1]));
    set(87, -1);
    set(58, 0);
    set(68, 0);
    set(69, 0);

    aniName = tables->getStrData(id, 0);
    // The vehicle the hero rides; past the list no vehicle is named, but the look is still the
    // mounted one.
    const StatHooks::Mount mount = statHooks().mount(!opponent, opponentOf(opponent).vehicleIndex);
    // A mount changes the look even when it has no name; equippedVehicle then stays at the -1 set
    // by calBaseStat.
    if (mount.mounted) {
        if (mount.named) equippedVehicle = mount.dataId;
        aniName = "hero1";
    }

    // The quests' promotion: HP, defence, attack.
    std::array<int, 3> plus{};
    // An opponent's hero keeps three zeros, so its base is the bare table value.
    if (!opponent) statHooks().addToBase(plus);
    set(ATTACK, RXInteger(cell(6)) + RXInteger(plus[2]));
    set(HP, RXInteger(cell(4)) + RXInteger(plus[0]));
    set(DEFENCE, RXInteger(cell(5)) + RXInteger(plus[1]));
    set(HP_RATE, kMultiplierBase);
    set(DEFENCE_RATE, kMultiplierBase);
    set(ATTACK_RATE, kMultiplierBase);
    set(94, 0);

    // The profile is null for an opponent, so computing someone else's hero never overwrites the
    // own display values.
    if (!profile) return;
    auto& display = profile->heroDisplay;
    display[0] = get(HP);
    display[1] = get(DEFENCE);
    display[2] = get(ATTACK);
    display[3] = get(ATTACK_SPEED);
    // The first four entries are rewritten by calOwnHeroSources once the abilities are in; the
    // rest start at zero here and are left to the hook.
    for (int i = 4; i < PlayerBattleInfo::kHeroDisplayValues; ++i) display[i] = 0;
    statHooks().addToDisplay(*profile, display);
}

void PlayerInfo::calHeroEnd(bool own) {
    // Runs after the caps or the snapshot copy, so the saved copies match the final slots.
    saveBaseStat();
    if (own) refreshAccount();
    name = "HERO";
    if (own) statHooks().heroSummed(*this);
}

// Returns a borrowed pointer, or null when there is no profile or its hero list is empty; callers
// must test it. The hero must already be computed, because its slots are read as they stand.
PlayerInfo* PlayerInfo::shareHero(const std::shared_ptr<ArenaPlayerInfo>& opponent, PlayerBattleInfo* profile) {
    if (opponent) return opponentOf(opponent).hero;
    if (!profile || profile->getHeroList().empty()) return nullptr;
    return profile->getHeroList().front().get();
}

void PlayerInfo::applyHeroShare(PlayerInfo* hero, RXInteger& attack) {
    if (!hero) return;
    // A hero attack of 50,000 with a share of 2,500 gives 12,500. Without a hero the caller's
    // starting attack is left alone.
    attack = hero->get(ATTACK) * static_cast<float>(getInt(kShareSlot)) / 10000;
}

// A factor of 1.5 turns 10,000 HP into 15,000 and 300 defence into 450. The copies are not updated
// here, so saveBaseStat has to follow.
void PlayerInfo::scaleByFactor(const RXInteger& hp, const RXInteger& attack, const RXInteger& defence, float factor) {
    const float percent = factor * 100.0f;
    set(HP, hp * percent / 100);
    set(MAX_HP, hp * percent / 100);
    set(ATTACK, attack * percent / 100);
    set(DEFENCE, defence * factor);
}

// HP and defence start from fixed values and attack from the hero's share; the record's own level
// enters through HERO_BONUS and the experience needed. The share slot is written before the hero
// is asked for, since applyHeroShare reads it.
void PlayerInfo::calUnit(const std::shared_ptr<ArenaPlayerInfo>& opponent, PlayerBattleInfo* profile, float factor) {
    TableRegistry* tables = TableRegistry::Instance();
    const int id = getInt(DATA_ID);
    set(10, static_cast<float>(cell(7)) * 1.5f);
    set(3, 0);
    set(63, cell(6));
    set(14, 0);
    set(2, cell(3));
    set(8, 1);
    set(GRADE, cell(4));
    set(81, 1);
    set(82, 1);
    RXInteger attack(kStartAttack);
    set(kShareSlot, cell(8));
    set(ATTACK_SPEED, cell(9));
    PlayerInfo* hero = shareHero(opponent, profile);
    applyHeroShare(hero, attack);
    scaleByFactor(RXInteger(kStartHp), attack, RXInteger(kStartDefence), factor);

    set(HERO_BONUS, RXInteger(level.getInt()) * cell(10));
    set(97, cell(11));
    set(30, kMultiplierBase);
    set(29, kMultiplierBase);

    const RXExcel& effects = tables->getTable(kPlayerInfoStatPartyEffectTable);
    // Slot 97 leads to a party effect row, whose text column in turn leads to the text. A missing
    // effect row gives an empty text rather than one left from an earlier id.
    const int effectRow = effects.findRow(0, getInt(97));
    partyEffectText =
        effectRow < 0
            ? std::string()
            : tables->getTable(kPartyEffectTexts).getString(effects.getInt(effectRow, kPartyEffectTextColumn));
    // Fills the first two abilities from the same effect id, the index telling calBaseStat which
    // of them to work out; the third is not touched.
    for (int k = 0; k < 2; ++k) {
        abilities[k].set(BuffInfo::SOURCE, BuffInfo::SOURCE_PARTY_EFFECT);
        abilities[k].set(BuffInfo::DATA_ID, get(97));
        abilities[k].calBaseStat(k);
        abilities[k].toString();
    }
    // Comes after slot 29 was set to 10,000, so the hero's critical power wins. Without a hero
    // that 10,000 stays.
    if (hero) {
        for (int slot : kHeroCopied) set(slot, hero->get(slot));
    }
    set(21, cell(12));
    for (int slot = 22; slot <= 25; ++slot) set(slot, -1);
    for (int slot : {51, 46, 67, 49, 47}) set(slot, kMultiplierBase);
    set(98, cell(13));
    set(LOOK, 0);
    set(5, cell(2));
    set(SOUND, 0);

    const RXExcel& levels = tables->getTable(kUnitLevelTable);
    const int last = levelCell(levels, levels.rowCount - 1, 1);
    const int lv = level.getInt();
    // The level serves directly as the row index, held to the last level; an index past the table
    // yields -1.
    expNeeded = levelCell(levels, lv < last ? lv : last, 1);
    // Negative progress is raised to zero.
    if (expOnHand < 0) expOnHand = 0;

    name = coloredName();
    aniName = tables->getStrData(id, 0);
    saveBaseStat();
    saveBaseStat();
    // The look is an index into the player's own god-weapon list, for an opponent's unit too.
    if (godWeaponLook >= 0) {
        // A null answer from the hook keeps the table's animation name, so this must run after
        // that name is set.
        if (const std::string* weaponAni = statHooks().weaponLook(godWeaponLook, *this)) aniName = *weaponAni;
    }
    // An opponent's unit must not trigger a refresh of the own account.
    if (!opponent) refreshAccount();
    toString();
}

// Takes nothing from a hero or profile: HP, attack and defence grow from its own row through
// calStat, so the level must be set beforehand.
void PlayerInfo::calEnemyHero(float factor) {
    TableRegistry* tables = TableRegistry::Instance();
    const int id = getInt(DATA_ID);
    for (const auto& c : kEnemyColumns) set(c[0], cell(c[1]));
    // Starts at 23, not 22 as in the other kinds, because the column loop has just filled slot 22.
    for (int slot = 23; slot <= 25; ++slot) set(slot, -1);
    set(2, -1);
    RXInteger hp = calStat(cell(7));
    // Guarantees a base of at least 1 HP before the factor is applied.
    if (hp <= 0) hp = 1;
    const RXInteger attack = calStat(cell(8));
    const RXInteger defence = calStat(cell(9));
    set(10, static_cast<float>(cell(4)) * 1.2f);
    set(DEFENCE, defence);
    set(63, cell(1));
    // The factor scales HP, maximum HP and attack; defence was stored above at its calStat value.
    // A factor of 2 turns 260 HP into 520.
    const float percent = factor * 100.0f;
    set(HP, hp * percent / 100);
    set(MAX_HP, hp * percent / 100);
    set(ATTACK, attack * percent / 100);
    // Looping over the slots counts as their first use, so they are created here if needed.
    // Setting each id to -1 drops any skill id held before.
    for (SkillInfo& skill : skills) skill.set(SkillInfo::ID, -1);
    name = "ENEMY " + std::to_string(id);
    aniName = tables->getStrData(id, 0);
    set(LOOK, cell(3));
    saveBaseStat();
    toString();
}

// Computes like a unit from the hero's share, then limits the rates and the level and looks up the
// cost of the next level. The level itself may be lowered by this call.
void PlayerInfo::calGodWeapon(const std::shared_ptr<ArenaPlayerInfo>& opponent, PlayerBattleInfo* profile,
                              float factor) {
    TableRegistry* tables = TableRegistry::Instance();
    const int id = getInt(DATA_ID);
    set(10, static_cast<float>(cell(6)) * 1.5f);
    set(3, 0);
    set(63, cell(5));
    set(14, 0);
    set(8, 1);
    set(GRADE, 1);
    set(81, 1);
    set(82, 1);
    RXInteger attack(kStartAttack);
    set(kShareSlot, cell(7));
    set(ATTACK_SPEED, cell(6));
    set(LOOK, cell(4));
    PlayerInfo* hero = shareHero(opponent, profile);
    applyHeroShare(hero, attack);
    if (hero) {
        for (int slot : kHeroCopied) set(slot, hero->get(slot));
    }
    scaleByFactor(RXInteger(kStartHp), attack, RXInteger(kStartDefence), factor);
    set(21, cell(9));
    for (int slot = 22; slot <= 25; ++slot) set(slot, -1);
    set(5, cell(3));
    set(SOUND, 0);
    name = coloredName();
    aniName = tables->getStrData(id, 0);
    set(30, kMultiplierBase);
    set(29, kMultiplierBase);
    saveBaseStat();
    // A copied critical rate of 18,000 becomes 17,000. The save after the caps is the one that
    // counts, since it brings slots 16 and 19 to the capped values.
    if (get(CRI_RATE) > kCriRateCap) set(CRI_RATE, kCriRateCap);
    if (get(DODGE_RATE) > kDodgeCap) set(DODGE_RATE, kDodgeCap);
    saveBaseStat();

    // At level 0 the cost comes from the weapon's own row; a matching row in the level table below
    // still replaces it.
    if (level == 0) {
        levelupItemCount = cell(16);
        levelupItem = cell(15);
    }
    if (id == kNormalGodWeapon) {
        const RXExcel& table = tables->getTable(kNormalWeaponTable);
        maxLevel = lastLevel(table, 0);
        // Limiting the level before the lookup lets a level beyond the table find the last row
        // instead of none.
        if (level > static_cast<int>(maxLevel)) level = static_cast<int>(maxLevel);
        const int row = firstRow(table, 0, level.getInt());
        // Without a row for this level, the cost fields keep what they held and HERO_BONUS stays
        // at the 0 from the reset.
        if (row >= 0) {
            set(HERO_BONUS, levelCell(table, row, 1));
            levelupItemCount = levelCell(table, row, 3);
            levelupItem = levelCell(table, row, 2);
        }
    } else {
        abilities[1].set(BuffInfo::SOURCE, BuffInfo::SOURCE_GOD_WEAPON);
        abilities[1].set(BuffInfo::DATA_ID, id);
        abilities[1].set(BuffInfo::LEVEL, level.getInt());
        abilities[1].calBaseStat(1);
        abilities[1].toString();
        const RXExcel& table = tables->getTable(kPlayerInfoStatSpecialWeaponTable);
        maxLevel = lastLevel(table, 1);
        if (level > static_cast<int>(maxLevel)) level = static_cast<int>(maxLevel);
        // Does not stop at a match, so if two rows share id and level the later one decides.
        for (int row = 0; row < table.rowCount; ++row) {
            if (table.getInt(row, 0) != id || table.getInt(row, 1) != level.getInt()) continue;
            levelupItemCount = levelCell(table, row, 5);
            levelupItem = levelCell(table, row, 4);
        }
    }
    // Both branches have limited the level by now, so this ability is computed with the limited
    // value.
    abilities[0].set(BuffInfo::SOURCE, BuffInfo::SOURCE_GOD_WEAPON);
    abilities[0].set(BuffInfo::DATA_ID, id);
    abilities[0].set(BuffInfo::LEVEL, level.getInt());
    abilities[0].calBaseStat(0);
    abilities[0].toString();
    if (!opponent) refreshAccount();
    toString();
}

void PlayerInfo::calPet(const std::shared_ptr<ArenaPlayerInfo>& opponent, PlayerBattleInfo* profile, float factor) {
    TableRegistry* tables = TableRegistry::Instance();
    const int id = getInt(DATA_ID);
    // Changes the record's own level, so a pet is computed as level 1 at the least.
    if (level == 0) level = 1;
    set(10, static_cast<float>(cell(7)) * 1.5f);
    set(3, 0);
    set(63, cell(6));
    set(14, 0);
    set(8, 1);
    set(GRADE, cell(1));
    set(81, 1);
    set(30, kMultiplierBase);
    set(29, kMultiplierBase);
    RXInteger attack(kStartAttack);
    set(kShareSlot, cell(8));
    set(ATTACK_SPEED, cell(9));
    set(LOOK, cell(5));

    const RXExcel& table = tables->getTable(kPetLevelTable);
    maxLevel = lastLevel(table, 0);
    if (level > static_cast<int>(maxLevel)) level = static_cast<int>(maxLevel);
    const int row = firstRow(table, 0, level.getInt());
    if (row >= 0) {
        levelupItemCount = levelCell(table, row, 3);
        // The level row's first value is then added to the share, so 1,500 from the pet's row and
        // 250 from the level row make 1,750. The share slot was rewritten above, which keeps this
        // from growing with every call.
        levelupItem = levelCell(table, row, 2);
        get(kShareSlot) += levelCell(table, row, 1);
    }
    petBonusValue = getInt(kShareSlot);
    char text[32];
    // The share is in hundredths of a percent, so 1,750 prints as 17.50%. The buffer holds the
    // text of any 32-bit value.
    std::snprintf(text, sizeof text, "%.2f%%", petBonusValue / 100.0);
    petBonusText = text;

    // Has to wait for the level's addition to the share slot, or the pet's attack would miss it.
    PlayerInfo* hero = shareHero(opponent, profile);
    applyHeroShare(hero, attack);
    if (hero) {
        for (int slot : kHeroCopied) set(slot, hero->get(slot));
    }
    scaleByFactor(RXInteger(kStartHp), attack, RXInteger(kStartDefence), factor);
    set(21, cell(10));
    for (int slot = 22; slot <= 25; ++slot) set(slot, -1);
    set(5, cell(4));
    set(SOUND, 0);
    name = coloredName();
    aniName = tables->getStrData(id, 0);
    // Limits the rates copied from the hero before the save, so the saved copies hold the capped
    // values too.
    if (get(CRI_RATE) > kCriRateCap) set(CRI_RATE, kCriRateCap);
    if (get(DODGE_RATE) > kDodgeCap) set(DODGE_RATE, kDodgeCap);
    saveBaseStat();
}
