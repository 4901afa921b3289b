// GameRoot: the sources above the records that the hero's and the army's stat sums read
// (StatHooks). The hero's sum names the order it takes them in; each looks its record up when
// it runs.
#include "battle/ArenaPlayerInfo.h"
#include "battle/PlayerManager.h"
#include "castle/CastleManager.h"
#include "events/ChallengeManager.h"
#include "events/QuestManager.h"
#include "frame/GameRoot.h"
#include "growth/GemManager.h"
#include "growth/GodWeaponManager.h"
#include "growth/PetManager.h"
#include "growth/VehicleManager.h"
#include "player/CostumeInfo.h"
#include "player/CostumeManager.h"
#include "player/GearInfo.h"
#include "player/GearSlotInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/RuneInfo.h"
#include "player/StatHooks.h"
#include "player/UserDataManagerBase.h"
#include "player/WingInfo.h"
#include "player/WingTraitInfo.h"

namespace {

// An enchant bonus counts in ten-thousandths of the gear value, so 10000 doubles it. A value of
// 200 with a bonus of 1500 becomes 200 + 200 * 1500 / 10000 = 230.
constexpr int kBase = 10000;
constexpr int kVehicleEnchants = 3;
// The vehicle manager's values 6, 7 and 8 pair with enchantBuffs[0], [1] and [2]. Changing this
// start or the count above must keep that pairing.
constexpr int kFirstEnchant = 6;
// A wing whose KIND equals this adds its second ability without being equipped, as long as
// canUse() holds.
constexpr int kSpecialWing = 1;
// Gear values 11 to 16 -> hero slots.
constexpr int kGearExtras[][2] = {{11, 15}, {12, 41}, {13, 42}, {14, 18}, {15, 77}, {16, 50}};

// A gear piece's value raised by its slot's enchant bonus.
RXInteger withEnchant(GearInfo& gear, const RXInteger& bonus, int value) {
    // The product is taken before the division: dividing a bonus below 10000 first would lose it
    // in whole numbers. The index passed as value picks the field, so one helper serves HP,
    // defence and attack.
    const RXInteger v = gear.get(value);
    return v + v * bonus / kBase;
}

}  // namespace

// The lambdas keep a raw pointer to the owner, or take the profile they are handed, and read
// managers and lists afresh at each run. Managers may therefore be missing or replaced after
// wiring, which is why the lambdas test them for null. The hooks are stored inside the owner
// itself, so the pointer they hold fits that owner and must not be carried over to another one.
void GameRoot::wireStatHooks(UserDataManagerBase& owner) {
    UserDataManagerBase* user = &owner;
    // Starting from a fresh StatHooks drops what an earlier call registered. Without it, wiring
    // the same owner twice could leave the added contributors and listeners in place twice and
    // count gear double.
    user->m_statHooks = StatHooks{};
    StatHooks& hooks = user->m_statHooks;

    // --- An opponent's record, the vehicle ridden, the god weapon's look
    hooks.setOpponentReader([](ArenaPlayerInfo& opponent) {
        StatHooks::Opponent o;
        o.jobLook = opponent.jobLook;
        o.vehicleIndex = opponent.vehicleIndex;
        o.heroStats = opponent.getHeroStats();
        o.hero = opponent.getHeroInfo();
        return o;
    });
    // The own list is read for an opponent's index too.
    hooks.setMountReader([user](bool ownHero, int opponentIndex) {
        // Three answers are possible: the default Mount for nobody riding, mounted alone for an
        // index beyond the list, and mounted with named and dataId for an index inside it. With 12
        // vehicles, index 11 gives a dataId, while index 12 gives just mounted.
        StatHooks::Mount mount;
        VehicleManager* vehicles = user->getPlayerBattleInfo()->getVehicleManager();
        const int index = ownHero ? (vehicles ? vehicles->get(VehicleManager::EQUIPPED).getInt() : -1) : opponentIndex;
        // The manager is required for an opponent too, since its list supplies the dataId. A
        // negative index, including the -1 chosen above when there is no manager, means no mount.
        if (!vehicles || index < 0) return mount;
        mount.mounted = true;
        if (index < static_cast<int>(vehicles->vehicles.size())) {
            mount.named = true;
            mount.dataId = vehicles->vehicles[index]->get(VehicleInfo::DATA_ID).getInt();
        }
        return mount;
    });
    // The answer is null when there is no manager, when the look lies past the list's end, and
    // when the asking record is that very weapon, which would otherwise be pointed back at itself.
    // The pointer returned leads into the weapon's own aniName, so it holds no longer than that
    // weapon lives.
    hooks.setWeaponLookReader([user](int look, const PlayerInfo& asking) -> const std::string* {
        GodWeaponManager* weapons = user->getPlayerBattleInfo()->getGodWeaponManager();
        if (!weapons || look >= static_cast<int>(weapons->godWeapons.size()) ||
            weapons->godWeapons[look].get() == &asking)
            return nullptr;
        return &weapons->godWeapons[look]->aniName;
    });

    // --- The hero's table base: the quests' promotion
    hooks.addBaseContributor([user](std::array<int, 3>& plus) {
        // The array's order is HP, defence, attack. A current promotion sets the three entries
        // instead of adding to them; without one they keep what they held on entry.
        QuestManager* quests = user->getQuestManager();
        if (!quests) return;
        if (CryptoStat* promotion = quests->getCurrentPromotion()) {
            plus[0] = promotion->get(QuestManager::PROMOTION_HP).getInt();
            plus[1] = promotion->get(QuestManager::PROMOTION_DEF).getInt();
            plus[2] = promotion->get(QuestManager::PROMOTION_ATT).getInt();
        }
    });
    // The equipped gear's sums in the profile's display values.
    hooks.addDisplayContributor([](PlayerBattleInfo& profile, std::array<RXInteger, 8>& display) {
        for (int i = 0; i < PlayerBattleInfo::kGearSlots; ++i) {
            GearInfo& gear = profile.getGear(i);
            if (gear.get(GearInfo::PRESENCE) <= 0) continue;
            // The bonus belongs to the place and the values to the piece, matched by the same
            // index i. Swapping the piece therefore keeps the place's enchant. The same pairing is
            // used when the gear is added to the hero below.
            const RXInteger bonus = profile.getGearSlot(i).get(GearSlotInfo::BONUS);
            display[4] += withEnchant(gear, bonus, GearInfo::HP);
            display[5] += withEnchant(gear, bonus, GearInfo::DEFENCE);
            display[6] += withEnchant(gear, bonus, GearInfo::ATTACK);
            // Speed goes in as it stands, without the enchant bonus that the three values above
            // receive.
            if (gear.get(GearInfo::SPEED) != 0) display[7] += gear.get(GearInfo::SPEED).get();
        }
    });

    // --- The own hero's abilities
    // Runes of the current deck, in place order.
    hooks.setAbilitySource(StatHooks::AbilitySource::Runes,
                           [](PlayerBattleInfo& profile, const StatHooks::Apply& apply) {
                               // The deck index is checked at both ends before it subscripts
                               // runeDecks; an index out of range adds no runes at all.
                               if (profile.runeDeckIndex < 0 || profile.runeDeckIndex >= PlayerBattleInfo::kRuneDecks)
                                   return;
                               // The deck holds rune ids, so each filled place is looked up in the
                               // owned list. Id 0 marks an empty place, and an id the list does
                               // not contain is passed over.
                               for (int runeId : profile.runeDecks[profile.runeDeckIndex]) {
                                   if (runeId == 0) continue;
                                   for (const auto& rune : profile.getRuneList()) {
                                       if (rune->get(RuneInfo::ID) != runeId) continue;
                                       apply(rune->ability);
                                       // The search stops at the first record with this id, so a
                                       // second record with the same id cannot apply again for the
                                       // same place.
                                       break;
                                   }
                               }
                           });
    // Vehicles.
    hooks.setAbilitySource(StatHooks::AbilitySource::Vehicles,
                           [](PlayerBattleInfo& profile, const StatHooks::Apply& apply) {
                               VehicleManager* vehicles = profile.getVehicleManager();
                               if (!vehicles) return;
                               if (VehicleInfo* equipped = vehicles->getEquipVehicleInfo()) apply(equipped->ability);
                               // Special vehicles contribute without being equipped, provided
                               // canUse() holds for them. An ordinary vehicle counts just through
                               // the equipped one above.
                               for (const auto& vehicle : vehicles->vehicles) {
                                   if (vehicle->special && vehicle->canUse()) apply(vehicle->ability);
                               }
                               for (int i = 0; i < kVehicleEnchants; ++i) {
                                   // An enchant applies from value 1 up. With values 2, 0 and 5 at
                                   // indexes 6, 7 and 8, enchantBuffs[0] and [2] are applied and
                                   // [1] is left out.
                                   if (vehicles->get(kFirstEnchant + i) > 0) apply(vehicles->enchantBuffs[i]);
                               }
                           });
    // God weapons.
    hooks.setAbilitySource(StatHooks::AbilitySource::GodWeapons,
                           [](PlayerBattleInfo& profile, const StatHooks::Apply& apply) {
                               GodWeaponManager* weapons = profile.getGodWeaponManager();
                               if (!weapons) return;
                               // The active weapon gives its first ability, while special weapons
                               // give their second one from level 1 up, active or not. A weapon
                               // that is both thus brings two different abilities.
                               if (PlayerInfo* active = weapons->getActiveGodWeapon()) apply(active->abilities[0]);
                               for (PlayerInfo* special : weapons->specialGodWeapons) {
                                   if (special->level > 0) apply(special->abilities[1]);
                               }
                           });
    // Wings.
    hooks.setAbilitySource(StatHooks::AbilitySource::Wings,
                           [](PlayerBattleInfo& profile, const StatHooks::Apply& apply) {
                               // As with the god weapons, being equipped brings abilities[0] and
                               // being a usable special wing brings abilities[1], so one wing may
                               // contribute both.
                               if (WingInfo* wing = profile.getEquipWing()) apply(wing->abilities[0]);
                               for (const auto& wing : profile.getWingList()) {
                                   if (wing->get(WingInfo::KIND) == kSpecialWing && wing->canUse())
                                       apply(wing->abilities[1]);
                               }
                           });
    // The castle's laboratory lines and shrine slots.
    hooks.setAbilitySource(StatHooks::AbilitySource::Castle, [user](PlayerBattleInfo&, const StatHooks::Apply& apply) {
        // The castle is reached through the captured owner, not through the profile, so the
        // profile argument stays unnamed here. Without a castle neither the laboratory nor the
        // shrine adds anything.
        CastleManager* castle = user->getCastleManager();
        if (!castle) return;
        for (const auto& line : castle->getLabInfo()->lines) {
            if (line->get(CastleOneLabInfo::LEVEL) > 0) apply(line->ability);
        }
        CastleShrineInfo* shrine = castle->getShrineInfo();
        if (shrine->shrineActive) {
            for (const auto& slot : shrine->slotList) {
                // Three conditions stack up for a shrine buff: the shrine active as a whole, the
                // slot open, and its kind other than -1.
                if (slot->isOpen() && slot->kind() != -1) apply(slot->slotBuff);
            }
        }
    });
    // Wing traits.
    hooks.setAbilitySource(StatHooks::AbilitySource::WingTraits,
                           [](PlayerBattleInfo& profile, const StatHooks::Apply& apply) {
                               for (const auto& trait : profile.getWingTraitList()) {
                                   if (trait->get(WingTraitInfo::LEVEL) > 0) apply(trait->ability);
                               }
                           });
    // Gems, merged by type.
    hooks.setAbilitySource(StatHooks::AbilitySource::Gems,
                           [](PlayerBattleInfo& profile, const StatHooks::Apply& apply) {
                               if (GemManager* gems = profile.getGemManager()) {
                                   for (const auto& ability : gems->equipGemBuffs()) apply(*ability);
                               }
                           });
    // Owned costumes.
    hooks.setAbilitySource(StatHooks::AbilitySource::Costumes,
                           [](PlayerBattleInfo& profile, const StatHooks::Apply& apply) {
                               CostumeManager* costumes = profile.getCostumeManager();
                               if (!costumes) return;
                               for (int i = 0; i < costumes->getCount(); ++i) {
                                   CostumeInfo* costume = costumes->at(i);
                                   // Ownership alone counts, whether or not the costume is worn,
                                   // and owned must be exactly 1. Every ability of such a costume
                                   // is applied.
                                   if (costume->owned != 1) continue;
                                   for (BuffInfo& ability : costume->abilities) apply(ability);
                               }
                           });
    // The equipped pet.
    hooks.setAbilitySource(StatHooks::AbilitySource::Pet, [](PlayerBattleInfo& profile, const StatHooks::Apply& apply) {
        if (PetManager* pets = profile.getPetManager()) {
            if (PlayerInfo* pet = pets->getEquipPet()) {
                for (BuffInfo& ability : pet->abilities) apply(ability);
            }
        }
    });
    // The deployed units of the normal battle's deck.
    hooks.setAbilitySource(StatHooks::AbilitySource::Deck,
                           [](PlayerBattleInfo& profile, const StatHooks::Apply& apply) {
                               NormalBattleInfo* deck = profile.getNormalBattleInfo();
                               if (!deck) return;
                               for (int slot = 0; slot < deck->getSlotCount(); ++slot) {
                                   PlayerInfo* unit = deck->getSlot(slot);
                                   // Empty slots come back as null and are skipped. A unit
                                   // contributes its first two abilities, in that order.
                                   if (!unit) continue;
                                   apply(unit->abilities[0]);
                                   apply(unit->abilities[1]);
                               }
                           });

    // --- The bonus total's terms after the collections: farm, shrine, vehicle, wing, god weapon
    hooks.setBonusSource(StatHooks::BonusSource::Farm, [user](PlayerBattleInfo&) {
        CastleManager* castle = user->getCastleManager();
        // Without a castle the term is a default RXInteger, so the source still answers. The
        // shrine's term below does the same.
        return castle ? RXInteger(castle->getFarmInfo()->bonusStat) : RXInteger();
    });
    hooks.setBonusSource(StatHooks::BonusSource::Shrine, [user](PlayerBattleInfo&) {
        CastleManager* castle = user->getCastleManager();
        return castle ? RXInteger(castle->getShrineInfo()->levelBonus) : RXInteger();
    });
    hooks.setBonusSource(StatHooks::BonusSource::Vehicle, [](PlayerBattleInfo& profile) {
        VehicleManager* vehicles = profile.getVehicleManager();
        // The same flag and levelBonus feed the vehicle's rate source further down. Changing
        // either one moves both the bonus total and the rates.
        return vehicles && vehicles->bonusInForce ? RXInteger(vehicles->levelBonus) : RXInteger();
    });
    hooks.setBonusSource(StatHooks::BonusSource::Wing, [](PlayerBattleInfo& profile) {
        auto& wings = profile.getWingList();
        // The term is read from the first wing in the list, not from the equipped one. The empty
        // test has to come before front().
        if (wings.empty() || !profile.wingBonusInForce) return RXInteger();
        return RXInteger(wings.front()->get(WingInfo::HERO_BONUS).get());
    });
    hooks.setBonusSource(StatHooks::BonusSource::GodWeapon, [](PlayerBattleInfo& profile) {
        GodWeaponManager* weapons = profile.getGodWeaponManager();
        if (!weapons || weapons->godWeapons.empty() || !weapons->firstBonusInForce) return RXInteger();
        return RXInteger(weapons->godWeapons.front()->get(PlayerInfo::HERO_BONUS));
    });

    // --- The hero's rates between the account bonuses: vehicle, first god weapon, wings
    hooks.setRateSource(StatHooks::RateSource::Vehicle,
                        [](PlayerBattleInfo& profile, const StatHooks::AddToRates& add) {
                            // A rate source reports by calling add. When it does not call, the
                            // rates stay as they were, so no zero value is needed for the missing
                            // case.
                            VehicleManager* vehicles = profile.getVehicleManager();
                            if (vehicles && vehicles->bonusInForce) add(vehicles->levelBonus);
                        });
    hooks.setRateSource(StatHooks::RateSource::FirstGodWeapon,
                        [](PlayerBattleInfo& profile, const StatHooks::AddToRates& add) {
                            GodWeaponManager* weapons = profile.getGodWeaponManager();
                            // The list must be known to hold something before front() is read. A
                            // level above 0 is asked for here but not in the bonus total's term,
                            // so a first weapon at level 0 can feed the total and yet no rate.
                            if (weapons && weapons->firstBonusInForce && !weapons->godWeapons.empty() &&
                                weapons->godWeapons.front()->level > 0)
                                add(weapons->godWeapons.front()->get(PlayerInfo::HERO_BONUS));
                        });
    hooks.setRateSource(StatHooks::RateSource::Wings, [](PlayerBattleInfo& profile, const StatHooks::AddToRates& add) {
        if (profile.wingBonusInForce) add(RXInteger(profile.getWingHeroStatBonus()));
    });

    // --- Gear with its slot's enchant bonus, after the multipliers
    hooks.addGearContributor([](PlayerBattleInfo& profile, PlayerInfo& hero) {
        // These values are added straight into the hero's record, so the multipliers applied
        // earlier do not scale them. Because of the +=, the record must have been computed anew
        // before this runs; a second pass over the same record would add the gear again.
        for (int i = 0; i < PlayerBattleInfo::kGearSlots; ++i) {
            GearInfo& gear = profile.getGear(i);
            if (gear.get(GearInfo::PRESENCE) <= 0) continue;
            const RXInteger bonus = profile.getGearSlot(i).get(GearSlotInfo::BONUS);
            hero.get(PlayerInfo::HP) += withEnchant(gear, bonus, GearInfo::HP);
            hero.get(PlayerInfo::DEFENCE) += withEnchant(gear, bonus, GearInfo::DEFENCE);
            hero.get(PlayerInfo::ATTACK) += withEnchant(gear, bonus, GearInfo::ATTACK);
            if (gear.get(GearInfo::SPEED) != 0) hero.get(PlayerInfo::ATTACK_SPEED) += gear.get(GearInfo::SPEED).get();
            // The pairs map a gear index to a hero index: gear value 13 is added to hero slot 42.
            // These extras go in without the enchant bonus, like the speed.
            for (const auto& extra : kGearExtras) hero.get(extra[1]) += gear.get(extra[0]).get();
        }
    });

    // --- Who hears of a finished sum
    hooks.addHeroSummedListener([user](PlayerInfo& hero) {
        // The listener gets the summed record itself, so the upgrade check sees the finished
        // numbers and not the base ones.
        if (ChallengeManager* challenges = user->getChallengeManager()) challenges->checkUpgradeStat(&hero);
    });
    hooks.addOwnRecordChangedListener([] {
        // getActive() is asked at the moment of the change. With no active battle there are no
        // players to bring up to date, and the change simply passes by.
        if (PlayerManager* battle = PlayerManager::getActive()) battle->updatePlayers();
    });
}
