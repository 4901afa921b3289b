/*
 * Tests the pets of a profile against small tables written for the purpose: hatching, injecting
 * and extracting skills, evolving, saving and loading, the notice, feeding and wearing. The base
 * fixture writes the tables, has them loaded and then works on the profile's own PetManager, which
 * owns the pets and the free skills. Tests therefore hold plain pointers into its lists, and those
 * end when a pet or skill is used up. Refused actions are checked as closely as accepted ones:
 * pets, logs and pending saves must be as they were.
 */
#include <gtest/gtest.h>

#include "battle/GameManager.h"
#include "engine/RXFile.h"
#include "growth/PetActions.h"
#include "growth/PetManager.h"
#include "player/LogManager.h"
#include "player/ProfileFixture.h"
#include "support/SaveQueue.h"
#include "support/TableFiles.h"

namespace {

using testsupport::cellsTable;
using testsupport::stringList;

// The pet tables of these tests, in the download folder: 710010 (grade 0) evolves into
// 710011 (grade 1) and that into 710012 (grade 2); each is born with skill 720010 (a value
// rolled 100 to 300 in steps of 50). 710019's innate skill is missing from "dragonskill".
// 720011 is a rate skill (always 100), 720012 a value skill. Levels 1 to 3 eat 300073.
class PetManagerTest : public testsupport::ProfileTest {
protected:
    static constexpr int kFood = 300073;
    PetManager* pets = nullptr;

    // The order matters: the tables have to be on disk before loadExcelData reads them, and both
    // before a pet is created. Pending saves and logs are cleared last, so each test starts
    // counting from none.
    void SetUp() override {
        ProfileTest::SetUp();
        // Only the id, the grade, the pet it evolves into and the skill differ between rows; the
        // skill fills all four of the last columns, so whichever of them is drawn gives the same
        // one. A next id of 0 means there is no further evolution.
        auto row = [](int id, int grade, int next, int skill) {
            return std::vector<int>{id, grade, 0, next, 1, 0, 2, 6000, 1000, 9000, 3, skill, skill, skill, skill};
        };
        table("dragontable", cellsTable({row(710010, 0, 710011, 720010), row(710011, 1, 710012, 720010),
                                         row(710012, 2, 0, 720010), row(710019, 2, 0, 729999)},
                                        {{"pet_green"}, {"pet_red"}, {"pet_gold"}, {"pet_green"}}));
        table("dragonlvtable", cellsTable({{1, 100, kFood, 2}, {2, 200, kFood, 3}, {3, 300, kFood, 0}}, {}));
        // The last three numbers of a row are the lowest value, the highest and the step. 720010
        // can thus roll 100, 150, 200, 250 or 300, while 720012 has equal ends and would always
        // roll 40.
        table("dragonskill", cellsTable({{720010, 4, 0, 0, 0, 0, 0, 100, 300, 50},
                                         {720011, 5, 1, 1, 100, 100, 50, 0, 0, 0},
                                         {720012, 6, 2, 2, 0, 0, 0, 40, 40, 10}},
                                        {{"ATT_BONUS"}, {"STUN_RATE"}, {"HP_BONUS"}}));
        // Names and descriptions follow the order of the skill rows, so 720011, the second, reads
        // "Stun [RATE]%".
        table("string_dragonskillname_en", stringList({"Claw", "Roar", "Scales"}));
        table("string_dragonskilldesc_en", stringList({"Attack +[POW]%", "Stun [RATE]%", "HP +[POW]%"}));
        GameManager::Instance()->loadExcelData();
        pets = profile->getPetManager();
        NetDataManager::Instance()->reset();
        LogManager::Instance()->clear();
    }

    static void table(const std::string& name, const datatable::Table& t) {
        testsupport::writeTable(RXFile::Instance()->downloadFolder + name + ".dat", t);
    }
    // createPet hands over a pet that is in no list yet, and addPet moves it into the manager's.
    // The pointer returned is borrowed: it is good until that pet is extracted, used as material
    // or replaced by a load.
    PlayerInfo* hatch(int id) { return pets->addPet(pets->createPet(id)); }
    // A free skill of that id with a given value, as an extraction leaves it.
    BuffInfo* freeSkill(int id, int value, std::uint64_t uniqueId = 77, int rate = 0) {
        // The id and the values are set before calBaseStat, which completes the skill from them.
        // Afterwards the list owns it, and the pointer returned lasts until an injection uses the
        // skill up. The rate goes into DISPLAY and the value into VALUE, the two numbers that are
        // saved with a skill.
        auto skill = std::make_unique<BuffInfo>();
        skill->set(BuffInfo::SOURCE, BuffInfo::SOURCE_DRAGON_SKILL);
        skill->set(BuffInfo::DATA_ID, id);
        skill->set(BuffInfo::VALUE, value);
        skill->set(BuffInfo::DISPLAY, rate);
        skill->calBaseStat(0);
        skill->uniqueId = uniqueId;
        pets->extraSkills.push_back(std::move(skill));
        return pets->extraSkills.back().get();
    }
    static int logCount() { return static_cast<int>(LogManager::Instance()->getLogs().size()); }
};

TEST_F(PetManagerTest, AHatchedPetIsBornAtLevelOneWithARolledInnateSkillAndTwoEmptySlots) {
    // Held by the test and not added, to show that creating a pet leaves the manager's list alone.
    std::unique_ptr<PlayerInfo> pet = pets->createPet(710011);
    ASSERT_NE(pet, nullptr);
    EXPECT_TRUE(pets->pets.empty()) << "not in the list until added";
    EXPECT_EQ(pet->level, 1);
    EXPECT_EQ(pet->getInt(PlayerInfo::GRADE), 1);
    EXPECT_EQ(pet->levelupItem, kFood);
    EXPECT_NE(pet->uniqueId, 0u);
    BuffInfo& innate = pet->abilities[0];
    EXPECT_EQ(innate.getInt(BuffInfo::DATA_ID), 720010);
    // The roll is random, so the test checks the step and both ends instead of one number.
    EXPECT_EQ(innate.getInt(BuffInfo::VALUE) % 50, 0);
    EXPECT_GE(innate.getInt(BuffInfo::VALUE), 100);
    EXPECT_LE(innate.getInt(BuffInfo::VALUE), 300);
    // The two further slots are already marked as dragon skills but have id 0 and no type: empty,
    // yet ready to be filled.
    for (int s : {1, 2}) {
        EXPECT_EQ(pet->abilities[s].getInt(BuffInfo::SOURCE), BuffInfo::SOURCE_DRAGON_SKILL) << s;
        EXPECT_EQ(pet->abilities[s].getInt(BuffInfo::DATA_ID), 0) << s;
        EXPECT_EQ(pet->abilities[s].getInt(BuffInfo::TYPE), BuffInfo::TYPE_NONE) << s;
    }
    EXPECT_EQ(pets->createPet(719999), nullptr) << "no row";
    // The pet's row exists but its skill 729999 does not. The pet is still made, and all three
    // slots keep source 0, unlike the prepared empty slots above.
    std::unique_ptr<PlayerInfo> bare = pets->createPet(710019);
    ASSERT_NE(bare, nullptr);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(bare->abilities[s].getInt(BuffInfo::SOURCE), 0) << "unset slot " << s;
}

TEST_F(PetManagerTest, TheGradeOpensTheInjectionSlotsOneThenTwo) {
    PlayerInfo* grade0 = hatch(710010);
    PlayerInfo* grade1 = hatch(710011);
    PlayerInfo* grade2 = hatch(710012);
    // The answer is the next slot a skill can go into, or -1 for none. Slot 0 belongs to the
    // innate skill, so grade 0 has nothing free, and grades 1 and 2 both begin at slot 1.
    EXPECT_EQ(pets->getCanInjectionIndex(grade0), -1);
    EXPECT_EQ(pets->getCanInjectionIndex(grade1), 1);
    EXPECT_EQ(pets->getCanInjectionIndex(grade2), 1);

    // A refused injection must not use the skill up: it stays in the free list, nothing is logged,
    // and the same skill is injected into another pet below.
    EXPECT_FALSE(pets->injectionSkill(grade0, freeSkill(720011, 0)));
    EXPECT_EQ(pets->extraSkills.size(), 1u);
    EXPECT_EQ(logCount(), 0);

    ASSERT_TRUE(pets->injectionSkill(grade2, pets->extraSkills[0].get()));
    EXPECT_EQ(grade2->abilities[1].getInt(BuffInfo::DATA_ID), 720011);
    // With slot 1 taken, grade 2 still has slot 2; once that is filled as well the answer is -1
    // again.
    EXPECT_EQ(pets->getCanInjectionIndex(grade2), 2);
    ASSERT_TRUE(pets->injectionSkill(grade2, freeSkill(720012, 40)));
    EXPECT_EQ(grade2->abilities[2].getInt(BuffInfo::DATA_ID), 720012);
    EXPECT_EQ(grade2->abilities[2].getInt(BuffInfo::VALUE), 40) << "the rolled value travels";
    EXPECT_EQ(pets->getCanInjectionIndex(grade2), -1);
    // Both accepted injections took their skill out of the free list, so pointers to those skills
    // are no longer usable.
    EXPECT_TRUE(pets->extraSkills.empty());
    EXPECT_FALSE(pets->injectionSkill(grade1, nullptr));
    // Log 0 is the first injection, the one into slot 1, and it records the name of the skill.
    EXPECT_EQ(LogManager::Instance()->getLogs()[0]["log"]["INJECTION"].asString(), grade2->abilities[1].name);
    EXPECT_TRUE(testsupport::pendingSave("player_battle").isObject());
}

TEST_F(PetManagerTest, ExtractingTheOneLearnedSkillYieldsItAndTheLastPetIsGone) {
    PlayerInfo* pet = hatch(710010);
    // Copied before the extraction, because the pet is gone afterwards and its pointer with it.
    const int value = pet->abilities[0].getInt(BuffInfo::VALUE);
    // Only the innate slot is learned, so there is just one skill to come out and the result is
    // certain. It must carry the value rolled at birth, not a new roll, and have a unique id of
    // its own.
    BuffInfo* skill = pets->extractedSkill(pet);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->getInt(BuffInfo::DATA_ID), 720010);
    EXPECT_EQ(skill->getInt(BuffInfo::VALUE), value);
    EXPECT_NE(skill->uniqueId, 0u);
    EXPECT_TRUE(pets->pets.empty());
    ASSERT_EQ(logCount(), 1);
    EXPECT_EQ(LogManager::Instance()->getLogs()[0]["type"], PetManager::kLogType);
    EXPECT_EQ(LogManager::Instance()->getLogs()[0]["log"]["EXTRACTED"], 710010);
    EXPECT_EQ(testsupport::pendingSave("player_battle")["DRAGON_EXSKILL"].size(), 1u);

    // Clears the save of the first extraction, so that the null check at the end speaks for the
    // refused one alone.
    NetDataManager::Instance()->reset();
    // None of this pet's slots is set. The refusal comes before anything is consumed: the pet
    // stays, the log count stays at 1 and no save is pending.
    PlayerInfo* bare = hatch(710019);
    EXPECT_EQ(pets->extractedSkill(bare), nullptr) << "nothing learned";
    EXPECT_EQ(pets->pets.size(), 1u);
    EXPECT_EQ(logCount(), 1);
    EXPECT_TRUE(testsupport::pendingSave("player_battle").isNull());
}

TEST_F(PetManagerTest, EvolutionKeepsLevelExpAndSkillsAndNeedsAnIdenticalOtherPet) {
    PlayerInfo* main = hatch(710010);
    PlayerInfo* material = hatch(710010);
    PlayerInfo* older = hatch(710011);
    // Level and progress are moved off their birth values so that a reset during evolution would
    // show.
    main->level = 2;
    main->levelupProgress = 1;
    main->calBaseStat(nullptr, 1.0f);
    const int innate = main->abilities[0].getInt(BuffInfo::VALUE);
    // A separate object with main's pet id and unique id. It shows that a pet is recognised by its
    // unique id and not by its address, so it cannot serve as its own material.
    PlayerInfo twin;
    twin.set(PlayerInfo::DATA_ID, 710010);
    twin.set(PlayerInfo::KIND, PlayerInfo::KIND_PET);
    twin.calBaseStat(nullptr, 1.0f);
    twin.uniqueId = main->uniqueId;
    const struct {
        const char* why;
        PlayerInfo* material;
    } refused[] = {{"another pet id and grade", older}, {"the same pet", &twin}, {"no material", nullptr}};
    // After each refusal the main pet must still have its old id and all three pets must be there.
    for (const auto& c : refused) {
        EXPECT_FALSE(pets->doEvolution(main, c.material)) << c.why;
        EXPECT_EQ(main->getInt(PlayerInfo::DATA_ID), 710010) << c.why;
        EXPECT_EQ(pets->pets.size(), 3u) << c.why;
    }
    EXPECT_EQ(logCount(), 0);

    // The material is used up here, which takes the list from three pets to two; its pointer must
    // not be used from now on. main remains the same object at index 0 and only turns into the
    // next pet.
    ASSERT_TRUE(pets->doEvolution(main, material));
    EXPECT_EQ(main->getInt(PlayerInfo::DATA_ID), 710011);
    EXPECT_EQ(main->getInt(PlayerInfo::GRADE), 1);
    EXPECT_EQ(main->level, 2);
    EXPECT_EQ(main->levelupProgress, 1);
    // The innate skill keeps its old roll although the evolved pet's row names a skill that could
    // be rolled anew.
    EXPECT_EQ(main->abilities[0].getInt(BuffInfo::VALUE), innate);
    EXPECT_EQ(pets->pets.size(), 2u);
    EXPECT_EQ(pets->getPetIndex(main), 0);
    const Json::Value& log = LogManager::Instance()->getLogs()[0]["log"];
    EXPECT_EQ(log["EV Base"], 710010);
    EXPECT_EQ(log["EV Next"], 710011);
    // A pet with nowhere to evolve stays as it is.
    PlayerInfo* top = hatch(710012);
    // These two match in id and grade and are different pets, so the refusal can only come from
    // the missing next pet. The count is the two left from before plus these two.
    PlayerInfo* topTwin = hatch(710012);
    EXPECT_FALSE(pets->doEvolution(top, topTwin));
    EXPECT_EQ(pets->pets.size(), 4u);
}

TEST_F(PetManagerTest, TheDocumentRoundTripsEveryPetSkillAndRolledValueInKeyOrder) {
    PlayerInfo* a = hatch(710012);
    PlayerInfo* b = hatch(710010);
    PlayerInfo* c = hatch(710011);
    // The ids are chosen so that order as text differs from order as numbers, and the largest is
    // the top of the unsigned 64-bit range, which a signed or floating-point detour would spoil.
    a->uniqueId = 9;
    b->uniqueId = 10;
    c->uniqueId = 18446744073709551615ULL;
    a->level = 3;
    a->levelupProgress = 0;
    b->levelupProgress = 1;
    ASSERT_TRUE(pets->injectionSkill(a, freeSkill(720011, 0, 77, 100)));
    // 30 is a value the table could not roll for 720012, whose ends are both 40. Finding it again
    // after the load proves that the saved value is used and nothing is rolled.
    freeSkill(720012, 30, 5);
    pets->equippedPetId = 10;
    profile->save(1);
    const Json::Value document = saved("player_battle");
    // The worn pet's id is written as text, like the keys of the pets.
    EXPECT_EQ(document["PET_USEID"].asString(), "10");

    // Twelve numbers a pet: id, level and progress at 0 to 2, then id, rate and value for each of
    // three skills. Skill s starts at 3 + 3 * s, so skill 2 fills 9 to 11.
    std::vector<std::array<int, 12>> before;
    // Collected in the order in which the pets are expected back, so that entry i can be compared
    // with loaded pet i. The numbers are copies and do not depend on the old pets.
    for (std::uint64_t id : {10ULL, 18446744073709551615ULL, 9ULL}) {
        PlayerInfo* p = pets->findPet(id);
        std::array<int, 12> v{p->getInt(PlayerInfo::DATA_ID), p->level.getInt(), p->levelupProgress.getInt()};
        for (int s = 0; s < 3; ++s) {
            v[3 + 3 * s] = p->abilities[s].getInt(BuffInfo::DATA_ID);
            v[4 + 3 * s] = p->abilities[s].getInt(BuffInfo::DISPLAY);
            v[5 + 3 * s] = p->abilities[s].getInt(BuffInfo::VALUE);
        }
        before.push_back(v);
    }

    PlayerBattleInfo* loaded = freshProfile();
    ASSERT_TRUE(loaded->load(document));
    PetManager* back = loaded->getPetManager();
    ASSERT_EQ(back->pets.size(), 3u);
    // "10" < "18446744073709551615" < "9", byte by byte.
    const std::uint64_t order[] = {10, 18446744073709551615ULL, 9};
    for (int i = 0; i < 3; ++i) {
        PlayerInfo* p = back->pets[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(p->uniqueId, order[i]);
        std::array<int, 12> v{p->getInt(PlayerInfo::DATA_ID), p->level.getInt(), p->levelupProgress.getInt()};
        for (int s = 0; s < 3; ++s) {
            v[3 + 3 * s] = p->abilities[s].getInt(BuffInfo::DATA_ID);
            v[4 + 3 * s] = p->abilities[s].getInt(BuffInfo::DISPLAY);
            v[5 + 3 * s] = p->abilities[s].getInt(BuffInfo::VALUE);
        }
        EXPECT_EQ(v, before[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(back->getEquipPet(), back->findPet(10));
    ASSERT_EQ(back->extraSkills.size(), 1u);
    EXPECT_EQ(back->extraSkills[0]->uniqueId, 5u);
    EXPECT_EQ(back->extraSkills[0]->getInt(BuffInfo::VALUE), 30);
    // The injected skill was saved with rate 100, which the text shows as 1.00.
    EXPECT_EQ(back->findPet(9)->abilities[1].desc, "Stun 1.00%") << "texts rebuilt from the table";

    // Loads a document without a worn pet or any pets over a profile that has both. What was there
    // must go: old pets or an old worn id must not survive a load. The manager itself is the same
    // one as before the load.
    Json::Value without = document;
    without.removeMember("PET_USEID");
    without["DRAGON"] = Json::Value(Json::objectValue);
    ASSERT_TRUE(loaded->load(without));
    EXPECT_EQ(back->equippedPetId, 0u);
    EXPECT_EQ(back->getEquipPet(), nullptr);
    EXPECT_TRUE(back->pets.empty());
}

TEST_F(PetManagerTest, ADamagedPetObjectSkipsBadKeysAndReadsShortArraysAsDefaults) {
    // Pets 4 and 6 are the only ones that load. "-3" and "x1" are not plain numbers, and "5" holds
    // an object where an array belongs. Of the free skills only "7" passes: "q" is no number and
    // "8" holds no array. A skipped entry does not stop the rest.
    Json::Value document = parse(R"({"stats": [1], "PET_USEID": "4",
        "DRAGON": {"4": [710011, 2], "-3": [710010], "x1": [710010], "5": {"a": 1}, "6": [710010, "two", 1, 720010, 0, "x"]},
        "DRAGON_EXSKILL": {"7": [720012], "q": [1, 2, 3], "8": 9}})");
    ASSERT_TRUE(profile->load(document));
    ASSERT_EQ(pets->pets.size(), 2u);
    PlayerInfo* four = pets->findPet(4);
    ASSERT_NE(four, nullptr);
    // The array ends after the level, so progress reads 0 and the skill slots read as empty.
    EXPECT_EQ(four->level, 2);
    EXPECT_EQ(four->levelupProgress, 0);
    EXPECT_EQ(four->abilities[0].getInt(BuffInfo::DATA_ID), 0);
    EXPECT_EQ(four->abilities[0].getInt(BuffInfo::TYPE), BuffInfo::TYPE_NONE);
    PlayerInfo* six = pets->findPet(6);
    EXPECT_EQ(six->level, 1) << "a mistyped level reads 0, which the stat build raises";
    EXPECT_EQ(six->abilities[0].getInt(BuffInfo::DATA_ID), 720010);
    // The skill's id was readable and its value was not, so the skill is kept with value 0.
    EXPECT_EQ(six->abilities[0].getInt(BuffInfo::VALUE), 0);
    EXPECT_EQ(pets->getEquipPet(), four);
    ASSERT_EQ(pets->extraSkills.size(), 1u);
    EXPECT_EQ(pets->extraSkills[0]->getInt(BuffInfo::DATA_ID), 720012);
    EXPECT_EQ(pets->getPetIndex(nullptr), -1);
}

TEST_F(PetManagerTest, TheNoticeFollowsTheEquippedPetsFoodOrAnyPetOwned) {
    pets->checkUpgrade();
    EXPECT_EQ(pets->notice, 0);
    PlayerInfo* pet = hatch(710010);
    pets->checkUpgrade();
    EXPECT_EQ(pets->notice, 1) << "owned, none equipped";
    // From here on the notice looks at the worn pet's food, and owning a pet is no longer enough:
    // none is held yet, so it goes out.
    pets->equippedPetId = pet->uniqueId;
    pets->checkUpgrade();
    EXPECT_EQ(pets->notice, 0);
    // One food lights it although level 1 needs two, since a single one can already be fed.
    items()->set(static_cast<ItemInfo::ETYPE>(kFood), 1);
    pets->checkUpgrade();
    EXPECT_EQ(pets->notice, 1);
    // The stats are rebuilt after the level is written, so that the pet counts as being at its
    // last level. The food is still there; only the level puts the notice out.
    pet->level = 3;
    pet->calBaseStat(nullptr, 1.0f);
    pets->checkUpgrade();
    EXPECT_EQ(pets->notice, 0) << "at the maximum";
}

}  // namespace

namespace {

// --- the feed actions: each press over a pet's record, then what followed it

class PetActions : public PetManagerTest {
protected:
    // Checks the count of 2 for level 1 up front, because the worked numbers in the cases below
    // depend on it.
    void SetUp() override {
        PetManagerTest::SetUp();
        pet = hatch(710010);
        ASSERT_NE(pet, nullptr);
        pet->calBaseStat(nullptr, 1.0f);
        ASSERT_EQ(pet->levelupItemCount, 2);
    }
    // Puts the one shared pet into a case's state. calBaseStat follows the level so that the food
    // count belongs to it: 2 at level 1, 3 at level 2. Pending saves and the upload countdown are
    // reset last, so followed() sees just the feed.
    void start(int level, int progress, long long food) {
        pet->level = level;
        pet->levelupProgress = progress;
        pet->calBaseStat(nullptr, 1.0f);
        items()->set(static_cast<ItemInfo::ETYPE>(kFood), food);
        NetDataManager::Instance()->reset();
        NetDataManager::Instance()->restoreStartState();
    }
    static long long food() { return items()->get(static_cast<ItemInfo::ETYPE>(kFood)).getInt64(); }
    // Both must have happened, the profile's save and the request for an upload; either one alone
    // does not count.
    static bool followed() {
        return NetDataManager::Instance()->pendingSaveData().count("player_battle") == 1 &&
               NetDataManager::Instance()->getUploadCountdown() == 0.0f;
    }
    PlayerInfo* pet = nullptr;
};

TEST_F(PetActions, AFeedFillsTheProgressRaisesTheLevelOnceAndMeasuresOnlyALevel) {
    // Level 1 needs 2 food, level 2 needs 3, level 3 is the last.
    const struct {
        int level, progress;
        long long food;
        bool all;
        int levelAfter, progressAfter;
        long long foodAfter;
        bool measured;
    } cases[] = {
        {1, 0, 5, false, 1, 1, 4, false},  // one food, progress only: no power toast
        {1, 1, 5, false, 2, 0, 4, true},   // the last food of a level
        {1, 0, 5, true, 2, 0, 3, true},    // all the level needs, never past it
        {2, 0, 2, true, 2, 2, 0, true},    // all that is held
        {2, 1, 0, true, 2, 1, 0, true},    // nothing held: nothing spent, the steps all the same
        {1, 5, 4, true, 2, 0, 4, true},    // a loaded progress past its count spends nothing
    };
    // Feeding all takes the smaller of what is missing and what is held. At level 1 with 5 food, 2
    // go in, the level becomes 2 and 3 remain; at level 2 with 2 food, both go in and progress
    // stands at 2 of 3. With progress 5 of 2 nothing is missing, so the level rises for free and
    // progress returns to 0.
    for (const auto& c : cases) {
        start(c.level, c.progress, c.food);
        const std::string what = "level " + std::to_string(c.level) + " progress " + std::to_string(c.progress) +
                                 (c.all ? " all" : " one");
        const ActionResult r = feedPet(*pet, c.all);
        EXPECT_TRUE(r.applied) << what;
        EXPECT_EQ(pet->level, c.levelAfter) << what;
        EXPECT_EQ(pet->levelupProgress, c.progressAfter) << what;
        EXPECT_EQ(food(), c.foodAfter) << what;
        // A single food reports a measured power only when it raises the level. Feeding all
        // reports it in each of its rows, even in the two where the level stays.
        EXPECT_EQ(r.powerMeasured, c.measured) << what;
        EXPECT_TRUE(followed()) << what;
    }
}

TEST_F(PetActions, ARefusedFeedChangesNothingAndNothingFollowsIt) {
    using Refusal = ActionResult::Refusal;
    // The reasons differ: no further level, no food, or a progress already full. The last two hold
    // for a single food only, as feeding all goes through with no food held and also raises a
    // level from an overfull progress.
    const struct {
        const char* what;
        int level, progress;
        long long food;
        bool all;
        Refusal why;
    } cases[] = {
        {"one food at the last level", 3, 0, 5, false, Refusal::AtMaximum},
        {"all at the last level", 3, 0, 5, true, Refusal::AtMaximum},
        {"one food without food", 1, 0, 0, false, Refusal::NotEnough},
        {"one food on a full progress", 1, 2, 5, false, Refusal::NotAllowed},
    };
    for (const auto& c : cases) {
        start(c.level, c.progress, c.food);
        const ActionResult r = feedPet(*pet, c.all);
        EXPECT_FALSE(r.applied) << c.what;
        EXPECT_EQ(r.refusal, c.why) << c.what;
        EXPECT_FALSE(r.powerMeasured) << c.what;
        EXPECT_EQ(pet->level, c.level) << c.what;
        EXPECT_EQ(pet->levelupProgress, c.progress) << c.what;
        EXPECT_EQ(food(), c.food) << c.what;
        // No save of any kind may be pending, not just none of the profile, and the countdown must
        // still be away from zero.
        EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().empty()) << c.what;
        EXPECT_NE(NetDataManager::Instance()->getUploadCountdown(), 0.0f) << c.what;
    }
}

}  // namespace

namespace {

// Wearing a pet: the pet worn changes, the profile that keeps the pets is saved and the badges
// swept; the pet already worn is refused and nothing is saved; taking it off wears none.
TEST_F(PetManagerTest, WearingAPetSavesTheProfileAndThePetWornIsRefused) {
    PlayerInfo* a = hatch(710010);
    PlayerInfo* b = hatch(710011);
    ASSERT_TRUE(a && b);
    // The presses build on each other: "a again" is refused only because a was put on just before,
    // b replaces a without taking it off first, and the last press leaves no pet worn.
    const struct {
        const char* what;
        PlayerInfo* pet;  // null: take off
        bool applied;
        PlayerInfo* worn;
    } presses[] = {
        {"a", a, true, a}, {"a again", a, false, a}, {"b", b, true, b}, {"off", nullptr, true, nullptr},
    };
    for (const auto& p : presses) {
        NetDataManager::Instance()->reset();
        // The sweep counter is never set back, so each press is measured against its value just
        // before.
        const int sweeps = UserDataManager::Instance()->upgradeChecks;
        const ActionResult r = p.pet ? equipPet(*pets, *profile, *p.pet) : unequipPet(*pets, *profile);
        EXPECT_EQ(r.applied, p.applied) << p.what;
        EXPECT_EQ(r.powerMeasured, p.applied) << p.what;
        EXPECT_EQ(pets->getEquipPet(), p.worn) << p.what;
        // The save was reset at the top of the loop, so a refused press must leave the count at 0
        // even though the press before it saved.
        EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count("player_battle"), p.applied ? 1u : 0u) << p.what;
        EXPECT_EQ(UserDataManager::Instance()->upgradeChecks - sweeps, p.applied ? 1 : 0) << p.what;
    }
}

}  // namespace
