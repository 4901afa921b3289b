/*
 * Checks the game's content lookups against a full set of sample tables: an id must lead to its
 * kind, its row and its texts, and the rows must agree with the pictures and stages built from
 * them. The fixture installs the tables before each test body runs, and the game and user managers
 * the tests share are reset afterwards, so one test's profile and loaded stage don't reach the
 * next. Tests that need names, units or descriptions first call init on the player's battle info.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DataTable.h"
#include "battle/GameManager.h"
#include "graphics/RXGraphics.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"
#include "support/ScopedRenderer.h"
#include "support/TableFiles.h"
#include "support/TempDir.h"
#include "support/SampleTables.h"

namespace {

// The registry on the sample content set: every table of content/Data packed as the build
// packs it, into a fresh resource folder.
class SampleContent : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the paths object outlives the
    // renderer.
    testsupport::ScopedPlatformPaths paths;
    testsupport::ScopedRenderer renderer;

    // Runs after the members are built, so resourceRoot() is available, and before the test body
    // first asks for the game manager.
    void SetUp() override {
        testsupport::installSampleTables(paths.resourceRoot());
    }
    // Runs before the fixture's members are destroyed, so both managers go while the paths and the
    // renderer still exist.
    void TearDown() override {
        GameManager::resetInstance();
        UserDataManager::resetInstance();
    }
};

TEST_F(SampleContent, SampleIdsResolveAsTheirTablesSay) {
    GameManager* g = GameManager::Instance();
    UserDataManager::Instance()->getPlayerBattleInfo()->init();
    struct Case {
        // keyColumn is the column that holds the id in that kind's table: 0 in some tables, 1 in
        // others.
        int id, kind, keyColumn;
        const char* name;
        const char* desc;
    };
    // An empty name or description is an expectation too: the lookup must return an empty string
    // for that id. Placeholders such as #Value#, #VALUE# and [POW] must come back unfilled.
    const std::vector<Case> cases = {
        {1, 1, 1, "", ""},
        {1001, 2, 0, "Swordsman", "Swordsman"},
        {2001, 5, 1, "Fire Arrow", "Shoots a burning arrow at the nearest enemy."},
        {3002, 6, 1, "Keen Eye", "Raises the critical rate."},
        {4003, 8, 1, "Meteor", ""},
        {5001, 9, 0, "", ""},
        {6001, 7, 1, "", ""},
        {7002, 10, 0, "Frost rune of Might", "Raises attack."},
        {8002, 11, 0, "Eagle wing", "Raises attack."},
        {9001, 12, 0, "Thunder Hammer", ""},
        {10001, 3, 0, "", ""},
        {16001, 30, 0, "Red Cape", ""},
        {60001, 20, 1, "Supply crate", "Opens one supply crate."},
        {81001, 21, 0, "", "Attack of every unit: #Value#%"},
        {82002, 22, 0, "Thick down", "Raises HP per level."},
        {83001, 36, 0, "Defeat 100 enemies", "Defeat 100 enemies"},
        {84001, 37, 0, "Defeat #VALUE# enemies", "Defeat #VALUE# enemies"},
        {85001, 38, 0, "Reach account level 20", "Reach account level 20"},
        {300001, 27, 1, "Gold", "Spent on growth everywhere."},
        {410001, 35, 0, "Iron Will", "Raises defence."},
        {700001, 17, 0, "Ember egg", ""},
        {710001, 18, 0, "Ember drake", ""},
        {720001, 19, 0, "Ember breath", "Raises attack by [POW]%."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::getDataKind(c.id), c.kind) << c.id;
        // Reading the key column must give back the id itself; a lookup that landed on a
        // neighbouring row would return that row's id instead.
        EXPECT_EQ(g->getData(c.id, c.keyColumn), c.id) << c.id;
        EXPECT_EQ(g->getName(c.id), c.name) << c.id;
        EXPECT_EQ(g->getDesc(c.id), c.desc) << c.id;
    }
    // Column 0 of 10001 gave a number in the loop and gives a text here, so number and text
    // columns are counted separately.
    EXPECT_EQ(g->getStrData(10001, 0), "enemy_slime");
    EXPECT_EQ(g->getDataLen(10000), 3);
}

TEST_F(SampleContent, EverySampleRowOfANamedKindHasItsName) {
    GameManager* g = GameManager::Instance();
    UserDataManager::Instance()->getPlayerBattleInfo()->init();
    const std::vector<std::pair<const char*, int>> named = {
        {"unitdata", 0},       {"active_skill", 1}, {"passive_skill", 1}, {"hero_active_skill", 1},
        {"runetable", 0},      {"wingdata", 0},     {"godweapondata", 0}, {"herocostumetable2", 0},
        {"extra_item", 1},     {"wingtrait", 0},    {"dailyquest", 0},    {"repeatablequest", 0},
        {"promotionquest", 0}, {"money", 1},        {"relic", 0},         {"dragonegg", 0},
        {"dragontable", 0},    {"dragonskill", 0}};
    for (auto [name, keyColumn] : named) {
        const RXExcel& table = g->getTable(name);
        // Without this check an empty table would pass, because the row loop would never run.
        EXPECT_GT(table.rowCount, 0) << name;
        for (int row = 0; row < table.rowCount; ++row)
            EXPECT_NE(g->getName(table.getInt(row, keyColumn)), "") << name << " row " << row;
    }
}

TEST_F(SampleContent, EverySampleRuneShowsThePictureOfItsKind) {
    // The sample rune sheet draws the six kinds' words in turn (frame n shows kind n % 6), and a
    // rune's picture is its icon column: a Fury rune must not come up captioned MIGHT.
    constexpr int kKinds = 6;
    const RXExcel& runes = GameManager::Instance()->getTable("runetable");
    ASSERT_GT(runes.rowCount, 0);
    // Column 0 is the id, 1 the kind and 2 the picture frame. Frame 7, for example, fits only kind
    // 1, since 7 % 6 = 1.
    for (int row = 0; row < runes.rowCount; ++row)
        EXPECT_EQ(runes.getInt(row, 2) % kKinds, runes.getInt(row, 1)) << "rune " << runes.getInt(row, 0);
}

TEST_F(SampleContent, EverySampleUnitShowsAFaceOfItsOwn) {
    // A summon's results and the party show units by their faces (stat 5, the face frame):
    // two units on one face cannot be told apart.
    UserDataManager::Instance()->getPlayerBattleInfo()->init();
    const RXExcel& units = GameManager::Instance()->getTable("unitdata");
    // With fewer than two units the comparison of faces would prove nothing.
    ASSERT_GT(units.rowCount, 1);
    std::set<int> faces;
    for (int row = 0; row < units.rowCount; ++row) {
        const int id = units.getInt(row, 0);
        PlayerInfo* unit = UserDataManager::Instance()->getPlayerBattleInfo()->findUnit(id, 0);
        // A unit the profile doesn't have falls back to the face in column 2 of its table row.
        const int face = unit ? unit->getInt(5) : units.getInt(row, 2);
        // insert reports false in second when the face is already in the set, so the message names
        // the later unit of the pair.
        EXPECT_TRUE(faces.insert(face).second) << "unit " << id << " shares face " << face;
    }
}

TEST_F(SampleContent, ANewAccountsChapterBuildsEveryStageWithKnownEnemies) {
    RXGraphics::Instance()->scale = 1.0f;
    GameManager* g = GameManager::Instance();
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    for (int stage = 0; stage < 10; ++stage) {
        // The profile counts stages from 0 and the stage data from 1: stage 0 must load as "Green
        // Meadow 1_1" with 1 in slot 8, stage 9 as "1_10" with 10. The stage has to be set before
        // the load, which takes its place from the profile.
        profile->set(PlayerBattleInfo::STAGE, stage);
        g->loadCurrentStageData();
        StageInfo& st = g->stageInfo;
        EXPECT_EQ(st.name, "Green Meadow 1_" + std::to_string(stage + 1));
        EXPECT_EQ(st.get(8), stage + 1);
        EXPECT_GT(st.get(9), 0) << stage;
        EXPECT_GT(st.rewards[2].amount, 0) << stage;
        for (int k = 0; k < GameManager::kWaves; ++k) {
            const StageInfo::Wave& wave = st.waves[k];
            EXPECT_EQ(wave.present, 1) << stage << "/" << k;
            EXPECT_NE(wave.groupA[0], 0) << stage << "/" << k;
            // An id of 0 is an empty place in the group; any other id must be found in its own
            // table.
            for (int id : wave.groupA) EXPECT_TRUE(id == 0 || g->getData(id, 0) == id) << id;
            for (int id : wave.groupB) EXPECT_TRUE(id == 0 || g->getData(id, 0) == id) << id;
        }
    }
    EXPECT_EQ(g->getCurrentChapter()->stageTitle, "Green Meadow 1-10");
}

}  // namespace
