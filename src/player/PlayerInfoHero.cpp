// PlayerInfo: the own hero's stat sources, summed in their fixed order. The multipliers act
// on the sums before them and awakening on the values after gear, so the order is the rule.
#include "castle/CastleManager.h"
#include "growth/GearInfo.h"
#include "growth/GearSlotInfo.h"
#include "growth/GemManager.h"
#include "growth/GodWeaponManager.h"
#include "growth/PetManager.h"
#include "growth/RuneInfo.h"
#include "growth/VehicleManager.h"
#include "growth/WingInfo.h"
#include "growth/WingTraitInfo.h"
#include "player/AwakenInfo.h"
#include "player/AwakenManager.h"
#include "player/CostumeInfo.h"
#include "player/CostumeManager.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/TableRegistry.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kBase = 10000;
constexpr int kFlatGemSlots[][2] = {{70, 91}, {73, 92}, {38, 93}};
// Awakening line kind -> the slot it raises.
constexpr int kAwakenSlots[] = {38, 73, 70, 30, 31, 28};
// Gear values 11 to 16 -> hero slots.
constexpr int kGearExtras[][2] = {{11, 15}, {12, 41}, {13, 42}, {14, 18}, {15, 77}, {16, 50}};
constexpr int kDodgeSlot = 18, kStunSlot = 64, kRateCap = 7000;
// Damage-taken slots, kept no lower than 3,000.
constexpr int kTakenSlots[] = {49, 46, 47, 48, 51, 52, 53};
constexpr int kTakenFloor = 3000;
constexpr int kVehicleEnchants = 3;
constexpr int kFirstEnchant = 6;
constexpr int kSpecialWing = 1;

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

    // 3. Runes of the current deck, in place order.
    if (profile->runeDeckIndex >= 0 && profile->runeDeckIndex < PlayerBattleInfo::kRuneDecks) {
        for (int runeId : profile->runeDecks[profile->runeDeckIndex]) {
            if (runeId == 0) continue;
            for (const auto& rune : profile->getRuneList()) {
                if (rune->get(RuneInfo::ID) != runeId) continue;
                apply(rune->ability);
                break;
            }
        }
    }

    // 4. Vehicles.
    VehicleManager* vehicles = profile->getVehicleManager();
    if (vehicles) {
        if (VehicleInfo* equipped = vehicles->getEquipVehicleInfo()) apply(equipped->ability);
        for (const auto& vehicle : vehicles->vehicles) {
            if (vehicle->special && vehicle->canUse()) apply(vehicle->ability);
        }
        for (int i = 0; i < kVehicleEnchants; ++i) {
            if (vehicles->get(kFirstEnchant + i) > 0) apply(vehicles->enchantBuffs[i]);
        }
    }

    // 5. God weapons.
    GodWeaponManager* weapons = profile->getGodWeaponManager();
    if (weapons) {
        if (PlayerInfo* active = weapons->getActiveGodWeapon()) apply(active->abilities[0]);
        for (PlayerInfo* special : weapons->specialGodWeapons) {
            if (special->level > 0) apply(special->abilities[1]);
        }
    }

    // 6. Wings.
    if (WingInfo* wing = profile->getEquipWing()) apply(wing->abilities[0]);
    for (const auto& wing : profile->getWingList()) {
        if (wing->get(WingInfo::KIND) == kSpecialWing && wing->canUse()) apply(wing->abilities[1]);
    }

    // 7. Castle.
    CastleManager* castle = state->getCastleManager();
    if (castle) {
        for (const auto& line : castle->getLabInfo()->lines) {
            if (line->get(CastleOneLabInfo::LEVEL) > 0) apply(line->ability);
        }
        CastleShrineInfo* shrine = castle->getShrineInfo();
        if (shrine->shrineActive) {
            for (const auto& slot : shrine->slotList) {
                if (slot->isOpen() && slot->kind() != -1) apply(slot->slotBuff);
            }
        }
    }

    // 8. Wing traits.
    for (const auto& trait : profile->getWingTraitList()) {
        if (trait->get(WingTraitInfo::LEVEL) > 0) apply(trait->ability);
    }

    // 9. Gems, merged by type.
    if (GemManager* gems = profile->getGemManager()) {
        for (const auto& ability : gems->equipGemBuffs()) apply(*ability);
    }

    // 10. Owned costumes.
    if (CostumeManager* costumes = profile->getCostumeManager()) {
        for (int i = 0; i < costumes->getCount(); ++i) {
            CostumeInfo* costume = costumes->at(i);
            if (costume->owned != 1) continue;
            for (BuffInfo& ability : costume->abilities) apply(ability);
        }
    }

    // 11. The equipped pet.
    if (PetManager* pets = profile->getPetManager()) {
        if (PlayerInfo* pet = pets->getEquipPet()) {
            for (BuffInfo& ability : pet->abilities) apply(ability);
        }
    }

    // 12. The deployed units of the normal battle's deck.
    if (NormalBattleInfo* deck = profile->getNormalBattleInfo()) {
        for (int slot = 0; slot < deck->getSlotCount(); ++slot) {
            PlayerInfo* unit = deck->getSlot(slot);
            if (!unit) continue;
            apply(unit->abilities[0]);
            apply(unit->abilities[1]);
        }
    }

    // 13. The display values after the abilities.
    profile->heroDisplay[0] = get(HP);
    profile->heroDisplay[1] = get(DEFENCE);
    profile->heroDisplay[2] = get(ATTACK);
    profile->heroDisplay[3] = get(ATTACK_SPEED);

    // 14. The bonus total S.
    RXInteger vehicleBonus, wingBonus, weaponBonus;
    if (vehicles && vehicles->bonusInForce) vehicleBonus = vehicles->levelBonus;
    auto& wings = profile->getWingList();
    if (!wings.empty() && profile->wingBonusInForce) wingBonus = wings.front()->get(WingInfo::HERO_BONUS).get();
    if (weapons && !weapons->godWeapons.empty() && weapons->firstBonusInForce)
        weaponBonus = weapons->godWeapons.front()->get(HERO_BONUS);
    RXInteger farm, shrine;
    if (castle) {
        farm = castle->getFarmInfo()->bonusStat;
        shrine = castle->getShrineInfo()->levelBonus;
    }
    const RXInteger total = state->totalUnitStatBonus + state->totalSkillStatBonus + state->totalRuneStatBonus + farm +
                            shrine + vehicleBonus + wingBonus + weaponBonus;

    // 15. to 20. The multipliers; the account-level bonuses enter twice.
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
    if (vehicles && vehicles->bonusInForce) addAll(vehicles->levelBonus);
    if (weapons && weapons->firstBonusInForce && !weapons->godWeapons.empty() && weapons->godWeapons.front()->level > 0)
        addAll(weapons->godWeapons.front()->get(HERO_BONUS));
    if (profile->wingBonusInForce) addAll(RXInteger(profile->getWingHeroStatBonus()));
    get(HP_RATE) += account[0];
    get(ATTACK_RATE) += account[2];
    get(DEFENCE_RATE) += account[1];

    // 21. Multipliers applied.
    set(HP, multiplied(get(HP), get(HP_RATE)));
    set(DEFENCE, multiplied(get(DEFENCE), get(DEFENCE_RATE)));
    set(ATTACK, multiplied(get(ATTACK), get(ATTACK_RATE)));

    // 22. Gear with its slot's enchant bonus.
    for (int i = 0; i < PlayerBattleInfo::kGearSlots; ++i) {
        GearInfo& gear = profile->getGear(i);
        if (gear.get(GearInfo::PRESENCE) <= 0) continue;
        const RXInteger bonus = profile->getGearSlot(i).get(GearSlotInfo::BONUS);
        auto withEnchant = [&](int value) {
            const RXInteger v = gear.get(value);
            return v + v * bonus / kBase;
        };
        get(HP) += withEnchant(GearInfo::HP);
        get(DEFENCE) += withEnchant(GearInfo::DEFENCE);
        get(ATTACK) += withEnchant(GearInfo::ATTACK);
        if (gear.get(GearInfo::SPEED) != 0) get(ATTACK_SPEED) += gear.get(GearInfo::SPEED).get();
        for (const auto& extra : kGearExtras) get(extra[1]) += gear.get(extra[0]).get();
    }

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
