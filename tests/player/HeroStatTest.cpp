/*
 * Runs the hero's stat calculation on a small known profile and compares the stat slots it leaves
 * behind. A test first puts its sources in place (gems, gear, vehicles, castle buildings and so
 * on), then calls compute, which recalculates and returns the hero; a source changed after that
 * call shows up only at the next one. Part of the state sits in the profile and part in the
 * managers behind UserDataManager, such as the castle and the quests. The two tests with long case
 * tables start each row from a fresh profile, so that a row measures its own source alone. The
 * expected numbers rest on the fixture hero's table values.
 */
#include <gtest/gtest.h>

#include <functional>

#include "castle/CastleManager.h"
#include "events/ChallengeManager.h"
#include "events/QuestManager.h"
#include "growth/GemManager.h"
#include "growth/GodWeaponManager.h"
#include "growth/PetManager.h"
#include "growth/VehicleManager.h"
#include "player/AwakenInfo.h"
#include "player/AwakenManager.h"
#include "player/CostumeInfo.h"
#include "player/CostumeManager.h"
#include "player/NormalBattleInfo.h"
#include "player/ProfileFixture.h"

namespace {

// The fixture hero (id 1): HP 1,000, defence 100, attack 200, normal attack power 10,000,
// dodge 9,000 and damage taken (49) 2,000.
class HeroStatTest : public testsupport::ProfileTest {
public:
    // The source cases reach the profile through the fixture.
    using testsupport::ProfileTest::profile;

    void SetUp() override {
        ProfileTest::SetUp();
        // No account-level bonus unless a case sets one.
        for (RXInteger& b : profile->levelBonus) b = 0;
    }

    // Asks the profile again at each call, so it follows when a test points profile at a fresh
    // one.
    PlayerInfo* hero() { return profile->getHero(); }
    // Recalculates from the table values, not from the previous result, so it can be called again
    // after a change: in the promotion test the HP is 1,050 and then 1,000 again on the next call.
    // It returns the profile's own hero, so a pointer from an earlier call shows the new numbers
    // too while the profile stays the same.
    PlayerInfo* compute() {
        hero()->calBaseStat(nullptr, 1.0f);
        return hero();
    }
    // Fills an ability that its source already owns. The meaning of value depends on the type: for
    // 21 it is a flat HP amount, while for 0 it is a share in ten-thousandths that joins the HP
    // multiplier, so 5,000 turns 10,000 into 15,000.
    static void makeAbility(BuffInfo& b, int type, int value) {
        b.set(BuffInfo::TYPE, type);
        b.set(BuffInfo::TARGET, 0);
        b.set(BuffInfo::VALUE, value);
        b.set(BuffInfo::DISPLAY, 10000);
    }
    // The list owns its buffs through pointers, so the returned reference stays good while further
    // gems are added. It ends when the list is cleared, as some tests do between steps.
    BuffInfo& gem(int type, int value) {
        auto& list = profile->getGemManager()->equipGemBuffs();
        list.push_back(std::make_unique<BuffInfo>());
        makeAbility(*list.back(), type, value);
        return *list.back();
    }
    // The manager's list takes ownership and the caller gets a plain pointer to change the vehicle
    // further. Adding a vehicle does not equip it; a case that needs that sets EQUIPPED itself.
    VehicleInfo* addVehicle(bool special, int level) {
        auto v = std::make_unique<VehicleInfo>();
        v->owner = profile->getVehicleManager();
        v->special = special ? 1 : 0;
        v->set(VehicleInfo::LEVEL, level);
        v->set(VehicleInfo::NEEDED_LEVEL, 99);
        profile->getVehicleManager()->vehicles.push_back(std::move(v));
        // v is empty after the move, so the pointer has to come from the list.
        return profile->getVehicleManager()->vehicles.back().get();
    }
    // The castle hangs on UserDataManager and not on the profile pointer. The case tables still
    // count on freshProfile() to renew it: if shrineActive stayed at 1 after the shrine case, the
    // case for an inactive shrine would not read 0.
    static CastleManager* castle() { return UserDataManager::Instance()->getCastleManager(); }
    // An open shrine slot holding kind 0.
    static CastleOneShrineInfo& shrineSlot() {
        // Opening a slot does not bring its buff into force; shrineActive must be set as well,
        // which is left to the caller so that both outcomes can be tested.
        auto& slots = castle()->getShrineInfo()->slotList;
        slots.push_back(std::make_unique<CastleOneShrineInfo>());
        slots.back()->set(CastleOneShrineInfo::OPEN, 1);
        slots.back()->set(CastleOneShrineInfo::KIND, 0);
        return *slots.back();
    }
};

// Two table values lie outside their limits on purpose. The dodge rate of 9,000 is cut down to
// 7,000, and slot 49 is raised from 2,000 to its floor of 3,000.
TEST_F(HeroStatTest, WithoutSourcesTheTableValuesStayAndTheCapsApply) {
    PlayerInfo* h = compute();
    EXPECT_EQ(h->get(PlayerInfo::HP), 1000);
    EXPECT_EQ(h->get(PlayerInfo::MAX_HP), 1000);
    EXPECT_EQ(h->get(PlayerInfo::DEFENCE), 100);
    EXPECT_EQ(h->get(PlayerInfo::ATTACK), 200);
    // A rate of 10,000 is a factor of one, which is why HP, defence and attack equal the table
    // values here.
    for (int rate : {88, 89, 90}) EXPECT_EQ(h->get(rate), 10000) << rate;
    EXPECT_EQ(h->get(PlayerInfo::DODGE_RATE), 7000);
    EXPECT_EQ(h->get(49), 3000);
    EXPECT_EQ(h->get(PlayerInfo::LOOK), profile->jobLook);
    EXPECT_EQ(h->aniName, "hero");
    EXPECT_EQ(h->name, "HERO");
    EXPECT_EQ(profile->heroDisplay[0], 1000);
    // The calculation leaves its hero with the challenge manager, so the same object must be found
    // there.
    EXPECT_EQ(UserDataManager::Instance()->getChallengeManager()->lastHero, h);
}

TEST_F(HeroStatTest, ThePromotionAddsToTheTableValues) {
    QuestManager* quests = UserDataManager::Instance()->getQuestManager();
    // Record 0 gets no bonus values, so a bonus in the result can come only from the record that
    // promotionIndex picks.
    for (int i = 0; i < 2; ++i) {
        quests->promotions.push_back(std::make_unique<PromotionInfo>());
        quests->promotions.back()->setStat(QuestManager::PROMOTION_VALUES);
    }
    quests->promotions[1]->set(QuestManager::PROMOTION_HP, 50);
    quests->promotions[1]->set(QuestManager::PROMOTION_DEF, 6);
    quests->promotions[1]->set(QuestManager::PROMOTION_ATT, 7);
    quests->promotionIndex = 1;
    PlayerInfo* h = compute();
    EXPECT_EQ(h->get(PlayerInfo::HP), 1050);
    EXPECT_EQ(h->get(PlayerInfo::DEFENCE), 106);
    EXPECT_EQ(h->get(PlayerInfo::ATTACK), 207);
    quests->promotionIndex = 5;  // past the records: no bonus
    // The hero still carries the 1,050 HP of the last run, so this also shows that the earlier
    // bonus is not kept.
    EXPECT_EQ(compute()->get(PlayerInfo::HP), 1000);
}

TEST_F(HeroStatTest, MultipliersActOnTheSumsBeforeThemAndGearAndAwakeningComeAfter) {
    // 1,000 + 11,000 = 12,000 HP at a multiplier of 15,000.
    gem(21, 11000);
    // The multiplier covers the flat HP as well as the table value. Had it covered the table value
    // alone, the result would be 1,500 + 11,000 = 12,500.
    gem(0, 5000);
    EXPECT_EQ(compute()->get(PlayerInfo::HP), 18000);
    // The display value is the sum before the multiplier, so it stays at 12,000 while the real HP
    // is 18,000.
    EXPECT_EQ(profile->heroDisplay[0], 12000);

    // Both gems would otherwise stay in force and hide what the gear adds.
    profile->getGemManager()->equipGemBuffs().clear();
    GearInfo& gear = profile->getGear(0);
    gear.set(GearInfo::PRESENCE, 1);
    gear.set(GearInfo::HP, 1000);
    gear.set(11, 25);  // critical rate
    // The slot raises the gear's HP by 2,500 ten-thousandths: 1,000 becomes 1,250, and with the
    // table's 1,000 that makes 2,250.
    profile->getGearSlot(0).set(GearSlotInfo::BONUS, 2500);
    PlayerInfo* h = compute();
    EXPECT_EQ(h->get(PlayerInfo::HP), 2250);
    EXPECT_EQ(h->get(PlayerInfo::CRI_RATE), 525);
    // This entry holds the gear's share by itself, after the slot bonus.
    EXPECT_EQ(profile->heroDisplay[4], 1250);

    // 2,250 + 7,750 flat from gems = 10,000, then awakening kind 2 at 10 %.
    gem(27, 7750);
    AwakenInfo* line = profile->getAwakenManager()->getLine(2);
    line->set(AwakenInfo::LEVEL, 1);
    line->set(AwakenInfo::BONUS, 1000);
    // The awakening share is taken last, from the full 10,000. Taken before the flat 7,750 it
    // would give 2,475 + 7,750 = 10,225.
    EXPECT_EQ(compute()->get(PlayerInfo::HP), 11000);
    EXPECT_EQ(hero()->get(PlayerInfo::MAX_HP), 11000);
}

// Each row puts one source in place and returns the ability inside it, which the loop then fills.
// Since slot 26 starts at 10,000, a source that enters once reads 10,007, one entered twice would
// read 10,014, and one that is ignored leaves 10,000. The rows that add 0 hold the same ability in
// a source that is not in force.
TEST_F(HeroStatTest, EachSourceEntersOnceAndOnlyWhenItIsInForce) {
    // Every source gets an ATT ability of 7 (normal attack power, slot 26 from 10,000).
    const struct {
        const char* source;
        std::function<BuffInfo&(HeroStatTest&)> set;
        int added;
    } cases[] = {
        {"job passive",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             // jobPassiveSkills is the list that brings a passive into force; it points at a skill
             // that jobSkills goes on owning.
             p->getSkillBattleInfo()->jobPassiveSkills = {p->getSkillBattleInfo()->jobSkills[0].get()};
             return p->getSkillBattleInfo()->jobSkills[0]->passives[1];
         },
         7},
        {"rune in the deck",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             // The rune goes into the deck that runeDeckIndex selects. The next case fills rune
             // 7003 without placing it, and that adds nothing.
             p->runeDecks[p->runeDeckIndex][3] = 7002;
             return p->findRune(7002)->ability;
         },
         7},
        {"rune not in the deck",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             return p->findRune(7003)->ability;
         },
         0},
        {"equipped vehicle",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             // At level 0 it is the equipping that brings the ability in. Further down, a special
             // vehicle counts with a level and no equipping, while a normal one with the same
             // level does not.
             VehicleInfo* v = t.addVehicle(false, 0);
             p->getVehicleManager()->set(VehicleManager::EQUIPPED, 0);
             return v->ability;
         },
         7},
        {"usable special vehicle", [](HeroStatTest& t) -> BuffInfo& { return t.addVehicle(true, 1)->ability; }, 7},
        {"unusable normal vehicle", [](HeroStatTest& t) -> BuffInfo& { return t.addVehicle(false, 1)->ability; }, 0},
        {"vehicle enchant",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             // This 7 is a field number of the manager and has nothing to do with the ability
             // value of 7. Setting it to 1 brings enchantBuffs[1] into force; the next case leaves
             // its enchant unset.
             p->getVehicleManager()->set(7, 1);
             return p->getVehicleManager()->enchantBuffs[1];
         },
         7},
        {"vehicle enchant at 0",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             return p->getVehicleManager()->enchantBuffs[2];
         },
         0},
        {"active god weapon",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             p->getGodWeaponManager()->set(GodWeaponManager::ACTIVE, 0);
             return p->getGodWeaponManager()->godWeapons[0]->abilities[0];
         },
         7},
        {"owned special god weapon",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             // A level is enough for a special weapon; unlike the normal weapon above, it need not
             // be made the active one.
             p->getGodWeaponManager()->specialGodWeapons[0]->level = 1;
             return p->getGodWeaponManager()->specialGodWeapons[0]->abilities[1];
         },
         7},
        {"unowned special god weapon",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             return p->getGodWeaponManager()->specialGodWeapons[0]->abilities[1];
         },
         0},
        {"equipped wing",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             // The number is a position in the wing list, so it has to match the index on the next
             // line.
             p->equippedWing = 1;
             return p->getWingList()[1]->abilities[0];
         },
         7},
        {"owned special wing",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             WingInfo* special = p->findWingInfo(8101);
             // A special wing counts once it has a level, without being equipped.
             special->set(WingInfo::LEVEL, 1);
             return special->abilities[1];
         },
         7},
        {"laboratory research",
         [](HeroStatTest&) -> BuffInfo& {
             castle()->getLabInfo()->initLabs();
             // The level decides whether the research counts but does not scale its ability: at
             // level 2 it still adds 7 and not 14.
             castle()->getLabInfo()->lines[1]->set(CastleOneLabInfo::LEVEL, 2);
             return castle()->getLabInfo()->lines[1]->ability;
         },
         7},
        {"research not started",
         [](HeroStatTest&) -> BuffInfo& {
             castle()->getLabInfo()->initLabs();
             return castle()->getLabInfo()->lines[0]->ability;
         },
         0},
        {"shrine slot",
         [](HeroStatTest&) -> BuffInfo& {
             castle()->getShrineInfo()->shrineActive = 1;
             return shrineSlot().slotBuff;
         },
         7},
        {"shrine not active", [](HeroStatTest&) -> BuffInfo& { return shrineSlot().slotBuff; }, 0},
        {"wing trait",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             p->getWingTraitList()[0]->set(WingTraitInfo::LEVEL, 1);
             return p->getWingTraitList()[0]->ability;
         },
         7},
        {"gem", [](HeroStatTest& t) -> BuffInfo& { return t.gem(22, 7); }, 7},
        {"owned costume",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             CostumeInfo* c = p->getCostumeManager()->at(1);
             c->owned = 1;
             return c->abilities[2];
         },
         7},
        {"costume not owned",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             return p->getCostumeManager()->at(1)->abilities[2];
         },
         0},
        {"equipped pet",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             PlayerInfo* pet = p->getPetManager()->addPet(p->getPetManager()->createPet(710001));
             // The equipped pet is named by its unique id, not by its kind 710001 or its place in
             // a list, so the pet must be added before the id is taken.
             p->getPetManager()->equippedPetId = pet->uniqueId;
             return pet->abilities[1];
         },
         7},
        {"deployed unit",
         [](HeroStatTest& t) -> BuffInfo& {
             PlayerBattleInfo* p = t.profile;
             PlayerInfo* unit = p->getUnitList()[0].get();
             // Switches off the unit's first ability, so that it cannot mix with the one under
             // test.
             unit->abilities[0].set(BuffInfo::TYPE, -1);
             // The deck holds a plain pointer; the unit list keeps ownership.
             p->getNormalBattleInfo()->getCurrDeck()[2] = unit;
             return unit->abilities[1];
         },
         7},
    };
    for (const auto& c : cases) {
        profile = freshProfile();
        // SetUp cleared only the first profile, so a fresh one needs the same clearing or its
        // level bonus would enter the result.
        for (RXInteger& b : profile->levelBonus) b = 0;
        BuffInfo& ability = c.set(*this);
        // Written through the reference, so it lands in the source itself and must come before
        // compute. For the gem case it repeats values already there.
        makeAbility(ability, 22, 7);
        EXPECT_EQ(compute()->get(26), 10000 + c.added) << c.source;
    }
}

// The rates start at 10,000. A bonus of 100 that enters through the total alone gives 10,100; one
// that is also added by itself gives 10,200, as for the vehicle, the god weapon and the account
// level. Each case must read the same on all three rates.
TEST_F(HeroStatTest, BonusesEnterTheMultipliersThroughTheTotalAndAgainWherePinned) {
    const struct {
        const char* source;
        std::function<void(PlayerBattleInfo*)> set;
        int rate;
    } cases[] = {
        {"farm", [](PlayerBattleInfo*) { castle()->getFarmInfo()->bonusStat = 100; }, 10100},
        {"shrine", [](PlayerBattleInfo*) { castle()->getShrineInfo()->levelBonus = 100; }, 10100},
        {"vehicle",
         [](PlayerBattleInfo* p) {
             p->getVehicleManager()->levelBonus = 100;
             // The bonus needs this flag; the next case sets the same amount without it and stays
             // at 10,000.
             p->getVehicleManager()->bonusInForce = true;
         },
         10200},
        {"vehicle not in force", [](PlayerBattleInfo* p) { p->getVehicleManager()->levelBonus = 100; }, 10000},
        {"god weapon",
         [](PlayerBattleInfo* p) {
             PlayerInfo* first = p->getGodWeaponManager()->godWeapons[0].get();
             first->level = 1;
             first->set(PlayerInfo::HERO_BONUS, 100);
             p->getGodWeaponManager()->firstBonusInForce = true;
         },
         10200},
        {"wing",
         [](PlayerBattleInfo* p) {
             p->getWingList()[0]->set(WingInfo::HERO_BONUS, 100);
             // Level 0 keeps the wing level's own share out, so that the 100 can come only from
             // the first wing. The next case does the reverse.
             p->set(PlayerBattleInfo::WING_LEVEL, 0);
             p->wingBonusInForce = true;
         },
         10100},
        {"wing level",
         [](PlayerBattleInfo* p) {
             // The first wing's own bonus (its value 5) is the "wing" case's.
             p->getWingList()[0]->set(WingInfo::HERO_BONUS, 0);
             p->set(PlayerBattleInfo::WING_LEVEL, 2);
             p->wingBonusInForce = true;
         },
         10200},
        {"account level",
         [](PlayerBattleInfo* p) {
             p->levelBonus = {RXInteger(100), RXInteger(100), RXInteger(100)};
         },
         10200},
        {"unit collection",
         [](PlayerBattleInfo* p) {
             PlayerInfo* unit = p->getUnitList()[0].get();
             // A level is all the case gives the unit besides the bonus; it is not put into a
             // deck, since the collection counts without that.
             unit->level = 1;
             unit->set(PlayerInfo::HERO_BONUS, 100);
         },
         10100},
        {"rune collection",
         [](PlayerBattleInfo* p) {
             p->findRune(7001)->set(RuneInfo::LEVEL, 1);
             p->findRune(7001)->set(RuneInfo::BONUS, 100);
         },
         10100},
    };
    for (const auto& c : cases) {
        profile = freshProfile();
        for (RXInteger& b : profile->levelBonus) b = 0;
        c.set(profile);
        PlayerInfo* h = compute();
        for (int rate : {88, 89, 90}) EXPECT_EQ(h->get(rate), c.rate) << c.source << " " << rate;
    }
}

// A change of -2,000 leaves 8,000 ten-thousandths of the 10,000 ms, or 8 seconds. A change of
// +2,000 would make 12 seconds but is held at the base of 10.
TEST_F(HeroStatTest, SkillCooldownsFollowTheCooldownRateOnlyBelowTheBase) {
    auto* skills = profile->getSkillBattleInfo();
    SkillInfo* skill = skills->activeSkills[0].get();
    skill->set(SkillInfo::COOLDOWN_MS, 10000);
    skills->decks[skills->currentDeck][1] = 0;
    // The deck entry holds the skill's number and slotSkills the skill itself; both are set so
    // that they agree on slot 1.
    skills->slotSkills[skills->currentDeck][1] = skill;
    const struct {
        int change;
        float seconds;
    } cases[] = {{-2000, 8.0f}, {2000, 10.0f}, {0, 10.0f}};
    for (const auto& c : cases) {
        // The rows share one profile, so the gem of the row before must go or the changes would
        // add up. The third row also shows that no earlier result is carried over.
        profile->getGemManager()->equipGemBuffs().clear();
        gem(38, c.change);
        compute();
        EXPECT_FLOAT_EQ(skill->cooldownSeconds, c.seconds) << c.change;
    }
}

}  // namespace
