/*
 * Builds the player records from the packed sample tables instead of small fixtures, and checks
 * that they come out complete and agree with each other. The fixture packs the tables into a
 * scoped resource folder before each test body; the test then runs the init methods, which read
 * them through GameManager. Tests that need interface text also install a TableStrings, which
 * answers RXStringTable lookups until it goes out of scope. The login test runs the longest path,
 * from the resource check to the badges.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DataTable.h"
#include "battle/GameManager.h"
#include "castle/CastleManager.h"
#include "engine/RXExcel.h"
#include "engine/RXStringTable.h"
#include "player/AwakenManager.h"
#include "player/ContentsOpenManager.h"
#include "player/CostumeManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "player/RelicInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"
#include "store/PackageManager.h"
#include "support/SampleTables.h"
#include "support/ScopedClock.h"
#include "support/TableFiles.h"

namespace {

// The UI string table as the renderer serves it, over a loaded table.
class TableStrings : public RXStringTable {
public:
    // Installing returns the table that was active before, and the destructor puts it back, so
    // instances must end in the reverse order of their creation, as local variables do.
    explicit TableStrings(const std::string& name) : m_table(name), m_previous(RXStringTable::install(this)) {}
    ~TableStrings() override { RXStringTable::install(m_previous); }
    std::string getStrData(int row) const override { return m_table.getString(row); }

private:
    // Declared before m_previous because members are initialised in declaration order: the table
    // is loaded before install makes this object reachable for lookups.
    RXExcel m_table;
    const RXStringTable* m_previous;
};

// The records start on the sample content set: every table of content/Data packed as the
// build packs it, into a fresh resource folder.
class ContentSetTest : public ::testing::Test {
protected:
    testsupport::PlayerStateScope scope;
    testsupport::ScopedPlatformPaths paths;

    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on
        // without tables.
        ASSERT_GT(testsupport::installSampleTables(paths.resourceRoot()), 0);
    }
};

TEST_F(ContentSetTest, TheRecordsBuildFromTheSampleTables) {
    UserDataManager* state = UserDataManager::Instance();
    ItemInfo* items = state->getItemInfo();
    items->init();
    EXPECT_GT(items->get(ItemInfo::BLOCK_MOVES), 0);
    // The money table needs exactly one row for each asset id. A row added to the table without a
    // matching constant, or the reverse, fails here.
    EXPECT_EQ(GameManager::Instance()->getTable("money").rowCount, ItemInfo::kCount);
    for (int id = ItemInfo::FIRST; id <= ItemInfo::LAST; ++id)
        EXPECT_FALSE(GameManager::Instance()->getName(id).empty()) << id;

    ContentsOpenManager* contents = state->getContentsOpenManager();
    contents->init();
    ASSERT_EQ(contents->getCount(), 47);
    for (int i = 0; i < contents->getCount(); ++i) {
        EXPECT_FALSE(contents->getContentsOpenInfo(i)->name.empty()) << i;
        EXPECT_FALSE(contents->getContentsOpenInfo(i)->description.empty()) << i;
    }

    // Installed only now, because the popup and the remaining-time text below are the first parts
    // of this test to need interface strings.
    TableStrings ui("string_etc_en");
    contents->setOpenDescStrPopup(26);
    const std::string& message = PopupManager::Instance()->message;
    // The description is looked for inside its colour tags, so the surrounding sentence may be
    // reworded in the string table without breaking the test.
    EXPECT_NE(message.find("<cffbb00>" + contents->getContentsOpenInfo(26)->description + "</c>"), std::string::npos)
        << message;
    EXPECT_EQ(PopupManager::Instance()->buttonText0, "OK");
    EXPECT_FALSE(RXStringTable::text(1238).empty());
    EXPECT_FALSE(RXStringTable::text(1631).empty());
    EXPECT_NE(contents->getRemainTimeDesc(44).find("0s"), std::string::npos);
}

TEST_F(ContentSetTest, ANewAccountsBattleProfileBuildsFromTheSampleTables) {
    TableStrings ui("string_etc_en");
    UserDataManager* state = UserDataManager::Instance();
    state->getItemInfo()->init();
    state->getContentsOpenManager()->init();
    PlayerBattleInfo* profile = state->getPlayerBattleInfo();
    profile->init();
    // The skills are built before initJob, which leaves jobActiveSkill pointing at one of the
    // SkillInfo records.
    profile->getSkillBattleInfo()->initSkillInfo();
    profile->initJob();
    profile->initHeroUnit();
    profile->initRune();
    profile->initWingTrait();
    profile->initWing();

    EXPECT_GT(profile->maxLevel, 1);
    EXPECT_GT(profile->expNeeded, 0);
    EXPECT_GT(profile->speedChargesPerRefill, 0);
    EXPECT_FALSE(profile->jobName.empty());
    EXPECT_NE(profile->getHero(), nullptr);
    EXPECT_FALSE(profile->getUnitList().empty());
    EXPECT_FALSE(profile->getRuneList().empty());
    EXPECT_FALSE(profile->getWingList().empty());
    EXPECT_FALSE(profile->getWingTraitList().empty());
    EXPECT_GT(profile->getCostumeManager()->getCount(), 0);
    EXPECT_FALSE(profile->getCostumeManager()->at(0)->name.empty());
    for (int kind = 0; kind < AwakenManager::kLines; ++kind)
        EXPECT_FALSE(profile->getAwakenManager()->getLine(kind)->name.empty()) << kind;
    EXPECT_GT(profile->getAwakenManager()->get(AwakenManager::MAX_TOTAL), 0);
    EXPECT_FALSE(RXStringTable::text(AwakenManager::kTextResetShort).empty());
    RelicInfo* relic = state->addRelicInfo(410001, 1);
    // An assertion rather than an expectation, because the next line dereferences the record.
    ASSERT_NE(relic, nullptr);
    EXPECT_GT(relic->get(RelicInfo::MAX_LEVEL), 0);
}

TEST_F(ContentSetTest, EveryJobsOwnSkillIsNamedAndApartFromTheSkillsThePlayerCollects) {
    // The bar shows the job's skill beside the deck: were it a collected skill too, one deck
    // could hold it and the bar show it twice, with one cooldown run down twice a frame.
    UserDataManager* state = UserDataManager::Instance();
    state->getContentsOpenManager()->init();
    PlayerBattleInfo* profile = state->getPlayerBattleInfo();
    profile->init();
    SkillBattleInfo* skills = profile->getSkillBattleInfo();
    skills->initSkillInfo();
    const RXExcel& jobs = GameManager::Instance()->getTable("jobchangetable2");
    ASSERT_GT(jobs.rowCount, 0);
    for (int row = 0; row < jobs.rowCount; ++row) {
        const int job = jobs.getInt(row, 0);
        SCOPED_TRACE(job);
        // The job id is stored first, since initJob takes no argument and works from the profile.
        // Running it for each table row also shows that it can switch jobs on a profile that
        // already has one.
        profile->set(PlayerBattleInfo::JOB_ID, job);
        profile->initJob();
        SkillInfo* own = skills->jobActiveSkill;
        ASSERT_NE(own, nullptr);
        // The job's own skill carries a nonzero COLLECTABLE value as well, so that field alone
        // cannot tell it from the collected ones; collectableSkills has to leave it out.
        EXPECT_NE(own->getInt(SkillInfo::COLLECTABLE), 0);
        EXPECT_FALSE(own->name.empty());
        for (SkillInfo* collected : skills->collectableSkills) {
            EXPECT_NE(collected, own);
            // Comparing pointers is not enough: two separate records with the same icon would
            // still look like one skill shown twice.
            EXPECT_NE(collected->getInt(SkillInfo::ICON), own->getInt(SkillInfo::ICON)) << collected->name;
        }
    }
}

TEST_F(ContentSetTest, ALoginRebuildsTheStateAndTheBadgesFromTheSampleTables) {
    testsupport::ScopedClock clock(1709251200);  // March: season 3
    TableStrings ui("string_etc_en");
    // As the title runs it: the resource check, the defaults, then the login.
    UserDataManager* state = UserDataManager::Instance();
    state->ClientResourceCheckAndOrganize();
    EXPECT_EQ(state->resourceVersion, UserDataManagerBase::kResourceVersion);
    state->SetDefaultRemoteConfig();
    state->init();
    state->SetRemoteConfigParse(R"({"NOTICE_ON": true, "CN": {"android": 1, "value": []}})");
    EXPECT_EQ(state->loadLocalSetting(), -1);
    // The second init runs on state that the first one already filled, so it must rebuild its
    // lists, not append to them. The exact sizes below, 18 lab lines and 3 limited supplies, would
    // come out larger if entries were added twice.
    state->init();
    EXPECT_EQ(state->getCastleManager()->getLabInfo()->lines.size(), 18u);  // the two offline researches are rows 6 and 17
    EXPECT_FALSE(PackageManager::Instance()->packages.empty());
    for (const auto& p : PackageManager::Instance()->packages) {
        // 500110 is the sample's one package without a name.
        EXPECT_EQ(p->name.empty(), p->id == 500110) << p->id;
        EXPECT_FALSE(p->rewards.empty()) << p->id;
    }
    EXPECT_EQ(state->seasonPassId, 3);
    EXPECT_FALSE(state->seasonPassRewards.empty());
    ASSERT_EQ(state->limitSupplyRewards.size(), 3u);
    for (const auto& supply : state->limitSupplyRewards) EXPECT_FALSE(supply->rewards.empty());
    EXPECT_FALSE(state->linkingRewards.empty());
    for (int row : {5, 6, 874, 1606, 1607}) EXPECT_FALSE(RXStringTable::text(row).empty()) << row;
    // 28800 seconds are 8 hours.
    EXPECT_EQ(state->offLineInfo.baseCapSeconds, 28800u);
    EXPECT_FALSE(state->offLineInfo.extraTemplates.empty());
    EXPECT_GT(state->getRuneSummonNeedCoin(), 0);
    state->checkUpgrade();
    // Level 1 lies below the first step at 5, so the count starts from 0: span 5 - 0 = 5 and
    // progress 1 - 0 = 1.
    EXPECT_EQ(state->passSpan, 5);
    EXPECT_EQ(state->passProgress, 1);  // a new account is level 1
}

// The wheel and the dice board read the same rows for their count bar and its two notices, so
// the sample texts name neither the spin nor the roll; the lap gauge has its own row.
TEST_F(ContentSetTest, TheCountRowsSharedByTheWheelAndTheDiceBoardReadForBoth) {
    TableStrings ui("string_etc_en");
    for (int row : {1558, 1722, 1723}) {
        const std::string text = RXStringTable::text(row);
        EXPECT_FALSE(text.empty()) << row;
        // The search matches parts of words too, so a text containing "scroll" would fail on
        // "roll".
        for (const char* word : {"spin", "wheel", "roll", "dice"})
            EXPECT_EQ(text.find(word), std::string::npos) << row << ": " << text;
    }
    // The row must keep its [num] token, or there would be no place in the text for the number.
    EXPECT_NE(RXStringTable::text(1645).find("[num]"), std::string::npos);
}

}  // namespace
