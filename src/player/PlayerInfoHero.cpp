// PlayerInfo: the own hero's stat sources, summed in their fixed order. The multipliers act
// on the sums before them and awakening on the values after gear, so the order is the rule.
#include "player/AwakenInfo.h"
#include "player/AwakenManager.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/StatHooks.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kBase = 10000;
constexpr int kFlatGemSlots[][2] = {{70, 91}, {73, 92}, {38, 93}};
// Awakening line kind -> the slot it raises.
constexpr int kAwakenSlots[] = {38, 73, 70, 30, 31, 28};
constexpr int kDodgeSlot = 18, kStunSlot = 64, kRateCap = 7000;
// Damage-taken slots, kept no lower than 3,000.
constexpr int kTakenSlots[] = {49, 46, 47, 48, 51, 52, 53};
constexpr int kTakenFloor = 3000;

// The sources above the records, in the order the sum takes them (the root only sets them).
using Ability = StatHooks::AbilitySource;
constexpr Ability kAbilityOrder[] = {Ability::Runes,  Ability::Vehicles,   Ability::GodWeapons, Ability::Wings,
                                     Ability::Castle, Ability::WingTraits, Ability::Gems,       Ability::Costumes,
                                     Ability::Pet,    Ability::Deck};
using Bonus = StatHooks::BonusSource;
constexpr Bonus kBonusOrder[] = {Bonus::Farm, Bonus::Shrine, Bonus::Vehicle, Bonus::Wing, Bonus::GodWeapon};
using Rate = StatHooks::RateSource;
constexpr Rate kRateOrder[] = {Rate::Vehicle, Rate::FirstGodWeapon, Rate::Wings};
static_assert(std::size(kAbilityOrder) == StatHooks::kAbilitySources &&
              std::size(kBonusOrder) == StatHooks::kBonusSources && std::size(kRateOrder) == StatHooks::kRateSources);

// (slot x rate) / 10,000 as the game takes it: a 64-bit product in single precision,
// truncated toward zero.
RXInteger multiplied(const RXInteger& slot, const RXInteger& rate) {
    const float product = static_cast<float>((slot * rate).get());
    const float v = product / 10000.0f;
    if (!(v == v)) return RXInteger(0);
    if (v >= 9.2e18f) return RXInteger(9200000000000000000LL);
    if (v <= -9.2e18f) return RXInteger(-9200000000000000000LL);
    return RXInteger(static_cast<long long>(v));
}

}  // namespace

void PlayerInfo::calOwnHeroSources(PlayerBattleInfo* profile) {
    if (!profile) return;
    UserDataManager* state = UserDataManager::Instance();
    auto apply = [this](BuffInfo& ability) { applyPassiveBuff(&ability, BuffInfo::TARGET_SELF); };

    // 1. Collection totals.
    state->getTotalUnitStatBouns();
    state->getTotalSkillStatBouns();
    state->getTotalRuneStatBouns();

    // 2. Job passive skills.
    if (SkillBattleInfo* skillLists = profile->getSkillBattleInfo()) {
        for (SkillInfo* skill : skillLists->jobPassiveSkills) {
            if (!skill) continue;
            apply(skill->passives[0]);
            apply(skill->passives[1]);
        }
    }

    // 3. to 12. The abilities of the records above: runes of the current deck in place order,
    // vehicles, god weapons, wings, the castle, wing traits, gems merged by type, owned
    // costumes, the equipped pet, the deployed units of the normal battle's deck.
    const StatHooks& hooks = state->getStatHooks();
    for (Ability source : kAbilityOrder) hooks.applyAbilities(source, *profile, apply);

    // 13. The display values after the abilities.
    profile->heroDisplay[0] = get(HP);
    profile->heroDisplay[1] = get(DEFENCE);
    profile->heroDisplay[2] = get(ATTACK);
    profile->heroDisplay[3] = get(ATTACK_SPEED);

    // 14. The bonus total S: the collections, then the castle's farm and shrine and the vehicle,
    // wing and god-weapon bonuses in force.
    RXInteger total = state->totalUnitStatBonus + state->totalSkillStatBonus + state->totalRuneStatBonus;
    for (Bonus source : kBonusOrder) total = total + hooks.bonusTerm(source, *profile);

    // 15. to 20. The multipliers; the account-level bonuses enter twice, around the vehicle,
    // god-weapon and wing bonuses.
    const auto& account = profile->levelBonus;
    get(HP_RATE) += total;
    get(ATTACK_RATE) += total;
    get(DEFENCE_RATE) += total;
    get(HP_RATE) += account[0];
    get(DEFENCE_RATE) += account[1];
    get(ATTACK_RATE) += account[2];
    auto addAll = [this](const RXInteger& v) {
        get(HP_RATE) += v;
        get(ATTACK_RATE) += v;
        get(DEFENCE_RATE) += v;
    };
    for (Rate source : kRateOrder) hooks.addToRates(source, *profile, addAll);
    get(HP_RATE) += account[0];
    get(ATTACK_RATE) += account[2];
    get(DEFENCE_RATE) += account[1];

    // 21. Multipliers applied.
    set(HP, multiplied(get(HP), get(HP_RATE)));
    set(DEFENCE, multiplied(get(DEFENCE), get(DEFENCE_RATE)));
    set(ATTACK, multiplied(get(ATTACK), get(ATTACK_RATE)));

    // 22. Gear with its slot's enchant bonus.
    hooks.addGear(*profile, *this);

    // 23. Flat gem values.
    for (const auto& gem : kFlatGemSlots) get(gem[0]) += get(gem[1]);

    // 24. Awakening, each line on the slot as the previous lines left it.
    if (AwakenManager* awaken = profile->getAwakenManager()) {
        for (int i = 0; i < awaken->getLineCount(); ++i) {
            AwakenInfo* line = awaken->getLine(i);
            if (!line || line->get(AwakenInfo::LEVEL) < 1) continue;
            const int kind = line->get(AwakenInfo::KIND).getInt();
            if (kind < 0 || kind >= static_cast<int>(std::size(kAwakenSlots))) continue;
            const int slot = kAwakenSlots[kind];
            get(slot) += get(slot) * line->get(AwakenInfo::BONUS).get() / kBase;
        }
    }

    // 25. Maximum HP, copies, growth state.
    set(MAX_HP, get(HP));
    set(21, cell(8));
    for (int slot = 22; slot <= 25; ++slot) set(slot, -1);
    saveBaseStat();
    set(14, 2);
    set(3, 4);
    setUpgradeItemInfo();

    // 26. Caps.
    if (get(kDodgeSlot) > kRateCap) set(kDodgeSlot, kRateCap);
    if (get(kStunSlot) > kRateCap) set(kStunSlot, kRateCap);
    for (int slot : kTakenSlots) {
        if (get(slot) < kTakenFloor) set(slot, kTakenFloor);
    }

    // 27. Skill cooldowns in seconds.
    if (SkillBattleInfo* skillLists = profile->getSkillBattleInfo()) {
        const float rate = static_cast<float>(getInt(COOLDOWN_RATE));
        auto cooldown = [rate](SkillInfo* skill) {
            const float ms = static_cast<float>(skill->getInt(SkillInfo::COOLDOWN_MS));
            skill->cooldownSeconds = (rate < 10000.0f ? ms * rate / 10000.0f : ms) / 1000.0f;
        };
        for (int slot = 0; slot < SkillBattleInfo::kSlots; ++slot) {
            if (SkillInfo* skill = skillLists->getSlot(slot, -1)) cooldown(skill);
        }
        if (skillLists->jobActiveSkill) cooldown(skillLists->jobActiveSkill);
    }
}
