/*
 * Checks the player's profile: how it is built from the tables, gains levels and jobs, runs double
 * speed, raises badges, and survives saving and loading. The tests often set a stat directly and
 * then call the method that works out the values depending on it, such as calBaseStat(), initJob()
 * or checkUpgrade(). Side effects are read from shared singletons, among them NetDataManager for
 * pending saves, the account SDK for reported events and LogManager for logs. Loops over cases
 * therefore reset such a recorder before the call they judge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_ui/InGameUI.h"
#include "events/EventManager.h"
#include "events/QuestManager.h"
#include "growth/PetManager.h"
#include "player/NormalBattleInfo.h"
#include "player/ProfileFixture.h"
#include "player/RecordingEvent.h"
#include "player/RelicInfo.h"

namespace {

using testsupport::ProfileTest;

// The profile's end and refill times are held in clock ticks, while its durations and remaining
// times are in seconds.
constexpr std::uint64_t kSecond = app::FT_SECOND;

TEST_F(ProfileTest, ANewAccountIsBuiltFromTheTables) {
    EXPECT_EQ(profile->getAccountLevel(), 1);
    EXPECT_EQ(profile->expNeeded, 100);
    EXPECT_EQ(profile->maxLevel, 20);
    EXPECT_EQ(profile->speedChargesPerRefill, 2);
    EXPECT_EQ(profile->speedDurationSeconds, 1800);
    EXPECT_EQ(profile->speedRefillSeconds, 43200);
    // A new account starts with an end time one day in the past, so no double-speed run is under
    // way.
    EXPECT_EQ(profile->battleSpeedEnd, now() - app::FT_DAY);
    for (int i = 0; i < PlayerBattleInfo::kGearSlots; ++i) {
        EXPECT_EQ(profile->getGear(i).get(GearInfo::PRESENCE), -1) << i;
        EXPECT_EQ(profile->getGearSlot(i).get(GearSlotInfo::SLOT_ID), i) << i;
    }
    EXPECT_EQ(profile->getNormalBattleInfo()->owner, profile);
    EXPECT_EQ(profile->getNormalBattleInfo()->getDeckCount(), 5);

    ASSERT_EQ(profile->getHeroList().size(), 1u);
    EXPECT_EQ(profile->getHero()->level, 1);
    EXPECT_EQ(profile->findHero(1), profile->getHero());
    EXPECT_EQ(profile->findHero(1001), nullptr);  // a unit id is no hero id
    // Units of grade -1 are not in the game.
    ASSERT_EQ(profile->getUnitList().size(), 3u);
    PlayerInfo* unit = profile->findUnit(1004, 0);
    ASSERT_NE(unit, nullptr);
    // The index is the place in the filtered list: 1004 is the last of the three units that were
    // kept.
    EXPECT_EQ(unit->listIndex, 2);
    EXPECT_EQ(unit->get(PlayerInfo::GRADE), 3);
    EXPECT_FALSE(unit->isHave());
    EXPECT_EQ(profile->findUnit(1003, 0), nullptr);
    // The second argument has to match too; the right id with 9 finds nothing.
    EXPECT_EQ(profile->findUnit(1004, 9), nullptr);

    EXPECT_EQ(profile->getRuneList().size(), 3u);
    EXPECT_EQ(profile->getWingList().size(), 3u);
    EXPECT_EQ(profile->normalWingCount, 2);
    EXPECT_EQ(profile->get(PlayerBattleInfo::WING_LEVEL), 1);
    EXPECT_EQ(profile->getEquipWing(), nullptr);
    EXPECT_EQ(profile->getWingTraitList().size(), 2u);
    EXPECT_EQ(profile->getWingTraitList()[1]->get(WingTraitInfo::COST), 5);
}

TEST_F(ProfileTest, LevelDataSumsTheRowsUpToTheAccountLevel) {
    profile->set(PlayerBattleInfo::ACCOUNT_LEVEL, 3);
    // Setting the level stat alone is not enough for these checks: calBaseStat() brings the
    // experience need and the bonus sums into line with it.
    profile->calBaseStat();
    EXPECT_EQ(profile->expNeeded, 300);
    EXPECT_EQ(profile->levelBonus[0], 30);
    EXPECT_EQ(profile->levelBonus[2], 90);
    // A level without a row: no need, the sums over every row.
    profile->set(PlayerBattleInfo::ACCOUNT_LEVEL, 42);
    profile->calBaseStat();
    EXPECT_EQ(profile->expNeeded, 0);
    EXPECT_EQ(profile->levelBonus[1], 400);
}

TEST_F(ProfileTest, AccountExperienceLevelsUpOnceWhenItPassesTheNeed) {
    struct Case {
        int level, amount;
        bool levels;
        int levelAfter, expAfter;
        bool saves;
    } cases[] = {
        {1, 100, false, 1, 100, true},                                     // reaching the need is not enough
        {1, 101, true, 2, 1, true},         {1, 450, true, 2, 350, true},  // one level per call, the surplus stays
        {19, 5000, false, 19, 5000, false},                                // the last level is never reached
        {19, 10, false, 19, 10, true},
    };
    for (const Case& c : cases) {
        profile->set(PlayerBattleInfo::ACCOUNT_LEVEL, c.level);
        profile->set(PlayerBattleInfo::ACCOUNT_EXP, 0);
        // Brings expNeeded to the level of this case; without it the amount would be measured
        // against the need of the case before.
        profile->calBaseStat();
        // Empties the pending saves, so that a "player_battle" entry found below can only come
        // from this call.
        NetDataManager::Instance()->reset();
        EXPECT_EQ(profile->addAccountExp(c.amount), c.levels) << c.level << "+" << c.amount;
        EXPECT_EQ(profile->getAccountLevel(), c.levelAfter) << c.level << "+" << c.amount;
        EXPECT_EQ(profile->getAccountExp(), c.expAfter) << c.level << "+" << c.amount;
        EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count("player_battle"), c.saves ? 1u : 0u)
            << c.level << "+" << c.amount;
    }
}

TEST_F(ProfileTest, ALevelUpReportsItsProgressLogsAndUploadsAtOnce) {
    auto levels = testsupport::makeEvent(1);
    UserDataManager::Instance()->getEventManager()->getEvents().push_back(levels);
    auto repeat = std::make_unique<QuestInfo>();
    repeat->set(QuestInfo::KIND, 0);
    repeat->set(QuestInfo::GOAL, 30);
    // The quest manager takes over ownership in the next step, so a plain pointer is kept for
    // reading the progress later.
    QuestInfo* quest = repeat.get();
    UserDataManager::Instance()->getQuestManager()->repeatQuests.push_back(std::move(repeat));
    // Level 14 needs 1,400 experience, so the 1,401 added below passes it by one and leads to
    // level 15, which is also one of the reported levels.
    profile->set(PlayerBattleInfo::ACCOUNT_LEVEL, 14);
    profile->calBaseStat();
    // Fifteen digits do not fit a 32-bit integer, which is why the log is expected to carry the
    // kill count as a string.
    profile->killCount = RXInteger(std::string("123456789012345"));

    ASSERT_TRUE(profile->addAccountExp(1401));
    EXPECT_EQ(platform::AccountSdk::getInstance()->events(), std::vector<std::string>{"CharLv15"});
    EXPECT_TRUE(LobbyManager::Instance()->beforePowerTaken);
    EXPECT_TRUE(LobbyManager::Instance()->levelupVisible);
    EXPECT_EQ(profile->expNeeded, 1500);
    // The quest receives the level reached, 15, and not the number of level-ups, which would be 1.
    EXPECT_EQ(quest->get(QuestInfo::PROGRESS), 15);
    EXPECT_EQ(levels->heard, (std::vector<std::pair<int, long long>>{{1, 15}}));
    // A countdown of zero means the upload is due now instead of after the usual wait.
    EXPECT_EQ(NetDataManager::Instance()->getUploadCountdown(), 0.0f);

    const Json::Value& logs = LogManager::Instance()->getLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["type"].asInt(), PlayerBattleInfo::kLogLevelUp);
    EXPECT_EQ(logs[0]["log"]["LV"].asInt(), 15);
    EXPECT_EQ(logs[0]["log"]["KILL"].asString(), "123456789012345");
}

TEST_F(ProfileTest, OnlyTheEarlyAndEveryFifthLevelsAreReported) {
    struct Case {
        int from;
        std::vector<std::string> events;
    } cases[] = {{1, {"CharLv2"}}, {9, {"CharLv10"}}, {10, {}}, {13, {}}, {14, {"CharLv15"}}, {18, {}}};
    for (const Case& c : cases) {
        // The SDK collects events across calls, so it is emptied to leave only those of this
        // level-up.
        platform::AccountSdk::getInstance()->reset();
        profile->set(PlayerBattleInfo::ACCOUNT_LEVEL, c.from);
        profile->set(PlayerBattleInfo::ACCOUNT_EXP, 0);
        profile->calBaseStat();
        // The need is 100 times the level, so this amount passes it by exactly one: 1,401 from
        // level 14.
        ASSERT_TRUE(profile->addAccountExp(c.from * 100 + 1)) << c.from;
        EXPECT_EQ(platform::AccountSdk::getInstance()->events(), c.events) << c.from;
    }
}

TEST_F(ProfileTest, TheJobComesFromItsRowOrTheFirstRow) {
    struct Case {
        int job;
        std::string name, code;
        int nextLevel, look, nextJobs;
    } cases[] = {
        {0, "Novice", "novice", 10, 1, 2}, {1, "Knight", "knight", 30, 2, 0}, {99, "Novice", "novice", 10, 1, 2}};
    for (const Case& c : cases) {
        profile->set(PlayerBattleInfo::JOB_ID, c.job);
        profile->initJob();
        EXPECT_EQ(profile->jobName, c.name) << c.job;
        EXPECT_EQ(profile->jobCode, c.code) << c.job;
        EXPECT_EQ(profile->get(PlayerBattleInfo::NEXT_JOB_LEVEL), c.nextLevel) << c.job;
        EXPECT_EQ(profile->jobLook, c.look) << c.job;
        EXPECT_EQ(profile->nextJobCount, c.nextJobs) << c.job;
    }
    // The loop ended with the unknown job 99, so what follows is the first row's data, reached
    // through the fallback.
    EXPECT_EQ(profile->jobSnapshotBytes[1], 12);
    EXPECT_EQ(profile->nextJobs[1].id, 2);
    EXPECT_EQ(profile->nextJobs[1].name, "Mage");
    EXPECT_EQ(profile->nextJobs[1].code, "mage");
    // The first row leads to two jobs; the entry after them has id -1, which marks it as unused.
    EXPECT_EQ(profile->nextJobs[2].id, -1);
    ASSERT_EQ(profile->nextJobs[0].activeSkills.size(), 1u);
    EXPECT_EQ(profile->nextJobs[0].activeSkills[0]->get(SkillInfo::ID), 4002);
    EXPECT_EQ(profile->nextJobs[0].passiveSkills.size(), 2u);
}

TEST_F(ProfileTest, JobPassivesAreReachedByTheAccountLevel) {
    testsupport::ScopedStringTable ui({{1238, "Locked"}, {1631, "Opens at level "}});
    // Level 4 lies between the two passives' needs of 1 and 5, so one is reached and the other is
    // not.
    profile->set(PlayerBattleInfo::ACCOUNT_LEVEL, 4);
    profile->initJob();
    SkillBattleInfo* skills = profile->getSkillBattleInfo();
    ASSERT_NE(skills->jobActiveSkill, nullptr);
    EXPECT_EQ(skills->jobActiveSkill->get(SkillInfo::ID), 4001);
    ASSERT_EQ(skills->jobPassiveSkills.size(), 2u);
    EXPECT_EQ(skills->jobPassiveSkills[0]->get(SkillInfo::REACHED), 1);  // needs 1
    EXPECT_EQ(skills->jobPassiveSkills[1]->get(SkillInfo::REACHED), 0);  // needs 5
    EXPECT_EQ(skills->slotLocks[0].caption, "Locked");
    // Searching backwards from position 0 can only match at the start, so this tests the prefix.
    EXPECT_EQ(skills->slotLocks[0].unlockText.rfind("Opens at level ", 0), 0u);
    // Two characters must follow the prefix. Only their number is checked, so a change of the
    // unlock level in the table passes as long as it has two digits.
    EXPECT_EQ(skills->slotLocks[0].unlockText.size(), std::string("Opens at level ").size() + 2);
}

// --- double speed

TEST_F(ProfileTest, TheRefillSearchTakesTheNextStepOfTheIntervalAfterNow) {
    struct Case {
        int hour;
        int refillHour;  // from today's midnight
    } cases[] = {{13, 24}, {11, 12}, {0, 12}};
    // With a 12-hour interval the steps fall at 0, 12 and 24 hours. 13:00 leads to 24 and 11:00 to
    // 12; midnight also leads to 12, because the step must lie after now and not on it.
    for (const Case& c : cases) {
        clock.clock().setSeconds(testsupport::kThursday1300 + (c.hour - 13) * 3600LL);
        // A refill time one day back makes the refill due, and the empty charges below show
        // whether it took place.
        profile->battleSpeedNextRefill = now() - app::FT_DAY;
        profile->set(PlayerBattleInfo::SPEED_CHARGES, 0);
        // The getter does the refill itself: when one is due it sets the charges, moves the next
        // time forward and returns 0.
        EXPECT_EQ(profile->getBattleSpeedResetRemainTime(), 0) << c.hour;
        const std::uint64_t midnight = app::FT2ULL(app::FTDefaultDayTime(app::FTGetNow()));
        EXPECT_EQ(profile->battleSpeedNextRefill, midnight + c.refillHour * app::FT_HOUR) << c.hour;
        EXPECT_EQ(profile->get(PlayerBattleInfo::SPEED_CHARGES), 2) << c.hour;
        // Not due again: the remaining time, nothing refilled.
        profile->set(PlayerBattleInfo::SPEED_CHARGES, 0);
        EXPECT_GT(profile->getBattleSpeedResetRemainTime(), 0) << c.hour;
        EXPECT_EQ(profile->get(PlayerBattleInfo::SPEED_CHARGES), 0) << c.hour;
    }
}

TEST_F(ProfileTest, AnIntervalOfZeroRefillsWithoutSearchingForever) {
    // Adding a step of zero would never carry the refill time past now. The charges are still
    // granted, but the refill time stays where it was.
    profile->speedRefillSeconds = 0;
    const std::uint64_t before = profile->battleSpeedNextRefill;
    EXPECT_EQ(profile->getBattleSpeedResetRemainTime(), 0);
    EXPECT_EQ(profile->battleSpeedNextRefill, before);
    EXPECT_EQ(profile->get(PlayerBattleInfo::SPEED_CHARGES), 2);
}

TEST_F(ProfileTest, ActivatingDoubleSpeedTakesAChargeAndRestartsTheRun) {
    // With no charge left the call must do nothing: the count does not fall below zero, no run
    // starts and no save is queued.
    profile->doBattleSpeed2xActivation();
    EXPECT_EQ(profile->get(PlayerBattleInfo::SPEED_CHARGES), 0);
    EXPECT_FALSE(profile->isBattleSpeedActivation());
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().empty());

    profile->set(PlayerBattleInfo::SPEED_CHARGES, 2);
    profile->battleSpeedEnd = now() + 600 * kSecond;  // a run under way
    profile->doBattleSpeed2xActivation();
    EXPECT_EQ(profile->get(PlayerBattleInfo::SPEED_CHARGES), 1);
    // The new run counts 1,800 s from now and replaces the 600 s that were left; it does not add
    // up to 2,400.
    EXPECT_EQ(profile->battleSpeedEnd, now() + 1800 * kSecond);
    EXPECT_EQ(profile->getBattleSpeedRemainTime(), 1800);
    EXPECT_FLOAT_EQ(InGameUI::Instance()->speedBonus, 0.7f);
    EXPECT_EQ(NetDataManager::Instance()->pendingSaveData().count("player_battle"), 1u);
    EXPECT_EQ(NetDataManager::Instance()->getUploadCountdown(), 0.0f);
}

TEST_F(ProfileTest, DoubleSpeedSwitchesOffOnlyMoreThanASecondAfterItsEnd) {
    profile->set(PlayerBattleInfo::SPEED_CHARGES, 1);
    profile->doBattleSpeed2xActivation();
    UserDataManagerBase* state = UserDataManager::Instance();

    // Half a second past the end the remaining time is already 0, but the switch and the speed
    // bonus stay on.
    profile->battleSpeedEnd = now() - kSecond / 2;
    EXPECT_EQ(profile->getBattleSpeedRemainTime(), 0);
    EXPECT_EQ(state->doubleSpeedOn, 1);
    EXPECT_FLOAT_EQ(InGameUI::Instance()->speedBonus, 0.7f);

    // The product is formed before the division, so this is one and a half seconds back and beyond
    // the one-second margin.
    profile->battleSpeedEnd = now() - kSecond * 3 / 2;
    // Reading the remaining time is what switches double speed off. Without such a call the flags
    // and the bonus would stay as they are.
    EXPECT_EQ(profile->getBattleSpeedRemainTime(), 0);
    EXPECT_EQ(state->doubleSpeedOn, 0);
    EXPECT_EQ(state->doubleSpeedActive, 0);
    EXPECT_FLOAT_EQ(InGameUI::Instance()->speedBonus, 0.0f);
}

// --- badges

TEST_F(ProfileTest, BadgesFollowTheOpenFeaturesAndTheItemsHeld) {
    // Opens the features first; the badges checked below depend on them, hence the assertions that
    // stop the test if they are still closed.
    UserDataManager::Instance()->getContentsOpenManager()->checkUpgrade();
    ASSERT_EQ(profile->wingOpen, 1);
    ASSERT_EQ(profile->gearSlotOpen, 1);
    EXPECT_EQ(profile->getNormalBattleInfo()->slotOpen[4], 1);

    // Level 10 is the first job's level for the next job, so the job badge appears before any item
    // is held.
    profile->set(PlayerBattleInfo::ACCOUNT_LEVEL, 10);
    profile->checkUpgrade();
    EXPECT_EQ(profile->jobChangeBadge, 1);
    EXPECT_EQ(profile->wingBadgeAny, 0);
    EXPECT_EQ(profile->gearSlotBadge, 0);

    items()->set(ItemInfo::SLOT_ENCHANT_MATERIAL, 10);
    items()->set(ItemInfo::WING_TRAIT_MATERIAL, 3);
    // The badges are not recomputed when an item count changes, so checkUpgrade() has to run again
    // after the materials are added.
    profile->checkUpgrade();
    EXPECT_EQ(profile->gearSlotBadge, 1);
    EXPECT_EQ(profile->wingTraitBadge, 1);
    // The trait badge alone raises this one, which stands for the wing screen as a whole.
    EXPECT_EQ(profile->wingBadgeAny, 1);
    EXPECT_EQ(profile->wingBadge, 0);  // the special wing is not owned
}

// --- "player_battle"

TEST_F(ProfileTest, TheBattleDocumentRoundTripsIntoAFreshProfile) {
    UserDataManagerBase* state = UserDataManager::Instance();
    // Each stat gets a different value, so two stats swapped in the saved array would show up
    // after loading.
    for (int i = 0; i < PlayerBattleInfo::STAT_COUNT; ++i) profile->set(static_cast<PlayerBattleInfo::ESTAT>(i), i + 1);
    // The job must be one that has a row, because loading sets the job up again from the table.
    profile->set(PlayerBattleInfo::JOB_ID, 1);
    // All eight bytes differ, so a time cut to 32 bits or put together with its halves exchanged
    // would not compare equal.
    profile->timer = 0x1234567890ABCDEFULL;
    profile->playSeconds = 100;
    // Saving adds the whole seconds of the accumulator to the play time: 100 and 2.75 give 102.
    profile->playSecondsAccumulator = 2.75f;
    profile->highestAveragePing = 0.25;
    profile->reservedCounter = 4000000000u;
    profile->nicknameSet = 1;
    // Twenty digits exceed even an unsigned 64-bit integer, so the count has to travel as text.
    profile->killCount = RXInteger(std::string("98765432109876543210"));
    profile->battleSpeedEnd = 0xFEDCBA9876543210ULL;
    // Still ahead of the clock, so no refill is due; one would move this time and set the charges
    // to 2.
    profile->battleSpeedNextRefill = now() + 5 * kSecond;
    profile->getGearSlot(4).set(GearSlotInfo::LEVEL, 2);
    state->supplyTimer = 0x0102030405060708ULL;
    state->offlineSeconds = 77;
    PetManager* pets = profile->getPetManager();
    PlayerInfo* pet = pets->addPet(pets->createPet(710001));
    pet->level = 3;  // the fixture's top level: loading lowers a level above it
    pet->levelupProgress = 9;
    pet->abilities[2].set(BuffInfo::DATA_ID, 31);
    pet->abilities[2].set(BuffInfo::DISPLAY, 32);
    pet->abilities[2].set(BuffInfo::VALUE, 33);
    pets->equippedPetId = pet->uniqueId;
    auto extra = std::make_unique<BuffInfo>();
    extra->uniqueId = 18446744073709551615ULL;
    extra->set(BuffInfo::VALUE, 250);
    pets->extraSkills.push_back(std::move(extra));
    // The id is copied out as a number, so the later comparison does not depend on the pet object
    // of the first profile.
    const std::uint64_t petId = pet->uniqueId;

    profile->save(1);
    const std::uint64_t leftAt = state->offlineLeaveTime;
    EXPECT_EQ(leftAt, now());
    EXPECT_EQ(profile->playSeconds, 102u);
    const Json::Value document = saved("player_battle");

    PlayerBattleInfo* loaded = freshProfile();
    // Fetched again after freshProfile(), so that the checks read the state that was loaded and
    // not the one that was saved.
    UserDataManagerBase* fresh = UserDataManager::Instance();
    ASSERT_TRUE(loaded->load(document));
    for (int i = 0; i < PlayerBattleInfo::STAT_COUNT; ++i) {
        // The next job level is not taken from the document: job 1 sets it to 30 from its row. All
        // other stats come back as they were saved.
        const int expected = i == PlayerBattleInfo::JOB_ID ? 1 : i == PlayerBattleInfo::NEXT_JOB_LEVEL ? 30 : i + 1;
        EXPECT_EQ(loaded->get(static_cast<PlayerBattleInfo::ESTAT>(i)), expected) << i;
    }
    EXPECT_EQ(loaded->jobName, "Knight");
    EXPECT_EQ(loaded->timer, 0x1234567890ABCDEFULL);
    EXPECT_EQ(loaded->playSeconds, 102u);
    EXPECT_DOUBLE_EQ(loaded->highestAveragePing, 0.25);
    EXPECT_EQ(loaded->reservedCounter, 4000000000u);
    EXPECT_EQ(fresh->offlineLeaveTime, leftAt);
    EXPECT_EQ(fresh->offlineSeconds, 77u);
    EXPECT_EQ(fresh->supplyTimer, 0x0102030405060708ULL);
    EXPECT_EQ(loaded->nicknameSet, 1);
    EXPECT_EQ(loaded->getGearSlot(4).get(GearSlotInfo::LEVEL), 2);
    // The test set only the slot's level; the bonus belongs to level 2 and has to be there again
    // after loading.
    EXPECT_EQ(loaded->getGearSlot(4).get(GearSlotInfo::BONUS), 1000);
    EXPECT_EQ(loaded->killCount.str(), "98765432109876543210");
    EXPECT_EQ(loaded->battleSpeedEnd, 0xFEDCBA9876543210ULL);
    EXPECT_EQ(loaded->battleSpeedNextRefill, now() + 5 * kSecond);
    // The score is built from three stats: index 9 times 10,000, index 7 times 100, and index 8.
    // With the values i + 1 this gives 100,809.
    EXPECT_EQ(loaded->bestStageScore, 10 * 10000 + 8 * 100 + 9);

    PetManager* loadedPets = loaded->getPetManager();
    ASSERT_NE(loadedPets->getEquipPet(), nullptr);
    EXPECT_EQ(loadedPets->getEquipPet()->uniqueId, petId);
    EXPECT_EQ(loadedPets->getEquipPet()->get(PlayerInfo::DATA_ID), 710001);
    EXPECT_EQ(loadedPets->getEquipPet()->level, 3);
    EXPECT_EQ(loadedPets->getEquipPet()->levelupProgress, 9);
    EXPECT_EQ(loadedPets->getEquipPet()->abilities[2].get(BuffInfo::VALUE), 33);
    EXPECT_EQ(loadedPets->getEquipPet()->abilities[2].get(BuffInfo::DISPLAY), 32);
    ASSERT_EQ(loadedPets->extraSkills.size(), 1u);
    EXPECT_EQ(loadedPets->extraSkills[0]->uniqueId, 18446744073709551615ULL);
    EXPECT_EQ(loadedPets->extraSkills[0]->get(BuffInfo::VALUE), 250);
}

TEST_F(ProfileTest, AShortStatsArrayKeepsTheRestAndTheBestScoreOnlyRises) {
    for (int i = 10; i < PlayerBattleInfo::STAT_COUNT; ++i)
        profile->set(static_cast<PlayerBattleInfo::ESTAT>(i), 50 + i);
    // Ten entries cover the indexes 0 to 9 only. The stats from 10 on must keep the values set
    // above instead of falling to zero.
    Json::Value document = parse(R"({"stats": [3, 0, 0, 0, 0, 1, 0, 3, 10, 2], "STAGE_SCORE": 20315})");
    ASSERT_TRUE(profile->load(document));
    EXPECT_EQ(profile->getAccountLevel(), 3);
    EXPECT_EQ(profile->expNeeded, 300);
    for (int i = 10; i < PlayerBattleInfo::STAT_COUNT; ++i)
        EXPECT_EQ(profile->get(static_cast<PlayerBattleInfo::ESTAT>(i)), 50 + i) << i;
    profile->save(0);
    EXPECT_EQ(profile->bestStageScore, 20315);  // 2 x 10000 + 3 x 100 + 10 = 20310 is lower
    EXPECT_EQ(saved("player_battle")["STAGE_SCORE"].asInt(), 20315);
}

TEST_F(ProfileTest, ADamagedBattleDocumentReadsAsDefaultsAndFailsOnlyWithoutStats) {
    // Each of these lacks an array under "stats", the one thing load() insists on, and the refusal
    // leaves the account level untouched.
    for (const char* text : {R"({})", R"([])", R"({"stats": 5})", R"({"stats": {"0": 1}})", R"("stats")"})
        EXPECT_FALSE(profile->load(parse(text))) << text;
    EXPECT_EQ(profile->getAccountLevel(), 1);

    // The "stats" array is present, so the load succeeds although nearly every other field has the
    // wrong type. Each bad value is dealt with by itself and does not stop the fields after it.
    const char* damaged = R"({"stats": ["x", null, 7], "Timer": "soon", "info": [null, "fast"], "offline": 3,
        "supply": {"a": 1}, "NICK": "yes", "SLOT": [null, "2", 1], "KILL": 12, "PET_USEID": "12x",
        "BATTLE_SP_END": -5, "BATTLE_SP_RESET_LAST": "now", "STAGE_SCORE": [1],
        "DRAGON": {"12": "pet", "x": [1], "13": [710002, "4"]}, "DRAGON_EXSKILL": [1, 2],
        "AWAKEN": {"a": 1}, "RELIC": {"410001": "all", "9": [1, 1], "y": [2]}})";
    ASSERT_TRUE(profile->load(parse(damaged)));
    EXPECT_EQ(profile->getAccountLevel(), 1);
    EXPECT_EQ(profile->get(PlayerBattleInfo::JOB_ID), 7);
    // Only the number in the third place is taken as a level; the string "2" before it reads as 0.
    EXPECT_EQ(profile->getGearSlot(2).get(GearSlotInfo::LEVEL), 1);
    EXPECT_EQ(profile->getGearSlot(1).get(GearSlotInfo::LEVEL), 0);
    // The kill count is expected as a string, so the plain number 12 reads as 0.
    EXPECT_EQ(profile->killCount, 0);
    EXPECT_EQ(profile->getPetManager()->equippedPetId, 0u);
    // Of the three pets "12" has no array and "x" is no number, so only "13" remains. Its level is
    // the string "4", which reads as 0.
    ASSERT_EQ(profile->getPetManager()->pets.size(), 1u);
    EXPECT_EQ(profile->getPetManager()->pets[0]->get(PlayerInfo::DATA_ID), 710002);
    EXPECT_EQ(profile->getPetManager()->pets[0]->level, 1);  // the stat build raises a level of 0
    EXPECT_TRUE(profile->getPetManager()->extraSkills.empty());
    // The relic of a known id is set up from its row; an id outside the relics is dropped.
    ASSERT_EQ(UserDataManager::Instance()->getRelicList().size(), 1u);
    // The text "all" is no usable level, yet the relic is kept because its id is known, and it
    // stands at level 1.
    EXPECT_EQ(UserDataManager::Instance()->getRelicList()[0]->get(RelicInfo::LEVEL), 1);
}

}  // namespace
